/*
 * Shows the print page scaled into a maximised window and lets the user set the print margins by
 * dragging. The form sizes a page image to fit its panel, draws it through DrawPrintPage at the
 * preview's scale, and puts four margin lines (top, bottom, left, right) on the layout's edges.
 * The image widget turns mouse positions into image pixels and hands them to the form. A drag
 * moves one or two lines, or all four when it starts inside the graph area; on release the lines'
 * positions become millimetre margins in PrintMargins and the page is drawn again. The lines exist
 * only from Prepare until Execute's modal run ends.
 */
#include "plot/ui/print_preview.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/app_services.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/number_text.h"
#include "platform/printer_settings.h"
#include "plot/core/graph_help.h"
#include "plot/ui/plot.h"
#include "plot/ui/print_dialog.h"

namespace {
// Half-width in image pixels of the band that grabs a line: a pointer up to 4 pixels away hits it.
constexpr int GrabDistance = 5;
constexpr TColor LineColor = 0x808080;
// An own cursor number, shown over the graph area where a drag moves all four lines.
constexpr TCursor crMoveIt = 101;

// Moves A and B back onto the page together, so that an area dragged past an edge keeps its
// size.
void ShiftInside(int& A, int& B) {
  // Example: margins -3 and 13 become 0 and 10; their sum, and so the graph's size between them,
  // stays 10.
  if (A < 0) B += A, A = 0;
  if (B < 0) A += B, B = 0;
}
}  // namespace

// --- Margin lines -------------------------------------------------------------------------------

void TMarginLine::StartDrag(int X, int Y) {
  // Begins a drag from (X, Y) with no hit test; the whole-area move uses it to start all four
  // lines at once.
  LastX = X;
  LastY = Y;
  HitPart = 0;
  Dragging = true;
}

bool TMarginLine::MouseDown(int X, int Y) {
  // A press that misses leaves the line idle, so its MouseDrag calls do nothing.
  Dragging = false;
  LastX = X;
  LastY = Y;
  const bool Hit = HitTest(X, Y);
  if (Hit) StartDrag(X, Y);
  return Hit;
}

void TMarginLine::EndDrag(int X, int Y) {
  // The release point is dragged to first, so the line ends where the pointer let go.
  MouseDrag(X, Y);
  Dragging = false;
  HitPart = -1;
}

void TMarginLine::Move(int Delta, int Extent) {
  // Extent is the page's last pixel, so the line stays on the image; for example 10 + (-25)
  // becomes 0.
  Position = std::clamp(Position + Delta, 0, Extent);
}

void TMarginLine::PaintLine(int X1, int Y1, int X2, int Y2) {
  TCanvas* C = Page->Canvas();
  TPen* P = C->Pen();
  const TColor OldColor = P->Color();
  const TPenMode OldMode = P->Mode();
  P->SetColor(LineColor);
  // Not-xor drawing is its own inverse: painting the same line a second time erases it, which lets
  // MouseDrag move a line without redrawing the page.
  P->SetMode(pmNotXor);
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
  // The canvas is the page's own, so its pen is left as it was found.
  P->SetColor(OldColor);
  P->SetMode(OldMode);
}

void THorLine::Paint() { PaintLine(0, Position, Page->Width(), Position); }
bool THorLine::HitTest(int, int Y) { return std::abs(Y - Position) < GrabDistance; }
void THorLine::MouseDrag(int X, int Y) {
  if (!Dragging) return;
  // Erase at the old position, move by the pointer's change since the last call, then draw anew.
  Paint();
  // Height - 1 keeps the line on the image's last row.
  Move(Y - LastY, Page->Height() - 1);
  Paint();
  LastX = X;
  LastY = Y;
}

void TVertLine::Paint() { PaintLine(Position, 0, Position, Page->Height()); }
bool TVertLine::HitTest(int X, int) { return std::abs(X - Position) < GrabDistance; }
void TVertLine::MouseDrag(int X, int Y) {
  if (!Dragging) return;
  Paint();
  // The same steps as the horizontal line, along X.
  Move(X - LastX, Page->Width() - 1);
  Paint();
  LastX = X;
  LastY = Y;
}

// --- Image --------------------------------------------------------------------------------------

TPreviewImage::TPreviewImage(TPreView* Form, QWidget* Parent) : QWidget(Parent), FForm(Form) {
  setObjectName(QStringLiteral("Image"));
  setMouseTracking(true);
}

