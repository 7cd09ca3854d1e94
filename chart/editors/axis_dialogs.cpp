/*
 * Builds the axis range-end dialog and the axis increment dialog. The range end takes a number, or
 * a date and a time. The increment takes a number, or either a standard date-time step or a custom
 * count of days and a time. FormShow installs on each edit a TAxisTextRule that reads with the
 * same reader ReadValue later uses, so a text is refused for the reason OK would give. On OK,
 * FormCloseQuery calls ReadValue, which reads the text, applies the caller's check and only then
 * stores the value. A refusal shows the reason, puts focus back in the field and keeps the dialog
 * open.
 */
#include "chart/editors/axis_dialogs.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "chart/editors/axis_texts.h"
#include "chart/editors/editor_controls.h"
#include "chart/editors/pen_dialogs.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/number_edit.h"

namespace {
// What the dialogs' edits take: a number, a date, a time or a step, read by the axis texts' own
// readers, so that a text is refused as its edit is left for the reason OK would give. Only a
// number's characters are vetted as typed; a date or a time passes through any text on its way.
class TAxisTextRule : public TNumberRule {
 public:
  using TReader = std::function<std::optional<double>(const QString&, QString&)>;
  // The base rule is given the whole range of double, so any limit comes from the reader or from
  // the dialog's check.
  TAxisTextRule(TReader Read, std::function<QString(double)> Show, bool Number)
      : TNumberRule(false, -HUGE_VAL, HUGE_VAL),
        FRead(std::move(Read)),
        FShow(std::move(Show)),
        FNumber(Number) {}
  int BadCharPos(const QString& Text) const override {
    // For a date or a time this returns 0 whatever the text holds, so its characters are not
    // vetted as they are typed.
    return FNumber ? TNumberRule::BadCharPos(Text) : 0;
  }
  bool Parse(const QString& Text, double& Value) const override {
    QString Error;
    // The reader's error text is dropped here, and on failure Value is left untouched.
    const std::optional<double> V = FRead(Text, Error);
    if (V) Value = *V;
    return V.has_value();
  }
  QString RefusalText(const QString& Text) const override {
    QString Error;
    // The text is read a second time only to obtain the reader's reason; the value is thrown away.
    FRead(Text, Error);
    return IncorrectValueText(Error);
  }
  QString Format(double Value) const override { return FShow(Value); }

 private:
  TReader FRead;
  std::function<QString(double)> FShow;
  bool FNumber;
};

void SetTextRule(TNumberEdit* E, TAxisTextRule::TReader Read, std::function<QString(double)> Show,
                 bool Number = false) {
  E->SetRule(std::make_unique<TAxisTextRule>(std::move(Read), std::move(Show), Number));
}

// A field's check that tells the dialog's own refusal as OK would, read at each call so the
// check set after the dialog was built counts.
std::function<QString(double)> ToldAsIncorrect(const std::function<QString(double)>& Check) {
  // Check is captured by reference, so the dialog member must outlive the edit. An unset check or
  // an empty reason yields an empty string, which accepts the value.
  return [&Check](double V) {
    const QString Why = Check ? Check(V) : QString();
    return Why.isEmpty() ? Why : IncorrectValueText(Why);
  };
}

TNumberEdit* Edit(QWidget* Parent, const char* Name, const QString& Hint) {
  auto* E = new TNumberEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  E->setToolTip(Hint);
  // Room for a full-precision number or a date with its time.
  E->setMinimumWidth(
      E->fontMetrics().horizontalAdvance(QStringLiteral("-0.00000000000000000E+000")));
  return E;
}

// OK and Cancel on a row of their own. OK closes only once the form's check takes the value.
void OkCancel(TForm& Form, QBoxLayout* Layout, QPushButton*& Ok, QPushButton*& Cancel) {
  Ok = Button(&Form, QStringLiteral("OK"), "BOk");
  Cancel = Button(&Form, QStringLiteral("Cancel"), "BCancel");
  Ok->setDefault(true);
  auto* Row = new QHBoxLayout;
  Row->addStretch();
  Row->addWidget(Ok);
  Row->addWidget(Cancel);
  Layout->addLayout(Row);
  // These results are what FormCloseQuery sees through ModalResult.
  Form.SetButtonModalResult(Ok, mrOk);
  Form.SetButtonModalResult(Cancel, mrCancel);
}
}  // namespace

