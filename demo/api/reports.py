"""The fundamentals data sets of the data-center API, cut from the one
company model of demo/fundamentals.py: company basics, quarterly
performance and its four-quarter sums, monthly revenue, dividends (stocks
and ETFs), capital expenditure, directors and holders, the shareholding
distribution, share pledges and net profit.

Rows hold the cells the client's records read, by position (the data
center's record classes); rows of periods run newest first. A stock
without a company (an ETF, an index) has no rows; an unknown symbol or a
bad count is a 404."""
import datetime
import hashlib
import json
import math
import random

import fundamentals
import market
from registry import data_set

MAX_COUNT = 999
# Cells of a performance row (columns 0 to 132) and of a four-quarter row.
PERFORMANCE_CELLS = 133
SUM_CELLS = 73
INDEX_SYMBOLS = ('Y9999', 'GB999', 'X9999', 'Z9999', 'OTC99')
# The market PER of an index stays in this range; days of it served at most.
MARKET_PER_LOW, MARKET_PER_HIGH = 10.0, 25.0
MARKET_PER_DAYS = 260
SURNAMES = '陳林黃張李王吳劉蔡楊'
GIVEN = ('志明', '淑芬', '建宏', '美玲', '俊傑', '雅婷', '家豪', '怡君')


def dumps(value):
    return json.dumps(value, ensure_ascii=False)


def rng(demo, *salt):
    text = '%s|reports|%s' % (demo.market.seed, '|'.join(str(s) for s in salt))
    return random.Random(int.from_bytes(hashlib.sha256(text.encode()).digest()[:8], 'big'))


def today(demo):
    return demo.last_bar_day()


def ymd(day):
    return day.strftime('%Y%m%d')


def amount(value):
    return '%d' % round(value)


def percent(part, whole):
    return '%.2f' % (part * 100.0 / whole) if whole else '0.00'


def growth(now, before):
    return '%.2f' % ((now / before - 1) * 100) if before and before > 0 and now is not None else '0.00'


def stock_request(demo, args, rows_of):
    """The reply of a data set asked by symbol and count: rows_of(company,
    count) for a listed common stock, no rows for other known symbols."""
    if len(args) != 2:
        return 404, dumps({'message': 'no such data set'})
    symbol, count = args
    if not count.isdigit() or not 0 < int(count) <= MAX_COUNT:
        return 404, dumps({'message': 'count must be 1 to %d' % MAX_COUNT})
    if symbol not in demo.market.stocks and symbol not in INDEX_SYMBOLS:
        return 404, dumps({'message': 'no such symbol'})
    company = demo.fundamentals.company(symbol)
    return 200, dumps({'Data': rows_of(company, int(count)) if company else []})


def weeks(demo, count, newest=None):
    """The last trading day of each of the newest `count` weeks, newest
    first, from `newest` (the quotes' day by default) back. From the day
    before the quotes' day they are the dates of the weekly K-bars: the
    running week's bar holds the days before the quotes' day."""
    day, out = newest or today(demo), []
    while len(out) < count:
        if day.weekday() < 5:
            out.append(day)
            day -= datetime.timedelta(days=day.weekday() + 3)  # the Friday before
        else:
            day -= datetime.timedelta(days=1)
    return out


