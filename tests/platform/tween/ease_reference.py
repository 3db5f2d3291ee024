#!/usr/bin/env python3
"""Writes ease-reference.txt: every named ease at many points of progress, in double precision.

Each curve is the common closed form, written out here in full and on its own: (t, b, c, d) is time,
start, change and duration, evaluated with b = 0, c = 1, d = 1. Nothing is shared with the curves under
test. Run it from this folder to rebuild the table:

    python3 ease_reference.py > ease-reference.txt
"""

import math

PI = math.pi


def linear(t, b, c, d):
    return c * t / d + b


def in_sine(t, b, c, d):
    return -c * math.cos(t / d * (PI / 2)) + c + b


def out_sine(t, b, c, d):
    return c * math.sin(t / d * (PI / 2)) + b


def in_out_sine(t, b, c, d):
    return -c / 2 * (math.cos(PI * t / d) - 1) + b


def in_quad(t, b, c, d):
    t /= d
    return c * t * t + b


def out_quad(t, b, c, d):
    t /= d
    return -c * t * (t - 2) + b


def in_out_quad(t, b, c, d):
    t /= d / 2
    if t < 1:
        return c / 2 * t * t + b
    t -= 1
    return -c / 2 * (t * (t - 2) - 1) + b


def in_cubic(t, b, c, d):
    t /= d
    return c * t ** 3 + b


def out_cubic(t, b, c, d):
    t = t / d - 1
    return c * (t ** 3 + 1) + b


def in_out_cubic(t, b, c, d):
    t /= d / 2
    if t < 1:
        return c / 2 * t ** 3 + b
    t -= 2
    return c / 2 * (t ** 3 + 2) + b


def in_quart(t, b, c, d):
    t /= d
    return c * t ** 4 + b


def out_quart(t, b, c, d):
    t = t / d - 1
    return -c * (t ** 4 - 1) + b


def in_out_quart(t, b, c, d):
    t /= d / 2
    if t < 1:
        return c / 2 * t ** 4 + b
    t -= 2
    return -c / 2 * (t ** 4 - 2) + b


def in_quint(t, b, c, d):
    t /= d
    return c * t ** 5 + b


def out_quint(t, b, c, d):
    t = t / d - 1
    return c * (t ** 5 + 1) + b


def in_out_quint(t, b, c, d):
    t /= d / 2
    if t < 1:
        return c / 2 * t ** 5 + b
    t -= 2
    return c / 2 * (t ** 5 + 2) + b


def in_expo(t, b, c, d):
    return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b


def out_expo(t, b, c, d):
    return b + c if t == d else c * (-(2 ** (-10 * t / d)) + 1) + b


def in_out_expo(t, b, c, d):
    if t == 0:
        return b
    if t == d:
        return b + c
    t /= d / 2
    if t < 1:
        return c / 2 * 2 ** (10 * (t - 1)) + b
    t -= 1
    return c / 2 * (-(2 ** (-10 * t)) + 2) + b


def in_circ(t, b, c, d):
    t /= d
    return -c * (math.sqrt(1 - t * t) - 1) + b


def out_circ(t, b, c, d):
    t = t / d - 1
    return c * math.sqrt(1 - t * t) + b


def in_out_circ(t, b, c, d):
    t /= d / 2
    if t < 1:
        return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
    t -= 2
    return c / 2 * (math.sqrt(1 - t * t) + 1) + b


def in_elastic(t, b, c, d):
    if t == 0:
        return b
    t /= d
    if t == 1:
        return b + c
    p = d * 0.3
    a = c
    s = p / (2 * PI) * math.asin(c / a)
    t -= 1
    return -(a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * PI) / p)) + b


def out_elastic(t, b, c, d):
    if t == 0:
        return b
    t /= d
    if t == 1:
        return b + c
    p = d * 0.3
    a = c
    s = p / (2 * PI) * math.asin(c / a)
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * PI) / p) + c + b


def in_out_elastic(t, b, c, d):
    if t == 0:
        return b
    t /= d / 2
    if t == 2:
        return b + c
    p = d * (0.3 * 1.5)
    a = c
    s = p / (2 * PI) * math.asin(c / a)
    if t < 1:
        t -= 1
        return -0.5 * (a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * PI) / p)) + b
    t -= 1
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b


BACK = 1.70158


def in_back(t, b, c, d, s=BACK):
    t /= d
    return c * t * t * ((s + 1) * t - s) + b


def out_back(t, b, c, d, s=BACK):
    t = t / d - 1
    return c * (t * t * ((s + 1) * t + s) + 1) + b


def in_out_back(t, b, c, d, s=BACK):
    s *= 1.525
    t /= d / 2
    if t < 1:
        return c / 2 * (t * t * ((s + 1) * t - s)) + b
    t -= 2
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b


def out_bounce(t, b, c, d):
    t /= d
    if t < 1 / 2.75:
        return c * (7.5625 * t * t) + b
    if t < 2 / 2.75:
        t -= 1.5 / 2.75
        return c * (7.5625 * t * t + 0.75) + b
    if t < 2.5 / 2.75:
        t -= 2.25 / 2.75
        return c * (7.5625 * t * t + 0.9375) + b
    t -= 2.625 / 2.75
    return c * (7.5625 * t * t + 0.984375) + b


def in_bounce(t, b, c, d):
    return c - out_bounce(d - t, 0, c, d) + b


def in_out_bounce(t, b, c, d):
    if t < d / 2:
        return in_bounce(t * 2, 0, c, d) * 0.5 + b
    return out_bounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b


CURVES = [
    ("Linear", linear),
    ("InSine", in_sine), ("OutSine", out_sine), ("InOutSine", in_out_sine),
    ("InQuad", in_quad), ("OutQuad", out_quad), ("InOutQuad", in_out_quad),
    ("InCubic", in_cubic), ("OutCubic", out_cubic), ("InOutCubic", in_out_cubic),
    ("InQuart", in_quart), ("OutQuart", out_quart), ("InOutQuart", in_out_quart),
    ("InQuint", in_quint), ("OutQuint", out_quint), ("InOutQuint", in_out_quint),
    ("InExpo", in_expo), ("OutExpo", out_expo), ("InOutExpo", in_out_expo),
    ("InCirc", in_circ), ("OutCirc", out_circ), ("InOutCirc", in_out_circ),
    ("InElastic", in_elastic), ("OutElastic", out_elastic), ("InOutElastic", in_out_elastic),
    ("InBack", in_back), ("OutBack", out_back), ("InOutBack", in_out_back),
    ("InBounce", in_bounce), ("OutBounce", out_bounce), ("InOutBounce", in_out_bounce),
]

# Progress values that are exact in single precision, so both sides evaluate the same point: every
# 64th, and a few odd ones near the ends and the middle.
POINTS = [i / 64 for i in range(65)] + [1 / 1024, 3 / 1024, 511 / 1024, 513 / 1024, 1021 / 1024, 1023 / 1024]


def main():
    print("# ease progress value")
    for name, curve in CURVES:
        for t in POINTS:
            print(f"{name} {t:.17g} {curve(t, 0.0, 1.0, 1.0):.17g}")


if __name__ == "__main__":
    main()
