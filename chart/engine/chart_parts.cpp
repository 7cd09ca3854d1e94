/*
 * Keeps the settings of a chart's walls and titles and repaints the owner chart when a setting
 * changes. TChartWall only stores colour, dark flag, size, brush and pen, and asks its owner to
 * invalidate. TChartTitle also lays itself out: PlaceTitle measures the text, stores FTitleRect
 * and shrinks the chart's rect. PaintTitle later draws into that stored rect, so within one layout
 * PlaceTitle must run first.
 */
#include "chart/engine/chart_parts.h"

#include <algorithm>

#include "chart/engine/chart.h"

// --- TChartWall --------------------------------------------------------------------------------

TChartWall::TChartWall(TCustomChart* Owner, TColor DefaultColor)
    : FOwner(Owner),
      FBrush(std::make_unique<TChartBrush>([this](TGraphicsObject*) { Repaint(); })),
      FPen(std::make_unique<TChartPen>([this](TGraphicsObject*) { Repaint(); })),
      FColor(DefaultColor),
      FDefaultColor(DefaultColor) {}

// A wall without an owner keeps its settings but triggers no repaint.
void TChartWall::Repaint() {
  if (FOwner) FOwner->Invalidate();
}

// Each setter returns early on an unchanged value, so setting the same value causes no repaint.
void TChartWall::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Repaint();
}

void TChartWall::SetDark3D(bool Value) {
  if (FDark3D == Value) return;
  FDark3D = Value;
  Repaint();
}

void TChartWall::SetSize(int Value) {
  if (FSize == Value) return;
  FSize = Value;
  Repaint();
}

// Copies the settings, then asks for a repaint; the default colour given at construction is not
// copied.
void TChartWall::Assign(const TChartWall& Source) {
  FBrush->Assign(*Source.FBrush);
  FColor = Source.FColor;
  FDark3D = Source.FDark3D;
  FPen->Assign(*Source.FPen);
  FSize = Source.FSize;
  Repaint();
}

// --- TChartTitle -------------------------------------------------------------------------------

TChartTitle::TChartTitle(TCustomChart* Owner)
    : TChartFontObject(Owner),
      FChart(Owner),
      FBrush(std::make_unique<TChartBrush>([this](TGraphicsObject*) { Repaint(); })),
      FFrame(std::make_unique<TChartHiddenPen>([this](TGraphicsObject*) { Repaint(); })) {
  // The blue default is set with the change handler detached, so building the title fires no
  // repaint; the handler is put back afterwards.
  const auto Handler = Font()->OnChange;
  Font()->OnChange = nullptr;
  Font()->SetColor(clBlue);
  Font()->OnChange = Handler;
  // No fill of its own until a colour is given.
  FBrush->SetData(TBrushData{clChartAuto, bsSolid, {}});
}

void TChartTitle::SetText(const QStringList& Value) {
  if (FText == Value) return;
  FText = Value;
  Repaint();
}

void TChartTitle::AddLine(const QString& Line) {
  FText.append(Line);
  Repaint();
}

void TChartTitle::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Repaint();
}

void TChartTitle::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Repaint();
}

void TChartTitle::SetAdjustFrame(bool Value) {
  if (FAdjustFrame == Value) return;
  FAdjustFrame = Value;
  Repaint();
}

void TChartTitle::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Repaint();
}

// The font counts as stored only when it differs from the chart's default font with the
// constructor's blue colour, or carries any style.
bool TChartTitle::IsFontStored() const {
  const TFont& F = *Font();
  TFont Default;
  SetChartDefaultFont(Default);
  return F.Name() != Default.Name() || F.Size() != Default.Size() || F.Color() != clBlue ||
         !F.Style().Empty();
}

