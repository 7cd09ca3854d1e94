#!/usr/bin/env python3
"""Writes specfun_reference.txt: reference values of the built-in functions, computed with mpmath
at 40 digits, for the accuracy tests.

Each line: id a b c expected scale
  id        the built-in's id (the row of the name table)
  a b c     arguments as hexadecimal floats (exact in both double and long double); unused ones 0
  expected  the value to 25 digits, or "ovf" when it lies beyond the long double range
  scale     0 for a relative comparison; otherwise the size of the function near the point, for
            functions that oscillate through zero (the error is measured against max(|v|, scale))

Run once from this directory: python3 gen_specfun_reference.py
"""
import random

import mpmath as mp
from mp_long_double import hexld, ld, log_uniform

mp.mp.dps = 40
rng = random.Random(20261208)
LDBL_MAX = mp.mpf("1.18973149535723176502e4932")
LDBL_TINY = mp.mpf("1e-4900")

lines = []


def loguni(lo, hi):
    return log_uniform(rng, lo, hi)


def emit(ident, args, value, scale=0, tiny=LDBL_TINY):
    a = list(args) + [0] * (3 - len(args))
    v = mp.mpf(value)
    if abs(v) > LDBL_MAX:
        text = "ovf"
    elif abs(v) < tiny:
        text = "0"
    else:
        text = mp.nstr(v, 25, min_fixed=1, max_fixed=0)
    sc = mp.nstr(mp.mpf(scale), 6, min_fixed=1, max_fixed=0) if scale else "0"
    lines.append("%d %s %s %s %s %s" % (ident, *(hexld(x) for x in a), text, sc))


def one(ident, fn, xs, scale=None):
    for x in xs:
        x = ld(x)
        emit(ident, [x], fn(x), scale(x) if scale else 0)


def signed(xs):
    return [x * rng.choice((-1, 1)) for x in xs]


def logs(lo, hi, n):
    return [loguni(lo, hi) for _ in range(n)]


# Elementary functions, radians.
wide = signed(logs(1e-30, 1e18, 60)) + [0.5, 1.0, 3.0, 1e-300]
one(1, mp.sin, wide)
one(12, mp.cos, wide)
one(13, mp.tan, wide)
one(92, mp.cot, [x for x in wide if x != 0])
one(108, mp.sec, wide[:30])
one(111, mp.csc, wide[:30])
unit = signed(logs(1e-30, 1, 50)) + [1.0, -1.0, 0.5, -0.5, 0.999999999]
one(2, mp.asin, unit)
one(3, mp.acos, unit)
one(4, mp.atan, signed(logs(1e-40, 1e40, 50)))
one(5, mp.asinh, signed(logs(1e-40, 1e40, 50)) + [-1e10])
one(6, mp.acosh, [ld(1 + x) for x in logs(1e-18, 1, 20)] + logs(1, 1e40, 30))
one(7, mp.atanh, signed(logs(1e-30, 0.9999, 50)))
hyp = signed(logs(1e-30, 11000, 60))
one(8, mp.sinh, hyp)
one(9, mp.cosh, hyp)
one(10, mp.tanh, hyp + [12000.0, -12000.0])
one(112, mp.sech, hyp[:30] + [20000.0])
one(116, mp.csch, hyp[:30])
one(14, mp.exp, [rng.uniform(-11355, 11356) for _ in range(40)] + signed(logs(1e-30, 10, 20)))
pos = logs('1e-4900', '1e4900', 50) + [1.0, 2.0, 10.0, 1 + 2**-52, 0.5]
one(16, mp.ln, pos)
one(17, mp.log10, pos)
one(121, lambda x: mp.log(x, 2), pos)

# Gamma family.
gpos = logs(1e-30, 1755, 60) + [0.5, 1.5, 2.5, 170.5, 1754.5]
gneg = [-(rng.uniform(0, 170) + rng.uniform(0.001, 0.999)) for _ in range(30)]
gneg += [-1e-10, -0.5, -1.5, -2.000001, -2.999999, -1800.5]
one(26, mp.gamma, gpos + gneg + [1755.5])
one(31, mp.factorial, [float(n) for n in [0, 1, 2, 5, 20, 25, 30, 100, 170, 171, 500, 1000, 1754]])
one(115, lambda x: mp.log(abs(mp.gamma(x))),
    logs(1e-30, '1e4000', 50) + gneg +
    [1.0 + 2**-30, 2.0 - 2**-30, 0.75, 3.0, -2.4570247, -2.7476826])
