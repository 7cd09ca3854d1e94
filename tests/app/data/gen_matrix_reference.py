#!/usr/bin/env python3
"""Writes matrix_reference.txt: determinants, inverses and solutions of matrices whose entries
span 1e-300 to 1e300, computed exactly in rationals from the long doubles the test reads.

Every matrix is D1 M D2 rounded to long doubles: M a small integer matrix that is well
conditioned (diagonal, upper or lower triangular, or full), D1 and D2 diagonal powers of ten.
So each is regular and well conditioned once its rows and columns are scaled, whatever the
sizes of its entries.

Lines (values of the matrix as hexadecimal long doubles, row by row):
  det N a.. expected              expected: the determinant (25 digits), "overflow" or
                                  "underflow" where it lies beyond the range of a long double
  inv N a.. (expected scale)..    the inverse row by row; each entry's error is measured
                                  against max(|expected|, scale), scale being the size that the
                                  entry's row and column give it (max |M^-1| / (d2_i d1_j))
  solve N a.. b.. (expected scale)..
                                  x of A x = b; scale is (|A^-1| |b|)_i

Run once from this directory: /usr/bin/python3 gen_matrix_reference.py
"""
import random
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 25
getcontext().Emax = 99999
getcontext().Emin = -99999
rng = random.Random(20260714)
MAX_EXP = 16384   # a long double is below 2^16384
MIN_EXP = -16445  # and its smallest subnormal is 2^-16445


def ld(q):
    """q rounded to a 64-bit mantissa (halves to even): exactly a long double."""
    q = Fraction(q)
    if q == 0:
        return q
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    scaled = q / Fraction(2) ** (e - 63)  # in [2^63, 2^64)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2):
        m += 1
    return sign * Fraction(m) * Fraction(2) ** (e - 63)


def hexld(q):
    if q == 0:
        return "0x0p+0"
    sign = "-" if q < 0 else ""
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    m = q / Fraction(2) ** (e - 63)
    assert m.denominator == 1
    return "%s0x%xp%d" % (sign, m.numerator, e - 63)


def dec(q):
    q = Fraction(q)
    return "0" if q == 0 else str(Decimal(q.numerator) / Decimal(q.denominator))


def inverse(a):
    """The exact inverse by Gauss-Jordan elimination in rationals."""
    n = len(a)
    w = [list(row) + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(a)]
    for k in range(n):
        p = next(i for i in range(k, n) if w[i][k] != 0)
        w[k], w[p] = w[p], w[k]
        piv = w[k][k]
        w[k] = [v / piv for v in w[k]]
        for i in range(n):
            if i != k and w[i][k] != 0:
                f = w[i][k]
                w[i] = [v - f * u for v, u in zip(w[i], w[k])]
    return [row[n:] for row in w]


def determinant(a):
    n, a, det = len(a), [list(r) for r in a], Fraction(1)
    for k in range(n):
        p = next((i for i in range(k, n) if a[i][k] != 0), None)
        if p is None:
            return Fraction(0)
        if p != k:
            a[k], a[p] = a[p], a[k]
            det = -det
        det *= a[k][k]
        for i in range(k + 1, n):
            f = a[i][k] / a[k][k]
            a[i] = [v - f * u for v, u in zip(a[i], a[k])]
    return det


def cond1(m):
    norm = lambda x: max(sum(abs(x[i][j]) for i in range(len(x))) for j in range(len(x)))
    return norm(m) * norm(inverse(m))


def small_matrix(n, shape):
    """A small integer matrix of the shape, regular and with a condition number below 60."""
    while True:
        m = [[Fraction(rng.randint(-9, 9)) for _ in range(n)] for _ in range(n)]
        for i in range(n):
            m[i][i] = Fraction(rng.choice([-1, 1]) * rng.randint(1, 9))
            for j in range(n):
                if (shape == "diag" and i != j) or (shape == "upper" and i > j) or \
                        (shape == "lower" and i < j):
                    m[i][j] = Fraction(0)
        if determinant(m) != 0 and cond1(m) < 60:
            return m


def powers(n, lo, hi):
    return [Fraction(10) ** rng.randint(lo, hi) for _ in range(n)]


def magnitude(q):
    """floor(log2 |q|) of a non-zero rational."""
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    return e - 1 if Fraction(2) ** e > q else e


lines = []


def emit(n, d1, m, d2, only_det=False):
    a = [[ld(d1[i] * m[i][j] * d2[j]) for j in range(n)] for i in range(n)]
    flat = " ".join(hexld(v) for row in a for v in row)

    det = determinant(a)
    if magnitude(det) >= MAX_EXP:
        shown = "overflow"
    elif magnitude(det) < MIN_EXP:
        shown = "underflow"
    else:
        shown = dec(det)
    lines.append("det %d %s %s" % (n, flat, shown))
    if only_det:
        return

    inv = inverse(a)
    top = max(abs(v) for row in inverse(m) for v in row)
    pairs = " ".join("%s %s" % (dec(inv[i][j]), dec(top / (d2[i] * d1[j])))
                     for i in range(n) for j in range(n))
    lines.append("inv %d %s %s" % (n, flat, pairs))

    x0 = [Fraction(rng.randint(-9, 9) or 1) / d2[j] for j in range(n)]
    b = [ld(sum(a[i][j] * x0[j] for j in range(n))) for i in range(n)]
    x = [sum(inv[i][j] * b[j] for j in range(n)) for i in range(n)]
    scale = [sum(abs(inv[i][j] * b[j]) for j in range(n)) for i in range(n)]
    lines.append("solve %d %s %s %s" % (n, flat, " ".join(hexld(v) for v in b),
                                        " ".join("%s %s" % (dec(x[i]), dec(scale[i]))
                                                 for i in range(n))))


# The examples of the report: a charge and Avogadro's number next to a 1.
emit(2, [Fraction(1)] * 2, [[Fraction(1), 0], [0, Fraction(1)]],
     [Fraction("1.602176634E-19"), Fraction(1)])
emit(2, [Fraction(1)] * 2, [[Fraction(1), 0], [0, Fraction(1)]],
     [Fraction("6.02214076E23"), Fraction(1)])
# Rows and columns of sizes from 1e-300 to 1e300, each shape at each size.
for n in (2, 3, 4, 5):
    for shape in ("diag", "upper", "lower", "full"):
        for _ in range(2):
            emit(n, powers(n, -150, 150), small_matrix(n, shape), powers(n, -150, 150))
# A unit triangle whose entries above the diagonal grow by 1e300 from row to row: regular and
# well conditioned once scaled, though its inverse reaches 1e900.
d = [Fraction(10) ** (300 * i) for i in range(4)]
emit(4, [1 / v for v in d], [[Fraction(int(j in (i, i + 1))) for j in range(4)] for i in range(4)],
     d)
# Determinants beyond the range at both ends.
for big in (300, -300):
    emit(20, [Fraction(10) ** big] * 20, small_matrix(20, "diag"), [Fraction(1)] * 20, True)

with open("matrix_reference.txt", "w") as out:
    out.write("# Written by gen_matrix_reference.py; do not edit.\n")
    out.write("\n".join(lines) + "\n")
