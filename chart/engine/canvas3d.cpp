/*
 * Projects chart coordinates onto a flat device canvas and draws lines, text, planes, cubes,
 * cylinders, pyramids, ellipses, pies and arrows by passing every 3D point through
 * Calculate3DPosition. InitWindow sets the view's 3D, orthogonal, zoom and angle state and picks
 * the target: the destination canvas itself, or an offscreen bitmap of the same size. Projection
 * then centres the view on a rectangle and half the depth, FitView can shrink and shift it
 * afterwards, and ShowImage copies the buffer out. The solid shapes save the brush, paint
 * hidden-side choices from projected corner positions, darken side faces with ApplyDark and
 * restore the brush.
 */
#include "chart/engine/canvas3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/engine/chart_panel.h"
#include "chart/engine/view3d_options.h"
#include "platform/gradient.h"
#include "platform/number_text.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Logical to device points of a mapped canvas (clip regions are in device pixels).
TPoint LogicalToDevice(const TCanvas& Canvas, TPoint P) {
  // Maps through the window and viewport as (V - WindowOrg) * ViewportExt / WindowExt +
  // ViewportOrg; with origin 0, window extent 1000, viewport origin 10 and extent 500, a logical
  // 200 lands on device 110.
  if (!Canvas.Mapped()) return P;
  const TCanvasMapping& M = Canvas.Mapping();
  auto Axis = [](int V, int WOrg, int WExt, int VOrg, int VExt) {
    // A zero window extent would divide by zero, so every point collapses onto the viewport
    // origin.
    if (WExt == 0) return VOrg;
    return ChartPixel(double(V - WOrg) * VExt / WExt + VOrg);
  };
  return {Axis(P.X, M.WindowOrg.X, M.WindowExt.cx, M.ViewportOrg.X, M.ViewportExt.cx),
          Axis(P.Y, M.WindowOrg.Y, M.WindowExt.cy, M.ViewportOrg.Y, M.ViewportExt.cy)};
}

// Twice the signed area of a screen polygon (y down).
double Area2(std::span<const TPoint> P) {
  // Shoelace sum: the triangle (0,0), (2,0), (0,2) gives 0 + 4 + 0 = 4, twice its area; callers
  // compare only the sign, which tells the winding on the screen.
  double S = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    const TPoint& A = P[i];
    // The modulo closes the polygon, so the edge from the last point back to the first is counted
    // too.
    const TPoint& B = P[(i + 1) % P.size()];
    S += double(A.X) * B.Y - double(B.X) * A.Y;
  }
  return S;
}

// Monotone chain hull: points sorted by X then Y, a lower chain left to right, then an upper chain
// right to left. A cross product of zero or less pops the last point, so collinear points are left
// out of the result.
std::vector<TPoint> ConvexHull(std::vector<TPoint> P) {
  std::sort(P.begin(), P.end(), [](const TPoint& A, const TPoint& B) {
    return A.X < B.X || (A.X == B.X && A.Y < B.Y);
  });
  // Coinciding projected corners, as when both depths are equal, would otherwise enter the hull
  // twice; fewer than three distinct points are returned as they are.
  P.erase(std::unique(P.begin(), P.end()), P.end());
  if (P.size() < 3) return P;
  auto Cross = [](const TPoint& O, const TPoint& A, const TPoint& B) {
    return double(A.X - O.X) * (B.Y - O.Y) - double(A.Y - O.Y) * (B.X - O.X);
  };
  std::vector<TPoint> H(2 * P.size());
  size_t k = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    while (k >= 2 && Cross(H[k - 2], H[k - 1], P[i]) <= 0) --k;
    H[k++] = P[i];
  }
  // t starts one past the lower chain's end, so the upper pass never pops points of the lower
  // chain.
  for (size_t i = P.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(H[k - 2], H[k - 1], P[i - 1]) <= 0) --k;
    H[k++] = P[i - 1];
  }
  // The chain ends on the first point again; dropping it leaves each hull corner once.
  H.resize(k - 1);
  return H;
}

// Auto and none have no RGB value to blend from, so a gradient treats them as white.
TColor GradientColor(TColor C) { return IsChartAuto(C) || C == clNone ? clWhite : ColorToRGB(C); }

}  // namespace

// --- Free routines ---------------------------------------------------------------------------

void ClipCanvas(TCanvas& Canvas, const TRect& R) { Canvas.SetClipRect(R); }
void UnClipCanvas(TCanvas& Canvas) { Canvas.ResetClip(); }

void RectSize(const TRect& R, int& Width, int& Height) {
  Width = R.Right - R.Left;
  Height = R.Bottom - R.Top;
}

void RectCenter(const TRect& R, int& X, int& Y) {
  // The sum is taken in 64 bits so that two large coordinates cannot overflow before halving; (10,
  // 21) gives 15.
  X = int((static_cast<long long>(R.Left) + R.Right) / 2);
  Y = int((static_cast<long long>(R.Top) + R.Bottom) / 2);
}

