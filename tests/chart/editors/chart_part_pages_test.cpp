// The Legend, Titles, Panel and Walls pages: each control reaches the chart and its picture,
// half-typed or refused numbers keep the old value, and the margin edit follows the legend.
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "chart/editors/chart_axis_page.h"
#include "chart/editors/chart_part_pages.h"
#include "chart/engine/chart_legend.h"
#include "chart/engine/chart_parts.h"
#include "platform/controls.h"
#include "tests/chart/editors/editor_test_support.h"

TEST_F(ChartEditorTest, LegendPageWritesTheLegendAndItsMarginFollowsThePosition) {
  AddLine("A", clRed);
  AddLine("B", clBlue);
  TChartLegend* L = Chart->Legend();
  // The two margins are different, so the edit shows which of them it is bound to.
  L->SetHorizMargin(7);
  L->SetVertMargin(3);
  TFormChartLegend P(nullptr, L);
  // PageShow loads the controls from the legend; it starts at the right, so the edit shows the
  // horizontal margin, 7.
  P.PageShow();
  EXPECT_TRUE(P.RBRight->isChecked());
  EXPECT_EQ(P.SEMargin->text(), QStringLiteral("7"));

  // Beside the chart the margin is horizontal; above or below it, vertical.
  P.RBTop->click();
  EXPECT_EQ(L->Alignment(), laTop);
  EXPECT_EQ(P.SEMargin->text(), QStringLiteral("3"));
  Type(P.SEMargin, QStringLiteral("20"));
  // Typing while the legend is at the top writes only the vertical margin; the horizontal one
  // stays 7.
  EXPECT_EQ(L->VertMargin(), 20);
  EXPECT_EQ(L->HorizMargin(), 7);
  P.RBLeft->click();
  EXPECT_EQ(P.SEMargin->text(), QStringLiteral("7"));
  // 1001 is above the 0 to 1000 range, so it is refused with the first message checked below.
  Type(P.SEMargin, QStringLiteral("1001"));
  EXPECT_EQ(L->HorizMargin(), 7);

  const QImage Before = Picture();
  P.CBLegendStyle->setCurrentIndex(3);
  // setCurrentIndex does not emit activated, so the signal is sent by hand to reach the handler
  // that writes the legend style.
  emit P.CBLegendStyle->activated(3);
  EXPECT_EQ(L->LegendStyle(), ChartLegend::lsLastValues);
  P.CBLegStyle->setCurrentIndex(0);
  emit P.CBLegStyle->activated(0);
  EXPECT_EQ(L->TextStyle(), ltsPlain);
  Type(P.SEColWi, QStringLiteral("40"));
  EXPECT_EQ(L->ColorWidth(), 40);
  Type(P.SETopPos, QStringLiteral("50"));
  EXPECT_EQ(L->TopPos(), 50);
  EXPECT_NE(Picture(), Before);
  P.CBInverted->click();
  EXPECT_TRUE(L->Inverted());
  // The click turns ResizeChart off.
  P.CBResizeChart->click();
  EXPECT_FALSE(L->ResizeChart());

  // Half-typed numbers, text that is no number and sizes that would flood the drawing go back
  // with a message.
  for (const char* Partial : {"", "-", "101"}) {
    // Each value goes into both edits: "" and "-" give a not-an-integer message for each edit, and
    // "101" gives the top position message and the 0 to 100 message for the shadow; with the
    // earlier 1001 that makes seven messages.
    Type(P.SETopPos, QLatin1String(Partial));
    Type(P.SEShadowSize, QLatin1String(Partial));
    EXPECT_EQ(L->TopPos(), 50) << Partial;
    // The shadow size keeps its starting value, 3, through every refused entry.
    EXPECT_EQ(L->ShadowSize(), 3) << Partial;
  }
  const QString Empty = QStringLiteral("Not a valid integer value: ''");
  const QString Minus = QStringLiteral("Not a valid integer value: '-'");
  EXPECT_EQ(Dialogs.Messages(),
            (QStringList{QStringLiteral("Value must be between 0 and 1000"), Empty, Empty, Minus,
                         Minus, QLatin1String(LegendMessages::TopPos),
                         QStringLiteral("Value must be between 0 and 100")}));
  // The recorded requests are cleared so the check at the end only sees messages from the steps
  // after this.
  Dialogs.Requests.clear();
  Type(P.SEShadowSize, QStringLiteral("9"));
  EXPECT_EQ(L->ShadowSize(), 9);

  Dialogs.AnswerColor(0x00FF00);
  P.BColor->click();
  EXPECT_EQ(L->Color(), TColor(0x00FF00));
  // The legend background takes the green; more than 100 green pixels show that it reached the
  // picture.
  EXPECT_GT(CountColor(Picture(), TColor(0x00FF00)), 100);
  Dialogs.AnswerColor(clBlue);
  P.BShadow->click();
  EXPECT_EQ(L->ShadowColor(), clBlue);
  // Registered before BFrame opens the pen dialog: the callback unchecks the frame's visibility
  // and then closes with Button1.
  Then([](TForm& F) {
    auto& D = dynamic_cast<TPenDialog&>(F);
    D.CBVisible->click();
    D.Button1->click();
  });
  P.BFrame->click();
  EXPECT_FALSE(L->Frame()->Visible());

  P.CBShow->click();
  EXPECT_FALSE(L->Visible());
  // Once the legend is hidden, none of its green background is drawn.
  EXPECT_EQ(CountColor(Picture(), TColor(0x00FF00)), 0);
  EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(ChartEditorTest, TitlesPageEditsTitleOrFootAndLeavesEqualTextAlone) {
  AddLine("A", clRed);
  Chart->Title()->SetText({QStringLiteral("One"), QStringLiteral("Two")});
  Chart->Foot()->SetText({QStringLiteral("Feet")});
  // The page is built for the foot, so the combo starts at index 1 and the memo shows the foot's
  // text.
  TFormChartTitle P(nullptr, Chart->Foot());
  P.PageShow();
  EXPECT_EQ(P.CBTitles->currentIndex(), 1);
  EXPECT_EQ(P.MText->toPlainText(), QStringLiteral("Feet"));
  // Automatic background: white behind dark text.
  EXPECT_EQ(P.MText->palette().color(QPalette::Base), QColor(Qt::white));

  P.CBTitles->setCurrentIndex(0);
  emit P.CBTitles->activated(0);
  EXPECT_EQ(P.Title(), Chart->Title());
  EXPECT_EQ(P.MText->toPlainText(), QStringLiteral("One\nTwo"));
  // Switching showed the other text without writing it anywhere.
  EXPECT_EQ(Chart->Foot()->Text(), QStringList{QStringLiteral("Feet")});
  // Showing the page again opens the one it was made for.
  P.PageShow();
  EXPECT_EQ(P.Title(), Chart->Foot());
  EXPECT_EQ(P.MText->toPlainText(), QStringLiteral("Feet"));
  P.CBTitles->setCurrentIndex(0);
  // Back to the title, so the edits below go to the title and not the foot.
  emit P.CBTitles->activated(0);

  const QImage Before = Picture();
  // Setting the memo text writes straight to the title, one list entry per line.
  P.MText->setPlainText(QStringLiteral("Hello\nWorld"));
  EXPECT_EQ(Chart->Title()->Text(),
            (QStringList{QStringLiteral("Hello"), QStringLiteral("World")}));
  EXPECT_NE(Picture(), Before);
  // An empty memo leaves an empty list, not one empty line.
  P.MText->setPlainText(QString());
  EXPECT_TRUE(Chart->Title()->Text().isEmpty());
  P.MText->setPlainText(QStringLiteral("Left"));

  const QImage Centred = Picture();
  // Index 0 is left and 2 is right; the picture taken before is the centred default.
  P.RGAlign->SetItemIndex(0);
  EXPECT_EQ(Chart->Title()->Alignment(), taLeftJustify);
  EXPECT_NE(Picture(), Centred);
  P.RGAlign->SetItemIndex(2);
  EXPECT_EQ(Chart->Title()->Alignment(), taRightJustify);
  P.CBAdjust->click();
  EXPECT_FALSE(Chart->Title()->AdjustFrame());

  // White text on the automatic colour would vanish: the memo turns grey.
  Dialogs.AnswerFont(QFont(QStringLiteral("Arial"), 12), clWhite);
  P.BFont->click();
  EXPECT_EQ(Chart->Title()->Font()->Color(), clWhite);
  // The memo's background is 0x808080 grey.
  EXPECT_EQ(P.MText->palette().color(QPalette::Base), QColor(0x80, 0x80, 0x80));
  Dialogs.AnswerColor(clNavy);
  P.BColor->click();
  EXPECT_EQ(Chart->Title()->Color(), clNavy);
  // Once a title colour is set, the memo uses it instead of the automatic background.
  EXPECT_EQ(P.MText->palette().color(QPalette::Base), ToQColor(clNavy));
  EXPECT_GT(CountColor(Picture(), clNavy), 50);

  P.CBVisible->click();
  EXPECT_FALSE(Chart->Title()->Visible());
  // The hidden title leaves no navy in the picture.
  EXPECT_EQ(CountColor(Picture(), clNavy), 0);
}

TEST_F(ChartEditorTest, PanelPageSetsFrameGradientAndBackImage) {
  AddLine("A", clRed);
  TFormChartPanel P(nullptr, Chart.get());
  P.PageShow();
  EXPECT_EQ(P.RGBevelOut->ItemIndex(), int(bvRaised));

  const QImage Before = Picture();
  // The radio group's item index equals the bevel enum value.
  P.RGBevelIn->SetItemIndex(int(bvLowered));
  EXPECT_EQ(Chart->BevelInner(), bvLowered);
  Type(P.SEPanelWi, QStringLiteral("4"));
  EXPECT_EQ(Chart->BevelWidth(), 4);
  Type(P.SEPanelBor, QStringLiteral("6"));
  EXPECT_EQ(Chart->BorderWidth(), 6);
  EXPECT_NE(Picture(), Before);
  // Frames as wide as the chart would only paint it over; zero bevel is no bevel width.
  for (const char* Refused : {"101", "100000", "-1", ""}) {
    // Each refused entry adds one message; together with the refused bevel of 0 there are five.
    Type(P.SEPanelBor, QLatin1String(Refused));
    EXPECT_EQ(Chart->BorderWidth(), 6) << Refused;
  }
  Type(P.SEPanelWi, QStringLiteral("0"));
  EXPECT_EQ(Chart->BevelWidth(), 4);
  EXPECT_EQ(Dialogs.Messages().size(), 5);
  Dialogs.Requests.clear();

  // "Border" frames the whole panel in one line of the window frame colour.
  EXPECT_FALSE(P.CBPanelBorder->isChecked());
  const QImage Unframed = Picture();
  P.CBPanelBorder->click();
  EXPECT_EQ(Chart->BorderStyle(), bsSingle);
  const QImage Framed = Picture();
  // The four points are the midpoints of the edges of the 400 by 300 picture.
  for (const QPoint At : {QPoint(0, 150), QPoint(399, 150), QPoint(200, 0), QPoint(200, 299)}) {
    EXPECT_EQ(FromQColor(Framed.pixelColor(At)), ColorToRGB(clWindowFrame));
    EXPECT_NE(Unframed.pixelColor(At), Framed.pixelColor(At));
  }
  P.CBPanelBorder->click();
  EXPECT_EQ(Chart->BorderStyle(), bsNone);
  // Unchecking gives back exactly the picture without the border.
  EXPECT_EQ(Picture(), Unframed);

  // The gradient's own controls wait until it is shown.
  EXPECT_FALSE(P.ComboBox1->isEnabled());
  EXPECT_FALSE(P.Shape1->isEnabled());
  P.CBGradVisible->click();
  EXPECT_TRUE(Chart->Gradient()->Visible());
  EXPECT_TRUE(P.BGradientEnd->isEnabled());
  P.ComboBox1->setCurrentIndex(2);
  emit P.ComboBox1->activated(2);
  EXPECT_EQ(Chart->Gradient()->Direction(), gdLeftRight);
  Dialogs.AnswerColor(clLime);
  // Clicked is emitted by hand on the shape; each click uses up its own queued colour answer.
  emit P.Shape1->Clicked();
  Dialogs.AnswerColor(clLime);
  P.BGradientEnd->click();
  EXPECT_EQ(Chart->Gradient()->StartColor(), clLime);
  EXPECT_EQ(P.Shape2->Color(), clLime);
  // The lime gradient covers more than 1000 pixels of the picture.
  EXPECT_GT(CountColor(Picture(), clLime), 1000);

  // Every picture format is offered; a file that is not one keeps the image and says so.
  EXPECT_TRUE(P.PictureFilter().startsWith(
      QStringLiteral("All pictures (*.png;*.jpg;*.jpeg;*.gif;*.bmp)|")));
  EXPECT_FALSE(P.RGBitmap->isEnabled());
  QTemporaryDir Dir;
  const QString Good = Dir.filePath(QStringLiteral("back.png"));
  QImage Img(20, 20, QImage::Format_RGB32);
  // The image is filled with 0x12, 0x34, 0x56; the TColor checked below, 0x563412, holds the same
  // channels in reverse byte order.
  Img.fill(QColor(0x12, 0x34, 0x56));
  ASSERT_TRUE(Img.save(Good, "PNG"));
  Dialogs.AnswerFile(Good);
  P.BBrowseImage->click();
  ASSERT_NE(Chart->BackImage(), nullptr);
  // While an image is loaded, the button's caption is Clear, and the next click removes the image.
  EXPECT_EQ(P.BBrowseImage->text(), QStringLiteral("Clea&r"));
  EXPECT_TRUE(P.RGBitmap->isEnabled());
  P.CBImageInside->click();
  EXPECT_TRUE(Chart->BackImageInside());
  P.RGBitmap->SetItemIndex(int(pbmTile));
  EXPECT_EQ(Chart->BackImageMode(), pbmTile);
  // Tiling repeats the small image over the background, so its colour covers more than 1000
  // pixels.
  EXPECT_GT(CountColor(Picture(), TColor(0x563412)), 1000);

  P.BBrowseImage->click();
  EXPECT_EQ(Chart->BackImage(), nullptr);
  EXPECT_EQ(P.BBrowseImage->text(), QStringLiteral("B&rowse..."));
  const QString Bad = Dir.filePath(QStringLiteral("bad.bmp"));
  QFile F(Bad);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("BM not really a bitmap");
  F.close();
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  // Each refused path leaves the chart without a background image and adds a message that starts
  // with that path.
  for (const QString& Refused : {Bad, Fifo, QStringLiteral("/dev/zero")}) {
    Dialogs.AnswerFile(Refused);
    P.BBrowseImage->click();
    EXPECT_EQ(Chart->BackImage(), nullptr);
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_TRUE(Dialogs.Messages().last().startsWith("Cannot load the picture " + Refused));
  }
  // The successful load added no message, so only the three refusals are counted.
  EXPECT_EQ(Dialogs.Messages().size(), 3);
  EXPECT_TRUE(Dialogs.Messages().value(2).endsWith(": it is not a regular file"));
  EXPECT_EQ(P.BBrowseImage->text(), QStringLiteral("B&rowse..."));
}

TEST_F(ChartEditorTest, WallsPageSwitchesWallsAndKeepsDarkAndTransparentSound) {
  AddLine("A", clRed);
  Chart->SetView3D(true);
  // The page is built for the bottom wall, which is sub-tab 1; the left wall is 0 and the back
  // wall is 2.
  TFormChartWall P(nullptr, Chart.get(), Chart->BottomWall());
  P.PageShow();
  EXPECT_EQ(P.TabSubWalls->currentIndex(), 1);
  // A flat wall has no sides to darken.
  EXPECT_EQ(Chart->BottomWall()->Size(), 0);
  EXPECT_FALSE(P.CBDark3D->isEnabled());
  const QImage Flat = Picture();
  Type(P.SEWallSize, QStringLiteral("12"));
  EXPECT_EQ(Chart->BottomWall()->Size(), 12);
  // A size above zero gives the wall sides, so Dark3D becomes available.
  EXPECT_TRUE(P.CBDark3D->isEnabled());
  EXPECT_NE(Picture(), Flat);
  Type(P.SEWallSize, QStringLiteral("500"));
  // 500 is refused and the size stays 12.
  EXPECT_EQ(Chart->BottomWall()->Size(), 12);
  P.CBDark3D->click();
  EXPECT_FALSE(Chart->BottomWall()->Dark3D());

  P.TabSubWalls->setCurrentIndex(2);
  EXPECT_EQ(P.Wall(), Chart->BackWall());
  // The back wall has size 0, so its Dark3D switch is off again.
  EXPECT_EQ(P.SEWallSize->text(), QStringLiteral("0"));
  EXPECT_FALSE(P.CBDark3D->isEnabled());
  EXPECT_TRUE(P.CBWallTransp->isChecked());  // the back wall starts clear
  Dialogs.AnswerColor(clTeal);
  P.BWallColor->click();
  EXPECT_EQ(Chart->BackWall()->Color(), clTeal);
  EXPECT_EQ(P.SHWallColor->Color(), clTeal);
  P.CBWallTransp->click();
  // Clearing Transparent gives the back wall a solid brush, and the teal then shows.
  EXPECT_EQ(Chart->BackWall()->Brush()->Style(), bsSolid);
  EXPECT_GT(CountColor(Picture(), clTeal), 1000);
  P.CBWallTransp->click();
  EXPECT_EQ(Chart->BackWall()->Brush()->Style(), bsClear);
  EXPECT_EQ(CountColor(Picture(), clTeal), 0);

  // Showing the page again opens the wall it was made for.
  P.PageShow();
  EXPECT_EQ(P.Wall(), Chart->BottomWall());
  EXPECT_EQ(P.TabSubWalls->currentIndex(), 1);

  // Filling a wall whose colour is automatic gives it the usual grey.
  TChartWall* Left = Chart->LeftWall();
  // An automatic colour with a clear brush is the case that needs a real colour once the wall is
  // filled.
  Left->SetColor(clChartAuto);
  Left->Brush()->SetStyle(bsClear);
  P.TabSubWalls->setCurrentIndex(0);
  EXPECT_TRUE(P.CBWallTransp->isChecked());
  P.CBWallTransp->click();
  EXPECT_EQ(Left->Brush()->Style(), bsSolid);
  EXPECT_EQ(Left->Color(), TColor(0xC0C0C0));

  P.CBView3dWalls->click();
  // The switch turns the chart's 3D walls off.
  EXPECT_FALSE(Chart->View3DWalls());
}

TEST_F(ChartEditorTest, EditorOpensThePartPagesOnThePartsChosenLast) {
  AddLine("A", clRed);
  // Left axis, title and left wall first; then, in each editor, the ones chosen in the last.
  struct {
    int Axis, Title, Wall;
  } const Choices[] = {{0, 0, 0}, {1, 1, 2}, {0, 0, 0}};
  const std::array<TChartAxis*, 5> Axes{Chart->LeftAxis(), Chart->RightAxis(), Chart->TopAxis(),
                                        Chart->BottomAxis(), Chart->DepthAxis()};
  const std::array<TChartTitle*, 2> Titles{Chart->Title(), Chart->Foot()};
  const std::array<TChartWall*, 3> Walls{Chart->LeftWall(), Chart->BottomWall(), Chart->BackWall()};
  for (size_t i = 0; i < std::size(Choices); ++i) {
    Then([&, i](TForm& F) {
      auto& E = dynamic_cast<TChartEditForm&>(F);
      // The first editor is compared with row 0 itself, which is the defaults.
      const auto& Was = Choices[i == 0 ? 0 : i - 1];
      const auto& Next = Choices[i];
      // Visiting each tab creates the three part pages before they are cast.
      for (int Tab : {cetAxis, cetTitles, cetWalls}) E.Notebook1->setCurrentIndex(Tab);
      auto* A = qobject_cast<TFormChartAxis*>(E.Page(cetAxis));
      auto* T = qobject_cast<TFormChartTitle*>(E.Page(cetTitles));
      auto* W = qobject_cast<TFormChartWall*>(E.Page(cetWalls));
      ASSERT_TRUE(A && T && W);
      EXPECT_EQ(A->Axis(), Axes[size_t(Was.Axis)]) << i;
      EXPECT_EQ(T->Title(), Titles[size_t(Was.Title)]) << i;
      EXPECT_EQ(W->Wall(), Walls[size_t(Was.Wall)]) << i;
      // The wall's sub-tab index equals its position in Walls.
      EXPECT_EQ(W->TabSubWalls->currentIndex(), Was.Wall) << i;
      A->RGWhichAxis->SetItemIndex(Next.Axis);
      T->CBTitles->setCurrentIndex(Next.Title);
      // activated is sent by hand because setCurrentIndex alone does not run the handler that
      // switches the title.
      emit T->CBTitles->activated(Next.Title);
      W->TabSubWalls->setCurrentIndex(Next.Wall);
    });
    EditChart(nullptr, Chart.get());
  }
}
