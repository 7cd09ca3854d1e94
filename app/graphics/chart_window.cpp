/*
 * Builds the frame shared by the chart windows: a toolbar above the chart, six view scroll bars
 * below it, File, Edit and View menus and, when the texts ask for one, a popup menu on the chart.
 * A toolbar button, menu item and popup item for the same command all call the same Click method,
 * so each command has one body. Commands that change what the chart shows end in ShowState.
 * ShowState reads the legend, the left axis grid and the view values back from the chart and sets
 * every toggle, check and scroll bar from them. Subclasses add their own toolbar buttons through
 * AddTool, after the frame's.
 */
#include "app/graphics/chart_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/graphics/chart_window_tools.h"
#include "chart/editors/chart_editor.h"
#include "chart/editors/chart_preview.h"
#include "chart/engine/chart.h"
#include "platform/app_services.h"
#include "platform/controls.h"

namespace {
// The view bars in their order, with their captions.
constexpr std::pair<const char*, TView3DValue> ViewBars[6] = {
    {"Rotation", TView3DValue::Rotation},   {"Elevation", TView3DValue::Elevation},
    {"Zoom", TView3DValue::Zoom},           {"Horizontal", TView3DValue::HorizOffset},
    {"Vertical", TView3DValue::VertOffset}, {"Tilt", TView3DValue::Tilt}};
}  // namespace

TChartWindow::TChartWindow(QWidget* Parent, const TChartWindowTexts& Texts) : TForm(Parent) {
  setObjectName(QLatin1String(Texts.Name));
  setWindowTitle(Texts.Title);
  resize(640, 480);
  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(0, 0, 0, 0);
  Main->setSpacing(0);

  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  sbPrint = AddToolButton(Panel3, "sbPrint", QStringLiteral("Print"), QStringLiteral("Print"));
  sbSaveAs =
      AddToolButton(Panel3, "sbSaveAs", QStringLiteral("Save"), QStringLiteral("Save As..."));
  sbProp = AddToolButton(Panel3, "sbProp", QStringLiteral("Prop"), QStringLiteral("Properties"));
  // Group indices 1 and 2 pair the legend and grid buttons with the hidden partners sbL1 and sbG1
  // made just below; ShowToggle presses a partner to show its toggle up.
  sbLegend =
      AddToolButton(Panel3, "sbLegend", QStringLiteral("Legend"), QStringLiteral("Show legend"), 1);
  sbGrid = AddToolButton(Panel3, "sbGrid", QStringLiteral("Grid"), Texts.GridHint, 2);
  sbL1 = AddPartnerButton(Panel3, "sbL1", 1);
  sbG1 = AddPartnerButton(Panel3, "sbG1", 2);
  // The layout ends in a stretch, and AddTool inserts each button just before it, so buttons line
  // up from the left in the order added: the frame's five first, then any a subclass adds.
  FTools = new QHBoxLayout(Panel3);
  FTools->setContentsMargins(2, 2, 2, 2);
  FTools->addStretch();
  AddTool(sbPrint, [this] { PrintClick(); });
  AddTool(sbSaveAs, [this] { SaveAsClick(); });
  AddTool(sbProp, [this] { PropertiesClick(); });
  AddTool(sbLegend, [this] { LegendClick(); });
  AddTool(sbGrid, [this] { GridClick(); });

  FChart = new TChart(this);
  FChart->setObjectName(QLatin1String(Texts.ChartName));

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* Bars = new QGridLayout(Panel2);
  Bars->setContentsMargins(4, 2, 4, 2);
  // Each bar takes its range from View3DRange and its start from the chart's current view, and its
  // handler writes every new position into the chart's View3DOptions; Which is captured by value
  // so each bar keeps its own view value.
  for (int i = 0; i < 6; ++i) {
    const TView3DValue Which = ViewBars[i].second;
    FViewBars[size_t(i)] =
        AddViewBar(Bars, i, QLatin1String(ViewBars[i].first), Texts.Bars[size_t(i)].Name,
                   View3DRange(Which), FChart->View3DOptions()->Value(Which),
                   [this, Which](int P) { FChart->View3DOptions()->SetValue(Which, P); });
  }

  MainMenu1 = new QMenuBar(this);
  QMenu* File = MainMenu1->addMenu(QStringLiteral("&File"));
  miPrint = AddItem(File, "miPrint", QStringLiteral("&Print"), this, [this] { PrintClick(); });
  miSaveAs = AddItem(File, "miSaveAs", Texts.SaveAs, this, [this] { SaveAsClick(); });
  File->addSeparator();
  miExit = AddItem(File, "miExit", Texts.Exit, this, [this] { ExitClick(); });
  QMenu* Edit = MainMenu1->addMenu(QStringLiteral("&Edit"));
  miCopyBitmap =
      AddItem(Edit, "miCopyBitmap", Texts.CopyBitmap, this, [this] { CopyBitmapClick(); });
  miCopyMetafile =
      AddItem(Edit, "miCopyMetafile", Texts.CopyMetafile, this, [this] { CopyMetafileClick(); });
  FViewMenu = MainMenu1->addMenu(QStringLiteral("&View"));
  // Grid and legend items are checkable, but AddItem undoes Qt's own toggle, so their checks
  // change only through ShowState.
  miGrid = AddItem(
      FViewMenu, "miGrid", QStringLiteral("&Grid"), this, [this] { GridClick(); }, true);
  miLegend = AddItem(
      FViewMenu, "miLegend", Texts.ShowLegend, this, [this] { LegendClick(); }, true);
  miProperties = AddItem(FViewMenu, "miProperties", QStringLiteral("&Properties"), this,
                         [this] { PropertiesClick(); });

  // Without Popup, PopupMenu1 and every pm item stay null, which is why ShowState tests them
  // before use.
  if (const auto& Pop = Texts.Popup) {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* M = PopupMenu1;
    pmPrint = AddItem(M, "pmPrint", Pop->Print, this, [this] { PrintClick(); });
    pmSaveAs = AddItem(M, "pmSaveAs", Pop->SaveAs, this, [this] { SaveAsClick(); });
    pmCopyBitmap = AddItem(M, "pmCopyBitmap", Pop->CopyBitmap, this, [this] { CopyBitmapClick(); });
    pmCopyMetafile =
        AddItem(M, "pmCopyMetafile", Pop->CopyMetafile, this, [this] { CopyMetafileClick(); });
    pmGrid = AddItem(
        M, "pmGrid", Pop->Grid, this, [this] { GridClick(); }, true);
    pmLegend = AddItem(
        M, "pmLegend", Pop->Legend, this, [this] { LegendClick(); }, true);
    pmProperties = AddItem(M, "pmProperties", Pop->Properties, this, [this] { PropertiesClick(); });
    // customContextMenuRequested gives the point in chart coordinates, so it is mapped to the
    // screen before the menu pops up.
    FChart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { PopupMenu1->popup(FChart->mapToGlobal(P)); });
  }

  Main->setMenuBar(MainMenu1);
  Main->addWidget(Panel3);
  // Stretch 1 gives the chart all the height the menu bar, toolbar and scroll bar panel leave.
  Main->addWidget(FChart, 1);
  FChart->SetAlign(alClient);
  Main->addWidget(Panel2);
}

