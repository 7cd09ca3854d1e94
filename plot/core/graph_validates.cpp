/*
 * Parses and range-checks numbers typed into dialog line edits, for whole and real numbers.
 * ParseInt and ParseReal are plugged into TGraphValidate, instantiated for int and double, whose
 * InRange reads the edit, stores the value and asks Accepts. TIntValidate and TRealValidate settle
 * the initial text in their constructors and filter each edit in TextChanged through
 * NumberValidate::TakeChange. IsInRange reports a failure with a message and puts the focus back
 * on the field. TIntRule and TRealRule give the same parsing and range texts for rules that hold
 * their bounds as doubles.
 */
#include "plot/core/graph_validates.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/flag_guard.h"
#include "platform/form.h"
#include "plot/core/graph_utils.h"

namespace GraphValidates {

namespace {
const QString Infinity = QStringLiteral("\u221E");

bool IsSign(QChar C) { return C == u'+' || C == u'-'; }

// Takes a change of the field's text under Rule; a refusal is told in the error box.
void TakeChange(QLineEdit* Edit, QString& LastText, const NumberValidate::TFieldRule& Rule) {
  QString Why;
  NumberValidate::TakeChange(Edit, LastText, Rule, Why);
  if (!Why.isEmpty()) MessageDlg(Why, mtError, mbOK);
}

}  // namespace

// No blanks are accepted. Pos is the 1-based position of the first offending character, n + 1 when
// the text ends too early, and 0 on success: "12a" gives 3, "-" gives 2 and "" gives 1.
bool ParseInt(const QString& Text, int& Value, int& Pos) {
  qsizetype i = 0, n = Text.size();
  bool Negative = false;
  if (i < n && IsSign(Text[i])) Negative = Text[i++] == u'-';
  if (i == n) {
    Pos = static_cast<int>(n + 1);
    return false;
  }
  long long V = 0;
  for (; i < n; ++i) {
    QChar C = Text[i];
    if (C.unicode() < '0' || C.unicode() > '9') {
      Pos = static_cast<int>(i + 1);
      return false;
    }
    V = V * 10 + (C.unicode() - '0');
    // The magnitude is checked after every digit, so it never outgrows long long. 2147483648 is
    // allowed only when negative: "-2147483648" parses, while "2147483648" fails at its last digit
    // with Pos 10.
    if (V > 2147483648LL || (!Negative && V > 2147483647LL)) {
      Pos = static_cast<int>(i + 1);
      return false;
    }
  }
  Value = static_cast<int>(Negative ? -V : V);
  Pos = 0;
  return true;
}

bool ParseInt(const QString& Text, int& Value) {
  int Pos;
  return ParseInt(Text, Value, Pos);
}

QString IntRangeText(const QString& Caption, int Min, int Max) {
  return Caption + QStringLiteral(" must be in the range [") + QString::number(Min) +
         QStringLiteral("..") + QString::number(Max) + u']';
}

// NaN is refused, but infinities pass here. TRealRule refuses them separately.
bool ParseReal(const QString& Text, double& Value) {
  double V;
  if (!TryGraphTextToFloat(Text, V) || std::isnan(V)) return false;
  Value = V;
  return true;
}

// --- What both share ---------------------------------------------------------------------------

template <class T, bool (*Parse)(const QString&, T&)>
bool TGraphValidate<T, Parse>::InRange() {
  T V;
  // Value takes any number that reads, even one out of range.
  if (!this->Read(V)) return false;
  this->Value = V;
  return Accepts(V);
}

template <class T, bool (*Parse)(const QString&, T&)>
void TGraphValidate<T, Parse>::FocusEdit() {
  FocusRefused(this->Edit);
}

template <class T, bool (*Parse)(const QString&, T&)>
bool TGraphValidate<T, Parse>::IsValid() {
  if (InRange()) return true;
  // Unlike IsInRange, this only beeps and refocuses, without a message.
  ErrorBeep();
  FocusEdit();
  return false;
}

// The template's members are defined only in this file, so these two instantiations are what other
// files link against.
template class TGraphValidate<int, ParseInt>;
template class TGraphValidate<double, ParseReal>;

// --- Whole numbers ------------------------------------------------------------------------------

TIntValidate::TIntValidate(int AMin, int AMax, QLineEdit* AEdit, QWidget* AForm,
                           const QString& ACaption)
    : TGraphValidate(AMin, AMax, AEdit, AForm, ACaption) {
  if (!Edit) return;
  QString T = Edit->text();
  // Drop what does not belong until the rest reads as a number. Every round removes one
  // character, so this ends, also for a lone sign whose fault lies past the end.
  int V, Pos;
  // For example, "1x2" fails at Pos 2 and loses the 'x', leaving "12". A lone "-" fails at Pos 2,
  // which is clamped to index 0, so the text ends up empty.
  while (!T.isEmpty() && !ParseInt(T, V, Pos))
    T.remove(std::clamp<qsizetype>(Pos - 1, 0, T.size() - 1), 1);
  // Only LastText gets the cleaned text; the edit's own text is left unchanged.
  LastText = T;
}

void TIntValidate::TextChanged() {
  if (!Edit) return;
  TakeChange(Edit, LastText, {IntBadCharPos, true, false, Caption, [this] {
                                return IntRangeText(Caption, Min, Max);
                              }});
}

bool TIntValidate::IsInRange() {
  if (InRange()) return true;
  MessageDlg(IntRangeText(Caption, Min, Max), mtError, mbOK);
  FocusEdit();
  return false;
}

// --- Real numbers -------------------------------------------------------------------------------

TRealValidate::TRealValidate(double AMin, double AMax, QLineEdit* AEdit, QWidget* AForm,
                             const QString& ACaption)
    : TGraphValidate(AMin, AMax, AEdit, AForm, ACaption) {
  if (!Edit) return;
  double V;
  // Unreadable real text is cleared whole, whereas the integer field drops characters one by one.
  if (!ParseReal(Edit->text(), V)) Edit->setText(QString());
  LastText = Edit->text();
}

int TRealValidate::BadCharPos(const QString& Text) const {
  // An infinity, as the bounds are written, may stand alone.
  if (!Text.isEmpty() && (IsSign(Text[0]) ? Text.mid(1) : Text) == Infinity) return 0;
  return NumberValidate::RealBadCharPos(Text);
}

void TRealValidate::TextChanged() {
  if (!Edit) return;
  TakeChange(Edit, LastText,
             {[this](const QString& Text) { return BadCharPos(Text); }, false, true, Caption,
              [this] { return RealRangeText(Caption, Min, Max, ExclusiveMin); }});
  double V;
  if (ParseReal(Edit->text(), V)) Value = V;
}

bool TRealValidate::Accepts(double V) const {
  // Only the lower bound can be open: with Min 0 and ExclusiveMin set, 0 is refused and 1e-300
  // accepted. Max is always included.
  return (ExclusiveMin ? Min < V : Min <= V) && V <= Max;
}

bool TRealValidate::IsInRange() {
  if (InRange()) return true;
  // A number no Double holds is told so, not given a range it may well lie in.
  const QString Beyond = Edit ? NumberValidate::BeyondTypeText(Caption, Edit->text()) : QString();
  // An empty field with MessageWhenEmpty false gets no message, only the focus.
  if (!Beyond.isEmpty())
    MessageDlg(Beyond, mtError, mbOK);
  else if (Edit && (MessageWhenEmpty || !Edit->text().isEmpty()))
    MessageDlg(RealRangeText(Caption, Min, Max, ExclusiveMin), mtError, mbOK);
  FocusEdit();
  return false;
}

// --- Rules of the number fields -----------------------------------------------------------------

QString RealRangeText(const QString& Caption, double Min, double Max, bool ExclusiveMin) {
  return Caption +
         (ExclusiveMin ? QStringLiteral(" must be in the range [ > ")
                       : QStringLiteral(" must be in the range [")) +
         FloatToEditStr(8, 1, Min) + QStringLiteral(" ... ") + FloatToEditStr(8, 1, Max) + u']';
}

QString RealText(double Value) {
  if (!std::isfinite(Value)) return FloatToEditStr(8, 1, Value);
  // Finite values get 7 significant digits in upper case, so 1.5e-10 becomes "1.5E-10".
  return QString::number(Value, 'g', 7).toUpper();
}

bool TIntRule::Parse(const QString& Text, double& Value) const {
  int V = 0;
  // Blanks around the number are allowed here, though ParseInt itself refuses them.
  if (!ParseInt(Text.trimmed(), V)) return false;
  Value = V;
  return true;
}

QString TIntRule::RangeText() const {
  // The double bounds are cast to int for the message.
  return IntRangeText(Caption, static_cast<int>(Min), static_cast<int>(Max));
}

bool TRealRule::Parse(const QString& Text, double& Value) const {
  double V = 0;
  // An infinity typed is no value a field holds.
  if (!ParseReal(Text, V) || !std::isfinite(V)) return false;
  Value = V;
  return true;
}

QString TRealRule::RangeText() const {
  // The field takes no infinity typed: an infinite bound is written as the largest number.
  constexpr double Largest = std::numeric_limits<double>::max();
  // For example, an infinite Max is shown as the largest finite double.
  return RealRangeText(Caption, std::max(Min, -Largest), std::min(Max, Largest), OpenMin);
}

}  // namespace GraphValidates
