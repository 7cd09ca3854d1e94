// The built-ins through the evaluator: argument checks, error codes and spans, degree mode,
// argument lists, range checks and the seeded generator.
#include <cmath>
#include <cstdint>

#include "engine/builtin_math.h"
#include "engine/builtins.h"
#include "engine/random.h"
#include "engine/specfun.h"
#include "engine_test_support.h"
#include "tests/engine/scripted_host.h"

namespace {

// An empty subclass, so the built-in tests share EngineTest's setup under their own name.
class BuiltinsTest : public EngineTest {};

}  // namespace

// The two numbers after the code are the marked span's first character, counting from 1, and its
// length. In "1+sqrt(-4)" the call sqrt(-4) starts at character 3 and is 8 characters long, so the
// whole call is marked, not only its argument.
TEST_F(BuiltinsTest, DomainErrorsMarkTheWholeCall) {
  EXPECT_ERROR("ln(0)", errArgumentNegative, 1, 5);
  EXPECT_ERROR("ln(-1)", errArgumentNegative, 1, 6);
  EXPECT_ERROR("1+sqrt(-4)", errArgumentNegative, 3, 8);
  // Library errors carry no position of their own; the call is still marked, never with a
  // negative length.
  EXPECT_ERROR("1+lgamma(0)", errSingularity, 3, 9);
  EXPECT_ERROR("lgamma(-3)", errSingularity, 1, 10);
  // In "2*igamma(0,1)" the span starts at 3 and runs 11 characters, up to the closing bracket.
  EXPECT_ERROR("2*igamma(0,1)", errArguments, 3, 11);
  EXPECT_ERROR("ei(0)", errArgumentNegative, 1, 5);
  EXPECT_ERROR("ei(-1)", errArgumentNegative, 1, 6);
  // A call left open at the end of the text is marked as well, also for library errors.
  EXPECT_ERROR("ei(0", errArgumentNegative, 1, 4);
  // Without a closing bracket the span runs to the end of the text: "gamma(0" is 7 characters from
  // position 3.
  EXPECT_ERROR("2*gamma(0", errDivisionByZero, 3, 7);
  EXPECT_ERROR("pkhi(0", errArguments, 1, 6);
  EXPECT_ERROR("1+beta(0,1", errSingularity, 3, 8);
  // An error inside the third argument keeps its own span, as in the first two.
  EXPECT_ERROR("ibeta(1,2,3+)", errSyntax, 13, 1);
  // Inside the third argument only the faulty piece is marked: the 0 of 1/0 is character 13. In
  // the psned case the span 13, 5 covers the whole divisor (3-3).
  EXPECT_ERROR("ibeta(1,2,1/0)", errDivisionByZero, 13, 1);
  EXPECT_ERROR("psned(1,2,1/(3-3))", errDivisionByZero, 13, 5);
  // A syntax error marks the character where parsing failed: here the comma at position 9, right
  // after the dangling +.
  EXPECT_ERROR("ibeta(1+,2,3)", errSyntax, 9, 1);
  // exp(11357) leaves the Extended range upwards and exp(-11356) downwards. As calls of their own
  // both are reported, unlike the underflows inside other functions in UnderflowIsSilent.
  EXPECT_ERROR("exp(11357)", errOverflow, 1, 10);
  EXPECT_ERROR("exp(-11356)", errUnderflow, 1, 11);
  EXPECT_ERROR("arcsin(1.0000001)", errArguments, 1, 17);
  EXPECT_ERROR("arccosh(0.5)", errArguments, 1, 12);
  EXPECT_ERROR("arctanh(1)", errArguments, 1, 10);
  EXPECT_ERROR("log2(-1)", errArguments, 1, 8);
  // logN's first argument is the base (logN(2,8) is 3 below), so bases 0 and 1 are rejected.
  EXPECT_ERROR("logN(0,8)", errArguments, 1, 9);
  EXPECT_ERROR("logN(1,8)", errArguments, 1, 9);
  EXPECT_ERROR("Si(-1)", errArguments, 1, 6);
  EXPECT_ERROR("Ci(-1)", errArguments, 1, 6);
  // Ci rejects negative arguments, and its pole at 0 gives a different code than the negative
  // case.
  EXPECT_ERROR("Ci(0)", errOutOfRange, 1, 5);
  EXPECT_ERROR("sinh(12000)", errOverflow, 1, 11);
  EXPECT_ERROR("csch(0)", errDivisionByZero, 1, 7);
  EXPECT_ERROR("ctan(0)", errDivisionByZero, 1, 7);
  // After the last failure the parser must stand at the end of the text with no argument level
  // left open, and no failing call has stored a result in Ans.
  EXPECT_EQ(EngineState.CurChar, EndChar);
  EXPECT_EQ(EngineSettings.ArgDepth, 0);
  EXPECT_EQ(EngineState.Ans, 0);
}