void SinCos(double Angle, double& Sin, double& Cos) {
  Sin = std::sin(Angle);
  Cos = std::cos(Angle);
}

double ArcTan2(double Y, double X) { return std::atan2(Y, X); }

void SwapInteger(int& A, int& B) { std::swap(A, B); }
void SwapPoint(TPoint& A, TPoint& B) { std::swap(A, B); }

// Darkens each channel by Quantity and stops at zero: RGB(100, 50, 10) darkened by 32 becomes
// RGB(68, 18, 0). Auto and none pass through unchanged.
TColor ApplyDark(TColor Color, int Quantity) {
  if (IsChartAuto(Color) || Color == clNone) return Color;
  const TColor C = ColorToRGB(Color);
  auto D = [Quantity](int V) { return Quantity < V ? V - Quantity : 0; };
  return RGB(D(GetRValue(C)), D(GetGValue(C)), D(GetBValue(C)));
}

// --- TChartCanvas3D ----------------------------------------------------------------------------

TChartCanvas3D::TChartCanvas3D() = default;
TChartCanvas3D::~TChartCanvas3D() = default;

void TChartCanvas3D::ResetState() {
  Pen()->SetData(TPenData{clBlack, 1, psSolid, pmCopy});
  Brush()->SetData(TBrushData{clWhite, bsSolid, {}});
  Font()->SetColor(clBlack);
  Font()->SetSize(10);
  SetBackColor(clWhite);
  SetBackMode(bmTransparent);
}

void TChartCanvas3D::AssignVisiblePen(const TChartPen& ChartPen) {
  // A hidden pen, or one whose colour draws as none, clears the pen, so the outline disappears
  // while the fills still go.
  if (!ChartPen.Visible() || ChartDrawColor(ChartPen.Color()) == clNone) {
    Pen()->SetStyle(psClear);
    return;
  }
  Pen()->Assign(ChartPen);
  // Every other pixel: the nearest pattern the devices here draw is the dotted one.
  if (ChartPen.SmallDots() && ChartPen.Width() == 1) Pen()->SetStyle(psDot);
}

// The bitmap takes the monochrome setting only when InitWindow creates it, so the old one is
// dropped and marked dirty, which keeps ReDrawBitmap from showing it, and the owner repaints.
void TChartCanvas3D::SetMonochrome(bool Value) {
  if (FMonochrome == Value) return;
  FMonochrome = Value;
  FBitmap.reset();
  FDirty = true;
  if (FOptions && FOptions->Owner()) FOptions->Owner()->Invalidate();
}

// Turning the buffer off frees it at once; turning it on creates nothing here, since InitWindow
// builds the bitmap at the size of the next drawing.
void TChartCanvas3D::SetUseBuffer(bool Value) {
  FUseBuffer = Value;
  if (!Value) {
    FBitmap.reset();
    FDirty = true;
  }
}

void TChartCanvas3D::SetPixel(int X, int Y, TColor Color) {
  if (ChartDrawColor(Color) == clNone) return;
  FCanvas->SetPixels(X, Y, Color);
}

// A bevel of Width nested rings, each one pixel further in, with the top and left edges in
// TopColor and the bottom and right in BottomColor. Right and Bottom are exclusive, hence the
// first step back: with (0,0,10,10) and a width of 2, the rings run over 0..9 and 1..8.
void TChartCanvas3D::Frame3D(TRect R, TColor TopColor, TColor BottomColor, int Width) {
  Pen()->SetWidth(1);
  Pen()->SetStyle(psSolid);
  --R.Right;
  --R.Bottom;
  for (int i = 0; i < Width; ++i) {
    Pen()->SetColor(TopColor);
    FCanvas->MoveTo(R.Left, R.Bottom);
    FCanvas->LineTo(R.Left, R.Top);
    FCanvas->LineTo(R.Right, R.Top);
    Pen()->SetColor(BottomColor);
    FCanvas->LineTo(R.Right, R.Bottom);
    FCanvas->LineTo(R.Left, R.Bottom);
    ++R.Left;
    ++R.Top;
    --R.Right;
    --R.Bottom;
  }
}

