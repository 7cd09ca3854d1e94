/*
 * Helpers for chart axes, hit testing, text lines, colours and names. Dates are day counts, with
 * the time of day as the fraction, converted through Qt's Julian day numbers. An ascending table
 * of step sizes sets the spacing of date labels, and the half-month to one-year step indexes move
 * and round dates by calendar units. The triangle tests build three points and reuse the even-odd
 * polygon test. Multi-line text is one string with ChartLineSeparator between lines.
 */
#include "chart/engine/chart_utils.h"

#include <cmath>
#include <numbers>

#include <QDate>
#include <QObject>
#include <QWidget>

#include "chart/engine/chart_format.h"
#include "platform/number_text.h"

namespace {
constexpr double Second = 1.0 / 86400;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;
// EncodeDate subtracts this from Qt's Julian day and DecodeDate adds it back, so value 0 is that
// day.
constexpr qint64 JulianDayOfZero = 2415019;  // 30 December 1899
}  // namespace

// NextDateTimeStep relies on this ascending order.
const double DateTimeStep[NumDateTimeSteps] = {
    Second,      5 * Second,  10 * Second, 15 * Second, 30 * Second, Minute,   5 * Minute,
    10 * Minute, 15 * Minute, 30 * Minute, Hour,        2 * Hour,    6 * Hour, 12 * Hour,
    1,           2,           3,           7,           15,          30,       60,
    90,          120,         182,         365};

// Searches from the largest entry down and accepts a match within one second, so 1.000005 days
// gives the one-day index; no match gives dtNone.
int DateTimeStepIndex(double Step) {
  for (int i = NumDateTimeSteps - 1; i >= 0; --i)
    if (std::fabs(DateTimeStep[i] - Step) < DateTimeStep[0]) return i;
  return dtNone;
}

// Returns the entry after the largest one not above Step, so 0.5 days gives 1 day. A step at or
// above the second-to-last entry gives the last entry.
double NextDateTimeStep(double Step) {
  for (int i = NumDateTimeSteps - 2; i >= 0; --i)
    if (DateTimeStep[i] <= Step) return DateTimeStep[i + 1];
  return DateTimeStep[NumDateTimeSteps - 1];
}

QString DateTimeFormatForStep(double Step) {
  // Labels a whole day apart or more differ only in their dates: in the time format every one of
  // them would read "0:00".
  return Step >= 1 ? ShortDateFormat() : ShortTimeFormat();
}

// Grows the step until the rounded label count fits. Example: Range 30, MaxLabels 10 and Increment
// 0 start at one second, are lifted to 30/1000000 days, then walk up the table past 1 and 2 days
// (30 and 15 labels) to 3 days.
double CalcDateTimeStep(double Range, double Increment, int MaxLabels) {
  double Step = std::isfinite(Increment) ? std::max(DateTimeStep[0], Increment) : DateTimeStep[0];
  Range = std::fabs(Range);
  if (MaxLabels < 1 || !std::isfinite(Range)) return DateTimeStep[0];
  // Bounded: at most a million labels to start with, and each round doubles at least.
  if (Range / Step > 1000000) Step = Range / 1000000;
  while (Round(Range / Step) > MaxLabels)
    Step = Step >= DateTimeStep[dtOneYear] ? Step * 2 : NextDateTimeStep(Step);
  return Step;
}

double EncodeDate(int Year, int Month, int Day) {
  return double(QDate(Year, Month, Day).toJulianDay() - JulianDayOfZero);
}

void DecodeDate(double Date, int& Year, int& Month, int& Day) {
  // Non-finite dates decode as day 0, and floor moves toward earlier days: 1.75 gives day 1, −0.25
  // gives day −1.
  const double D = std::floor(std::isfinite(Date) ? std::clamp(Date, FirstDate, LastDate) : 0);
  QDate(QDate::fromJulianDay(qint64(D) + JulianDayOfZero)).getDate(&Year, &Month, &Day);
}

// Only the day and month are reset, so a three-month step rounds 20 May to 1 May. Every other
// index still loses the time of day through DecodeDate.
double ChartRoundDate(double Date, int StepIndex) {
  // Past the last date there is no calendar to round to.
  if (!std::isfinite(Date) || Date <= EncodeDate(1900, 1, 1) || Date > LastDate) return Date;
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  switch (StepIndex) {
    case dtHalfMonth:
      D = D >= 15 ? 15 : 1;
      break;
    case dtOneMonth:
    case dtTwoMonths:
    case dtThreeMonths:
    case dtFourMonths:
    case dtSixMonths:
      D = 1;
      break;
    case dtOneYear:
      D = 1;
      M = 1;
      break;
    default:
      break;
  }
  return EncodeDate(Y, M, D);
}

