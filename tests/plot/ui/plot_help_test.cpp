// The plot's help: the properties dialog opens the help of the page it shows, also by F1 in a
// field, and the help window can be used while the dialog waits; the popup opens the plot's page.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/help_window.h"
#include "plot/core/graph_help.h"
#include "plot/ui/graph_properties.h"
#include "plot_fixture.h"

namespace {
std::string Shown() {
  const QUrl U = HelpWindow() ? HelpWindow()->Source() : QUrl();
  return (QFileInfo(U.toLocalFile()).fileName() + (U.hasFragment() ? "#" + U.fragment() : ""))
      .toStdString();
}
}  // namespace

TEST(PlotHelp, ThePropertiesOpenTheHelpOfThePageShownAndThePopupThePlotsPage) {
  TPlotFixture F;
  F.AddLine();
  ASSERT_TRUE(QFile::link(QStringLiteral(NUMYX_INSTALLED_MANUAL), F.Dir.filePath("manual")));
  TPlot& P = *F.Plot;
  P.LastPropertiesPage = TfmGraphProperties::piSettings;
  bool Ran = false;
  QTimer::singleShot(0, [&] {
    auto* D = qobject_cast<TfmGraphProperties*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    Ran = true;
    ASSERT_TRUE(D->btHelp->isVisible());
    D->btHelp->click();
    EXPECT_EQ(Shown(), "plot-window.html#properties-settings");
    // The window takes clicks while the dialog waits for its answer.
    THelpWindow* W = HelpWindow();
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W));
    QTest::mouseClick(W->windowHandle(), Qt::LeftButton, {},
                      W->btContents->mapTo(W, W->btContents->rect().center()));
    EXPECT_EQ(Shown(), "index.html");
    D->PageControl1->SetActivePageIndex(TfmGraphProperties::piAxis);
    QTest::keyClick(D->AxisGroups[TfmGraphProperties::agX].edMin, Qt::Key_F1);
    EXPECT_EQ(Shown(), "plot-window.html#properties-axis");
    D->btClose->click();
  });
  P.ShowProperties();
  EXPECT_TRUE(Ran);
  F.Graph().ShowPlotHelp();
  EXPECT_EQ(Shown(), "plot-window.html");
  EXPECT_TRUE(F.Script.Messages().isEmpty()) << F.Script.Messages().join("; ").toStdString();
  FreeHelpWindow();
}