void TChartCanvas3D::GradientFill(TRect R, TColor StartColor, TColor EndColor,
                                  TGradientDirection Direction) {
  // An inverted rectangle is normalised first, so the band arithmetic below can assume Left <=
  // Right and Top <= Bottom.
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  const TColor Start = GradientColor(StartColor), End = GradientColor(EndColor);
  const TBrushData Saved = Brush()->Data();
  // The bands are plain: no pattern or opacity of an earlier brush shows through.
  Brush()->SetData(TBrushData{clWhite, bsSolid, {}});
  TColor Current = clNone;
  // The brush is replaced only when the colour changes, and empty bands are skipped, which the
  // clamped band edges below produce near the middle.
  auto Band = [&](TColor C, TRect B) {
    if (C != Current) {
      Brush()->SetData(TBrushData{C, bsSolid, {}});
      Current = C;
    }
    if (!B.IsEmpty()) FCanvas->FillRect(B);
  };
  const int W = R.Width(), H = R.Height();
  switch (Direction) {
    case gdTopBottom:
    case gdBottomTop:
      ::GradientFill(FCanvas, R, Start, false, End);
      break;
    case gdLeftRight:
    case gdRightLeft:
      ::GradientFill(FCanvas, R, Start, true, End);
      break;
    case gdFromCenter: {
      if (W <= 0 || H <= 0) break;
      // Concentric frames S pixels thick, with the colour step taken from the combined inset i + j
      // out of N = HW + HH. Each inset stops growing at its half size, so a long thin rectangle
      // keeps stepping along its long side while the short side stays put; with a width of 10 and
      // a height of 6, N is 8.
      const int HW = W / 2, HH = H / 2, N = HW + HH;
      int i = 0, j = 0;
      constexpr int S = GradientCenterStep;
      // At least one pass, so that a rectangle of one or two pixels is filled too.
      do {
        const TColor C = GradientStep(Start, End, i + j, N);
        const int L = R.Left + j, T = R.Top + i, Rr = R.Right - j, B = R.Bottom - i;
        Band(C, {L, T, Rr, std::min(T + S, B)});
        Band(C, {L, std::max(B - S, T), Rr, B});
        Band(C, {L, T, std::min(L + S, Rr), B});
        Band(C, {std::max(Rr - S, L), T, Rr, B});
        if (i < HH) i += S;
        if (j < HW) j += S;
      } while (i < HH || j < HW);
      break;
    }
    // Each step k draws an L: one column from the diagonal point to the bottom edge, or to the top
    // edge for gdFromBottomLeft, and one row from the diagonal to the right edge. The colour runs
    // over N = max(W, H) steps so that the longer side is reached.
    case gdFromTopLeft:
    case gdFromBottomLeft: {
      const int N = std::max(W, H);
      const bool Top = Direction == gdFromTopLeft;
      for (int k = 0; k < N; ++k) {
        const TColor C = GradientStep(Start, End, k, N);
        if (k < W) {
          if (Top)
            Band(C, {R.Left + k, std::min(R.Top + k, R.Bottom), R.Left + k + 1, R.Bottom});
          else
            Band(C, {R.Left + k, R.Top, R.Left + k + 1, std::max(R.Bottom - k, R.Top)});
        }
        if (k < H) {
          const int Y = Top ? R.Top + k : R.Bottom - 1 - k;
          Band(C, {std::min(R.Left + k, R.Right), Y, R.Right, Y + 1});
        }
      }
      break;
    }
  }
  // The caller's brush comes back, pattern included, so a gradient leaves no trace on later fills.
  Brush()->SetData(Saved);
}

void TChartCanvas3D::ClipRectangle(const TRect& R) { ClipCanvas(*FCanvas, R); }
void TChartCanvas3D::UnClipRectangle() { UnClipCanvas(*FCanvas); }

// Zero means draw with the font as it is. Otherwise it returns a negative, character-height font
// height for the zoomed point size: size 10 at zoom 1.5 becomes 15 points, and at 96 pixels per
// inch -MulDiv(15, 96, 72) = -20.
int TChartCanvas3D::ZoomedFontHeight() const {
  const double f = FTextZoomFactor;
  if (!FZoomText || f == 1.0 || !std::isfinite(f)) return 0;
  const int Size = Font()->Size();
  const int NewSize = std::max(1, RoundInt(Size * f));
  if (NewSize == Size) return 0;
  return -MulDiv(NewSize, Font()->PixelsPerInch(), 72);
}

// Measures with the zoomed font and then restores the full font data, so the caller's font is the
// same afterwards.
TSize TChartCanvas3D::TextExtent3D(const QString& Text) {
  const int H = ZoomedFontHeight();
  if (!H) return {TextWidth(Text), TextHeight(Text)};
  const TFontData Saved = Font()->Data();
  Font()->SetHeight(H);
  const TSize Size{TextWidth(Text), TextHeight(Text)};
  Font()->SetData(Saved);
  return Size;
}

void TChartCanvas3D::RotateLabel(int X, int Y, const QString& Text, int Angle) {
  // A clear brush writes the text without a background box. Only angles above 360 are reduced, 450
  // becoming 90, which the escapement takes in tenths of a degree, here 900.
  Brush()->SetStyle(bsClear);
  while (Angle > 360) Angle -= 360;
  const TFontData Saved = Font()->Data();
  if (const int H = ZoomedFontHeight()) Font()->SetHeight(H);
  Font()->SetEscapement(Angle * 10);
  FCanvas->TextOut(X, Y, Text);
  Font()->SetData(Saved);
}

void TChartCanvas3D::TextOut3D(int X, int Y, int Z, const QString& Text) {
  const TPoint P = Calculate3DPosition(X, Y, Z);
  const int H = ZoomedFontHeight();
  if (!H) {
    FCanvas->TextOut(P.X, P.Y, Text);
    return;
  }
  const TFontData Saved = Font()->Data();
  Font()->SetHeight(H);
  FCanvas->TextOut(P.X, P.Y, Text);
  Font()->SetData(Saved);
}