TPoint TPreviewImage::ImagePoint(const QPointF& P) const {
  // The page image holds device pixels (LayoutPage sizes it by the panel's device pixel ratio), so
  // logical mouse positions are scaled to match: at ratio 2, (100.5, 40) becomes (201, 80).
  const double R = devicePixelRatioF();
  return {RoundInt(P.x() * R), RoundInt(P.y() * R)};
}

void TPreviewImage::paintEvent(QPaintEvent*) {
  QPainter P(this);
  QImage I = FForm->Page.Image();
  // With the ratio set, the device-pixel image covers the widget's logical size rather than R
  // times it.
  I.setDevicePixelRatio(devicePixelRatioF());
  P.drawImage(0, 0, I);
}

void TPreviewImage::mousePressEvent(QMouseEvent* Event) {
  // Only the left button presses or releases; moves pass on whatever is held, since the form
  // tracks drags itself.
  if (Event->button() != Qt::LeftButton) return;
  const TPoint P = ImagePoint(Event->position());
  RunGuarded([&] { FForm->ImageMouseDown(P.X, P.Y); });
}

void TPreviewImage::mouseMoveEvent(QMouseEvent* Event) {
  const TPoint P = ImagePoint(Event->position());
  RunGuarded([&] { FForm->ImageMouseMove(P.X, P.Y); });
}

void TPreviewImage::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  const TPoint P = ImagePoint(Event->position());
  RunGuarded([&] { FForm->ImageMouseUp(P.X, P.Y); });
}

// --- Form ---------------------------------------------------------------------------------------

TPreView::TPreView(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("PreView"));
  SetBorderStyle(bsSizeable);
}

TPreView::~TPreView() = default;

