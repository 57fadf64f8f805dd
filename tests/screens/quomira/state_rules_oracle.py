"""An independent evaluation of the summary's state rules 1, 2, 5, 8, 9, 13,
18, 25, 26, 29, 31, 56, 62 and 65, and of tip rules 6, 8 and 34 (reported as
100 + n: sentence, mark and the label's added line), over the random report fixtures that RulesFixture.TheOracleAgrees
(QuomiraRulesTest.cpp) writes as JSON, one fixture per line. Single
precision where the rules compute in float.

Prints, per fixture and code, one line "index code value<TAB>sentence<TAB>grade";
each field is "L:" and a literal text, "T:" and a display-text id, "D:id:x"
(the id with a double argument), "I:id:k" (with an int argument) or "P:x" (the
float x as a stream writes it, then "%")."""
import json
import math
import struct
import sys


def f32(x):
    try:
        return struct.unpack('f', struct.pack('f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def fdiv(a, b):
    """Float division with IEEE results for a zero divisor."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * (1 if math.copysign(1, b) > 0 else -1)
    return f32(a / b)


def ddiv(a, b):
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * (1 if math.copysign(1, b) > 0 else -1)
    return a / b


def figure(text_id, x):
    """A figure through a display text; not finite shows no value."""
    return 'D:%d:%r' % (text_id, x) if math.isfinite(x) else 'L: -'


def last_close(fx):
    return fx['daily'][-1] if fx['daily'] else 0.0


def trailing_eps(fx):
    if not fx['sums']:
        return 0.0
    return ddiv(fx['sums'][0]['c14'], fx['sums'][0]['c12'])


def code1(fx):
    if not fx['revenue']:
        return ('L: -', 'L: -', 'L:-')
    v = fx['revenue'][0]['c5']
    value = 'P:%r' % v if math.isfinite(v) else 'L: -'
    if v >= 30:
        return (value, 'T:8101', 'L:3')
    if v > 0:
        return (value, 'T:8104', 'L:2')
    return (value, 'T:8105', 'L:1')


def code2(fx):
    rows = fx['revenue']
    k = 0
    while k + 1 < len(rows) and rows[0]['c1'] > rows[k + 1]['c1']:
        k += 1
    if k >= 1:
        return ('L:-', 'I:8122:%d' % k, 'L:2' if k < 3 else 'L:3')
    return ('L:-', 'L: -', 'L:1')


def code5(fx):
    eps = trailing_eps(fx)
    if f32(eps) == 0:
        return ('L:-', 'L: -', 'L:-')
    pe = fdiv(last_close(fx), f32(eps))
    if pe >= 25:
        s = 'T:8102'
    elif pe >= 15:
        s = 'T:8104'
    elif pe >= 0:
        s = 'T:8106'
    else:
        s = 'T:8115'
    return (figure(8163, pe), s, 'L:-')


def group_sums(year):
    cash = 0.0
    total = 0.0
    for g in range(4):
        cash = f32(cash + year['cash'][g])
        total = f32(total + f32(year['cash'][g] + year['stock'][g]))
    return cash, total


def performance_of(fx, key):
    for p in fx['performance']:
        if p['key'] == key:
            return p
    return None


def complete_year(fx):
    years = fx['dividends']
    if not years:
        return None
    if performance_of(fx, years[0]['year'] + '04') is None:
        return years[1] if len(years) > 1 else None
    return years[0]


def code8(fx):
    year = complete_year(fx)
    cash = group_sums(year)[0] if year else 0.0
    y = f32(fdiv(cash, last_close(fx)) * 100)
    if y >= 7:
        return (figure(8162, y), 'T:8102', 'L:3')
    if y >= 3:
        return (figure(8162, y), 'T:8104', 'L:2')
    return (figure(8162, y), 'T:8106', 'L:1')


def code9(fx):
    year = complete_year(fx)
    total = group_sums(year)[1] if year else 0.0
    p = performance_of(fx, (year['year'] if year else '') + '04')
    ratio = f32(fdiv(total, f32(p['c9'])) * 100) if p else 0.0
    v = figure(8162, ratio)
    if ratio >= 75:
        return (v, 'T:8102', 'L:3')
    if ratio >= 40:
        return (v, 'T:8104', 'L:2')
    if ratio >= 0:
        return (v, 'T:8106', 'L:1')
    return (v, 'T:8115', 'L:-')


def code13(fx):
    months = fx['monthly']
    now_year, now_month = fx['now']
    if len(months) < 2:
        return ('L:-', 'T:8107', 'L:-')
    k = 0
    for i in range(len(months) - 1, 0, -1):
        a, b = months[i], months[i - 1]
        if int(a['date'][:4]) == now_year and int(a['date'][4:6]) == now_month:
            continue
        k += 1
        if a['c17'] < 25 and b['c17'] > b['c16'] and a['c16'] > a['c17']:
            break
    return ('L:-', 'I:8123:%d' % k if 1 <= k <= 9 else 'T:8107', 'L:-')


def mean_close(closes, end, n):
    if end < 0 or end >= len(closes) or end + 1 < n:
        return 0.0
    s = 0.0
    for i in range(end - n + 1, end + 1):
        s = f32(s + closes[i])
    return f32(s / n)


def code18(fx):
    closes = fx['daily']
    means = [mean_close(closes, len(closes) - 1, p) for p in (5, 10, 20)]
    high, low = max(means), min(means)
    spread = f32(fdiv(f32(high - low), low) * 100)
    value = 'L: -'
    for i in range(11):
        if spread <= i and spread > i - 1:
            value = 'L:%d%%' % i
    return (value, 'L:-', 'L:-')


def basics_of_period(fx, p):
    for b in fx['basics']:
        if b['year'] == p['key'][:4]:
            return b
    return fx['basics'][-1] if fx['basics'] else None


def par_of(b):
    return b['par'] if b and b['par'] > 0 else 10.0


def net_figure(p):
    n = p['c45']
    for c in ('c38', 'c54', 'c39', 'c40', 'c43', 'c44', 'c91'):
        n -= p[c]
    return n


def code25(fx):
    if not fx['performance'] or fx['performance'][0]['c33'] == 0:
        return ('L: -', 'L:-', 'L:-')
    p = fx['performance'][0]
    x = ddiv(net_figure(p), p['c33'] + p['c92'] + p['c93']) * par_of(basics_of_period(fx, p))
    return (figure(8161, x), 'L:-', 'L:-')


def code26(fx):
    if not fx['performance']:
        return ('L: -', 'L: -', 'L:-')
    p = fx['performance'][0]
    n = net_figure(p)
    if not n > 0 or p['c33'] == 0:
        return ('L: -', 'L: -', 'L:-')
    v = n / p['c33'] * par_of(basics_of_period(fx, p))
    q = f32(ddiv(last_close(fx), v) * 100)
    if q >= 120:
        return (figure(8162, q), 'T:8113', 'L:1')
    if q >= 80:
        return (figure(8162, q), 'T:8112', 'L:2')
    return (figure(8162, q), 'T:8111', 'L:3')


def no_value():
    return ('L: -', 'L: -', 'L:-')


def code29(fx):
    perf = fx['performance']
    if len(perf) < 2 or perf[0]['c38'] == 0 or perf[1]['c38'] == 0:
        return no_value()
    a, b = perf[0]['c38'], perf[1]['c38']
    change = f32((a - b) / a * 100)
    if change > 0:
        return (figure(8162, change), 'T:8141', 'L:2')
    return (figure(8162, change), 'T:8142', 'L:1')


def par_of_year(fx, year):
    for b in fx['basics']:
        if b['year'] == year[:4]:
            return par_of(b)
    return par_of(fx['basics'][-1] if fx['basics'] else None)


def average_cash(fx):
    """The cash average over up to five years, each scaled to today's par."""
    latest = par_of(fx['basics'][0] if fx['basics'] else None)
    total, used = 0.0, 0
    for year in fx['dividends'][:5]:
        par = par_of_year(fx, year['year'])
        for g in range(4):
            total = f32(total + fdiv(f32(year['cash'][g] * latest), par))
        used += 1
    return fdiv(total, used) if used else 0.0


def cash_yield(fx):
    return f32(fdiv(average_cash(fx), last_close(fx)) * 100)


def code31(fx):
    y = cash_yield(fx)
    if y >= 7:
        return (figure(8162, y), 'T:8102', 'L:3')
    if y >= 3:
        return (figure(8162, y), 'T:8104', 'L:2')
    return (figure(8162, y), 'T:8106', 'L:1')


def day_count(year, today):
    """(text id or 0, days) of a dividend year's groups, fourth to first."""
    days = 0
    for g in range(3, -1, -1):
        if year['date'][g] == '':
            continue
        if year['cash'][g] <= 0 and year['stock'][g] <= 0:
            return 8179, 0
        if int(year['date'][g]) > today:
            return 8180, 0
        if year['days'][g] < 0:
            return 8182, 0
        if year['days'][g] >= 241:
            return 8181, 0
        days = year['days'][g]
    return 0, days


def code56(fx):
    if not fx['dividends']:
        return ('L: -', 'L:-', 'L:-')
    text, days = day_count(fx['dividends'][0], fx['today'])
    if text:
        return ('T:%d' % text, 'L:-', 'L:-')
    if days <= 0 or days == 240:
        return ('L: -', 'L:-', 'L:-')
    return ('I:8126:%d' % days, 'L:-', 'L:-')


def code62(fx):
    v = f32(fx['performance'][0]['c12']) if fx['performance'] else 0.0
    if not v > 0:
        return ('L: -', 'L:-', 'L:-')
    r = f32(fdiv(last_close(fx), v) * 100)
    value = figure(8163, f32(r / 100))
    if r >= 150:
        return (value, 'T:8113', 'L:1')
    if r >= 80:
        return (value, 'T:8112', 'L:2')
    return (value, 'T:8114', 'L:3')


def code65(fx):
    count, total = 0, 0
    for year in fx['dividends'][:5]:
        for g in range(4):
            if year['date'][g] == '' or not (year['cash'][g] > 0 or year['stock'][g] > 0):
                continue
            if int(year['date'][g]) > fx['today'] or year['days'][g] < 0 or year['days'][g] > 240:
                continue
            count += 1
            total += year['days'][g]
    if total <= 0:
        return ('L: -', 'L:-', 'L:-')
    return (figure(8127, f32(total / count)), 'L:-', 'L:-')


def cash_sum(year):
    s = 0.0
    for g in range(4):
        s = f32(s + year['cash'][g])
    return s


def latest_date(year):
    for g in range(3, -1, -1):
        if year['date'][g] != '':
            return year['date'][g]
    return None


def estimate_dividend(fx, eps):
    ratio, counted, found = 0.0, 0, 0
    for year in fx['dividends']:
        if found >= 3:
            break
        p = performance_of(fx, year['year'] + '04')
        if p is None:
            continue
        total = group_sums(year)[1]
        if total > 0:
            earnings = f32(p['c9'])
            payout = fdiv(total, earnings)
            ratio = f32(ratio + (payout if earnings > 0 and payout < 1 else 1.0))
            counted += 1
        found += 1
    return fdiv(f32(ratio * eps), counted) if counted else 0.0


def tip6(fx):
    if not fx['dividends']:
        return ('L:-', 'L:-', 'L:')
    d = fx['dividends'][0]
    date = latest_date(d)
    if date is None or int(date) > fx['today']:
        value, label = cash_sum(d), 'T:8117'
    else:
        ratio, counted, found = 0.0, 0, 0
        for year in fx['dividends']:
            if found >= 3:
                break
            p = performance_of(fx, year['year'] + '04')
            if p is None or p['c9'] == 0:
                continue
            total = group_sums(year)[1]
            ratio += total / p['c9']
            counted += 1 if total > 0 else 0
            found += 1
        value, label = (f32(ratio * trailing_eps(fx) / counted) if counted else 0.0), 'T:8116'
    return (figure(8161, value) if value > 0 else 'L:-', 'L:-', label)


def tip8(fx):
    years = fx['dividends']
    d = years[0] if years else None
    if d is not None and d['date'][3] == '':
        d = years[1] if len(years) > 1 else None
    date = latest_date(d) if d else None
    if date is None:
        return ('L:-', 'L:-', 'L:')
    if int(date) <= fx['today']:
        value = estimate_dividend(fx, f32(trailing_eps(fx)))
    else:
        if performance_of(fx, d['year'] + '04') is None:
            d = years[1] if len(years) > 1 else None
        if d is None:
            return ('L:-', 'L:-', 'L:')
        value = cash_sum(d)
    if not value > 0:
        return ('L:-', 'L:-', 'L:')
    return (figure(8162, f32(fdiv(value, last_close(fx)) * 100)), 'L:-', 'L:')


def trend(a, b):
    return 'L:1' if a > b else 'L:2' if a < b else 'L:-'


def tip34(fx):
    perf = fx['performance']
    current = previous = 0.0
    if len(perf) > 4:
        for i in range(4):
            current = f32(current + f32(perf[i]['c23']))
        for i in range(1, 5):
            previous = f32(previous + f32(perf[i]['c23']))
    return (figure(8162, current), trend(current, previous), 'L:')


RULES = {1: code1, 2: code2, 5: code5, 8: code8, 9: code9, 13: code13, 18: code18, 25: code25, 26: code26,
         29: code29, 31: code31, 56: code56, 62: code62, 65: code65, 106: tip6, 108: tip8, 134: tip34}


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        for index, line in enumerate(f):
            if not line.strip():
                continue
            fx = json.loads(line)
            for code, rule in RULES.items():
                print('%d %d %s' % (index, code, '\t'.join(rule(fx))))


if __name__ == '__main__':
    main()