one(25, mp.erf, signed(logs(1e-30, 8, 50)) + [30.0, -30.0])
one(114, mp.erfc, signed(logs(1e-30, 107, 60)) + [107.0, -107.0, 106.5])
one(109, lambda x: mp.erfc(abs(x) / mp.sqrt(2)), signed(logs(1e-20, 151, 50)) + [200.0, 1.96])

# Integrals of the sine, cosine and exponential; Fresnel.
sx = logs(1e-20, 1e9, 60) + [1.0, 2.0, 2.5, 4.0, 10.0]
one(24, mp.si, sx)
one(23, mp.ci, sx + [0.6165054856207162, 3.384180422551186], lambda x: min(1, 1 / x))
one(129, mp.e1, logs(1e-30, 11000, 60) + [1.0, 10.0, 20.0, 30.0, 11500.0])
fx = signed(logs(1e-20, 1e9, 60)) + [1.5, 1.5000001, 4.0, 6.0, 1e5 + 0.25]
one(127, mp.fresnelc, fx, lambda x: min(1, 1 / abs(x)))
one(128, mp.fresnels, fx, lambda x: min(1, 1 / abs(x)))

# Bessel functions: order, argument.
orders = [0.0, 1.0, 2.0, 0.5, 2.5, 5.0, 10.0, 20.0, 50.0, 100.0, 0.3]
for ident, fn in ((18, mp.besselj), (19, mp.bessely), (20, mp.besseli), (21, mp.besselk)):
    for n in orders:
        for x in logs(1e-5, 2e4 if ident < 20 else 1.2e4, 9):
            nn, xx = mp.mpf(n), mp.mpf(x)
            scale = mp.sqrt(2 / (mp.pi * xx)) if ident < 20 and xx > nn else 0
            emit(ident, [n, x], fn(nn, xx), scale)

def fermi_dirac(n, x):
    """The integral of t^n/(exp(t - x) + 1) over t >= 0. On [0, 1] t = u^(1/(n+1)) removes the
    end-point singularity of t^n, which the plain quadrature gets wrong for n near -1."""
    p = 1 / (n + 1)
    head = mp.quad(lambda u: p / (mp.exp(u**p - x) + 1), [0, 1])
    f = lambda t: t**n / (mp.exp(t - x) + 1)
    return head + mp.quad(f, [1] + ([x] if x > 1 else []) + [max(x, 1) + 40 + 2 * n, mp.inf])


# Fermi-Dirac integral: order, x.
for n in [0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 5.0, -0.5, 10.0]:
    for x in [rng.uniform(-60, -1) for _ in range(3)] + [rng.uniform(-1, 1) for _ in range(2)] + \
             [rng.uniform(1, 60) for _ in range(3)] + [loguni(60, 1e4) for _ in range(2)] + [0.0]:
        nn, xx = mp.mpf(n), mp.mpf(x)
        emit(32, [n, x], fermi_dirac(nn, xx))

# Two- and three-argument rows.
for _ in range(40):
    X, Y = rng.choice((-1, 1)) * loguni(1e-20, 1e20), rng.choice((-1, 1)) * loguni(1e-20, 1e20)
    emit(89, [X, Y], mp.atan2(Y, X))
for _ in range(20):
    a, b = loguni(1e-10, 1e10), loguni(1e-10, 1e10)
    if a != 1:
        emit(93, [a, b], mp.log(b) / mp.log(a))
for _ in range(20):
    a, b = rng.choice((-1, 1)) * loguni('1e-2000', '1e2000'), loguni('1e-2000', '1e2000')
    emit(102, [a, b], mp.hypot(a, b))
for n, k in [(10, 3), (60, 30), (100, 50), (1000, 500), (30000, 15000), (100000, 20000),
             (2**31 - 1, 2), (2**31 - 1, 3), (50000, 25000), (200, 199), (5, -1), (3, 5)]:
    emit(103, [float(n), float(k)], mp.binomial(n, k) if 0 <= k <= n else 0)
for n, r in [(5, 2), (10, 10), (1754, 1754), (1754, 100), (2000, 2), (4000000000, 3), (3, 5)]:
    emit(123, [float(n), float(r)], mp.ff(n, r) if r <= n else 0)
for _ in range(70):
    a = loguni(1e-6, 1e5)
    x = ld(a * loguni(1e-3, 1e3) if rng.random() < 0.7 else a * rng.uniform(0.9, 1.1))
    am, xm = mp.mpf(a), mp.mpf(x)
    emit(104, [a, x], mp.gammainc(am, 0, xm, regularized=True))
    emit(105, [a, x], mp.gammainc(am, xm, mp.inf, regularized=True))
