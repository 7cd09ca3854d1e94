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

mp.mp.dps = 40
rng = random.Random(20261213)
ULP = mp.mpf(2) ** -64
lines = []


def ld(x):
    """x rounded to a 64-bit mantissa: exactly a long double."""
    x = mp.mpf(x)
    if x == 0:
        return mp.mpf(0)
    m, e = mp.frexp(x)
    return mp.ldexp(int(mp.nint(m * 2**64)), e - 64)


def hexld(x):
    x = mp.mpf(x)
    if x == 0:
        return "0x0p+0"
    m, e = mp.frexp(abs(x))
    return "%s0x%xp%d" % ("-" if x < 0 else "", int(m * 2**64), e - 64)


def loguni(lo, hi):
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    return ld(mp.exp(mp.mpf(rng.uniform(0, 1)) * (mp.log(hi) - mp.log(lo)) + mp.log(lo)))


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
    emit(ident, args, v, 0, max(mp.mpf("5e-13"), 16 * c * ULP))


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
    emit(126, [n1, n2, F], v, 0, max(mp.mpf("5e-13"), 16 * condition(fn, [F], v) * ULP))

with open("edges_reference.txt", "w") as out:
    out.write("# id a b c expected scale bound (gen_edges_reference.py)\n")
    out.write("\n".join(lines) + "\n")
print(len(lines), "points")
