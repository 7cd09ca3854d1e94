/*
 * Turns numbers and date-times into label text under picture formats. FormatFloat picks one
 * section of a semicolon-separated format (positive; negative; zero). Parse reads that section
 * into a TPicture holding placeholder counts, prefix, suffix and exponent settings, and
 * FormatPicture renders the absolute value from it, with Digits and Group supplying the digit
 * strings. FormatDateTime walks its format in runs of equal letters, turning each run into a date
 * or time field and copying any other text as it stands.
 */
#include "chart/engine/chart_format.h"

#include <cmath>
#include <string>

#include <QDate>
#include <QStringList>

#include "chart/engine/chart_utils.h"
#include "platform/number_text.h"

namespace {

// Splits on semicolons outside quotes; the quote marks stay in the section for Parse to strip. An
// empty format yields one empty section, and "0.00;(0.00)" yields "0.00" and "(0.00)".
QStringList SplitSections(const QString& Format) {
  QStringList Sections{QString()};
  QChar Quote;
  for (QChar C : Format) {
    if (!Quote.isNull()) {
      if (C == Quote) Quote = QChar();
    } else if (C == u'"' || C == u'\'') {
      Quote = C;
    } else if (C == u';') {
      Sections.append(QString());
      continue;
    }
    Sections.last().append(C);
  }
  return Sections;
}

// MinInt counts the '0' before the point, MaxDec every placeholder after it, and MinDec the
// placeholders up to the last '0' after it. For "#,##0.0#" this gives MinInt 1, MinDec 1, MaxDec 2
// and Thousands set.
struct TPicture {
  QString Prefix, Suffix;
  int MinInt = 0;
  int MinDec = 0, MaxDec = 0;
  bool Thousands = false;
  bool Exponent = false, ExpPlus = false;
  QChar ExpChar = u'E';
  int ExpDigits = 0;
  bool HasDigits = false;
};

// The number starts at the first '0' or '#', or at a '.' directly followed by one. Text before it
// is prefix; any other character ends the number and goes to the suffix, as do later placeholders.
// Quoted text is copied without its quotes.
TPicture Parse(const QString& S) {
  TPicture P;
  bool InNumber = false, AfterNumber = false, Decimal = false;
  QChar Quote;
  for (int i = 0; i < S.size(); ++i) {
    const QChar C = S[i];
    if (!Quote.isNull()) {
      if (C == Quote)
        Quote = QChar();
      else
        (AfterNumber || InNumber ? P.Suffix : P.Prefix).append(C);
      continue;
    }
    if (C == u'"' || C == u'\'') {
      Quote = C;
      continue;
    }
    const bool Digit = C == u'0' || C == u'#';
    if (!AfterNumber &&
        (Digit || (InNumber && (C == u',' || C == u'.')) ||
         (!InNumber && C == u'.' && i + 1 < S.size() && (S[i + 1] == u'0' || S[i + 1] == u'#')))) {
      InNumber = true;
      P.HasDigits = P.HasDigits || Digit;
      if (C == u'.') {
        Decimal = true;
      } else if (C == u',') {
        P.Thousands = true;
      } else if (Decimal) {
        ++P.MaxDec;
        // A '0' makes every decimal up to it mandatory, so "0.#0" keeps two decimals.
        if (C == u'0') P.MinDec = P.MaxDec;
      } else if (C == u'0') {
        ++P.MinInt;
      }
      continue;
    }
    // An 'E' or 'e' starts an exponent only when a sign follows it; the zeros after the sign set
    // the minimum exponent width, as in "0.00E+00" with ExpDigits 2.
    if (InNumber && !AfterNumber && (C == u'E' || C == u'e') && i + 1 < S.size() &&
        (S[i + 1] == u'+' || S[i + 1] == u'-')) {
      P.Exponent = true;
      P.ExpChar = C;
      P.ExpPlus = S[i + 1] == u'+';
      i += 2;
      while (i < S.size() && S[i] == u'0') {
        ++P.ExpDigits;
        ++i;
      }
      // Steps back one so that the loop's increment lands on the first character after the
      // exponent zeros.
      --i;
      AfterNumber = true;
      continue;
    }
    if (InNumber) AfterNumber = true;
    (AfterNumber ? P.Suffix : P.Prefix).append(C);
  }
  return P;
}

// Inserts a comma before each position whose remaining length is a multiple of three: "1234567"
// becomes "1,234,567".
QString Group(const QString& Int) {
  QString R;
  const int N = int(Int.size());
  for (int i = 0; i < N; ++i) {
    if (i > 0 && (N - i) % 3 == 0) R.append(u',');
    R.append(Int[i]);
  }
  return R;
}

// Digits of a non-negative value with MaxDec decimals, trimmed to MinDec.
void Digits(double Value, const TPicture& P, QString& Int, QString& Dec) {
  // For 1234.5 with MaxDec 2 the fixed text is "1234.50", giving Int "1234" and Dec "50", which is
  // trimmed to "5" when MinDec is 1.
  const QString Fixed = QString::fromStdString(FormatFixed(Value, P.MaxDec));
  const int Dot = int(Fixed.indexOf(u'.'));
  Int = Dot < 0 ? Fixed : Fixed.left(Dot);
  Dec = Dot < 0 ? QString() : Fixed.mid(Dot + 1);
  while (Dec.size() > P.MinDec && Dec.endsWith(u'0')) Dec.chop(1);
  // With no mandatory integer digit a lone zero is dropped, so 0.5 under "#.##" becomes ".5".
  if (Int == u"0" && P.MinInt == 0) Int.clear();
  while (Int.size() < P.MinInt) Int.prepend(u'0');
}

constexpr int MaxFixedDigits = 15;

QString FormatPicture(const TPicture& P, double Value, bool Minus) {
  // A section with no placeholders is pure text, such as a zero section that spells a word.
  if (!P.HasDigits) return (Minus ? QStringLiteral("-") : QString()) + P.Prefix + P.Suffix;
  QString Int, Dec, Exp;
  if (P.Exponent) {
    int E = 0;
    if (Value != 0) {
      // For 12345 under "0.00E+00", E is 4 and the mantissa 1.2345, written "1.23E+04".
      E = int(std::floor(std::log10(Value)));
      double M = Value / std::pow(10.0, E);
      // Rounding may carry the mantissa to 10.
      if (std::stod(FormatFixed(M, P.MaxDec)) >= 10) {
        // For 9.999 with two decimals the mantissa text would be "10.00", so the exponent goes up
        // one and the mantissa becomes 0.9999, which rounds to "1.00".
        ++E;
        M /= 10;
      }
      Value = M;
    }
    TPicture One = P;
    // The mantissa always shows an integer digit, even under "#.##E+0".
    One.MinInt = 1;
    Digits(Value, One, Int, Dec);
    QString ED = QString::number(std::abs(E));
    while (ED.size() < P.ExpDigits) ED.prepend(u'0');
    Exp = QString(P.ExpChar) +
          (E < 0 ? QStringLiteral("-") : (P.ExpPlus ? QStringLiteral("+") : QString())) + ED;
  } else {
    Digits(Value, P, Int, Dec);
    // Past the digits a double carries, the fixed form only grows wide with noise (a label of
    // 1E300 would take the whole chart): such a value is written with an exponent.
    if (Int.size() > MaxFixedDigits) {
      TPicture E = P;
      E.Exponent = E.ExpPlus = true;
      // The recursion keeps the section's ExpDigits, so under "0" the value 1E300 becomes
      // "1E+300".
      return FormatPicture(E, Value, Minus);
    }
    if (P.Thousands) Int = Group(Int);
  }
  // No minus sign before a value that rounds to zero.
  bool AllZero = true;
  for (QChar C : Int + Dec)
    if (C.isDigit() && C != u'0') AllZero = false;
  // For -0.001 under "0.00" this gives "0.00", not "-0.00".
  QString R = (Minus && !AllZero) ? QStringLiteral("-") : QString();
  R += P.Prefix + Int;
  if (!Dec.isEmpty()) R += u'.' + Dec;
  return R + Exp + P.Suffix;
}

}  // namespace