# --- quarters --------------------------------------------------------------
def performance_row(company, y, q):
    f = company.quarters[(y, q)]
    year_ago = company.quarters.get((y - 1, q))
    before = company.quarters.get((y, q - 1) if q > 1 else (y - 1, 4))
    row = ['0'] * PERFORMANCE_CELLS
    row[0] = fundamentals.label(y, q)
    cells = {
        1: f['assets'], 3: f['assets'], 4: f['current_assets'], 5: f['current_liabilities'], 8: f['contract'],
        13: f['revenue'], 14: f['gross'], 15: f['operating'], 16: f['pretax'], 17: f['net'],
        18: f['cf_operating'], 19: f['cf_investing'], 20: f['cf_financing'],
        21: f['cf_operating'] + f['cf_investing'], 33: company.capital, 34: f['liabilities'], 35: f['cash'],
        38: f['receivables'], 39: f['inventory'], 40: f['rou'], 43: f['ppe'], 44: f['intangibles'],
        45: f['equity'], 47: f['parent'], 48: f['cogs'], 50: f['financial'], 54: f['notes'], 55: f['other_long'],
        60: f['payables'], 69: company.surplus, 70: f['equity'] - company.capital - company.surplus,
        72: f['nonop'], 73: f['cash_change'], 77: f['prepaid'], 81: f['other_current'], 84: max(f['nonop'], 0),
        85: max(-f['nonop'], 0), 91: f['lt_invest'], 106: f['depreciation'], 114: f['cf_operating'],
        115: f['cf_investing'], 116: f['cf_financing'],
    }
    # Current liabilities other than payables, and the long-term ones.
    others = f['current_liabilities'] - f['payables']
    for column, share in ((59, 0.4), (61, 0.15), (62, 0.1), (63, 0.1), (64, 0.1), (65, 0.1)):
        cells[column] = others * share
    for column, share in ((66, 0.4), (67, 0.4), (68, 0.15)):
        cells[column] = (f['liabilities'] - f['current_liabilities']) * share
    for column, value in cells.items():
        row[column] = amount(value)
    # Shares held back and in the course of issue: reported by few, left empty.
    row[92] = row[93] = ''
    average_equity = (f['equity'] + before['equity']) / 2 if before else f['equity']
    average_assets = (f['assets'] + before['assets']) / 2 if before else f['assets']
    revenue = f['revenue']
    row[9] = '%.2f' % company.year_eps(y, q)
    row[10] = '%.2f' % f['eps']
    row[11] = growth(f['eps'], year_ago['eps'] if year_ago else None)
    row[12] = '%.2f' % f['bvps']
    row[22] = percent(f['parent'], average_equity)
    row[23] = percent(f['net'], average_assets)
    row[25], row[26] = percent(f['gross'], revenue), percent(f['operating'], revenue)
    row[27], row[28] = percent(f['pretax'], revenue), percent(f['net'], revenue)
    row[29] = percent(f['liabilities'], f['assets'])
    row[30] = percent(f['current_assets'], f['current_liabilities'])
    row[31] = percent(f['current_assets'] - f['inventory'], f['current_liabilities'])
    row[41] = growth(revenue, year_ago['revenue'] if year_ago else None)
    row[46] = '%.2f' % (f['receivables'] * 91 / revenue)
    return row


def _four(y, q):
    """The four quarters ending with (y, q)."""
    keys, (ky, kq) = [], (y, q)
    for _ in range(4):
        keys.append((ky, kq))
        ky, kq = (ky, kq - 1) if kq > 1 else (ky - 1, 4)
    return keys


def sum_row(company, y, q):
    """The four quarters ending with (y, q), summed."""
    keys, (ky, kq) = [], (y, q)
    for _ in range(4):
        keys.append((ky, kq))
        ky, kq = (ky, kq - 1) if kq > 1 else (ky - 1, 4)
    quarters = [company.quarters[k] for k in keys]
    row = ['0'] * SUM_CELLS
    row[0] = fundamentals.label(y, q)
    for column, name in ((2, 'revenue'), (3, 'gross'), (4, 'operating'), (5, 'pretax'), (6, 'net'),
                         (7, 'cf_operating'), (14, 'parent')):
        row[column] = amount(sum(f[name] for f in quarters))
    row[11], row[12] = amount(company.capital), str(company.shares)
    return row


# Companies whose statements carry the cases the client's quarterly reports
# turn on: one listed three quarters ago, two that report late (their newest
# quarter a second and a fourth one), one with empty cells and zero balances,
# and one without company basics.
FEW_QUARTERS = {'1227': 3}
NEWEST_QUARTER = {'2049': 2, '2105': 4}
GAPPY = '2376'
NO_BASICS = '2201'


