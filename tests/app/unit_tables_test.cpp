/*
 * Tests the converter's unit tables: how many units each category has and their names, the factor
 * between two named units, the reverse of every factor, conversion of one value to all other units
 * of its category, and the temperature scales, which convert by an offset as well as a scale and
 * so have no factor. Categories and units are indexed from 1. The helpers look units up by name so
 * that each check reads as a named conversion. Each test calls the table functions directly and
 * shares no state with the others.
 */
#include "app/converter/unit_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

using namespace UnitTables;

namespace {

// A linear search over units 1..UnitCount; a name not found records a failure without ending the
// test and yields unit 0.
int UnitNamed(int Category, std::string_view Name) {
  for (int u = 1; u <= UnitCount(Category); ++u)
    if (UnitName(Category, u) == Name) return u;
  ADD_FAILURE() << "no unit " << Name;
  return 0;
}

// The factor turns a value in From into one in To: F(catLength, "KM", "Meter") is 1000, so 2 KM
// reads 2000 Meter.
Extended F(int Category, std::string_view From, std::string_view To) {
  return Factor(Category, UnitNamed(Category, From), UnitNamed(Category, To));
}

// ConvertAll leaves out the source unit, so indexing the source here quietly inserts 0 through
// std::map's operator[].
std::map<int, Extended> Converted(int Category, int From, Extended X) {
  std::map<int, Extended> Result;
  for (const auto& C : ConvertAll(Category, From, X)) Result[C.Unit] = C.Value;
  return Result;
}

}  // namespace

TEST(UnitTables, CategoriesAndTheirUnits) {
  // One count per category, in index order; the loop relies on CategoryCount being 9, the array's
  // length.
  const int Counts[] = {20, 5, 20, 20, 18, 20, 12, 9, 14};
  for (int c = 1; c <= CategoryCount; ++c) {
    EXPECT_EQ(UnitCount(c), Counts[c - 1]) << c;
    for (int u = 1; u <= UnitCount(c); ++u) EXPECT_FALSE(UnitName(c, u).empty());
    EXPECT_TRUE(UnitName(c, UnitCount(c) + 1).empty());
  }
  // Past the last category there are no units, not an error.
  EXPECT_EQ(UnitCount(10), 0);
  EXPECT_EQ(CategoryCaption(catTime), "T&ime");
  // A permutation of the nine category indices, each once.
  EXPECT_EQ(MenuOrder(), (std::vector<int>{8, 4, 7, 1, 6, 2, 5, 3, 9}));
  // Names outside ASCII are kept as UTF-8 for the labels.
  EXPECT_EQ(UnitName(catLength, 1), "A°");
  EXPECT_EQ(UnitName(catLength, 17), "µM");
  EXPECT_EQ(UnitName(catTemperature, tuReaumur), "Réaumur");
  EXPECT_EQ(UnitName(catVolume, 3), "CM³");
}

