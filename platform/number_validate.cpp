/*
 * Checks the text of numeric line edits as it changes, so that a field holds only what may still
 * become a number. IntBadCharPos and RealBadCharPos answer 0 or the 1-based position of a
 * character that cannot stay, and RealBadCharPos builds its answer from IntBadCharPos run on the
 * mantissa, the fraction and the exponent. TakeChange first works out what a change did: from the
 * selection before it through PlaceOf, or from the two texts through ChangeOf. It then sorts the
 * change into a program's text, a typed key or a paste, and restores the last good text through
 * KeepGoodText or setText when the change fails. TypedRefusalText and BeyondTypeText build the
 * messages the caller shows.
 */
#include "platform/number_validate.h"

#include <algorithm>

#include "platform/edit.h"
#include "platform/number_text.h"

namespace NumberValidate {

namespace {
bool IsDigit(QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); }
bool IsSign(QChar C) { return C == QLatin1Char('+') || C == QLatin1Char('-'); }
}  // namespace

// Any character other than a digit or a sign ends the scan at once. A sign may only be the very
// first character, so after the scan a last sign past position 1 is the answer: "12-" gives 3,
// while "-12", a lone "-" and an empty text give 0.
int IntBadCharPos(const QString& Text) {
  int LastSign = 0;
  for (int i = 0; i < Text.size(); ++i) {
    const QChar C = Text[i];
    if (IsSign(C))
      LastSign = i + 1;
    else if (!IsDigit(C))
      return i + 1;
  }
  if (LastSign >= 2) return LastSign;
  for (int i = LastSign; i < Text.size(); ++i)
    if (!IsDigit(Text[i])) return i + 1;
  return 0;
}

int RealBadCharPos(const QString& Text) {
  if (Text.isEmpty()) return 0;
  // Best keeps the smallest positive candidate from every check below, so the earliest offending
  // position wins; checks that answer 0 add nothing.
  int Best = 0;
  auto Candidate = [&Best](int P) {
    if (P > 0 && (Best == 0 || P < Best)) Best = P;
  };
  // The first character outside digits, signs, point and exponent letters is one candidate; the
  // structure checks below add the others.
  for (int i = 0; i < Text.size(); ++i) {
    const QChar C = Text[i];
    if (!IsDigit(C) && !IsSign(C) && C != QLatin1Char('.') && C != QLatin1Char('e') &&
        C != QLatin1Char('E')) {
      Candidate(i + 1);
      break;
    }
  }
  const int Dot = Text.indexOf(QLatin1Char('.'));  // 0-based, -1 when absent
  int Exp = -1;
  for (int i = 0; i < Text.size(); ++i)
    if (Text[i] == QLatin1Char('e') || Text[i] == QLatin1Char('E')) {
      Exp = i;
      break;
    }
  // The mantissa ends at the point when the point comes before the exponent letter, else at the
  // letter, else at the text's end; it is then checked as a signed whole number.
  const int MantEnd =
      Dot >= 0 && (Exp < 0 || Dot < Exp) ? Dot : (Exp >= 0 ? Exp : int(Text.size()));
  Candidate(IntBadCharPos(Text.left(MantEnd)));
  if (Dot >= 0 && (Exp < 0 || Dot < Exp)) {
    QString Fraction = Text.mid(Dot, (Exp >= 0 ? Exp : int(Text.size())) - Dot);
    // The point becomes a sign so that IntBadCharPos accepts it as a leading character and reports
    // only later signs, points or letters; a fraction position P maps back to Dot + P. For
    // "1.2.3": Dot is 1, the fraction "-2.3" gives 3, and the second point is at 4.
    Fraction[0] = QLatin1Char('-');
    const int P = IntBadCharPos(Fraction);
    if (P) Candidate(Dot + 1 + P - 1);
  }
  if (Exp >= 0) {
    // After its letter the exponent is another signed whole number, which catches a point after
    // the letter or a second letter: "1e5e" gives P 2 and position 4.
    const int P = IntBadCharPos(Text.mid(Exp + 1));
    if (P) Candidate(Exp + 1 + P);
  }
  return Best;
}

QString CaptionOr(const QString& Caption, const QLineEdit* Edit) {
  return Caption.isEmpty() && Edit ? Edit->objectName() : Caption;
}