void TChartCanvas3D::RotateLabel3D(int X, int Y, int Z, const QString& Text, int Angle) {
  const TPoint P = Calculate3DPosition(X, Y, Z);
  RotateLabel(P.X, P.Y, Text, Angle);
}

// A one-pixel pen sets the pixel itself; a wider pen draws a zero-length line so that the pen's
// width gives the dot its size.
void TChartCanvas3D::Pixel3D(int X, int Y, int Z, TColor Color) {
  const TPoint P = Calculate3DPosition(X, Y, Z);
  if (Pen()->Width() == 1) {
    SetPixel(P.X, P.Y, Color);
  } else {
    FCanvas->MoveTo(P.X, P.Y);
    FCanvas->LineTo(P.X, P.Y);
  }
}

TRect TChartCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* Options, TColor, bool Is3D,
                                 const TRect& R) {
  // Every call starts again from a flat view at zoom 1. FZoomText keeps its earlier value, but a
  // text factor of 1 makes ZoomedFontHeight leave fonts alone.
  FBounds = R;
  FOptions = Options;
  FView.Is3D = Is3D;
  FView.Orthogonal = false;
  FView.ZoomFactor = 1.0;
  FTextZoomFactor = 1.0;
  if (Is3D && Options) {
    FView.Orthogonal = Options->Orthogonal();
    // Zoom is a percent: 150 gives a factor of 1.5 for both the projection and, through
    // FTextZoomFactor, the text.
    FView.ZoomFactor = Options->Zoom() * 0.01;
    FTextZoomFactor = FView.ZoomFactor;
    FZoomText = Options->ZoomText();
  }
  if (!FView.Orthogonal) {
    // The turned view starts with no perspective; Projection sets it from the options once the
    // depth is known.
    FView.Perspective = 0;
    if (Options)
      FView.SetAngles(Options->Rotation(), Options->Elevation(), Options->Tilt());
    else
      FView.SetAngles(0, 0, 0);
  }
  if (!FUseBuffer) {
    SetCanvas(DestCanvas);
    return R;
  }
  int W, H;
  RectSize(R, W, H);
  // A zero-sized rectangle still gets a one-pixel bitmap. A bitmap of another size is rebuilt,
  // while one of the same size is kept, together with its contents for ReDrawBitmap.
  W = std::max(W, 1);
  H = std::max(H, 1);
  if (FBitmap && (FBitmap->Width() != W || FBitmap->Height() != H)) FBitmap.reset();
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetMonochrome(FMonochrome);
    FBitmap->SetSize(W, H);
  }
  // The buffer stands in for the destination: fonts take as many pixels in it as there.
  if (DestCanvas) FBitmap->SetPixelsPerInch(DestCanvas->PixelsPerInchY());
  SetCanvas(FBitmap->Canvas());
  // Buffered drawing uses bitmap coordinates, so callers receive a rectangle at the origin;
  // unbuffered, they get R itself.
  return {0, 0, W, H};
}

void TChartCanvas3D::Projection(int MaxDepth, const TRect& R) {
  // The view turns about the centre of R and half of MaxDepth: R (0,0,400,300) with a depth of 60
  // gives (200,150,30). The offsets move only the projected picture, starting from that centre.
  RectCenter(R, FView.XCenter, FView.YCenter);
  FView.ZCenter = MaxDepth / 2;
  FView.XCenterOffset = FView.XCenter;
  FView.YCenterOffset = FView.YCenter;
  if (FOptions) {
    FView.XCenterOffset += FOptions->HorizOffset();
    FView.YCenterOffset += FOptions->VertOffset();
    // A perspective of 0 or less leaves the value already in the view.
    if (FOptions->Perspective() > 0) FView.Perspective = FOptions->Perspective() / 35000.0;
  }
}

void TChartCanvas3D::FitView(double Scale, int DX, int DY) {
  // Only shrinking is applied: a scale of 1 or more, or 0 or less, leaves the zoom alone, while
  // the shifts always add. FitPicture calls this on each pass, so successive scales multiply.
  if (Scale > 0 && Scale < 1) FView.ZoomFactor *= Scale;
  FView.XCenterOffset += DX;
  FView.YCenterOffset += DY;
}

void TChartCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& R) {
  // Clearing FDirty lets ReDrawBitmap repaint from this buffer until something marks it dirty
  // again. The canvas goes back to DefaultCanvas even when there was no buffer to copy.
  if (FUseBuffer && FBitmap && DestCanvas) {
    DestCanvas->Draw(R.Left, R.Top, FBitmap.get());
    FDirty = false;
  }
  SetCanvas(DefaultCanvas);
}

bool TChartCanvas3D::ReDrawBitmap() {
  // False tells the caller that the buffer cannot stand for the chart and that it must draw again.
  if (FDirty || !FBitmap || !FCanvas) return false;
  FCanvas->Draw(0, 0, FBitmap.get());
  return true;
}

