/*
 * Implements the full chart widget on top of the axis panel: it lays out the axes around the walls
 * and the series' margins, draws the walls, the back image, the titles and the legend, and turns
 * mouse presses, moves and releases into clicks, rubber-band zooms and panning. A press first asks
 * CalcClickedPart which part lies under the point and fires that part's handler, and only
 * otherwise starts a zoom or a pan. MouseMove then either tracks the zoom rectangle or scrolls the
 * axes, and MouseUp finishes the zoom or undoes it. Zooming and panning both record the four main
 * axes' ranges in FSavedRanges only once, and UndoZoom restores them and clears the flag.
 */
#include "chart/engine/chart.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/app_services.h"

// By default the left button zooms and the right button pans.
Qt::MouseButton ChartZoomMouseButton = Qt::LeftButton;
Qt::MouseButton ChartPanningMouseButton = Qt::RightButton;
// A zero key mask passes the test in StartZoomOrPan for every shift state, so no modifier key is
// needed.
TShiftState ChartZoomKeyShift = 0;
TShiftState ChartPanningKeyShift = 0;
// Each animated step covers this fraction of the distance still left to the target range (3 gives
// a third). A factor of 1 or less turns the animation off.
double AnimatedZoomFactor = 3.0;

// The back wall starts with the automatic colour and a clear brush, so whatever lies behind it
// shows through until SetBackColor gives it a solid fill.
TCustomChart::TCustomChart(QWidget* Parent)
    : TCustomAxisPanel(Parent),
      FTitle(std::make_unique<TChartTitle>(this)),
      FFoot(std::make_unique<TChartTitle>(this)),
      FBackWall(std::make_unique<TChartWall>(this, clChartAuto)),
      FLeftWall(std::make_unique<TChartWall>(this, static_cast<TColor>(0x80FFFF))),
      FBottomWall(std::make_unique<TChartWall>(this, clWhite)),
      FLegend(std::make_unique<TChartLegend>(this)) {
  FBackWall->Brush()->SetStyle(bsClear);
  // Tracking sends moves even when no button is held, and MouseMove needs them to switch the
  // cursor over series that have their own cursor.
  setMouseTracking(true);
}

TCustomChart::~TCustomChart() = default;

void TCustomChart::SetBackImageInside(bool Value) {
  // An unchanged value skips the repaint.
  if (FBackImageInside == Value) return;
  FBackImageInside = Value;
  Invalidate();
}

void TCustomChart::SetBackColor(TColor Value) {
  FBackWall->SetColor(Value);
  // If the style were left clear, the brush set in the constructor would still paint no fill and
  // the new colour would not show.
  FBackWall->Brush()->SetStyle(bsSolid);
}

int TCustomChart::CalcWallSize(const TChartAxis* Axis) const {
  if (!View3D() || !View3DWalls()) return 0;
  if (Axis == LeftAxis()) return FLeftWall->Size();
  if (Axis == BottomAxis()) return FBottomWall->Size();
  return 0;
}

// When the image goes inside the walls, the panel draws nothing here, and DrawWallsAndBack paints
// the image within the chart rectangle.
void TCustomChart::DrawBackImage(const TRect& R) {
  if (!FBackImageInside) TCustomAxisPanel::DrawBackImage(R);
}

// Placement order decides which part claims space first. A vertical legend takes its side before
// the titles are placed, while a horizontal legend is placed after the titles. All of this happens
// with the canvas rotation switched off.
void TCustomChart::DrawTitlesAndLegend() {
  TChartCanvas3D* C = Canvas3D();
  C->DisableRotation();
  auto Titles = [this] {
    if (FTitle->Visible()) FTitle->PlaceTitle(true);
    if (FFoot->Visible()) FFoot->PlaceTitle(false);
  };
  // When the legend is hidden or there are no series to list, only the titles are placed.
  if (!FLegend->Visible() || SeriesCount() == 0) {
    Titles();
  } else if (FLegend->Vertical()) {
    FLegend->DrawLegend();
    Titles();
  } else {
    Titles();
    FLegend->DrawLegend();
  }
  C->EnableRotation();
}