bool TPreView::InGraphArea(int X, int Y) const {
  const TRect R = Layout.GraphRect();
  // Half-open: a point on the right or bottom edge counts as outside.
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

TPoint TPreView::AreaPoint(int X, int Y) const {
  // Outside a whole-area move the pointer passes unchanged.
  if (!FMovingArea) return {X, Y};
  // Each line alone would stop at the edge while the others went on, squashing the graph.
  const auto Hold = [](int D, int Least, int Most) {
    // std::max keeps the bounds ordered for std::clamp when the room is negative, which pins D to
    // Least.
    return std::clamp(D, Least, std::max(Least, Most));
  };
  return {FAreaFrom.X + Hold(X - FAreaFrom.X, FAreaRoom.Left, FAreaRoom.Right),
          FAreaFrom.Y + Hold(Y - FAreaFrom.Y, FAreaRoom.Top, FAreaRoom.Bottom)};
}

TMarginLine* TPreView::Lines(int I) const {
  TMarginLine* const L[4] = {TopLine.get(), BottomLine.get(), LeftLine.get(), RightLine.get()};
  return L[I];
}

void TPreView::FormCreate() {
  setWindowTitle(QStringLiteral("Print Preview"));
  auto* Main = new QVBoxLayout(this);
  auto* Buttons = new QHBoxLayout;
  const auto Button = [&](QPushButton*& B, const char* Name, const char* Caption) {
    B = AddFormButton(this, Buttons, Name, Caption);
  };
  Button(btnPrint, "btnPrint", "&Print");
  Button(btnMargins, "btnMargins", "Printer &Setup");
  Button(btnClose, "btnClose", "E&xit");
  Button(HelpBtn, "HelpBtn", "&Help");
  Buttons->addStretch(1);
  btnPrint->setDefault(true);
  SetButtonModalResult(btnClose, mrCancel);
  connect(btnPrint, &QPushButton::clicked, this, Guarded([this] { PrintClick(); }));
  connect(btnMargins, &QPushButton::clicked, this, Guarded([this] { SetupClick(); }));
  connect(HelpBtn, &QPushButton::clicked, this,
          Guarded([] { ShowHelpTopic(PlotHelpFile(), PlotHelpPrintPreview); }));
  Main->addLayout(Buttons);
  Panel = new QWidget(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setAutoFillBackground(true);
  Main->addWidget(Panel, 1);
  Image = new TPreviewImage(this, Panel);
  // Resizes of the panel reach eventFilter, which lays out and redraws the page.
  Panel->installEventFilter(this);
}

void TPreView::Prepare(TPlot* Plot, TPrintDlg* Dialog) {
  DoCreate();
  FPlot = Plot;
  FDialog = Dialog;
  if (FDialog) FDialog->DefaultMargins(QStringLiteral("Read"));
  TGraph* G = Plot ? Plot->Graph() : nullptr;
  // While TopLine is null the mouse handlers and eventFilter do nothing.
  TopLine = std::make_unique<THorLine>(G, &Page);
  BottomLine = std::make_unique<THorLine>(G, &Page);
  LeftLine = std::make_unique<TVertLine>(G, &Page);
  RightLine = std::make_unique<TVertLine>(G, &Page);
  LinesDragging = false;
}

bool TPreView::Execute(TPlot* Plot, TPrintDlg* Dialog) {
  Prepare(Plot, Dialog);
  // Where no window manager maximises, the form takes the screen's free area itself.
  if (QScreen* Screen = screen()) setGeometry(Screen->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  // mrOk comes only from PrintClick after the page printed.
  const bool Printed = ShowModal() == mrOk;
  // Dropping the lines also stops eventFilter from laying out a page after the modal run.
  TopLine.reset();
  BottomLine.reset();
  LeftLine.reset();
  RightLine.reset();
  return Printed;
}

bool TPreView::eventFilter(QObject* Watched, QEvent* Event) {
  // The page follows the panel's size, which the form's layout sets after the form's own resize.
  if (Watched == Panel && Event->type() == QEvent::Resize && TopLine)
    RunGuarded([this] {
      LayoutPage();
      DrawPage();
    });
  return TForm::eventFilter(Watched, Event);
}

void TPreView::LayoutPage() {
  const double R = Panel->devicePixelRatioF();
  // A panel without room still gets a page of a pixel, never a division by zero.
  const double ClientW = std::max(Panel->width() * R, 1.0);
  const double ClientH = std::max(Panel->height() * R, 1.0);
  const double PageW = std::max(PrinterPageWidth(), 1), PageH = std::max(PrinterPageHeight(), 1);
  // The page is fitted by its tighter side with 7% to spare. Example: a 4960 by 7016 printer page
  // in an 800 by 600 panel gives ratios 6.2 and 11.69, S = 12.51 and an image of 396 by 561.
  const double S = std::max(PageW / ClientW, PageH / ClientH) * 1.07;
  // Image pixels per printer pixel, the Scale that PageLayout and MarginsFromLines use.
  PreviewScale = 1 / S;
  const int W = std::max(RoundInt(PageW / S), 1), H = std::max(RoundInt(PageH / S), 1);
  Page.SetSize(W, H);
  // The widget is placed in logical pixels, centred in the panel.
  const int LW = RoundInt(W / R), LH = RoundInt(H / R);
  Image->setGeometry((Panel->width() - LW) / 2, (Panel->height() - LH) / 2, LW, LH);
}

void TPreView::DrawPage() {
  TBusyCursor Busy;
  const int Ppi = std::max(PrinterPixelsPerInch(), 1);
  PixelsPerMM = Ppi / 25.4;
  // Fonts in points take on the page image what they take on paper, at the preview's scale.
  Page.SetPixelsPerInch(std::max(RoundInt(Ppi * PreviewScale), 1));
  TCanvas& C = *Page.Canvas();
  const TPageContent Content = FDialog ? FDialog->PageContent() : TPageContent{};
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(clWhite);
  C.Pen()->SetMode(pmCopy);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetWidth(1);
  // A white pen leaves no visible frame; Borders draws the page edge in black.
  C.Pen()->SetColor(Content.Borders ? clBlack : clWhite);
  C.Rectangle(0, 0, Page.Width(), Page.Height());
  // The lines are put on the layout each time, so a redraw after MarginsFromLines moves them to
  // the held margins.
  Layout = PageLayout(PrinterPageWidth(), PrinterPageHeight(), Ppi, PrintMargins, PreviewScale,
                      Content.Blocks());
  if (TopLine) {
    TopLine->Position = Layout.Top;
    LeftLine->Position = Layout.Left;
    RightLine->Position = Layout.Right;
    BottomLine->Position = Layout.Bottom;
  }
  if (FPlot) DrawPrintPage(C, *FPlot->Graph(), Layout, Content);
  // PaintLine sets no width, so the drag lines take this one.
  C.Pen()->SetWidth(1);
  if (Image) Image->update();
}

void TPreView::MarginsFromLines(bool WholeArea) {
  // Image pixels per millimetre; a line's distance from its edge divided by it is the margin, for
  // example 40 / 0.8 = 50 mm.
  const double P = PreviewScale * PixelsPerMM;
  if (P <= 0) return;
  std::array<int, 4> M = {RoundInt(LeftLine->Position / P), RoundInt(TopLine->Position / P),
                          RoundInt((Page.Width() - RightLine->Position) / P),
                          RoundInt((Page.Height() - BottomLine->Position) / P)};
  if (WholeArea) {
    // The graph keeps its size in millimetres, whatever the rounding of the far lines.
    M[2] = PrintMargins[0] + PrintMargins[2] - M[0];
    M[3] = PrintMargins[1] + PrintMargins[3] - M[1];
    // Pulled back onto the page with the pairs' sums unchanged, as ShiftInside does.
    ShiftInside(M[0], M[2]);
    ShiftInside(M[1], M[3]);
  }
  const double Ppi = std::max(PrinterPixelsPerInch(), 1);
  // The page size in millimetres from printer pixels; HeldMargins keeps the margins inside it.
  PrintMargins = HeldMargins(M, PrinterPageWidth() * 25.4 / Ppi, PrinterPageHeight() * 25.4 / Ppi);
  // Redrawing erases the drag lines and sets them on the held margins.
  DrawPage();
}

void TPreView::ImageMouseDown(int X, int Y) {
  if (!TopLine) return;
  LinesDragging = false;
  FMovingArea = false;
  // Every line near the press is grabbed, so a press at a corner drags two; a grabbed line is
  // painted, as the lines show only while dragged.
  for (int I = 0; I < 4; ++I)
    if (Lines(I)->MouseDown(X, Y)) {
      Lines(I)->Paint();
      LinesDragging = true;
    }
  // A press inside the graph area but on no line moves the whole area, with all four lines
  // starting together.
  if (!LinesDragging && InGraphArea(X, Y)) {
    for (int I = 0; I < 4; ++I) {
      Lines(I)->StartDrag(X, Y);
      Lines(I)->Paint();
    }
    LinesDragging = true;
    FMovingArea = true;
    FAreaFrom = {X, Y};
    // How far the pointer may go before a line leaves the page: left and up by the near lines'
    // distance from the edges, right and down by the far lines' distance from the last pixel.
    FAreaRoom = {-LeftLine->Position, -TopLine->Position, Page.Width() - 1 - RightLine->Position,
                 Page.Height() - 1 - BottomLine->Position};
  }
  Image->update();
}

void TPreView::ImageMouseMove(int X, int Y) {
  if (!TopLine) return;
  // While the printer works, the hourglass shows and no drag goes on.
  if (PrinterBusy()) {
    SetControlCursor(Image, crHourGlass);
    return;
  }
  if (LinesDragging) {
    const TPoint A = AreaPoint(X, Y);
    // Each line gets the same held point; a line that is not dragging ignores it.
    for (int I = 0; I < 4; ++I) Lines(I)->MouseDrag(A.X, A.Y);
    Image->update();
    return;
  }
  const bool T = TopLine->HitTest(X, Y), B = BottomLine->HitTest(X, Y);
  const bool L = LeftLine->HitTest(X, Y), R = RightLine->HitTest(X, Y);
  TCursor Cursor = crDefault;
  // A pointer near two lines at a corner gets a diagonal cursor; near one line it gets a straight
  // one.
  if ((T && L) || (B && R))
    Cursor = crSizeNWSE;
  else if ((T && R) || (B && L))
    Cursor = crSizeNESW;
  else if (T || B)
    Cursor = crSizeNS;
  else if (L || R)
    Cursor = crSizeWE;
  else if (InGraphArea(X, Y))
    Cursor = crMoveIt;
  SetControlCursor(Image, Cursor);
}

void TPreView::ImageMouseUp(int X, int Y) {
  if (!LinesDragging || !TopLine) return;
  // The release point is held like the moves, so the last step also keeps the area's size.
  const TPoint A = AreaPoint(X, Y);
  for (int I = 0; I < 4; ++I)
    if (Lines(I)->Dragging) Lines(I)->EndDrag(A.X, A.Y);
  LinesDragging = false;
  // A whole-area move keeps the graph's size in millimetres; otherwise each margin follows its own
  // line.
  MarginsFromLines(FMovingArea);
  FMovingArea = false;
}

void TPreView::PrintClick() {
  if (!FDialog) return;
  TBusyCursor Busy;
  // The preview closes only when the page printed.
  if (FDialog->PrintPage()) SetModalResult(mrOk);
}

void TPreView::SetupClick() {
  if (!FDialog) return;
  FDialog->PrinterSetupClick();
  // Printer setup may change the page size or resolution, so both the layout and the drawing are
  // redone.
  LayoutPage();
  DrawPage();
}