// The sign is settled here: FormatPicture always receives the absolute value together with a flag
// for the minus.
QString FormatFloat(const QString& Format, double Value) {
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (Format.isEmpty()) return QString::fromStdString(FormatGeneral(Value, 15));
  const QStringList S = SplitSections(Format);
  QString Section = S[0];
  bool Minus = Value < 0;
  // A non-empty second section takes negatives and spells its own sign, so no minus is added. An
  // empty one leaves negatives on the first section with a minus. The third section is used only
  // for an exact zero.
  if (Value < 0 && S.size() > 1 && !S[1].isEmpty()) {
    Section = S[1];
    Minus = false;
  } else if (Value == 0 && S.size() > 2 && !S[2].isEmpty()) {
    Section = S[2];
  }
  return FormatPicture(Parse(Section), std::fabs(Value), Minus);
}

QString ShortDateFormat() { return QStringLiteral("m/d/yyyy"); }
QString ShortTimeFormat() { return QStringLiteral("h:nn"); }

QString FormatDateTime(const QString& Format, double DateTime) {
  // A value before the year 1 or after the year 9999 has no date: it is written as nothing
  // rather than as the nearest date, which would show a value that is not the data's.
  if (!std::isfinite(DateTime) || DateTime < FirstDate || DateTime >= LastDate + 1)
    return QString();
  int Y, M, D;
  DecodeDate(DateTime, Y, M, D);
  const double Frac = DateTime - std::floor(DateTime);
  // The fraction is rounded to whole milliseconds: 0.75 gives 64800000, so H is 18.
  long long Ms = std::llround(Frac * 86400000.0);
  // A fraction that rounds up to a full day is held at 23:59:59.999, because the date was already
  // taken from the same value and would otherwise be a day behind.
  if (Ms >= 86400000) Ms = 86399999;
  const int H = int(Ms / 3600000), N = int(Ms / 60000 % 60), S = int(Ms / 1000 % 60),
            Z = int(Ms % 1000);
  const QDate Date(Y, M, D);
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the index minus one below.
  static const char* const ShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const LongDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                         "Friday", "Saturday", "Sunday"};
  static const char* const ShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const LongMonths[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  // An empty format means "c": the short date plus the time.
  const QString F = Format.isEmpty() ? QStringLiteral("c") : Format;
  // An am/pm or a/p marker anywhere in the format switches every hour field to the 12-hour clock.
  const bool Twelve = F.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive) ||
                      F.contains(QStringLiteral("a/p"), Qt::CaseInsensitive);
  QString R;
  bool LastWasHour = false;
  auto Pad = [](int V, int W) { return QString::number(V).rightJustified(W, u'0'); };
  for (int i = 0; i < F.size();) {
    const QChar C = F[i].toLower();
    int Run = 1;
    while (i + Run < F.size() && F[i + Run].toLower() == C) ++Run;
    if (F[i] == u'"' || F[i] == u'\'') {
      // Quoted text is copied without its quotes; an unclosed quote copies the rest of the format.
      const int End = int(F.indexOf(F[i], i + 1));
      R += F.mid(i + 1, End < 0 ? -1 : End - i - 1);
      i = End < 0 ? int(F.size()) : End + 1;
      continue;
    }
    if (F.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
      R += H < 12 ? QStringLiteral("am") : QStringLiteral("pm");
      i += 5;
      continue;
    }
    if (F.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
      R += H < 12 ? QStringLiteral("a") : QStringLiteral("p");
      i += 3;
      continue;
    }
    bool Hour = false;
    switch (C.unicode()) {
      case 'c':
        R += FormatDateTime(ShortDateFormat(), DateTime);
        // The time is appended only when the value is not exactly midnight.
        if (Ms) R += u' ' + FormatDateTime(QStringLiteral("h:nn:ss"), DateTime);
        // Each 'c' is a field of its own, so "cc" writes the value twice.
        Run = 1;
        break;
      case 'd':
        if (Run == 1 || Run == 2)
          R += Pad(D, Run);
        else if (Run == 3)
          R += QString::fromLatin1(ShortDays[Date.dayOfWeek() - 1]);
        else
          R += QString::fromLatin1(LongDays[Date.dayOfWeek() - 1]);
        // Runs longer than four are split: "ddddd" writes the long day name, then the day number.
        Run = std::min(Run, 4);
        break;
      case 'm':
        // An 'm' or 'mm' right after an hour field means minutes, as in "h:mm". Three or more 'm'
        // are always a month name.
        if (LastWasHour && Run <= 2)
          R += Pad(N, Run);
        else if (Run <= 2)
          R += Pad(M, Run);
        else if (Run == 3)
          R += QString::fromLatin1(ShortMonths[M - 1]);
        else
          R += QString::fromLatin1(LongMonths[M - 1]);
        Run = std::min(Run, 4);
        break;
      case 'y':
        // One or two 'y' give the last two digits (2024 gives "24"); three or more give four
        // digits and consume the whole run.
        R += Run <= 2 ? Pad(Y % 100, 2) : Pad(Y, 4);
        break;
      case 'h': {
        int HH = H;
        // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
        if (Twelve) HH = H % 12 == 0 ? 12 : H % 12;
        R += Pad(HH, std::min(Run, 2));
        Hour = true;
        break;
      }
      case 'n':
        R += Pad(N, std::min(Run, 2));
        break;
      case 's':
        R += Pad(S, std::min(Run, 2));
        break;
      case 'z':
        // 'z' and 'zz' write the milliseconds unpadded; three or more pad them to three digits.
        R += Run >= 3 ? Pad(Z, 3) : QString::number(Z);
        break;
      default:
        // Any other character, such as '/' or ':', is copied as its whole run.
        R += F.mid(i, Run);
        break;
    }
    // Separators keep the previous hour flag, so the 'm' in "h:mm" still reads as minutes. Quoted
    // text and am/pm markers skip this step through their continue, so they keep the flag too.
    if (C != u':' && C != u' ') LastWasHour = Hour;
    i += Run;
  }
  return R;
}