TEST(UnitTables, FactorsOfKnownUnits) {
  EXPECT_EQ(F(catLength, "KM", "Meter"), 1000);
  // Exact equality holds because the literal has the same digits as the stored value.
  EXPECT_EQ(F(catLength, "KM", "Mile"), 0.6213711922L);
  EXPECT_EQ(F(catLength, "KM", "Nautical Mile"), 0.539594075L);
  EXPECT_EQ(F(catLength, "Foot", "Inch"), 12);
  EXPECT_EQ(F(catLength, "Mile", "Foot"), 5280);
  EXPECT_EQ(F(catLength, "Light year", "KM"), 9460528405000.0L);
  EXPECT_EQ(F(catVolume, "Gallon", "Liter"), 3.785411784L);
  EXPECT_EQ(F(catVolume, "Meter³", "CM³"), 1e6L);
  EXPECT_EQ(F(catArea, "Arce", "Foot²"), 43560);
  EXPECT_EQ(F(catArea, "Hectare", "Are"), 100);
  EXPECT_EQ(F(catTime, "Day", "Hour"), 24);
  EXPECT_EQ(F(catTime, "Century", "Year"), 100);
  EXPECT_EQ(F(catMass, "Pound", "Ounce"), 16.00000000L);
  EXPECT_EQ(F(catMass, "Ton", "Pound"), 2000);
  EXPECT_EQ(F(catForce, "Kilogram force", "Newton"), 9.80665L);
  EXPECT_EQ(F(catForce, "Pound force", "Poundal"), 32.17404855L);
  EXPECT_EQ(F(catAcceleration, "g", "Foot/sec²"), 32.17404856L);
  EXPECT_EQ(F(catEnergy, "Kilowatt*hour", "Joul(newton*m)"), 3600000);
  EXPECT_EQ(F(catEnergy, "Calorie", "Calorie(chem.)"), 1.000669216L);
  // Units whose sizes are their definitions (and the units made of them).
  EXPECT_EQ(F(catLength, "Astron.unit", "KM"), 149597870.7L);
  EXPECT_EQ(F(catLength, "Parsec", "Astron.unit"), 206264.8062L);
  EXPECT_EQ(F(catVolume, "Galon (GB)", "Liter"), 4.54609L);
  EXPECT_EQ(F(catVolume, "Galon (GB)", "Ounce (GB)"), 160);
  EXPECT_EQ(F(catVolume, "Quart (GB)", "Pint (GB)"), 2);
  EXPECT_EQ(F(catMass, "Troy ounce", "Gram"), 31.1034768L);
  EXPECT_EQ(F(catMass, "Troy Pound", "Troy ounce"), 12);
  EXPECT_EQ(F(catMass, "Poundal", "Gram"), 14.09808185L);
  EXPECT_EQ(F(catMass, "Dalton", "Microgram"), 1.660539067E-18L);
  EXPECT_EQ(F(catEnergy, "Electron volt", "Joul(newton*m)"), 1.602176634E-19L);
  EXPECT_EQ(F(catEnergy, "Term", "Joul(newton*m)"), 105505585.3L);
  EXPECT_EQ(F(catEnergy, "Poundal*foot", "Joul(newton*m)"), 0.04214011009L);

  // Every ordered pair, including a unit to itself. The 1e-9 bound leaves room for both directions
  // being rounded to 10 significant digits.
  for (int c = 1; c <= CategoryCount; ++c) {
    if (c == catTemperature) continue;
    for (int s = 1; s <= UnitCount(c); ++s)
      for (int t = 1; t <= UnitCount(c); ++t) {
        const Extended Fst = Factor(c, s, t);
        ASSERT_TRUE(std::isfinite(Fst) && Fst > 0) << c << " " << s << " " << t;
        EXPECT_EQ(RoundSignificant(Fst, 10), Fst);  // stored to 10 significant digits
        EXPECT_NEAR(Fst * Factor(c, t, s), 1, 1e-9L) << c << " " << s << " " << t;
      }
  }
  // NaN marks a pair with no factor: any temperature pair, category 0, and the acceleration pair
  // shown.
  EXPECT_TRUE(std::isnan(Factor(catTemperature, 1, 2)));
  EXPECT_TRUE(std::isnan(Factor(catAcceleration, 1, 10)));
  EXPECT_TRUE(std::isnan(Factor(0, 1, 1)));
}

TEST(UnitTables, ConvertingFillsEveryOtherUnitAndComesBack) {
  auto FromKm = Converted(catLength, UnitNamed(catLength, "KM"), 1);
  // Twenty length units minus KM itself.
  EXPECT_EQ(FromKm.size(), 19u);
  EXPECT_EQ(FromKm.count(UnitNamed(catLength, "KM")), 0u);
  EXPECT_EQ(FromKm[UnitNamed(catLength, "Meter")], 1000);
  EXPECT_EQ(FromKm[UnitNamed(catLength, "Mile")], 0.6213711922L);

  // Negative lengths are fine; every category round-trips through its first unit.
  EXPECT_EQ(Converted(catLength, UnitNamed(catLength, "Foot"), -300)[UnitNamed(catLength, "Inch")],
            -3600);
  // Converting back to unit 1 through the reverse factor must restore 1.2345 to within 1e-9
  // relative.
  for (int c = 1; c <= CategoryCount; ++c) {
    if (c == catTemperature) continue;
    for (const auto& [Unit, Value] : Converted(c, 1, 1.2345L))
      EXPECT_NEAR(Value * Factor(c, Unit, 1) / 1.2345L, 1, 1e-9L) << c << " " << Unit;
  }
  // Out-of-range categories and units give an empty list rather than NaN entries.
  EXPECT_TRUE(ConvertAll(10, 1, 1).empty());
  EXPECT_TRUE(ConvertAll(catForce, 13, 1).empty());
}

