// The shared routines: date-time steps, the 1-2-5 series, formats, hit tests, palette, names.
#include "chart/engine/chart_utils.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <QWidget>

#include "chart/engine/chart_format.h"
#include "chart/engine/chart_registry.h"
#include "platform/cursors.h"

namespace {

// Dates are counted in days, so one second is 1/86400 of a day, and the step tables below are
// compared in that same unit.
constexpr double Second = 1.0 / 86400;

// A value a little above one second (1/86400 + 1/200000) still finds the one-second entry. A value
// of 1.5 days, which lies between entries, finds none and gives dtNone.
TEST(ChartDateSteps, TableLookups) {
  EXPECT_EQ(DateTimeStepIndex(Second + 1.0 / 200000), dtOneSecond);
  EXPECT_EQ(DateTimeStepIndex(1.5), dtNone);
  EXPECT_EQ(DateTimeStepIndex(6.0 / 24), dtSixHours);
  EXPECT_EQ(DateTimeStepIndex(365), dtOneYear);
  // The next larger table step: one day gives two days, 18 minutes (0.3/24) gives 30 minutes, and
  // 200 days goes up to a full year.
  EXPECT_DOUBLE_EQ(NextDateTimeStep(1), 2);
  EXPECT_DOUBLE_EQ(NextDateTimeStep(Second / 2), 365);
  EXPECT_DOUBLE_EQ(NextDateTimeStep(200), 365);
  EXPECT_DOUBLE_EQ(NextDateTimeStep(0.3 / 24), 0.5 / 24);
  // Steps of one day or more are labelled with the short date, and shorter steps with the short
  // time.
  EXPECT_EQ(DateTimeFormatForStep(2), ShortDateFormat());
  EXPECT_EQ(DateTimeFormatForStep(1), ShortDateFormat());
  EXPECT_EQ(DateTimeFormatForStep(0.5), ShortTimeFormat());
}

TEST(ChartDateSteps, LabelStepForARange) {
  // One day with room for six labels steps by six hours.
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(1, 0, 6), 6.0 / 24);
  // The step grows with the range divided by the room for labels: one day over 24 labels gives an
  // hour, and 60 days over 4 labels gives exactly 15 days.
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(1, 0, 24), 1.0 / 24);
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(60, 0, 4), 15);
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(3650, 0, 5), 730);             // past a year it doubles
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(1, 3.0 / 24, 100), 3.0 / 24);  // the set increment
  // Huge and broken ranges end; no labels at all gives a second.
  EXPECT_GT(CalcDateTimeStep(1e300, 0, 10), 1e298);
  // An infinite range cannot be stepped through, so the result falls back to the one-second step,
  // not to an infinite step.
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(std::numeric_limits<double>::infinity(), 0, 10), Second);
  EXPECT_DOUBLE_EQ(CalcDateTimeStep(10, 0, 0), Second);
}