def report_quarters(company, day):
    """The quarters a company has reported by `day`, newest first."""
    seen = company.quarters_seen(day)
    target = NEWEST_QUARTER.get(company.symbol)
    if target:
        while seen and seen[0][1] != target:
            seen = seen[1:]
    few = FEW_QUARTERS.get(company.symbol)
    return seen[:few] if few else seen


def gappy_row(row, newest):
    """Empty cells (share capital among them) in the newest quarter and no
    receivables or cash flows of investing at all."""
    row[38] = '0'
    row[19] = '0'
    if newest:
        for column in (12, 22, 33, 47):
            row[column] = ''
    return row


@data_set('BU25-15026a')
def performance(demo, args, query):
    def rows(company, n):
        out = [performance_row(company, y, q) for y, q in report_quarters(company, today(demo))[:n]]
        if company.symbol == GAPPY:
            out = [gappy_row(r, i == 0) for i, r in enumerate(out)]
        return out
    return stock_request(demo, args, rows)


@data_set('BU1-10038a')
def performance_sums(demo, args, query):
    return stock_request(demo, args, lambda c, n: [sum_row(c, y, q)
                                                   for y, q in report_quarters(c, today(demo))[:n]])


@data_set('BU1-10017a')
def net_profit(demo, args, query):
    """Per quarter: the parent's net income, its four-quarter sum and the
    earnings per share; an index answers per trading day with its market
    value and trailing net income (their ratio the market PER)."""
    if len(args) == 2 and args[0] in INDEX_SYMBOLS and args[1].isdigit():
        return 200, dumps({'Data': market_net_profit(demo, args[0], min(int(args[1]), MARKET_PER_DAYS))})

    def rows(company, n):
        out = []
        for y, q in company.quarters_seen(today(demo))[:n]:
            f = company.quarters[(y, q)]
            out.append([fundamentals.label(y, q), company.symbol, '', amount(f['parent']),
                        sum_row(company, y, q)[14], '%.2f' % f['eps']])
        return out
    return stock_request(demo, args, rows)


def market_net_profit(demo, symbol, count):
    """Per trading day up to the clock, newest first: the market value of
    the index's stocks at the day's close and their trailing four-quarter
    net income (of the newest quarter reported by the day), so that the
    first over the second is the market PER the stocks' own prices and
    earnings make."""
    board = 'OTC' if symbol == 'OTC99' else 'TWSE'
    listed = [s for s in sorted(demo.market.stocks)
              if demo.market.stocks[s].get('Class') == board and demo.fundamentals.has(s)]
    companies = [demo.fundamentals.company(s) for s in listed]
    if not companies:
        return []
    closes = {c.symbol: {b[0]: b[5] for b in demo.daily_bars(c.symbol, count)} for c in companies}
    days = sorted({d for found in closes.values() for d in found}, reverse=True)[:count]
    trailing_of = {}
    out = []
    for day in days:
        seen = companies[0].quarters_seen(day)
        if not seen:
            break
        y, q = seen[0]
        if (y, q) not in trailing_of:
            for c in companies:
                c.ensure(y)  # each company builds its years when first asked
            reported = [c for c in companies if all(k in c.quarters for k in _four(y, q))]
            trailing_of[(y, q)] = ({c.symbol for c in reported}, sum(int(sum_row(c, y, q)[14]) for c in reported))
        reported, trailing = trailing_of[(y, q)]
        value = sum(closes[c.symbol][day] * c.shares for c in companies
                    if c.symbol in reported and day in closes[c.symbol])
        per = value / trailing if trailing > 0 else 0.0
        out.append([ymd(day), symbol, '', amount(value), amount(trailing), '%.2f' % per])
    return out


# Years of capital expenditure a stock's set goes back: the client's yearly
# view shows twenty.
CAPEX_YEARS = 20


def early_capex(demo, company, y):
    """The capital expenditure of a year before the statements the model
    shows: the company's spending ratio over its revenue trend, with a
    swing of its own (seeded by stock and year, so it does not move)."""
    r = rng(demo, 'capex', company.symbol, y)
    return -company.trend_revenue(y) * company.capex_ratio * r.uniform(0.6, 1.4)


