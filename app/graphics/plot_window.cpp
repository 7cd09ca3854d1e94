/*
 * Builds the frame that the curve window and the contour window share: a menu bar, a toolbar that
 * wraps, and the plot control below them. Each command is wired to its toolbar button, its menu
 * item, or both, and goes through Guarded. Each command calls into the plot control, then enables
 * or disables the zoom-back commands or repaints. ShowState runs after every painting of the graph
 * and sets the legend toggles to match the legend's visibility. The main window lends an enabler
 * through SetPlotMenuItemEnabler, and FormShow uses it to enable the main window's entry for this
 * window; if none has been lent, the call does nothing.
 */
#include "app/graphics/plot_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/common/form_placement.h"
#include "platform/app_services.h"
#include "platform/controls.h"
#include "platform/flow_layout.h"
#include "plot/core/graph_legend.h"
#include "plot/ui/plot.h"

namespace {
// The function-local static holds the lent enabler. It starts empty, and each
// SetPlotMenuItemEnabler call replaces whatever was lent before.
std::function<void(const char*)>& Enabler() {
  static std::function<void(const char*)> Lent;
  return Lent;
}
}  // namespace

void SetPlotMenuItemEnabler(std::function<void(const char* Item)> Lent) {
  Enabler() = std::move(Lent);
}

void EnablePlotMenuItem(const char* Item) {
  // The emptiness test is needed because calling an empty std::function throws
  // std::bad_function_call.
  if (Enabler()) Enabler()(Item);
}