void TCustomChart::DrawTitles() {
  TChartCanvas3D* C = Canvas3D();
  C->DisableRotation();
  if (FTitle->Visible()) FTitle->PaintTitle(true);
  if (FFoot->Visible()) FFoot->PaintTitle(false);
  C->EnableRotation();
}

// Works in three passes. First the ranges are set and each visible axis takes its labels and walls
// out of the rectangle. Then, once the rectangle is final, every axis is placed against it. Last,
// the positions are narrowed by the margins that the active series ask for.
void TCustomChart::CalcAxisRect() {
  // The working range must be known before the positions are computed, because the labels that get
  // measured depend on the values.
  for (TChartAxis* A : Axes()) A->AdjustMaxMin();
  TRect R = ChartRect();
  // The label step, and so the labels' width, depends on the axis' length: measure along the
  // rectangle before it shrinks.
  for (TChartAxis* A : Axes()) A->InternalCalcPositions(R);
  // Each visible axis takes its room out of R in turn, together with the depth of its wall.
  for (TChartAxis* A : Axes())
    if (IsAxisVisible(A)) A->CalcRect(R, true, CalcWallSize(A));
  // An orthogonal 3D view also gives up the depth on the right and at the top, plus the back
  // wall's thickness.
  if (View3D() && View3DOptions()->Orthogonal()) {
    const int Back = View3DWalls() ? FBackWall->Size() : 0;
    // On a chart too small for its labels the plot still keeps a pixel.
    R.Right = std::max(R.Left + 1, R.Right - Width3D() - Back);
    R.Top = std::min(R.Bottom - 1, R.Top + Back + Height3D());
  }
  SetChartRect(R);
  RecalcWidthHeight();
  // With the final rectangle, each axis works out its positions again and lays out its own rect on
  // a copy, so ChartRect itself stays as it was set.
  for (TChartAxis* A : Axes()) {
    A->InternalCalcPositions(ChartRect());
    TRect Placed = ChartRect();
    A->CalcRect(Placed, false, CalcWallSize(A));
  }
  // Room for the series at the edges narrows the axes, not the walls.
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  // Left, Right, Top and Bottom are passed by reference, so each active series can widen the
  // margins that the earlier series set.
  for (TChartSeries* S : SeriesList())
    if (S->Active()) {
      S->CalcHorizMargins(Left, Right);
      S->CalcVerticalMargins(Top, Bottom);
    }
  // With no margins at all, the positions from the second pass stand.
  if (Left + Right + Top + Bottom == 0) return;
  const TRect CR = ChartRect();
  // For example, a rectangle from 0 to 200 with margins of 10 on each side gives horizontal axes
  // the span 10 to 190.
  const TRect H{CR.Left + Left, CR.Top, CR.Right - Right, CR.Bottom};
  const TRect V{CR.Left, CR.Top + Top, CR.Right, CR.Bottom - Bottom};
  // A plot too small for the room keeps its whole width or height.
  for (TChartAxis* A : Axes())
    if (A->IsDepthAxis())
      continue;
    else if (A->Horizontal())
      A->InternalCalcPositions(H.Right > H.Left ? H : CR);
    else
      A->InternalCalcPositions(V.Bottom > V.Top ? V : CR);
}