TEST_F(BuiltinsTest, NoErrorClearsThePreviousResult) {
  // Domain errors, a mistyped call or a pole: each keeps what "?" reads.
  for (const char* text :
       {"arcsin(2)",   "sqrt(-1)",   "(-4)\xBD",   "ln(0)",     "log(-2)",   "n!(2.5)",
        "n!(1800)",    "arccosh(0)", "arctanh(1)", "log2(-1)",  "logN(1,5)", "Si(-1)",
        "Ci(-1)",      "Jn(1)",      "gauss(1)",   "Ci(0)",     "csch(0)",   "ctan(0)",
        "floor(1E10)", "gcd(5E9,1)", "exp(20000)", "lgamma(0)", "ibeta(1,2)"}) {
    // Ans is set before each call, so a failure that wrote any value into it would show.
    EngineState.Ans = 7;
    EXPECT_TRUE(Eval(text).Failed) << text;
    EXPECT_EQ(EngineState.Ans, 7) << text;
  }
}

TEST_F(BuiltinsTest, GammaAndFactorial) {
  EXPECT_VALUE("n!(0)", 1);
  EXPECT_VALUE("n!(20)", 2432902008176640000.0L);
  // n!(1754) is still finite while n!(1755) overflows; non-integer and negative arguments are
  // argument errors.
  EXPECT_TRUE(std::isfinite(Value("n!(1754)")));
  EXPECT_ERROR("n!(1755)", errOverflow, 1, 8);
  EXPECT_ERROR("n!(2.5)", errArguments, 1, 7);
  EXPECT_ERROR("n!(-1)", errArguments, 1, 6);
  // gamma(0.5) is sqrt(pi), and gamma(-0.5) is -2 sqrt(pi), by gamma(x+1) = x gamma(x).
  EXPECT_NEAR(Value("gamma(0.5)"), std::sqrt(Pi), 1e-18);
  EXPECT_NEAR(Value("gamma(-0.5)"), -2 * std::sqrt(Pi), 1e-18);
  EXPECT_VALUE("gamma(6)", 120);
  // Zero and the negative integers are poles of gamma and are reported as division by zero.
  EXPECT_ERROR("gamma(-1)", errDivisionByZero, 1, 9);
  EXPECT_ERROR("gamma(0)", errDivisionByZero, 1, 8);
  EXPECT_ERROR("gamma(1756)", errOverflow, 1, 11);
  // sgamma is the sign of gamma: gamma(-0.5) is negative, and gamma(-1.5) = gamma(-0.5)/(-1.5) is
  // positive.
  EXPECT_VALUE("sgamma(-0.5)", -1);
  EXPECT_VALUE("sgamma(-1.5)", 1);
  // lgamma is the log of |gamma|, so it exists at -2.5, where gamma itself is negative.
  EXPECT_NEAR(Value("lgamma(-2.5)"), std::log(std::fabs(std::tgamma(-2.5L))), 1e-18);
  // beta at a pole of the denominator's gamma is exactly 0, not an error.
  EXPECT_VALUE("beta(0.5,-0.5)", 0);
  // Here the pole is in the numerator, gamma(-1), so the result is an error instead of 0.
  EXPECT_ERROR("beta(-1,2)", errSingularity, 1, 10);
}

// Results too small to represent, or too close to a limit, come back as that limit value without
// an error.
TEST_F(BuiltinsTest, UnderflowIsSilent) {
  EXPECT_VALUE("tanh(12000)", 1);
  EXPECT_VALUE("tanh(-12000)", -1);
  EXPECT_VALUE("erfc(-107)", 2);
  EXPECT_LT(Value("erfc(107)"), 1e-4900L);
  // pnorm is the two-sided tail probability: 1 at 0, and the familiar 0.05 at 1.96.
  EXPECT_VALUE("pnorm(200)", 0);
  EXPECT_VALUE("pnorm(0)", 1);
  EXPECT_NEAR(Value("pnorm(1.96)"), 0.05, 1e-4);
  EXPECT_VALUE("sech(20000)", 0);
  EXPECT_LT(Value("Kn(0,20000)"), 1e-4900L);
  EXPECT_LT(Value("ei(20000)"), 1e-4900L);
}

