#include "engine/specfun.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/exp_kernel.h"

namespace {

using std::fabs;

constexpr Extended LnSqrt2Pi = 0.918938533204672741780329736405617639L;
constexpr Extended HalfPi = Pi / 2;
// Largest argument whose log-gamma is still finite.
constexpr Extended LnGammaLimit = 1.0484814683901952e4928L;
// A continued fraction or series that has not settled after this many steps is given up with an
// error rather than left to run on.
constexpr int IterationLimit = 2000000;

void ClearCode() { EngineState.ErrCode = 0; }

// The modified Lentz step keeps its partial numerators and denominators away from 0.
Extended AwayFromZero(Extended v) { return fabs(v) < TinyValue ? TinyValue : v; }

Extended GiveUp() {
  EngineState.ErrCode = errOutOfRange;
  EngineState.ErrFlag = true;
  return 0;
}

// ln Gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)) for z >= 20: the Stirling tail, which the
// large-argument routines need without the cancellation of subtracting two huge logarithms.
Extended StirlingTail(Extended z) {
  const Extended c = 1 / (z * z);
  const Extended s =
      ((((((1.0L / 156 * c - 691.0L / 360360) * c + 1.0L / 1188) * c - 1.0L / 1680) * c +
         1.0L / 1260) *
            c -
        1.0L / 360) *
           c +
       1.0L / 12);
  return s / z;
}

// x^a e^-x / Gamma(a), the factor of both incomplete gamma functions. For large a the
// exponent is rearranged so that its rounding error scales with |x - a| instead of a ln x.
Extended GammaPrefactor(Extended a, Extended x) {
  if (a < 20) return std::exp(a * std::log(x) - x - std::lgamma(a));
  // a (ln(x/a) - (x - a)/a): through log1p, except where x/a is small and log1p would magnify
  // the rounding of x/a - 1.
  const Extended d = (x - a) / a;
  const Extended lnRatio = d > -0.5L ? std::log1p(d) : std::log(x / a);
  const Extended e = a * (lnRatio - d) + 0.5L * std::log(a) - LnSqrt2Pi - StirlingTail(a);
  return std::exp(e);
}

// P by its power series (x < a + 1).
bool GammaSeries(Extended a, Extended x, Extended& sum) {
  Extended ap = a, del = 1 / a;
  sum = del;
  for (int i = 0; i < IterationLimit; ++i) {
    ap += 1;
    del *= x / ap;
    sum += del;
    if (fabs(del) < fabs(sum) * MachineEps) return true;
  }
  return false;
}

// Q by the modified Lentz continued fraction (x >= a + 1).
bool GammaFraction(Extended a, Extended x, Extended& h) {
  constexpr Extended Start = 0xFFFFFFFFFFFFD38Ep16318L;
  Extended b = x + 1 - a, c = Start, d = 1 / b;
  h = d;
  for (int i = 1; i < IterationLimit; ++i) {
    const Extended an = -i * (i - a);
    b += 2;
    d = 1 / AwayFromZero(an * d + b);
    c = AwayFromZero(b + an / c);
    const Extended del = d * c;
    h *= del;
    if (fabs(del - 1) < MachineEps) return true;
  }
  return false;
}

// 1/Gamma(1 + a) - 1 for |a| <= 1/2 from its Taylor series: lgamma(1 + a) would lose the low
// digits of a to the rounding of 1 + a.
Extended RecipGamma1pm1(Extended a) {
  static constexpr Extended c[] = {
      0.577215664901532860606512L,      -0.65587807152025388107702L,
      -0.0420026350340952355290039L,    0.166538611382291489501701L,
      -0.0421977345555443367482083L,    -0.00962197152787697356211492L,
      0.00721894324666309954239501L,    -0.00116516759185906511211397L,
      -0.00021524167411495097281573L,   0.000128050282388116186153199L,
      -0.0000201348547807882386556894L, -0.00000125049348214267065734536L,
      0.00000113302723198169588237413L, -0.000000205633841697760710345015L,
      6.1160951044814158178625e-9L,     5.00200764446922293005567e-9L,
      -1.18127457048702014458813e-9L,   1.04342671169110051049154e-10L,
      7.78226343990507125404994e-12L,   -3.69680561864220570818782e-12L,
      5.10037028745447597901548e-13L,   -2.05832605356650678322243e-14L,
      -5.34812253942301798237002e-15L,  1.22677862823826079015889e-15L};
  Extended s = 0;
  for (int k = static_cast<int>(std::size(c)) - 1; k >= 0; --k) s = s * a + c[k];
  return s * a;
}

// Q for a < 1 and x < a + 1, where 1 - P would cancel: 1 - x^a/Gamma(a+1) is formed from
// expm1 terms and the rest of the series is small.
bool SmallAComplement(Extended a, Extended x, Extended& q) {
  const Extended lnx = std::log(x);
  const Extended u = std::exp(a * lnx);
  Extended s = 0, term = 1;
  for (int n = 1; n < IterationLimit; ++n) {
    term *= -x / n;
    const Extended t = term / (a + n);
    s += t;
    if (fabs(t) <= fabs(s) * MachineEps) {
      const Extended g = a <= 0.5L ? RecipGamma1pm1(a) : std::expm1(-std::lgamma(a + 1));
      q = -std::expm1(a * lnx) - u * g - u * a * (1 + g) * s;
      return true;
    }
  }
  return false;
}

// From this parameter on, both incomplete gamma functions come from Temme's uniform expansion:
// near x = a the series and the continued fraction need some 10 sqrt(a) steps, and beyond a few
// 1e10 they would not settle within their bound at all.
constexpr Extended TemmeParameter = 1e7L;

// ln(1 + d) - d, without the cancellation of the two where d is small.
Extended Log1pMinusX(Extended d) {
  if (fabs(d) > 0.25L) return std::log1p(d) - d;
  Extended term = d, sum = 0;
  for (int k = 2; k < 200; ++k) {
    term *= -d;
    const Extended t = term / k;
    sum += t;
    if (fabs(t) <= fabs(sum) * MachineEps) break;
  }
  return sum;
}

// Q(a, x) and P(a, x) for large a by Temme's uniform asymptotic expansion:
//   Q = erfc(eta sqrt(a/2))/2 + R,  P = erfc(-eta sqrt(a/2))/2 - R,
//   R = exp(-a eta^2/2)/sqrt(2 pi a) (C0(eta) + C1(eta)/a + ...),
// where eta^2/2 = lambda - 1 - ln lambda with lambda = x/a and the sign of lambda - 1. For
// a >= TemmeParameter the terms beyond C1/a are below 1e-16 of R.
void TemmeLarge(Extended a, Extended x, Extended& p, Extended& q) {
  const Extended d = (x - a) / a;         // lambda - 1
  const Extended half = -Log1pMinusX(d);  // eta^2 / 2
  const Extended eta = (d < 0 ? -1 : 1) * std::sqrt(2 * half);
  Extended c0, c1;
  if (fabs(eta) < 0.1L) {
    // Taylor series in eta: the closed forms below cancel near eta = 0.
    static constexpr Extended C0[] = {-1.0L / 3,
                                      1.0L / 12,
                                      -2.0L / 135,
                                      1.0L / 864,
                                      1.0L / 2835,
                                      -139.0L / 777600,
                                      1.0L / 25515,
                                      -571.0L / 261273600,
                                      -0.185406221071516e-5L,
                                      0.8296711340953086e-6L,
                                      -0.17665952736826079e-6L,
                                      0.67078535434014986e-8L};
    static constexpr Extended C1[] = {-0.0018518518518518519L,  -0.0034722222222222222L,
                                      0.0026455026455026455L,   -0.00099022633744855967L,
                                      0.00020576131687242798L,  -0.40187757201646091e-6L,
                                      -0.18098550334489978e-4L, 0.76491609160811101e-5L};
    c0 = 0;
    for (size_t k = std::size(C0); k-- > 0;) c0 = c0 * eta + C0[k];
    c1 = 0;
    for (size_t k = std::size(C1); k-- > 0;) c1 = c1 * eta + C1[k];
  } else {
    const Extended l1 = d, e3 = eta * eta * eta;
    c0 = 1 / l1 - 1 / eta;
    c1 = 1 / e3 - 1 / (l1 * l1 * l1) - 1 / (l1 * l1) - 1 / (12 * l1);
  }
  const Extended r = std::exp(-a * half) / std::sqrt(2 * Pi * a) * (c0 + c1 / a);
  const Extended z = eta * std::sqrt(a / 2);
  // The smaller of the two directly, the other as its complement.
  if (eta < 0) {
    p = std::erfc(-z) / 2 - r;
    q = 1 - p;
  } else {
    q = std::erfc(z) / 2 + r;
    p = 1 - q;
  }
}

// Both incomplete gamma functions; false when a loop did not settle.
bool IncGammaPair(Extended a, Extended x, Extended& p, Extended& q) {
  if (x == 0 || std::isinf(x)) {
    p = x == 0 ? 0 : 1;
    q = 1 - p;
    return true;
  }
  if (a < 1e-30L) {
    // Q = a E1(x) (1 + O(a)); the series below would start from 1/a, which may overflow.
    const int code = EngineState.ErrCode;
    q = a * ExpIntegral(x);
    EngineState.ErrCode = code;
    p = 1 - q;
    return true;
  }
  if (a >= TemmeParameter) {
    TemmeLarge(a, x, p, q);
    return true;
  }
  if (x < a + 1) {
    Extended sum;
    if (!GammaSeries(a, x, sum)) return false;
    p = GammaPrefactor(a, x) * sum;
    if (a < 1) return SmallAComplement(a, x, q);
    q = 1 - p;
    return true;
  }
  Extended h;
  if (!GammaFraction(a, x, h)) return false;
  q = GammaPrefactor(a, x) * h;
  p = 1 - q;
  return true;
}

// ln B(a, b) for positive a and b, without subtracting huge log-gammas when a or b is large.
Extended LnBetaPositive(Extended a, Extended b) {
  if (a >= 20 && b >= 20) {
    return LnSqrt2Pi - (a - 0.5L) * std::log1p(b / a) - b * std::log1p(a / b) - 0.5L * std::log(b) +
           StirlingTail(a) + StirlingTail(b) - StirlingTail(a + b);
  }
  if (a >= 20 || b >= 20) {
    const Extended big = std::max(a, b), small = std::min(a, b);
    // ln(Gamma(big + small) / Gamma(big))
    const Extended ratio = (big - 0.5L) * std::log1p(small / big) + small * std::log(big + small) -
                           small + StirlingTail(big + small) - StirlingTail(big);
    return std::lgamma(small) - ratio;
  }
  return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
}

// ln(Gamma(a+b) / (Gamma(a) Gamma(b))) + a ln x + b ln y with y = 1 - x, arranged so that large
// parameters do not cancel digits away.
Extended LnBetaPowers(Extended a, Extended b, Extended x, Extended y) {
  auto lnOf = [](Extended v, Extended complement) {
    return v > 0.5L ? std::log1p(-complement) : std::log(v);
  };
  if (a >= 20 && b >= 20) {
    // a ln(x (a+b)/a) + b ln(y (a+b)/b), each through log1p except where its
    // ratio is small.
    const Extended e = x * b - y * a;
    const Extended la = e / a > -0.5L ? std::log1p(e / a) : std::log(x * ((a + b) / a));
    const Extended lb = -e / b > -0.5L ? std::log1p(-e / b) : std::log(y * ((a + b) / b));
    return a * la + b * lb + 0.5L * std::log(a / (a + b) * b) - LnSqrt2Pi + StirlingTail(a + b) -
           StirlingTail(a) - StirlingTail(b);
  }
  return a * lnOf(x, y) + b * lnOf(y, x) - LnBetaPositive(a, b);
}

// The continued fraction of the incomplete beta function (modified Lentz), at x with y = 1 - x
// given apart. Where x is close to 1 and a is large, the odd steps' denominators 1 + aa d tend
// to 1 - x: formed as they stand they would keep only the rounding of x and of the product next
// to 1. So each is formed as (1 + aa) + aa (d - 1), where 1 + aa comes from y and d - 1 (and
// likewise c - 1) from the even step before it, which are small there.
bool BetaFraction(Extended a, Extended b, Extended x, Extended y, Extended& h) {
  const Extended qab = a + b, qap = a + 1, qam = a - 1;
  // 1 + aa of the odd step m, aa = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)); for x next to
  // 1 its numerator is written with y, which it then no longer subtracts from 1.
  auto onePlusOdd = [&](Extended m) {
    const Extended p = a + 2 * m, q = qap + 2 * m, r = (a + m) * (qab + m);
    if (x <= 0.5L) return 1 - r * x / (p * q);
    return (a * (2 * m + 1 - b) + m * (3 * m + 2 - b) + r * y) / (p * q);
  };
  Extended d = 1 / AwayFromZero(onePlusOdd(0)), c = 1;
  h = d;
  for (int m = 1; m < IterationLimit; ++m) {
    const int m2 = 2 * m;
    const Extended even = m * (b - m) * x / ((qam + m2) * (a + m2));
    const Extended dOdd = d, cOdd = c;
    d = 1 / AwayFromZero(1 + even * d);
    c = AwayFromZero(1 + even / c);
    h *= d * c;
    const Extended odd = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    const Extended base = onePlusOdd(m);
    // d - 1 = -even dOdd d and c - 1 = even / cOdd, from the even step.
    d = 1 / AwayFromZero(base - odd * even * dOdd * d);
    c = AwayFromZero(base - odd * even / (cOdd * c));
    const Extended del = d * c;
    h *= del;
    if (fabs(del - 1) < MachineEps) return true;
  }
  return false;
}

// ln Gamma(1 + b) for 0 < b <= 1, relative to b where b is small.
Extended LnGamma1p(Extended b) {
  return b <= 0.5L ? -std::log1p(RecipGamma1pm1(b)) : std::lgamma(1 + b);
}

// b ln y + ln(Gamma(a + b) / Gamma(a)) for 0 < b <= 1, to an error of a few units of b. The
// difference of the two log-gammas would leave the rounding of their size, and for large a the
// sum is b ln(a y) + O(b / a), whose two parts cancel: a is raised to where Stirling's series
// holds, the series is differenced term by term, and ln y joins ln a inside one logarithm.
Extended LnPowerGammaStep(Extended a, Extended b, Extended y) {
  Extended s = 0;
  for (; a < 20; a += 1) s -= std::log1p(b / a);
  const Extended r = std::log1p(b / a);
  static constexpr Extended Tail[] = {1.0L / 12,   -1.0L / 360,         1.0L / 1260, -1.0L / 1680,
                                      1.0L / 1188, -691.0L / 360360.0L, 1.0L / 156};
  Extended tail = 0, power = 1 / a;
  const Extended a2 = 1 / (a * a);
  for (size_t k = 0; k < std::size(Tail); ++k) {
    // (a + b)^-m - a^-m with m = 2k + 1
    tail += Tail[k] * power * std::expm1(-static_cast<Extended>(2 * k + 1) * r);
    power *= a2;
  }
  // (a - 1/2) ln(1 + b/a) - b + b ln((a + b) y)
  return s + ((a - 0.5L) * r - b) + b * (std::log(a * y) + r) + tail;
}

// 1 - I_y(b, a) for b <= 1, where I_y(b, a) is close to 1: from the power series
//   I_y(b, a) = y^b G (1 + b S),  G = Gamma(a + b) / (Gamma(a) Gamma(1 + b)),
//   S = sum over n >= 1 of (1 - a)_n y^n / (n! (b + n)),
// so that 1 - y^b G is taken as an expm1 and the result, of the order of b, keeps its digits.
// Only on the complement's side (y <= (b + 1) / (a + b + 2)), where a y stays below 2 and the
// series converges fast.
bool SmallBComplement(Extended a, Extended b, Extended y, Extended& r) {
  Extended s = 0, term = 1;
  for (int n = 1; n < IterationLimit; ++n) {
    term *= (n - a) / n * y;
    const Extended t = term / (b + n);
    s += t;
    if (fabs(t) <= fabs(s) * MachineEps || term == 0) {
      const Extended e = std::expm1(LnPowerGammaStep(a, b, y) - LnGamma1p(b));
      r = -e - (1 + e) * b * s;
      return true;
    }
  }
  return false;
}

// I_x(a, b) with the complement y = 1 - x given separately, so that callers who know y exactly
// (the probability functions) do not lose it to the subtraction.
Extended IncBetaXY(Extended a, Extended b, Extended x, Extended y) {
  ClearCode();
  if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1)) return MathError(errArguments);
  if (x == 0 || y == 0) return x;
  Extended h;
  if (x < (a + 1) / (a + b + 2)) {
    if (!BetaFraction(a, b, x, y, h)) return GiveUp();
    return std::exp(LnBetaPowers(a, b, x, y)) * h / a;
  }
  // With b below 1 the result can be of the order of b, and 1 - I_y(b, a) would cancel it away.
  if (b <= 1) {
    Extended r;
    if (!SmallBComplement(a, b, y, r)) return GiveUp();
    return r;
  }
  if (!BetaFraction(b, a, y, x, h)) return GiveUp();
  return 1 - std::exp(LnBetaPowers(a, b, x, y)) * h / b;
}