void IncDecDateTime(bool Increment, double& Value, double Amount, bool IsDateTime, int StepIndex) {
  // Inside the dtHalfMonth..dtOneYear range, Amount is unused and the time of day is lost.
  if (!IsDateTime || StepIndex < dtHalfMonth || StepIndex > dtOneYear || !std::isfinite(Value)) {
    Value += Increment ? Amount : -Amount;
    return;
  }
  int Y, M, D;
  DecodeDate(Value, Y, M, D);
  auto MoveMonths = [&](int Months) {
    // Months are counted from year 0, so carries cross years: November 2023 plus 3 gives 24289,
    // which is year 2024, month 2.
    int Total = Y * 12 + (M - 1) + (Increment ? Months : -Months);
    Y = Total / 12;
    M = Total % 12 + 1;
  };
  switch (StepIndex) {
    case dtHalfMonth:
      // Forwards: the 1st goes to the 15th, the 15th and later to the 1st of the next month;
      // backwards the reverse. (A table entry that went backwards either way is mended.)
      if (Increment) {
        if (D < 15) {
          D = 15;
        } else {
          D = 1;
          MoveMonths(1);
        }
      } else {
        if (D > 15) {
          D = 15;
        } else if (D > 1) {
          D = 1;
        } else {
          D = 15;
          // Backwards this subtracts a month, so 1 March becomes 15 February.
          MoveMonths(1);
        }
      }
      break;
    case dtOneMonth:
      D = 1;
      MoveMonths(1);
      break;
    case dtTwoMonths:
      D = 1;
      MoveMonths(2);
      break;
    case dtThreeMonths:
      D = 1;
      MoveMonths(3);
      break;
    case dtFourMonths:
      D = 1;
      MoveMonths(4);
      break;
    case dtSixMonths:
      D = 1;
      MoveMonths(6);
      break;
    case dtOneYear:
      Y += Increment ? 1 : -1;
      break;
  }
  if (Y < 1) Y = 1;
  if (Y > 9999) Y = 9999;
  // Only a year step keeps the old day: 29 February 2024 plus one year gives 28 February 2025.
  D = std::min(D, QDate(Y, M, 1).daysInMonth());
  Value = EncodeDate(Y, M, D);
}

// Returns the next value above Value in the 1, 2, 5 series: 3.7 gives 5, 20 gives 50 and 0.3 gives
// 0.5.
double ChartNextStep(double Value) {
  if (!std::isfinite(Value) || Value <= 0) return 1;
  // Iterative, so that huge and tiny values end without deep recursion.
  double Scale = 1;
  while (Value >= 10) {
    Value *= 0.1;
    Scale *= 10;
  }
  while (Value < 1) {
    Value *= 10;
    Scale *= 0.1;
  }
  if (Value < 2) return 2 * Scale;
  if (Value < 5) return 5 * Scale;
  return 10 * Scale;
}

bool PointInLine(TPoint P, int X0, int Y0, int X1, int Y1, int Tolerance) {
  const double DX = double(X1) - X0, DY = double(Y1) - Y0;
  // The cross product is the distance from the line times the segment length. Comparing it with
  // max(|DX|, |DY|) keeps P within one unit: for (0,0)–(10,0), P(5,1) gives 10 and fails. A
  // zero-length segment never matches.
  if (std::fabs(DY * (double(P.X) - X0) - (double(P.Y) - Y0) * DX) >=
      std::max(std::fabs(DX), std::fabs(DY)))
    return false;
  // Tolerance widens only this bounding-box check, not the distance test.
  auto Beyond = [Tolerance](int V, int A, int B) {
    return V < std::min(A, B) - Tolerance || V > std::max(A, B) + Tolerance;
  };
  return !Beyond(P.X, X0, X1) && !Beyond(P.Y, Y0, Y1);
}

// Flips Inside at each edge crossed by a ray to the right of P. The half-open Y test counts a
// vertex once and skips horizontal edges, so B.Y − A.Y is never zero. An empty span gives false.
bool PointInPolygon(TPoint P, std::span<const TPoint> Points) {
  bool Inside = false;
  const size_t N = Points.size();
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    const TPoint& A = Points[i];
    const TPoint& B = Points[j];
    if (((A.Y <= P.Y && P.Y < B.Y) || (B.Y <= P.Y && P.Y < A.Y)) &&
        P.X < double(B.X - A.X) * (P.Y - A.Y) / double(B.Y - A.Y) + A.X)
      Inside = !Inside;
  }
  return Inside;
}