// Ties do not all go one way: 0.5 gives 1 and 1.5 gives 2, but 2.5 gives 2, and -0.5 must give +0
// rather than -0.
TEST_F(BuiltinsTest, RoundingAndParts) {
  EXPECT_VALUE("round(0.5)", 1);
  EXPECT_VALUE("round(2.5)", 2);
  EXPECT_VALUE("round(1.5)", 2);
  EXPECT_FALSE(std::signbit(Value("round(-0.5)")));
  EXPECT_VALUE("trunc(-2.7)", -2);
  // frac keeps the sign of its argument: -2.5 is -2 plus -0.5.
  EXPECT_VALUE("frac(-2.5)", -0.5);
  EXPECT_VALUE("ceil(2.1)", 3);
  EXPECT_VALUE("floor(-2.5)", -3);
  // ceil and floor work only on a bounded integer range; 3E9 here and 1E10 in the list above are
  // outside it.
  EXPECT_ERROR("ceil(3E9)", errOutOfRange, 1, 9);
  // mant and expon split 8 into 0.5 times 2 to the 4th, and zero has mantissa 0.
  EXPECT_VALUE("mant(8)", 0.5);
  EXPECT_VALUE("expon(8)", 4);
  EXPECT_VALUE("mant(0)", 0);
  EXPECT_VALUE("sign(-3)", -1);
  EXPECT_VALUE("sign(0)", 0);
  EXPECT_VALUE("abs(-2)", 2);
  EXPECT_VALUE("sqr(3)", 9);
}

TEST_F(BuiltinsTest, IntegerRowsAreRangeChecked) {
  EXPECT_VALUE("gcd(12,18)", 6);
  EXPECT_VALUE("lcm(4,6)", 12);
  EXPECT_VALUE("lcm(0,0)", 0);
  // The sign is dropped: the lcm of -4 and 6 is 12.
  EXPECT_VALUE("lcm(-4,6)", 12);
  // The exact product needs 64 bits.
  EXPECT_VALUE("lcm(4294967295,4294967294)", 4294967295.0L * 4294967294.0L);
  // gcd accepts 4294967295 above but not 5E9, which is beyond that.
  EXPECT_ERROR("gcd(5E9,1)", errOutOfRange, 1, 10);
  EXPECT_VALUE("perm(5,2)", 20);
  // perm(0,0) is 0 here, and so is perm(n,k) for k > n; perm(2000,2) is 2000 times 1999.
  EXPECT_VALUE("perm(0,0)", 0);
  EXPECT_VALUE("perm(3,5)", 0);
  EXPECT_VALUE("perm(2000,2)", 3998000);
  EXPECT_ERROR("perm(4000,1800)", errOverflow, 1, 15);
  EXPECT_ERROR("perm(-1,2)", errOutOfRange, 1, 10);
  // bnml with k = 0 is 1 even for negative n, while a negative or too large k gives 0. A
  // fractional n is rounded, so 2.6 is taken as 3 and bnml(2.6,1) is 3.
  EXPECT_VALUE("bnml(5,0)", 1);
  EXPECT_VALUE("bnml(-3,0)", 1);
  EXPECT_VALUE("bnml(-3,-3)", 0);
  EXPECT_VALUE("bnml(-3,2)", 0);
  EXPECT_VALUE("bnml(5,1)", 5);
  EXPECT_VALUE("bnml(5,-1)", 0);
  EXPECT_VALUE("bnml(3,5)", 0);
  EXPECT_VALUE("bnml(10,3)", 120);
  EXPECT_VALUE("bnml(2.6,1)", 3);
  EXPECT_ERROR("bnml(3E9,2)", errOutOfRange, 1, 11);
  EXPECT_ERROR("bnml(100000,50000)", errOverflow, 1, 18);
  // lexp scales its first argument by 2 to an integer power: 3 times 2^2 is 12. The exponent -1.6
  // is rounded to -2, giving 3/4.
  EXPECT_VALUE("lexp(3,2)", 12);
  EXPECT_VALUE("lexp(3,-1.6)", 0.75);
  // An exponent of 1E10 is outside the integer range; 20000 is inside it, but the result
  // overflows.
  EXPECT_ERROR("lexp(1,1E10)", errOutOfRange, 1, 12);
  EXPECT_ERROR("lexp(1,20000)", errOverflow, 1, 13);
  // The first argument of pstud and pkhi and the second of psned must be above 0, and 3E10 is also
  // past the integer range.
  EXPECT_ERROR("pstud(3E10,1)", errOutOfRange, 1, 13);
  EXPECT_ERROR("pstud(0,1)", errArguments, 1, 10);
  EXPECT_ERROR("pkhi(0,1)", errArguments, 1, 9);
  EXPECT_ERROR("psned(1,0,2)", errArguments, 1, 12);
}