for a, x in [(1e-10, 0.5), (1e-10, 1.5), (0.01, 1.0), (0.5, 1e-30), (3.0, 2000.0)]:
    emit(104, [a, x], mp.gammainc(a, 0, x, regularized=True))
    emit(105, [a, x], mp.gammainc(a, x, mp.inf, regularized=True))
for _ in range(40):
    a, b = loguni(1e-3, 1e4), loguni(1e-3, 1e4)
    emit(106, [a, b], mp.beta(a, b))
for a, b in [(-0.5, 0.25), (-2.5, 1.25), (1e6, 2.0), (0.5, 1e6), (300.0, 300.0)]:
    emit(106, [a, b], mp.beta(a, b))
for _ in range(50):
    a, b, x = loguni(1e-2, 2e3), loguni(1e-2, 2e3), rng.uniform(0, 1)
    emit(113, [a, b, x], mp.betainc(a, b, 0, x, regularized=True))
for _ in range(40):
    n = float(int(loguni(1, 1e5)))
    t = rng.choice((-1, 1)) * loguni(1e-3, 1e3)
    nm, tm = mp.mpf(n), mp.mpf(t)
    emit(110, [n, t], mp.betainc(nm / 2, 0.5, 0, nm / (nm + tm * tm), regularized=True))
for _ in range(40):
    n = float(int(loguni(1, 1e5)))
    x = ld(n * loguni(1e-2, 10))
    emit(125, [n, x], mp.gammainc(mp.mpf(n) / 2, mp.mpf(x) / 2, mp.inf, regularized=True))
for _ in range(40):
    n1, n2 = float(int(loguni(1, 1e4))), float(int(loguni(1, 1e4)))
    F = loguni(1e-3, 1e3)
    m1, m2, Fm = mp.mpf(n1), mp.mpf(n2), mp.mpf(F)
    emit(126, [n1, n2, F], mp.betainc(m2 / 2, m1 / 2, 0, m2 / (m2 + m1 * Fm), regularized=True))

def patient(fn, *args):
    """fn(*args), with more room for mpmath's series when the default fails; None if it cannot."""
    try:
        return fn(*args)
    except Exception:
        try:
            return fn(*args, maxprec=20000, maxterms=10**5)
        except Exception:
            print("skipped", fn.__name__, *(mp.nstr(a, 6) for a in args))
            return None


# Large arguments, where the phase and the order's recurrence matter.
big = [(n, x) for n in [0.0, 0.5, 1.0, 3.25, 10.0, 100.0, 1000.0]
       for x in logs(1e3, 1e15, 4)]
big += [(5000.0, 3000.0), (3000.0, 5000.0), (10000.0, 10000.0), (10000.0, 10100.0),
        (20000.0, 15000.0), (1500.5, 1200.0), (1200.5, 1500.0), (99999.0, 1e300)]
for ident, fn in ((18, mp.besselj), (19, mp.bessely)):
    for n, x in big:
        nn, xx = mp.mpf(n), ld(x)
        scale = mp.sqrt(2 / (mp.pi * xx)) if xx > nn else 0
        v = patient(fn, nn, xx)
        if v is not None:
            emit(ident, [n, xx], v, scale)
for ident, fn in ((20, mp.besseli), (21, mp.besselk)):
    for n in [0.0, 10.0, 100.0, 0.5]:
        for x in logs(1e3, 1.1e4, 3):
            v = patient(fn, mp.mpf(n), x)
            if v is not None:
                emit(ident, [n, x], v)


# More Fermi-Dirac orders, drawn apart so that the points above stay as they were.
rng2 = random.Random(7)
for n in [-0.9, -0.99, 7.25, 50.0, 200.0]:
    for x in [rng2.uniform(-30, -1), rng2.uniform(-1, 1), rng2.uniform(1, 60), 150.0, 1000.0]:
        emit(32, [n, x], fermi_dirac(mp.mpf(n), mp.mpf(x)))

# I and K of large order, where only the uniform expansion stays accurate.
for n in [1000.0, 2000.0, 5000.0, 1500.5]:
    for x in [1.0, 100.0, 999.0, 1500.0, 5000.0, 11000.0, 20000.0]:
        for ident, fn in ((20, mp.besseli), (21, mp.besselk)):
            # K of fractional order is a difference of two I's that cancel: more digits.
            with mp.workdps(400 if ident == 21 and n != int(n) else 40):
                v = patient(fn, mp.mpf(n), mp.mpf(x))
            if v is not None:
                emit(ident, [n, x], v)