bool PointInTriangle(TPoint P, int X0, int X1, int Y0, int Y1) {
  // Apex over the base's midpoint at Y1. The sum is taken in long long so it cannot overflow int.
  // Note the argument order X0, X1, Y0, Y1.
  const TPoint T[3] = {{X0, Y0}, {int((static_cast<long long>(X0) + X1) / 2), Y1}, {X1, Y0}};
  return PointInPolygon(P, T);
}

bool PointInHorizTriangle(TPoint P, int Y0, int Y1, int X0, int X1) {
  const TPoint T[3] = {{X0, Y0}, {X1, int((static_cast<long long>(Y0) + Y1) / 2)}, {X0, Y1}};
  return PointInPolygon(P, T);
}

// Scales the ellipse inscribed in R to a unit circle: R (0,0,10,6) gives centre (5,3) and
// half-axes 5 and 3, so P(5,6) gives 1, which is inside.
bool PointInEllipse(TPoint P, const TRect& R) {
  const long long CX = (static_cast<long long>(R.Left) + R.Right) / 2;
  const long long CY = (static_cast<long long>(R.Top) + R.Bottom) / 2;
  const double A = double(CX - R.Left), B = double(CY - R.Top);
  if (A == 0 || B == 0) return false;
  const double X = (P.X - CX) / A, Y = (P.Y - CY) / B;
  return X * X + Y * Y <= 1;
}

// Returns the bounding width and height, then (W/2, H/2) turned through the angle: W 10, H 4 at 90
// degrees gives 4, 10, 2, −5.
TTurnedBox TurnedBox(double W, double H, int Angle) {
  const double A = (Angle % 360) * std::numbers::pi / 180, Cos = std::cos(A), Sin = std::sin(A);
  return {W * std::fabs(Cos) + H * std::fabs(Sin), W * std::fabs(Sin) + H * std::fabs(Cos),
          (W * Cos + H * Sin) / 2, (H * Cos - W * Sin) / 2};
}

// Edges are rounded separately, so the width can differ from round(W): Left 0.4 with W 1.2 gives
// edges 0 and 2.
TRect BoxAt(double Left, double Top, double W, double H) {
  return {int(std::lround(Left)), int(std::lround(Top)), int(std::lround(Left + W)),
          int(std::lround(Top + H))};
}

void ChartSplitInLines(QString& Text, const QString& Separator) {
  if (!Separator.isEmpty()) Text.replace(Separator, QString(ChartLineSeparator));
}

// A final line with no separator after it still counts. An empty text gives 0.
int ChartNumTextLines(const QString& Text) {
  const int Separators = int(Text.count(ChartLineSeparator));
  return Separators + (!Text.isEmpty() && !Text.endsWith(ChartLineSeparator) ? 1 : 0);
}

QStringList ChartTextLines(const QString& Text) {
  QStringList L = Text.split(ChartLineSeparator);
  // Dropping the piece after a trailing separator keeps the length equal to ChartNumTextLines.
  if (!L.isEmpty() && L.last().isEmpty()) L.removeLast();
  return L;
}

const TColor ColorPalette[ColorPaletteSize] = {
    clRed,    clGreen, clYellow, clBlue,  clWhite,  clGray,   clFuchsia, clTeal,
    clMaroon, clNavy,  clLime,   clOlive, clPurple, clSilver, clAqua,    clBlack};

TColor GetDefaultColor(int Index) {
  // ColorPaletteSize + 1 wraps to entry 1.
  int I = Index % ColorPaletteSize;
  // A negative index keeps its sign in the remainder; the palette is read from its end then.
  if (I < 0) I += ColorPaletteSize;
  return ColorPalette[I];
}

QString NumberFormatToLocal(const QString& Format) { return Format; }
QString LocalToNumberFormat(const QString& Text) { return Text; }

void EnableControls(bool Enable, std::span<QWidget* const> Controls) {
  for (QWidget* W : Controls)
    if (W) W->setEnabled(Enable);
}

// Returns the first of BaseName1, BaseName2, … that names no direct child of Owner. With children
// Series1 and Series2 it gives Series3.
QString ChartGetUniqueName(const QObject* Owner, const QString& BaseName) {
  for (int i = 1;; ++i) {
    const QString Name = BaseName + QString::number(i);
    if (!Owner || !Owner->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly)) return Name;
  }
}
