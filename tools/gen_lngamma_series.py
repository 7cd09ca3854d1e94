#!/usr/bin/env python3
"""Prints the coefficients of engine/complex_math.cpp's Taylor series of ln Gamma about 2:
ln Gamma(2 + w) = (1 - gamma) w + sum over k >= 2 of (-1)^k (zeta(k) - 1)/k w^k, as long double
literals from k = 2 on. Needs mpmath."""
import mpmath

from float_literals import long_double

mpmath.mp.prec = 256
terms = [long_double((-1) ** k * (mpmath.zeta(k) - 1) / k)[0] for k in range(2, 34)]
print("1 - gamma =", long_double(1 - mpmath.euler)[0])
for i in range(0, len(terms), 3):
    print("    " + ", ".join(terms[i:i + 3]) + ",")