// Draws the back as a flat rectangle or as a cube, then the back image if it goes inside, then the
// left and bottom walls when the view is 3D with walls. Every wall drawn in 3D is also registered
// through AddWallBox.
void TCustomChart::DrawWallsAndBack() {
  TChartCanvas3D* C = Canvas3D();
  const TRect CR = ChartRect();
  const int L = CR.Left, T = CR.Top, R = CR.Right, B = CR.Bottom;
  const int W3 = Width3D();
  // Sets the canvas pen and brush for one wall. A bitmap brush is copied as it is, an automatic or
  // absent colour paints no fill, and any other colour fills with the wall's brush style and brush
  // colour.
  auto Prepare = [&](const TChartWall& Wall) {
    C->AssignVisiblePen(*Wall.Pen());
    if (Wall.Brush()->HasBitmap()) {
      C->Brush()->Assign(*Wall.Brush());
    } else if ((IsChartAuto(Wall.Color()) || Wall.Color() == clNone) &&
               Wall.Brush()->Style() == bsSolid) {
      C->Brush()->SetStyle(bsClear);
    } else if (IsChartAuto(Wall.Color()) || Wall.Color() == clNone) {
      C->Brush()->SetStyle(bsClear);
    } else {
      SetBrushCanvas(Wall.Color(), Wall.Brush()->Style(), Wall.Brush()->Color());
    }
  };
  const bool Walls3D = View3D() && View3DWalls();
  Prepare(*FBackWall);
  if (View3D()) {
    // Without walls, or with a back wall of no thickness, the back is a rectangle pushed back to
    // depth W3.
    if (!View3DWalls() || FBackWall->Size() < 1) {
      C->RectangleWithZ({L + 1, T - 1, R, B}, W3);
      if (View3DWalls()) AddWallBox(L + 1, R, T - 1, B, W3, W3);
    } else {
      // A thick back wall is a cube that reaches from the left wall's outer face to the bottom
      // wall's outer face, so the three walls meet at the corners.
      C->Cube(L - FLeftWall->Size(), R, T, B + FBottomWall->Size(), W3, W3 + FBackWall->Size(),
              FBackWall->DarkSides());
      AddWallBox(L - FLeftWall->Size(), R, T, B + FBottomWall->Size(), W3, W3 + FBackWall->Size());
    }
  } else {
    // In 2D the back is a plain rectangle, extended one pixel to the right.
    C->Rectangle(L, T, R + 1, B);
  }
  if (FBackImageInside && BackImage()) {
    TRect IR = CR;
    // When the frame pen is visible, the image shrinks by a pixel at the top and at the bottom so
    // it does not cover the frame lines.
    if (FBackWall->Pen()->Visible()) {
      ++IR.Top;
      --IR.Bottom;
    }
    DrawBackImage3D(IR, W3);
  }
  if (Walls3D) {
    const int BS = FBottomWall->Size();
    Prepare(*FLeftWall);
    // A wall with no thickness is a flat plane that runs from the front to one pixel past the
    // back, at W3 + 1.
    if (FLeftWall->Size() < 1)
      C->RectangleZ(L, T, B + BS, 0, W3 + 1);
    else
      C->Cube(L - FLeftWall->Size(), L, T, B + BS, 0, W3 + 1, FLeftWall->DarkSides());
    // The max keeps a negative size from moving the box's left edge past L.
    AddWallBox(L - std::max(0, FLeftWall->Size()), L, T, B + BS, 0, W3 + 1);
    Prepare(*FBottomWall);
    if (BS < 1)
      C->RectangleY(L, B, R, 0, W3);
    else
      C->Cube(L, R, B, B + BS, 0, W3, FBottomWall->DarkSides());
    AddWallBox(L, R, B, B + std::max(0, BS), 0, W3);
  }
}

// Only the first call after an undo records the ranges, so any number of zooms and pans all go
// back to the state from before the first one.
void TCustomChart::SaveAxesRanges() {
  if (FRangesSaved) return;
  const TChartAxis* A[4] = {LeftAxis(), RightAxis(), TopAxis(), BottomAxis()};
  for (int i = 0; i < 4; ++i)
    FSavedRanges[i] = {A[i]->Automatic(), A[i]->AutomaticMinimum(), A[i]->AutomaticMaximum(),
                       A[i]->Minimum(), A[i]->Maximum()};
  FRangesSaved = true;
}

// Restores the saved ranges, if there are any, and clears the flag so the next zoom records the
// ranges again. The panel's own undo runs in either case.
void TCustomChart::UndoZoom() {
  if (FRangesSaved) {
    TChartAxis* A[4] = {LeftAxis(), RightAxis(), TopAxis(), BottomAxis()};
    for (int i = 0; i < 4; ++i) {
      const TSavedRange& S = FSavedRanges[i];
      A[i]->RestoreRange(S.Automatic, S.AutomaticMinimum, S.AutomaticMaximum, S.Min, S.Max);
    }
    FRangesSaved = false;
  }
  TCustomAxisPanel::UndoZoom();
}