QString IncorrectValueText(const QString& Reason) {
  return QStringLiteral("Incorrect value. Reason: %1").arg(Reason);
}

void ShowIncorrectValue(const QString& Reason) {
  MessageDlg(IncorrectValueText(Reason), mtError, mbOK);
}

// --- Range end ---------------------------------------------------------------------------------

TAxisMaxMin::TAxisMaxMin(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("AxisMaxMin"));
  setWindowTitle(QStringLiteral("Axis Maximum and Minimum"));
  SetBorderStyle(bsDialog);
  auto* Main = new QVBoxLayout(this);
  auto* Grid = new QGridLayout;
  EDate = Edit(this, "EDate", QStringLiteral("Enter Date"));
  ETime = Edit(this, "ETime", QStringLiteral("Enter Time"));
  LDate = AddLabelled(Grid, 0, QStringLiteral("&Date:"), EDate);
  LTime = AddLabelled(Grid, 1, QStringLiteral("&Time:"), ETime);
  Main->addLayout(Grid);
  Main->addStretch(1);
  OkCancel(*this, Main, BOk, BCancel);
}

void TAxisMaxMin::FormCloseQuery(bool& CanClose) {
  // Only OK reads the fields; Cancel or closing the window leaves MaxMin unchanged.
  if (ModalResult() == mrOk) CanClose = ReadValue();
}

void TAxisMaxMin::FormShow() {
  if (IsDateTime) {
    // A value below one day is a time alone: there is no date to show.
    const bool HasDate = MaxMin >= 1;
    // The rules are set again on every show, because IsDateTime and HasDate decide which reader
    // applies.
    SetTextRule(EDate, ReadDateTimeText, DateText);
    // Beside a date, no time is midnight.
    SetTextRule(
        ETime,
        [HasDate](const QString& Text, QString& Error) {
          // When no date is shown, an empty time goes to ReadTimeText like any other text.
          return HasDate && Text.trimmed().isEmpty() ? std::optional<double>(0)
                                                     : ReadTimeText(Text, Error);
        },
        TimeText);
    LDate->setText(QStringLiteral("&Date:"));
    EDate->setToolTip(QStringLiteral("Enter Date"));
    LDate->setVisible(HasDate);
    EDate->setVisible(HasDate);
    EDate->setText(HasDate ? DateText(MaxMin) : QString());
    LTime->setVisible(true);
    ETime->setVisible(true);
    ETime->setText(TimeText(MaxMin));
  } else {
    SetTextRule(EDate, ReadNumberText, NumberText, true);
    // Only the number path checks as the user types; for a date or a time, the check runs in
    // ReadValue alone.
    EDate->OnCheck = ToldAsIncorrect(Check);
    LDate->setText(QStringLiteral("Value:"));
    EDate->setToolTip(QString());
    LDate->setVisible(true);
    EDate->setVisible(true);
    EDate->setText(NumberText(MaxMin));
    LTime->setVisible(false);
    ETime->setVisible(false);
  }
  // These remembered texts let OK with untouched fields keep MaxMin as it was, instead of
  // replacing it with whatever the shown text reads back to.
  FShownDate = EDate->text();
  FShownTime = ETime->text();
  (EDate->isVisible() ? EDate : ETime)->setFocus();
  // Hidden rows give their room back.
  adjustSize();
}

