"""An independent computation of the kind-0 and kind-1 report figures over
the fixture of ReportFormulasTest (ReportScreenTest.cpp), in single precision
where the screen rounds to it. Prints one "name value" line per figure."""
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


LOSS_SHARE = 53687091 / 2 ** 26  # 0.8 to 26 bits, not exactly 0.8

# Revenue: 16 months back from 2024-03, newest first.
revenue = []
for back in range(16):
    index = 2024 * 12 + 2 - back
    revenue.append({'label': '%04d%02d' % (index // 12, index % 12 + 1),
                    'c1': (1000.0 + back) * 1e5, 'c2': (20000.0 + back) * 1e5,
                    'c4': f32(back % 7 - 2.5)})

# Quarters 2024 Q4 back to 2023 Q1.
eps = [1.5, 0.4, -0.3, -0.4, 1.0, -0.3, 0.4, -0.3]
quarters = []
for i, e in enumerate(eps):
    quarters.append({'eps': e, 'p15': 10.0 + i, 'p16': -2.0 if i == 2 else 12.0 + i, 'p17': 9.0 + i,
                     'p47': 8.0 + i, 's2': 500.0, 's4': 80.0 + i, 's5': -3.0 if i == 5 else 90.0,
                     's6': 70.0, 's12': 100.0, 's14': 50.0 + i})


def growth(c, p):
    if p < 0 < c:
        return 2301
    if c < 0 < p:
        return 2302
    if p < 0 and c < 0:
        return 2303
    if p > 0 and c > 0:
        return (c / p - 1) * 100
    return 0


rows = []
for q in quarters:
    shares = q['s12']
    f1 = LOSS_SHARE if q['p16'] < 0 else 1 + (q['p47'] / q['p16'] - 1)
    c1 = min(1.0, q['p47'] / q['p17'])
    f2 = LOSS_SHARE if q['s5'] < 0 else 1 + (q['s14'] / q['s5'] - 1)
    c2 = min(1.0, q['s14'] / q['s6'])
    rows.append([q['eps'], q['s14'] / shares, 0, q['p15'] * f1 * c1 / shares, q['s4'] * f2 * c2 / shares, 0])
for j, row in enumerate(rows):
    if j + 4 < len(rows):
        row[2] = growth(row[0], rows[j + 4][0])
        row[5] = growth(row[3], rows[j + 4][3])

s0 = quarters[0]
share_count = s0['s12']
margin = f32(s0['s14'] / s0['s2'])
r12 = sum(r['c1'] for r in revenue[:12])
p12 = sum(r['c1'] for r in revenue[12:24])
run_rate = f32(f32(1.0 + f32((r12 - p12) / p12)) * r12 * margin / share_count)
by_label = {r['label']: r for r in revenue}
y, m = int(revenue[0]['label'][:4]), int(revenue[0]['label'][4:])
g = revenue[0]['c4']
base = by_label.get('%04d12' % (y - 1))
if m <= 2:
    g = by_label['%04d12' % (y - 1)]['c4']
    base = by_label.get('%04d12' % (y - 2))
ytd = f32(f32(f32(g / 100) + 1) * base['c2'] * margin / share_count)

for j, row in enumerate(rows):
    for k in (1, 2, 3, 4, 5):
        print('eps%d.%d %r' % (j, k, row[k]))
print('run %r' % run_rate)
print('ytd %r' % ytd)

# Dividends of 2023: cash 1.0, 0, 0, 1.5; stock 0, 0, 0, 1.0; fourth-quarter
# reference 50 and year EPS 5.0.
cash = f32(f32(f32(f32(0 + 1.0) + 0) + 0) + 1.5)
stock = f32(f32(f32(f32(0 + 0) + 0) + 0) + 1.0)
price = f32(f32(50 * f32(f32(stock * f32(0.1)) + 1)) + cash)
print('year.0 %r' % cash)
print('year.1 %r' % stock)
print('year.2 %r' % f32(cash + stock))
print('year.3 %r' % f32(f32(cash / price) * 100))
print('year.4 %r' % f32(f32(cash / f32(5.0)) * 100))
print('year.5 %r' % price)