bool KeepGoodText(QLineEdit* Edit, QString& LastText, int BadPos) {
  // LastText moves only on a good text. On a bad one the cursor goes to the refused character's
  // 0-based index, just before where it stood, and the max keeps that index from going below 0.
  if (BadPos == 0) {
    LastText = Edit->text();
    return false;
  }
  Edit->setText(LastText);
  Edit->setCursorPosition(std::max(BadPos - 1, 0));
  return true;
}

TTextChange ChangeOf(const QString& Before, const QString& After) {
  const int B = int(Before.size()), A = int(After.size());
  int P = 0;
  while (P < B && P < A && Before[P] == After[P]) ++P;
  int S = 0;
  while (S < B - P && S < A - P && Before[B - 1 - S] == After[A - 1 - S]) ++S;
  return {P, B - P - S, After.mid(P, A - P - S)};
}

namespace {
// Where the change from Before to After happened when the selection before it is known: the
// selection it replaced, or the cursor; false when the field's state does not fit the texts.
bool PlaceOf(const QLineEdit* Edit, const QString& Before, const QString& After, TTextChange& C) {
  int Start = 0, Removed = 0;
  if (!SelectionBefore(Edit, Start, Removed)) return false;
  const int B = int(Before.size()), A = int(After.size());
  // The selection must lie within Before, and After must be at least as long as what the selection
  // left; anything else means the selection does not describe this change.
  if (Start < 0 || Start + Removed > B || A < B - Removed) return false;
  const int Kept = B - Start - Removed;
  // The text before the selection and the text after it must both be unchanged. Before "1234" with
  // "23" selected (Start 1, Removed 2) and After "1x4" give Kept 1, both ends match, and Inserted
  // is "x".
  if (QStringView(After).left(Start) != QStringView(Before).left(Start) ||
      QStringView(After).right(Kept) != QStringView(Before).right(Kept))
    return false;
  C = {Start, Removed, After.mid(Start, A - Start - Kept)};
  return true;
}
}  // namespace

TTaken TakeChange(QLineEdit* Edit, QString& LastText, const TFieldRule& Rule, QString& Why) {
  const QString Text = Edit->text();
  const QString Key = TakeTypedKey(Edit);
  TTextChange C;
  // The selection places an insertion exactly where the user made it, whereas ChangeOf alone can
  // only guess among repeated characters.
  if (!PlaceOf(Edit, LastText, Text, C)) C = ChangeOf(LastText, Text);
  // The program's own texts are filtered, as ever, only where they grow.
  const bool Program = !Edit->isModified();
  // Without CheckDeletions, a pure deletion or a program text that did not grow stands unchecked.
  if (!Rule.CheckDeletions &&
      (C.Inserted.isEmpty() || (Program && Text.size() <= LastText.size()))) {
    LastText = Text;
    return TTaken::Kept;
  }
  // A program text that grew, or a deletion when the rule checks deletions, is tested whole and
  // silently put back if it fails.
  if (Program || C.Inserted.isEmpty())
    return KeepGoodText(Edit, LastText, Rule.BadCharPos(Text)) ? TTaken::PutBack : TTaken::Kept;
  // A key typed puts in its own text; a character of it that cannot stay is refused aloud, for
  // dropped without a word it would leave the rest to read as another number ("1,5" as 15).
  if (!Key.isEmpty() && C.Inserted == Key) {
    const int Bad = Rule.BadCharPos(Text);
    if (Bad == 0) {
      LastText = Text;
      return TTaken::Kept;
    }
    Why = TypedRefusalText(Rule.Caption, Text, Bad, Rule.Real);
    KeepGoodText(Edit, LastText, Bad);
    return TTaken::KeyRefused;
  }
  // Anything else the user put in came at once, a paste or a drop: the user means a number, and
  // gets it or a word why not.
  const QString Piece = C.Inserted.trimmed();
  // Whole is the last good text with the trimmed piece in place of what the change replaced.
  const QString Before = LastText.left(C.Start), After = LastText.mid(C.Start + C.Removed);
  const QString Whole = Before + Piece + After;
  // A blank cut off between two characters kept lay inside the number the field would hold,
  // and no number has one.
  const qsizetype Lead = C.Inserted.indexOf(Piece.isEmpty() ? QString() : Piece.left(1));
  const qsizetype Trail = C.Inserted.size() - Lead - Piece.size();
  const bool Inner = (Lead > 0 && !Before.isEmpty() && !(Piece + After).isEmpty()) ||
                     (Trail > 0 && !After.isEmpty() && !(Before + Piece).isEmpty());
  if (!Piece.isEmpty() && !Inner && Rule.BadCharPos(Whole) == 0) {
    // LastText is set before setText so that the change event setText raises meets a text equal to
    // LastText and keeps it.
    LastText = Whole;
    if (Whole == Text) return TTaken::Kept;
    Edit->setText(Whole);
    // The cursor lands just after the inserted number.
    Edit->setCursorPosition(C.Start + int(Piece.size()));
    return TTaken::Replaced;
  }
  // A refused paste restores the last good text, with the cursor where the paste began.
  Edit->setText(LastText);
  Edit->setCursorPosition(C.Start);
  // Blanks alone bring no number to refuse.
  if (Piece.isEmpty()) return TTaken::PutBack;
  if (Rule.PasteRefusal) Why = Rule.PasteRefusal();
  return TTaken::Refused;
}