void TChartCanvas3D::HorizLine3D(int Left, int Right, int Y, int Z) {
  MoveTo3D(Left, Y, Z);
  LineTo3D(Right, Y, Z);
}

void TChartCanvas3D::VertLine3D(int X, int Top, int Bottom, int Z) {
  MoveTo3D(X, Top, Z);
  LineTo3D(X, Bottom, Z);
}

void TChartCanvas3D::ZLine3D(int X, int Y, int Z0, int Z1) {
  MoveTo3D(X, Y, Z0);
  LineTo3D(X, Y, Z1);
}

void TChartCanvas3D::LineWithZ(int X0, int Y0, int X1, int Y1, int Z) {
  MoveTo3D(X0, Y0, Z);
  LineTo3D(X1, Y1, Z);
}

void TChartCanvas3D::MoveTo3D(int X, int Y, int Z) {
  const TPoint P = Calculate3DPosition(X, Y, Z);
  FCanvas->MoveTo(P.X, P.Y);
}

void TChartCanvas3D::LineTo3D(int X, int Y, int Z) {
  const TPoint P = Calculate3DPosition(X, Y, Z);
  FCanvas->LineTo(P.X, P.Y);
}

void TChartCanvas3D::DisableRotation() {
  // Flattens the projection so that flat parts can be drawn in plain coordinates. There is one
  // saved slot, so each call must be followed by EnableRotation before the next.
  FSavedIs3D = FView.Is3D;
  FView.Is3D = false;
  FSavedOrthogonal = FView.Orthogonal;
  FView.Orthogonal = false;
}

void TChartCanvas3D::EnableRotation() {
  FView.Is3D = FSavedIs3D;
  FView.Orthogonal = FSavedOrthogonal;
}

TColor TChartCanvas3D::FillColor() const {
  // A clear brush reports the background colour, so the darkened faces of a shape drawn hollow
  // still get a colour.
  return Brush()->Style() == bsClear ? GetBackColor() : Brush()->Color();
}

void TChartCanvas3D::FillWith(TColor Color) {
  TBrushData D = Brush()->Data();
  D.Color = Color;
  // A clear brush would not show the new colour, so it becomes solid while the other brush fields
  // stay.
  if (D.Style == bsClear) D.Style = bsSolid;
  Brush()->SetData(D);
}

// A wall along the depth: the segment P1 to P2 at the back depth Z1, then at the front depth Z0.
void TChartCanvas3D::Plane3D(TPoint P1, TPoint P2, int Z0, int Z1) {
  const TPoint P[4] = {Calculate3DPosition(P1, Z1), Calculate3DPosition(P2, Z1),
                       Calculate3DPosition(P2, Z0), Calculate3DPosition(P1, Z0)};
  Polygon(P);
}

void TChartCanvas3D::PlaneWithZ(TPoint P1, TPoint P2, TPoint P3, TPoint P4, int Z) {
  const TPoint P[4] = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z),
                       Calculate3DPosition(P3, Z), Calculate3DPosition(P4, Z)};
  Polygon(P);
}

// The first two points lie at Z0 and the last two at Z1, so the quadrilateral spans the depth.
void TChartCanvas3D::PlaneFour3D(const TPoint (&Points)[4], int Z0, int Z1) {
  const TPoint P[4] = {Calculate3DPosition(Points[0], Z0), Calculate3DPosition(Points[1], Z0),
                       Calculate3DPosition(Points[2], Z1), Calculate3DPosition(Points[3], Z1)};
  Polygon(P);
}

void TChartCanvas3D::RectangleWithZ(const TRect& R, int Z) {
  PlaneWithZ({R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}, Z);
}

// A face lying flat at height Top, across Left..Right and the depth.
void TChartCanvas3D::RectangleY(int Left, int Top, int Right, int Z0, int Z1) {
  const TPoint P[4] = {Calculate3DPosition(Left, Top, Z0), Calculate3DPosition(Right, Top, Z0),
                       Calculate3DPosition(Right, Top, Z1), Calculate3DPosition(Left, Top, Z1)};
  Polygon(P);
}

// A face standing upright at Left, across Top..Bottom and the depth.
void TChartCanvas3D::RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) {
  const TPoint P[4] = {Calculate3DPosition(Left, Top, Z0), Calculate3DPosition(Left, Top, Z1),
                       Calculate3DPosition(Left, Bottom, Z1),
                       Calculate3DPosition(Left, Bottom, Z0)};
  Polygon(P);
}

void TChartCanvas3D::TriangleWithZ(TPoint P1, TPoint P2, TPoint P3, int Z) {
  const TPoint P[3] = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z),
                       Calculate3DPosition(P3, Z)};
  Polygon(P);
}

