// The files beside the program: settings, histories and constants, first start and bad files, the
// greeting, window placement and the start-up windows.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/calc/fm_comp_mess.h"
#include "app/calc/pending_windows.h"
#include "app/common/calc_controls.h"
#include "app/common/form_placement.h"
#include "app/graphics/graphics_page.h"
#include "app/matrix/fm_matrix.h"
#include "app/startup/start_up.h"
#include "calc_test_support.h"
#include "chart/engine/chart_registry.h"
#include "plot/core/graph_layer.h"
#include "widgets/nx_switch.h"
#include "widgets/text_list_box.h"

namespace {
QStringList Items(const QComboBox* C) {
  QStringList L;
  for (int I = 0; I < C->count(); ++I) L << C->itemText(I);
  return L;
}
QDateTime At(int Day, int Hour, int Minute = 0) {
  return QDateTime(QDate(2026, 3, Day), QTime(Hour, Minute));
}
}  // namespace

TEST_F(CalcWindowTest, FirstStartWithNoFilesUsesTheDefaults) {
  Window = std::make_unique<TfmCalc>();
  Window->DoCreate();
  Window->Now = [] { return At(2, 9); };
  Window->show();
  TfmCalc& W = *Window;
  EXPECT_EQ(W.rgNotation->ItemIndex(), 0);
  EXPECT_EQ(W.Digits, 12);
  EXPECT_EQ(W.udDigits->Position(), 12);
  EXPECT_EQ(W.MinDigits, 8);
  EXPECT_EQ(W.rgComplexForm->ItemIndex(), 1);
  EXPECT_EQ(W.udPrecision->Position(), 9);
  EXPECT_TRUE(W.chAssistant->isChecked());
  EXPECT_TRUE(W.chHint->isChecked());
  EXPECT_EQ(W.rgAngle->ItemIndex(), 1);
  EXPECT_EQ(EngineSettings.AngleMode, 1);
  EXPECT_EQ(W.Graphics->rgPlot->ItemIndex(), 0);
  EXPECT_EQ(W.Graphics->edFromX->text(), "-10");
  EXPECT_EQ(W.Graphics->edToX->text(), "10");
  EXPECT_EQ(W.Graphics->edStepsX->text(), "200");
  EXPECT_EQ(W.Graphics->edStepsY->text(), "0");
  EXPECT_EQ(W.cbHistory->count(), 0);
  EXPECT_EQ(W.UserVarFile, Path("Numyx.USR"));
  EXPECT_EQ(W.windowTitle(), "Numyx");
  EXPECT_EQ(Dialogs.Messages(), QStringList{"File <" + Path("Numyx") + ".CON> not found."});
  EXPECT_EQ(Dialogs.Requests.front().Type, mtWarning);

  EXPECT_EQ(W.TimerTask, 2);
  EXPECT_TRUE(W.Timer1->isActive());
  W.Timer1Timer();
  EXPECT_EQ(W.pnAssistant->text(), " Good morning Sir/Madam! ");
  EXPECT_FALSE(W.Timer1->isActive());

  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "0\n0\n");
  const QByteArray Ini = ReadFile("Numyx.INI");
  for (const char* Line : {"Notation=0", "Angle=1", "Digits=12", "Precison=9", "Complex Form=1",
                           "Assistant=1", "Hint=1", "ShowComp=1", "Plot Type=0", "StepX4=360",
                           "Xx min=-10", "Yy min=10", "Title=", "Left=0"})
    EXPECT_TRUE(Ini.contains(Line)) << Line;
}

