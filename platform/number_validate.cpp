#include "platform/number_validate.h"

#include <algorithm>

#include "platform/number_text.h"

namespace NumberValidate {

namespace {
bool IsDigit(QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); }
bool IsSign(QChar C) { return C == QLatin1Char('+') || C == QLatin1Char('-'); }
}  // namespace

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
  int Best = 0;
  auto Candidate = [&Best](int P) {
    if (P > 0 && (Best == 0 || P < Best)) Best = P;
  };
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
  const int MantEnd =
      Dot >= 0 && (Exp < 0 || Dot < Exp) ? Dot : (Exp >= 0 ? Exp : int(Text.size()));
  Candidate(IntBadCharPos(Text.left(MantEnd)));
  if (Dot >= 0 && (Exp < 0 || Dot < Exp)) {
    QString Fraction = Text.mid(Dot, (Exp >= 0 ? Exp : int(Text.size())) - Dot);
    Fraction[0] = QLatin1Char('-');
    const int P = IntBadCharPos(Fraction);
    if (P) Candidate(Dot + 1 + P - 1);
  }
  if (Exp >= 0) {
    const int P = IntBadCharPos(Text.mid(Exp + 1));
    if (P) Candidate(Exp + 1 + P);
  }
  return Best;
}

QString CaptionOr(const QString& Caption, const QLineEdit* Edit) {
  return Caption.isEmpty() && Edit ? Edit->objectName() : Caption;
}

bool KeepGoodText(QLineEdit* Edit, QString& LastText, int BadPos) {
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

TTaken TakeChange(QLineEdit* Edit, QString& LastText,
                  const std::function<int(const QString&)>& BadCharPos, bool CheckDeletions) {
  const QString Text = Edit->text();
  const TTextChange C = ChangeOf(LastText, Text);
  // The program's own texts are filtered, as ever, only where they grow.
  const bool Program = !Edit->isModified();
  if (!CheckDeletions && (C.Inserted.isEmpty() || (Program && Text.size() <= LastText.size()))) {
    LastText = Text;
    return TTaken::Kept;
  }
  // More than one character at once from the user's hand is a paste or a drop: the user means
  // a number, and gets it or a word why not; the program's own texts are filtered as typing.
  if (C.Inserted.size() > 1 && !Program) {
    const QString Piece = C.Inserted.trimmed();
    const QString Before = LastText.left(C.Start), After = LastText.mid(C.Start + C.Removed);
    const QString Whole = Before + Piece + After;
    // The change is told by what the texts share, so a paste's own characters may be taken for
    // the text's: "1 234" over "1" reads as " 234" put in after it. A blank cut off between two
    // characters kept lay inside the paste, and no number has one.
    const qsizetype Lead = C.Inserted.indexOf(Piece.isEmpty() ? QString() : Piece.left(1));
    const qsizetype Trail = C.Inserted.size() - Lead - Piece.size();
    const bool Inner = (Lead > 0 && !Before.isEmpty() && !(Piece + After).isEmpty()) ||
                       (Trail > 0 && !After.isEmpty() && !(Before + Piece).isEmpty());
    if (!Piece.isEmpty() && !Inner && BadCharPos(Whole) == 0) {
      LastText = Whole;
      if (Whole == Text) return TTaken::Kept;
      Edit->setText(Whole);
      Edit->setCursorPosition(C.Start + int(Piece.size()));
      return TTaken::Replaced;
    }
    Edit->setText(LastText);
    Edit->setCursorPosition(C.Start);
    // Blanks alone bring no number to refuse.
    return Piece.isEmpty() ? TTaken::PutBack : TTaken::Refused;
  }
  return KeepGoodText(Edit, LastText, BadCharPos(Text)) ? TTaken::PutBack : TTaken::Kept;
}

QString BeyondTypeText(const QString& Caption, const QString& Text, bool Extended) {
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
  if (Caption.trimmed().isEmpty()) return What.left(1).toUpper() + What.mid(1);
  return Caption.trimmed() + QStringLiteral(": ") + What;
}

}  // namespace NumberValidate