TEST(ChartDateSteps, RoundingAndMovingDates) {
  // This is March 20 2024 at 18:00. The 0.75 day fraction shows that rounding also drops the time
  // of day, since the one-day case below gives midnight of the 20th.
  const double D = EncodeDate(2024, 3, 20) + 0.75;
  // Half-month rounding goes down to the 15th or the 1st: the 20th gives the 15th, and the 9th
  // gives the 1st.
  EXPECT_DOUBLE_EQ(ChartRoundDate(D, dtHalfMonth), EncodeDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(ChartRoundDate(EncodeDate(2024, 3, 9), dtHalfMonth), EncodeDate(2024, 3, 1));
  // The month-based step rounds down to the first of the current month, and the year step rounds
  // down to January 1.
  EXPECT_DOUBLE_EQ(ChartRoundDate(D, dtThreeMonths), EncodeDate(2024, 3, 1));
  EXPECT_DOUBLE_EQ(ChartRoundDate(D, dtOneYear), EncodeDate(2024, 1, 1));
  EXPECT_DOUBLE_EQ(ChartRoundDate(D, dtOneDay), EncodeDate(2024, 3, 20));
  EXPECT_DOUBLE_EQ(ChartRoundDate(0.5, dtOneYear), 0.5);  // before 1900: as it is

  // IncDecDateTime changes V in place. With the fourth argument true, the result lands on the
  // kind's calendar boundary: January 31 plus a month gives February 1, whereas a plain 30 days
  // would reach March 1 in 2024.
  double V = EncodeDate(2024, 1, 31);
  IncDecDateTime(true, V, 30, true, dtOneMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 2, 1));
  V = EncodeDate(2024, 3, 1);
  IncDecDateTime(false, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 2, 15));
  V = EncodeDate(2023, 12, 1);
  // Two months from December 1 crosses the year end and gives February 1, 2024.
  IncDecDateTime(true, V, 60, true, dtTwoMonths);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 2, 1));
  V = EncodeDate(2024, 2, 1);
  // Six months back from February 1 2024 gives August 1 2023.
  IncDecDateTime(false, V, 182, true, dtSixMonths);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2023, 8, 1));
  // A leap day moved on by a year finds no February 29 in 2025, so it ends on February 28.
  V = EncodeDate(2024, 2, 29);
  IncDecDateTime(true, V, 365, true, dtOneYear);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2025, 2, 28));
  // A six-hour step moves by the plain day fraction: 10.25 minus 0.25 is 10.
  V = 10.25;
  IncDecDateTime(false, V, 0.25, true, dtSixHours);
  EXPECT_DOUBLE_EQ(V, 10);
  // With the fourth argument false the kind is not used: 5 plus 2 days is 7, even for dtOneMonth.
  V = 5;
  IncDecDateTime(true, V, 2, false, dtOneMonth);
  EXPECT_DOUBLE_EQ(V, 7);
}

TEST(ChartDateSteps, HalfMonthStepsGoForwards) {
  // Forwards the half-month step runs 1st, 15th, 1st of the next month: every step moves on
  // (the table's rule took a forward step from the 20th back to the 15th).
  double V = EncodeDate(2024, 1, 1);
  IncDecDateTime(true, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 1, 15));
  IncDecDateTime(true, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 2, 1));
  // December 20 crosses the year: the next half-month boundary forward is January 1 2025.
  V = EncodeDate(2024, 12, 20);
  IncDecDateTime(true, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2025, 1, 1));
  // Forty-eight further steps cover two years. Each step must move strictly forward, so no date in
  // the cycle steps back or stays put.
  for (int i = 0; i < 48; ++i) {
    const double Before = V;
    IncDecDateTime(true, V, 15, true, dtHalfMonth);
    EXPECT_GT(V, Before);
  }
  // Backwards: the 20th to the 15th, the 15th to the 1st.
  V = EncodeDate(2024, 5, 20);
  IncDecDateTime(false, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 5, 15));
  IncDecDateTime(false, V, 15, true, dtHalfMonth);
  EXPECT_DOUBLE_EQ(V, EncodeDate(2024, 5, 1));
}

// ChartNextStep walks 1, 2, 5, 10 within each power of ten: 0.3 lies between 0.2 and 0.5 and gives
// 0.5, and 30 gives 50.
TEST(ChartSteps, OneTwoFive) {
  EXPECT_DOUBLE_EQ(ChartNextStep(1), 2);
  EXPECT_DOUBLE_EQ(ChartNextStep(2), 5);
  EXPECT_DOUBLE_EQ(ChartNextStep(5), 10);
  EXPECT_DOUBLE_EQ(ChartNextStep(0.3), 0.5);
  EXPECT_DOUBLE_EQ(ChartNextStep(30), 50);
  // 0.002 has no exact binary form, so this case is compared within 1e-15 instead of exactly.
  EXPECT_NEAR(ChartNextStep(0.0012), 0.002, 1e-15);
  EXPECT_DOUBLE_EQ(ChartNextStep(7e6), 1e7);
  // Values that would never reach the series end at once.
  EXPECT_DOUBLE_EQ(ChartNextStep(0), 1);
  EXPECT_DOUBLE_EQ(ChartNextStep(-3), 1);
  EXPECT_DOUBLE_EQ(ChartNextStep(std::numeric_limits<double>::infinity()), 1);
  EXPECT_DOUBLE_EQ(ChartNextStep(std::numeric_limits<double>::quiet_NaN()), 1);
  // At the ends of the double range the next step stays finite above 1e300 and stays positive
  // below 1e-300.
  EXPECT_TRUE(std::isfinite(ChartNextStep(1e300)));
  EXPECT_GT(ChartNextStep(1e-300), 0);
}

