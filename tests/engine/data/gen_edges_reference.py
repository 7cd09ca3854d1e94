#!/usr/bin/env python3
"""Writes edges_reference.txt: reference values computed with mpmath at 40 digits where the
borrowed routines were found to lose digits, for the accuracy tests.

Each line: id a b c expected scale bound
  id .. scale  as in specfun_reference.txt (gen_specfun_reference.py)
  bound        the error allowed, relative to max(|expected|, scale): max(5e-13, 16 condition
               2^-64), or 16 units of 2^-64 of the envelope sqrt(2/(pi x)) for J and Y from
               x = 20 on, where they oscillate and the envelope is their size

Run once from this directory: /usr/bin/python3 gen_edges_reference.py
"""
import random

import mpmath as mp
from mp_long_double import hexld, ld, log_uniform

mp.mp.dps = 40
rng = random.Random(20261213)
ULP = mp.mpf(2) ** -64
FLOOR = mp.mpf("5e-13")  # the display's precision
lines = []


def loguni(lo, hi):
    return log_uniform(rng, lo, hi)


def condition(fn, args, value):
    """The sum over the arguments of |arg d ln f / d arg|."""
    total = 0
    for i, a in enumerate(args):
        if a == 0:
            continue
        g = lambda t: fn(*(args[:i] + [t] + args[i + 1:]))
        total += abs(a * mp.diff(g, a) / value)
    return total


def emit(ident, args, value, scale, bound):
    a = list(args) + [0] * (3 - len(args))
    v = mp.mpf(value)
    lines.append("%d %s %s %s %s %s %s" % (
        ident, *(hexld(x) for x in a), mp.nstr(v, 25, min_fixed=1, max_fixed=0),
        mp.nstr(mp.mpf(scale), 6, min_fixed=1, max_fixed=0) if scale else "0",
        mp.nstr(bound, 3, min_fixed=1, max_fixed=0)))


def relative(ident, fn, args):
    """A row checked relatively, to max(5e-13, 16 condition 2^-64)."""
    v = fn(*args)
    c = condition(fn, list(args), v)
    emit(ident, args, v, 0, max(FLOOR, 16 * c * ULP))



# The incomplete beta function where its complement is close to 1: the second parameter below 1
# and x above (a + 1) / (a + b + 2), the result of the order of b.
ibeta = lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True)
for a, b, x in [("0.5", "1e-18", "0.75"), ("2", "1e-10", "0.9"), ("5", "1e-6", "0.95")]:
    relative(113, ibeta, [ld(a), ld(b), ld(x)])
for _ in range(60):
    a, b = loguni(1e-3, 1e5), loguni(1e-20, 1)
    switch = (a + 1) / (a + b + 2)
    y = ld((1 - switch) * (rng.uniform(0, 1) if rng.random() < 0.5 else loguni(1e-12, 1)))
    relative(113, ibeta, [a, b, ld(1 - y)])
# Student's t and Snedecor's F on both sides of the switch, the F with few numerator degrees.
for _ in range(25):
    n, t = float(int(loguni(1, 1e5))), loguni(1e-3, 30)
    relative(110, lambda n, t: ibeta(n / 2, mp.mpf(0.5), n / (n + t * t)), [ld(n), t])
for _ in range(25):
    n1, n2 = float(rng.choice((1, 2, 3, int(loguni(1, 1e4))))), float(int(loguni(1, 1e4)))
    F = loguni(1e-4, 1e2)
    fn = lambda f, n1=mp.mpf(n1), n2=mp.mpf(n2): ibeta(n2 / 2, n1 / 2, n2 / (n2 + n1 * f))
    v = fn(F)
    emit(126, [n1, n2, F], v, 0, max(FLOOR, 16 * condition(fn, [F], v) * ULP))

# Bessel functions. J and Y from x = 20 on, where they oscillate, to 16 units of their envelope
# (and as many more as the order has steps of its recurrence beyond 100); elsewhere, and I and
# K, relative to their condition.
LDBL_MAX = mp.mpf("1.18973149535723176502e4932")


