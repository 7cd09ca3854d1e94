"""What the reference generators share: mpmath numbers as the engine's long doubles hold them."""
import mpmath as mp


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


def log_uniform(rng, lo, hi):
    """A long double drawn evenly on a log scale between lo and hi."""
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    return ld(mp.exp(mp.mpf(rng.uniform(0, 1)) * (mp.log(hi) - mp.log(lo)) + mp.log(lo)))
