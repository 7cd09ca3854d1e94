/*
 * Records drawing as operations. Each drawing call builds a TCanvasOp through MakeOp, which copies
 * the pen, brush, font, text alignment, back mode and colour, fill mode and clip at that moment.
 * Run maps the op from logical to device coordinates when a mapping is set, then hands it to the
 * target's Execute. Between BeginExtent and EndExtent, Run draws nothing and only widens a
 * device-pixel box with each op's visible extent. EndExtent puts back the state saved at the start
 * and returns that box in logical units. The back colour and mode follow brush changes lazily,
 * through the brush's change count.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include <QFontMetrics>

#include "platform/bitmap.h"

namespace {

// Text measured for targets without a device of their own (the recording log) uses this
// 96-pixels-per-inch image, so that measurements agree with an image target.
QPaintDevice* DefaultMetricsDevice() {
  // Made once, on the first call, and kept until the program ends, so every target without a
  // device measures against the same image.
  static QImage Device(1, 1, QImage::Format_RGB32);
  return &Device;
}

// An image with a resolution of its own (a backing image at a screen's pixel ratio) shows every
// font at that resolution, also fonts set up elsewhere at another one: a font keeps its size in
// points, as on a printer. Under a mapping the drawing is in logical units that the mapping
// scales, fonts included, so the device's resolution must not scale them a second time.
TFontData FontOnTarget(const TFontData& Font, const TCanvasTarget& Target, bool Mapped) {
  // The font is returned unchanged when a mapping is in force, when the target is not an image,
  // when the image is at 96 ppi, when the font's resolution is unknown (0 or less), or when it
  // already matches; only otherwise is a copy rebuilt through TFont at the target's resolution.
  const int Ppi = Target.PixelsPerInchY();
  if (Mapped || Target.Kind() != tkImage || Ppi == 96 || Font.PixelsPerInch <= 0 ||
      Font.PixelsPerInch == Ppi)
    return Font;
  TFont F;
  F.SetData(Font);
  F.SetPixelsPerInch(Ppi);
  return F.Data();
}

// Right and Bottom lie one past the last pixel, so {10,20,30,25} becomes QRect(10,20,20,5).
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

TRect FromQRect(const QRect& R) {
  return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

// Corners given in any order come out with left/top below right/bottom: (30,5,10,15) gives
// {10,5,30,15}.
TRect Normalized(int X1, int Y1, int X2, int Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

}  // namespace

// A target that cannot read back answers clNone for every pixel and an empty image for any
// rectangle.
TColor TCanvasTarget::GetPixel(int, int) { return clNone; }
QImage TCanvasTarget::CopyImage(const TRect&) { return QImage(); }

// The offsets of the text box's top-left corner from the reference point. With
// TA_CENTER|TA_BASELINE, width 41, ascent 12 and descent 3: Left = -20, Top = -12, Baseline = 0.
TTextPlacement PlaceText(unsigned Align, int Width, int Ascent, int Descent) {
  TTextPlacement P;
  switch (Align & TA_HORZMASK) {
    case TA_CENTER:
      P.Left = -(Width / 2);
      break;
    case TA_RIGHT:
      P.Left = -Width;
      break;
    default:
      P.Left = 0;
      break;
  }
  switch (Align & TA_VERTMASK) {
    case TA_BASELINE:
      P.Top = -Ascent;
      break;
    case TA_BOTTOM:
      P.Top = -(Ascent + Descent);
      break;
    default:
      P.Top = 0;
      break;
  }
  // Baseline is also relative to the reference point, so it is 0 for baseline alignment and Ascent
  // for top alignment.
  P.Baseline = P.Top + Ascent;
  return P;
}

TCanvas::TCanvas(TCanvasTarget* Target) : FTarget(Target) { Init(); }

// This initialiser reads FOwnedTarget, so it holds only while FOwnedTarget is declared before
// FTarget.
TCanvas::TCanvas(std::unique_ptr<TCanvasTarget> Target)
    : FOwnedTarget(std::move(Target)), FTarget(FOwnedTarget.get()) {
  Init();
}

TCanvas::~TCanvas() = default;

// The font starts at the target's vertical resolution. Marking the brush's current change count as
// seen keeps the initial back colour and mode until the brush is next changed.
void TCanvas::Init() {
  FPen = std::make_unique<TPen>();
  FBrush = std::make_unique<TBrush>();
  FFont = std::make_unique<TFont>();
  FFont->SetPixelsPerInch(FTarget->PixelsPerInchY());
  FSeenBrushChange = FBrush->ChangeCount();
}

// Returns the previous alignment so that a caller can restore it.
unsigned TCanvas::SetTextAlign(unsigned Align) {
  const unsigned Old = FTextAlign;
  FTextAlign = Align;
  return Old;
}

// Runs before every read or write of the back settings. After any brush change, the back colour
// becomes the brush colour and the mode becomes opaque unless the brush is clear. An explicit
// setting then holds until the brush changes again.
void TCanvas::SyncBackFromBrush() const {
  if (FBrush->ChangeCount() == FSeenBrushChange) return;
  FSeenBrushChange = FBrush->ChangeCount();
  FBackColor = FBrush->Color();
  FBackMode = FBrush->Style() == bsClear ? bmTransparent : bmOpaque;
}

TBackMode TCanvas::BackMode() const {
  SyncBackFromBrush();
  return FBackMode;
}
TColor TCanvas::BackColor() const {
  SyncBackFromBrush();
  return FBackColor;
}
// Syncing first keeps an older, not yet seen brush change from overwriting this setting later.
void TCanvas::SetBackMode(TBackMode Mode) {
  SyncBackFromBrush();
  FBackMode = Mode;
}
void TCanvas::SetBackColor(TColor Color) {
  SyncBackFromBrush();
  FBackColor = Color;
}

// Every op carries its own full copy of the state, so the target needs nothing from the canvas to
// draw it.
TCanvasOp TCanvas::MakeOp(TCanvasOpKind Kind) {
  SyncBackFromBrush();
  TCanvasOp Op;
  Op.Kind = Kind;
  Op.State.Pen = FPen->Data();
  Op.State.Brush = FBrush->Data();
  Op.State.Font = FontOnTarget(FFont->Data(), *FTarget, FMapped);
  Op.State.TextAlign = FTextAlign;
  Op.State.BackMode = FBackMode;
  Op.State.BackColor = FBackColor;
  Op.State.PolyFillMode = FPolyFillMode;
  Op.State.Clipped = FClipped;
  // The clip region is copied only when clipping is on; otherwise State.Clip keeps its default.
  if (FClipped) Op.State.Clip = FClip;
  return Op;
}

// What BeginExtent keeps to put back, and the box taken so far (device pixels).
struct TCanvas::TExtentState {
  TPenData Pen;
  TBrushData Brush;
  TFontData Font;
  unsigned TextAlign;
  TBackMode BackMode;
  TColor BackColor;
  TPolyFillMode PolyFillMode;
  bool Clipped;
  QRegion Clip;
  TPoint PenPos;
  // Stays false until an op with a non-empty box arrives; until then Box has no meaning.
  bool Any = false;
  TRect Box;
};

// Mapping comes first, so both the target and the extent see device coordinates.
void TCanvas::Run(TCanvasOp&& Op) {
  if (FMapped) MapOp(Op);
  if (!FExtentState) {
    FTarget->Execute(Op);
    return;
  }
  TRect R = DeviceExtent(Op);
  // The clip's bounding rectangle narrows the box: a box {0,0,100,50} under a clip spanning x
  // 20..60 becomes {20,0,60,50}.
  if (Op.State.Clipped) {
    const QRect C = Op.State.Clip.boundingRect();
    R = {std::max(R.Left, C.left()), std::max(R.Top, C.top()),
         std::min(R.Right, C.left() + C.width()), std::min(R.Bottom, C.top() + C.height())};
  }
  // An op that shows nothing, or nothing inside the clip, leaves the box as it was.
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  TExtentState& E = *FExtentState;
  // The first visible op sets the box; each later one widens it to the union, so {0,0,10,10} and
  // then {5,5,20,8} give {0,0,20,10}.
  E.Box = E.Any ? TRect{std::min(E.Box.Left, R.Left), std::min(E.Box.Top, R.Top),
                        std::max(E.Box.Right, R.Right), std::max(E.Box.Bottom, R.Bottom)}
                : R;
  E.Any = true;
}

TRect TCanvas::DeviceExtent(const TCanvasOp& Op) const {
  // Without a pen, and without a brush where there is something to fill, nothing shows.
  const bool NoPen = Op.State.Pen.Style == psClear, NoBrush = Op.State.Brush.Style == bsClear;
  switch (Op.Kind) {
    case coLine:
    case coPolyline:
    case coArc:
      if (NoPen) return {};
      break;
    case coPolygon:
    case coRectangle:
    case coEllipse:
    case coRoundRect:
    case coPie:
    case coChord:
      if (NoPen && NoBrush) return {};
      break;
    case coFillRect:
    case coFrameRect:
      if (NoBrush) return {};
      break;
    default:
      break;
  }
  switch (Op.Kind) {
    case coLine:
    case coPolyline:
    case coPolygon:
    case coPixel: {
      // A point-based op with no points shows nothing.
      if (Op.Points.empty()) return {};
      TRect R{Op.Points[0].X, Op.Points[0].Y, Op.Points[0].X, Op.Points[0].Y};
      for (const TPoint& P : Op.Points)
        R = {std::min(R.Left, P.X), std::min(R.Top, P.Y), std::max(R.Right, P.X),
             std::max(R.Bottom, P.Y)};
      // A pixel wide at least; a wide pen reaches half its width beyond the points.
      const int Half = Op.Kind == coPixel ? 0 : std::max(0, Op.State.Pen.Width) / 2;
      // A line from (10,10) to (20,5) with a pen 5 wide: Half is 2, and the box is {8,3,23,13}.
      return {R.Left - Half, R.Top - Half, R.Right + 1 + Half, R.Bottom + 1 + Half};
    }
    case coText: {
      if (Op.Points.empty()) return {};
      QPaintDevice* Device = FTarget->MetricsDevice();
      const QFontMetrics M(ToQFont(Op.State.Font), Device ? Device : DefaultMetricsDevice());
      const int W = M.horizontalAdvance(Op.Text), H = M.ascent() + M.descent();
      const TTextPlacement Place = PlaceText(Op.State.TextAlign, W, M.ascent(), M.descent());
      // The box turned about the reference point by the escapement, counter-clockwise.
      const double A = Op.State.Font.Escapement / 10.0 * std::numbers::pi / 180;
      const double Cos = std::cos(A), Sin = std::sin(A);
      double L = 0, T = 0, R = 0, B = 0;
      bool First = true;
      for (const auto& [X, Y] : {std::pair{Place.Left, Place.Top},
                                 {Place.Left + W, Place.Top},
                                 {Place.Left, Place.Top + H},
                                 {Place.Left + W, Place.Top + H}}) {
        // At 90° (Cos 0, Sin 1), a corner offset (X,Y) lands at (x0 + Y, y0 − X).
        const double PX = Op.Points[0].X + X * Cos + Y * Sin,
                     PY = Op.Points[0].Y - X * Sin + Y * Cos;
        L = First ? PX : std::min(L, PX);
        R = First ? PX : std::max(R, PX);
        T = First ? PY : std::min(T, PY);
        B = First ? PY : std::max(B, PY);
        First = false;
      }
      // Rounding outward makes the box cover every pixel the turned corners partly reach.
      TRect Box{int(std::floor(L)), int(std::floor(T)), int(std::ceil(R)), int(std::ceil(B))};
      if (Op.TextOptions & ETO_CLIPPED)
        Box = {std::max(Box.Left, Op.Rect.Left), std::max(Box.Top, Op.Rect.Top),
               std::min(Box.Right, Op.Rect.Right), std::min(Box.Bottom, Op.Rect.Bottom)};
      // Opaque text fills its whole rectangle, so that rectangle is the extent, whatever the
      // glyphs cover.
      if (Op.TextOptions & ETO_OPAQUE) return Op.Rect;
      return Box;
    }
    default:
      // Shapes, rectangles and images take their Rect as their extent; a wide pen's overhang is
      // not added here.
      return Op.Rect;
  }
}

// A second call while an extent is running does nothing, so the state saved by the first call is
// the one EndExtent restores. BackMode() and BackColor() are used so that a pending brush change
// is taken in first.
void TCanvas::BeginExtent() {
  if (FExtentState) return;
  auto E = std::make_unique<TExtentState>();
  E->Pen = FPen->Data();
  E->Brush = FBrush->Data();
  E->Font = FFont->Data();
  E->TextAlign = FTextAlign;
  E->BackMode = BackMode();
  E->BackColor = BackColor();
  E->PolyFillMode = FPolyFillMode;
  E->Clipped = FClipped;
  E->Clip = FClip;
  E->PenPos = FPenPos;
  FExtentState = std::move(E);
}

TRect TCanvas::EndExtent() {
  if (!FExtentState) return {};
  // Moving the state out ends extent mode, so drawing after this call reaches the target again.
  const std::unique_ptr<TExtentState> E = std::move(FExtentState);
  FPen->SetData(E->Pen);
  FBrush->SetData(E->Brush);
  FFont->SetData(E->Font);
  FTextAlign = E->TextAlign;
  // The back colour and mode follow a change of the brush until set again.
  SetBackMode(E->BackMode);
  SetBackColor(E->BackColor);
  FPolyFillMode = E->PolyFillMode;
  FClipped = E->Clipped;
  FClip = E->Clip;
  FPenPos = E->PenPos;
  // The box is converted back to logical units; a run in which nothing showed gives an empty
  // rectangle.
  return E->Any ? ToLogical(E->Box) : TRect{};
}

// A refused mapping leaves the previous mapping, or none, in force.
void TCanvas::SetMapping(const TCanvasMapping& Mapping) {
  // A zero extent would divide by zero; such a mapping is refused.
  if (Mapping.WindowExt.cx == 0 || Mapping.WindowExt.cy == 0 || Mapping.ViewportExt.cx == 0 ||
      Mapping.ViewportExt.cy == 0)
    return;
  FMapping = Mapping;
  FMapped = true;
}

TPoint TCanvas::ToDevice(TPoint P) const {
  if (!FMapped) return P;
  const TCanvasMapping& M = FMapping;
  // With WindowOrg 0, WindowExt 1000, ViewportExt 100 and ViewportOrg 10, the logical X 255 gives
  // 25.5, which rounds to 26, plus 10 gives 36.
  const double X = static_cast<double>(P.X - M.WindowOrg.X) * M.ViewportExt.cx / M.WindowExt.cx;
  const double Y = static_cast<double>(P.Y - M.WindowOrg.Y) * M.ViewportExt.cy / M.WindowExt.cy;
  return {static_cast<int>(std::lround(X)) + M.ViewportOrg.X,
          static_cast<int>(std::lround(Y)) + M.ViewportOrg.Y};
}

TRect TCanvas::ToDevice(const TRect& R) const {
  if (!FMapped) return R;
  const TPoint A = ToDevice(R.TopLeft());
  const TPoint B = ToDevice(R.BottomRight());
  return Normalized(A.X, A.Y, B.X, B.Y);
}

// The inverse of ToDevice, corner by corner. Rounding in each direction means a round trip can be
// off by a unit.
TRect TCanvas::ToLogical(const TRect& R) const {
  if (!FMapped) return R;
  const TCanvasMapping& M = FMapping;
  auto X = [&M](int V) {
    return static_cast<int>(std::lround(static_cast<double>(V - M.ViewportOrg.X) * M.WindowExt.cx /
                                        M.ViewportExt.cx)) +
           M.WindowOrg.X;
  };
  auto Y = [&M](int V) {
    return static_cast<int>(std::lround(static_cast<double>(V - M.ViewportOrg.Y) * M.WindowExt.cy /
                                        M.ViewportExt.cy)) +
           M.WindowOrg.Y;
  };
  return Normalized(X(R.Left), Y(R.Top), X(R.Right), Y(R.Bottom));
}

void TCanvas::MapOp(TCanvasOp& Op) const {
  for (TPoint& P : Op.Points) P = ToDevice(P);
  Op.Rect = ToDevice(Op.Rect);
  // A negative extent flips an axis but must not make sizes negative, so only the magnitude of
  // each scale is used.
  const double Sx = std::abs(static_cast<double>(FMapping.ViewportExt.cx) / FMapping.WindowExt.cx);
  const double Sy = std::abs(static_cast<double>(FMapping.ViewportExt.cy) / FMapping.WindowExt.cy);
  Op.Corner = {static_cast<int>(std::lround(Op.Corner.cx * Sx)),
               static_cast<int>(std::lround(Op.Corner.cy * Sy))};
  // A width of 0 stays 0. A positive width never drops below 1: width 1 at a scale of 0.1 gives 1,
  // not 0.
  if (Op.State.Pen.Width > 0)
    Op.State.Pen.Width = std::max(1, static_cast<int>(std::lround(Op.State.Pen.Width * Sx)));
  // The font height is scaled with its sign kept, since lround keeps a negative height negative.
  Op.State.Font.Height = static_cast<int>(std::lround(Op.State.Font.Height * Sy));
}

void TCanvas::LineTo(int X, int Y) {
  // The pen position moves even when the line shows nothing or the canvas is only measuring an
  // extent.
  TCanvasOp Op = MakeOp(coLine);
  Op.Points = {FPenPos, {X, Y}};
  FPenPos = {X, Y};
  Run(std::move(Op));
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  // A single point or none draws nothing and leaves no extent.
  if (Points.size() < 2) return;
  TCanvasOp Op = MakeOp(coPolyline);
  Op.Points.assign(Points.begin(), Points.end());
  Run(std::move(Op));
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.size() < 2) return;
  TCanvasOp Op = MakeOp(coPolygon);
  Op.Points.assign(Points.begin(), Points.end());
  Run(std::move(Op));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  TCanvasOp Op = MakeOp(coRectangle);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  Run(std::move(Op));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  TCanvasOp Op = MakeOp(coEllipse);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  Run(std::move(Op));
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  TCanvasOp Op = MakeOp(coRoundRect);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  // Corner sizes are taken as magnitudes, so negative arguments give the same rounding.
  Op.Corner = {std::abs(X3), std::abs(Y3)};
  Run(std::move(Op));
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  TCanvasOp Op = MakeOp(coArc);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  Op.Points = {{X3, Y3}, {X4, Y4}};
  Run(std::move(Op));
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  TCanvasOp Op = MakeOp(coPie);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  Op.Points = {{X3, Y3}, {X4, Y4}};
  Run(std::move(Op));
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  TCanvasOp Op = MakeOp(coChord);
  Op.Rect = Normalized(X1, Y1, X2, Y2);
  Op.Points = {{X3, Y3}, {X4, Y4}};
  Run(std::move(Op));
}

void TCanvas::FillRect(const TRect& R) {
  if (R.IsEmpty()) return;
  TCanvasOp Op = MakeOp(coFillRect);
  Op.Rect = R;
  Run(std::move(Op));
}

void TCanvas::FrameRect(const TRect& R) {
  if (R.IsEmpty()) return;
  TCanvasOp Op = MakeOp(coFrameRect);
  Op.Rect = R;
  Run(std::move(Op));
}

void TCanvas::DrawFocusRect(const TRect& R) {
  // The frame inverts what lies under it and adds nothing to a picture's extent.
  if (R.IsEmpty() || FExtentState) return;
  // Every other pixel of the frame, inverted: drawing it twice restores the picture.
  std::vector<TPoint> Dots;
  // For R {0,0,6,4}: the top and bottom dots sit at X 0, 2 and 4 on rows 0 and 3, and the side
  // dots at Y 2 in columns 0 and 5. Starting the sides at Top + 2 avoids inverting a corner twice.
  for (int X = R.Left; X < R.Right; X += 2) {
    Dots.push_back({X, R.Top});
    if (R.Bottom - 1 > R.Top) Dots.push_back({X, R.Bottom - 1});
  }
  for (int Y = R.Top + 2; Y < R.Bottom - 1; Y += 2) {
    Dots.push_back({R.Left, Y});
    if (R.Right - 1 > R.Left) Dots.push_back({R.Right - 1, Y});
  }
  TCanvasOp Op = MakeOp(coLine);
  // The pen mode pmNot inverts each pixel, which is what makes a second drawing undo the first.
  Op.State.Pen = TPenData{clBlack, 1, psSolid, pmNot};
  for (const TPoint& P : Dots) {
    Op.Points = {P, {P.X + 1, P.Y}};
    // Each dot goes straight to the target: no mapping is applied, so R is taken in device pixels.
    FTarget->Execute(Op);
  }
}

QFont TCanvas::MeasureFont() const {
  return ToQFont(FontOnTarget(FFont->Data(), *FTarget, FMapped));
}

int TCanvas::TextWidth(const QString& Text) { return TextExtent(Text).cx; }
// The height is the font's, whatever the text: the text is not laid out for it.
int TCanvas::TextHeight(const QString&) {
  QPaintDevice* Device = FTarget->MetricsDevice();
  const QFontMetrics M(MeasureFont(), Device ? Device : DefaultMetricsDevice());
  return M.ascent() + M.descent();
}

TSize TCanvas::TextExtent(const QString& Text) {
  QPaintDevice* Device = FTarget->MetricsDevice();
  const QFontMetrics M(MeasureFont(), Device ? Device : DefaultMetricsDevice());
  return {M.horizontalAdvance(Text), M.ascent() + M.descent()};
}

int TCanvas::TextAscent() {
  QPaintDevice* Device = FTarget->MetricsDevice();
  return QFontMetrics(MeasureFont(), Device ? Device : DefaultMetricsDevice()).ascent();
}

int TCanvas::TextDescent() {
  QPaintDevice* Device = FTarget->MetricsDevice();
  return QFontMetrics(MeasureFont(), Device ? Device : DefaultMetricsDevice()).descent();
}

void TCanvas::TextOut(int X, int Y, const QString& Text) {
  TCanvasOp Op = MakeOp(coText);
  // With TA_UPDATECP the text starts at the pen position and X and Y are ignored.
  const TPoint At = (FTextAlign & TA_UPDATECP) ? FPenPos : TPoint{X, Y};
  Op.Points = {At};
  Op.Text = Text;
  // Measured with the current font before the op runs, so the pen advances by the width of the
  // text as drawn.
  const int Width = TextWidth(Text);
  // The pen position stops at the end of the coordinate range instead of wrapping round.
  auto Advance = [Width](int From) {
    // The sum is formed in 64 bits: with From = INT_MAX − 10 and Width 50, the pen stops at
    // INT_MAX.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(From) + Width, INT_MIN, INT_MAX));
  };
  if (FTextAlign & TA_UPDATECP) {
    FPenPos.X = Advance(FPenPos.X);
  } else {
    FPenPos = {Advance(X), Y};
  }
  Run(std::move(Op));
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const QString& Text) {
  TCanvasOp Op = MakeOp(coText);
  Op.Points = {{X, Y}};
  Op.Text = Text;
  Op.Rect = R;
  // The text is always clipped to R; R is also filled when the brush is not clear.
  Op.TextOptions = ETO_CLIPPED | (FBrush->Style() != bsClear ? ETO_OPAQUE : 0u);
  Run(std::move(Op));
}

TColor TCanvas::Pixels(int X, int Y) const {
  const TPoint D = ToDevice(TPoint{X, Y});
  // A point outside the clip reads as clNone without asking the target.
  if (FClipped && !FClip.contains(QPoint(D.X, D.Y))) return clNone;
  return FTarget->GetPixel(D.X, D.Y);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  TCanvasOp Op = MakeOp(coPixel);
  Op.Points = {{X, Y}};
  Op.Color = Color;
  Run(std::move(Op));
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  // The graphic draws itself onto this canvas, so its ops pass through Run, the mapping and any
  // extent measured.
  Graphic->DrawOn(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Graphic->DrawOn(*this, R);
}

void TCanvas::DrawImage(int X, int Y, const QImage& Image) {
  StretchDrawImage(Bounds(X, Y, Image.width(), Image.height()), Image);
}

void TCanvas::StretchDrawImage(const TRect& R, const QImage& Image) {
  if (Image.isNull() || R.IsEmpty()) return;
  TCanvasOp Op = MakeOp(coImage);
  Op.Rect = R;
  Op.Image = Image;
  Run(std::move(Op));
}

TRect TCanvas::ClipRect() const {
  // Without a clip, the whole device area counts as the clip, reported in logical units.
  if (!FClipped) return ToLogical(FTarget->DeviceRect());
  return ToLogical(FromQRect(FClip.boundingRect()));
}

void TCanvas::SetClipRect(const TRect& Logical) {
  const TRect R = ToDevice(Logical);
  FClipped = true;
  // An empty rectangle gives an empty region: clipping stays on and everything is hidden.
  FClip = R.IsEmpty() ? QRegion() : QRegion(ToQRect(R));
}

void TCanvas::IntersectClipRect(const TRect& Logical) {
  const TRect R = ToDevice(Logical);
  const QRegion Box = R.IsEmpty() ? QRegion() : QRegion(ToQRect(R));
  if (FClipped) {
    // Each call can only narrow an existing clip; SetClipRect or SelectClipRgn widens it again.
    FClip = FClip.intersected(Box);
  } else {
    FClip = Box;
    FClipped = true;
  }
}

void TCanvas::SelectClipRgn(const QRegion* Region) {
  // A null region turns clipping off entirely.
  FClipped = Region != nullptr;
  FClip = Region ? *Region : QRegion();
}

void TCanvas::SelectClipPolygon(std::span<const TPoint> Points, TPolyFillMode Mode) {
  QPolygon Poly;
  // The points are used as device coordinates; no mapping is applied to them.
  for (const TPoint& P : Points) Poly << QPoint(P.X, P.Y);
  FClipped = true;
  FClip = QRegion(Poly, Mode == pfWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& Src) {
  if (!Source || Src.IsEmpty()) return;
  // Src is converted with the source canvas's mapping. The copied pixels are then drawn into Dest
  // in this canvas's logical units, stretched when the sizes differ.
  StretchDrawImage(Dest, Source->FTarget->CopyImage(Source->ToDevice(Src)));
}

void TCanvas::BrushCopy(const TRect& Dest, const TBitmap* Bitmap, const TRect& Src, TColor Color) {
  if (!Bitmap || Bitmap->Empty() || Src.IsEmpty()) return;
  // Src is in the bitmap's own pixels; no mapping applies to it.
  QImage Part = Bitmap->Image().copy(QRect(Src.Left, Src.Top, Src.Width(), Src.Height()));
  const QRgb Key = ToQColor(Color).rgb();
  const QRgb Fill = ToQColor(FBrush->Color()).rgb();
  for (int Y = 0; Y < Part.height(); ++Y) {
    auto* Row = reinterpret_cast<QRgb*>(Part.scanLine(Y));
    for (int X = 0; X < Part.width(); ++X)
      if ((Row[X] | 0xFF000000u) == Key) Row[X] = Fill;
  }
  StretchDrawImage(Dest, Part);
}