TEST_F(CalcWindowTest, SettingsSurviveARestart) {
  WriteFile("Numyx.CON", "pi = 3.14159\nc = 299792458\n");
  WriteFile("Numyx.INI", "[fmPlot2D.Plot1]\nPlot_Grid=1\n");
  TfmCalc& W = Open();
  W.rgNotation->SetItemIndex(1);
  W.udDigits->SetPosition(15);
  W.udDigitsClick(W.udDigits);
  W.udPrecision->SetPosition(14);
  W.chAssistant->setChecked(false);
  W.chHint->click();
  W.rgAngle->SetItemIndex(0);
  W.Graphics->rgPlot->SetItemIndex(2);
  W.Graphics->edStepsX->setText("80");
  W.Graphics->edStepsY->setText("60");
  W.Graphics->edFromX->setText("-3");
  W.Graphics->edToY->setText("7.5");
  W.Graphics->edX->setText("time");
  W.move(30, 40);
  CloseWindow();

  EXPECT_TRUE(ReadFile("Numyx.INI").contains("[fmPlot2D.Plot1]\nPlot_Grid=1\n"));
  TfmCalc& R = Open();
  EXPECT_TRUE(Dialogs.Messages().isEmpty());
  EXPECT_EQ(R.rgNotation->ItemIndex(), 1);
  EXPECT_EQ(R.rgNotation2->ItemIndex(), 1);
  EXPECT_EQ(EngineSettings.DisplayMode, 1);
  EXPECT_EQ(R.Digits, 15);
  EXPECT_EQ(R.UpDown2->Position(), 15);
  EXPECT_EQ(R.udPrecision->Position(), 14);
  EXPECT_EQ(R.Edit10->text(), "14");
  EXPECT_FALSE(R.chAssistant->isChecked());
  EXPECT_FALSE(R.chHint2->isChecked());
  EXPECT_TRUE(R.sbEQ->toolTip().isEmpty());
  EXPECT_EQ(R.rgAngle->ItemIndex(), 0);
  EXPECT_EQ(EngineSettings.AngleMode, 0);
  EXPECT_EQ(R.Graphics->rgPlot->ItemIndex(), 2);
  EXPECT_EQ(R.Graphics->edStepsX->text(), "80");
  EXPECT_EQ(R.Graphics->edStepsY->text(), "60");
  EXPECT_EQ(R.Graphics->StepsX[0], 200);
  EXPECT_EQ(R.Graphics->edFromX->text(), "-3");
  EXPECT_EQ(R.Graphics->edToY->text(), "7.5");
  EXPECT_EQ(R.Graphics->edX->text(), "time");
  EXPECT_EQ(R.pos(), QPoint(30, 40));
  EXPECT_EQ(R.lbConst->count(), 2);
  EXPECT_EQ(R.lbConst->item(0)->text(), "c = 299792458");
}

// Settings another window or program wrote while this window ran stay where this window did not
// change them.
TEST_F(CalcWindowTest, ClosingWritesOnlyTheSettingsTheWindowChanged) {
  WriteFile("Numyx.INI", "[Calc Settings]\nDigits=12\nAssistant=1\nHint=1\n");
  // Two windows in one folder: A unticks Assistant, B unticks Hint, another program sets Digits.
  TfmCalc& A = Open();
  auto B = std::make_unique<TfmCalc>();
  B->DoCreate();
  B->show();
  A.chAssistant->setChecked(false);
  B->chHint->click();
  const QByteArray Ini = ReadFile("Numyx.INI");
  WriteFile("Numyx.INI",
            Ini.left(Ini.indexOf("Digits=")) + "Digits=15" + Ini.mid(Ini.indexOf("\nAssistant")));
  CloseWindow();
  B->close();
  const QByteArray Saved = ReadFile("Numyx.INI");
  EXPECT_TRUE(Saved.startsWith("[Calc Settings]\nDigits=15\nAssistant=0\nHint=0\n"))
      << Saved.data();
  EXPECT_TRUE(Saved.contains("\nNotation=0\n")) << Saved.data();  // filled in where missing
}