TEST(ChartFormats, Numbers) {
  const QString F = QString::fromLatin1(DefaultAxisValuesFormat);
  EXPECT_EQ(FormatFloat(F, 1234567.891), QStringLiteral("1,234,567.891"));
  EXPECT_EQ(FormatFloat(F, 0.5), QStringLiteral("0.5"));
  EXPECT_EQ(FormatFloat(F, 12), QStringLiteral("12"));
  EXPECT_EQ(FormatFloat(F, -1500.25), QStringLiteral("-1,500.25"));
  EXPECT_EQ(FormatFloat(F, 0.00001), QStringLiteral("0"));
  EXPECT_EQ(FormatFloat(F, -0.0001), QStringLiteral("0"));
  EXPECT_EQ(FormatFloat(F, 1.2346), QStringLiteral("1.235"));
  // A 0 in a format is always shown, so "000" turns 7 into 007. A # is dropped when not needed, so
  // #.## shows 0.5 as .5.
  EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 3), QStringLiteral("3.00"));
  EXPECT_EQ(FormatFloat(QStringLiteral("000"), 7), QStringLiteral("007"));
  EXPECT_EQ(FormatFloat(QStringLiteral("#.##"), 0.5), QStringLiteral(".5"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0.0E+00"), 12345), QStringLiteral("1.2E+04"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0.00e-0"), 0.000123), QStringLiteral("1.23e-4"));
  // Rounding the mantissa can carry into the exponent: 9.99 with one decimal is 10.0, which is
  // shown as 1.0E+1.
  EXPECT_EQ(FormatFloat(QStringLiteral("0.0E+0"), 9.99), QStringLiteral("1.0E+1"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0 \"%\""), 42), QStringLiteral("42 %"));
  // A format in three sections separated by semicolons covers positive, negative and zero values.
  // The negative section supplies its own brackets, so -5 shows as (5) with no minus sign.
  EXPECT_EQ(FormatFloat(QStringLiteral("0;(0);zero"), -5), QStringLiteral("(5)"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0;(0);zero"), 0), QStringLiteral("zero"));
  EXPECT_EQ(FormatFloat(F, std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
  EXPECT_EQ(FormatFloat(F, std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
  // Past 15 integer digits the fixed form would only grow wide: the exponent takes over.
  EXPECT_EQ(FormatFloat(F, 1e300), QStringLiteral("1E+300"));
  EXPECT_EQ(FormatFloat(F, -2.5e20), QStringLiteral("-2.5E+20"));
  EXPECT_EQ(FormatFloat(F, 1.7976931348623157e308), QStringLiteral("1.798E+308"));
  // Fifteen nines still fit the fixed form. 1e16 switches to the exponent even under the
  // two-decimal format, and it keeps those decimals as 1.00E+16.
  EXPECT_EQ(FormatFloat(F, 999999999999999.0), QStringLiteral("999,999,999,999,999"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e16), QStringLiteral("1.00E+16"));
  // The stored and the shown formats are the same whatever the desktop's locale.
  EXPECT_EQ(NumberFormatToLocal(F), F);
  EXPECT_EQ(LocalToNumberFormat(F), F);
}

TEST(ChartFormats, Dates) {
  // Thirteen hours, seven minutes and nine seconds as a day fraction, 47229/86400, added to March
  // 5 2024.
  const double D = EncodeDate(2024, 3, 5) + (13 * 3600 + 7 * 60 + 9) / 86400.0;
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), D),
            QStringLiteral("05/03/2024 13:07:09"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("d mmm yy"), D), QStringLiteral("5 Mar 24"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, mmmm d"), D), QStringLiteral("Tuesday, March 5"));
  // Here mm follows an hour and is read as minutes; in the first format nn gives the minutes and
  // mm the month. The am/pm part turns hour 13 into 1 pm.
  EXPECT_EQ(FormatDateTime(QStringLiteral("h:mm am/pm"), D), QStringLiteral("1:07 pm"));
  EXPECT_EQ(FormatDateTime(ShortDateFormat(), D), QStringLiteral("3/5/2024"));
  EXPECT_EQ(FormatDateTime(ShortTimeFormat(), D), QStringLiteral("13:07"));
  // Day 0 falls in 1899. NaN has no date, so its text is empty.
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), 0), QStringLiteral("1899"));
  EXPECT_TRUE(FormatDateTime(QStringLiteral("yyyy"), std::nan("")).isEmpty());
  // Past the dates there are the text is empty: the nearest date would show another value.
  EXPECT_TRUE(FormatDateTime(QStringLiteral("yyyy"), 1e300).isEmpty());
  EXPECT_TRUE(FormatDateTime(QStringLiteral("yyyy"), LastDate + 1).isEmpty());
  EXPECT_TRUE(FormatDateTime(QStringLiteral("yyyy"), FirstDate - 0.5).isEmpty());
  // Half a day past LastDate is still within that last day and formats; a whole day past it,
  // above, is out of range.
  EXPECT_EQ(FormatDateTime(ShortDateFormat(), LastDate + 0.5), QStringLiteral("12/31/9999"));
  EXPECT_EQ(FormatDateTime(ShortDateFormat(), FirstDate), QStringLiteral("1/1/0001"));
}

TEST(ChartHitTests, LinesAndShapes) {
  EXPECT_TRUE(PointInLine({5, 5}, 0, 0, 10, 10));
  EXPECT_FALSE(PointInLine({5, 7}, 0, 0, 10, 10));
  // The point (12,12) lies past the segment's end at (10,10), and it is accepted only when the
  // tolerance argument is 2.
  EXPECT_FALSE(PointInLine({12, 12}, 0, 0, 10, 10));    // beyond the end
  EXPECT_TRUE(PointInLine({12, 12}, 0, 0, 10, 10, 2));  // within the tolerance
  EXPECT_TRUE(PointInLine({50, 20}, 0, 20, 100, 20));
  EXPECT_FALSE(PointInLine({50, 21}, 0, 20, 100, 20));

  const TPoint Square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(PointInPolygon({5, 5}, Square));
  EXPECT_FALSE(PointInPolygon({15, 5}, Square));
  // An empty polygon contains no point.
  EXPECT_FALSE(PointInPolygon({5, 5}, std::span<const TPoint>()));
  EXPECT_TRUE(PointInTriangle({10, 8}, 0, 20, 10, 0));
  EXPECT_FALSE(PointInTriangle({1, 1}, 0, 20, 10, 0));
  EXPECT_TRUE(PointInHorizTriangle({5, 10}, 0, 20, 0, 20));
  EXPECT_FALSE(PointInHorizTriangle({19, 1}, 0, 20, 0, 20));

  // The ellipse is given by the left, top, right and bottom of its bounding rectangle, so here the
  // centre is (50,30). A point on the left edge at mid-height counts as inside; a point near the
  // corner does not.
  EXPECT_TRUE(PointInEllipse({50, 30}, {0, 0, 100, 60}));
  EXPECT_TRUE(PointInEllipse({0, 30}, {0, 0, 100, 60}));
  EXPECT_FALSE(PointInEllipse({5, 5}, {0, 0, 100, 60}));
  for (TPoint P : {TPoint{5, 5}, TPoint{5, 0}, TPoint{0, 0}})
    EXPECT_FALSE(PointInEllipse(P, {5, 0, 5, 10}));  // no width: no point lies inside
}

TEST(ChartTexts, LinesPaletteAndNames) {
  // A null text has no lines, and a trailing carriage return does not open a new line: "a\r" is
  // one line and "a\rb" is two.
  EXPECT_EQ(ChartNumTextLines(QString()), 0);
  EXPECT_EQ(ChartNumTextLines(QStringLiteral("a\r")), 1);
  EXPECT_EQ(ChartNumTextLines(QStringLiteral("a\rb")), 2);
  // ChartSplitInLines rewrites the text in place, turning each separator into a carriage return,
  // which ChartTextLines then splits on.
  QString T = QStringLiteral("one|two|three");
  ChartSplitInLines(T, QStringLiteral("|"));
  EXPECT_EQ(T, QStringLiteral("one\rtwo\rthree"));
  EXPECT_EQ(ChartTextLines(T), (QStringList{"one", "two", "three"}));

  // Default colours are looked up by index. Index 17 gives the same colour as index 1, so the list
  // repeats after 16 entries, and a negative index gives black.
  EXPECT_EQ(GetDefaultColor(0), clRed);
  EXPECT_EQ(GetDefaultColor(3), clBlue);
  EXPECT_EQ(GetDefaultColor(8), clMaroon);
  EXPECT_EQ(GetDefaultColor(9), clNavy);
  EXPECT_EQ(GetDefaultColor(15), clBlack);
  EXPECT_EQ(GetDefaultColor(17), GetDefaultColor(1));
  EXPECT_EQ(GetDefaultColor(-1), clBlack);

  QWidget Owner;
  // ChartGetUniqueName appends the lowest number not yet taken by a child's object name: with
  // Series1 and Series3 present, Series2 is next.
  EXPECT_EQ(ChartGetUniqueName(&Owner, QStringLiteral("Series")), QStringLiteral("Series1"));
  auto* A = new QWidget(&Owner);
  A->setObjectName(QStringLiteral("Series1"));
  auto* B = new QWidget(&Owner);
  B->setObjectName(QStringLiteral("Series3"));
  EXPECT_EQ(ChartGetUniqueName(&Owner, QStringLiteral("Series")), QStringLiteral("Series2"));
  // Without an owner there is nothing to clash with, so numbering starts at 1.
  EXPECT_EQ(ChartGetUniqueName(nullptr, QStringLiteral("X")), QStringLiteral("X1"));
  QWidget* Controls[] = {A, B};
  EnableControls(false, Controls);
  EXPECT_FALSE(A->isEnabled());
  EXPECT_FALSE(B->isEnabled());
}

// Registering twice must not add duplicates, and lookup ignores case: "tchart" finds TChart. Its
// Create builds a widget of that class under the given parent.
TEST(ChartRegistry, ClassesByName) {
  RegisterChartClasses();
  RegisterChartClasses();  // twice keeps one entry each
  const QStringList Names = RegisteredChartClasses();
  for (const char* N : {"TChart", "TChartLegend", "TChartGradient", "TChartWall", "TChartTitle"})
    EXPECT_EQ(Names.count(QString::fromLatin1(N)), 1) << N;
  const TChartClassEntry* E = FindChartClass(QStringLiteral("tchart"));
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->Create);
  QWidget Parent;
  QWidget* Chart = E->Create(&Parent);
  EXPECT_EQ(Chart->parent(), &Parent);
  EXPECT_STREQ(Chart->metaObject()->className(), "TChart");
  EXPECT_EQ(FindChartClass(QStringLiteral("TNoSuchChart")), nullptr);
  EXPECT_TRUE(CursorRegistered(2020));
}

}  // namespace