def k_quad(n, x):
    """K of large order and argument, where mpmath's series give up: the integral of
    exp(-x cosh t) cosh(n t) over t >= 0, scaled by its peak at sinh t = n / x."""
    t0 = mp.asinh(n / x)
    c = -x * mp.cosh(t0) + n * t0
    w = 1 / mp.sqrt(x * mp.cosh(t0))
    f = lambda t: (mp.exp(-x * mp.cosh(t) + n * t - c) + mp.exp(-x * mp.cosh(t) - n * t - c)) / 2
    cuts = sorted(set([0] + [p for p in (t0 - 30 * w, t0 - 5 * w, t0, t0 + 5 * w) if p > 0]))
    return mp.exp(c) * mp.quad(f, cuts + [t0 + 40 * w])


def bessel(ident, n, x):
    fn = (mp.besselj, mp.bessely, mp.besseli, mp.besselk)[ident - 18]
    with mp.workdps(60):
        if ident == 21 and x > 1000:
            return k_quad(n, x)  # mpmath's series take minutes to give up there
        try:
            return fn(n, x)
        except ValueError:
            return k_quad(n, x) if ident == 21 else fn(n, x, zeroprec=60000, infprec=60000)


def bessel_row(ident, n, x, floor=FLOOR, tiny=mp.mpf("1e-4900")):
    v = bessel(ident, n, x)
    if abs(v) > LDBL_MAX:
        lines.append("%d %s %s 0x0p+0 ovf 0 0" % (ident, hexld(n), hexld(x)))
    elif abs(v) < tiny:
        lines.append("%d %s %s 0x0p+0 0 0 0" % (ident, hexld(n), hexld(x)))
    elif ident < 20 and x >= 20 and x > n:
        emit(ident, [n, x], v, mp.sqrt(2 / (mp.pi * x)), 16 * max(1, n / 100) * ULP)
    else:
        # The condition: x f'/f from the neighbouring orders, n df/dn / f by a central difference.
        below, above = bessel(ident, n - 1, x), bessel(ident, n + 1, x)
        dx = (below + (-above if ident < 20 else above)) / 2 * (-1 if ident == 21 else 1)
        h = n * mp.mpf(10)**-15
        dn = (bessel(ident, n + h, x) - bessel(ident, n - h, x)) / (2 * h) if n else 0
        c = abs(x * dx / v) + abs(n * dn / v)
        emit(ident, [n, x], v, 0, max(floor, 16 * c * ULP))


# Next to zeros: the values the library had wrong, and zeros of J and Y of low orders.
bessel_row(18, ld(0), ld("960.5420849698558047"))
bessel_row(19, ld(0), ld("625.96253691996299812"))
bessel_row(19, ld(10), ld("945.8973571126707611"))
for n, k in [(0, 8), (0, 150), (1, 40), (2.5, 90), (10, 300)]:
    bessel_row(18, ld(n), ld(mp.besseljzero(n, k)))
    bessel_row(19, ld(n), ld(mp.besselyzero(n, k)))
for n in [0, 0.25, 0.5, 1, 1.75, 2, 3.5, 10, 50, 99.5, 150, 400.5, 900]:
    for _ in range(4):
        x = loguni(max(20, n), 1000)
        bessel_row(18, ld(n), x)
        bessel_row(19, ld(n), x)
    for x in [loguni(1e-3, 20), loguni(1e3, 1e5)] + ([loguni(1, n)] if n > 20 else []):
        for ident in (18, 19, 20, 21):
            bessel_row(ident, ld(n), x)
    for _ in range(2):
        x = loguni(1e-3, 1e5)
        bessel_row(20, ld(n), x)
        bessel_row(21, ld(n), x)

# I and K of orders between 100 and 1000 where the library's I lost several times what its
# condition allows: to 16 condition 2^-64 alone.
for n, x in [(655, "161.15701"), (704, "110.38351"), (885, "130.45395"), (241, "73.892278"),
             (916.82361, "170.91786")]:
    for ident in (20, 21):
        bessel_row(ident, ld(n), ld(x), 0)

# The incomplete beta function where its continued fraction's argument lies next to 1, on each
# branch: a large with x next to 1 below the switch (the fraction at x), b large with x tiny above
# it (the fraction at y = 1 - x), and b below 1 above it. Where x is next to 1 it is the user's
# exact number and so is y = 1 - x: the condition is taken with respect to y there. Then Student's
# and Snedecor's distributions with 1e6 to 2e9 degrees of freedom, and I and K next to both ends
# of the range. A generator of its own, so that the rows above stay as they were.
rng = random.Random(20260741)


