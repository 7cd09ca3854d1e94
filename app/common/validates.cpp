/*
 * Parses whole and real numbers from field text, and checks a numeric edit on every change of its
 * text. Listen connects the shared template to the field's textChanged. Each change then goes to
 * the subclass's CheckText, which first lets TakeText filter characters and refuse pastes, then
 * colours the field by whether the parsed value lies in its range. The window's saved handler runs
 * only when the check left the text as it was typed. Each subclass constructor settles the field's
 * first text before it calls Listen.
 */
#include "app/common/validates.h"

#include <QLineEdit>

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "platform/app_services.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"

namespace Validates {

namespace {

void SetFieldColor(QLineEdit* Edit, const QColor& Color) {
  QPalette P = Edit->palette();
  // Returns early when the field already has this colour, so checks that repeat the same state do
  // not call setPalette on each keystroke.
  if (P.color(QPalette::Base) == Color) return;
  P.setColor(QPalette::Base, Color);
  Edit->setPalette(P);
}

// Puts text into the field; its change event runs the validator again on the new text.
void SetFieldText(QLineEdit* Edit, const QString& Text) { Edit->setText(Text); }

}  // namespace

namespace {

// Refuses text with any character a whole number may not hold, then drops one leading plus, which
// from_chars does not accept, so "+" or "-" alone is no number. A value past int, such as
// "99999999999", comes back as TooLarge rather than as no number, and BeyondInt relies on that.
TTextNumber ReadInt(const QString& Text, int& Value) {
  if (Text.isEmpty() || IntBadCharPos(Text) != 0) return TTextNumber::NotNumber;
  std::string S = Text.toStdString();
  if (S[0] == '+') S.erase(0, 1);
  if (S.empty() || S == "-") return TTextNumber::NotNumber;
  int V = 0;
  const auto [Ptr, Ec] = std::from_chars(S.data(), S.data() + S.size(), V);
  if (Ec == std::errc::result_out_of_range) return TTextNumber::TooLarge;
  // Characters left after the parsed digits make the whole text no number, even when a prefix
  // parsed.
  if (Ec != std::errc() || Ptr != S.data() + S.size()) return TTextNumber::NotNumber;
  Value = V;
  return TTextNumber::Number;
}

// The same character test comes first; ReadTextNumber then gives the kind of result, which
// PastType reads for TooLarge and TooSmall.
TTextNumber ReadReal(const QString& Text, Extended& Value) {
  if (Text.isEmpty() || RealBadCharPos(Text) != 0) return TTextNumber::NotNumber;
  return ReadTextNumber(Text.toStdString(), Value);
}

// Overflow and underflow both count: "1E-5000" has no Extended value and still lies outside any
// range.
bool PastType(TTextNumber Read) {
  return Read == TTextNumber::TooLarge || Read == TTextNumber::TooSmall;
}

}  // namespace

bool ParseInt(const QString& Text, int& Value) {
  return ReadInt(Text, Value) == TTextNumber::Number;
}
bool ParseReal(const QString& Text, Extended& Value) {
  return ReadReal(Text, Value) == TTextNumber::Number;
}
// Reads into a throwaway value, because only the kind of failure matters here.
bool BeyondInt(const QString& Text) {
  int V = 0;
  return PastType(ReadInt(Text, V));
}
bool BeyondReal(const QString& Text) {
  Extended V = 0;
  return PastType(ReadReal(Text, V));
}

// --- What both share ---------------------------------------------------------------

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
TFieldValidate<T, Parse, Beyond>::TFieldValidate(T AMin, T AMax, QLineEdit* AEdit, QWidget* AForm,
                                                 const QString& ACaption, TNotifyEvent OnChange)
    : F(AMin, AMax, AEdit, AForm, ACaption), FSavedOnChange(std::move(OnChange)) {}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
TFieldValidate<T, Parse, Beyond>::~TFieldValidate() {
  // The connection's context is the edit, so it would otherwise live as long as the field and call
  // Changed on a destroyed validator.
  QObject::disconnect(FConnection);
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
void TFieldValidate<T, Parse, Beyond>::Listen() {
  // Connected with the edit as context, the check goes away with the field. Until then, the
  // destructor's disconnect is what stops it.
  FConnection = QObject::connect(F.Edit.data(), &QLineEdit::textChanged, F.Edit.data(),
                                 Guarded([this] { Changed(); }));
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
bool TFieldValidate<T, Parse, Beyond>::IsValid() {
  // Valid needs both a parse and the range. The value read is stored either way.
  T V = 0;
  const bool Parses = F.Read(V);
  F.Value = V;
  return Parses && F.Holds(V);
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
void TFieldValidate<T, Parse, Beyond>::ShowRange(T V) {
  SetFieldColor(F.Edit, F.Holds(V) ? FNormalColor : OutOfRangeColor);
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
void TFieldValidate<T, Parse, Beyond>::ShowText(const QString& Text) {
  T V = 0;
  // Traced for an int field with range 1..10: "12" parses and goes red through ShowRange, "-" does
  // not parse, has no bad character and is not past int, so it stays normal, and "99999999999" is
  // past int and goes red.
  const bool Parses = Parse(Text, V);
  F.Value = V;
  if (Parses)
    ShowRange(V);
  else
    // A number past the type lies outside any range; an empty text or the start of a number
    // ("-", ".", "1e-") is none yet, whatever the colour of the text it replaced.
    SetFieldColor(F.Edit, Beyond(Text) || BadCharPos(Text) != 0 ? OutOfRangeColor : FNormalColor);
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
bool TFieldValidate<T, Parse, Beyond>::TakeText(bool CheckDeletions) {
  // The rule given to TakeChange holds the subclass's character test, whether deletions are
  // checked, true for a non-integral T, the caption, and the range message used for a refused
  // paste.
  const NumberValidate::TFieldRule Rule{[this](const QString& Text) { return BadCharPos(Text); },
                                        CheckDeletions, !std::is_integral_v<T>, F.Caption,
                                        [this] { return RangeText(); }};
  QString Why;
  // TakeChange compares the edit's text with LastText. Any message it gives is shown once here.
  // Any answer other than Kept means the text was put back or replaced, and that change has
  // already run the check.
  const NumberValidate::TTaken Taken = NumberValidate::TakeChange(F.Edit, F.LastText, Rule, Why);
  if (!Why.isEmpty()) ShowError(Why);
  return Taken != NumberValidate::TTaken::Kept;
}

template <class T, bool (*Parse)(const QString&, T&), bool (*Beyond)(const QString&)>
void TFieldValidate<T, Parse, Beyond>::Changed() {
  // When the check put other text into the field, the change of that text has already run
  // the window's handler; it runs once per visible text.
  if (CheckText()) return;
  // The handler gets the edit as its sender.
  if (FSavedOnChange) FSavedOnChange(F.Edit);
}

// Explicit instantiations for the two field kinds, because the member definitions live only in
// this file.
template class TFieldValidate<int, ParseInt, BeyondInt>;
template class TFieldValidate<Extended, ParseReal, BeyondReal>;

// --- Whole numbers ----------------------------------------------------------------

TIntValidate::TIntValidate(int AMin, int AMax, QLineEdit* AEdit, QWidget* AForm,
                           const QString& ACaption, TNotifyEvent OnChange)
    : TFieldValidate(AMin, AMax, AEdit, AForm, NumberValidate::CaptionOr(ACaption, AEdit),
                     std::move(OnChange)) {
  // With no edit, there is nothing to check or listen to, and the validator keeps only its range.
  if (!AEdit) return;
  FNormalColor = AEdit->palette().color(QPalette::Base);
  QString T = AEdit->text();
  int V = 0;
  // Trims a copy of the first text until it parses, removing each turn the character just before
  // the first bad position, or else the last character. Traced: "-" becomes empty, and
  // "99999999999" loses two nines to "999999999". Only LastText gets the result; the edit's own
  // text is left as it is.
  while (!T.isEmpty() && !ParseInt(T, V)) {
    const int P = IntBadCharPos(T);
    T.remove(P > 0 ? P - 1 : int(T.size()) - 1, 1);
  }
  F.LastText = T;
  Listen();
}

void TIntValidate::SetValue(int V) {
  F.Value = V;
  if (!F.Holds(V) || !F.Edit) return;
  // An empty field stays empty when GetValue gives 0. Otherwise setting the text runs the change
  // check and the window's handler as typing does.
  if (F.Edit->text().isEmpty() && GetValue() == 0) return;
  F.Value = V;
  SetFieldText(F.Edit, QString::number(V));
}

bool TIntValidate::CheckText() {
  if (TakeText(true)) return true;
  const QString Text = F.Edit->text();
  int V = 0;
  // "+" alone is no start of a whole number worth keeping; "-" is, whatever the range.
  if (Text == QLatin1String("+")) {
    // LastText is cleared before the field is emptied; that emptying's own change runs the check
    // and the handler, so true is returned.
    F.LastText.clear();
    SetFieldText(F.Edit, QString());
    return true;
  }
  // A text that is no number leaves the value at 0 before ShowText colours the field.
  if (!ParseInt(Text, V)) F.Value = 0;
  ShowText(Text);
  return false;
}

// For example, caption Count with range 1..99 gives "Count must be in the range [1..99]".
QString TIntValidate::RangeText() const {
  return F.Caption + QStringLiteral(" must be in the range [") + QString::number(F.Min) +
         QStringLiteral("..") + QString::number(F.Max) + u']';
}

// --- Real numbers -------------------------------------------------------------------

TRealValidate::TRealValidate(Extended AMin, Extended AMax, QLineEdit* AEdit, QWidget* AForm,
                             const QString& ACaption, TNotifyEvent OnChange)
    : TFieldValidate(AMin, AMax, AEdit, AForm, ACaption, std::move(OnChange)) {
  if (!AEdit) return;
  Extended V = 0;
  if (ParseReal(AEdit->text(), V)) {
    F.Value = V;
  } else {
    // A first text that is no real number is cleared with the edit's signals blocked, and the
    // earlier blocking state is restored, so nothing runs before Listen.
    const bool Blocked = AEdit->blockSignals(true);
    AEdit->clear();
    AEdit->blockSignals(Blocked);
  }
  // Read after the clear, so LastText is either empty or a text that parses.
  F.LastText = AEdit->text();
  FNormalColor = AEdit->palette().color(QPalette::Base);
  Listen();
}

bool TRealValidate::CheckText() {
  // Real fields pass false for CheckDeletions, so a deletion is not undone here. A remaining text
  // that cannot stand goes red in ShowText instead.
  if (TakeText(false)) return true;
  const QString Text = F.Edit->text();
  // A lone exponent letter starts no number; a lone sign or point does.
  if (Text.size() == 1 && Text.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0) {
    F.LastText.clear();
    SetFieldText(F.Edit, QString());
    return true;
  }
  ShowText(Text);
  return false;
}

QString TRealValidate::RangeText() const {
  // Bounds go through FormatGeneral with 8 as its second argument, and " ... " separates them
  // where whole-number fields use "..".
  const auto Bound = [](Extended V) { return QString::fromStdString(FormatGeneral(V, 8)); };
  return F.Caption + QStringLiteral(" must be in the range [") + Bound(F.Min) +
         QStringLiteral(" ... ") + Bound(F.Max) + u']';
}

}  // namespace Validates