TPlotWindow::TPlotWindow(const QString& Name, const QString& Caption, QWidget* Parent)
    : TForm(Parent) {
  setObjectName(Name);
  setWindowTitle(Caption);
  SetBorderStyle(bsSizeable);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  L->setMenuBar(MainMenu1);
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  // On a narrow screen the buttons wrap onto a second row rather than lose their captions.
  new TFlowLayout(Panel2);
  // Panel2->layout() is the flow layout created just above, which sets itself on Panel2. NewButton
  // adds buttons to it, so it must exist before the first NewButton call.
  Panel2->layout()->setContentsMargins(2, 2, 2, 2);
  Panel2->layout()->setSpacing(1);
  L->addWidget(Panel2);
  Chart = new TPlot(this);
  Chart->setObjectName("Chart");
  // A stretch of 1 gives the plot all the height that the menu bar and toolbar leave.
  L->addWidget(Chart, 1);

  // The flow layout places the buttons in the order they are created here.
  sbPrint = NewButton("sbPrint", "Print", "Print graphic");
  sbSaveAs = NewButton("sbSaveAs", "Save", "Save As...");
  sbZoomIn = NewButton("sbZoomIn", "Zoom+", "Zoom in");
  sbZoomAnime = NewButton("sbZoomAnime", "Anim", "Animated zoom");
  sbZoomPrev = NewButton("sbZoomPrev", "Prev", "Zoom previous");
  sbZoomOut = NewButton("sbZoomOut", "Zoom-", "Zoom Out");
  sbProp = NewButton("sbProp", "Prop", "Properties");
  sbLegend = NewButton("sbLegend", "Legend", "Show legend");
  sbVertGrid = NewButton("sbVertGrid", "VGrid", "Vertical grid");
  sbHorizGrid = NewButton("sbHorizGrid", "HGrid", "Horizontal grid");
  sb3D = NewButton("sb3D", "3D", "3D-view");
  sbCopyToClipboard = NewButton("sbCopyToClipboard", "Copy", "Copy to clipbord");
  sbExport = NewButton("sbExport", "Export", "Export data");
  sbImport = NewButton("sbImport", "Import", "Import data");
  sbAnnotate = NewButton("sbAnnotate", "Paint", "Paint");

  miFile = MainMenu1->addMenu("&File");
  miEdit = MainMenu1->addMenu("&Edit");
  miView = MainMenu1->addMenu("&View");
  miPrint = NewItem(miFile, "miPrint", "&Print");
  miSaveAs = NewItem(miFile, "miSaveAs", "&Save As...");
  miExport = NewItem(miFile, "miExport", "&Export");
  miImport = NewItem(miFile, "miImport", "&Import");
  miFile->addSeparator();
  miExit = NewItem(miFile, "miExit", "&Exit");
  miCopy = NewItem(miEdit, "miCopy", "&Copy to clipboard");
  miVertGrid = NewItem(miView, "miVertGrid", "&Vert. Grid");
  miHorisGrid = NewItem(miView, "miHorisGrid", "&Horis. Grid");
  mi3DView = NewItem(miView, "mi3DView", "&3D View");
  miShowLegend = NewItem(miView, "miShowLegend", "&Show Legend");
  miShowLegend->setCheckable(true);
  miView->addSeparator();
  miZoomIn = NewItem(miView, "miZoomIn", "Zoom &In");
  miZoomOut = NewItem(miView, "miZoomOut", "Zoom &Out");
  miAnimationZoom = NewItem(miView, "miAnimationZoom", "&Animation Zoom");
  miPreviousZoom = NewItem(miView, "miPreviousZoom", "&Previous Zoom");
  miView->addSeparator();
  miProperties = NewItem(miView, "miProperties", "&Properties");

  // The connection's context is this, so Qt drops it when the window is destroyed.
  auto On = [this](auto* Sender, auto Signal, auto Command) {
    connect(Sender, Signal, this, Guarded(Command));
  };
  // A null button or item is skipped, so Exit exists only in the menu and Paint only on the
  // toolbar.
  auto Both = [&](TSpeedButton* B, QAction* A, auto Command) {
    if (B) On(B, &TSpeedButton::clicked, Command);
    if (A) On(A, &QAction::triggered, Command);
  };
  Both(sbPrint, miPrint, [this] { Chart->Print(); });
  Both(sbSaveAs, miSaveAs, [this] { Chart->SaveAs(); });
  Both(sbExport, miExport, [this] { Chart->ExportData(); });
  Both(sbImport, miImport, [this] { Chart->ImportData(); });
  Both(nullptr, miExit, [this] { close(); });
  Both(sbCopyToClipboard, miCopy, [this] { Chart->CopyToClipboard(); });
  Both(sbVertGrid, miVertGrid, [this] { VertGridClick(); });
  Both(sbHorizGrid, miHorisGrid, [this] { HorizGridClick(); });
  Both(sb3D, mi3DView, [this] { View3DClick(); });
  Both(sbZoomIn, miZoomIn, [this] { ZoomInClick(); });
  Both(sbZoomOut, miZoomOut, [this] { ZoomOutClick(); });
  Both(sbZoomAnime, miAnimationZoom, [this] { AnimatedZoomClick(); });
  Both(sbZoomPrev, miPreviousZoom, [this] { PreviousZoomClick(); });
  Both(sbProp, miProperties, [this] { Chart->ShowProperties(); });
  Both(sbAnnotate, nullptr, [this] { Chart->ShowAnnotateTools(); });
  Both(sbLegend, miShowLegend, [this] { LegendClick(); });
  // The legend button is checkable so that ShowState can show the legend's visibility on it, as it
  // does on miShowLegend.
  sbLegend->setCheckable(true);
  // Nothing has been zoomed yet, so Zoom-, Prev and their menu items start disabled.
  EnableZoomBack(false);
  // The callback ignores the graph argument. It runs ShowState on every painting, so the toggles
  // follow changes from the properties dialog or a new plot.
  Chart->SetOnAfterDraw([this](TGraph*) { ShowState(); });
  resize(640, 480);
}

TSpeedButton* TPlotWindow::NewButton(const char* Name, const QString& Caption,
                                     const QString& Hint) {
  auto* B = new TSpeedButton(Panel2);
  B->setObjectName(Name);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  Panel2->layout()->addWidget(B);
  return B;
}

QAction* TPlotWindow::NewItem(QMenu* Menu, const char* Name, const QString& Caption) {
  QAction* A = Menu->addAction(Caption);
  A->setObjectName(Name);
  return A;
}