TEST_F(BuiltinsTest, ArgumentLists) {
  // Only order 0 is nonzero at argument 0: Jn(0,0) and In(0,0) are 1, and Jn(2,0) is 0.
  EXPECT_VALUE("Jn(0,0)", 1);
  EXPECT_VALUE("Jn(2,0)", 0);
  EXPECT_VALUE("In(0,0)", 1);
  // A two-argument function called with one argument marks the whole call with errCommaExpected.
  EXPECT_ERROR("Jn(1)", errCommaExpected, 1, 5);
  EXPECT_ERROR("eFD(1)", errCommaExpected, 1, 6);
  EXPECT_ERROR("gauss(1)", errCommaExpected, 1, 8);
  // A negative order or argument, and the poles of Kn and Yn at 0, are out of range.
  EXPECT_ERROR("Jn(-1,2)", errOutOfRange, 1, 8);
  EXPECT_ERROR("Jn(1,-2)", errOutOfRange, 1, 8);
  EXPECT_ERROR("Kn(0,0)", errOutOfRange, 1, 7);
  EXPECT_ERROR("Yn(1,0)", errOutOfRange, 1, 7);
  EXPECT_ERROR("eFD(-1,2)", errOutOfRange, 1, 9);
  EXPECT_NEAR(Value("Jn(1,2)"), 0.57672480775687338720, 1e-18);
  // With order 0 the Fermi-Dirac integral is ln(1 + e^x), which is ln 2 at x = 0.
  EXPECT_NEAR(Value("eFD(0,0)"), std::log(2.0L), 1e-18);
  EXPECT_VALUE("ibeta(2,3,0)", 0);
  EXPECT_VALUE("ibeta(2,3,1)", 1);
  // For the regularized incomplete beta, ibeta(2,3,0.5) is the binomial sum for n = 4 from 2
  // upwards: (6+4+1)/16 = 0.6875. The next line uses the value inside a larger expression:
  // 2*0.6875+1 = 2.375.
  EXPECT_NEAR(Value("ibeta(2,3,0.5)"), 0.6875, 1e-18);
  EXPECT_NEAR(Value("2*ibeta(2,3,0.5)+1"), 2.375, 1e-18);
  // ibeta needs all three arguments, and its last argument must lie in [0,1].
  EXPECT_ERROR("ibeta(2,3)", errCommaExpected, 1, 10);
  EXPECT_ERROR("ibeta(2,3,1.5)", errArguments, 1, 14);
  EXPECT_NEAR(Value("psned(2,3,1)"), 0.46475800154489, 1e-13);
  EXPECT_VALUE("igamma(2,0)", 0);
  EXPECT_VALUE("jgamma(2,0)", 1);
  EXPECT_VALUE("logN(2,8)", 3);
  // ssqr is the square root of the sum of squares: 3 and 4 give 5.
  EXPECT_VALUE("ssqr(3,4)", 5);
  EXPECT_VALUE("ssqr(0,0)", 0);
  EXPECT_VALUE("cx(0)", 0);
  EXPECT_VALUE("sx(0)", 0);
  EXPECT_NEAR(Value("ei(1)"), 0.21938393439552027368, 1e-18);
  // cm_bigl converts by 1e8/454609, the reciprocal of the bigl_cm factor in the table below.
  EXPECT_VALUE("cm_bigl(2)", 2 * Value("100000000/454609"));
}

// Each conversion multiplies by its unit's definition, and the reverse one by the reciprocal of
// that decimal rounded once: a quotient of exact whole numbers.
TEST_F(BuiltinsTest, UnitFactorsAreTheDefinitions) {
  const char* const pairs[][3] = {{"ft_m(1)", "m_ft(1)", "3048/10000"},
                                  {"ml_km(1)", "km_ml(1)", "1609344/1000000"},
                                  {"lb_g(1)", "g_lb(1)", "45359237/100000"},
                                  {"pt_l(1)", "l_pt(1)", "473176473/1000000000"},
                                  {"gl_l(1)", "l_gl(1)", "3785411784/1000000000"},
                                  {"yd_m(1)", "m_yd(1)", "9144/10000"},
                                  {"in_m(1)", "m_in(1)", "254/10000"},
                                  {"oc_g(1)", "g_oc(1)", "28349523125/1000000000"},
                                  {"usgl_cm(1)", "cm_usgl(1)", "3785411784/1000000000000"},
                                  {"bigl_cm(1)", "cm_bigl(1)", "454609/100000000"}};
  for (const auto& p : pairs) {
    const std::string ratio = p[2];
    // The reverse ratio swaps the two sides of the slash: "3048/10000" becomes "10000/3048".
    const std::string inverse =
        ratio.substr(ratio.find('/') + 1) + "/" + ratio.substr(0, ratio.find('/'));
    EXPECT_EQ(Value(p[0]), Value(ratio)) << p[0];
    EXPECT_EQ(Value(p[1]), Value(inverse)) << p[1];
  }
}

