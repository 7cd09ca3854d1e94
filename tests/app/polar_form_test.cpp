// The polar window driven as a user would: its scroll bars, toolbar toggles, menus and popup,
// the pictures it saves and copies, and the plots put on it.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>

#include <vector>

#include "app/graphics/chart_window_tools.h"
#include "app/graphics/polar_form.h"
#include "app/graphics/surface_polar_plot.h"
#include "chart/editors/chart_preview.h"
#include "chart/editors/pen_dialogs.h"
#include "chart/engine/chart.h"
#include "chart/engine/polar_series.h"
#include "platform/controls.h"
#include "tests/app/chart_windows_support.h"

namespace {

// Each test gets a fresh polar window built on the chart-window setup, sized 640 by 480 and shown,
// and the window is dropped before that setup is torn down.
class PolarFormTest : public ChartWindowTest {
 protected:
  // The base set-up runs before the form is made, and the form is resized before it is shown;
  // KeepsNoSettings relies on a new form coming back at this same 640 by 480.
  void SetUp() override {
    ChartWindowTest::SetUp();
    Form.reset(CreateForm<TPolarForm>());
    Form->resize(640, 480);
    Form->Show();
  }
  void TearDown() override {
    // The form goes first so it is destroyed while what the base fixture set up is still in place.
    Form.reset();
    ChartWindowTest::TearDown();
  }
  // Renders the chart's current rectangle on white, so a test can compare pictures pixel by pixel
  // before and after an action.
  QImage Picture() const {
    return Form->Chart1->CreateBitmap(clWhite, Form->Chart1->GetRectangle())->Image();
  }
  std::unique_ptr<TPolarForm> Form;
};

// Each scroll bar writes its view option at once, even while View3D is off; Panel2 is disabled
// then and follows the 3D toggle below.
TEST_F(PolarFormTest, ScrollBarsWriteTheViewAtOnceAndWorkOnlyIn3D) {
  TView3DOptions* V = Form->Chart1->View3DOptions();
  EXPECT_FALSE(Form->Chart1->View3D());
  EXPECT_FALSE(Form->Panel2->isEnabled());
  // The elevation starts at 315 before any scroll bar moves.
  EXPECT_EQ(V->Elevation(), 315);
  Form->sbRot->setValue(90);
  Form->scbElev->setValue(20);
  Form->scbZoom->setValue(250);
  Form->scbHoriz->setValue(-150);
  Form->scbVert->setValue(35);
  Form->scbTilt->setValue(300);
  EXPECT_EQ(V->Rotation(), 90);
  EXPECT_EQ(V->Elevation(), 20);
  EXPECT_EQ(V->Zoom(), 250);
  EXPECT_EQ(V->HorizOffset(), -150);
  EXPECT_EQ(V->VertOffset(), 35);
  EXPECT_EQ(V->Tilt(), 300);

  // The menu item and the popup item toggle the same view, both checked by it.
  Form->miView3D->trigger();
  EXPECT_TRUE(Form->Chart1->View3D());
  EXPECT_TRUE(Form->miView3D->isChecked());
  EXPECT_TRUE(Form->pmView3D->isChecked());
  EXPECT_TRUE(Form->Panel2->isEnabled());
  // The popup item toggles back and also unchecks the menu item, since both show the chart's one
  // View3D state.
  Form->pmView3D->trigger();
  EXPECT_FALSE(Form->Chart1->View3D());
  EXPECT_FALSE(Form->miView3D->isChecked());
  EXPECT_FALSE(Form->Panel2->isEnabled());
}

TEST_F(PolarFormTest, TheFirstPlotShows3DAndLaterPlotsKeepTheUsersView) {
  // The first plot view turns 3D on, and a second keeps it on; after the user's toggle to 2D, a
  // third keeps 2D.
  Form->ShowPlotView();
  EXPECT_TRUE(Form->Chart1->View3D());
  Form->ShowPlotView();
  EXPECT_TRUE(Form->Chart1->View3D());  // it used to toggle back to 2D on every second plot
  // The click handler is called directly here rather than through the action.
  Form->miView3DClick();
  Form->ShowPlotView();
  EXPECT_FALSE(Form->Chart1->View3D());
}

TEST_F(PolarFormTest, GridAndLegendTogglesShowTheirStateOnButtonsItemsAndPicture) {
  TChart* C = Form->Chart1;
  // The rest of the test assumes grid and legend start on.
  ASSERT_TRUE(Form->sbGrid->Down());
  ASSERT_TRUE(Form->sbLegend->Down());
  EXPECT_TRUE(Form->miGrid->isChecked());
  // Taken with both on; each is toggled off and on again, so the round trip must leave a
  // pixel-identical picture.
  const QImage Before = Picture();

  Form->sbGrid->click();
  for (TChartAxis* A : {C->LeftAxis(), C->BottomAxis(), C->DepthAxis()})
    EXPECT_FALSE(A->Grid()->Visible());
  EXPECT_FALSE(Form->sbGrid->Down());
  // Once sbGrid comes up, sbG1 is down.
  EXPECT_TRUE(Form->sbG1->Down());
  EXPECT_FALSE(Form->miGrid->isChecked());
  EXPECT_FALSE(Form->pmGrid->isChecked());
  Form->pmGrid->trigger();
  EXPECT_TRUE(C->DepthAxis()->Grid()->Visible());
  EXPECT_TRUE(Form->sbGrid->Down());
  EXPECT_TRUE(Form->miGrid->isChecked());

  Form->sbLegend->click();
  EXPECT_FALSE(C->Legend()->Visible());
  EXPECT_TRUE(Form->sbL1->Down());
  EXPECT_FALSE(Form->miLegend->isChecked());
  EXPECT_FALSE(Form->pmLegend->isChecked());
  Form->miLegend->trigger();
  EXPECT_TRUE(C->Legend()->Visible());
  EXPECT_TRUE(Form->sbLegend->Down());
  EXPECT_TRUE(Form->pmLegend->isChecked());
  EXPECT_EQ(Picture(), Before);
}

TEST_F(PolarFormTest, PrintOpensThePreviewOfTheChart) {
  QList<TCustomChartPanel*> Shown;
  // Stands in for the modal run: records the panel each preview page shows, or nullptr for any
  // other form, so the list proves the button and the popup item each previewed Chart1.
  SetChartModalRunner([&](TForm& F) {
    auto* P = dynamic_cast<TChartPreview*>(&F);
    Shown << (P ? P->ChartPreviewPage->Image() : nullptr);
  });
  Form->sbPrint->click();
  Form->pmPrint->trigger();
  // Restored before the checks so later modal forms run normally.
  SetChartModalRunner(nullptr);
  EXPECT_EQ(Shown, (QList<TCustomChartPanel*>{Form->Chart1, Form->Chart1}));
  EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(PolarFormTest, SaveAsWritesTheFileTypeChosenAndTheReadersReadIt) {
  const QImage Shown = Picture();
  // The second argument picks the filter entry: 1 BMP, 2 WMF, 3 EMF, in the filter's order, and
  // the file gets that extension.
  Dialogs.AnswerFile(Path("p1"), 1);
  Form->sbSaveAs->click();
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_EQ(Dialogs.Requests[0].File.DefaultExt, QStringLiteral("BMP"));
  EXPECT_EQ(Dialogs.Requests[0].File.Filter,
            QStringLiteral(
                "Windows Bitmap|*.BMP|Windows Metafile|*.WMF|Windows Enhanced Metafile|*.EMF"));
  QImage Bmp(Path("p1.BMP"), "BMP");
  ASSERT_FALSE(Bmp.isNull());
  // Both sides go to RGB32, since the BMP read back may hold another pixel format than the
  // rendered image.
  EXPECT_EQ(Bmp.convertToFormat(QImage::Format_RGB32), Shown.convertToFormat(QImage::Format_RGB32));

  Dialogs.AnswerFile(Path("p2"), 2);
  Form->miSaveAs->trigger();
  // The metafiles are checked through SVG, looking for the chart's "Polar" text.
  EXPECT_TRUE(SvgTexts(MetafileToSvg(false, Path("p2.WMF"))).contains(QStringLiteral("Polar")));
  Dialogs.AnswerFile(Path("p3"), 3);
  Form->pmSaveAs->trigger();
  EXPECT_TRUE(SvgTexts(MetafileToSvg(true, Path("p3.EMF"))).contains(QStringLiteral("Polar")));

  // A file that cannot be written is reported.
  Dialogs.AnswerFile(Path("missing/dir/p4.BMP"), 1);
  Form->sbSaveAs->click();
  ASSERT_FALSE(Dialogs.Messages().isEmpty());
  EXPECT_EQ(Dialogs.Messages().last(),
            "The file " + Path("missing/dir/p4.BMP") +
                " could not be written: No such file or directory. The picture is not saved. Its "
                "folder does not exist: choose another folder.");
}

TEST_F(PolarFormTest, CopyPutsTheBitmapAndTheMetafileOnTheClipboard) {
  // Cleared first, so the image read back can only come from the copy.
  QGuiApplication::clipboard()->clear();
  Form->miCopyBitmap->trigger();
  const QImage Copied = QGuiApplication::clipboard()->image();
  // The copied bitmap has the chart widget's size.
  EXPECT_EQ(Copied.size(), Form->Chart1->size());
  QGuiApplication::clipboard()->clear();
  Form->pmCopyMetafile->trigger();
  const QMimeData* M = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(M, nullptr);
  EXPECT_TRUE(M->hasFormat(QStringLiteral("image/x-emf")));
}

TEST_F(PolarFormTest, KeepsNoSettings) {
  // Moved and resized before Exit; neither must reach the settings file, and a new form opens at
  // 640 by 480, not 720 by 520.
  Form->move(40, 50);
  Form->resize(720, 520);
  Form->miExit->trigger();
  EXPECT_FALSE(Form->isVisible());
  QFile Ini(Path("Numyx.INI"));
  // Passes whether the settings file is missing or merely lacks the form's section.
  EXPECT_FALSE(Ini.open(QIODevice::ReadOnly) && Ini.readAll().contains("PolarForm"));
  std::unique_ptr<TPolarForm> Again(CreateForm<TPolarForm>());
  EXPECT_EQ(Again->size(), QSize(640, 480));
}

TEST_F(PolarFormTest, AnAxisThatRefusesAValueInACommandShowsItsMessage) {
  // A command whose drawing sets a negative radius step: the axis' message, and the program
  // goes on.
  Form->Chart1->OnAfterDraw = [this](TCustomAxisPanel*) {
    Form->Chart1->LeftAxis()->SetIncrement(-1);
  };
  Form->sbPrint->click();
  ASSERT_FALSE(Dialogs.Messages().isEmpty());
  EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Axis increment must be >= 0"));
  EXPECT_EQ(Form->Chart1->LeftAxis()->Increment(), 0.0);
  // Cleared so later drawing does not set the step again.
  Form->Chart1->OnAfterDraw = nullptr;
}

TEST_F(PolarFormTest, PlotsARoseAndLaterPlotsKeepTheUsersView) {
  TPlotRequest R;
  R.Input = "sin( 4*X )";
  // 0 to 2π in 64 steps gives 65 points; point 16 lies at π/2 and is stored as 90, in degrees
  // though the input is in radians; point 4 lies at π/8, where sin(4X) is 1.
  R.XTo = 2 * M_PI;
  R.XSteps = 64;
  R.Radians = true;
  R.Legend = QStringLiteral("f(sin( 4*X ))");
  R.Title = QStringLiteral("Rose");
  const QImage Empty = Picture();
  // A polar curve is quick: no gauge.
  std::vector<int> Gauge;
  // Every progress report is recorded; none means no gauge was shown.
  R.Progress = [&](int P) { Gauge.push_back(P); };
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  EXPECT_TRUE(Gauge.empty());
  ASSERT_EQ(Form->Chart1->SeriesCount(), 1);
  auto* S = dynamic_cast<TPolarSeries*>(Form->Chart1->GetSeries(0));
  ASSERT_NE(S, nullptr);
  ASSERT_EQ(S->Count(), 65);
  EXPECT_DOUBLE_EQ(S->XValue(16), 90.0);
  EXPECT_NEAR(S->YValue(4), 1.0, 1e-15);
  EXPECT_EQ(S->Title(), R.Legend);
  EXPECT_FALSE(S->Pointer()->Visible());
  EXPECT_TRUE(S->CircleLabels());
  EXPECT_EQ(S->CircleBackColor(), TColor(0));
  const TChartAxis* Radius = Form->Chart1->LeftAxis();
  // The radius axis is pinned at a minimum of 0 while its maximum stays automatic.
  EXPECT_FALSE(Radius->AutomaticMinimum());
  EXPECT_TRUE(Radius->AutomaticMaximum());
  EXPECT_EQ(Radius->Minimum(), 0.0);
  EXPECT_EQ(Form->Chart1->Title()->Text(), QStringList{QStringLiteral("Rose")});
  // The first plot shows the chart in 3D at the elevation of its scroll bar.
  EXPECT_TRUE(Form->Chart1->View3D());
  EXPECT_TRUE(Form->Panel2->isEnabled());
  EXPECT_EQ(Form->Chart1->View3DOptions()->Elevation(), Form->scbElev->value());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_NE(Picture(), Empty);

  // The user goes back to 2D; the next curve joins the first and the view stays.
  Form->miView3D->trigger();
  // An empty title on a later plot leaves "Rose" in place.
  R.Title.clear();
  R.Input = "1";
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  EXPECT_EQ(Form->Chart1->SeriesCount(), 2);
  EXPECT_FALSE(Form->Chart1->View3D());
  EXPECT_EQ(Form->Chart1->Title()->Text(), QStringList{QStringLiteral("Rose")});

  // A break adds nothing.
  Host.Pumps = 0;
  Host.StopAt = 3;
  QStringList Line;
  R.ShowEvalError = [&](const TSideResult& E) { Line << QString::fromStdString(E.Message); };
  EXPECT_EQ(PlotPolar(R, *Form), TPlotOutcome::Break);
  EXPECT_EQ(Line, QStringList{QStringLiteral("User break: position 2")});
  EXPECT_EQ(Form->Chart1->SeriesCount(), 2);
}

// Turned and tilted every way, seen edge-on too, the circle and the angles written round it stay
// inside the window below "Polar co-ordinate", and no label meets another.
TEST_F(PolarFormTest, EveryViewKeepsBelowTheTitleWithItsLabelsApart) {
  TPlotRequest R;
  R.Input = "1+cos(X)";
  R.XFrom = 0;
  R.XTo = 360;
  R.XSteps = 72;
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  // 8 elevations by 8 rotations make 64 views, each checked in a 640 by 420 picture and named in
  // any failure.
  for (int Elevation = 0; Elevation < 360; Elevation += 45)
    for (int Rotation = 0; Rotation < 360; Rotation += 45) {
      Form->sbRot->setValue(Rotation);
      Form->scbElev->setValue(Elevation);
      ExpectPictureBelowTitleLabelsApart(
          *Form->Chart1, 640, 420,
          "rotation " + std::to_string(Rotation) + ", elevation " + std::to_string(Elevation));
    }
}

TEST_F(PolarFormTest, RadiiAllBelowZeroTakeTheirOwnRange) {
  TPlotRequest R;
  // For X from 0 to 10 in 10 steps the radii run from -1 to -11, all negative, so the radius axis
  // is left fully automatic instead of pinned at 0 as for the rose.
  R.Input = "-X-1";
  R.XTo = 10;
  R.XSteps = 10;
  const QImage Empty = Picture();
  ASSERT_EQ(PlotPolar(R, *Form), TPlotOutcome::Plotted);
  EXPECT_TRUE(Form->Chart1->LeftAxis()->Automatic());
  EXPECT_NE(Picture(), Empty);
}

}  // namespace
