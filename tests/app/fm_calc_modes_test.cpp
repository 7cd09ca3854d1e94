// The paired display controls, the digit and bit spinner, the complex switch and its notice, and
// the font-size spinner.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "app/calc/fm_comp_mess.h"
#include "app/common/calc_controls.h"
#include "app/graphics/graphics_page.h"
#include "calc_test_support.h"
#include "widgets/nx_label.h"

// Eng notation has a minimum digit count: Digits starts at 5, under that minimum, so the switch
// raises the count, both spinners and the lower bound of udDigits to 11.
TEST_F(CalcWindowTest, PairedGroupsStayEqualAndNotationBoundsTheDigits) {
  TfmCalc& W = Open();
  ASSERT_TRUE(Enter("2"));
  W.Digits = 5;
  W.rgNotation2->SetItemIndex(2);  // Eng, clicked on "Ex-calc"
  // Choosing an item on rgNotation2 must set the same index on rgNotation and pass it on to
  // EngineSettings.DisplayMode.
  EXPECT_EQ(W.rgNotation->ItemIndex(), 2);
  EXPECT_EQ(EngineSettings.DisplayMode, 2);
  EXPECT_EQ(W.MinDigits, 11);
  EXPECT_EQ(W.Digits, 11);
  EXPECT_EQ(W.udDigits->Position(), 11);
  EXPECT_EQ(W.UpDown2->Position(), 11);
  EXPECT_EQ(W.udDigits->Min(), 11);

  // Leaving Eng drops that minimum, so udDigits can go below 11 again.
  W.rgNotation->SetItemIndex(1);
  EXPECT_EQ(W.rgNotation2->ItemIndex(), 1);
  EXPECT_EQ(W.Edit2->text(), "2.0");  // every display control shows the previous result again
  // Each step lowers the count by one: 11 - 8 = 3, and UpDown2 follows the change made on
  // udDigits.
  for (int I = 0; I < 8; ++I) W.udDigits->Step(btPrev);
  EXPECT_EQ(W.Digits, 3);
  EXPECT_EQ(W.UpDown2->Position(), 3);

  W.rgAngle2->SetItemIndex(0);
  EXPECT_EQ(W.rgAngle->ItemIndex(), 0);
  EXPECT_EQ(EngineSettings.AngleMode, 0);
  W.cbEval2->setChecked(true);
  EXPECT_TRUE(W.cbEval->isChecked());
  // chHint and chHint2 mirror each other: unchecking one empties the tool tips, and checking the
  // other brings them back.
  W.chHint->click();
  EXPECT_FALSE(W.chHint2->isChecked());
  EXPECT_TRUE(W.sbEQ->toolTip().isEmpty());
  W.chHint2->click();
  EXPECT_EQ(W.sbStop->toolTip(), "Break culculation");
}

TEST_F(CalcWindowTest, BinaryRadixSnapsTheBitCount) {
  TfmCalc& W = Open();
  ASSERT_TRUE(Enter("5"));
  // Base 2 relabels the spinner as "Bits" and shows 5 padded to 32 binary digits, both on the
  // display and on the tape.
  W.rgBase->SetItemIndex(2);
  EXPECT_EQ(W.rgBase2->ItemIndex(), 2);
  EXPECT_EQ(W.lbDigits->Caption(), "Bits");
  EXPECT_EQ(W.udDigits->Position(), 32);
  EXPECT_EQ(W.Edit2->text(), "00000000000000000000000000000101 ");
  EXPECT_EQ(W.TapeLines().front(), "5 = 00000000000000000000000000000101 ; Base=2");

  std::vector<int> Down;
  // Stepping down from 32 goes 16, 8, 7, then stays at 7, the lowest count the spinner reaches
  // here.
  for (int I = 0; I < 4; ++I) {
    W.udDigits->Step(btPrev);
    Down.push_back(W.Bits);
  }
  EXPECT_EQ(Down, (std::vector<int>{16, 8, 7, 7}));
  // At 7 bits the value 5 is written as 0000101, so the display follows the bit count.
  EXPECT_EQ(W.Edit2->text(), "0000101 ");
  W.udDigits->Step(btNext);
  EXPECT_EQ(W.Bits, 8);
  // Steps on either spinner move Bits up the same way, 8 to 16 to 32, and each spinner shows the
  // new count.
  W.UpDown2->Step(btNext);
  EXPECT_EQ(W.Bits, 16);
  EXPECT_EQ(W.udDigits->Position(), 16);
  W.udDigits->Step(btNext);
  EXPECT_EQ(W.Bits, 32);
  EXPECT_EQ(W.Digits, 12);  // the decimal digit count is kept aside

  // The Digits value of 12, kept apart while in binary, returns to the spinner when base 0 is
  // chosen.
  W.rgBase->SetItemIndex(0);
  EXPECT_EQ(W.lbDigits2->Caption(), "Digits");
  EXPECT_EQ(W.udDigits->Position(), 12);
  // SnapBits maps 31 to 16, 15 to 8, 3 to 7, 9 to 16 and 17 to 32, and leaves 20 and 8 as they
  // are.
  for (int P : {31, 15, 3, 9, 17, 20, 8})
    EXPECT_EQ(TfmCalc::SnapBits(P), P == 31   ? 16
                                    : P == 15 ? 8
                                    : P == 3  ? 7
                                    : P == 9  ? 16
                                    : P == 17 ? 32
                                              : P);
}