// All target ranges are computed from the rectangle's pixels before any axis changes, because
// CalcPosPoint reads the current range. Vertical axes take Y1 as their minimum because pixel rows
// grow downwards.
void TCustomChart::ZoomFromRect() {
  TZoomPanningRecord& Z = Zoom();
  Z.Check();
  TChartAxis* Axes4[4] = {BottomAxis(), TopAxis(), LeftAxis(), RightAxis()};
  double Target[4][2];
  for (int i = 0; i < 4; ++i) {
    const TChartAxis* A = Axes4[i];
    if (A->Horizontal()) {
      Target[i][0] = A->CalcPosPoint(Z.X0);
      Target[i][1] = A->CalcPosPoint(Z.X1);
    } else {
      Target[i][0] = A->CalcPosPoint(Z.Y1);
      Target[i][1] = A->CalcPosPoint(Z.Y0);
    }
  }
  SaveAxesRanges();
  // Each intermediate step moves a third of the way that is left. For example, going from 0
  // towards 40 gives 13.3, then 22.2, and so on. The exact target is set afterwards, so the steps
  // only affect what is shown in between.
  if (AnimatedZoom() && AnimatedZoomFactor > 1) {
    for (int Step = 1; Step < AnimatedZoomSteps(); ++Step) {
      for (int i = 0; i < 4; ++i) {
        TChartAxis* A = Axes4[i];
        const double Min = A->IMinimum(), Max = A->IMaximum();
        A->SetMinMax(Min + (Target[i][0] - Min) / AnimatedZoomFactor,
                     Max - (Max - Target[i][1]) / AnimatedZoomFactor);
      }
      Repaint();
    }
  }
  for (int i = 0; i < 4; ++i) Axes4[i]->SetMinMax(Target[i][0], Target[i][1]);
  // OnZoom fires only after the final range is in place.
  SetZoomed(true);
  if (OnZoom) OnZoom(this);
}

// Takes a rectangle given in pixels through the same path as a mouse drag, including the range
// saving that UndoZoom relies on.
void TCustomChart::ZoomRect(const TRect& R) {
  TZoomPanningRecord& Z = Zoom();
  Z.X0 = R.Left;
  Z.Y0 = R.Top;
  Z.X1 = R.Right;
  Z.Y1 = R.Bottom;
  ZoomFromRect();
}

void TCustomChart::NextPage() {
  // Paging is off while MaxPointsPerPage is 0. Pages count from 1, so the last page stops NextPage
  // and page 1 stops PreviousPage.
  if (MaxPointsPerPage() > 0 && Page() < NumPages()) SetPage(Page() + 1);
}

void TCustomChart::PreviousPage() {
  if (MaxPointsPerPage() >= 1 && Page() >= 2) SetPage(Page() - 1);
}

void TCustomChart::ExchangeSeries(int A, int B) {
  auto& L = SeriesList();
  // Negative, out-of-range or equal indices are ignored. The swap changes the series' order in the
  // list, which CalcClickedPart scans from its end.
  if (A < 0 || B < 0 || A >= int(L.size()) || B >= int(L.size()) || A == B) return;
  std::swap(L[size_t(A)], L[size_t(B)]);
  Invalidate();
}

TChartSeries* TCustomChart::FirstActiveSeries() const {
  for (int i = 0; i < SeriesCount(); ++i)
    if (GetSeries(i)->Active()) return GetSeries(i);
  return nullptr;
}

// A caption set on the axis wins. Otherwise a fixed name is built from the axis' depth, its
// orientation and its side, and a null axis gives an empty string.
QString TCustomChart::GetAxisTitle(const TChartAxis* Axis) const {
  if (!Axis) return {};
  if (!Axis->TitleCaption().isEmpty()) return Axis->TitleCaption();
  if (Axis->IsDepthAxis()) return QStringLiteral("Depth Axis");
  if (!Axis->Horizontal())
    return Axis->OtherSide() ? QStringLiteral("Right Axis") : QStringLiteral("Left Axis");
  return Axis->OtherSide() ? QStringLiteral("Top Axis") : QStringLiteral("Bottom Axis");
}

