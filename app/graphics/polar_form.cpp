/*
 * Sets up the polar plot window on the shared chart window. The chart is 2D with hidden axes, a
 * values legend and a gradient, and a View3D item in both the View menu and the popup calls
 * miView3DClick. The six view bars are taken from FViewBars in the order listed in Bars, so the
 * names bound in the initializer list must follow that same order. ShowState adds the 3D check
 * marks to the base state and enables Panel2 only in 3D. The graphics page hands finished series
 * to AdoptSeries, and ShowPlotView switches to 3D only after the first plot.
 */
#include "app/graphics/polar_form.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/graphics/chart_window_tools.h"
#include "app/graphics/plot_window.h"
#include "chart/engine/chart.h"
#include "platform/app_services.h"

TPolarForm* PolarForm = nullptr;

TPolarForm::TPolarForm(QWidget* Parent)
    : TChartWindow(
          Parent,
          {.Name = "PolarForm",
           .Title = QStringLiteral("Polar Plot"),
           .ChartName = "Chart1",
           .GridHint = QStringLiteral("Grid"),
           .SaveAs = QStringLiteral("Save &As..."),
           .Exit = QStringLiteral("E&xit"),
           .CopyBitmap = QStringLiteral("&Copy to Clipboard as Bitmap"),
           .CopyMetafile = QStringLiteral("Copy to Clipboard as &Metafile"),
           .ShowLegend = QStringLiteral("Show &Legend"),
           .Bars = {{{"sbRot"}, {"scbElev"}, {"scbZoom"}, {"scbHoriz"}, {"scbVert"}, {"scbTilt"}}},
           .Popup =
               TChartWindowPopup{.Print = QStringLiteral("Print"),
                                 .SaveAs = QStringLiteral("Save As..."),
                                 .CopyBitmap = QStringLiteral("Copy to Clipboard as Bitmap"),
                                 .CopyMetafile = QStringLiteral("Copy to Clipbord as Metafile"),
                                 .Grid = QStringLiteral("Grid"),
                                 .Legend = QStringLiteral("Show Legend"),
                                 .Properties = QStringLiteral("Properties")}}),
      Chart1(FChart),
      sbRot(FViewBars[0]),
      scbElev(FViewBars[1]),
      scbZoom(FViewBars[2]),
      scbHoriz(FViewBars[3]),
      scbVert(FViewBars[4]),
      scbTilt(FViewBars[5]) {
  // The chart starts in 2D without axis or walls. The elevation, rotation and zero perspective are
  // set now so that they are already in place when the view is switched to 3D.
  Chart1->SetView3D(false);
  Chart1->SetAxisVisible(false);
  Chart1->SetView3DWalls(false);
  Chart1->Title()->SetText({QStringLiteral("Polar co-ordinate")});
  Chart1->Legend()->SetLegendStyle(ChartLegend::lsValues);
  Chart1->Legend()->SetTextStyle(ltsXValue);
  Chart1->Legend()->SetInverted(true);
  Chart1->Gradient()->SetVisible(true);
  TView3DOptions* V = Chart1->View3DOptions();
  V->SetElevation(315);
  V->SetRotation(360);
  V->SetPerspective(0);

  // The menu item and the popup item share one handler, and ShowState keeps their check marks
  // equal.
  miView3D = AddItem(
      FViewMenu, "miView3D", QStringLiteral("&View3D"), this, [this] { miView3DClick(); }, true);

  pmView3D = AddItem(
      PopupMenu1, "pmView3D", QStringLiteral("View 3D"), this, [this] { miView3DClick(); }, true);

  // The design's state: legend and grid shown, 2D, so the scroll bars rest.
  ShowState();
}

TPolarForm::~TPolarForm() = default;

// Only enables the main window's miPlotPolar entry; it does not call the base FormShow.
void TPolarForm::FormShow() { EnablePlotMenuItem("miPlotPolar"); }

void TPolarForm::miView3DClick() {
  // ShowState follows the toggle so that both check marks and Panel2 match the new view.
  Chart1->SetView3D(!Chart1->View3D());
  ShowState();
}

void TPolarForm::ShowState() {
  TChartWindow::ShowState();
  const bool On = Chart1->View3D();
  miView3D->setChecked(On);
  pmView3D->setChecked(On);
  Panel2->setEnabled(On);
}

void TPolarForm::ShowPlotView() {
  // The flag is set after the first call whatever happens, so only the first plot forces 3D. The
  // toggle is skipped if the chart is already in 3D, because toggling would turn it back to 2D.
  if (!FPlotViewShown && !Chart1->View3D()) miView3DClick();
  FPlotViewShown = true;
}

void TPolarForm::AdoptSeries(std::unique_ptr<TChartSeries> Series) {
  // Ownership of the series passes to the chart.
  Chart1->AdoptSeries(std::move(Series));
}

int TPolarForm::PlotCount() const { return Chart1->SeriesCount(); }