TEST_F(BuiltinsTest, DegreeMode) {
  // AngleMode 1 takes and returns angles in degrees. It is set back to 0 below, so the later
  // checks run in radians.
  EngineSettings.AngleMode = 1;
  EXPECT_VALUE("sin(30)", 0.5);
  EXPECT_VALUE("sin(150)", 0.5);
  EXPECT_VALUE("cos(60)", 0.5);
  // Whole-degree zeros and poles are exact: sin(180) is 0, not a tiny remainder, and tan(90),
  // sec(90) and csc(180) are reported as poles.
  EXPECT_VALUE("sin(180)", 0);
  EXPECT_VALUE("cos(-360)", 1);
  EXPECT_NEAR(Value("tan(45)"), 1, 1e-18);
  EXPECT_ERROR("tan(90)", errDivisionByZero, 1, 7);
  EXPECT_ERROR("sec(90)", errDivisionByZero, 1, 7);
  EXPECT_ERROR("csc(180)", errDivisionByZero, 1, 8);
  EXPECT_VALUE("arcsin(1)", 90);
  EXPECT_VALUE("arccos(-1)", 180);
  EXPECT_VALUE("arccos(0)", 90);
  EXPECT_NEAR(Value("arctan(1)"), 45, 1e-17);
  // arctan2 takes x first: (-1,0) is the negative x axis, which is 180 degrees here and pi in
  // radians.
  EXPECT_VALUE("arctan2(-1,0)", 180);
  EXPECT_NEAR(Value("ctan(45)"), 1 / std::tan(45.0L), 1e-18);
  EngineSettings.AngleMode = 0;
  EXPECT_VALUE("arcsin(1)", Pi / 2);
  EXPECT_VALUE("arccos(-1)", std::acos(-1.0L));
  EXPECT_VALUE("arctan2(0,0)", 0);
  EXPECT_VALUE("arctan2(-1,0)", Pi);
  // The point (-1,-0.5) lies in the third quadrant, so the angle is between -pi and -pi/2, about
  // -2.68.
  const Extended t = Value("arctan2(-1,-0.5)");
  EXPECT_TRUE(t > -Pi && t < -Pi / 2);
  // Tiny arguments keep their digits.
  EXPECT_VALUE("arcsinh(1E-30)", 1e-30L);
  EXPECT_VALUE("tanh(1E-30)", 1e-30L);
  EXPECT_NEAR(Value("arcsinh(-1E10)"), -std::asinh(1e10L), 1e-17);
}

TEST_F(BuiltinsTest, SeededRandomNumbers) {
  SetRandomSeed(42);
  // Reseeding with 42 repeats the same sequence, and two draws in a row differ.
  const Extended a = Value("random");
  const Extended b = Value("random");
  SetRandomSeed(42);
  EXPECT_EQ(Value("random"), a);
  EXPECT_EQ(Value("random"), b);
  EXPECT_NE(a, b);
  Extended sum = 0, sumSq = 0;
  // Each pass draws from the one generator twice, once directly and once through gauss(10,2). Over
  // 4000 samples the mean's standard error is 2/sqrt(4000), about 0.03, so the 0.15 bound allows
  // about five standard errors.
  for (int i = 0; i < 4000; ++i) {
    const Extended u = RandomUniform();
    ASSERT_TRUE(u >= 0 && u < 1);
    const Extended g = Value("gauss(10,2)");
    sum += g;
    sumSq += (g - 10) * (g - 10);
  }
  EXPECT_NEAR(sum / 4000, 10, 0.15);
  EXPECT_NEAR(std::sqrt(sumSq / 4000), 2, 0.15);
}