// The chart takes its series with it.
TChartWindow::~TChartWindow() = default;

// count() - 1 is the index of the trailing stretch, so the new button goes after every button
// before it and stays left of the stretch.
void TChartWindow::AddTool(TSpeedButton* Button, std::function<void()> Click) {
  FTools->insertWidget(FTools->count() - 1, Button);
  connect(Button, &TSpeedButton::Click, this, Guarded(std::move(Click)));
}

void TChartWindow::ShowState() {
  // The grid state is read from the left axis only, the same axis ToggleChartGrid reads before
  // setting all three.
  const bool LegendOn = FChart->Legend()->Visible();
  const bool GridOn = FChart->LeftAxis()->Grid()->Visible();
  ShowToggle(sbLegend, sbL1, LegendOn);
  ShowToggle(sbGrid, sbG1, GridOn);
  for (QAction* A : {miLegend, pmLegend})
    if (A) A->setChecked(LegendOn);
  for (QAction* A : {miGrid, pmGrid})
    if (A) A->setChecked(GridOn);
  // setValue emits valueChanged only when the position moves, and the handler then writes back the
  // value just read from the chart.
  for (size_t i = 0; i < 6; ++i)
    FViewBars[i]->setValue(FChart->View3DOptions()->Value(ViewBars[i].second));
}

void TChartWindow::PrintClick() { ChartPreview(this, *FChart); }

void TChartWindow::SaveAsClick() { SaveChartAs(*FChart, sd); }

void TChartWindow::CopyBitmapClick() { FChart->CopyToClipboardBitmap(); }

void TChartWindow::CopyMetafileClick() { FChart->CopyToClipboardMetafile(true); }

void TChartWindow::GridClick() {
  ToggleChartGrid(*FChart);
  ShowState();
}

void TChartWindow::LegendClick() {
  ToggleChartLegend(*FChart);
  ShowState();
}

// The editor can change anything, view values included, so every control is read back afterwards.
void TChartWindow::PropertiesClick() {
  EditChart(this, FChart);
  ShowState();
}