@data_set('BU25-15031a')
def capital_expenditure(demo, args, query):
    """Per year, the capital expenditure of its reported quarters (negative:
    money spent), newest first; CAPEX_YEARS years back from the newest,
    those before the model's statements filled by early_capex."""
    def rows(company, n):
        years = {}
        for y, q in company.quarters_seen(today(demo)):
            years[y] = years.get(y, 0) + company.quarters[(y, q)]['capex']
        if years:
            for y in range(max(years) - CAPEX_YEARS + 1, min(years)):
                years[y] = early_capex(demo, company, y)
        return [[str(y), amount(years[y])] for y in sorted(years, reverse=True)[:n]]
    return stock_request(demo, args, rows)


# --- months ----------------------------------------------------------------
def revised(y, m):
    """Whether the report of month (y, m) restates the revenue of the same
    month a year earlier: one month in eleven."""
    return (y * 12 + m) % 11 == 3


def revenue_row(company, y, m):
    months = company.months
    revenue = months[(y, m)]
    before = months.get((y, m - 1) if m > 1 else (y - 1, 12))
    year_ago = months.get((y - 1, m))
    if year_ago and revised(y, m):
        year_ago = round(year_ago * 1.02)  # as restated with this month
    to_date = sum(months[(y, k)] for k in range(1, m + 1))
    to_date_before = sum(months.get((y - 1, k), 0) for k in range(1, m + 1))
    return ['%04d%02d' % (y, m), str(revenue), str(to_date), growth(revenue, before),
            growth(to_date, to_date_before), growth(revenue, year_ago), str(year_ago or 0)]


@data_set('BU25-15027a')
def monthly_revenue(demo, args, query):
    return stock_request(demo, args, lambda c, n: [revenue_row(c, y, m) for y, m in c.months_seen(today(demo))[:n]])


# --- dividends ---------------------------------------------------------------
def ex_dividend_figures(demo, symbol, ex_date, cash):
    """(reference price, day count, yield) of a cash dividend: the close
    before the ex-dividend date less the cash, the trading days the price
    took to climb back (the text "null" while it has not), the yield on
    that close; empty texts for a date still ahead or one before the
    market's first day."""
    day = today(demo)
    before = demo.market.daily_bars(symbol, ex_date - datetime.timedelta(days=1), 1)
    if ex_date > day or not before:  # ahead, or before the market's first day
        return '', '', ''
    close = before[-1][5]
    since = [b for b in demo.daily_bars(symbol, (day - ex_date).days + 1, day) if b[0] >= ex_date]
    filled = next((i + 1 for i, b in enumerate(since) if b[5] >= close), None)
    return '%.2f' % (close - cash), str(filled) if filled else 'null', percent(cash, close)


# A quarterly payer that skipped one year's fourth-quarter payout: that
# year's fourth group (columns 25 to 32) stays empty.
SKIPPED_FOURTH = {'2603': 2022}


def dividend_rows(demo, company, count):
    seen = company.dividends_seen(today(demo))
    rows = []
    for year in sorted({d.year for d in seen}, reverse=True)[:count]:
        row = [str(year)] + [''] * 32
        for d in (d for d in seen if d.year == year):
            if d.quarter == 4 and SKIPPED_FOURTH.get(company.symbol) == year:
                continue
            price, days, rate = ex_dividend_figures(demo, company.symbol, d.ex_date, d.cash)
            start = 1 + 8 * (d.quarter - 1)
            row[start:start + 8] = [ymd(d.announced), ymd(d.ex_date), ymd(d.paid), '%.2f' % d.cash, '0.00',
                                    price, days, rate]
        rows.append(row)
    return rows