void TChartCanvas3D::ClipCube(const TRect& R, int MinZ, int MaxZ) {
  if (!FView.Is3D) {
    // The flat clip is inset by one pixel at the left, top and bottom.
    ClipRectangle({R.Left + 1, R.Top + 1, R.Right, R.Bottom - 1});
    return;
  }
  // The outline of the projected box is the hull of its eight corners.
  std::vector<TPoint> Corners;
  // Corners go to device pixels because clip regions are set there. Their hull is the outline of
  // the projected box from any angle.
  for (int Z : {MinZ, MaxZ})
    for (int X : {R.Left, R.Right})
      for (int Y : {R.Top, R.Bottom})
        Corners.push_back(LogicalToDevice(*FCanvas, Calculate3DPosition(X, Y, Z)));
  const std::vector<TPoint> Hull = ConvexHull(Corners);
  FCanvas->SelectClipPolygon(Hull, pfWinding);
}

void TChartCanvas3D::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1,
                          bool DarkSides) {
  // The front face takes the current brush. The side drawn is the left one when the back projects
  // to the left of the front, and otherwise the right one; the top shows only when the back
  // projects higher. Side faces are darkened by different amounts.
  const TColor Color = FillColor();
  const TBrushData Saved = Brush()->Data();
  auto P = [this](int X, int Y, int Z) { return Calculate3DPosition(X, Y, Z); };
  const TPoint Front[4] = {P(Left, Top, Z0), P(Right, Top, Z0), P(Right, Bottom, Z0),
                           P(Left, Bottom, Z0)};
  Polygon(Front);
  const TPoint BackLeft = P(Left, Top, Z1);
  const int SideX = BackLeft.X < Front[0].X ? Left : Right;
  if (DarkSides) FillWith(ApplyDark(Color, DarkerColorQuantity));
  const TPoint Side[4] = {P(SideX, Top, Z0), P(SideX, Top, Z1), P(SideX, Bottom, Z1),
                          P(SideX, Bottom, Z0)};
  Polygon(Side);
  if (BackLeft.Y < Front[0].Y) {
    if (DarkSides) FillWith(ApplyDark(Color, DarkColorQuantity));
    const TPoint TopFace[4] = {P(Left, Top, Z0), P(Right, Top, Z0), P(Right, Top, Z1),
                               P(Left, Top, Z1)};
    Polygon(TopFace);
  }
  Brush()->SetData(Saved);
}

void TChartCanvas3D::Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0,
                              int Z1, bool DarkCover) {
  const TColor Color = FillColor();
  const TBrushData Saved = Brush()->Data();
  int CX, CY;
  RectCenter({Left, Top, Right, Bottom}, CX, CY);
  const int CZ = int((static_cast<long long>(Z0) + Z1) / 2);
  const double HD = (double(Z1) - Z0) / 2;
  TPoint Cover[16];
  int Coord[17], Depth[17];
  if (Vertical) {
    const double HW = (double(Right) - Left) / 2;
    const int Upper = std::min(Top, Bottom), Lower = std::max(Top, Bottom);
    // Sixteen points around the vertical axis, at angles (i - 4) * pi / 8: i = 4 lies at the
    // centre of the front depth and i = 8 at the right edge at mid depth.
    for (int i = 1; i <= 16; ++i) {
      const double A = (i - 4) * Pi / 8;
      Coord[i] = CX + RoundInt(HW * std::sin(A));
      Depth[i] = CZ - RoundInt(HD * std::cos(A));
      Cover[i - 1] = Calculate3DPosition(Coord[i], Upper, Depth[i]);
    }
    int Drawn = 0;
    for (int i = 1; i < 16; ++i) {
      const TPoint A = Calculate3DPosition(Coord[i], Upper, Depth[i]);
      const TPoint B = Calculate3DPosition(Coord[i + 1], Upper, Depth[i + 1]);
      // A band shows only where its top edge runs rightwards on the screen, the side facing the
      // viewer. Each shown band is darker by 16 more, so the third is darkened by 48.
      if (B.X <= A.X) continue;
      ++Drawn;
      if (DarkCover) FillWith(ApplyDark(Color, 16 * Drawn));
      const TPoint Band[4] = {A, B, Calculate3DPosition(Coord[i + 1], Lower, Depth[i + 1]),
                              Calculate3DPosition(Coord[i], Lower, Depth[i])};
      Polygon(Band);
    }
  } else {
    const double HH = (double(Bottom) - Top) / 2;
    const int RightEnd = std::max(Left, Right), LeftEnd = std::min(Left, Right);
    for (int i = 1; i <= 16; ++i) {
      // Lying flat, the angles start at (i + 5) * pi / 8 and a band shows where its edge runs
      // downwards; the cover lies on the right end.
      const double A = (i + 5) * Pi / 8;
      Coord[i] = CY + RoundInt(HH * std::sin(A));
      Depth[i] = CZ - RoundInt(HD * std::cos(A));
      Cover[i - 1] = Calculate3DPosition(RightEnd, Coord[i], Depth[i]);
    }
    int Drawn = 0;
    for (int i = 1; i <= 13; ++i) {
      const TPoint A = Calculate3DPosition(RightEnd, Coord[i], Depth[i]);
      const TPoint B = Calculate3DPosition(RightEnd, Coord[i + 1], Depth[i + 1]);
      if (B.Y <= A.Y) continue;
      ++Drawn;
      if (DarkCover) FillWith(ApplyDark(Color, 16 * Drawn));
      const TPoint Band[4] = {A, B, Calculate3DPosition(LeftEnd, Coord[i + 1], Depth[i + 1]),
                              Calculate3DPosition(LeftEnd, Coord[i], Depth[i])};
      Polygon(Band);
    }
  }
  // The cover is the top end, or the right end when lying flat. It is drawn last, over the bands,
  // darkened when DarkCover is set and otherwise in the caller's brush.
  if (DarkCover)
    FillWith(ApplyDark(Color, DarkColorQuantity));
  else
    Brush()->SetData(Saved);
  Polygon(Cover);
  Brush()->SetData(Saved);
}