TEST_F(CalcWindowTest, ComplexSwitchShowsTheNoticeOnceAndTrimsTheModes) {
  // The modal stub checks that the notice opens with chShow ticked, then accepts it;
  // Dialogs.ModalCount counts how often it ran.
  Dialogs.OnModal = [](QDialog& D) {
    auto& Notice = dynamic_cast<TfmCompMess&>(D);
    EXPECT_TRUE(Notice.chShow->isChecked());
    EXPECT_EQ(Notice.windowTitle(), "Complex Numbers");
    return int(QDialog::Accepted);
  };
  TfmCalc& W = Open();
  // Plot 4, base 1 and notation 3 are chosen first, so the complex switch has to move each of
  // them: radix and notation back to 0, and the plot from item 4 to item 3, with button 4
  // disabled.
  W.Graphics->rgPlot->SetItemIndex(4);
  W.rgBase->SetItemIndex(1);
  W.rgNotation->SetItemIndex(3);

  W.rgReal2->SetItemIndex(1);
  EXPECT_EQ(Dialogs.ModalCount, 1);
  EXPECT_TRUE(W.ComplexMode);
  EXPECT_EQ(W.rgReal->ItemIndex(), 1);
  EXPECT_EQ(ItemCount(W.rgBase), 1);
  EXPECT_EQ(ItemCount(W.rgBase2), 1);
  EXPECT_EQ(EngineSettings.Radix, 0);
  EXPECT_EQ(ItemCount(W.rgAngle), 1);
  EXPECT_EQ(EngineSettings.AngleMode, 0);
  EXPECT_EQ(ItemCount(W.rgNotation2), 3);
  EXPECT_EQ(W.rgNotation->ItemIndex(), 0);
  EXPECT_EQ(W.Graphics->rgPlot->ItemIndex(), 3);
  EXPECT_EQ(W.Graphics->rgPlot->Items()[3], "Surface Z=|f(X+Yi)|");
  EXPECT_FALSE(W.pnlComp->isHidden());
  EXPECT_TRUE(W.pnlBase2->isHidden());
  EXPECT_FALSE(W.Graphics->rgPlot->Buttons(4)->isEnabled());

  // Back to real and to complex again: the notice is not shown a second time in this run.
  W.rgReal->SetItemIndex(0);
  EXPECT_FALSE(W.ComplexMode);
  EXPECT_EQ(ItemCount(W.rgBase), 3);
  EXPECT_EQ(W.rgAngle2->Items()[1], "Deg");
  EXPECT_EQ(W.rgNotation->Items()[3], "Sxg");
  EXPECT_EQ(W.Graphics->rgPlot->Items()[1], "Contour Plot f(X,Y)");
  EXPECT_TRUE(W.pnlComp2->isHidden());
  // The second switch to complex opens no notice: ModalCount stays at 1.
  W.rgReal->SetItemIndex(1);
  EXPECT_EQ(Dialogs.ModalCount, 1);
  W.rgReal->SetItemIndex(0);
}