TEST(UnitTables, TemperatureScales) {
  // The order of results depends on the source scale: from Celsius it is F, K, Rankine, Réaumur,
  // while from Kelvin the test expects Réaumur before Rankine.
  auto FromC = ConvertAll(catTemperature, tuCelsius, 100);
  ASSERT_EQ(FromC.size(), 4u);
  EXPECT_EQ(FromC[0].Unit, tuFarhenheit);
  EXPECT_NEAR(FromC[0].Value, 212, 1e-15L);
  EXPECT_NEAR(FromC[1].Value, 373.15L, 1e-15L);
  EXPECT_NEAR(FromC[2].Value, 671.67L, 1e-15L);
  EXPECT_NEAR(FromC[3].Value, 80, 1e-15L);

  auto FromK = ConvertAll(catTemperature, tuKelvin, 0);
  ASSERT_EQ(FromK.size(), 4u);
  const int KelvinOrder[] = {tuCelsius, tuFarhenheit, tuReaumur, tuRankine};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FromK[i].Unit, KelvinOrder[i]);
  EXPECT_NEAR(FromK[0].Value, -273.15L, 1e-15L);
  EXPECT_NEAR(FromK[1].Value, -459.67L, 1e-13L);
  EXPECT_NEAR(FromK[2].Value, -218.52L, 1e-13L);
  // Rankine from 0 K is exactly 0, checked with equality.
  EXPECT_EQ(FromK[3].Value, 0);

  auto FromF = Converted(catTemperature, tuFarhenheit, 32);
  EXPECT_NEAR(FromF[tuCelsius], 0, 1e-15L);
  EXPECT_NEAR(FromF[tuKelvin], 273.15L, 1e-15L);
  EXPECT_NEAR(Converted(catTemperature, tuFarhenheit, -40)[tuCelsius], -40, 1e-15L);
  EXPECT_NEAR(Converted(catTemperature, tuRankine, 671.67L)[tuKelvin], 373.15L, 1e-13L);
  EXPECT_NEAR(Converted(catTemperature, tuReaumur, 80)[tuCelsius], 100, 1e-15L);

  // Every scale comes back to itself through every other.
  for (int s = tuCelsius; s <= tuReaumur; ++s)
    for (const auto& [Unit, Value] : Converted(catTemperature, s, 36.6L))
      EXPECT_NEAR(Converted(catTemperature, Unit, Value)[s], 36.6L, 1e-13L) << s << " via " << Unit;
}

// Absolute zero and the fixed points of water, as typed on each scale, convert exactly to what
// each other scale reads (0 K and 0 R, not a rounding's residue below them); a value typed with
// decimals comes back to itself through every other scale, to its last bit.
TEST(UnitTables, TemperaturePointsAreExactOnEveryScale) {
  // Columns follow scale index 1..5 (Celsius, Fahrenheit, Kelvin, Rankine, Réaumur), so P[s-1] is
  // the point as typed on scale s. Each row is one physical point.
  const char* const Points[][5] = {
      {"-273.15", "-459.67", "0", "0", "-218.52"},
      {"0", "32", "273.15", "491.67", "0"},
      {"100", "212", "373.15", "671.67", "80"},
  };
  // Equality, not a tolerance: -459.67 typed in Fahrenheit must give exactly 0 in Kelvin.
  for (const auto& P : Points)
    for (int s = tuCelsius; s <= tuReaumur; ++s)
      for (const auto& [t, Value] : Converted(catTemperature, s, std::strtold(P[s - 1], nullptr)))
        EXPECT_EQ(Value, std::strtold(P[t - 1], nullptr)) << P[s - 1] << " " << s << " to " << t;

  // Where the reading on the other scale is a decimal too, converting it back gives the value
  // typed, to its last bit.
  int Exact = 0;
  for (const char* Text : {"36.6", "1E-5", "-40.125", "1234.5678", "0.001", "98.6"}) {
    const Extended X = std::strtold(Text, nullptr);
    for (int s = tuCelsius; s <= tuReaumur; ++s)
      for (const auto& [t, Value] : Converted(catTemperature, s, X))
        if (RoundSignificant(Value, 18) == Value) {
          EXPECT_EQ(Converted(catTemperature, t, Value)[s], X) << Text << " " << s << " via " << t;
          ++Exact;
        }
  }
  // Of the 6 × 5 × 4 = 120 pairs, more than 60 must qualify, so the filter cannot quietly skip
  // most checks.
  EXPECT_GT(Exact, 60);
}

TEST(UnitTables, RangesOfTheFields) {
  // 1E4000 is beyond any double but a valid long double literal; some units, such as unit 14 of
  // energy, start at 0.
  EXPECT_EQ(LowLimit(catLength, 5), -1E4000L);
  EXPECT_EQ(LowLimit(catEnergy, 14), 0);
  EXPECT_EQ(HighLimit(catVolume, 1), 1E4000L);
  EXPECT_LT(-300, LowLimit(catTemperature, tuCelsius));
  // Absolute zero converted from any scale lies inside every other scale's range, and 0 is
  // accepted on the absolute scales.
  for (int s = tuCelsius; s <= tuReaumur; ++s) {
    // Absolute zero on scale s is found by converting -273.15 °C. The check allows 1e-12 below
    // each low limit for rounding.
    const Extended Zero =
        s == tuCelsius ? -273.15L : Converted(catTemperature, tuCelsius, -273.15L)[s];
    for (const auto& [Unit, Value] : Converted(catTemperature, s, Zero))
      EXPECT_GE(Value, LowLimit(catTemperature, Unit) - 1e-12L) << s << " to " << Unit;
  }
  // Limits below 0 on the absolute scales let an exact 0 through.
  EXPECT_LT(LowLimit(catTemperature, tuKelvin), 0);
  EXPECT_LT(LowLimit(catTemperature, tuRankine), 0);
}