bool TAxisMaxMin::ReadValue() {
  if (EDate->text() == FShownDate && ETime->text() == FShownTime) return true;
  QString Error;
  std::optional<double> V;
  // There are three readings: a plain number from the date edit; the date and the time joined by
  // one space while the date row is shown; or the time alone.
  if (!IsDateTime)
    V = ReadNumberText(EDate->text(), Error);
  else if (EDate->isVisibleTo(this))
    V = ReadDateTimeText(EDate->text().trimmed() + u' ' + ETime->text().trimmed(), Error);
  else
    V = ReadTimeText(ETime->text(), Error);
  // A refusal leaves the user in the field that holds the value.
  QWidget* Field = EDate->isVisibleTo(this) ? EDate : ETime;
  if (!V) {
    ShowIncorrectValue(Error);
    FocusRefused(Field);
    return false;
  }
  // The caller's check runs only on a value that has already been read; an empty reason accepts
  // it.
  if (const QString Why = Check ? Check(*V) : QString(); !Why.isEmpty()) {
    ShowIncorrectValue(Why);
    FocusRefused(Field);
    return false;
  }
  // MaxMin is written only after both the reading and the check have passed.
  MaxMin = *V;
  return true;
}

// --- Increment ---------------------------------------------------------------------------------

TAxisIncrement::TAxisIncrement(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("AxisIncrement"));
  setWindowTitle(QStringLiteral("Axis Increment"));
  SetBorderStyle(bsDialog);
  auto* Main = new QVBoxLayout(this);
  GBIncrement = new QGroupBox(QStringLiteral("Increment:"), this);
  GBIncrement->setObjectName(QStringLiteral("GBIncrement"));
  auto* Grid = new QGridLayout(GBIncrement);
  RBStandard = new QRadioButton(QStringLiteral("&Standard:"), GBIncrement);
  RBStandard->setObjectName(QStringLiteral("RBStandard"));
  RBCustom = new QRadioButton(QStringLiteral("&Custom:"), GBIncrement);
  RBCustom->setObjectName(QStringLiteral("RBCustom"));
  CBSteps = new QComboBox(GBIncrement);
  CBSteps->setObjectName(QStringLiteral("CBSteps"));
  for (int i = 0; i < NumDateTimeSteps; ++i) CBSteps->addItem(DateTimeStepName(i));
  ECustom = Edit(GBIncrement, "ECustom", QString());
  Grid->addWidget(RBStandard, 0, 0);
  Grid->addWidget(CBSteps, 0, 1);
  Grid->addWidget(RBCustom, 1, 0);
  Grid->addWidget(ECustom, 1, 1);
  Grid->setColumnStretch(1, 1);
  Main->addWidget(GBIncrement);
  CBExact = CheckBox(this, QStringLiteral("&Exact Date Time"), "CBExact");
  Main->addWidget(CBExact);
  Main->addStretch(1);
  OkCancel(*this, Main, BOk, BCancel);

  // These handlers are hooked to clicked rather than toggled, so the setChecked calls in FormShow
  // do not run them.
  On(RBStandard, &QRadioButton::clicked, this, [this] { RBStandardClick(); });
  On(RBCustom, &QRadioButton::clicked, this, [this] { RBCustomClick(); });
  On(CBExact, &QCheckBox::clicked, this, [this] { CBExactClick(); });
  // Because OnCheck is captured by reference, the check that EditAxisIncrement sets after
  // construction is the one that counts.
  ECustom->OnCheck = ToldAsIncorrect(OnCheck);
}

void TAxisIncrement::FormCloseQuery(bool& CanClose) {
  if (ModalResult() == mrOk) CanClose = ReadValue();
}

