// The chart editor opened from the surface and polar windows: the chart owns the series, so a
// series deleted, cloned or replaced there is never used by the window afterwards, and the next
// plot goes where the window finds its series again.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/graphics/fm_surface_chart.h"
#include "app/graphics/polar_form.h"
#include "app/graphics/surface_polar_plot.h"
#include "chart/editors/chart_editor.h"
#include "chart/editors/chart_gallery.h"
#include "chart/editors/chart_general_pages.h"
#include "chart/editors/chart_list_box.h"
#include "chart/editors/grid_series_pages.h"
#include "chart/editors/pen_dialogs.h"
#include "chart/editors/series_tab.h"
#include "chart/engine/chart.h"
#include "chart/engine/chart_registry.h"
#include "chart/engine/polar_series.h"
#include "chart/engine/series_types.h"
#include "chart/engine/surface_series.h"
#include "platform/canvas_targets.h"
#include "platform/controls.h"
#include "tests/app/chart_windows_support.h"

namespace {

class ChartEditorWindowTest : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    RegisterChartClasses();
    RegisterChartEditors();
    SetChartModalRunner([this](TForm& Form) {
      ASSERT_FALSE(Steps.empty());
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      Step(Form);
    });
  }
  void TearDown() override {
    EXPECT_TRUE(Steps.empty());
    SetChartModalRunner(nullptr);
    ChartWindowTest::TearDown();
  }
  static TPlotRequest Request(const char* Text) {
    TPlotRequest R;
    R.Input = Text;
    R.XFrom = R.YFrom = -1;
    R.XTo = R.YTo = 1;
    R.XSteps = R.YSteps = 6;
    R.Legend = QLatin1String(Text);
    return R;
  }
  static TChartEditForm& Editor(TForm& F) { return dynamic_cast<TChartEditForm&>(F); }
  std::deque<std::function<void(TForm&)>> Steps;
};

TEST_F(ChartEditorWindowTest, SurfaceDeletedOrReplacedInTheEditorThenPlottedAgain) {
  std::unique_ptr<TfmSurfaceChart> Form(CreateForm<TfmSurfaceChart>());
  Form->resize(700, 500);
  ASSERT_EQ(PlotSurface(Request("X*Y"), *Form), TPlotOutcome::Plotted);
  const TSeriesHandle First = Form->SurfaceSeries1->Handle();
  Form->Chart->Legend()->SetVisible(true);
  // What the chart writes: the legend's items and the depth axis' labels among them.
  auto Written = [&] {
    TRecordingTarget Target(700, 450);
    TCanvas C(&Target);
    Form->Chart->DrawToMetaCanvas(&C, {0, 0, 700, 450});
    QStringList Texts;
    for (const TCanvasOp& O : Target.Ops())
      if (O.Kind == coText) Texts << O.Text;
    return Texts;
  };

  Steps.push_back([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    EXPECT_EQ(E.LBSeries->count(), 1);
    Dialogs.Answer(mrYes);
    E.BDeleteSeries->click();
    EXPECT_EQ(Form->Chart->SeriesCount(), 0);
  });
  Form->miProperties->trigger();
  EXPECT_FALSE(First);
  // No empty surface takes its place: none is listed when the editor opens again, none is in the
  // legend or labels the depth axis, and the commands on the surface have nothing to act on.
  EXPECT_EQ(Form->Chart->SeriesCount(), 0);
  EXPECT_EQ(Form->SurfaceSeries1, nullptr);
  Steps.push_back([](TForm& F) { EXPECT_EQ(Editor(F).LBSeries->count(), 0); });
  Form->sbProp->click();
  EXPECT_FALSE(Written().contains(QStringLiteral("Surface")));
  EXPECT_FALSE(Form->sbWireFrame->isEnabled() || Form->miWireFrame->isEnabled());
  Form->WireFrameClick();
  Form->ColorModeClick(Form->miSingleColor);
  EXPECT_EQ(Form->Chart->SeriesCount(), 0);
  // Plotting makes the surface it fills (ASan sees any use of the old one).
  ASSERT_EQ(PlotSurface(Request("X+Y"), *Form), TPlotOutcome::Plotted);
  ASSERT_EQ(Form->Chart->SeriesCount(), 1);
  EXPECT_EQ(Form->Chart->GetSeries(0), Form->SurfaceSeries1);
  EXPECT_EQ(Form->SurfaceSeries1->Count(), 7 * 7);
  EXPECT_TRUE(Form->sbWireFrame->isEnabled());
  Form->Chart->CreateBitmap(clWhite, {0, 0, 300, 200});

  // A change of type replaces the surface: the contour alone is left, and the window plots into
  // a new surface beside it.
  Steps.push_back([&](TForm& F) { Editor(F).BChangeTypeSeries->click(); });
  Steps.push_back([](TForm& F) {
    auto& G = dynamic_cast<TChartGallery&>(F);
    G.ChartGalleryPanel1->SelectType(
        ChartSeriesTypes().Find(QStringLiteral("TContourSeries"), QString()));
    G.BOk->click();
  });
  Form->sbProp->click();
  ASSERT_EQ(Form->Chart->SeriesCount(), 1);
  EXPECT_EQ(Form->Chart->GetSeries(0)->ClassName(), QStringLiteral("TContourSeries"));
  EXPECT_EQ(Form->SurfaceSeries1, nullptr);
  EXPECT_FALSE(Written().contains(QStringLiteral("Surface")));
  EXPECT_FALSE(Form->sbWireFrame->isEnabled());
  ASSERT_EQ(PlotSurface(Request("X-Y"), *Form), TPlotOutcome::Plotted);
  ASSERT_EQ(Form->Chart->SeriesCount(), 2);
  EXPECT_EQ(Form->SurfaceSeries1, Form->Chart->GetSeries(1));
  Form->Chart->CreateBitmap(clWhite, {0, 0, 300, 200});
}