// Chart->Graph() is dereferenced without a check, so the control must hold a graph whenever this
// is called.
TGraph& TPlotWindow::Graph() { return *Chart->Graph(); }

void TPlotWindow::UpdateGraph() { Chart->UpdateGraph(); }

void TPlotWindow::ShowPlot() {
  Show();
  Chart->Redraw();
}

// Placement and plot settings are loaded here and saved again in FormClose.
void TPlotWindow::FormCreate() {
  LoadFormPlacement(this);
  Chart->LoadSettings();
}

void TPlotWindow::FormShow() {
  Shown = true;
  EnablePlotMenuItem(MenuItemName());
}

// caHide hides the window instead of freeing it, so the window and its graph stay for the next
// plot.
void TPlotWindow::FormClose(TCloseAction& Action) {
  SaveFormPlacement(this);
  Chart->SaveSettings();
  Action = caHide;
}

void TPlotWindow::EnableZoomBack(bool Enable) {
  sbZoomOut->setEnabled(Enable);
  sbZoomPrev->setEnabled(Enable);
  miZoomOut->setEnabled(Enable);
  miPreviousZoom->setEnabled(Enable);
}

// A zoom in leaves a step to go back to, so the back commands are enabled. A zoom out disables
// them again.
void TPlotWindow::ZoomInClick() {
  Chart->ZoomIn();
  EnableZoomBack(true);
}

void TPlotWindow::ZoomOutClick() {
  Chart->ZoomOut();
  EnableZoomBack(false);
}

void TPlotWindow::AnimatedZoomClick() {
  Chart->AnimatedZoom();
  // The back commands stay enabled if Chart->Zoom reports itself enabled or the graph's zoom list
  // holds at least one entry.
  EnableZoomBack(Chart->Zoom->GetEnabled() || Graph().Zoom.Count() > 0);
}

void TPlotWindow::PreviousZoomClick() {
  // The back commands are disabled only when ZoomPrevious returns false. When it returns true,
  // their state is left as it was.
  if (!Chart->ZoomPrevious()) EnableZoomBack(false);
}

// The base version repaints whichever grid changed; subclasses override it.
void TPlotWindow::GridChanged(bool) { Chart->Redraw(); }

void TPlotWindow::VertGridClick() {
  Chart->XAxis->SetGrid(!Chart->XAxis->GetGrid());
  GridChanged(true);
}

void TPlotWindow::HorizGridClick() {
  Chart->YAxis->SetGrid(!Chart->YAxis->GetGrid());
  GridChanged(false);
}

void TPlotWindow::View3DClick() {
  // A 3D view of 0 means 2D. Switching on sets depth 8, saves the frame width and widens the frame
  // to 10, and shows only major X ticks. Switching off restores the saved width.
  if (Chart->GetView3D() == 0) {
    Chart->SetView3D(8.0);
    SavedFrameWidth = Chart->Frame->GetWidth();
    Chart->Frame->SetWidth(10);
    Chart->SetTicks3D();
    Chart->XAxis->Ticks.SetMinorVisible(false);
    Chart->XAxis->Ticks.SetMajorVisible(true);
  } else {
    Chart->SetView3D(0);
    Chart->Frame->SetWidth(SavedFrameWidth);
    Chart->SetTicks2D();
  }
  Chart->Redraw();
}

TLayer* TPlotWindow::ToggledLegend() { return Graph().Legend.get(); }

void TPlotWindow::LegendClick() {
  TLayer* L = ToggledLegend();
  // If the graph has no legend, the command does nothing.
  if (!L) return;
  L->SetVisible(!L->GetVisible());
  Chart->Redraw();
}

void TPlotWindow::ShowState() {
  const TLayer* L = ToggledLegend();
  // With no legend, both the button and the menu item show as unchecked.
  const bool On = L && L->GetVisible();
  sbLegend->setChecked(On);
  miShowLegend->setChecked(On);
}
