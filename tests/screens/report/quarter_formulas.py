"""An independent computation of the quarterly report figures (kinds 2, 4, 5
and 6) over the fixture of ReportQuarterScreen (ReportQuartersTest.cpp):
six quarters from 2024 Q1 back, column c of the quarter `back` quarters old
holding c + back, no four-quarter sums, company basics of 2024 at a par of
10. Single precision where the screen rounds to it. Prints one "name value"
line per figure."""
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


N = 6
PAR = 10.0


def P(back, column):
    return float(column + back)


out = []
# Kind 4: pairs of a quarter and the one before it.
v4 = []
for i in range(N - 1):
    s38 = P(i, 38) + P(i + 1, 38)
    s39 = P(i, 39) + P(i + 1, 39)
    turnover = P(i, 13) / (s38 * 0.5) * 4
    stock_turnover = P(i, 48) / (s39 * 0.5) * 4
    out += [('k4l%d.1' % i, turnover), ('k4l%d.2' % i, 365 / turnover),
            ('k4l%d.4' % i, stock_turnover), ('k4l%d.5' % i, 365 / stock_turnover),
            ('k4l%d.6' % i, P(i, 39) / (P(i, 13) * 4)), ('k4r%d.3' % i, stock_turnover)]
    v4.append(P(i, 38) / 100000)
for i in range(N - 2):
    out.append(('k4r%d.2' % i, (v4[i] - v4[i + 1]) * 100 / v4[i + 1]))
# Kind 6: the net value as computed from the balance sheet.
for i in range(N):
    rest = P(i, 45) - P(i, 38) - P(i, 54) - P(i, 39) - P(i, 40) - P(i, 43) - P(i, 44) - P(i, 91)
    out.append(('k6r%d.1' % i, PAR * (rest / (P(i, 33) + P(i, 92) + P(i, 93)))))
# Kind 2: four-quarter amounts summed in single precision; net margins.
columns = (13, 14, 15, 16, 17, 47)
for i in range(N - 3):
    for k, c in enumerate(columns):
        s = f32(0.0)
        for j in range(i, i + 4):
            s = f32(s + f32(P(j, c)))
        out.append(('k2l%d.%d' % (i, k), f32(s / f32(100000.0))))
for i in range(N):
    out.append(('k2r%d.4' % i, f32(P(i, 47) / P(i, 13) * 100.0)))
# Kind 5: four-quarter cash flows, and returns summed in single precision.
for i in range(N - 3):
    for k, c in enumerate((21, 18, 19, 20)):
        s = f32(0.0)
        for j in range(i, i + 4):
            s = f32(s + f32(P(j, c)))
        out.append(('k5r%d.%d' % (i, k), f32(s / f32(100000.0))))
    s23 = f32(0.0)
    for j in range(i, i + 4):
        s23 = f32(s23 + f32(P(j, 23)))
    out.append(('k5l%d.0' % i, s23))

for name, value in out:
    print('%s %.17g' % (name, value))
