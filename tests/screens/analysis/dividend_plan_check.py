#!/usr/bin/env python3
"""An independent computation of the dividend plan's rules over the fixture
of MainForceTest's MatchesIndependentComputation; prints the figures the
test expects (float32 where the screen keeps float32)."""
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def run(bars, events, amount, day, years, last):
    rows = []
    y = m = 0
    target = 0
    for d, close in bars:
        if y <= 0 and m <= 0:
            y, m = d // 10000, (d % 10000) // 100
            target = y * 10000 + m * 100 + day
            if d > target:
                if d % 10000 >= 1200:
                    y, m = y + 1, 1
                else:
                    m += 1
                target = y * 10000 + m * 100 + day
        if d < target:
            continue
        shares = f32(amount / close)
        gain = f32(f32(last - close) * shares)
        rows.append([d, close, gain])
        y, m = (y + 1, 1) if m >= 12 else (y, m + 1)
        target = y * 10000 + m * 100 + day
    rows = rows[-years * 12:]
    invested, g, dsum = 0, 0.0, 0.0
    for d, price, gain in rows:
        s = f32(amount / price)
        ent = 0.0
        for e in events:
            if e[0] > d:
                ent = f32(ent + e[2])
        invested = int(invested + amount)
        g = f32(g + gain)
        dsum = f32(dsum + f32(ent * s))
    out = []
    for t in range(years):
        cash = [0.0] * len(rows)
        a = b = c = 0.0
        inv = 0
        span = min(len(rows), (t + 1) * 12)
        for i in range(len(rows) - span, len(rows)):
            d, price, _ = rows[i]
            e = f = 0.0
            gsh = f32((cash[i] + amount) / price)
            for ent, pay, per in events:
                if ent > d:
                    e = f32(e + per)
                    for j in range(len(rows)):
                        if rows[j][0] > pay:
                            add = f32(per * gsh)
                            cash[j] = f32(cash[j] + add)
                            f = f32(f + add)
                            break
            inv = int(inv + amount)
            b = f32(b + f32(e * gsh))
            a = f32(a + f)
            c = f32(c + f32(f32(last - price) * gsh))
        out.append((a, b, c, inv))
    return len(rows), invested, g, dsum, out


bars = []
for i in range(30):
    y, m = 2022 + i // 12, 1 + i % 12
    bars.append((y * 10000 + m * 100 + 5, 50.0 + i % 5))
    bars.append((y * 10000 + m * 100 + 18, 52.0 + i % 3))
events = [(20220710, 20220805, 1.5), (20230710, 20230805, 2.0), (20240110, 20240220, 0.5)]
n, invested, g, d, horizons = run(bars, events, 5000, 15, 2, 53.0)
print("rows", n, "invested", invested, "gains %.4f" % g, "dividends %.4f" % d)
for t, (a, b, c, inv) in enumerate(horizons):
    print("horizon", t, "A %.4f B %.4f C %.4f I %d" % (a, b, c, inv))
