/*
 * Turns axis values into the texts the axis page shows, and reads typed texts back into values
 * counted in days, with the time of day as the fraction. ParseDate and ParseTime match fixed
 * patterns. The Read functions wrap them: when a text does not read, they fill Error through
 * Refuse and return nothing. IncrementText chooses between a named table step, a time of day, or
 * whole days followed by a time. ReadIncrementText accepts the time and days shapes back.
 */
#include "chart/editors/axis_texts.h"

#include <cmath>

#include <QDate>
#include <QRegularExpression>

#include "chart/engine/chart_format.h"
#include "chart/engine/chart_utils.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "platform/number_validate.h"

namespace {
// DateTimeStepName gives index i the name at position i here, and IncrementText looks that index
// up with DateTimeStepIndex, so this order must follow the date-time step table.
const char* const StepNames[NumDateTimeSteps] = {
    "One Second", "Five Seconds", "Ten Seconds", "Fifteen Seconds", "Thirty Seconds",
    "One Minute", "Five Minutes", "Ten Minutes", "Fifteen Minutes", "Thirty Minutes",
    "One Hour",   "Two Hours",    "Six Hours",   "Twelve Hours",    "One Day",
    "Two Days",   "Three Days",   "One Week",    "Half Month",      "One Month",
    "Two Months", "Three Months", "Four Months", "Six Months",      "One Year"};

// Puts the kind of value expected and the text as typed into Error, then returns nothing, so a
// caller can return its result directly.
std::optional<double> Refuse(QString& Error, const QString& Text, const char* What) {
  Error = QStringLiteral("Not a valid %1: '%2'").arg(QLatin1String(What), Quoted(Text));
  return std::nullopt;
}

// A time of day as a fraction of a day, or nothing.
std::optional<double> ParseTime(const QString& Text) {
  // Takes hours and minutes, optional seconds with up to three fraction digits, and an optional am
  // or pm in any case; the ranges are checked below, not by the pattern.
  static const QRegularExpression Re(
      QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?\\s*(am|pm)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch M = Re.match(Text.trimmed());
  if (!M.hasMatch()) return std::nullopt;
  int H = M.captured(1).toInt();
  const int N = M.captured(2).toInt(), S = M.captured(3).toInt();
  // The fraction is padded on the right to milliseconds, so '.5' reads as 500 ms and '.05' as 50
  // ms.
  const int Z = M.captured(4).isEmpty() ? 0 : M.captured(4).leftJustified(3, u'0').toInt();
  const QString Half = M.captured(5).toLower();
  if (!Half.isEmpty()) {
    if (H < 1 || H > 12) return std::nullopt;
    // Twelve o'clock wraps first: 12 am gives hour 0, 12 pm gives 12 % 12 + 12 = 12, and 1 pm
    // gives 13.
    H = H % 12 + (Half == u"pm" ? 12 : 0);
  }
  if (H > 23 || N > 59 || S > 59) return std::nullopt;
  // Seconds over the 86400 in a day: 6:00 gives 21600 / 86400 = 0.25.
  return ((H * 60.0 + N) * 60.0 + S + Z / 1000.0) / 86400.0;
}

// A date of the program's short format (month, day, year), or nothing.
std::optional<double> ParseDate(const QString& Text) {
  static const QRegularExpression Re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})$"));
  const QRegularExpressionMatch M = Re.match(Text.trimmed());
  if (!M.hasMatch()) return std::nullopt;
  const int Y = M.captured(3).toInt(), Mo = M.captured(1).toInt(), D = M.captured(2).toInt();
  // QDate refuses impossible days such as 2/30, and a year below 1 is refused before EncodeDate
  // sees it.
  if (Y < 1 || !QDate::isValid(Y, Mo, D)) return std::nullopt;
  return EncodeDate(Y, Mo, D);
}
}  // namespace

QString DateTimeStepName(int Index) {
  if (Index < 0 || Index >= NumDateTimeSteps) return {};
  return QLatin1String(StepNames[Index]);
}