TEST_F(CalcWindowTest, NoticeSwitchedOffStaysOff) {
  Dialogs.OnModal = [](QDialog& D) {
    // Unticking chShow turns ShowComplexNotice off, and that setting and the complex form survive
    // CloseWindow and Open.
    dynamic_cast<TfmCompMess&>(D).chShow->setChecked(false);
    return int(QDialog::Accepted);
  };
  TfmCalc& W = Open();
  W.rgReal->SetItemIndex(1);
  EXPECT_FALSE(W.ShowComplexNotice);
  W.rgComplexForm2->SetItemIndex(0);
  EXPECT_EQ(W.rgComplexForm->ItemIndex(), 0);
  EXPECT_EQ(W.TapeLines().size(), 1);  // the form change writes its line
  CloseWindow();

  Open();
  EXPECT_FALSE(Window->ShowComplexNotice);
  EXPECT_EQ(Window->rgComplexForm->ItemIndex(), 0);  // the form survives a restart
  Window->rgReal->SetItemIndex(1);
  EXPECT_EQ(Dialogs.ModalCount, 1);
}

TEST_F(CalcWindowTest, FontSpinnerStaysWithinItsBounds) {
  TfmCalc& W = Open();
  // 100 steps each way pass both ends, so each edit's font stops at 72 points going up and at 6
  // going down.
  for (int I = 0; I < 100; ++I) W.SpinButton1Change(1);
  EXPECT_EQ(W.Edit1->font().pointSize(), 72);
  EXPECT_EQ(W.Edit2->font().pointSize(), 72);
  for (int I = 0; I < 100; ++I) W.SpinButton1Change(-1);
  EXPECT_EQ(W.Edit1->font().pointSize(), 6);
  EXPECT_EQ(W.Edit2->font().pointSize(), 6);
}

TEST_F(CalcWindowTest, ComplexModeEvaluatesWithItsOwnAnswer) {
  TfmCalc& W = Open();
  W.rgNotation->SetItemIndex(1);
  ASSERT_TRUE(Enter("7"));
  W.rgReal->SetItemIndex(1);
  // Enter must clear a break flag left set, or the new evaluation would stop at once.
  EngineSettings.BreakRequested = true;  // left over from an earlier calculation
  ASSERT_TRUE(Enter("comp(3, 4)"));
  EXPECT_FALSE(EngineSettings.BreakRequested);
  EXPECT_EQ(W.Edit2->text(), "3.0+4.0i");
  EXPECT_EQ(W.Edit2->palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(W.TapeLines().front(), "comp(3, 4) = 3.0+4.0i; ");
  // Complex results leave the real Ans at 7, the value entered before the switch.
  EXPECT_EQ(EngineState.Ans, 7);  // the real previous result is not touched
  // ? takes the previous complex result: (3+4i)*i = -4+3i.
  ASSERT_TRUE(Enter("?*comp(0,1)"));
  EXPECT_EQ(W.Edit2->text(), "-4.0+3.0i");

  // A failed entry returns false, writes the error with its position, and selects the operand at
  // fault in Edit1.
  EXPECT_FALSE(Enter("comp(1,0) / comp(0,0)"));
  EXPECT_TRUE(W.Edit2->text().startsWith("Division by zero: position "));
  EXPECT_EQ(W.Edit1->selectedText(), "comp(0,0)");
  EXPECT_FALSE(Enter("2+?"));  // no number literals in this mode
  EXPECT_TRUE(W.Edit2->text().contains(": position 1"));

  // The display form shows the previous complex result again and notes it on the tape.
  W.rgComplexForm->SetItemIndex(0);
  EXPECT_TRUE(W.Edit2->text().contains("*exp("));
  EXPECT_TRUE(W.TapeLines().front().startsWith("2+? = "));
  W.rgComplexForm2->SetItemIndex(1);
  EXPECT_EQ(W.Edit2->text(), "-4.0+3.0i");
  // Going back to real shows the real previous result, 7, again.
  W.rgReal->SetItemIndex(0);
  EXPECT_EQ(W.Edit2->text(), "7.0");
}
