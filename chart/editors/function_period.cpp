/*
 * Runs a modal dialog that edits a chart function's period, period style and alignment, then
 * writes all three back to the function in one update. EditFunctionPeriod copies the function's
 * values into a TFormPeriod. FormShow normalises them and fills the controls, and the control
 * handlers keep Period, PeriodStyle and PeriodAlign current while the dialog is open. A period is
 * either a whole count of points, typed into ENum or set to 0 by "All points", or a range value
 * chosen through EditPeriodRange, which is offered only when CanRange is set.
 */
#include "chart/editors/function_period.h"

#include <limits>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "chart/editors/axis_dialogs.h"
#include "chart/editors/axis_texts.h"
#include "chart/editors/editor_controls.h"
#include "chart/editors/pen_dialogs.h"
#include "platform/controls.h"
#include "platform/flag_guard.h"
#include "platform/number_text.h"

TFormPeriod::TFormPeriod(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("FormPeriod"));
  setWindowTitle(QStringLiteral("Function Period"));
  SetBorderStyle(bsDialog);
  auto* Grid = new QGridLayout(this);
  LCalc = new QLabel(this);
  LCalc->setObjectName(QStringLiteral("LCalc"));
  Grid->addWidget(LCalc, 0, 0, 1, 3);
  RBNum = new QRadioButton(QStringLiteral("&Number of points:"), this);
  RBNum->setObjectName(QStringLiteral("RBNum"));
  // A number of points is whole: "2.6" is no count.
  ENum = RealEdit(this, "ENum", 0);
  ENum->SetWhole(0, std::numeric_limits<int>::max());
  // The %1 in Frame takes the reason text of a refused value.
  ChartRule(ENum).Frame = QStringLiteral("Incorrect value. Reason: %1");
  ChartRule(ENum).BelowMessage = QLatin1String(FunctionPeriodMessage);
  ENum->setMaximumWidth(90);
  CBAll = CheckBox(this, QStringLiteral("&All points"), "CBAll");
  Grid->addWidget(RBNum, 1, 0);
  Grid->addWidget(ENum, 1, 1);
  Grid->addWidget(CBAll, 1, 2);
  RBRange = new QRadioButton(QStringLiteral("&Range of values:"), this);
  RBRange->setObjectName(QStringLiteral("RBRange"));
  BLabel = new QLabel(this);
  BLabel->setObjectName(QStringLiteral("BLabel"));
  BChange = Button(this, QStringLiteral("&Change..."), "BChange");
  Grid->addWidget(RBRange, 2, 0);
  Grid->addWidget(BLabel, 2, 1);
  Grid->addWidget(BChange, 2, 2);
  RGAlign =
      RadioGroup(this, "RGAlign", QStringLiteral("Alignment:"),
                 {QStringLiteral("&First"), QStringLiteral("C&enter"), QStringLiteral("&Last")});
  RGAlign->SetColumns(3);
  Grid->addWidget(RGAlign, 3, 0, 1, 3);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  BOk = Button(this, QStringLiteral("OK"), "BOk");
  BCancel = Button(this, QStringLiteral("Cancel"), "BCancel");
  Buttons->addWidget(BOk);
  Buttons->addWidget(BCancel);
  Grid->addLayout(Buttons, 4, 0, 1, 3);
  // OK and Cancel end the modal run with mrOk or mrCancel, which EditFunctionPeriod tests.
  SetButtonModalResult(BOk, mrOk);
  SetButtonModalResult(BCancel, mrCancel);

  On(RBNum, &QRadioButton::clicked, this, [this] { SetStyle(psNumPoints); });
  On(RBRange, &QRadioButton::clicked, this, [this] { SetStyle(psRange); });
  // ENum reads its value from Period and hands an accepted value back through OnApply, which also
  // brings the "All points" box and the range label into line.
  ENum->OnRead = [this] { return Period; };
  ENum->OnApply = [this](double V) {
    Period = V;
    ShowLabel();
  };
  On(CBAll, &QCheckBox::clicked, this, [this](bool On) {
    // Unchecking "All points" changes nothing; Period stays 0 until a count is typed or a range is
    // chosen.
    if (!On) return;
    ENum->setText(QStringLiteral("0"));
    Period = 0;
    ShowLabel();
  });
  On(RGAlign, &TRadioGroup::Click, this, [this] {
    // While FormShow fills the controls, Showing is set, so the click raised by SetItemIndex does
    // not write PeriodAlign; a negative index (no choice) is ignored.
    if (!Showing && RGAlign->ItemIndex() >= 0)
      PeriodAlign = TFunctionPeriodAlign(RGAlign->ItemIndex());
  });
  On(BChange, &QPushButton::clicked, this, [this] { BChangeClick(); });
}