QString DateText(double DateTime) { return FormatDateTime(ShortDateFormat(), DateTime); }
QString TimeText(double DateTime) { return FormatDateTime(QStringLiteral("hh:nn:ss"), DateTime); }
QString NumberText(double Value) { return QString::fromStdString(FloatToText(Value)); }

// A number axis shows the increment in the axis' format. A date-time axis shows a step name only
// when Exact is set and the value is a step of the table.
QString IncrementText(bool DateTime, bool Exact, double Increment, const QString& Format) {
  if (!DateTime) return FormatFloat(Format, Increment);
  const int Step = DateTimeStepIndex(Increment);
  if (Exact && Step >= 0 && Step < NumDateTimeSteps) return DateTimeStepName(Step);
  // A step of nothing (or a corrupt one) would show as midnight: a second is the least.
  if (!(Increment > 0)) return TimeText(DateTimeStep[dtOneSecond]);
  // Below one day the increment shows as a time of day: 0.25 reads 06:00:00.
  if (Increment < 1) return TimeText(Increment);
  // Infinite or very large counts skip the split into days and time, and show as a rounded plain
  // number.
  if (!std::isfinite(Increment) || Increment >= 1e15)
    return FormatFloat(QStringLiteral("0"), Increment);
  // For example, 2.5 gives Days 2 and Rest 0.5, which shows as '2 12:00:00'.
  const double Days = std::floor(Increment);
  const double Rest = Increment - Days;
  QString Text = QString::number(qint64(Days));
  // Less than half a second of rest is a rounding of the whole days.
  if (Rest * 86400.0 >= 0.5) Text += QLatin1Char(' ') + TimeText(Rest);
  return Text;
}

std::optional<double> ReadNumberText(const QString& Text, QString& Error) {
  double V = 0;
  if (!TryTextToFloat(Text.trimmed().toStdString(), V) || !std::isfinite(V)) {
    // A number no double holds is told so, not called no number.
    Error = NumberValidate::BeyondTypeText(QString(), Text);
    if (!Error.isEmpty()) return std::nullopt;
    return Refuse(Error, Text, "number");
  }
  return V;
}

std::optional<double> ReadTimeText(const QString& Text, QString& Error) {
  if (auto T = ParseTime(Text)) return T;
  return Refuse(Error, Text, "time");
}

// Takes a date alone, or a date, one blank and a time; with no time the value is that day's
// midnight.
std::optional<double> ReadDateTimeText(const QString& Text, QString& Error) {
  const QString T = Text.trimmed();
  const qsizetype Blank = T.indexOf(u' ');
  const auto Date = ParseDate(Blank < 0 ? T : T.left(Blank));
  const auto Time = Blank < 0 ? std::optional<double>(0.0) : ParseTime(T.mid(Blank + 1));
  if (!Date || !Time) return Refuse(Error, Text, "date and time");
  // Before the zero date the time counts back from the day, as the dates' fraction does.
  return *Date < 0 ? *Date - *Time : *Date + *Time;
}

// Takes a time alone (a colon and no blank), a count of days, or days, a blank and a time: '1
// 06:00' gives 1.25, and '0:30' gives 1/48 of a day.
std::optional<double> ReadIncrementText(const QString& Text, QString& Error) {
  const QString T = Text.trimmed();
  if (T.contains(u':') && !T.contains(u' ')) {
    if (auto Time = ParseTime(T)) return Time;
    return Refuse(Error, Text, "time");
  }
  const qsizetype Blank = T.indexOf(u' ');
  const QString DaysText = Blank < 0 ? T : T.left(Blank);
  // Days are counted forwards only: a step back is no step.
  static const QRegularExpression Days(QStringLiteral("^\\d+(\\.\\d*)?$"));
  double D = 0;
  if (!Days.match(DaysText).hasMatch() || !TryTextToFloat(DaysText.toStdString(), D) ||
      !std::isfinite(D))
    return Refuse(Error, Text, "number of days and time");
  if (Blank < 0) return D;
  const auto Time = ParseTime(T.mid(Blank + 1));
  if (!Time) return Refuse(Error, Text, "number of days and time");
  return D + *Time;
}