def relative_beta(a, b, x):
    v = ibeta(a, b, x)
    c = condition(ibeta, [a, b, 0], v)  # a and b
    if x > 0.5:
        c += condition(lambda y: ibeta(a, b, 1 - y), [1 - x], v)
    else:
        c += condition(lambda t: ibeta(a, b, t), [x], v)
    emit(113, [a, b, x], v, 0, max(FLOOR, 16 * c * ULP))


for x, a, b in [("2e-12", "0.5", "1e12"), ("2e-10", "0.5", "1e10"), ("3e-11", "2", "1e11")]:
    relative_beta(ld(a), ld(b), ld(x))
for _ in range(14):
    a, b = loguni(1e6, 1e12), loguni(1e-2, 50)
    switch = (b + 1) / (a + b + 2)  # 1 - the switch
    relative_beta(a, b, ld(1 - ld(switch * loguni(1, 20))))
for _ in range(14):
    a, b = loguni(1e-2, 50), loguni(1e6, 1e12)
    relative_beta(a, b, ld((a + 1) / (a + b + 2) * loguni(1, 3)))
for _ in range(10):
    a, b = loguni(1e6, 1e12), loguni(1e-3, 1)
    relative_beta(a, b, ld(1 - ld((b + 1) / (a + b + 2) * loguni(1e-3, 1))))
student = lambda n, t: ibeta(n / 2, mp.mpf(0.5), n / (n + t * t))
for n, t in [(1e9, 2), (2e9, 3)]:
    relative(110, student, [ld(n), ld(t)])
for _ in range(16):
    relative(110, student, [ld(int(loguni(1e6, 2e9))), loguni(1e-3, 8)])


def snedecor(n1, n2, F):
    fn = lambda f: ibeta(n2 / 2, n1 / 2, n2 / (n2 + n1 * f))
    v = fn(F)
    emit(126, [n1, n2, F], v, 0, max(FLOOR, 16 * condition(fn, [F], v) * ULP))


for n1, n2, F in [(1, 2e9, 4), (3, 1e9, 2.5)]:
    snedecor(ld(n1), ld(n2), ld(F))
for _ in range(16):
    big, small = ld(int(loguni(1e6, 2e9))), ld(rng.choice((1, 2, 3, int(loguni(1, 1e3)))))
    n1, n2 = (small, big) if rng.random() < 0.6 else (big, small)
    snedecor(n1, n2, loguni(1e-2, 20) if n1 < n2 else loguni(0.05, 5))


# Next to the ends of the range the values themselves, with their bounds, down into the subnormal
# numbers.
SUBNORMAL = mp.mpf("1e-4960")
for n, x in [(30, "11362.14"), (59, "11362.2"), (99, "11362.5")]:
    bessel_row(20, ld(n), ld(x), tiny=SUBNORMAL)
for n in [0, 0.5, 1, 7.25, 30, 59, 99, 99.75, 100, 150]:
    # I near its top and beyond, K near its bottom, where exp(x) leaves the range.
    for x in [loguni(11000, 11363), loguni(11340, 11363), loguni(11363, 11380)]:
        bessel_row(20, ld(n), x, tiny=SUBNORMAL)
    for x in [loguni(11000, 11340), loguni(11340, 11356), loguni(11356, 11400)]:
        bessel_row(21, ld(n), x, tiny=SUBNORMAL)
for n in [2, 30, 99, 99.75, 150]:
    # K near its top and beyond, I near its bottom: x where Gamma(n) (2/x)^n / 2 reaches the
    # largest number.
    edge = 2 * mp.exp((mp.loggamma(n) - mp.log(2 * LDBL_MAX)) / n)
    for f in [loguni(1, 4), loguni(0.25, 1), loguni(1.0001, 1.05)]:
        bessel_row(21, ld(n), ld(edge * f), tiny=SUBNORMAL)
        bessel_row(20, ld(n), ld(edge * f), tiny=SUBNORMAL)

with open("edges_reference.txt", "w") as out:
    out.write("# id a b c expected scale bound (gen_edges_reference.py)\n")
    out.write("\n".join(lines) + "\n")
print(len(lines), "points")