TEST_F(ChartEditorWindowTest, ButtonsAndChecksShowWhatIsDrawnAfterTheEditorAndANewPlot) {
  std::unique_ptr<TfmSurfaceChart> Form(CreateForm<TfmSurfaceChart>());
  Form->resize(700, 500);
  ASSERT_EQ(PlotSurface(Request("X*Y"), *Form), TPlotOutcome::Plotted);
  Form->sbWireFrame->click();
  ASSERT_TRUE(Form->SurfaceSeries1->WireFrame());
  // In the editor: drawing mode Solid on the surface's page, a palette, the legend shown and the
  // grid hidden.
  Steps.push_back([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    E.MainPage->setCurrentIndex(1);
    auto* S = dynamic_cast<TFormChartSeries*>(E.SeriesForm());
    ASSERT_TRUE(S && !S->EditorForms().empty());
    auto* Page = qobject_cast<TSurfaceSeriesEditor*>(S->EditorForms().front().data());
    ASSERT_NE(Page, nullptr);
    Page->RGDrawMode->SetItemIndex(0);
    Form->SurfaceSeries1->SetUseColorRange(false);
    Form->SurfaceSeries1->SetUsePalette(true);
    Form->Chart->Legend()->SetVisible(true);
    Form->Chart->LeftAxis()->Grid()->SetVisible(false);
  });
  Form->sbProp->click();
  EXPECT_FALSE(Form->SurfaceSeries1->WireFrame());
  EXPECT_TRUE(Form->sbW1->Down());
  EXPECT_FALSE(Form->miWireFrame->isChecked());
  EXPECT_TRUE(Form->sbLegend->Down() && Form->miLegend->isChecked());
  EXPECT_TRUE(Form->sbG1->Down());
  EXPECT_FALSE(Form->miGrid->isChecked());
  EXPECT_TRUE(Form->miColorPalette->isChecked());
  EXPECT_FALSE(Form->miColorRange->isChecked() || Form->miSingleColor->isChecked());
  // A click does what its button shows.
  Form->sbWireFrame->click();
  EXPECT_TRUE(Form->SurfaceSeries1->WireFrame() && Form->sbWireFrame->Down());
  Form->sbGrid->click();
  EXPECT_TRUE(Form->Chart->LeftAxis()->Grid()->Visible() && Form->sbGrid->Down());
  // A new plot draws the surface without its frame: View Frame shows it so.
  Form->miViewFrame->trigger();
  ASSERT_TRUE(Form->miViewFrame->isChecked());
  ASSERT_EQ(PlotSurface(Request("X-Y"), *Form), TPlotOutcome::Plotted);
  EXPECT_FALSE(Form->SurfaceSeries1->Pen()->Visible() || Form->miViewFrame->isChecked());

  // The polar window: 3D switched off in the editor takes the checks and the bars along.
  std::unique_ptr<TPolarForm> Polar(CreateForm<TPolarForm>());
  ASSERT_EQ(PlotPolar(Request("1+X"), *Polar), TPlotOutcome::Plotted);
  ASSERT_TRUE(Polar->miView3D->isChecked() && Polar->Panel2->isEnabled());
  Steps.push_back([&](TForm&) { Polar->Chart1->SetView3D(false); });
  Polar->pmProperties->trigger();
  EXPECT_FALSE(Polar->miView3D->isChecked() || Polar->pmView3D->isChecked());
  EXPECT_FALSE(Polar->Panel2->isEnabled());
}