TEST(SpecfunLibrary, ErrorCodesAndSubstitutes) {
  // These routines report through EngineState: a substitute value comes back and ErrCode and
  // ErrFlag are set. SafeLn(0) gives HugeValue with errSingularity, and SafeLn(-1) gives 0 with
  // errArguments.
  EngineState = {};
  EXPECT_EQ(SafeLn(0), HugeValue);
  EXPECT_EQ(EngineState.ErrCode, errSingularity);
  EXPECT_TRUE(EngineState.ErrFlag);
  EngineState = {};
  EXPECT_EQ(SafeLn(-1), 0);
  EXPECT_EQ(EngineState.ErrCode, errArguments);
  // Only the flag is cleared here; the successful call that follows sets ErrCode back to 0 itself.
  EngineState.ErrFlag = false;
  EXPECT_EQ(SafeLn(1), 0);
  EXPECT_EQ(EngineState.ErrCode, 0);
  EXPECT_FALSE(EngineState.ErrFlag);
  EXPECT_EQ(SafeExp(-11356), 0);
  EXPECT_EQ(EngineState.ErrCode, errUnderflow);
  EXPECT_EQ(SafeExp(11357), HugeValue);
  EXPECT_EQ(EngineState.ErrCode, errOverflow);
  // IntPower takes the exponent first and the base second: 2^10 is 1024, 2^-2 is 0.25, 0^3 is 0,
  // 0^0 is 1 and 0^-1 is a singularity.
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(3, 0), 0);
  EXPECT_EQ(IntPower(-1, 0), HugeValue);
  EXPECT_EQ(EngineState.ErrCode, errSingularity);
  EXPECT_EQ(IntPower(-2, 2), 0.25);
  EXPECT_EQ(IntPower(10, 2), 1024);
  EXPECT_EQ(SafeArcSin(1), Pi / 2);
  EXPECT_EQ(SafeArcSin(-1), -Pi / 2);
  // ArcTanXY takes x then y: (-1,0) gives pi and (0,-2) gives -pi/2.
  EXPECT_EQ(ArcTanXY(-1, 0), Pi);
  EXPECT_EQ(ArcTanXY(0, -2), -Pi / 2);
  EXPECT_EQ(Hypot(0, 0), 0);
  // 3e4000 and 4e4000 give 5e4000, although their squares lie far outside the Extended range.
  EXPECT_EQ(Hypot(3e4000L, 4e4000L), 5e4000L);
  // NormalizeAngle maps into (-pi, pi]: -pi becomes pi, and even 1e30 lands inside that range.
  EXPECT_EQ(NormalizeAngle(Pi), Pi);
  EXPECT_EQ(NormalizeAngle(-Pi), Pi);
  const Extended big = NormalizeAngle(1e30L);
  EXPECT_TRUE(big > -Pi && big <= Pi);
  EXPECT_EQ(SafeSin(0x1p64L), std::sin(0x1p64L));
  Extended sh = 0, ch = 0;
  // sinh and cosh of plus or minus 20000 overflow to plus or minus HugeValue with errOverflow. At
  // 1e-30, sinh keeps the argument and cosh is 1.
  SinhCosh(20000, sh, ch);
  EXPECT_EQ(EngineState.ErrCode, errOverflow);
  EXPECT_EQ(ch, HugeValue);
  SinhCosh(-20000, sh, ch);
  EXPECT_EQ(sh, -HugeValue);
  SinhCosh(1e-30L, sh, ch);
  EXPECT_EQ(sh, 1e-30L);
  EXPECT_EQ(ch, 1);
  // Negative zero has sign 0, not -1.
  EXPECT_EQ(Sign(-0.0L), 0);
  EXPECT_EQ(LnGamma(2e4928L), HugeValue);
  EXPECT_EQ(EngineState.ErrCode, errOverflow);
  EXPECT_EQ(Binomial(10, 3), 120);
  EXPECT_EQ(Binomial(2147483647, 1), 2147483647);
  // The hypergeometric series as the Fresnel integrals use it.
  const Extended z = -(Pi * 0.25L) * (Pi * 0.25L);
  EXPECT_NEAR(HypergeometricSum(1, 2, {0.25L, 1, 1, 1}, {0.5L, 1.25L, 1, 1}, z), FresnelC(1),
              1e-17);
  EngineState = {};
  HypergeometricSum(1, 0, {1, 1, 1, 1}, {1, 1, 1, 1}, 0.9999999L);  // 1/(1-z): too slow
  EXPECT_TRUE(EngineState.ErrFlag);
  EXPECT_NE(EngineState.ErrCode, 0);
}

TEST(SpecfunLibrary, QuadratureGivesUpInsteadOfRunningOn) {
  EngineState = {};
  // 1/sqrt(t) near 0 never settles to the tolerance: the doublings are bounded.
  const auto f = [](const Extended*, Extended t) { return 1 / std::sqrt(t); };
  // With tolerance 1e-17, the integral of 1/sqrt(t) from 0 to 1 ends with errOutOfRange instead of
  // a result.
  Quadrature(f, nullptr, 1, 0, 1e-17L, 8);
  EXPECT_EQ(EngineState.ErrCode, errOutOfRange);
  EngineState = {};
  const auto g = [](const Extended*, Extended t) { return t * t; };
  // Quadrature takes the upper limit before the lower: t^2 from 0 to 1 is 1/3, and swapping the
  // limits gives -1/3.
  EXPECT_NEAR(Quadrature(g, nullptr, 1, 0), 1.0L / 3, 1e-18);
  EXPECT_NEAR(Quadrature(g, nullptr, 0, 1), -1.0L / 3, 1e-18);
  EXPECT_EQ(EngineState.ErrCode, 0);
}