// x^2 / 2 reduced modulo 2, exactly enough that the phase pi x^2 / 2 of the Fresnel integrals
// stays right for large x.
Extended HalfSquareMod2(Extended x) {
  const Extended hi = x * x;
  const Extended lo = std::fma(x, x, -hi);
  return std::fmod(hi / 2, 2.0L) + lo / 2;
}

// C(x) and S(x) for x >= 0.
void Fresnel(Extended x, Extended& c, Extended& s) {
  if (x > 1e25L) {
    // The oscillating remainder, below 1/(pi x), no longer shows.
    c = s = 0.5L;
    return;
  }
  if (x < 1e-2000L) {
    c = x;
    s = 0;
    return;
  }
  if (x <= 1.5L) {
    // Power series, the cosine and sine terms interleaved.
    Extended sum = 0, sums = 0, sumc = x, term = x, sign = 1;
    const Extended fact = HalfPi * x * x;
    bool odd = true;
    for (int k = 1, n = 3; k < 1000; ++k, n += 2) {
      term *= fact / k;
      sum += sign * term / n;
      const Extended test = fabs(sum) * MachineEps;
      if (odd) {
        sign = -sign;
        sums = sum;
        sum = sumc;
      } else {
        sumc = sum;
        sum = sums;
      }
      if (term < test) break;
      odd = !odd;
    }
    c = sumc;
    s = sums;
    return;
  }
  // Continued fraction of the complementary error function at (1 - i) sqrt(pi/2) x.
  using C = std::complex<Extended>;
  const Extended pix2 = Pi * x * x;
  C b(1, -pix2), cc(1 / TinyValue, 0), d = C(1) / b, h = d;
  Extended n = -1;
  for (int k = 2; k < 100000; ++k) {
    n += 2;
    const Extended a = -n * (n + 1);
    b += 4;
    d = C(1) / (a * d + b);
    cc = b + a / cc;
    const C del = cc * d;
    h *= del;
    if (fabs(del.real() - 1) + fabs(del.imag()) < MachineEps) break;
  }
  h *= C(x, -x);
  const Extended phase = Pi * HalfSquareMod2(x);
  const C cs = C(0.5L, 0.5L) * (C(1) - C(std::cos(phase), std::sin(phase)) * h);
  c = cs.real();
  s = cs.imag();
}

}  // namespace