void TCustomChart::FillSeriesSourceItems(TChartSeries* Series,
                                         const std::function<void(TChartSeries*)>& Proc) {
  if (!Series || !Proc) return;
  // Proc runs over a copy of the list, so changes that Proc makes to Series' sources do not
  // disturb the loop.
  for (TChartSeries* S : std::vector<TChartSeries*>(Series->DataSources())) Proc(S);
}

// Checks in priority order: active series from the last one in the list backwards, then visible
// axes, the title, the foot, and the chart rectangle. A hit on the visible legend replaces a
// chart-rectangle result. The rectangle only counts when there are series.
TChartClickedPart TCustomChart::CalcClickedPart(TPoint P) const {
  TChartClickedPart R;
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    TChartSeries* S = GetSeries(i);
    if (!S->Active()) continue;
    const int Index = S->Clicked(P.X, P.Y);
    if (Index >= 0) {
      R.Part = cpSeries;
      R.PointIndex = Index;
      R.ASeries = S;
      return R;
    }
  }
  for (TChartAxis* A : Axes())
    if (IsAxisVisible(A) && A->Clicked(P.X, P.Y)) {
      R.Part = cpAxis;
      R.AAxis = A;
      return R;
    }
  if (FTitle->Visible() && FTitle->Clicked(P.X, P.Y)) {
    R.Part = cpTitle;
    return R;
  }
  if (FFoot->Visible() && FFoot->Clicked(P.X, P.Y)) {
    R.Part = cpFoot;
    return R;
  }
  const TRect CR = ChartRect();
  if (SeriesCount() > 0 && P.X >= CR.Left && P.X < CR.Right && P.Y >= CR.Top && P.Y < CR.Bottom)
    R.Part = cpChartRect;
  if (FLegend->Visible()) {
    const int Item = FLegend->Clicked(P.X, P.Y);
    if (Item >= 0) {
      R.Part = cpLegend;
      R.PointIndex = Item;
    }
  }
  return R;
}

// A colour is free when no series uses it and, if asked, when it differs from the control's
// colour, the back colour and whatever the series are drawn on.
bool TCustomChart::IsFreeSeriesColor(TColor Color, bool CheckBackground) const {
  for (int i = 0; i < SeriesCount(); ++i)
    if (GetSeries(i)->SeriesColor() == Color) return false;
  if (!CheckBackground) return true;
  // This compares the stored values as they are. The RGB comparison below also catches a colour
  // that is stored another way but shows the same on screen.
  if (Color == this->Color() || Color == BackColor()) return false;
  // What the series are drawn on, as the screen shows it: a back wall of its own colour, else
  // the gradient or the panel seen through the clear wall.
  std::vector<TColor> Behind;
  if (!IsChartAuto(BackColor()) && BackColor() != clNone && FBackWall->Brush()->Style() != bsClear)
    Behind = {BackColor()};
  else if (Gradient()->Visible())
    Behind = {Gradient()->StartColor(), Gradient()->EndColor()};
  else
    Behind = {this->Color()};
  // The automatic colour and no colour never clash with the background.
  if (IsChartAuto(Color) || Color == clNone) return true;
  for (TColor B : Behind)
    if (!IsChartAuto(B) && B != clNone && ColorToRGB(B) == ColorToRGB(Color)) return false;
  return true;
}

// The mask test requires every key in the mask to be held but allows extra keys. For example, a
// Ctrl mask passes with Ctrl+Shift held. When both actions share a button and mask, zoom wins.
void TCustomChart::StartZoomOrPan(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == ChartZoomMouseButton && (Shift & ChartZoomKeyShift) == ChartZoomKeyShift &&
      AllowZoom()) {
    SetControlCursor(this, crDefault);
    Zoom().Activate(X, Y);
    DrawZoomRectangle();
  } else if (Button == ChartPanningMouseButton &&
             (Shift & ChartPanningKeyShift) == ChartPanningKeyShift && AllowPanning() != pmNone) {
    Panning().Activate(X, Y);
  }
}

