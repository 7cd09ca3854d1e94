#!/usr/bin/env python3
"""Writes zeros_reference.txt: values computed with mpmath at 60 digits, as a user types them,
where the results are tiny against their arguments: the trigonometric functions next to their
zeros and at angles of any size, and the complex log-gamma next to its zeros at 1 and 2.

Each line: mode expression re im bound
  mode        rad or deg (the angle setting of the real evaluator) or complex
  expression  the text typed; its numbers are the long doubles they read as, and the engine's
              pi is the long double nearest to pi
  re im       the exact value of the expression's long doubles
  bound       the error allowed relative to |re + i im|: a few units of 2^-64, as the
              arguments are exact and the results must be right relative to themselves

Run once from this directory: /usr/bin/python3 gen_zeros_reference.py
"""
import random

import mpmath as mp
from mp_long_double import ld

mp.mp.dps = 60
rng = random.Random(20261214)
UNIT = mp.mpf(2) ** -64
PI = ld(mp.pi)
lines = []


def text(x):
    """A decimal that reads back as the long double x."""
    m = mp.nstr(x, 22, min_fixed=-30, max_fixed=30) if abs(x) < 1e20 else None
    if m is None or "e" in m:
        s = mp.nstr(x, 22, min_fixed=1, max_fixed=0)
        mant, exp = s.split("e")
        m = "%sE%d" % (mant, int(exp))
    assert ld(mp.mpf(m.replace("E", "e"))) == x, (m, x)
    return m


def emit(mode, expression, value, units):
    v = mp.mpc(value)
    lines.append("%s %s %s %s %s" % (
        mode, expression, mp.nstr(v.real, 25, min_fixed=1, max_fixed=0),
        mp.nstr(v.imag, 25, min_fixed=1, max_fixed=0), mp.nstr(units * UNIT, 3)))


def degrees(x):
    """x degrees in radians, after an exact reduction to a turn."""
    return mp.fmod(x, 360) * mp.pi / 180


def trig(mode, x, names, units=8):
    arg = text(x)
    t = degrees(x) if mode == "deg" else x
    funcs = {"sin": mp.sin, "cos": mp.cos, "tan": mp.tan, "sec": mp.sec, "csc": mp.csc}
    for name in names:
        emit(mode, "%s(%s)" % (name, arg), funcs[name](t), units)


# The engine's pi next to the zeros, typed as pi.
emit("rad", "sin(pi)", mp.sin(PI), 8)
emit("rad", "cos(pi/2)", mp.cos(PI / 2), 8)
emit("rad", "tan(pi)", mp.tan(PI), 8)
emit("rad", "tan(pi/2)", mp.tan(PI / 2), 8)
emit("rad", "csc(-pi)", mp.csc(-PI), 8)
emit("rad", "sec(3*pi/2)", mp.sec(ld(3 * PI) / 2), 8)
emit("rad", "sin(1000*pi)", mp.sin(ld(1000 * PI)), 8)
emit("complex", "sin(comp(pi,0))", mp.sin(PI), 8)
emit("complex", "cos(comp(pi/2,1E-30))", mp.cos(mp.mpc(PI / 2, ld("1e-30"))), 8)
emit("complex", "tan(comp(pi,0))", mp.tan(PI), 8)

# The long doubles below 2^20 closest to multiples of pi/2, where the remainder of the reduction
# is smallest: found exactly in whole numbers, pi/2 held to 256 bits.
HALF_PI = int(mp.floor(mp.pi / 2 * mp.mpf(2) ** 256))
closest = []
for k in range(1, int(2**20 / (mp.pi / 2)) + 1):
    p = k * HALF_PI
    shift = p.bit_length() - 64
    m = (p + (1 << (shift - 1))) >> shift
    closest.append((abs((m << shift) - p) / p, k, m, shift))
closest.sort()
for _, k, m, shift in closest[:12]:
    x = mp.mpf(m) * mp.mpf(2) ** (shift - 256)
    trig("rad", x, ("sin", "tan") if k % 2 == 0 else ("cos", "tan"))
    emit("complex", "%s(comp(%s,0))" % ("sin" if k % 2 == 0 else "cos", text(x)),
         mp.sin(x) if k % 2 == 0 else mp.cos(x), 8)

# Angles beyond the quick reduction and beyond 2^63, to the top of the range, in radians and in
# degrees, and the long doubles nearest to multiples of pi/2 there.
for s in ["1E19", "18446744073709551616", "1E30", "-1E30", "1E100", "1E1000", "1E4000",
          "1.18E4932"]:
    x = ld(s)
    trig("rad", x, ("sin", "cos", "tan"))
    trig("deg", x, ("sin", "cos", "tan"))
for e in [64, 200, 3000, 16000]:
    for _ in range(2):
        k = int(mp.floor(mp.mpf(rng.random() + 1) * mp.mpf(2) ** e / (mp.pi / 2)))
        trig("rad", ld(k * mp.pi / 2), ("sin", "cos", "sec", "csc"))
trig("deg", ld("1E30") + 0, ("sec", "csc"))
emit("complex", "sin(comp(1E30,0.5))", mp.sin(mp.mpc(ld("1e30"), 0.5)), 8)
emit("complex", "cos(comp(-1E4000,2))", mp.cos(mp.mpc(ld("-1e4000"), 2)), 8)
emit("complex", "tan(comp(1E19,1))", mp.tan(mp.mpc(ld("1e19"), 1)), 8)
emit("complex", "exp(comp(1,1E30))", mp.exp(mp.mpc(1, ld("1e30"))), 8)

# The complex log-gamma next to its zeros at 1 and 2, and across the disks about them.
for re, im in [("1", "0"), ("2", "0"), ("1.000000000000001", "0"), ("0.999999999999999", "0"),
               ("2.000000000000001", "0"), ("1.9999999", "0"), ("1", "1E-10"), ("2", "-1E-12"),
               ("0.99999", "0.00001"), ("2.00001", "0.00001"), ("1.3", "0.2"), ("0.6", "-0.3"),
               ("1.5", "0"), ("2.45", "0.1"), ("1.8", "-0.4")]:
    z = mp.mpc(ld(re), ld(im))
    emit("complex", "LnGamma(comp(%s,%s))" % (re, im), mp.loggamma(z), 16)

with open("zeros_reference.txt", "w") as f:
    f.write("# mode expression re im bound (gen_zeros_reference.py)\n")
    f.write("\n".join(lines) + "\n")