TEST_F(CalcWindowTest, HistoriesSurviveARestart) {
  TfmCalc& W = Open();
  W.rgNotation->SetItemIndex(1);
  const QString Long = "10" + QString("+0").repeated(149);
  ASSERT_EQ(Long.size(), 300);
  ASSERT_TRUE(Enter("2*3"));
  ASSERT_TRUE(Enter(Long));
  W.cbHistory->insertItem(0, "line\nbreak");
  EXPECT_EQ(W.cbHistory->itemText(1), Long);  // whole for this session
  CloseWindow();
  // Too long for the file: left out of it rather than given back cut, as another formula, and
  // its result with it.
  EXPECT_EQ(ReadFile("Numyx.HST"), "2\nline break\n2*3\n1\n6.0\n");

  TfmCalc& R = Open();
  EXPECT_EQ(Items(R.cbHistory), (QStringList{"line break", "2*3"}));
  EXPECT_EQ(Items(R.cbResults), (QStringList{"6.0"}));
  // The newest entries come back into the lines when the window is shown.
  EXPECT_EQ(R.Edit1->text(), "line break");
  EXPECT_EQ(R.Edit1->selectedText(), "line break");
  EXPECT_EQ(R.Edit2->text(), "6.0");
  CloseWindow();

  // Whatever is left out, the lines shown after a restart belong together: the newest kept
  // expression beside its own result.
  WriteFile("Numyx.HST", "");
  Open();
  const QString Twos = "2" + QString("+2").repeated(99), Threes = "3" + QString("+3").repeated(149);
  Record(Twos, "200.0");
  Record(Threes, "450.0");
  Record(QString("+1").repeated(500001), "5.00002E+5");
  Record("1/0", QString(300, '9'));  // a result too long to keep takes its expression along
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "1\n" + Twos.toLatin1() + "\n1\n200.0\n");
  Open();
  EXPECT_EQ(Window->Edit1->text(), Twos);
  EXPECT_EQ(Window->Edit2->text(), "200.0");
  // Evaluated again, the newest expression gets only a result too long to keep (and the one
  // below it another): each stays in the file beside the results it had there.
  Record("D", "5.0");
  Record(Twos, QString(300, '8'));
  Record("D", QString(300, '7'));
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "2\nD\n" + Twos.toLatin1() + "\n2\n5.0\n200.0\n");
  Open();
  EXPECT_EQ(Window->Edit1->text(), "D");
  EXPECT_EQ(Window->Edit2->text(), "5.0");
  CloseWindow();

  // A file that already holds a long entry: the entry is not offered, and an unchanged history
  // leaves the file as it is.
  const QByteArray Earlier = "2\n" + Long.toLatin1() + "\n1+1\n1\n2.0\n";
  WriteFile("Numyx.HST", Earlier);
  EXPECT_EQ(Items(Open().cbHistory), QStringList{"1+1"});
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), Earlier);
}

TEST_F(CalcWindowTest, HistoryAddsToWhatTheFileHoldsNow) {
  WriteFile("Numyx.HST", "2\nold\ngone\n2\n1\n2\n");
  // Two windows in one folder, closed in either order: both keep their entries.
  for (const bool AFirst : {true, false}) {
    auto B = std::make_unique<TfmCalc>();
    Open();
    B->DoCreate();
    B->show();
    Record(AFirst ? "a" : "c", "10");
    B->UpdateHistories(AFirst ? "b" : "d", "20");
    if (AFirst) {
      CloseWindow();
      B->close();
    } else {
      B->close();
      CloseWindow();
    }
  }
  EXPECT_EQ(ReadFile("Numyx.HST"), "6\nc\nd\nb\na\nold\ngone\n6\n10\n20\n20\n10\n1\n2\n");

  // Another program rewrites the file while the window runs; what this session took out of the
  // list it read stays out, the other's entries stay in, and the lines after the lists are kept.
  WriteFile("Numyx.HST", "2\nold\ngone\n2\n1\n2\n");
  Open();
  Window->cbHistory->removeItem(1);
  Window->cbResults->removeItem(0);
  WriteFile("Numyx.HST", "3\nnew\nold\ngone\n3\n7\n1\n2\nmore\n");
  Record("x", "8");
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "3\nx\nnew\nold\n3\n8\n7\n2\nmore\n");

  // An expression evaluated again on top of its list goes up with its result.
  WriteFile("Numyx.HST", "1\nold\n1\n1\n");
  Open();
  Record("old", "5");
  WriteFile("Numyx.HST", "2\nnew\nold\n2\n6\n1\n");
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "2\nold\nnew\n3\n5\n6\n1\n");

  // Entries a file edited by hand repeats stay as often as it has them.
  WriteFile("Numyx.HST", "3\n1+1\n2+2\n1+1\n3\n2\n4\n2\n");
  Open();
  Record("5+5", "10");
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "4\n5+5\n1+1\n2+2\n1+1\n4\n10\n2\n4\n2\n");

  // A file damaged since it was read is not replaced, and the close says so.
  Open();
  Record("y", "9");
  WriteFile("Numyx.HST", "lost\n");
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "lost\n");
  EXPECT_TRUE(Dialogs.Messages().last().contains("could not be read"));
  // And at the next start it is told as an unreadable one is.
  Open();
  EXPECT_TRUE(Dialogs.Messages().contains("Can't read file " + Path("Numyx.HST") +
                                          ": it is damaged at line 1. The history of this "
                                          "session will not be saved."));
  CloseWindow();
}