# J and Y of high order below x = 1000, on both sides of the turning point.
for n, x in [(1000.0, 500.0), (2000.0, 999.0), (5000.0, 900.0), (1000.0, 999.0), (500.0, 999.0),
             (800.0, 990.0), (300.0, 200.0), (150.0, 10.0), (100.5, 99.0), (100.0, 0.001),
             (250.25, 300.0), (120.0, 130.0)]:
    nn, xx = mp.mpf(n), ld(x)
    scale = mp.sqrt(2 / (mp.pi * xx)) if xx > nn else 0
    for ident, fn in ((18, mp.besselj), (19, mp.bessely)):
        emit(ident, [n, xx], fn(nn, xx), scale)

# Fermi-Dirac integrals of high order, whose values reach the top of the long double range.
# Gamma(n + 1) (-Li(n + 1, -e^x)) is checked against the quadrature, which sees the peak of
# t^n e^-t near t = n only when given its place.
def fermi_dirac_high(n, x):
    v = mp.gamma(n + 1) * -mp.re(mp.polylog(n + 1, -mp.exp(x)))
    c = max(n, x)
    w = 10 * mp.sqrt(n + 1)
    f = lambda t: mp.exp(n * mp.log(t) - c) / (mp.exp(t - x) + 1)
    cuts = sorted(set([max(x, 1)] + [p for p in (c - w, c, c + w, c + 4 * w) if p > 1]))
    q = mp.exp(c) * mp.quad(f, [0] + cuts + [mp.inf])
    assert abs(q / v - 1) < mp.mpf(10)**-30, (n, x)
    return v


for n in [100.0, 430.0, 611.0, 1000.0, 1560.0, 1754.0]:
    for x in [-5.0, 0.5, 1.0, 6.0, 10.0, 100.0]:
        emit(32, [n, x], fermi_dirac_high(mp.mpf(n), mp.mpf(x)))

# The incomplete gamma functions of large parameter, near x = a where their series and continued
# fraction are slow. mpmath's own series do not converge there, so the reference is its quadrature
# of t^(a-1) e^-t / Gamma(a) over t = a + s sqrt(a), from the nearer tail (the other function is
# the complement).
def gamma_tail(a, k, upper):
    with mp.workdps(80):
        a = mp.mpf(a)
        r = mp.sqrt(a)
        lg = mp.loggamma(a)
        f = lambda s: r * mp.exp((a - 1) * mp.log(a + s * r) - (a + s * r) - lg)
        return mp.quad(f, [k, k + 10, k + 60]) if upper else mp.quad(f, [k - 60, k - 10, k])


for a in ["1e7", "1e9", "1e12", "1e15"]:
    for k in [-8, -2, -0.5, 0, 0.5, 2, 8]:
        am = mp.mpf(a)
        x = ld(am + k * mp.sqrt(am))
        kk = (x - am) / mp.sqrt(am)
        q = gamma_tail(am, kk, True) if kk >= 0 else 1 - gamma_tail(am, kk, False)
        p = gamma_tail(am, kk, False) if kk < 0 else 1 - gamma_tail(am, kk, True)
        emit(104, [ld(am), x], p)
        emit(105, [ld(am), x], q)

# J and Y of orders above 100000, on both sides of the turning point and across it. mpmath's
# series do not converge there in reasonable time: J comes from Miller's backward recurrence and
# Y from the forward recurrence from Y_0 and Y_1, in mpmath's arithmetic at 45 digits.
def jy_integer_order(n, x):
    with mp.workdps(45):
        x = mp.mpf(x)
        top = int(max(n, x) + 60 + 30 * mp.cbrt(max(n, x))) + 10
        big = mp.mpf(10) ** 300
        up, cur, jn = mp.mpf(0), 1 / big, None
        for k in range(top, 0, -1):
            up, cur = cur, 2 * k / x * cur - up  # cur is now order k - 1
            if k - 1 == n:
                jn = cur
            if abs(cur) > big:
                up, cur = up / big, cur / big
                jn = jn / big if jn is not None else None
        j = jn * mp.besselj(0, x) / cur
        y0, y1 = mp.bessely(0, x), mp.bessely(1, x)
        for k in range(1, n):
            y0, y1 = y1, 2 * k / x * y1 - y0
        return j, y1