Extended MathError(int Code) {
  EngineState.ErrCode = Code;
  EngineState.ErrFlag = true;
  return (Code == errOverflow || Code == errSingularity) ? HugeValue : 0;
}

void SwapExt(Extended& a, Extended& b) { std::swap(a, b); }

int Sign(Extended x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

Extended SafeExp(Extended x) {
  ClearCode();
  if (x < ExpLowLimit) return MathError(errUnderflow);
  if (x > ExpHighLimit) return MathError(errOverflow);
  return KernelExp(x);
}

Extended SafeLn(Extended x) {
  ClearCode();
  if (std::isnan(x) || x < 0) return MathError(errArguments);
  if (x == 0) return MathError(errSingularity);
  return std::log(x);
}

Extended SafeLog2(Extended x) {
  ClearCode();
  if (std::isnan(x) || x < 0) return MathError(errArguments);
  if (x == 0) return MathError(errSingularity);
  return std::log2(x);
}

Extended IntPower(int n, Extended x) {
  ClearCode();
  if (n == 0) return 1;
  if (x == 0) return n > 0 ? 0 : MathError(errSingularity);
  const Extended r = std::pow(x, static_cast<Extended>(n));
  if (std::isinf(r)) return Sign(r) * MathError(errOverflow);
  return r;
}

Extended Hypot(Extended a, Extended b) { return std::hypot(a, b); }

Extended NormalizeAngle(Extended x) {
  constexpr Extended TwoPi = 2 * Pi;
  if (!std::isfinite(x)) return 0;
  if (fabs(x) > 16 * Pi) x = std::remainder(x, TwoPi);
  while (x > Pi) x -= TwoPi;
  while (x <= -Pi) x += TwoPi;
  return x;
}

void SinCos(Extended x, Extended& S, Extended& C) {
  S = SafeSin(x);
  C = SafeCos(x);
}

Extended SafeArcSin(Extended x) {
  ClearCode();
  if (!(fabs(x) <= 1)) return MathError(errArguments);
  if (x == 1) return HalfPi;
  if (x == -1) return -HalfPi;
  return std::asin(x);
}

Extended ArcTanOf(Extended x) { return std::atan(x); }

Extended ArcTanXY(Extended X, Extended Y) {
  if (X == 0) return Y == 0 ? 0 : (Y > 0 ? HalfPi : -HalfPi);
  if (Y == 0) return X > 0 ? 0 : Pi;
  return std::atan2(Y, X);
}

void SinhCosh(Extended x, Extended& Sh, Extended& Ch) {
  ClearCode();
  if (!(x >= ExpLowLimit && x <= ExpHighLimit)) {
    Ch = MathError(errOverflow);
    Sh = Sign(x) * HugeValue;
    return;
  }
  Sh = std::sinh(x);
  Ch = std::cosh(x);
}

int SignGamma(Extended x) {
  if (x > 0) return 1;
  return std::fmod(std::trunc(fabs(x)), 2.0L) != 0 ? 1 : -1;
}

Extended LnGamma(Extended x) {
  ClearCode();
  if (std::isnan(x) || x == 0 || (x < 0 && x == std::trunc(x))) return MathError(errSingularity);
  if (x > LnGammaLimit) return MathError(errOverflow);
  return std::lgamma(x);
}

Extended Binomial(int n, int k) {
  ClearCode();
  // In this order: bnml(-3,0) is 1.
  if (k < 0) return 0;
  if (k == 0 || k == n) return 1;
  if (k > n) return 0;
  if (k == 1 || k == n - 1) return n;
  const long long m = std::min<long long>(k, static_cast<long long>(n) - k);
  if (m <= 10000) {
    Extended r = n;
    for (long long i = 2; i <= m; ++i) {
      r = r * (static_cast<Extended>(n) + 1 - i) / i;
      if (std::isinf(r)) return MathError(errOverflow);
    }
    return std::floor(r + 0.5L);
  }
  // Both k and n - k are large: the logarithm from Stirling's series, arranged without the
  // cancellation of three huge log-gammas.
  const Extended N = n, K = k, R = N - K;
  const Extended ln = -K * std::log(K / N) - R * std::log1p(-K / N) + 0.5L * std::log(N / (K * R)) -
                      LnSqrt2Pi + StirlingTail(N) - StirlingTail(K) - StirlingTail(R);
  if (ln > ExpHighLimit) return MathError(errOverflow);
  return std::floor(std::exp(ln) + 0.5L);
}

Extended Beta(Extended a, Extended b) {
  const int s = SignGamma(a) * SignGamma(b) * SignGamma(a + b);
  const bool flag = EngineState.ErrFlag;
  const Extended L = LnGamma(a + b);
  if (EngineState.ErrCode != 0) {
    // 1/Gamma(a+b) is 0 at a pole of the denominator: the value is exactly 0, not an error,
    // unless a or b is itself a pole.
    EngineState.ErrFlag = flag;
    ClearCode();
    const bool poleA = a <= 0 && a == std::trunc(a), poleB = b <= 0 && b == std::trunc(b);
    if (!poleA && !poleB) return 0;
    return s * MathError(errSingularity);
  }
  const Extended La = LnGamma(a);
  if (EngineState.ErrCode != 0) return s * HugeValue;
  const Extended Lb = LnGamma(b);
  if (EngineState.ErrCode != 0) return s * HugeValue;
  const Extended lnB = (a > 0 && b > 0) ? LnBetaPositive(a, b) : La + Lb - L;
  if (lnB > ExpHighLimit) return s * MathError(errOverflow);
  return s * std::exp(lnB);
}

Extended IncGamma(Extended a, Extended x) {
  ClearCode();
  if (!(a > 0) || !(x >= 0)) return MathError(errArguments);
  Extended p, q;
  if (!IncGammaPair(a, x, p, q)) return GiveUp();
  return p;
}

Extended IncGammaC(Extended a, Extended x) {
  ClearCode();
  if (!(a > 0) || !(x >= 0)) return MathError(errArguments);
  Extended p, q;
  if (!IncGammaPair(a, x, p, q)) return GiveUp();
  return q;
}

Extended IncBeta(Extended a, Extended b, Extended x) { return IncBetaXY(a, b, x, 1 - x); }

Extended Erf(Extended x) {
  ClearCode();
  return std::erf(x);
}

Extended Erfc(Extended x) {
  ClearCode();
  return std::erfc(x);
}

Extended PNorm(Extended x) {
  ClearCode();
  const Extended t = fabs(x);
  if (t == 0) return 1;
  // t/sqrt(2) carried with its rounding error: erfc magnifies an error in its argument by 2v^2.
  constexpr Extended Hi = 0xb504f333f9de6484p-64L, Lo = 1.895032558893257079655062e-20L;
  const Extended v = t * Hi;
  const Extended dv = std::fma(t, Hi, -v) + t * Lo;
  return std::erfc(v) - dv * 1.12837916709551257389615890312154517L * std::exp(-v * v);
}

Extended PStudent(int n, Extended t) {
  ClearCode();
  if (n < 1) return MathError(errArguments);
  const Extended t2 = t * t, d = n + t2;
  if (std::isinf(d)) return 0;
  return IncBetaXY(n / 2.0L, 0.5L, n / d, t2 / d);
}

Extended PKhi2(int n, Extended x) {
  ClearCode();
  if (n < 1) return MathError(errArguments);
  return IncGammaC(n / 2.0L, x / 2);
}

Extended PSnedecor(int Nu1, int Nu2, Extended F) {
  ClearCode();
  if (Nu1 < 1 || Nu2 < 1) return MathError(errArguments);
  const Extended nf = Nu1 * F, d = Nu2 + nf;
  if (std::isinf(d)) return 0;
  if (d == 0) return MathError(errArguments);
  return IncBetaXY(Nu2 / 2.0L, Nu1 / 2.0L, Nu2 / d, nf / d);
}

Extended HypergeometricSum(int p, int q, const std::array<Extended, 4>& A,
                           const std::array<Extended, 4>& B, Extended z) {
  ClearCode();
  std::array<Extended, 4> a = A, b = B;
  p = std::clamp(p, 0, 4);
  q = std::clamp(q, 0, 4);
  for (int i = p; i < 4; ++i) a[static_cast<size_t>(i)] = 1;
  for (int i = q; i < 4; ++i) b[static_cast<size_t>(i)] = 1;
  const int m = std::max(p, q);
  Extended t = 1, s = 1, g = 1;
  bool shrinking = false;
  int k = 1;
  do {
    for (int i = 0; i < m; ++i) t *= a[static_cast<size_t>(i)] / b[static_cast<size_t>(i)];
    for (int i = 0; i < p; ++i) a[static_cast<size_t>(i)] += 1;
    for (int i = 0; i < q; ++i) b[static_cast<size_t>(i)] += 1;
    t = t * z / k;
    if (g > fabs(t)) shrinking = true;
    if (fabs(t) > g && shrinking) t = 0;
    s += t;
    g = fabs(t);
    ++k;
  } while (s - t != s && k <= 4999);
  if (k > 4999) GiveUp();
  return s;
}

Extended ExpIntegral(Extended x) {
  ClearCode();
  if (!(x > 0)) {
    EngineState.ErrFlag = true;
    EngineState.ErrCode = errArgumentNegative;
    return 0;
  }
  if (x <= 1) {
    Extended sum = 0, term = 1;
    for (int k = 1; k < 200; ++k) {
      term *= -x / k;
      const Extended t = term / k;
      sum += t;
      if (fabs(t) < fabs(sum) * MachineEps) break;
    }
    return -EulerGamma - std::log(x) - sum;
  }
  if (x > 11400) return 0;  // below the smallest subnormal
  Extended b = x + 1, c = 1 / TinyValue, d = 1 / b, h = d;
  for (int i = 1; i < 100000; ++i) {
    const Extended an = -static_cast<Extended>(i) * i;
    b += 2;
    d = 1 / (an * d + b);
    c = b + an / c;
    const Extended del = c * d;
    h *= del;
    if (fabs(del - 1) < MachineEps) break;
  }
  return std::exp(std::log(h) - x);
}

Extended FresnelC(Extended x) {
  ClearCode();
  Extended c, s;
  Fresnel(fabs(x), c, s);
  return x < 0 ? -c : c;
}

Extended FresnelS(Extended x) {
  ClearCode();
  Extended c, s;
  Fresnel(fabs(x), c, s);
  return x < 0 ? -s : s;
}