TEST(HistoryFile, StaysWithinItsReadersLimit) {
  // 499,998 lines, and two new pairs: the oldest entries go so that the reader takes the file.
  THistoryLists Read;
  for (int I = 0; I < 249998; ++I) Read.Expressions << QString::number(I);
  Read.Results = Read.Expressions;
  THistorySession Session;
  for (const char* E : {"e2", "e1"}) Session.Expressions.push_back({E, true, {}});
  for (const QString& E : Read.Expressions) Session.Expressions.push_back({E, false, {}});
  Session.Results = {{"r2", true, "e2"}, {"r1", true, "e1"}};
  for (const QString& R : Read.Results) Session.Results.push_back({R, false, {}});
  const THistoryLists M = MergedHistory(Session, Read, Read);
  const QStringList Lines = HistoryFileLines(M);
  EXPECT_EQ(Lines.size(), MaxListFileLines);
  EXPECT_EQ(M.Expressions.mid(0, 3), (QStringList{"e2", "e1", "0"}));
  EXPECT_EQ(M.Results.mid(0, 3), (QStringList{"r2", "r1", "0"}));
  EXPECT_EQ(M.Expressions.size(), M.Results.size());
  EXPECT_EQ(M.Results.last(), "249996");
  THistoryLists Back;
  EXPECT_EQ(ParseHistoryLines(Lines, Back), 0);
  EXPECT_TRUE(Back == M);
}

TEST_F(CalcWindowTest, OutOfRangeSettingsFallBackToTheirDefaults) {
  WriteFile("Numyx.INI",
            "[calc settings]\r\nNotation = 9\r\nDigits=-4\r\nPrecison=500\r\nComplex Form=5\r\n"
            "Angle=abc\r\nAssistant=0\r\n[Graphics]\r\nPlot Type=7\r\nStepX0=1\r\nStepY1=0\r\n"
            "StepX4=16001\r\n[Calc]\r\nLeft=-99999\r\nTop=88888\r\n[fmPlot2D]\r\nWidth=0\r\n");
  TfmCalc& W = Open();
  EXPECT_EQ(W.rgNotation->ItemIndex(), 0);
  EXPECT_EQ(W.Digits, 12);
  EXPECT_EQ(W.udPrecision->Position(), 9);
  EXPECT_EQ(W.rgComplexForm->ItemIndex(), 1);
  EXPECT_EQ(W.rgAngle->ItemIndex(), 1);
  EXPECT_FALSE(W.chAssistant->isChecked());  // keys match without regard to case
  EXPECT_EQ(W.Graphics->rgPlot->ItemIndex(), 0);
  EXPECT_EQ(W.Graphics->StepsX[0], 200);
  EXPECT_EQ(W.Graphics->StepsY[1], 40);
  EXPECT_EQ(W.Graphics->StepsX[4], 360);
  EXPECT_EQ(W.pos(), QPoint(0, 0));

  QWidget Plot;
  Plot.setObjectName("fmPlot2D");
  LoadFormPlacement(&Plot);
  EXPECT_EQ(Plot.geometry().size(), QSize(640, 480));
  EXPECT_EQ(Plot.pos(), QPoint(0, 0));
  CloseWindow();

  // Garbage bytes read as no settings at all, and are replaced by real ones at close.
  WriteFile("Numyx.INI", QByteArray("\x00\xff\x81[\x01=\x02\n=\n[", 12));
  TfmCalc& R = Open();
  EXPECT_EQ(R.Digits, 12);
  CloseWindow();
  EXPECT_TRUE(ReadFile("Numyx.INI").contains("Digits=12"));
}