TEST(SpecfunLibrary, CompositeGaussChecksTheBreak) {
  ResetEngine();
  // The scripted host counts the engine's pumps and signals a break at the third. One question is
  // then asked, and CompositeGauss ends with 0 and errUserBreak.
  TScriptedHost host;
  host.StopAtPump = 3;
  SetEngineHost(&host);
  const auto f = [](const Extended*, Extended t) { return t; };
  EXPECT_EQ(CompositeGauss(16, f, nullptr, 1, 0), 0);
  EXPECT_EQ(EngineState.ErrCode, errUserBreak);
  EXPECT_EQ(host.Pumps, 3);
  EXPECT_EQ(host.Questions, 1);
  // host is a local, so it is detached and the engine reset before the test ends.
  SetEngineHost(nullptr);
  ResetEngine();
}

TEST_F(BuiltinsTest, HardArgumentsEndWithAValueOrAnError) {
  // Order and argument both large: the turning point of J, where the asymptotic formulas fail.
  EXPECT_NEAR(Value("Jn(1E5,1E5)"), 0.00963694401133786, 1e-15);
  EXPECT_ERROR("Yn(5E4,3E4)", errOverflow, 1, 11);
  // Orders above 100000: the large-order expansions (more points in the reference data).
  EXPECT_VALUE("Jn(100001,5)", 0);  // below the smallest number
  EXPECT_VALUE("Jn(1E300,5)", 0);
  EXPECT_ERROR("Yn(1E300,5)", errOverflow, 1, 11);
  EXPECT_LT(std::fabs(Value("Jn(1E300,1E300)") / 4.4730731839647230e-101L - 1), 1e-15L);
  EXPECT_LT(std::fabs(Value("Jn(1E20,1E20)") / (0.44730731839647230L / std::cbrt(1E20L)) - 1),
            1e-12L);
  EXPECT_VALUE("In(1E300,5)", 0);
  EXPECT_ERROR("Kn(1E300,5)", errOverflow, 1, 11);
  // Kn grows without bound as its argument goes to 0, so order 1E5 at 1E-300 overflows.
  EXPECT_ERROR("Kn(1E5,1E-300)", errOverflow, 1, 14);
  EXPECT_VALUE("In(1E5,5)", 0);
  // Large orders, where the library's recurrences overflow: the uniform expansion.
  EXPECT_VALUE("In(1E5,11000)", 0);
  EXPECT_ERROR("Kn(1E5,11000)", errOverflow, 1, 13);
  EXPECT_ERROR("In(899,11400.5)", errOverflow, 1, 15);
  // In(999,11400.5) lies near the top of the Extended range, with a log of about 11351.1, while
  // order 899 at the same argument is already past it.
  EXPECT_NEAR(std::log(Value("In(999,11400.5)")), 11351.1, 0.1);
  // A subnormal, where the library's range ended in 0.
  EXPECT_LT(std::fabs(Value("Kn(899,11400.5)") / 1.9083477120158041e-4938L - 1), 1e-12L);
  EXPECT_ERROR("In(0,11399)", errOverflow, 1, 11);
  EXPECT_ERROR("In(0,1E4932)", errOverflow, 1, 12);
  EXPECT_ERROR("eFD(1E9,5)", errOverflow, 1, 10);
  // Far below the Fermi level eFD underflows to 0. Far above it, eFD is x^(n+1)/(n+1): for n = 0.5
  // and x = 1E300 that is 1E450/1.5.
  EXPECT_VALUE("eFD(3,-1E300)", 0);
  EXPECT_LT(std::fabs(Value("eFD(0.5,1E300)") / (1e450L / 1.5L) - 1), 1e-15L);
  // Far above the Fermi level, where the quadrature could not settle (fuzzer input): the value
  // is x^(n+1)/(n+1) (1 + pi^2/6 (n+1) n / x^2 + ...).
  EXPECT_LT(std::fabs(Value("eFD(4,1E9)") / 2e44L - 1 - Pi * Pi / 6 * 20 / 1e18L), 1e-18L);
  EXPECT_LT(std::fabs(Value("eFD(0.5,1E12)") / (1e18L / 1.5L) - 1), 1e-18L);
  EXPECT_LT(std::fabs(Value("eFD(1000,5000)") / 4.983393821835569e3699L - 1), 1e-14L);
  EXPECT_ERROR("eFD(1000,1E14)", errOverflow, 1, 14);
  // High orders at moderate x, where t^n overflowed inside the quadrature although the value is
  // in range: the values reach up to the top of the range (more in the reference data).
  EXPECT_LT(std::fabs(Value("eFD(1500,-0.999)") / 1.772006180870595954765e4114L - 1), 1e-15L);
  EXPECT_LT(std::fabs(Value("eFD(1754,0.9)") / 4.868198702696667337128e4930L - 1), 1e-15L);
  // At order 1754 the value stays in range only for small x: 0.9 works and 6 overflows.
  EXPECT_ERROR("eFD(1754,6)", errOverflow, 1, 11);
  EXPECT_ERROR("eFD(1760,-0.5)", errOverflow, 1, 14);
  EXPECT_ERROR("eFD(1600,2000)", errOverflow, 1, 14);
  EXPECT_ERROR(
      "+eFD(4,82003\xB3"
      "3\xB3"
      "0^\xD0\xD2\xCF\x9C"
      "0",
      errSyntax, 16, 1);
  // Large parameters: Temme's expansion (more points in the reference data).
  EXPECT_NEAR(Value("igamma(1E15,1E15)"), 0.50000000420522087003, 1e-17);
  // igamma and jgamma are the lower and upper regularized parts and sum to 1:
  // 0.50000000420522087003 + 0.49999999579477912997.
  EXPECT_NEAR(Value("jgamma(1E15,1E15)"), 0.49999999579477912997, 1e-17);
  EXPECT_VALUE("igamma(1E300,1E300)", 0.5);
  EXPECT_VALUE("igamma(1E300,2E300)", 1);
  EXPECT_VALUE("igamma(1E-4000,1)", 1);
  // For a tiny first argument, jgamma(a,1) is about a times ei(1), the 0.21938393... shown in
  // ArgumentLists.
  EXPECT_LT(std::fabs(Value("jgamma(1E-40,1)") / (1e-40L * 0.21938393439552027368L) - 1), 1e-15L);
  EXPECT_NEAR(Value("pkhi(2000000000,2000000000)"), 0.5, 1e-5);
  EXPECT_VALUE("beta(1E300,1E300)", 0);
  EXPECT_ERROR("bnml(2147483647,1073741823)", errOverflow, 1, 27);
  EXPECT_VALUE("cx(1E4000)", 0.5);
  EXPECT_VALUE("Si(1E300)", Pi / 2);
  // Near 0, gamma(x) is about 1/x, so lgamma(1E-4000) is 4000 ln 10, and ei there is -ln x minus
  // Euler's constant.
  EXPECT_NEAR(Value("lgamma(1E-4000)"), 4000 * std::log(10.0L), 1e-14);
  EXPECT_NEAR(Value("ei(1E-4000)"), 4000 * std::log(10.0L) - EulerGamma, 1e-14);
}

