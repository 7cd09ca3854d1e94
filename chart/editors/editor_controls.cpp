/*
 * Builds the named Qt controls that the chart editor pages lay out. It also supplies
 * TChartNumberRule, the number rule their edits use to parse entries and word refusals. SpinEdit
 * and RealEdit give each new edit a chart rule, and ChartRule lets a page reach or install that
 * rule later to set its messages. MarginRefusal checks a pair of opposite margins against 100
 * percent.
 */
#include "chart/editors/editor_controls.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "chart/editors/axis_texts.h"
#include "platform/app_services.h"
#include "platform/controls.h"
#include "platform/number_validate.h"

bool TChartNumberRule::Parse(const QString& Text, double& Value) const {
  // Blank text counts as 0 only when EmptyIsZero is set; otherwise the base rule decides.
  if (EmptyIsZero && Text.trimmed().isEmpty()) {
    Value = 0;
    return true;
  }
  return TNumberRule::Parse(Text, Value);
}

QString TChartNumberRule::RefusalText(const QString& Text) const {
  // The reason for the trimmed text is substituted into Frame with arg.
  return Frame.arg(Refusal(Text.trimmed()));
}

// Checks run in order. Unparsable text comes first, with integer wording for whole rules, then
// type-range text, then the reader's own error. After that come BelowMessage for values under Min,
// then RangeMessage, then generic range text. For a whole 0..100 rule, "150" parses and yields
// "Value must be between 0 and 100".
QString TChartNumberRule::Refusal(const QString& T) const {
  double V = 0;
  if (!Parse(T, V)) {
    if (Whole) return QStringLiteral("'%1' is not a valid integer value").arg(T);
    if (QString Beyond = NumberValidate::BeyondTypeText(Caption, T); !Beyond.isEmpty())
      return Beyond;
    QString Error;
    ReadNumberText(T, Error);
    return Error.isEmpty() ? QStringLiteral("'%1' is not a valid number").arg(T) : Error;
  }
  if (V < Min && !BelowMessage.isEmpty()) return BelowMessage;
  if (!RangeMessage.isEmpty()) return RangeMessage;
  return QStringLiteral("Value must be between %1 and %2").arg(Format(Min), Format(Max));
}

QString TChartNumberRule::Format(double Value) const {
  return Whole ? TNumberRule::Format(Value) : NumberText(Value);
}

// A rule of another type is replaced by a chart rule with the same Whole, Min, Max and Caption.
// The edit takes ownership, and the returned reference points at the rule the edit holds.
TChartNumberRule& ChartRule(TNumberEdit* Edit) {
  auto* R = dynamic_cast<TChartNumberRule*>(&Edit->Rule());
  if (!R) {
    auto Made = std::make_unique<TChartNumberRule>(Edit->Rule().Whole, Edit->Rule().Min,
                                                   Edit->Rule().Max, Edit->Rule().Caption);
    R = Made.get();
    Edit->SetRule(std::move(Made));
  }
  return *R;
}

// Returns empty while the two margins sum to less than 100. An even Index names the left/right
// pair and an odd one the top/bottom pair. For example, Index 0 with 60 and 40 reaches 100, so the
// left/right text is returned.
QString MarginRefusal(int Index, int Value, int Opposite) {
  if (Value + Opposite < 100) return {};
  return Index % 2 == 0 ? QStringLiteral("Left and Right Margins together must be below 100%")
                        : QStringLiteral("Top and Bottom Margins together must be below 100%");
}

QLabel* AddLabelled(QGridLayout* Grid, int Row, const QString& Caption, QWidget* Control) {
  auto* L = new QLabel(Caption, Grid->parentWidget());
  // The buddy makes the label's & mnemonic move focus to the control in column 1.
  L->setBuddy(Control);
  Grid->addWidget(L, Row, 0);
  Grid->addWidget(Control, Row, 1);
  return L;
}

QCheckBox* CheckBox(QWidget* Parent, const QString& Caption, const char* Name) {
  auto* C = new QCheckBox(Caption, Parent);
  C->setObjectName(QLatin1String(Name));
  return C;
}

TNumberEdit* SpinEdit(QWidget* Parent, const char* Name, int Min, int Max, int Increment) {
  auto* E = new TNumberEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  E->SetRule(std::make_unique<TChartNumberRule>(true, Min, Max));
  E->SetLive(true);
  E->SetSpin(Increment);
  E->setMaximumWidth(80);
  return E;
}

TNumberEdit* RealEdit(QWidget* Parent, const char* Name, double Min, double Max) {
  auto* E = new TNumberEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  E->SetRule(std::make_unique<TChartNumberRule>(false, Min, Max));
  E->SetLive(true);
  return E;
}

QPushButton* Button(QWidget* Parent, const QString& Caption, const char* Name) {
  auto* B = new QPushButton(Caption, Parent);
  B->setObjectName(QLatin1String(Name));
  return B;
}

QComboBox* ComboBox(QWidget* Parent, const char* Name, const QStringList& Items) {
  auto* C = new QComboBox(Parent);
  C->setObjectName(QLatin1String(Name));
  C->addItems(Items);
  return C;
}

TRadioGroup* RadioGroup(QWidget* Parent, const char* Name, const QString& Caption,
                        const QStringList& Items) {
  auto* G = new TRadioGroup(Parent);
  G->setObjectName(QLatin1String(Name));
  G->SetCaption(Caption);
  G->SetItems(Items);
  return G;
}