TEST_F(CalcWindowTest, BadHistoryFilesAreReadSafelyAndNotOverwritten) {
  // Not a history file: nothing is read and the file stays as it was.
  const QByteArray Corrupt = "abc\n1+1\n";
  WriteFile("Numyx.HST", Corrupt);
  Open();
  EXPECT_EQ(Window->cbHistory->count(), 0);
  EXPECT_FALSE(Window->HistoryWritable());
  ASSERT_TRUE(Enter("1+1"));
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), Corrupt);

  // A count larger than the lines that follow is damage: the result lines are not taken for
  // expressions, and the file stays.
  for (const QByteArray& Damaged :
       {QByteArray("999999999\r\nx\r\ny"), QByteArray("2147483647\n1+1\n1\n2\n")}) {
    WriteFile("Numyx.HST", Damaged);
    Open();
    EXPECT_EQ(Window->cbHistory->count(), 0);
    EXPECT_EQ(Window->cbResults->count(), 0);
    EXPECT_FALSE(Window->HistoryWritable());
    ASSERT_TRUE(Enter("2+2"));
    CloseWindow();
    EXPECT_EQ(ReadFile("Numyx.HST"), Damaged);
  }

  // A corrupt second count keeps the first list and the file.
  WriteFile("Numyx.HST", "1\na\n-5\nb\n");
  Open();
  EXPECT_EQ(Items(Window->cbHistory), QStringList{"a"});
  EXPECT_FALSE(Window->HistoryWritable());
  CloseWindow();
  EXPECT_EQ(ReadFile("Numyx.HST"), "1\na\n-5\nb\n");

  // An unreadable file is not replaced either.
  WriteFile("Numyx.HST", "1\nsecret\n0\n");
  QFile::setPermissions(Path("Numyx.HST"), QFileDevice::WriteOwner);
  if (!QFile(Path("Numyx.HST")).open(QIODevice::ReadOnly)) {
    Open();
    EXPECT_FALSE(Window->HistoryWritable());
    CloseWindow();
  }
  QFile::setPermissions(Path("Numyx.HST"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(ReadFile("Numyx.HST"), "1\nsecret\n0\n");
}

TEST_F(CalcWindowTest, GreetingFollowsTheTimeOfTheFirstShowing) {
  EXPECT_EQ(TfmCalc::GreetingText(0), "What is the time?");
  EXPECT_EQ(TfmCalc::GreetingText(0.1), "Oh... Good ... night ... Sir/Madam!");
  EXPECT_EQ(TfmCalc::GreetingText(0.2), "Good morning Sir/Madam!");
  EXPECT_EQ(TfmCalc::GreetingText(0.5), "Good afternoon Sir/Madam!");
  EXPECT_EQ(TfmCalc::GreetingText(0.75), "Good evening Sir/Madam!");
  EXPECT_EQ(TfmCalc::GreetingText(0.9999), "Good evening Sir/Madam!");

  Window = std::make_unique<TfmCalc>();
  Window->DoCreate();
  QDateTime Clock = At(5, 15);
  Window->Now = [&Clock] { return Clock; };
  Window->show();
  Window->Timer1Timer();
  EXPECT_EQ(Window->pnAssistant->text(), " Good afternoon Sir/Madam! ");

  // Shown again the same day: no greeting.
  Window->ShowAssistantText("x");
  Window->hide();
  Clock = At(5, 23);
  Window->show();
  EXPECT_FALSE(Window->Timer1->isActive());

  // On a later day it greets again, by the first showing's time of day.
  Window->hide();
  Clock = At(6, 8);
  Window->show();
  EXPECT_TRUE(Window->Timer1->isActive());
  Window->Timer1Timer();
  EXPECT_EQ(Window->pnAssistant->text(), " Good afternoon Sir/Madam! ");
}

TEST_F(CalcWindowTest, ConstantsReloadAndEdit) {
  WriteFile("Numyx.CON", "zeta = 1\nalpha = 2\n");
  TfmCalc& W = Open();
  EXPECT_EQ(W.lbConst->item(0)->text(), "alpha = 2");
  EXPECT_FALSE(W.bbReload->isEnabled());
  W.bbEdit->click();
  ASSERT_EQ(Dialogs.Urls.size(), 1);
  EXPECT_TRUE(Dialogs.Urls.front().endsWith("/Numyx.CON"));
  EXPECT_TRUE(W.bbReload->isEnabled());
  QFile::remove(Path("Numyx.CON"));
  W.bbReload->click();
  EXPECT_EQ(Dialogs.Messages(), QStringList{"File <" + Path("Numyx") + ".CON> not found"});
  EXPECT_EQ(W.lbConst->count(), 0);
  EXPECT_FALSE(W.bbReload->isEnabled());

  W.btMailSupport->click();
  EXPECT_EQ(Dialogs.Urls.back(), "mailto:support@numyx.example?subject=Techsupport");
}

TEST_F(CalcWindowTest, PlacementOfOtherWindowsRoundTrips) {
  QWidget Plot;
  Plot.setObjectName("fmContourPlot");
  LoadFormPlacement(&Plot);
  EXPECT_EQ(Plot.pos(), QPoint(0, 0));
  EXPECT_EQ(Plot.size(), QSize(640, 480));
  Plot.move(20, 30);
  Plot.resize(300, 200);
  SaveFormPlacement(&Plot);
  QWidget Again;
  Again.setObjectName("fmContourPlot");
  LoadFormPlacement(&Again);
  EXPECT_EQ(Again.pos(), QPoint(20, 30));
  EXPECT_EQ(Again.size(), QSize(300, 200));
  EXPECT_TRUE(ReadFile("Numyx.INI").contains("[fmContourPlot]"));
}

TEST_F(CalcWindowTest, StartUpCreatesItsWindowsHiddenInOrder) {
  WriteFile("Numyx.CON", "a=1\n");
  TfmCalc* Main = CreateStartUpWindows();
  EXPECT_EQ(StartUpOrder(),
            (QStringList{"fmCalc", "SetVar", "fmPlot2D", "fmContourPlot", "DM", "fmMatrix",
                         "fmMult", "fmCompMess", "fmSurfaceChart", "PolarForm", "frmViewR"}));
  EXPECT_EQ(Main, fmCalc);
  EXPECT_EQ(QApplication::applicationName(), "Numyx v.4.24");
  // The drawing libraries' classes can be created by name from then on.
  EXPECT_TRUE(RegisteredChartClasses().contains("TChart"));
  EXPECT_TRUE(GetLayerClass("TSeries"));
  for (QWidget* W : std::initializer_list<QWidget*>{Main, SetVar, fmPlot2D, fmMatrix, PolarForm})
    EXPECT_FALSE(W->isVisible());
  EXPECT_EQ(Main->CompMess(), fmCompMess);
  // The matrix button shows its window without waiting.
  Main->show();
  Main->SpeedButton2->click();
  EXPECT_TRUE(fmMatrix->isVisible());
  bool Closed = false;
  QObject::connect(Main, &TfmCalc::Closed, [&Closed] { Closed = true; });
  const QPointF Centre = QRectF(Main->NxSwitch2->rect()).center();
  QMouseEvent Press(QEvent::MouseButtonPress, Centre, Centre, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent Release(QEvent::MouseButtonRelease, Centre, Centre, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(Main->NxSwitch2, &Press);
  QCoreApplication::sendEvent(Main->NxSwitch2, &Release);
  EXPECT_TRUE(Closed);
  DestroyStartUpWindows();
  EXPECT_EQ(fmCalc, nullptr);
}

TEST_F(CalcWindowTest, GraphicsPageKeepsStepsPerPlotKind) {
  TfmCalc& W = Open();
  W.Edit1->setText("x^2");
  W.pcCalc->setCurrentIndex(4);  // as the user moves there
  EXPECT_EQ(EngineState.ExprStr, "x^2");
  EXPECT_EQ(W.Graphics->edLegend->text(), "f(x^2)");
  EXPECT_EQ(W.Graphics->edTitle->text(), "");  // a curve has a legend, no title
  EXPECT_FALSE(W.Graphics->Panel1->isHidden());
  W.Graphics->edStepsX->setText("500");
  W.Graphics->rgPlot->SetItemIndex(4);
  EXPECT_EQ(W.Graphics->edStepsX->text(), "360");
  W.Graphics->edStepsY->setText("1");  // kinds 0 and 4 allow it
  EXPECT_EQ(W.Graphics->StepsY[4], 1);
  W.Graphics->rgPlot->SetItemIndex(2);
  W.Graphics->edStepsY->setText("1");  // below 2 for contours: not taken
  EXPECT_EQ(W.Graphics->StepsY[2], 40);
  W.Graphics->rgPlot->SetItemIndex(0);
  EXPECT_EQ(W.Graphics->edStepsX->text(), "500");
  W.pcCalc->setCurrentIndex(0);
  EXPECT_TRUE(W.Graphics->Panel1->isHidden());
}