// Hit test against the rect from the last PlaceTitle, with the right and bottom edges excluded.
bool TChartTitle::Clicked(int X, int Y) const {
  const TRect& R = FTitleRect;
  return FVisible && X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

bool TChartTitle::PrepareCanvas() {
  // Without text there is nothing to place or paint, so the title takes no space.
  if (!FChart || FText.isEmpty()) return false;
  TChartCanvas3D* C = FChart->Canvas3D();
  FChart->AssignCanvasFont(*Font());
  // The background: an explicit colour fills (or backs a hatch); the automatic colour leaves the
  // title's own brush, or nothing.
  const TBrushStyle Style = FBrush->Style();
  const bool Hatch = Style != bsSolid && Style != bsClear;
  const TColor BrushColor = FBrush->Color();
  // With the automatic colour, a hatch is drawn over whatever lies behind, a solid brush with its
  // own colour fills, and anything else draws no background. With an explicit colour, a hatch is
  // drawn over an opaque back in that colour.
  if (IsChartAuto(FColor)) {
    if (Hatch) {
      C->Brush()->Assign(*FBrush);
      C->SetBackMode(bmTransparent);
    } else if (Style == bsSolid && !IsChartAuto(BrushColor) && BrushColor != clNone) {
      C->Brush()->SetData(TBrushData{BrushColor, bsSolid, {}});
    } else {
      C->Brush()->SetStyle(bsClear);
    }
  } else if (FColor == clNone) {
    C->Brush()->SetStyle(bsClear);
  } else if (Hatch) {
    C->Brush()->Assign(*FBrush);
    C->SetBackMode(bmOpaque);
    C->SetBackColor(FColor);
  } else {
    C->Brush()->SetData(TBrushData{FColor, bsSolid, {}});
  }
  return true;
}

bool TChartTitle::FrameShown() const { return FFrame->Visible() && !IsChartAuto(FFrame->Color()); }

void TChartTitle::PlaceTitle(bool IsTitle) {
  if (!PrepareCanvas()) return;
  TChartCanvas3D* C = FChart->Canvas3D();
  // FW is the frame width when the frame is drawn, and zero otherwise.
  const int H = C->FontHeight(), FW = FrameShown() ? FFrame->Width() : 0;
  const TRect CR = FChart->ChartRect();
  const int Lines = int(FText.size());
  TRect R{CR.Left + FW, 0, CR.Right - FW, 0};
  if (IsTitle) {
    R.Top = CR.Top + FW;
    R.Bottom = R.Top + Lines * H;
  } else {
    R.Bottom = CR.Bottom - FW;
    R.Top = R.Bottom - Lines * H;
  }
  // The text band is first laid inside the frame, then grown by FW on each side so that FTitleRect
  // includes the frame.
  R = {R.Left - FW, R.Top - FW, R.Right + FW, R.Bottom + FW};
  // Only a drawn frame or fill with AdjustFrame set shrinks the box to the widest line plus one
  // 'W', half of which PaintTitle uses as a margin on each side.
  if ((FrameShown() || C->Brush()->Style() != bsClear) && FAdjustFrame) {
    int Widest = 0;
    for (const QString& L : FText) Widest = std::max(Widest, C->TextWidth(L));
    const int W = Widest + C->TextWidth(QStringLiteral("W"));
    if (FAlignment == taLeftJustify) {
      R.Right = R.Left + W;
    } else if (FAlignment == taRightJustify) {
      R.Left = R.Right - W;
    } else {
      // The sum is taken in long long so that large coordinates do not overflow int.
      const int Centre = int((static_cast<long long>(R.Left) + R.Right) / 2);
      R.Left = Centre - W / 2;
      R.Right = R.Left + W;
    }
  }
  FTitleRect = R;
  TRect NewRect = FChart->ChartRect();
  // The chart rect loses the title box plus a 5 pixel gap: with CR.Top 10, FW 1, H 16 and two
  // lines, the box spans 10 to 44 and the new top is 49.
  if (IsTitle)
    NewRect.Top = R.Top + FW + Lines * H + FW + 5;
  else
    NewRect.Bottom = R.Bottom - FW - Lines * H - FW - 5;
  FChart->SetChartRect(NewRect);
  FChart->RecalcWidthHeight();
}

void TChartTitle::PaintTitle(bool IsTitle) {
  if (!PrepareCanvas()) return;
  TChartCanvas3D* C = FChart->Canvas3D();
  const int H = C->FontHeight(), FW = FrameShown() ? FFrame->Width() : 0;
  // Uses the rect stored by PlaceTitle, so PlaceTitle must run first in the same layout.
  const TRect& R = FTitleRect;
  if (FrameShown() || C->Brush()->Style() != bsClear) {
    if (FrameShown())
      C->AssignVisiblePen(*FFrame);
    else
      C->Pen()->SetStyle(psClear);
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(bmTransparent);
  C->SetTextAlign(TA_LEFT | TA_TOP);
  const int Lines = int(FText.size()), WW = C->TextWidth(QStringLiteral("W"));
  // A title's lines start under the top frame; a foot's block ends above the bottom frame.
  const int Top = IsTitle ? R.Top + FW : R.Bottom - FW - Lines * H;
  for (int i = 0; i < Lines; ++i) {
    const QString& L = FText[i];
    const int TW = C->TextWidth(L);
    int X;
    if (FAlignment == taLeftJustify)
      X = R.Left + WW / 2;
    else if (FAlignment == taRightJustify)
      X = R.Right - TW - WW / 2;
    else
      X = int((static_cast<long long>(R.Left) + R.Right) / 2) - TW / 2;
    C->TextOut(X, Top + i * H, L);
  }
}

// FTitleRect is not copied, since the next PlaceTitle recomputes it; the base Assign runs last to
// copy the font.
void TChartTitle::Assign(const TChartTitle& Source) {
  FAlignment = Source.FAlignment;
  FAdjustFrame = Source.FAdjustFrame;
  FBrush->Assign(*Source.FBrush);
  FColor = Source.FColor;
  FFrame->Assign(*Source.FFrame);
  FText = Source.FText;
  FVisible = Source.FVisible;
  TChartFontObject::Assign(Source);
}
