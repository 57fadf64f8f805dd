#!/usr/bin/env python3
"""Reference values of the chart indicators, worked out bar by bar from their
formulas with single-precision rounding after every operation (the cost
lines in double precision), independently of the C++ code.

Writes IndicatorReference.inc: the fixture series and, per indicator, a
table of (bar, value). Run from this folder:

    python3 indicator_reference.py > IndicatorReference.inc
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)
def mul(a, b): return f32(a * b)
def div(a, b): return f32(a / b)
def lerp(x, prev, w): return add(mul(sub(x, prev), w), prev)
def smoothed(x, prev, n): return add(div(x, n), div(mul(f32(n - 1), prev), n))


# Fixture: a seeded walk with Taiwan-like ticks, a flat stretch, a bar
# without volume, bars counted in shares, cost weights with zeros.
def fixture(count=260):
    seed = 20240506
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % 2**31
        return seed / 2**31
    bars = []
    price = 100.0
    for i in range(count):
        if 30 <= i < 36:
            o = h = l = c = price  # flat stretch
        else:
            step = round((rnd() - 0.5) * 8) * 0.5
            o = price
            c = max(5.0, price + step)
            h = max(o, c) + round(rnd() * 4) * 0.5
            l = min(o, c) - round(rnd() * 4) * 0.5
            price = c
        in_shares = i % 17 == 5
        volume = 0 if i == 40 else int(200 + rnd() * 5000)
        if in_shares:
            volume *= 1000
        lots = volume / 1000 if in_shares else volume
        amount = lots * 1000 * (h + l + c) / 3
        w1 = int(rnd() * 900) - 100
        w2 = 0 if i % 7 == 3 else int(rnd() * 500)
        w3 = int(rnd() * 300) + 1
        bars.append(dict(open=f32(o), high=f32(h), low=f32(l), close=f32(c), volume=volume,
                         inShares=in_shares, amount=amount, w1=w1, w2=w2, w3=w3))
    return bars


def compute(bars, bias_period=20, rsi_seed_one_short=False, bond=False):
    """With bond: no close EMAs but EMA23, Keltner's first middle line from 0
    and a SAR set-up bar without factor."""
    n = len(bars)
    out = [dict() for _ in range(n)]
    close = [b['close'] for b in bars]
    high = [b['high'] for b in bars]
    low = [b['low'] for b in bars]
    for i in range(n):
        b = bars[i]
        o = out[i]
        p = out[i - 1] if i > 0 else None
        for N in (5, 10, 20, 60, 120, 240):
            if i >= N - 1:
                s = 0.0
                for j in range(i - N + 1, i + 1):
                    s = add(s, close[j])
                o['ma%d' % N] = div(s, f32(N))
            else:
                o['ma%d' % N] = 0.0
        for N in (5, 10, 20, 60, 120, 240, 23):
            key = 'ema%d' % N
            if bond and N != 23:
                o[key] = 0.0
                continue
            o[key] = close[i] if i == 0 else lerp(close[i], p[key], div(2.0, f32(N + 1)))
        for N in (5, 10, 20, 60, 120, 240):
            if i >= N - 1:
                s = 0.0
                for j in range(i - N + 1, i + 1):
                    v = f32(bars[j]['volume'])
                    s = add(s, div(v, 1000.0) if bars[j]['inShares'] else v)
                o['volMa%d' % N] = div(s, f32(N))
            else:
                o['volMa%d' % N] = 0.0
        m = o['ma%d' % bias_period]
        o['bias'] = mul(div(sub(close[i], m), m), 100.0) if m > 0 else 0.0
        if i <= 0:
            o['breakout'] = 0
        else:
            hi, lo = -99999.0, 99999.0
            for j in range(max(0, i - 2), i):
                hi, lo = max(hi, close[j]), min(lo, close[j])
            o['breakout'] = 1 if close[i] > hi else -1 if close[i] < lo else p['breakout']
        for name, N in (('rsiShort', 3), ('rsiLong', 6)):
            if i < N:
                g = l_ = r = 0.0
            else:
                def gl(j):
                    ch = sub(close[j], close[j - 1])
                    return (ch if ch > 0 else 0.0), (-ch if ch < 0 else 0.0)
                if i == N:
                    g = l_ = 0.0
                    for j in range(1, N if rsi_seed_one_short else N + 1):
                        a, c_ = gl(j)
                        g, l_ = add(g, a), add(l_, c_)
                    g, l_ = div(g, f32(N)), div(l_, f32(N))
                else:
                    a, c_ = gl(i)
                    w = div(1.0, f32(N))
                    g = lerp(a, p[name + 'Gain'], w)
                    l_ = lerp(c_, p[name + 'Loss'], w)
                t = add(g, l_)
                r = mul(div(g, t), 100.0) if t > 0 else 0.0
            o[name], o[name + 'Gain'], o[name + 'Loss'] = r, g, l_
        if i < 4:
            o['k'] = o['d'] = 0.0
        else:
            pk, pd = (50.0, 50.0) if i == 4 else (p['k'], p['d'])
            hh = max([0.0] + high[i - 4:i + 1])
            ll = min([9999999.0] + low[i - 4:i + 1])
            rsv = 0.0 if hh == ll else mul(div(sub(close[i], ll), sub(hh, ll)), 100.0)
            third = f32(1 / 3)
            o['k'] = lerp(rsv, pk, third)
            o['d'] = lerp(o['k'], pd, third)
        price = mul(add(add(add(close[i], close[i]), high[i]), low[i]), 0.25)
        pf, ps = (price, price) if i <= 0 else (p['macdFast'], p['macdSlow'])
        psig = p['macdSignal'] if i > 0 else 0.0
        o['macdFast'] = lerp(price, pf, div(2.0, 11.0))
        o['macdSlow'] = lerp(price, ps, div(2.0, 21.0))
        dif = sub(o['macdFast'], o['macdSlow'])
        o['macdSignal'] = lerp(dif, psig, div(2.0, 11.0))
        o['macdOsc'] = sub(dif, o['macdSignal'])
        if i >= 19:
            s = 0.0
            for j in range(i - 19, i + 1):
                s = add(s, close[j])
            mean = div(s, 20.0)
            s2 = 0.0
            for j in range(i - 19, i + 1):
                dv = sub(close[j], mean)
                s2 = add(s2, mul(dv, dv))
            dev = f32(math.sqrt(div(s2, 20.0)))
            o['bollUpper1'], o['bollLower1'] = add(mean, dev), sub(mean, dev)
            o['bollUpper2'], o['bollLower2'] = add(mean, mul(2.0, dev)), sub(mean, mul(2.0, dev))
        else:
            o['bollUpper1'] = o['bollLower1'] = o['bollUpper2'] = o['bollLower2'] = 0.0

        def atr(N, key):
            if i == 0:
                return 0.0
            pc = close[i - 1]
            tr = max(sub(high[i], low[i]), abs(sub(high[i], pc)), abs(sub(low[i], pc)))
            return smoothed(tr, p[key], f32(min(i, N)))
        o['atr14'] = atr(14, 'atr14')
        if i == 0:
            o['plusDm'] = o['minusDm'] = 0.0
        else:
            up = sub(high[i], high[i - 1])
            down = sub(low[i - 1], low[i])
            pdm = up if up > down and up > 0 else 0.0
            mdm = down if down > up and down > 0 else 0.0
            cnt = f32(min(i, 14))
            o['plusDm'] = smoothed(pdm, p['plusDm'], cnt)
            o['minusDm'] = smoothed(mdm, p['minusDm'], cnt)
        o['plusDi'] = o['minusDi'] = o['adx'] = 0.0  # a fresh bar's, kept when the ATR is 0
        if o['atr14'] != 0:
            pdi = 0.0 if o['plusDm'] == 0 else mul(div(o['plusDm'], o['atr14']), 100.0)
            mdi = 0.0 if o['minusDm'] == 0 else mul(div(o['minusDm'], o['atr14']), 100.0)
            t = add(pdi, mdi)
            dx = 0.0 if t == 0 else mul(div(abs(sub(pdi, mdi)), t), 100.0)
            o['plusDi'], o['minusDi'] = pdi, mdi
            o['adx'] = smoothed(dx, p['adx'], f32(min(i, 14)))
        for sidx in (1, 2, 3):
            key = 'costLine%d' % sidx
            if i < 21:
                o[key] = 0.0
                continue
            if sidx == 2 and b['w2'] == 0:
                o[key] = p[key]
                continue
            wsum, psum = 0, 0.0
            for j in range(i - 21, i + 1):
                bj = bars[j]
                if bj['volume'] <= 0:
                    continue
                lots = bj['volume'] / 1000 if bj['inShares'] else bj['volume']
                price_j = bj['amount'] / (lots * 1000)
                wsum += bj['w%d' % sidx]
                psum += bj['w%d' % sidx] * price_j
            o[key] = f32(psum / wsum) if wsum > 0 else 0.0
        o['atr10'] = atr(10, 'atr10')
        if i < 1:
            o['keltnerUpper'] = o['keltnerMiddle'] = o['keltnerLower'] = 0.0
            o.setdefault('keltnerEma', 0.0)
        else:
            kp = mul(add(add(close[i], close[i]), add(high[i], low[i])), 0.25)
            prev = p['keltnerEma']
            if not prev > 0:
                prev = 0.0 if bond else kp
                p['keltnerEma'] = kp
            mid = lerp(kp, prev, f32(0.18181819))
            o['keltnerEma'] = o['keltnerMiddle'] = mid
            o['keltnerUpper'], o['keltnerLower'] = add(mid, o['atr10']), sub(mid, o['atr10'])
        o['sar'], o['sarTrend'], o['sarExtreme'], o['sarFactor'] = 0.0, 0, 0.0, 0.0
        if i == 1:
            rising = high[1] >= high[0] or low[1] >= low[0]
            o['sarTrend'] = 1 if rising else -1
            o['sar'] = low[0] if rising else high[0]
            o['sarExtreme'] = high[0] if rising else low[0]
            o['sarFactor'] = 0.0 if bond else 0.02
        elif i >= 2:
            step, maximum = f32(0.02), f32(0.2)
            psar, trend, ext0, fac0 = f32(p['sar']), p['sarTrend'], p['sarExtreme'], p['sarFactor']
            nxt = min(maximum, add(fac0, step))
            if trend > 0:
                fac = nxt if high[i - 1] > ext0 else fac0
                ext = max(high[i - 1], ext0)
                sar = add(mul(sub(ext, psar), fac), psar)
                if sar > low[i - 1] and low[i - 2] > low[i - 1]:
                    sar = low[i - 1]
                elif sar > low[i - 2]:
                    sar = low[i - 2]
                if sar > low[i]:
                    o['sar'], o['sarTrend'], o['sarExtreme'], o['sarFactor'] = ext, -1, low[i], step
                else:
                    o['sar'], o['sarTrend'], o['sarExtreme'], o['sarFactor'] = sar, trend, ext, fac
            else:
                fac = nxt if low[i - 1] < ext0 else fac0
                ext = min(low[i - 1], ext0)
                sar = add(mul(sub(ext, psar), fac), psar)
                if sar < high[i - 1] and high[i - 1] > high[i - 2]:
                    sar = high[i - 1]
                elif sar < high[i - 2]:
                    sar = high[i - 2]
                if high[i] > sar:
                    o['sar'], o['sarTrend'], o['sarExtreme'], o['sarFactor'] = ext, 1, high[i], step
                else:
                    o['sar'], o['sarTrend'], o['sarExtreme'], o['sarFactor'] = sar, trend, ext, fac
            o['sarFactor'] = f32(o['sarFactor'])
        o['sarFactor'] = f32(o['sarFactor'])
    return out


CHECKED_BARS = (0, 1, 2, 3, 4, 5, 6, 7, 19, 20, 21, 22, 33, 35, 40, 41, 59, 60, 119, 200, 239, 240, 259)
FIELDS = ['ma5', 'ma10', 'ma20', 'ma60', 'ma120', 'ma240', 'ema5', 'ema10', 'ema20', 'ema60', 'ema120',
          'ema240', 'ema23', 'volMa5', 'volMa10', 'volMa20', 'volMa60', 'volMa120', 'volMa240', 'bias',
          'breakout', 'rsiShort', 'rsiShortGain', 'rsiShortLoss', 'rsiLong', 'rsiLongGain', 'rsiLongLoss', 'k',
          'd', 'macdFast', 'macdSlow', 'macdSignal', 'macdOsc', 'bollUpper1', 'bollLower1', 'bollUpper2',
          'bollLower2', 'atr14', 'plusDm', 'minusDm', 'plusDi', 'minusDi', 'adx', 'costLine1', 'costLine2',
          'costLine3', 'atr10', 'keltnerUpper', 'keltnerMiddle', 'keltnerLower', 'sar', 'sarTrend',
          'sarExtreme', 'sarFactor']


def close_averages(bars, n, scale=None):
    """The n-bar close average of each bar, summed oldest first from 0 (the
    sum times `scale` where given, else divided by n); 0 before a full window."""
    out = []
    for i in range(len(bars)):
        if i + 1 < n:
            out.append(0.0)
            continue
        total = 0.0
        for j in range(i + 1 - n, i + 1):
            total = add(total, bars[j]['close'])
        out.append(mul(total, scale) if scale is not None else div(total, f32(n)))
    return out


def main():
    bars = fixture()
    values = compute(bars)
    bias5 = compute(bars, bias_period=5)
    print('// Generated by indicator_reference.py; do not edit.')
    print('// clang-format off')
    print('static const ReferenceBar kReferenceBars[] = {')
    for b in bars:
        print('    { %r, %r, %r, %r, %d, %s, %r, %d, %d, %d },' % (
            b['open'], b['high'], b['low'], b['close'], b['volume'], 'true' if b['inShares'] else 'false',
            b['amount'], b['w1'], b['w2'], b['w3']))
    print('};')
    print('static const ReferenceValue kReferenceValues[] = {')
    for field in FIELDS:
        for i in CHECKED_BARS:
            print('    { "%s", %d, %r },' % (field, i, float(values[i][field])))
    print('};')
    # The induction screen's own averages over the same series.
    ma8, ma22 = close_averages(bars, 8, 0.125), close_averages(bars, 22)
    print('static const ReferenceValue kReferenceInductionAverages[] = {')
    for i in CHECKED_BARS:
        print('    { "ma8", %d, %r },' % (i, float(ma8[i])))
    for i in CHECKED_BARS:
        print('    { "ma22", %d, %r },' % (i, float(ma22[i])))
    print('};')
    print('static const ReferenceValue kReferenceBias5[] = {')
    for i in CHECKED_BARS:
        print('    { "bias", %d, %r },' % (i, float(bias5[i]['bias'])))
    print('};')
    # The induction copy whose RSI starts from N - 1 changes (BIAS over MA5).
    short_seed = compute(bars, bias_period=5, rsi_seed_one_short=True)
    print('static const ReferenceValue kReferenceRsiShortSeed[] = {')
    for field in ('rsiShort', 'rsiShortGain', 'rsiShortLoss', 'rsiLong', 'rsiLongGain', 'rsiLongLoss'):
        for i in CHECKED_BARS:
            print('    { "%s", %d, %r },' % (field, i, float(short_seed[i][field])))
    print('};')
    # The bond chart screens' copy: every field that differs from the kit's.
    bond = compute(bars, bias_period=5, rsi_seed_one_short=True, bond=True)
    print('static const ReferenceValue kReferenceBond[] = {')
    for field in FIELDS:
        for i in CHECKED_BARS:
            if bond[i][field] != values[i][field]:
                print('    { "%s", %d, %r },' % (field, i, float(bond[i][field])))
    print('};')
    # The Plen induction screen's own values (BIAS over MA5 as above).
    own = plen_own_values(bars, values)
    print('static const ReferenceValue kReferencePlenOwnValues[] = {')
    for field in PLEN_FIELDS:
        for i in CHECKED_BARS:
            print('    { "%s", %d, %r },' % (field, i, float(own[i][field])))
    print('};')


def plen_own_values(bars, values):
    """The Plen induction screen's six own values of each bar, in float32 as
    the screen computes them: typical price, its 5-bar momentum over MA20 (0
    without MA20), true range, its 20-bar mean, the 20-bar open mean and the
    close's place in that band (0 while the band is 0)."""
    out = []
    for i, b in enumerate(bars):
        o = {}
        o['typicalPrice'] = div(add(add(mul(2.0, b['close']), b['high']), b['low']), 4.0)
        o['typicalMomentum'] = 0.0
        ma20 = values[i]['ma20']
        if i >= 5 and ma20 > 0:
            o['typicalMomentum'] = div(mul(sub(o['typicalPrice'], out[i - 5]['typicalPrice']), 100.0), ma20)
        if i == 0:
            o['trueRange'] = 0.0
        else:
            pc = bars[i - 1]['close']
            o['trueRange'] = max(sub(b['high'], b['low']), abs(sub(b['high'], pc)), abs(sub(b['low'], pc)))
        o['atr20'] = o['openMa20'] = o['atrBandPosition'] = 0.0
        if i + 1 >= 20:
            ranges = opens = 0.0
            for j in range(i - 19, i):
                ranges = add(ranges, out[j]['trueRange'])
                opens = add(opens, bars[j]['open'])
            ranges = add(ranges, o['trueRange'])
            opens = add(opens, b['open'])
            o['atr20'] = div(ranges, 20.0)
            o['openMa20'] = div(opens, 20.0)
            if o['atr20'] > 0:
                o['atrBandPosition'] = div(mul(sub(b['close'], o['openMa20']), 4.0), o['atr20'])
        out.append(o)
    return out


PLEN_FIELDS = ['typicalPrice', 'typicalMomentum', 'trueRange', 'atr20', 'openMa20', 'atrBandPosition']


if __name__ == '__main__':
    main()