void TCustomChart::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
  // A press during a zoom or a pan, or while CancelMouse is set, is ignored.
  if (Zoom().Active || Panning().Active || CancelMouse) return;
  const TChartClickedPart Part = CalcClickedPart({X, Y});
  // A handler that clears CancelMouse lets the default processing go on.
  auto Fire = [this](const auto& Handler, auto&&... Args) {
    if (!Handler) return false;
    CancelMouse = true;
    Handler(Args...);
    return CancelMouse;
  };
  bool Handled = false;
  switch (Part.Part) {
    case cpLegend:
      Handled = Fire(OnClickLegend, this, Button, Shift, X, Y);
      break;
    case cpAxis:
      Handled = Fire(OnClickAxis, this, Part.AAxis, Button, Shift, X, Y);
      if (!Handled) StartZoomOrPan(Button, Shift, X, Y);
      break;
    case cpSeries: {
      // The series' own click runs first. CancelMouse is then reset, so whatever it left behind
      // does not count as the event handler's answer.
      const bool BySeries = Part.ASeries->Clicked(Part.PointIndex, Button, Shift, X, Y);
      CancelMouse = false;
      Handled =
          Fire(OnClickSeries, this, Part.ASeries, Part.PointIndex, Button, Shift, X, Y) || BySeries;
      if (!Handled) StartZoomOrPan(Button, Shift, X, Y);
      break;
    }
    case cpChartRect:
      Handled = Fire(OnClickBackground, this, Button, Shift, X, Y);
      if (!Handled) StartZoomOrPan(Button, Shift, X, Y);
      Handled = true;  // the background event has had its turn
      break;
    default:
      StartZoomOrPan(Button, Shift, X, Y);
      break;
  }
  // An axis, series or legend press that nobody handled, and every press on the title, the foot or
  // empty space, falls back to the background handler.
  if (!Handled) Fire(OnClickBackground, this, Button, Shift, X, Y);
  // Cleared so that the next press is not blocked.
  CancelMouse = false;
}

void TCustomChart::ScrollAxis(TChartAxis* Axis, int OldPos, int NewPos) {
  // Moving the range by the value between the two pixels makes the content follow the mouse. For
  // example, on an axis from 0 to 100 over 200 pixels, a drag from 100 to 120 gives a Delta of -10
  // and a new range of -10 to 90.
  const double Delta = Axis->CalcPosPoint(OldPos) - Axis->CalcPosPoint(NewPos);
  double Min = Axis->IMinimum() + Delta, Max = Axis->IMaximum() + Delta;
  bool Allow = true;
  // The handler may change Min and Max or clear Allow to veto the scroll.
  if (OnAllowScroll) OnAllowScroll(Axis, Min, Max, Allow);
  if (Allow) Axis->SetMinMax(Min, Max);
}