QString TypedRefusalText(const QString& Caption, const QString& Text, int Pos, bool Real) {
  // A Pos outside the text shows as a question mark.
  const QChar C = Pos >= 1 && Pos <= Text.size() ? Text[Pos - 1] : QChar(u'?');
  const QString Shown = u'"' + QString(C) + u'"';
  QString Why;
  // The tests run in order, so in a whole-number field a point, comma or exponent letter gets the
  // whole-numbers reason before reaching the placement reasons that only real fields can get.
  if (C == u',' && Real)
    Why = Shown + QStringLiteral(
                      " is not the decimal separator: numbers are written with a point, "
                      "as in 1.5");
  else if (!Real && (C == u'.' || C == u',' || C == u'e' || C == u'E'))
    Why = Shown + QStringLiteral(" cannot be typed: the field takes whole numbers");
  else if (C == u'.')
    Why = Shown + QStringLiteral(
                      " cannot be typed here: a number has one point, before its "
                      "exponent");
  else if (C == u'e' || C == u'E')
    Why = Shown + QStringLiteral(
                      " cannot be typed here: a number has one exponent, after its "
                      "digits");
  else if (IsSign(C))
    Why =
        Shown + (Real ? QStringLiteral(" cannot be typed here: a sign stands only at the start of "
                                       "the number or of its exponent")
                      : QStringLiteral(" cannot be typed here: a sign stands only at the start "
                                       "of the number"));
  else if (C.isSpace())
    Why = QStringLiteral("A blank cannot be typed: a number has none");
  else
    Why = Shown + (Real ? QStringLiteral(" cannot be typed: a number is written with the digits 0 "
                                         "to 9, a sign, a point and an exponent, as in -1.5E-3")
                        : QStringLiteral(" cannot be typed: a whole number is written with the "
                                         "digits 0 to 9 and a sign, as in -15"));
  // With a caption, the reason follows it after a colon with its first letter lowered: caption
  // "Step", text "1,5", Pos 2 in a real field give 'Step: "," is not the decimal separator...'.
  const QString Name = Caption.trimmed();
  if (Name.isEmpty()) return Why;
  return Name + QStringLiteral(": ") + Why.left(1).toLower() + Why.mid(1);
}

QString BeyondTypeText(const QString& Caption, const QString& Text, bool Extended) {
  // The text is read at the precision the field uses, long double when Extended is set; only a
  // result of too small or too large yields a message.
  const std::string T = Text.trimmed().toStdString();
  TTextNumber Read = TTextNumber::Number;
  if (Extended) {
    long double V = 0;
    Read = ReadTextNumber(T, V);
  } else {
    double V = 0;
    Read = ReadTextNumber(T, V);
  }
  if (Read != TTextNumber::TooSmall && Read != TTextNumber::TooLarge) return {};
  const QString Size =
      Read == TTextNumber::TooSmall ? QStringLiteral("too small") : QStringLiteral("too large");
  const QString What = QStringLiteral("the number is %1 for this field").arg(Size);
  // Without a caption the reason opens the message, so its first letter is raised.
  if (Caption.trimmed().isEmpty()) return What.left(1).toUpper() + What.mid(1);
  return Caption.trimmed() + QStringLiteral(": ") + What;
}

}  // namespace NumberValidate
