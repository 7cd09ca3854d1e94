#pragma once
// What the validators of numeric edit fields share, in the calculator's windows and in the plot
// dialogs alike: the field's range (its lower bound never above its upper one), the value last
// read from it, and the test of a partly typed number, whole or real. Each side adds how a
// change is checked and how a refusal is shown.
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/edit.h"

namespace NumberValidate {

// 0 when Text is an optionally signed string of digits, else the 1-based position of the first
// character that cannot stay.
int IntBadCharPos(const QString& Text);
// 0 for an acceptable partial real number (sign, digits, "." with digits, exponent letter with
// sign and digits), else the position of the first offending character.
int RealBadCharPos(const QString& Text);

// Caption, or the field's object name when Caption is empty.
QString CaptionOr(const QString& Caption, const QLineEdit* Edit);

// The field's text after a change: kept as the last good text when BadPos is 0, else the last
// good text put back with the cursor before the refused character. Answers true when it put
// the text back (the field's change event has then run again).
bool KeepGoodText(QLineEdit* Edit, QString& LastText, int BadPos);

// What a change did to a text: at Start, Removed characters of the text before gave way to
// Inserted, worked out from the texts alone (a drop that moves text within the field is known
// no better).
struct TTextChange {
  int Start = 0;
  int Removed = 0;
  QString Inserted;
};
TTextChange ChangeOf(const QString& Before, const QString& After);

// How a change of a number field's text was taken.
enum class TTaken {
  Kept,        // the text stands as it is
  PutBack,     // a change refused without a word (the program's own, a deletion, only blanks)
  KeyRefused,  // a typed character that cannot stay: the last good text is back, with the reason
  Replaced,    // a pasted number: put in without its outer blanks
  Refused,     // a paste that is no number: the last good text is back, and the caller says why
};

// What a number field checks of a change.
struct TFieldRule {
  // 0 for a text that may stand while typed, else the position of the first character that may
  // not.
  std::function<int(const QString&)> BadCharPos;
  bool CheckDeletions = true;
  // Whether the field takes real numbers, and its name in messages.
  bool Real = false;
  QString Caption;
  // What a paste that is no number is told.
  std::function<QString()> PasteRefusal;
};

// Checks a change of the field's text against LastText, the last text that passed the rule; a
// field set up by SetUpField tells typing from pastes by the user's keys (TakeTypedKey) and
// where a piece went by the selection before it, whatever it shares with the text. A character
// typed, over a selection too, that cannot stay is refused, the cursor left where it
// was typed (TypedRefusalText says why). A piece the user put in at once loses its outer blanks
// (no-break spaces among them) and stands when the whole text then passes, else it is refused
// (the rule's PasteRefusal). The program's own texts are filtered without a word where they
// grow; a deletion is checked only when the rule says so. Why is what the caller tells the user,
// empty for nothing. When the text was put back or replaced, the field's change event has run
// again on the new text.
TTaken TakeChange(QLineEdit* Edit, QString& LastText, const TFieldRule& Rule, QString& Why);

// Why the character at Pos (1-based) of Text, as typed, cannot stand in a number field:
// "<Caption>: "," is not the decimal separator: ...". A comma is told that numbers are written
// with a point, a letter or a sign where none may stand what a number is made of.
QString TypedRefusalText(const QString& Caption, const QString& Text, int Pos, bool Real);

// The refusal of a number that no field of the type can hold, in place of a range the number
// may well lie in: "<Caption>: the number is too small for this field" (a number so near zero
// that it would be read as 0) or "... too large ...". Empty for any other text.
QString BeyondTypeText(const QString& Caption, const QString& Text, bool Extended = false);

// Parse reads a whole text as a number of type T, answering false when it is none.
template <class T, bool (*Parse)(const QString& Text, T& Value)>
class TNumberField {
 public:
  TNumberField(T AMin, T AMax, QLineEdit* AEdit, QWidget* AForm, const QString& ACaption)
      : Edit(AEdit), Form(AForm), Caption(ACaption) {
    SetRange(AMin, AMax);
    SetUpField(AEdit);
  }

  T Min = 0;
  T Max = 0;
  T Value = 0;
  QPointer<QLineEdit> Edit;
  QPointer<QWidget> Form;
  QString LastText;
  QString Caption;

  // A bound moved past the other one takes the other one along.
  void SetMin(T V) {
    Min = V;
    if (V > Max) Max = V;
  }
  void SetMax(T V) {
    Max = V;
    if (V < Min) Min = V;
  }
  void SetRange(T Lo, T Hi) {
    SetMin(Lo);
    SetMax(Hi);
  }
  bool Holds(T V) const { return Min <= V && V <= Max; }
  // The field's text as a number, when it is one (a missing field has none).
  bool Read(T& V) const { return Edit && Parse(Edit->text(), V); }
  // The field's number, or the last one read when its text is none.
  T GetValue() {
    T V = 0;
    if (Read(V)) Value = V;
    return Value;
  }
};

}  // namespace NumberValidate