void TCustomChart::MouseMove(TShiftState, int X, int Y) {
  TZoomPanningRecord& Z = Zoom();
  TZoomPanningRecord& P = Panning();
  if (Z.Active) {
    // DrawZoomRectangle is called once for the old corner and once for the new one, the same way
    // MouseUp calls it once before the zoom ends, so only the current rectangle stays on screen.
    if (X != Z.X1 || Y != Z.Y1) {
      DrawZoomRectangle();
      Z.X1 = X;
      Z.Y1 = Y;
      DrawZoomRectangle();
    }
    return;
  }
  if (P.Active) {
    const TRect CR = ChartRect();
    // Leaving the chart rectangle ends the pan without scrolling.
    if (X < CR.Left || X >= CR.Right || Y < CR.Top || Y >= CR.Bottom) {
      P.Active = false;
      return;
    }
    const TPanningMode Mode = AllowPanning();
    bool Moved = false;
    if ((Mode == pmHorizontal || Mode == pmBoth) && X != P.X0) {
      // The ranges are saved before the first scroll, so UndoZoom can return from a pan as well.
      SaveAxesRanges();
      ScrollAxis(BottomAxis(), P.X0, X);
      ScrollAxis(TopAxis(), P.X0, X);
      Moved = true;
    }
    if ((Mode == pmVertical || Mode == pmBoth) && Y != P.Y0) {
      SaveAxesRanges();
      ScrollAxis(LeftAxis(), P.Y0, Y);
      ScrollAxis(RightAxis(), P.Y0, Y);
      Moved = true;
    }
    // The anchor moves to the current point, so each move scrolls only by the distance since the
    // previous one.
    P.X0 = P.X1 = X;
    P.Y0 = P.Y1 = Y;
    if (Moved) {
      if (OnScroll) OnScroll(this);
      Invalidate();
    }
    return;
  }
  // The first active series under the point that has a cursor of its own sets the cursor;
  // otherwise the original cursor comes back.
  TCursor Cursor = FOriginalCursor;
  for (int i = 0; i < SeriesCount(); ++i) {
    TChartSeries* S = GetSeries(i);
    if (S->Active() && S->Cursor() != crDefault && S->Clicked(X, Y) >= 0) {
      Cursor = S->Cursor();
      break;
    }
  }
  SetControlCursor(this, Cursor);
}

void TCustomChart::MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
  // Every series is told about the release, even when a zoom or a pan is in progress, through a
  // copy of the list.
  for (TChartSeries* S : std::vector<TChartSeries*>(SeriesList())) S->MouseUp(Button, Shift, X, Y);
  TZoomPanningRecord& Z = Zoom();
  if (Z.Active && Button == ChartZoomMouseButton) {
    DrawZoomRectangle();
    Z.X1 = X;
    Z.Y1 = Y;
    Z.Active = false;
    // For example, with the 16-pixel limit, a drag of 20 by 10 is too short vertically and neither
    // zooms nor undoes.
    if (std::abs(Z.X1 - Z.X0) > ChartMinZoomDrag && std::abs(Z.Y1 - Z.Y0) > ChartMinZoomDrag) {
      // Only a drag down and to the right zooms. A long enough drag in any other direction undoes
      // the zoom.
      if (Z.X1 > Z.X0 && Z.Y1 > Z.Y0)
        ZoomFromRect();
      else
        UndoZoom();
    }
    Invalidate();
  }
  // Any pan ends on any button release.
  Panning().Active = false;
}

void TCustomChart::mousePressEvent(QMouseEvent* E) {
  // The event's position is converted to the backing coordinates that the chart's rectangles use.
  const TPoint P = ToBacking(E->position());
  RunGuarded([&] { MouseDown(E->button(), ShiftStateOf(E->modifiers()), P.X, P.Y); });
}

void TCustomChart::mouseDoubleClickEvent(QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  RunGuarded(
      [&] { MouseDown(E->button(), ShiftStateOf(E->modifiers()) | ssDouble, P.x(), P.y()); });
}

void TCustomChart::mouseMoveEvent(QMouseEvent* E) {
  const TPoint P = ToBacking(E->position());
  RunGuarded([&] { MouseMove(ShiftStateOf(E->modifiers()), P.X, P.Y); });
}

void TCustomChart::mouseReleaseEvent(QMouseEvent* E) {
  const TPoint P = ToBacking(E->position());
  RunGuarded([&] { MouseUp(E->button(), ShiftStateOf(E->modifiers()), P.X, P.Y); });
}

// Copies the chart's own parts, then hands over to the panel, which copies the rest.
void TCustomChart::Assign(const TCustomChart& Source) {
  FBackImageInside = Source.FBackImageInside;
  FBackWall->Assign(*Source.FBackWall);
  FBottomWall->Assign(*Source.FBottomWall);
  FLeftWall->Assign(*Source.FLeftWall);
  FLegend->Assign(*Source.FLegend);
  FFoot->Assign(*Source.FFoot);
  FTitle->Assign(*Source.FTitle);
  TCustomAxisPanel::Assign(Source);
}