void TAxisIncrement::FormShow() {
  // The step choice and the exact box exist only for a date-time axis; a numeric axis shows just
  // the custom edit.
  CBExact->setVisible(IsDateTime);
  RBStandard->setVisible(IsDateTime);
  RBCustom->setVisible(IsDateTime);
  CBSteps->setVisible(IsDateTime);
  if (IsDateTime)
    SetTextRule(ECustom, ReadIncrementText,
                [](double V) { return IncrementText(true, false, V, QString()); });
  else
    SetTextRule(ECustom, ReadNumberText, NumberText, true);
  if (!IsDateTime) {
    ECustom->setToolTip(QString());
    ECustom->setEnabled(true);
    ECustom->setText(NumberText(Increment));
    ECustom->setFocus();
    adjustSize();
    return;
  }
  ECustom->setToolTip(QStringLiteral("Enter [Number of Days] [hh:mm:ss]"));
  CBExact->setChecked(IsExact);
  // A standard step is shown only when the increment is exact and IStep lies in
  // 0..NumDateTimeSteps - 1; any other case shows the custom text.
  if (IsExact && IStep >= 0 && IStep < NumDateTimeSteps) {
    RBStandard->setChecked(true);
    CBSteps->setEnabled(true);
    CBSteps->setCurrentIndex(IStep);
    ECustom->clear();
    ECustom->setEnabled(false);
  } else {
    RBCustom->setChecked(true);
    // Index -1 leaves no step selected; RBStandardClick then picks the first step.
    CBSteps->setCurrentIndex(-1);
    CBSteps->setEnabled(false);
    ECustom->setEnabled(true);
    ECustom->setText(IncrementText(true, false, Increment, QString()));
  }
  adjustSize();
}

void TAxisIncrement::RBStandardClick() {
  RBStandard->setChecked(true);
  CBSteps->setEnabled(true);
  if (CBSteps->currentIndex() < 0) CBSteps->setCurrentIndex(0);
  ECustom->setEnabled(false);
}

void TAxisIncrement::RBCustomClick() {
  RBCustom->setChecked(true);
  CBSteps->setEnabled(false);
  ECustom->setEnabled(true);
  // The edit reads back what it shows: days and a time, never a step's name.
  ECustom->setText(IncrementText(IsDateTime, false, Increment, QString()));
}

void TAxisIncrement::CBExactClick() {
  // Unchecking falls back to the custom increment; checking the box leaves the current choice
  // alone.
  if (!CBExact->isChecked()) RBCustomClick();
}

bool TAxisIncrement::ReadValue() {
  if (IsDateTime && RBStandard->isChecked()) {
    const int I = CBSteps->currentIndex();
    // A standard choice with no valid step refuses OK without showing a message.
    if (I < 0 || I >= NumDateTimeSteps) return false;
    IStep = I;
    Increment = DateTimeStep[I];
  } else {
    QString Error;
    const auto V = IsDateTime ? ReadIncrementText(ECustom->text(), Error)
                              : ReadNumberText(ECustom->text(), Error);
    if (!V) {
      ShowIncorrectValue(Error);
      FocusRefused(ECustom);
      return false;
    }
    if (const QString Why = OnCheck ? OnCheck(*V) : QString(); !Why.isEmpty()) {
      ShowIncorrectValue(Why);
      FocusRefused(ECustom);
      return false;
    }
    Increment = *V;
    // IStep is recomputed from the custom value, so a custom increment that matches a step's size
    // is remembered as that step.
    IStep = DateTimeStepIndex(Increment);
  }
  // IsExact is stored only for a date-time axis; for a number it keeps the value the caller gave.
  if (IsDateTime) IsExact = CBExact->isChecked();
  return true;
}

bool EditAxisIncrement(QWidget* Owner, const QString& Caption, bool DateTime, bool& Exact,
                       double& Increment, std::function<QString(double)> Check) {
  TAxisIncrement D(Owner);
  D.OnCheck = std::move(Check);
  D.setWindowTitle(Caption);
  D.IsDateTime = DateTime;
  D.IsExact = Exact;
  D.Increment = Increment;
  // A numeric axis starts at dtNone, since it has no step to show.
  D.IStep = DateTime ? DateTimeStepIndex(Increment) : dtNone;
  // Anything but OK returns false and leaves Exact and Increment as the caller passed them.
  if (RunChartModal(D) != mrOk) return false;
  Exact = D.IsExact;
  Increment = D.Increment;
  return true;
}
