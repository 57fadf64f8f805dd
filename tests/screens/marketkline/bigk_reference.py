#!/usr/bin/env python3
"""Reference values of the big K-line screens' indicator set, worked out bar
by bar from the formulas with single-precision rounding after every
operation (amount sums: a double added to a float), independently of the C++
code.

Writes BigKReference.inc: the fixture series and, per indicator, a table of
(bar, value). Run from this folder:

    python3 bigk_reference.py > BigKReference.inc
"""
import math
import os
import sys

# The single-precision steps are the kit reference's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'chart'))
from indicator_reference import f32, add, sub, mul, div, lerp, smoothed  # noqa: E402


def fixture(count=300):
    seed = 987654321
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % 2**31
        return seed / 2**31
    bars = []
    price = 17000.0
    for i in range(count):
        if 40 <= i < 46:
            o = h = l = c = price  # flat stretch
        else:
            o = price + round((rnd() - 0.5) * 80, 2)
            c = o + round((rnd() - 0.5) * 200, 2)
            h = max(o, c) + round(rnd() * 60, 2)
            l = min(o, c) - round(rnd() * 60, 2)
        amount = round(1500 + rnd() * 1500, 4)
        bars.append((f32(o), f32(h), f32(l), f32(c), amount))
        price = c
    return bars


def sma(values, i, n):
    if i + 1 < n:
        return 0.0
    s = 0.0
    for j in range(i + 1 - n, i + 1):
        s = add(s, values[j])
    return div(s, f32(n))


def amount_average(amounts, i, n):
    if i + 1 < n:
        return 0.0
    s = 0.0
    for j in range(i + 1 - n, i + 1):
        s = f32(s + amounts[j])  # double added to the float sum
    return div(s, f32(n))


def lit(x):
    text = '%.9g' % x
    if '.' not in text and 'e' not in text:
        text += '.0'
    return text + 'f'


def main():
    bars = fixture()
    O = [b[0] for b in bars]
    H = [b[1] for b in bars]
    L = [b[2] for b in bars]
    C = [b[3] for b in bars]
    A = [b[4] for b in bars]
    n = len(bars)
    out = {}

    for p in (5, 20, 240):
        out['ma%d' % p] = [sma(C, i, p) for i in range(n)]
        out['amountMa%d' % p] = [amount_average(A, i, p) for i in range(n)]

    # Bollinger 20, population deviation.
    up1, lo2 = [], []
    for i in range(n):
        if i < 19:
            up1.append(0.0)
            lo2.append(0.0)
            continue
        mean = sma(C, i, 20)
        sq = 0.0
        for j in range(i - 19, i + 1):
            d = sub(C[j], mean)
            sq = add(sq, mul(d, d))
        sd = f32(math.sqrt(div(sq, f32(20))))
        up1.append(add(mean, mul(f32(1), sd)))
        lo2.append(sub(mean, mul(f32(2), sd)))
    out['boll1Upper'] = up1
    out['boll2Lower'] = lo2

    # Wilder RSI, seeded with the mean of the first N changes.
    for p in (3, 6):
        vals, gain, loss = [], 0.0, 0.0
        for i in range(n):
            if i < p:
                vals.append(0.0)
                continue
            if i == p:
                g = l_ = 0.0
                for j in range(1, p + 1):
                    d = sub(C[j], C[j - 1])
                    if d > 0:
                        g = add(g, d)
                    else:
                        l_ = add(l_, -d)
                gain, loss = div(g, f32(p)), div(l_, f32(p))
            else:
                d = sub(C[i], C[i - 1])
                gain = lerp(max(d, 0.0), gain, div(f32(1), f32(p)))
                loss = lerp(max(-d, 0.0), loss, div(f32(1), f32(p)))
            t = add(gain, loss)
            vals.append(mul(div(gain, t), f32(100)) if t > 0 else 0.0)
        out['rsi%d' % p] = vals

    # KD 5, seeded at 50, weight 1/3.
    w = f32(1 / 3)
    ks, ds, k, d = [], [], 0.0, 0.0
    for i in range(n):
        if i < 4:
            ks.append(0.0)
            ds.append(0.0)
            continue
        pk, pd = (50.0, 50.0) if i == 4 else (k, d)
        hi = max([0.0] + H[i - 4:i + 1])
        lo = min([9999999.0] + L[i - 4:i + 1])
        rsv = 0.0 if hi == lo else mul(div(sub(C[i], lo), sub(hi, lo)), f32(100))
        k = lerp(rsv, pk, w)
        d = lerp(k, pd, w)
        ks.append(k)
        ds.append(d)
    out['kdK'] = ks
    out['kdD'] = ds

    # EMA 23, both weights.
    for name, wt in (('ema23', div(f32(2), f32(24))), ('ema23Edition2', div(f32(1), f32(23)))):
        e, vals = 0.0, []
        for i in range(n):
            e = C[0] if i == 0 else lerp(C[i], e, wt)
            vals.append(e)
        out[name] = vals

    # MACD 10 / 20 / 10 of (2C + H + L) / 4.
    fast = slow = sig = 0.0
    osc = []
    for i in range(n):
        p = mul(add(add(mul(f32(2), C[i]), H[i]), L[i]), f32(0.25))
        if i == 0:
            fast = slow = p
        fast = lerp(p, fast, div(f32(2), f32(11)))
        slow = lerp(p, slow, div(f32(2), f32(21)))
        dif = sub(fast, slow)
        sig = lerp(dif, sig, div(f32(2), f32(11)))
        osc.append(sub(dif, sig))
    out['macdOsc'] = osc

    # ATR14 and ATR10 by the smoothed average over min(i, N); Keltner.
    def tr(i):
        return max(sub(H[i], L[i]), abs(sub(H[i], C[i - 1])), abs(sub(L[i], C[i - 1])))
    atr14, a14, a10 = [], 0.0, 0.0
    kup, base_prev = [], 0.0
    for i in range(n):
        if i == 0:
            atr14.append(0.0)
            kup.append(0.0)
            continue
        a14 = smoothed(tr(i), a14, f32(min(i, 14)))
        a10 = smoothed(tr(i), a10, f32(min(i, 10)))
        atr14.append(a14)
        p = mul(add(add(mul(f32(2), C[i]), H[i]), L[i]), f32(0.25))
        if base_prev <= 0:
            base_prev = p
        mid = lerp(p, base_prev, f32(0.18181819))
        base_prev = mid
        kup.append(add(mid, a10))
    out['atr14'] = atr14
    out['keltnerUpper'] = kup

    print('// Made by bigk_reference.py; do not edit.')
    print('static const float kRefBars[][4] = {  // open, high, low, close')
    for b in bars:
        print('    { %s, %s, %s, %s },' % (lit(b[0]), lit(b[1]), lit(b[2]), lit(b[3])))
    print('};')
    print('static const double kRefAmounts[] = {')
    for b in bars:
        print('    %.17g,' % b[4])
    print('};')
    picks = [0, 3, 4, 5, 6, 19, 20, 42, 100, 239, 240, 299]
    print('struct RefValue { const char* field; int bar; float value; };')
    print('static const RefValue kRefValues[] = {')
    for name, vals in out.items():
        for i in picks:
            print('    { "%s", %d, %s },' % (name, i, lit(vals[i])))
    print('};')


if __name__ == '__main__':
    main()