def etf_year_rows(demo, etf, count):
    """An ETF's distributions by year of the ex-dividend date, each in the
    group of its calendar quarter."""
    years = {}
    for ex, paid, cash in etf_distributions(demo, etf):
        row = years.setdefault(ex.year, [str(ex.year)] + [''] * 32)
        price, days, rate = ex_dividend_figures(demo, etf, ex, cash)
        start = 1 + 8 * ((ex.month - 1) // 3)
        row[start:start + 8] = [ymd(ex - datetime.timedelta(days=14)), ymd(ex), ymd(paid), '%.3f' % cash, '0.00',
                                price, days, rate]
    return [years[y] for y in sorted(years, reverse=True)[:count]]


@data_set('BU1-10011a')
def dividends(demo, args, query):
    if len(args) == 2 and args[0] in demo.market.etfs and args[1].isdigit() and 0 < int(args[1]) <= MAX_COUNT:
        return 200, dumps({'Data': etf_year_rows(demo, args[0], int(args[1]))})
    return stock_request(demo, args, lambda c, n: dividend_rows(demo, c, n))


def etf_distributions(demo, etf):
    """The distributions of an ETF paid by the demo's day, newest first:
    (ex-dividend date, payment date, cash). Leveraged and inverse funds pay
    none; 0050 and 006208 pay twice a year, the others each quarter."""
    if etf.endswith(('L', 'R')):
        return []
    months = (1, 7) if etf in ('0050', '006208') else (1, 4, 7, 10)
    rate = rng(demo, 'etf-yield', etf).uniform(0.02, 0.07) / len(months)
    day, out = today(demo), []
    for y in range(day.year, fundamentals.SHOWN_FROM - 1, -1):
        for m in reversed(months):
            ex = datetime.date(y, m, 18)
            while ex.weekday() >= 5:
                ex += datetime.timedelta(days=1)
            announced = ex - datetime.timedelta(days=14)
            bars = demo.daily_bars(etf, 1, announced)
            if announced > day or not bars:  # not yet, or before the market's first day
                continue
            out.append((ex, ex + datetime.timedelta(days=21), round(bars[-1][5] * rate, 3)))
    return out


@data_set('BU1-10028a')
def etf_dividends(demo, args, query):
    if len(args) != 2 or not args[1].isdigit():
        return 404, dumps({'message': 'no such data set'})
    etf, count = args[0], int(args[1])
    if etf not in demo.market.etfs:
        return 200, dumps({'Data': []})
    rows = []
    for ex, paid, cash in etf_distributions(demo, etf)[:count]:
        price, days, rate = ex_dividend_figures(demo, etf, ex, cash)
        rows.append([ymd(ex), ymd(ex), ymd(ex - datetime.timedelta(days=1)), ymd(paid), '%.3f' % cash, rate,
                     price, days])
    return 200, dumps({'Data': rows})


def etf_yield(demo, etf, close):
    """The cash of an ETF's distributions of the last year over the close, in percent."""
    day = today(demo)
    cash = sum(c for ex, _, c in etf_distributions(demo, etf) if ex > day - datetime.timedelta(days=365))
    return round(cash * 100 / close, 2) if close else 0.0


# --- holders -------------------------------------------------------------------
def holders(demo, company):
    """(name, shares) of the ten largest holders, largest first, and of the
    directors: the first three holders sit on the board with seven others."""
    r = rng(demo, 'holders', company.symbol)
    name = demo.market.stocks[company.symbol]['Name']
    people = list(dict.fromkeys('%s%s' % (r.choice(SURNAMES), r.choice(GIVEN)) for _ in range(40)))
    share = r.uniform(0.03, 0.18)  # the largest holder's part
    largest = [('%s投資股份有限公司' % name, share)] + [(p, share * r.uniform(0.2, 0.9) / (k + 2))
                                                  for k, p in enumerate(people[:9])]
    largest.sort(key=lambda h: -h[1])
    # A name with markup characters: the client must show it as text.
    largest[2] = ('A&B<input>投資', largest[2][1])
    majors = [(who, max(1, int(company.shares * part))) for who, part in largest]
    board = majors[:3] + [(who, max(1, int(company.shares * r.uniform(0.0005, 0.005)))) for who in people[9:16]]
    return majors, board


NEW_HOLDER = '新進'
NEW_DIRECTOR = '新任'
DIRECTOR_TITLES = ('董事長', '董事', '監察人')


def holder_changes(demo, company):
    """The ten largest holders of the month: (name, shares, percentage-point
    change text, change in lots or NEW_HOLDER). The fourth holder is new;
    the change texts are unique, for they key the holder in both data sets."""
    r = rng(demo, 'holder-changes', company.symbol)
    out, keys = [], set()
    for rank, (who, shares) in enumerate(holders(demo, company)[0]):
        change = NEW_HOLDER if rank == 3 else str(int(shares * r.uniform(-0.06, 0.06)))
        points = 0.0 if change == NEW_HOLDER else int(change) * 100.0 / company.shares
        key = '%+.3f' % points
        while key in keys:
            points += 0.001
            key = '%+.3f' % points
        keys.add(key)
        out.append((who, shares, key, change))
    return out


def holder_rows(demo, company, changes):
    """Rows of the two holder data sets: date (year/month/day), name, key,
    shares, the change (second set) or a title (first), percentage, rank."""
    day = today(demo).strftime('%Y/%m/%d')
    return [[day, who, key, str(shares), change if changes else '大股東', percent(shares, company.shares), str(rank)]
            for rank, (who, shares, key, change) in enumerate(holder_changes(demo, company), 1)]


@data_set('BU1-10016a')
def major_holders(demo, args, query):
    return stock_request(demo, args, lambda company, n: holder_rows(demo, company, False))


@data_set('BU1-10020a')
def holder_changes_set(demo, args, query):
    return stock_request(demo, args, lambda company, n: holder_rows(demo, company, True))


@data_set('BU1-10035a')
def pledges(demo, args, query):
    """The directors and supervisors: month (six digits), title, name,
    shares and their part, pledged shares and their part of the holding,
    the change in lots (or NEW_DIRECTOR) and the change's part."""
    # An empty symbol is a request the client may make: it holds no pledges.
    if len(args) == 2 and args[0] == '':
        return 200, dumps({'Data': []})

    def rows(company, n):
        month = today(demo).strftime('%Y%m')
        r = rng(demo, 'pledges', company.symbol)
        out = []
        for k, (who, shares) in enumerate(holders(demo, company)[1]):
            pledged = int(shares * r.uniform(0, 0.6)) if k % 3 else 0
            if k == 5:
                change, part = NEW_DIRECTOR, ''
            else:
                moved = int(shares * r.uniform(-0.05, 0.05)) if k % 4 else 0
                change, part = str(moved), '%.2f' % (moved * 100.0 / shares)
            out.append([month, DIRECTOR_TITLES[min(k, 2)] if k < 3 else DIRECTOR_TITLES[1 + k % 2], who,
                        str(shares), percent(shares, company.shares), str(pledged), percent(pledged, shares),
                        change, part])
        return out
    return stock_request(demo, args, rows)


def holding_parts(demo, company, day):
    """(directors, foreign, investment trusts, dealers) of the shares on
    `day`, in thousands of shares; they drift slowly from week to week."""
    r = rng(demo, 'parts', company.symbol)
    foreign, trusts, dealers = r.uniform(0.05, 0.6), r.uniform(0.005, 0.05), r.uniform(0.001, 0.02)
    phase = r.uniform(0, 6.3)
    t = (day - datetime.date(2020, 1, 1)).days / 7.0
    waves = [1 + 0.1 * math.sin(t / (13 + 5 * k) + phase + k) for k in range(3)]
    directors = sum(shares for _, shares in holders(demo, company)[1])
    s = company.shares
    held = [int(s * trusts * waves[1]), int(s * dealers * waves[2])]
    # The parts are of one whole: the foreign part is what the others leave at most.
    return [directors, max(0, min(int(s * foreign * waves[0]), s - directors - sum(held)))] + held


@data_set('BU25-15030a')
def supervisors(demo, args, query):
    """One row a week: directors, foreign, investment-trust and dealer
    holdings, and all the shares."""
    def rows(company, n):
        # On the weekly K-bars' dates: the holdings page finds a week's by its bar's.
        days = weeks(demo, min(n, 260), market.trading_day_before(today(demo)))
        return [[ymd(day)] + [str(v) for v in holding_parts(demo, company, day)] + [str(company.shares)]
                for day in days]
    return stock_request(demo, args, rows)


def distribution_row(demo, company, day):
    """A week's holders and shares by holding size (15 levels); the shares
    of the levels add up to all the shares."""
    r = rng(demo, 'levels', company.symbol)
    weights = [r.uniform(0.2, 1.0) * (0.6 if k < 9 else 1.0) for k in range(15)]
    weights[14] *= r.uniform(6, 20)  # the largest holders own most
    t = (day - datetime.date(2020, 1, 1)).days / 7.0
    weights = [w * (1 + 0.05 * math.sin(t / 9 + k)) for k, w in enumerate(weights)]
    total = sum(weights)
    shares = [company.shares * w / total for w in weights]  # thousands
    holders_ = [max(1, int(s * 1000 / h)) for s, h in zip(shares, fundamentals.LEVEL_HOLDINGS)]
    row = [ymd(day), company.symbol, demo.market.stocks[company.symbol]['Name'], str(sum(holders_)),
           str(company.shares)]
    for h, s in zip(holders_, shares):
        row += [str(h), '%.3f' % s, '%.4f' % (s * 100 / company.shares)]
    return row + ['']


@data_set('BU1-10013a')
def shareholding_distribution(demo, args, query):
    return stock_request(demo, args, lambda c, n: [distribution_row(demo, c, day) for day in weeks(demo, min(n, 260))])


# --- company basics ------------------------------------------------------------
def peers(demo, symbol):
    """Codes of the stocks of the same industry, at most ten."""
    industry = demo.market.stocks[symbol].get('IndustryName')
    return [s for s in sorted(demo.market.stocks) if s != symbol and
            demo.market.stocks[s].get('IndustryName') == industry][:10]


@data_set('BU25-14681a')
def basics(demo, args, query):
    """One row a year: name, industry, capital, shares and par value; the
    last three cells that list stocks name its peers of the industry."""
    def rows(company, n):
        r = demo.market.stocks[company.symbol]
        out = []
        if company.symbol == NO_BASICS:
            return out
        for y in range(today(demo).year, fundamentals.SHOWN_FROM - 1, -1)[:n]:
            row = [''] * 30
            row[0], row[4], row[5] = str(y), r['Name'], r.get('IndustryName', '')
            row[6] = amount(company.capital)
            related = peers(demo, company.symbol)
            g = rng(demo, 'basics', company.symbol)
            founded = datetime.date(g.randint(1950, 1995), g.randint(1, 12), g.randint(1, 28))
            listed = founded + datetime.timedelta(days=g.randint(700, 9000))
            # People and agents carry markup characters: the client must show
            # them as text.
            row[7], row[8], row[9] = '陳<志明>', '林A&B' if g.random() < 0.7 else '', '黃代理'
            row[10] = '台北市信義區信義路五段%d號' % g.randint(1, 150)
            row[11], row[12] = founded.strftime('%Y/%m/%d'), listed.strftime('%Y/%m/%d')
            row[13] = '%s 股務代理部' % (related[0] if related else company.symbol)
            row[17] = '02-27%02d-%04d' % (g.randint(0, 99), g.randint(0, 9999))
            row[19] = ','.join(related[:3])
            row[20] = ','.join(related[3:6])
            row[21] = ','.join(related)
            row[29] = 'https://www.example.com.tw/%s' % company.symbol
            row[22], row[24] = '%d' % fundamentals.PAR, '%.1f' % fundamentals.PAR
            row[28] = str(company.shares)
            out.append(row)
        return out
    return stock_request(demo, args, rows)


# --- figures of the stock-selection service ---------------------------------------
YIELD_YEARS = 5
YEAR_DAYS = 250  # trading days of the year a dividend year's yield is on


def five_year_yield(demo, company, day):
    """The average cash yield (per cent) of the company's latest
    YIELD_YEARS dividend years gone ex by `day`: each year's cash over the
    average close of the YEAR_DAYS trading days up to its last ex-dividend
    date, as the daily K-line serves them."""
    years = {}
    for d in company.dividends_seen(day):
        if d.quarter == 4 and SKIPPED_FOURTH.get(company.symbol) == d.year:
            continue  # not paid: the dividend rows leave it out
        if d.ex_date <= day:
            cash, last = years.get(d.year, (0.0, d.ex_date))
            years[d.year] = (cash + d.cash, max(last, d.ex_date))
    shown = sorted(years, reverse=True)[:YIELD_YEARS]
    if not shown:
        return 0.0
    span = (day - years[shown[-1]][1]).days * 5 // 7 + YEAR_DAYS + 10
    bars = demo.daily_bars(company.symbol, span)
    rates = []
    for year in shown:
        cash, last = years[year]
        closes = [b[5] for b in bars if b[0] <= last][-YEAR_DAYS:]
        if closes:
            rates.append(cash * 100 / (sum(closes) / len(closes)))
    return sum(rates) / len(rates) if rates else 0.0


def selection_figures(demo, symbol):
    """The stock-selection service's figures of a stock at the day's close,
    keyed as its replies name them; {} for a stock without a company."""
    company = demo.fundamentals.company(symbol)
    if not company:
        return {}
    day = today(demo)
    close, eps, per, _, pbr, rate = demo.fundamentals.valuation(symbol, day)
    seen = company.quarters_seen(day)
    f, before = company.quarters[seen[0]], company.quarters[seen[1]]
    year_ago = company.quarters[seen[4]]
    y, m = company.months_seen(day)[0]
    yearly = [company.quarters[k] for k in seen[:4]]
    revenue, parent = sum(q['revenue'] for q in yearly), sum(q['parent'] for q in yearly)
    eps_growth = (eps / sum(company.quarters[k]['eps'] for k in seen[4:8]) - 1) * 100 \
        if sum(company.quarters[k]['eps'] for k in seen[4:8]) > 0 else 0.0
    figures = {
        'PER': per, 'PB': pbr, 'YoY': float(growth(f['revenue'], year_ago['revenue'])),
        'gross_margin': f['gross'] * 100 / f['revenue'], 'operating_profit_ratio': f['operating'] * 100 / f['revenue'],
        'QoQ': float(growth(f['revenue'], before['revenue'])),
        'inventory_turnover': f['cogs'] * 4 / f['inventory'] if f['inventory'] else 0.0,
        'current_ratio': f['current_assets'] * 100 / f['current_liabilities'],
        'quick_ratio': (f['current_assets'] - f['inventory']) * 100 / f['current_liabilities'],
        'debt_ratio': f['liabilities'] * 100 / f['assets'], 'ROA': sum(q['net'] for q in yearly) * 100 / f['assets'],
        'ROE': parent * 100 / f['equity'], 'EPS': eps,
        'YoY_data': float(growth(company.months[(y, m)], company.months.get((y - 1, m)))),
        'YoY_month': float(revenue_row(company, y, m)[5]), 'YoY_year': float(revenue_row(company, y, m)[4]),
        'income_margin': parent * 100 / revenue, 'yield1': rate,
        'yield5': five_year_yield(demo, company, day),
        'contract_liabilities': f['contract'], 'capital_expenditures': sum(q['capex'] for q in yearly),
        'receivables_turnover_ratio': f['revenue'] * 4 / f['receivables'], 'equity': f['equity'],
        'net_profit_after_tax': parent, 'close_price': close,
        'PEG': per / eps_growth if per > 0 and eps_growth > 0 else 0.0,
    }
    return {k: '%.2f' % v for k, v in figures.items()}