void TChartCanvas3D::Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0,
                             int Z1, bool DarkSides) {
  const TColor Color = FillColor();
  const TBrushData Saved = Brush()->Data();
  auto P = [this](int X, int Y, int Z) { return Calculate3DPosition(X, Y, Z); };
  auto Tri = [this](TPoint A, TPoint B, TPoint C) {
    const TPoint T[3] = {A, B, C};
    Polygon(T);
  };
  const int MZ = int((static_cast<long long>(Z0) + Z1) / 2);
  if (Vertical) {
    // The apex sits at the centre of the top edge at mid depth, over a base at Bottom.
    const TPoint Apex = P(int((static_cast<long long>(Left) + Right) / 2), Top, MZ);
    const TPoint FL = P(Left, Bottom, Z0), FR = P(Right, Bottom, Z0);
    const TPoint BL = P(Left, Bottom, Z1), BR = P(Right, Bottom, Z1);
    if (Bottom != Top) {
      Tri(FL, Apex, FR);
      // For an upright pyramid the side shown follows where the back projects, as in Cube. The
      // back face is drawn when the back base projects lower than the front.
      if (Bottom > Top) {
        if (DarkSides) FillWith(ApplyDark(Color, DarkerColorQuantity));
        if (BL.X < FL.X)
          Tri(FL, Apex, BL);
        else
          Tri(FR, Apex, BR);
        if (BL.Y > FL.Y) Tri(BL, Apex, BR);
      }
    }
    // A pyramid standing point down, or one with no height, shows its base as a flat face.
    if (Bottom <= Top) {
      if (DarkSides) FillWith(ApplyDark(Color, DarkColorQuantity));
      RectangleY(Left, Bottom, Right, Z0, Z1);
    }
  } else {
    // Lying flat, the apex points to the right at the middle height, and the base stands at Left.
    const TPoint Apex = P(Right, int((static_cast<long long>(Top) + Bottom) / 2), MZ);
    const TPoint FT = P(Left, Top, Z0), FB = P(Left, Bottom, Z0);
    const TPoint BT = P(Left, Top, Z1), BB = P(Left, Bottom, Z1);
    if (Left != Right) {
      Tri(FT, Apex, FB);
      if (Right > Left) {
        if (DarkSides) FillWith(ApplyDark(Color, DarkColorQuantity));
        if (BT.Y < FT.Y)
          Tri(FT, Apex, BT);
        else
          Tri(FB, Apex, BB);
        if (BT.X < FT.X) Tri(BT, Apex, BB);
      }
    }
    if (Right <= Left) {
      if (DarkSides) FillWith(ApplyDark(Color, DarkColorQuantity));
      RectangleZ(Left, Top, Bottom, Z0, Z1);
    }
  }
  Brush()->SetData(Saved);
}

void TChartCanvas3D::EllipseWithZ(int Left, int Top, int Right, int Bottom, int Z) {
  // Orthogonal and flat views draw a device ellipse. The flat one widens the box by a pixel so
  // that Right and Bottom are included.
  if (FView.Orthogonal) {
    const TPoint A = Calculate3DPosition(Left, Top, Z), B = Calculate3DPosition(Right, Bottom, Z);
    FCanvas->Ellipse(A.X, A.Y, B.X, B.Y);
    return;
  }
  if (!FView.Is3D) {
    FCanvas->Ellipse(Left, Top, Right + 1, Bottom + 1);
    return;
  }
  int CX, CY;
  RectCenter({Left, Top, Right, Bottom}, CX, CY);
  const double HW = CX - Left, HH = CY - Top;
  TPoint Pts[32];
  Pts[0] = Calculate3DPosition(CX, Bottom, Z);
  // Points step by pi / 10, twenty to a full turn, starting at the bottom centre.
  for (int i = 1; i < 32; ++i)
    Pts[i] = Calculate3DPosition(CX + RoundInt(HW * std::sin(i * Pi / 10)),
                                 CY + RoundInt(HH * std::cos(i * Pi / 10)), Z);
  // The fill is a fan of twenty triangles from the centre, drawn with the pen cleared so that
  // their inner edges do not show. The outline follows afterwards as a polyline.
  if (Brush()->Style() != bsClear) {
    const TPenData SavedPen = Pen()->Data();
    Pen()->SetStyle(psClear);
    const TPoint C = Calculate3DPosition(CX, CY, Z);
    for (int i = 0; i < 20; ++i) {
      const TPoint T[3] = {C, Pts[i], Pts[i + 1]};
      Polygon(T);
    }
    Pen()->SetData(SavedPen);
  }
  if (Pen()->Style() != psClear) FCanvas->Polyline(Pts);
}

