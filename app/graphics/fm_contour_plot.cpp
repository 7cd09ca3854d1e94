/*
 * Makes the contour plot window from the plot window frame: it trims the menus, moves Properties
 * onto the menu bar and adds five edit mode buttons, each with a matching Edit menu item. Mode
 * numbers 0 to 5 go to the contour layer's MouseMode, and mode 3 gets no control. The layer is
 * held in FContour but read through Contour(), which checks that it is still among the graph's
 * layers, and the delete hook clears FContour when that layer is deleted. ShowState reads the mode
 * back from the layer to set buttons and checks; in shade mode the edit controls are hidden and
 * the legend toggled is the colour legend.
 */
#include "app/graphics/fm_contour_plot.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "platform/app_services.h"
#include "platform/controls.h"
#include "plot/core/graph_legend.h"
#include "plot/layers/contour.h"
#include "plot/ui/plot.h"

TfmContourPlot* fmContourPlot = nullptr;

TfmContourPlot::TfmContourPlot(QWidget* Parent)
    : TPlotWindow("fmContourPlot", "Contour Plot", Parent) {
  // pnChart is the widget the frame put the chart in.
  pnChart = Chart->parentWidget();
  miExit->setText("&Close");
  miFile->removeAction(miImport);
  miFile->removeAction(miExport);
  // Properties sit on the menu bar itself here.
  miView->removeAction(miProperties);
  MainMenu1->addAction(miProperties);
  for (QAction* A : {miZoomIn, miZoomOut, miAnimationZoom, miPreviousZoom, mi3DView})
    miView->removeAction(A);

  sbAddContours = NewButton("sbAddContours", "+C", "Add contour(s)");
  sbDeleteContours = NewButton("sbDeleteContours", "-C", "Delete contour(s)");
  sbAddLabels = NewButton("sbAddLabels", "+L", "Add/Move label(s)");
  sbDeleteLabels = NewButton("sbDeleteLabels", "-L", "Delete label(s)");
  sbBreakEdit = NewButton("sbBreakEdit", "End", "Break edit");
  miEdit->addSeparator();
  miAddContours = NewItem(miEdit, "miAddContours", "&Add Contour(s)");
  miDeleteContours = NewItem(miEdit, "miDeleteContours", "&Delete Contour(s)");
  miLabelPosition = NewItem(miEdit, "miLabelPosition", "Label &position");
  miLabelOff = NewItem(miEdit, "miLabelOff", "&Label off");
  miAllLabels = NewItem(miEdit, "miAllLabels", "All Labels on&/off");
  miEndEdit = NewItem(miEdit, "miEndEdit", "End edit");
  // A mode's number is its index here; the empty slot keeps 3 without a button or item.
  const std::pair<TSpeedButton*, QAction*> Modes[] = {{sbBreakEdit, miEndEdit},
                                                      {sbAddContours, miAddContours},
                                                      {sbDeleteContours, miDeleteContours},
                                                      {nullptr, nullptr},
                                                      {sbAddLabels, miLabelPosition},
                                                      {sbDeleteLabels, miLabelOff}};
  for (int Mode = 0; Mode < 6; ++Mode) {
    auto [B, A] = Modes[Mode];
    if (!B) continue;
    B->SetGroupIndex(4);
    A->setCheckable(true);
    // The button and the item for a mode both call SetEditMode with the same number, which does
    // nothing while there is no contour layer.
    connect(B, &TSpeedButton::clicked, this, Guarded([this, Mode] { SetEditMode(Mode); }));
    connect(A, &QAction::triggered, this, Guarded([this, Mode] { SetEditMode(Mode); }));
  }
  Graph().Legend->Style = lsRight;
  // A layer deleted through the graph drops out of the handle at once.
  Chart->SetOnDeleteSeries([this](TLayer* Layer) {
    if (Layer == FContour) FContour = nullptr;
  });
}

TContour* TfmContourPlot::Contour() const {
  // Looked up among the chart's layers, so that a layer removed in any way is never reached.
  TGraph& G = *Chart->Graph();
  // A null handle skips the lookup and counts as not found; the dynamic_cast also gives null if
  // the layer at that index is not a contour.
  const int I = FContour ? G.IndexOfLayer(FContour) : -1;
  return I < 0 ? nullptr : dynamic_cast<TContour*>(G.GetLayer(I));
}

void TfmContourPlot::SetContour(TContour* Layer) {
  FContour = Layer;
  // A new layer takes the window's current mode, so setting another layer keeps the chosen edit
  // mode.
  if (Layer) Layer->MouseMode = FEditMode;
}

void TfmContourPlot::SetEditMode(int Mode) {
  TContour* C = Contour();
  if (!C) return;
  // FEditMode changes only when a layer exists, so a click without one leaves both it and the
  // controls as they were.
  FEditMode = Mode;
  C->MouseMode = Mode;
  ShowState();
}

void TfmContourPlot::ShowState() {
  TPlotWindow::ShowState();
  // The mode of the layer the clicks reach; none without a layer.
  const TContour* C = Contour();
  // Without a layer the mode shows as 0, the break edit pair.
  const int Mode = C ? C->MouseMode : 0;
  const std::pair<TSpeedButton*, QAction*> Items[] = {{sbBreakEdit, miEndEdit},
                                                      {sbAddContours, miAddContours},
                                                      {sbDeleteContours, miDeleteContours},
                                                      {sbAddLabels, miLabelPosition},
                                                      {sbDeleteLabels, miLabelOff}};
  // Index gives each row its mode number, skipping 3; a layer in mode 3 leaves every button up and
  // every item unchecked.
  const int Index[] = {0, 1, 2, 4, 5};
  for (int I = 0; I < 5; ++I) {
    Items[I].first->SetDown(Index[I] == Mode);
    Items[I].second->setChecked(Index[I] == Mode);
  }
}

void TfmContourPlot::SetShadeMode(bool Shade) {
  ShadeMode = Shade;
  for (TSpeedButton* B :
       {sbAddContours, sbDeleteContours, sbAddLabels, sbDeleteLabels, sbBreakEdit})
    B->setVisible(!Shade);
  // miAllLabels has no button, so it is hidden only from the menu.
  for (QAction* A :
       {miAddContours, miDeleteContours, miLabelPosition, miLabelOff, miEndEdit, miAllLabels})
    A->setVisible(!Shade);
}

void TfmContourPlot::GridChanged(bool Vertical) {
  TAxis& A = Vertical ? static_cast<TAxis&>(*Graph().XAxis) : static_cast<TAxis&>(*Graph().YAxis);
  // With no grid on that axis the whole chart is redrawn; otherwise only the axis is drawn again
  // and the image widget repainted.
  if (!A.Grid) {
    Chart->Redraw();
    return;
  }
  A.Draw();
  Chart->Image()->update();
}

TLayer* TfmContourPlot::ToggledLegend() {
  // In shade mode the legend command acts on the first colour legend, otherwise on the graph's own
  // legend.
  return ShadeMode ? static_cast<TLayer*>(Graph().ColorLegend(0)) : Graph().Legend.get();
}