for n, xs in [(150000, [100000.0, 149000.0, 149900.0, 150000.0, 150050.0, 150700.0, 200000.0]),
              (400000, [398000.0, 399000.0, 399800.0, 400000.0, 400500.0, 402000.0, 5e5])]:
    for x in xs:
        j, y = jy_integer_order(n, x)
        scale = mp.sqrt(2 / (mp.pi * x)) if x > n else 0
        emit(18, [float(n), x], j, scale)
        emit(19, [float(n), x], y, scale)

# Arguments below the smallest normal long double, where x^2 lies below every subnormal, so
# that each function is the first term or two of its series at x = 0. The values are written
# down to the subnormal ones; only those that round to 0 are written as 0.
DENORM = mp.mpf(2) ** -16445


def sub(x):
    """x rounded to the subnormal steps: exactly a subnormal long double."""
    return mp.nint(mp.mpf(x) / DENORM) * DENORM


tiny = [sub(x) for x in ["1e-4940", "3e-4935", "1e-4950", "3.3e-4932", "1e-4932"]]
tiny += [DENORM, 3 * DENORM]
odd = {1: mp.sin, 13: mp.tan, 2: mp.asin, 4: mp.atan, 5: mp.asinh, 7: mp.atanh, 8: mp.sinh,
       10: mp.tanh, 25: mp.erf, 127: mp.fresnelc, 128: mp.fresnels}
even = {12: mp.cos, 3: mp.acos, 9: mp.cosh, 112: mp.sech, 108: mp.sec, 14: mp.exp,
        114: mp.erfc, 109: lambda x: mp.erfc(abs(x) / mp.sqrt(2)), 26: mp.gamma,
        115: lambda x: mp.log(abs(mp.gamma(x)))}
positive = {16: mp.ln, 17: mp.log10, 121: lambda x: mp.log(x, 2), 23: mp.ci, 129: mp.e1,
            24: mp.si}
# The reciprocals where they lie inside the range (beyond it they are a division by zero).
reciprocal = {111: mp.csc, 116: mp.csch, 92: mp.cot}
for table, xs in ((odd, tiny + [-x for x in tiny]), (even, tiny + [-tiny[0]]), (positive, tiny),
                  (reciprocal, tiny[3:5] + [-x for x in tiny[3:5]])):
    for ident, fn in table.items():
        for x in xs:
            emit(ident, [x], fn(x), tiny=DENORM / 2)
# The Bessel functions, of orders on both sides of where the order -n takes over from the
# order-0 forms; K and Y of the orders from 1 on overflow but at the top of the subnormals.
bessel_orders = [ld(mp.mpf(n)) for n in ["0", "1", "0.5", "0.3", "1e-3", "0.0019", "0.0021",
                                         "1e-10", "1e-25", "1e-40", "2.5", "1000", "1.0000001"]]
for ident, fn in ((18, mp.besselj), (19, mp.bessely), (20, mp.besseli), (21, mp.besselk)):
    for n in bessel_orders:
        for x in tiny:
            # Y and K of a tiny order are a difference of two nearly equal terms: more digits.
            with mp.workdps(120):
                v = fn(n, x)
            emit(ident, [n, x], v, tiny=DENORM / 2)
for a in [ld(mp.mpf(a)) for a in ["0.5", "1", "2", "1e-3"]]:
    for x in tiny[:3]:
        emit(104, [a, x], mp.gammainc(a, 0, x, regularized=True), tiny=DENORM / 2)
        emit(105, [a, x], mp.gammainc(a, x, mp.inf, regularized=True), tiny=DENORM / 2)
# Of a subnormal parameter a (where mpmath's own series do not end), Gamma(a, x) / Gamma(a) is
# a E1(x) to a relative a ln(x).
for a in tiny[:2]:
    for x in [ld(mp.mpf(x)) for x in ["0.5", "1", "2"]] + tiny[:1]:
        emit(105, [a, x], a * mp.e1(x), tiny=DENORM / 2)
    emit(106, [a, ld(mp.mpf(1))], mp.beta(a, 1), tiny=DENORM / 2)
for a, b in [(1, 1), (0.5, 0.5), (2, 3)]:
    for x in tiny[:3]:
        emit(113, [ld(a), ld(b), x], mp.betainc(a, b, 0, x, regularized=True), tiny=DENORM / 2)

with open("specfun_reference.txt", "w") as out:
    out.write("# id a b c expected scale (gen_specfun_reference.py)\n")
    out.write("\n".join(lines) + "\n")
print(len(lines), "points")