TEST(BuiltinsDirect, EveryRowGivesAFiniteValueOrAnError) {
  const Extended special[] = {0,      1e-4000L, -1e-4000L, 1e-300L,  -0.5L, 0.5L,  1,
                              -1,     2.5L,     -2.5L,     30,       -30,   1e10L, -1e10L,
                              1e300L, -1e300L,  1e4000L,   -1e4000L, 11356, -11356};
  // Each row id from 1 to 129, except the three skipped, is called with every pairing of the
  // special values and the four second arguments, including 1e20 and UndefinedValue.
  for (int id = 1; id < 130; ++id) {
    if (id == 22 || id == 27 || id == 37) continue;  // read by the procedures themselves
    for (const Extended a : special) {
      for (const Extended b : {Extended{2}, Extended{-0.25L}, Extended{1e20L}, UndefinedValue}) {
        // ResetEngine before each call clears any error left by the previous one, and ExprStr is
        // set to ",0.5)" as text for rows that read further input.
        ResetEngine();
        EngineState.ExprStr = ",0.5)";
        const Extended v = CallRow(id, a, b);
        // A failure must carry a nonzero code and leave the parser at the end of the text; a
        // success must be finite, never an infinity or NaN.
        if (EngineState.ErrFlag) {
          EXPECT_NE(EngineState.ErrCode, 0) << id << " " << static_cast<double>(a);
          EXPECT_EQ(EngineState.CurChar, EndChar) << id;
        } else {
          EXPECT_TRUE(std::isfinite(v))
              << id << " " << static_cast<double>(a) << " " << static_cast<double>(b);
        }
      }
    }
  }
}