TEST_F(ChartEditorWindowTest, PolarSeriesDeletedAndClonedInTheEditorThenPlottedAgain) {
  std::unique_ptr<TPolarForm> Form(CreateForm<TPolarForm>());
  Form->resize(600, 450);
  ASSERT_EQ(PlotPolar(Request("1+X"), *Form), TPlotOutcome::Plotted);
  ASSERT_EQ(PlotPolar(Request("2"), *Form), TPlotOutcome::Plotted);
  ASSERT_EQ(Form->PlotCount(), 2);

  Steps.push_back([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    E.LBSeries->setCurrentRow(0);
    Dialogs.Answer(mrYes);
    E.BDeleteSeries->click();
    E.BCloneSeries->click();
  });
  Form->miProperties->trigger();
  ASSERT_EQ(Form->PlotCount(), 2);
  EXPECT_EQ(Form->Chart1->GetSeries(1)->ClassName(), QStringLiteral("TPolarSeries"));
  ASSERT_EQ(PlotPolar(Request("X"), *Form), TPlotOutcome::Plotted);
  EXPECT_EQ(Form->PlotCount(), 3);
  Form->Chart1->CreateBitmap(clWhite, {0, 0, 300, 200});
  // The window going takes its chart's series along.
  Form.reset();
}

TEST_F(ChartEditorWindowTest, APolarPlotAfterADeletedRadarStartsFromThePolarDefaults) {
  std::unique_ptr<TPolarForm> Form(CreateForm<TPolarForm>());
  Form->resize(600, 450);
  TPlotRequest R = Request("2");
  R.XFrom = 0;
  R.XTo = 360;
  R.XSteps = 72;
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  // Changed to a radar and drawn, the 73 points space the spokes 360 / 73 degrees apart.
  Steps.push_back([](TForm& F) { Editor(F).BChangeTypeSeries->click(); });
  Steps.push_back([](TForm& F) {
    auto& G = dynamic_cast<TChartGallery&>(F);
    G.ChartGalleryPanel1->SelectType(
        ChartSeriesTypes().Find(QStringLiteral("TRadarSeries"), QString()));
    G.BOk->click();
  });
  Form->sbProp->click();
  ASSERT_EQ(Form->Chart1->GetSeries(0)->ClassName(), QStringLiteral("TRadarSeries"));
  Form->Chart1->CreateBitmap(clWhite, {0, 0, 300, 200});
  EXPECT_DOUBLE_EQ(Form->Chart1->BottomAxis()->Increment(), 360.0 / 73);

  Steps.push_back([this](TForm& F) {
    Dialogs.Answer(mrYes);
    Editor(F).BDeleteSeries->click();
  });
  Form->sbProp->click();
  ASSERT_EQ(Form->PlotCount(), 0);
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  auto* P = dynamic_cast<TPolarSeries*>(Form->Chart1->GetSeries(0));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->AngleIncrement(), 10);
}

}  // namespace

TEST_F(ChartEditorWindowTest, TheWindowsBarsAndTheThreeDPageShowTheChartsView) {
  // Ten clicks into the polar window's rotation trough: the editor's page shows the chart's
  // rotation, and what is set there comes back to the window's bars.
  std::unique_ptr<TPolarForm> Form(CreateForm<TPolarForm>());
  Form->miView3D->trigger();
  for (int i = 0; i < 10; ++i) Form->sbRot->triggerAction(QAbstractSlider::SliderPageStepSub);
  TView3DOptions* V = Form->Chart1->View3DOptions();
  ASSERT_EQ(V->Rotation(), 360 - 10 * Form->sbRot->pageStep());
  V->SetHorizOffset(-150);
  Steps.push_back([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    E.Notebook1->setCurrentIndex(cet3D);  // as a click on the tab
    auto* P = dynamic_cast<TFormChart3D*>(E.Page(cet3D));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->SBRotation->value(), V->Rotation());
    EXPECT_EQ(P->LRotation->text(), QString::number(V->Rotation()));
    EXPECT_EQ(P->SBHOffset->value(), -150);
    P->SBZoom->setValue(450);
    P->SBElevation->setValue(20);
  });
  Form->miProperties->trigger();
  EXPECT_EQ(Form->scbZoom->value(), 450);
  EXPECT_EQ(Form->scbElev->value(), 20);
  EXPECT_EQ(Form->scbHoriz->value(), -150);
  // One step of a bar moves the view by one step from where it is.
  Form->scbZoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(V->Zoom(), 451);
}