void TFormPeriod::FormShow() {
  // Showing stays set until FormShow returns.
  TFlagGuard Guard(Showing);
  // Range mode without CanRange falls back to a count of points.
  if (PeriodStyle == psRange && !CanRange) PeriodStyle = psNumPoints;
  if (PeriodStyle == psNumPoints) {
    // A count of points is whole and never negative.
    if (Period < 0) Period = 0;
    // For example, 2.6 shows as 3, and -4 first becomes 0.
    Period = double(Round(Period));
  }
  RBRange->setChecked(PeriodStyle == psRange);
  RBNum->setChecked(PeriodStyle == psNumPoints);
  RGAlign->SetItemIndex(int(PeriodAlign));
  ENum->ShowValue(Period);
  // SetStyle runs after this and narrows BChange further to range mode only.
  EnableControls(CanRange, {RBRange, BChange, BLabel});
  SetStyle(PeriodStyle);
}

void TFormPeriod::SetStyle(TFunctionPeriodStyle Value) {
  PeriodStyle = Value;
  ENum->setEnabled(Value == psNumPoints);
  CBAll->setEnabled(Value == psNumPoints);
  // BChange needs both range mode and CanRange, so it stays off when range is not allowed.
  BChange->setEnabled(CanRange && Value == psRange);
  ShowLabel();
}

void TFormPeriod::ShowLabel() {
  // However the period came (typed, put back after a refusal, or from the range dialog).
  CBAll->setChecked(Period == 0);
  // IsDateTime and the "#,##0.###" pattern are passed through to IncrementText to format Period.
  BLabel->setText(IncrementText(IsDateTime, true, Period, QStringLiteral("#,##0.###")));
}

void TFormPeriod::BChangeClick() {
  // Editing a copy leaves Period unchanged when the range dialog is cancelled.
  double V = Period;
  if (!EditPeriodRange(this, V, IsDateTime)) return;
  Period = V;
  ShowLabel();
}

bool EditFunctionPeriod(QWidget* Owner, TChartFunction& Function, const QString& FunctionName,
                        bool CanRange, bool IsDateTime) {
  // The form works only on copies, and Function is not touched until OK.
  TFormPeriod F(Owner);
  F.Period = Function.Period();
  F.PeriodStyle = Function.PeriodStyle();
  F.PeriodAlign = Function.PeriodAlign();
  F.CanRange = CanRange;
  F.IsDateTime = IsDateTime;
  F.LCalc->setText(QStringLiteral("Calculate %1 every:").arg(FunctionName));
  // Any result other than mrOk returns false with the function unchanged.
  if (RunChartModal(F) != mrOk) return false;
  // One update, so that the function recomputes once with all three; the period first, for it
  // is the one the function may refuse, and then nothing is changed.
  Function.BeginUpdate();
  try {
    Function.SetPeriod(F.Period);
    Function.SetPeriodStyle(F.PeriodStyle);
    Function.SetPeriodAlign(F.PeriodAlign);
  } catch (...) {
    Function.EndUpdate();
    throw;
  }
  Function.EndUpdate();
  return true;
}

bool EditPeriodRange(QWidget* Owner, double& Period, bool IsDateTime) {
  // Exact is passed by reference to EditAxisIncrement; its value after the call is not used here.
  bool Exact = true;
  return EditAxisIncrement(
      Owner, QStringLiteral("Period range"), IsDateTime, Exact, Period,
      [](double V) { return V < 0 ? QString::fromLatin1(FunctionPeriodMessage) : QString(); });
}