void TChartCanvas3D::Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1,
                           double StartAngle, double EndAngle, bool DarkSides, bool DrawSides) {
  if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle)) return;
  const TColor Color = FillColor();
  const TBrushData Saved = Brush()->Data();
  TPoint Front[32], Back[32];
  // Thirty-two points from StartAngle to EndAngle, with the Y axis flipped so that angles run
  // counterclockwise on the screen; a quarter pie steps by (pi / 2) / 31.
  const double Step = (EndAngle - StartAngle) / 31;
  for (int i = 0; i < 32; ++i) {
    const double A = StartAngle + i * Step;
    const int X = XCenter + RoundInt(XRadius * std::cos(A));
    const int Y = YCenter - RoundInt(YRadius * std::sin(A));
    Front[i] = Calculate3DPosition(X, Y, Z0);
    Back[i] = Calculate3DPosition(X, Y, Z1);
  }
  const TPoint CF = Calculate3DPosition(XCenter, YCenter, Z0);
  const TPoint CB = Calculate3DPosition(XCenter, YCenter, Z1);
  // The pie is seen from above: the face is drawn at whichever depth projects higher on the
  // screen, and the rim hangs below it down to the other depth.
  const bool BackOnTop = CB.Y < CF.Y;
  const TPoint* Top = BackOnTop ? Back : Front;
  const TPoint* Low = BackOnTop ? Front : Back;
  std::vector<TPoint> Face{BackOnTop ? CB : CF};
  Face.insert(Face.end(), Top, Top + 32);
  // Which radial sides show follows from their orientation on the screen against the face's.
  const double Orientation = Area2(Face);
  if (DrawSides && Z1 != Z0) {
    if (DarkSides) FillWith(ApplyDark(Color, DarkerColorQuantity));
    // The two radial sides lie at opposite ends of the wedge, so a side facing the viewer winds
    // one way at the start and the other way at the end, which explains the opposite sign tests.
    const TPoint S0[4] = {CF, Front[0], Back[0], CB};
    if (Area2(S0) * Orientation > 0) Polygon(S0);
    const TPoint S1[4] = {CF, Front[31], Back[31], CB};
    if (Area2(S1) * Orientation < 0) Polygon(S1);
    Brush()->SetData(Saved);
  }
  if (Z1 != Z0) {
    if (DarkSides) FillWith(ApplyDark(Color, 32));
    // Only the near rim, where the arc runs rightwards on the screen, shows below the face; the
    // far rim lies behind it.
    for (int i = 0; i < 31; ++i) {
      if (Top[i + 1].X <= Top[i].X) continue;
      const TPoint B[4] = {Top[i], Top[i + 1], Low[i + 1], Low[i]};
      Polygon(B);
    }
    Brush()->SetData(Saved);
  }
  Polygon(Face);
  Brush()->SetData(Saved);
}

void TChartCanvas3D::Arrow(bool Filled, TPoint From, TPoint To, int HeadWidth, int HeadHeight,
                           int Z) {
  // The shaft follows the unit vector from From to To. The head is never longer than the arrow,
  // and the shaft is half the head's width. From (0,0) to (100,0) with a head of 20 by 30 gives a
  // shaft at y = ±5 up to x = 70, barbs at (70, ±10) and the tip at (100, 0).
  const double DX = double(To.X) - From.X, DY = double(To.Y) - From.Y;
  const double L = std::hypot(DX, DY);
  // A zero-length arrow has no direction and draws nothing.
  if (L == 0) return;
  const double UX = DX / L, UY = DY / L;
  const double Head = std::min<double>(RoundInt(L), HeadHeight);
  auto At = [&](double Along, double Across) {
    return Calculate3DPosition(ChartPixel(From.X + Along * UX - Across * UY),
                               ChartPixel(From.Y + Along * UY + Across * UX), Z);
  };
  const double HW = HeadWidth / 2.0, SW = HeadWidth / 4.0, Base = L - Head;
  if (Filled) {
    const TPoint P[7] = {At(0, -SW),   At(Base, -SW), At(Base, -HW), At(L, 0),
                         At(Base, HW), At(Base, SW),  At(0, SW)};
    Polygon(P);
    return;
  }
  // Unfilled, the arrow is the line itself plus two barbs from the head's base corners to the tip.
  LineWithZ(From.X, From.Y, To.X, To.Y, Z);
  const TPoint Tip = Calculate3DPosition(To, Z);
  for (double Side : {-HW, HW}) {
    const TPoint E = At(Base, Side);
    FCanvas->MoveTo(E.X, E.Y);
    FCanvas->LineTo(Tip.X, Tip.Y);
  }
}
