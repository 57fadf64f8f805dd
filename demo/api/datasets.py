"""Daily indicators, broker figures, product symbol lists, business groups
and concepts, ETF lists, warrants, index institutional series, the net
buy/sell and strategy sets, treasury shares and fund holdings of the
data-center API (the fundamentals are api/reports.py's).

Data sets answer {"Data": [[cell, ...], ...]} with as many cells as the
client's record reads; the lists answer objects as the client expects.
Everything is derived from the market seed, so one demo answers alike."""
import datetime
import hashlib
import math
import os
import random

from api import chips, klines, rankings
from faults import NOT_FOUND
import market
from registry import data_set, route
from api.rankings import HOLDING_FUNDS, dumps, held_by, stocks
import texts

API = 'nydra2-api'

# Business groups and concepts: (name, members). One concept name carries a
# blank so that its request shows the encoding.
GROUPS = (('台塑集團', ('1301', '1303', '1326', '6505')), ('遠東集團', ('1402', '1102', '2903', '4904')),
          ('統一集團', ('1216', '1232', '2912')))
CONCEPTS = (('AI 伺服器', ('2330', '2317', '2382', '3231', '2356')), ('電動車', ('2308', '1536', '1522')))
INDEX_SYMBOLS = ('Y9999', 'GB999', 'X9999', 'Z9999')
# The product lists under api/zentrik/ and how many symbols each answers.
ZENTRIK_LISTS = {'sectorMoneyFlowLong': 12, 'sectorMoneyFlowShort': 12, 'strongStocks': 20, 'weakStocks': 20,
                 'taiexLong': 10, 'taiexShort': 10, 'techLong': 15, 'tpexRankingFilterVolumeLong': 10,
                 'tpexRankingFilterVolumeShort': 10, 'volumeKeltnerLong': 8, 'volumeKeltnerShort': 8}
COWBEAR_TYPES = ('206', '202')
# Fallback broker branches when media/broker.txt cannot be read.
FALLBACK_BROKERS = (('9200', '凱基'), ('9600', '富邦'), ('9800', '元大'), ('1440', '美林'),
                    ('1470', '台灣摩根士丹利'), ('5850', '統一'), ('6160', '中國信託'), ('7000', '兆豐'),
                    ('8440', '摩根大通'), ('8880', '國泰'), ('9A00', '永豐金'), ('9100', '群益金鼎'),
                    ('5920', '元富'), ('6450', '永全'), ('1480', '美商高盛'), ('1590', '花旗環球'))


def load_brokers(path=None):
    """(id, name) of every broker of media/broker.txt, in file order, so
    that every id the demo answers is one the client can name."""
    path = path or os.path.join(texts.media_dir(), 'broker.txt')
    try:
        with open(path, encoding='utf-8') as f:
            lines = f.read().splitlines()
    except OSError:
        return FALLBACK_BROKERS
    brokers = []
    for line in lines[1:]:
        cells = line.split('\t')
        if len(cells) >= 4 and cells[2] and cells[3]:
            brokers.append((cells[2], cells[3]))
    return tuple(brokers) if len(brokers) >= 16 else FALLBACK_BROKERS


BROKERS = load_brokers()
BROKER_PERIODS = (0, 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240)
MAX_COUNT = 999

# Cells of a daily indicator row: enough for the client's record.
INDICATOR_CELLS = 33
INDICATOR_VALUE_CELL = 32


def rng(demo, *salt):
    text = '%s|datasets|%s' % (demo.market.seed, '|'.join(str(s) for s in salt))
    return random.Random(int.from_bytes(hashlib.sha256(text.encode()).digest()[:8], 'big'))


def names(demo):
    return {no: name for no, name, _ in stocks(demo)}


def known(demo, symbol):
    return symbol in demo.market.stocks or symbol in INDEX_SYMBOLS


def count_arg(text):
    try:
        n = int(text)
    except ValueError:
        return None
    return n if 0 < n <= MAX_COUNT else None


def trading_days(demo, count):
    """The newest `count` weekdays up to the last bar day, newest first."""
    day, out = demo.last_bar_day(), []
    while len(out) < count:
        if day.weekday() < 5:
            out.append(day.strftime('%Y%m%d'))
        day -= datetime.timedelta(days=1)
    return out


# --- per-stock data sets ---------------------------------------------------
def period_row(demo, set_id, symbol, day, cells):
    """A row of numbers: cell 0 the date, 1 the symbol, 2 its name."""
    r = rng(demo, set_id, symbol, day)
    row = [day, symbol, demo.market.stocks.get(symbol, {}).get('Name', symbol)] if cells > 3 else [day]
    row += ['%.2f' % r.uniform(-50, 500) for _ in range(cells - len(row))]
    return row


def symbol_set(demo, args, rows_of):
    if len(args) != 2:
        return 404, dumps({'message': 'no such data set'})
    symbol, count = args
    n = count_arg(count)
    if n is None or not known(demo, symbol):
        return 404, dumps({'message': 'no such symbol or count'})
    return 200, dumps({'Data': rows_of(symbol, n)})


# The chips page's periods of the indicator row: (days, main-force net
# lots, concentration per cent, net buying less net selling branches).
INDICATOR_PERIODS = ((1, 5, 7, 6), (2, 22, 11, 15), (3, 23, 12, 16), (4, 24, 13, 17), (5, 25, 8, 18),
                     (10, 26, 9, 19), (20, 27, 10, 20), (60, 28, 14, 21), (100, 31, 29, 30))


def main_force_figures(demo, symbol, days, newest, calendar):
    """(main-force net lots, its share of the period's volume in per cent,
    net buying less net selling branches) of the `days` trading days up to
    calendar[newest] (`calendar`: trading_days, newest first): the main
    force is the period's top-15 lists, those of api/broker/buysellTop15
    for the newest days."""
    dates = calendar[newest:newest + days]
    if newest == 0:
        bought, sold = top15(demo, symbol, days)
    else:
        bought, sold = top15(demo, symbol, days, dates[-1], dates[0], dates)
    nets = [int(r['total']) // 1000 for r in bought + sold]  # whole lots
    lots = price_span(demo, symbol, dates)[2]
    net = sum(nets)
    return net, net * 100.0 / lots if lots else 0.0, sum(1 for n in nets if n > 0) - sum(1 for n in nets if n < 0)


def indicator_row(demo, symbol, calendar, newest):
    """The indicator row of day calendar[newest]: for each period of the
    chips page the main force's net lots, concentration and branch count
    difference (a stock's from its top-15 lists): cells 8 and 10 are the 5-
    and 20-day concentration, cell 32 the day's count again. The row carries
    no foreign holding."""
    day = calendar[newest]
    row = period_row(demo, 'BU1-12189a', symbol, day, INDICATOR_CELLS)
    r = rng(demo, 'BU1-12189a-chips', symbol, day)
    row[5] = str(r.randint(-3000, 3000))
    row[6] = str(r.randint(-1500, 1500))
    if symbol in demo.market.stocks:
        for days, net_cell, share_cell, count_cell in INDICATOR_PERIODS:
            net, share, count = main_force_figures(demo, symbol, days, newest, calendar)
            row[net_cell], row[count_cell], row[share_cell] = str(net), str(count), '%.2f' % share
    # The indicator value the induction screens draw: some read it from cell
    # 6, the Plen screen from cell 32, so both carry the day's figure.
    row[INDICATOR_VALUE_CELL] = row[6]
    return row


@data_set('BU1-12189a')
def indicators(demo, args, query):
    def rows(symbol, n):
        calendar = trading_days(demo, 60 + max(p[0] for p in INDICATOR_PERIODS))
        return [indicator_row(demo, symbol, calendar, k) for k in range(min(n, 60))]
    return symbol_set(demo, args, rows)


# TXF's open interest of the three groups (contracts long less short):
# (group, reach of its level, swing). Each position swings slowly around a
# level of its own, so a day's change is its position less the trading
# day's before, and the retail traders hold the other side of the three.
TXF_GROUPS = (('foreign', 30000, 15000), ('trust', 12000, 5000), ('dealer', 6000, 6000))
TXF_SWING_DAYS = 19.0


def txf_position(demo, group, day):
    reach, swing = next((g[1], g[2]) for g in TXF_GROUPS if g[0] == group)
    r = rng(demo, 'txf-level', group)
    level, phase = r.uniform(-reach, reach), r.uniform(0, 100)
    wobble = rng(demo, 'txf', group, day).uniform(-0.15, 0.15) * swing
    return int(level + swing * math.sin((day.toordinal() + phase) / TXF_SWING_DAYS) + wobble)


def txf_chips_row(demo, day):
    """The TXF chips row of `day` (date digits): the three groups' net
    positions and changes (5 to 10), two drawn cells (11, 12), the retail
    ratio (13) of the retail longs (15) and shorts (16): their net over
    all they hold, in per cent."""
    today = datetime.date(int(day[:4]), int(day[4:6]), int(day[6:]))
    before = market.trading_day_before(today)
    cells, held = [], 0
    for group, _, _ in TXF_GROUPS:
        now = txf_position(demo, group, today)
        cells += [str(now), str(now - txf_position(demo, group, before))]
        held += now
    r = rng(demo, 'txf', day)
    extra = [str(r.randint(-40000, 40000)) for _ in range(2)]
    retail = r.randint(40000, 90000) + abs(held)
    retail += (retail - held) % 2  # so that the longs less the shorts are the groups' net, whole
    longs = (retail - held) // 2
    shorts = retail - longs
    ratio = (longs - shorts) * 100.0 / retail
    return [day, 'TXF', '臺股期貨', '', ''] + cells + extra + ['%.2f' % ratio, '', str(longs), str(shorts)]


@data_set('BU1-10012a')
def txf_chips(demo, args, query):
    if len(args) != 2 or args[0] != 'TXF' or count_arg(args[1]) is None:
        return 404, dumps({'message': 'no such data set'})
    return 200, dumps({'Data': [txf_chips_row(demo, day) for day in trading_days(demo, min(count_arg(args[1]), 60))]})


# The market series' groups of the listed board: the institutional rows'
# columns, and the government banks, who have none there.
SERIES_GROUPS = dict(klines.GROUP_COLUMNS, GB999=(chips.BANKS,))


@data_set('BU1-10003a')
def index_institutional(demo, args, query):
    """A group's days on the listed board: NT$ millions bought and sold,
    the net and the part bought in per cent, the sums over the stocks' own
    trades of the group ("BU1-10005b" tells the newest day's)."""
    def rows(symbol, n):
        out = []
        columns = SERIES_GROUPS.get(symbol)
        if columns:
            for day, sums in chips.market_groups(demo, klines.MARKET_BOARD, min(n, 60)):
                buy, sell = (sum(sums[c][k] for c in columns) for k in (0, 1))
                cells = klines.group_cells(buy, sell)
                out.append([day.strftime('%Y%m%d'), symbol, '', '%.2f' % (buy / 1e6), '%.2f' % (sell / 1e6)]
                           + cells[2:])
        return out
    return symbol_set(demo, args, rows)


@data_set('BU1-10040b')
def treasury_shares(demo, args, query):
    if args:
        return 404, dumps({'message': 'no such data set'})
    rows = []
    for no, name, _ in sorted(stocks(demo), key=lambda s: rng(demo, 'treasury', s[0]).random())[:12]:
        r = rng(demo, 'treasury', no)
        rows.append([no, name, '20240415', '20240614', str(r.randint(500, 20000)), '%.1f-%.1f' % (
            r.uniform(20, 60), r.uniform(60, 120))])
    return 200, dumps({'Data': rows})


# The funds of etf.txt whose holdings the demo lists (BU1-10010a), by name.
ETF_FUND_NAMES = {'0050': '元大台灣50', '006208': '富邦台50'}
# Funds outside etf.txt, holding listed stocks only; one name carries
# markup characters the client must escape.
OTHER_FUND_NAMES = ('群益<成長>&收益基金', '統一基金5號')


@data_set('BU1-10032a')
def fund_holdings(demo, args, query):
    """The funds that hold a stock: the ETFs whose holdings name it, with
    the lots those give, and the other funds for a listed stock (none for
    an ETF, a stock of the emerging board or an index)."""
    def rows(symbol, n):
        listed = {no for no, _, _ in stocks(demo)}
        r = rng(demo, 'funds', symbol)
        out = []
        # The newest period first, then an older one the client leaves out.
        for period in ('202403', '202402'):
            for etf, name in ETF_FUND_NAMES.items():
                for lots in [h[3] for h in rankings.holdings(demo, etf) if h[0] == symbol]:
                    out.append([period, name, str(lots), str(r.randint(-500, 500)), '%.2f' % r.uniform(0, 10),
                                '%.2f' % r.uniform(-1, 1)])
            if symbol in listed and symbol not in demo.market.emerging:
                for name in OTHER_FUND_NAMES:
                    out.append([period, name, str(r.randint(100, 90000)), str(r.randint(-500, 500)),
                                '%.2f' % r.uniform(0, 10), '%.2f' % r.uniform(-1, 1)])
        return out
    return symbol_set(demo, args, rows)


# --- broker figures ----------------------------------------------------------
def price_span(demo, symbol, days):
    """(lowest, highest, volume in lots) of the stock's daily bars on `days`
    (date digits), or of its last bar when none of them has one: a branch's
    average price lies within what the stock traded at, and what it bought
    or sold within what all traded."""
    wanted = {datetime.date(int(d[:4]), int(d[4:6]), int(d[6:8])) for d in days if len(d) == 8 and d.isdigit()}
    bars = demo.daily_bars(symbol, BROKER_DAILY_DAYS)
    picked = [b for b in bars if b[0] in wanted] or bars[-1:]
    if not picked:
        price = demo.market.base_price(symbol)
        return price, price, 0
    lots = sum(b[6] for b in picked) // (1000 if symbol in demo.market.emerging else 1)
    return min(b[4] for b in picked), max(b[3] for b in picked), lots


def broker_row(demo, symbol, broker, salt, rownum, span):
    r = rng(demo, 'broker', symbol, broker[0], salt)
    # One branch of many: a few per cent of the day's lots each way, told
    # in shares as the top-15 lists tell theirs.
    span, lots = span[:2], span[2]
    buy, sell = int(lots * r.uniform(0, 0.05)) * 1000, int(lots * r.uniform(0, 0.05)) * 1000
    price = r.uniform(*span)
    return {'rownum': str(rownum), 'broker_id': broker[0], 'broker_name': broker[1], 'buy_volume': str(buy),
            'sell_volume': str(sell), 'total': str(buy - sell), 'buy_amount': '%.0f' % (buy * price),
            'sell_amount': '%.0f' % (sell * price), 'amount': '%.0f' % ((buy - sell) * price),
            'avg_price': '%.2f' % price, 'buy_avg_price': '%.2f' % price, 'sell_avg_price': '%.2f' % price}


@route('POST', API, 'api', 'broker', 'buysellTop15')
def broker_top15(demo, rest, request):
    if len(rest) != 1:
        return 404, dumps({'message': 'symbol missing'})
    symbol = rest[0]
    try:
        days = int(request.query.get('days', ''))
    except ValueError:
        return 400, dumps({'message': 'days missing'})
    start, end = request.query.get('startDate', ''), request.query.get('endDate', '')
    buy, sell = top15(demo, symbol, days, start, end, broker_days(demo, request) if start and end else None)
    return 200, dumps({'buyTop15': buy, 'sellTop15': sell})


def top15(demo, symbol, days, start='', end='', dates=None):
    """The (buyTop15, sellTop15) rows of the stock over the newest `days`
    trading days, or over `dates` between `start` and `end`."""
    salt = '%d|%s|%s' % (days, start, end)
    span = price_span(demo, symbol, dates if dates is not None else trading_days(demo, max(1, min(days, BROKER_DAILY_DAYS))))
    return ranked_branches(demo, symbol, salt, max(1, days), span)


TOP_BRANCHES = 15


def ranked_branches(demo, symbol, salt, days, span):
    """The period's 15 largest net buyers and 15 largest net sellers, as the
    ranking service answers them: two disjoint sets of branches, each ranked
    by its net ("total", shares), the largest first, every net at least one
    lot (a buyer's positive, a seller's negative): a side ends where its
    nets fall below a lot, so a thinly traded stock lists fewer branches
    (the main force's count of branches is what its lists hold)."""
    r = rng(demo, 'top15', symbol, salt)
    branches = list(BROKERS)
    r.shuffle(branches)
    count = min(TOP_BRANCHES, len(branches) // 2)
    # The leader's net in lots: a share of the period's lots small enough
    # that all the branches listed, both ways, bought and sold less than
    # the period traded (the nets fall by at least 5% a rank, each side's
    # other way is at most three times its nets).
    span, lots = span[:2], span[2]
    lead = lots * r.uniform(0.003, 0.012)

    def side(picked, sign):
        nets, net = [], lead
        for _ in picked:
            if int(net) >= 1:
                nets.append(int(net))
            net *= r.uniform(0.55, 0.95)
        rows = []
        for k, (broker, lots) in enumerate(zip(picked, sorted(nets, reverse=True))):
            other = int(lots * r.uniform(0.1, 3.0))  # lots traded the other way
            buy, sell = (lots + other, other) if sign > 0 else (other, lots + other)
            bought, sold = r.uniform(*span), r.uniform(*span)
            average = (buy * bought + sell * sold) / (buy + sell)
            rows.append({'rownum': str(k + 1), 'broker_id': broker[0], 'broker_name': broker[1],
                         'buy_volume': str(buy * 1000), 'sell_volume': str(sell * 1000),
                         'total': str((buy - sell) * 1000), 'buy_amount': '%.0f' % (buy * bought * 1000),
                         'sell_amount': '%.0f' % (sell * sold * 1000),
                         'amount': '%.0f' % ((buy * bought - sell * sold) * 1000),
                         'avg_price': '%.2f' % average, 'buy_avg_price': '%.2f' % bought,
                         'sell_avg_price': '%.2f' % sold})
        return rows
    return side(branches[:count], 1), side(branches[count:2 * count], -1)


def broker_code(request):
    """The branch code of a "brokerId": the broker page sends its caption,
    the code, a blank and the name."""
    return request.query.get('brokerId', '').split(' ')[0]


# The trading days one daily-trades reply covers at most.
BROKER_DAILY_DAYS = 240


def broker_days(demo, request):
    """The trading days between "startDate" and "endDate" (both included),
    newest first; the newest 20 without a range."""
    start, end = request.query.get('startDate', ''), request.query.get('endDate', '')
    if not start or not end:
        return trading_days(demo, 20)
    return [day for day in trading_days(demo, BROKER_DAILY_DAYS) if start <= day <= end]


@route('POST', API, 'api', 'broker', 'dailyByBroker')
def broker_daily(demo, rest, request):
    symbol = rest[0] if rest else ''
    broker_id = broker_code(request)
    broker = next((b for b in BROKERS if b[0] == broker_id), (broker_id, broker_id))
    rows = []
    for k, day in enumerate(broker_days(demo, request)):
        row = broker_row(demo, symbol, broker, day, k + 1, price_span(demo, symbol, [day]))
        row['date'] = day
        row['volume'] = row['buy_volume']
        rows.append(row)
    return 200, dumps(rows)


LATEST_RANKED = 10


@route('POST', API, 'api', 'broker', 'latestTop10')
def broker_latest(demo, rest, request):
    """The ten stocks the branch bought the most net on the latest trading
    day, and the ten it sold the most: its own daily rows of that day (those
    api/broker/dailyByBroker answers), net shares, none that netted the
    other way."""
    broker_id = broker_code(request)
    broker = next((b for b in BROKERS if b[0] == broker_id), (broker_id, broker_id))
    day = trading_days(demo, 1)[0]
    nets = []
    for no, _, _ in stocks(demo):
        row = broker_row(demo, no, broker, day, 1, price_span(demo, no, [day]))
        nets.append((int(row['total']), no))
    bought = sorted((n for n in nets if n[0] > 0), key=lambda n: (-n[0], n[1]))[:LATEST_RANKED]
    sold = sorted((n for n in nets if n[0] < 0), key=lambda n: (n[0], n[1]))[:LATEST_RANKED]
    return 200, dumps({'buyTop10': [{'symbol': s, 'total': str(n)} for n, s in bought],
                       'sellTop10': [{'symbol': s, 'total': str(n)} for n, s in sold]})


# --- product symbol lists ----------------------------------------------------
def list_symbols(demo, name, count):
    listed = sorted(no for no, _, _ in stocks(demo))
    return rng(demo, 'list', name, demo.last_bar_day()).sample(listed, count)


def day_move(demo, symbol):
    """The stock's move so far in parts of its reference (its last trading
    day's whole move before the open), or None without a tape."""
    found, i = demo.session(symbol)
    if not found or not found.reference:
        return None
    return (found.prices[i] - found.reference) / found.reference


def by_change(demo, count, rising):
    """The `count` listed stocks that rose (or fell) the most so far, in
    per cent of their reference, the most first; none that did not."""
    moves = []
    for no, _, _ in stocks(demo):
        move = day_move(demo, no)
        if move is not None and ((move > 0) if rising else (move < 0)):
            moves.append((-move if rising else move, no))
    return [no for _, no in sorted(moves)[:count]]


def by_taiex(demo, count, rising):
    """The `count` stocks of the listed board that rose (fell) so far and
    beat (trailed) the listed board's index by the most, in per cent of
    their reference, the most first."""
    index = day_move(demo, 'Y9999') or 0.0
    leads = []
    for no, _, _ in stocks(demo):
        move = day_move(demo, no)
        if chips.board_of(demo, no) != 'TWSE' or move is None:
            continue
        lead = (move - index) if rising else (index - move)
        if lead > 0 and ((move > 0) if rising else (move < 0)):
            leads.append((-lead, no))
    return [no for _, no in sorted(leads)[:count]]


# The technical long list: the price above the averages of these many daily
# closes (today's bar closing at the price so far).
TECH_AVERAGES = (5, 10, 20)


def by_averages(demo, count, rising=True):
    """The `count` listed stocks that rose so far with the price above the
    average of each of TECH_AVERAGES daily closes, the farthest above the
    longest average (in per cent of it) first."""
    longest = max(TECH_AVERAGES)
    above = []
    for no, _, _ in stocks(demo):
        closes = [b[5] for b in demo.daily_bars(no, longest)]
        move = day_move(demo, no)
        if len(closes) < longest or move is None or move <= 0:
            continue
        price = closes[-1]
        if all(price > sum(closes[-n:]) / n for n in TECH_AVERAGES):
            average = sum(closes) / longest
            above.append((-(price - average) / average, no))
    return [no for _, no in sorted(above)[:count]]


# The Keltner channel of the daily bars: an exponential average of the
# closes (over KELTNER_AVERAGE days, run over KELTNER_BARS bars from the
# first close) a KELTNER_WIDTH of the average true range of KELTNER_RANGE
# days either side.
KELTNER_BARS, KELTNER_AVERAGE, KELTNER_RANGE, KELTNER_WIDTH = 60, 20, 10, 2.0


def keltner_channel(bars):
    """(lower, upper) band of daily bars (day, reference, o, h, l, c,
    volume), oldest first, at the newest bar; None for too few bars."""
    if len(bars) <= KELTNER_RANGE:
        return None
    middle = bars[0][5]
    for bar in bars[1:]:
        middle += (bar[5] - middle) * 2 / (KELTNER_AVERAGE + 1)
    ranges = [max(b[3], a[5]) - min(b[4], a[5]) for a, b in zip(bars, bars[1:])][-KELTNER_RANGE:]
    reach = KELTNER_WIDTH * sum(ranges) / len(ranges)
    return middle - reach, middle + reach


def by_keltner(demo, count, rising):
    """The `count` listed stocks whose price so far stands above the upper
    band of their Keltner channel and rose (below the lower and fell), the
    most traded volume so far first."""
    picked = []
    for no, _, _ in stocks(demo):
        bars = demo.daily_bars(no, KELTNER_BARS)
        band, move = keltner_channel(bars), day_move(demo, no)
        if band is None or move is None:
            continue
        price = bars[-1][5]
        if (price > band[1] and move > 0) if rising else (price < band[0] and move < 0):
            picked.append((-bars[-1][6], no))
    return [no for _, no in sorted(picked)[:count]]


def by_money_flow(demo, count, inflow):
    """The `count` listed stocks whose trades so far took the ask for the
    most money net of those that took the bid (`inflow`), or the bid for
    the most (not `inflow`), the most first; none whose money or price went
    the other way (the short side's breakdowns are fallers). Their money is
    the one api/realtime/moneyFlowRanking tells."""
    flows = []
    for no, _, _ in stocks(demo):
        found, i = demo.session(no)
        if found:
            net = sum(chips.group_values(found, i).values())
            move = found.prices[i] - found.reference
            if (net > 0 and move > 0) if inflow else (net < 0 and move < 0):
                flows.append((-abs(net), no))
    return [no for _, no in sorted(flows)[:count]]


def by_otc_volume(demo, count, rising):
    """The `count` stocks of the OTC board that traded the most volume so
    far among those that rose (or fell) from their reference, the most
    first."""
    found_volumes = []
    for no, _, _ in stocks(demo):
        if chips.board_of(demo, no) != 'OTC':
            continue
        found, i = demo.session(no)
        if found:
            move = found.prices[i] - found.reference
            if (move > 0) if rising else (move < 0):
                found_volumes.append((-found.totals[i], no))
    return [no for _, no in sorted(found_volumes)[:count]]


# The lists that name their stocks by what the day's trades did so far: the
# move (of all, of the listed board against its index), the price against
# its daily averages and Keltner channel, the money that took the ask less
# that which took the bid, and the OTC board's volume of the rising and the
# falling stocks. The move, average and channel lists hold only stocks that
# went their way (a rising one never in a short list).
MOVE_LISTS = {'strongStocks': (by_change, True), 'weakStocks': (by_change, False),
              'taiexLong': (by_taiex, True), 'taiexShort': (by_taiex, False), 'techLong': (by_averages, True),
              'volumeKeltnerLong': (by_keltner, True), 'volumeKeltnerShort': (by_keltner, False),
              'sectorMoneyFlowLong': (by_money_flow, True), 'sectorMoneyFlowShort': (by_money_flow, False),
              'tpexRankingFilterVolumeLong': (by_otc_volume, True),
              'tpexRankingFilterVolumeShort': (by_otc_volume, False)}


def add_zentrik(name, count):
    pick, way = MOVE_LISTS[name]
    route('GET', API, 'api', 'zentrik', name)(
        lambda demo, rest, request: (200, dumps({'symbols': pick(demo, count, way)})))


for _name, _count in ZENTRIK_LISTS.items():
    add_zentrik(_name, _count)


COWBEAR_COUNT, COWBEAR_SHARED = 8, 3


def cowbear_symbols(demo, kind):
    """The stocks of a signal type: drawn by the seed among those that fell
    so far (both types feed the short side's lists), COWBEAR_COUNT each, the
    first COWBEAR_SHARED of type 206 carrying type 202 as well."""
    fell = [no for no, _, _ in stocks(demo) if (day_move(demo, no) or 0) < 0]
    drawn = rng(demo, 'list', 'cowbear', demo.last_bar_day()).sample(fell, min(len(fell), 2 * COWBEAR_COUNT))
    first = drawn[:COWBEAR_COUNT]
    if kind == '206':
        return first
    return first[:COWBEAR_SHARED] + drawn[COWBEAR_COUNT:2 * COWBEAR_COUNT - COWBEAR_SHARED]


@route('GET', API, 'api', 'strategy', 'cowbear', 'type')
def cowbear_type(demo, rest, request):
    if len(rest) != 1:
        return 404, dumps({'message': 'type missing'})
    kind = rest[0]
    symbols = cowbear_symbols(demo, kind) if kind in COWBEAR_TYPES else []
    # One element without a symbol, which the client skips.
    return 200, dumps({'data': [{'symbol': s, 'type': kind} for s in symbols] + ([{'type': kind}] if symbols else [])})


# --- strategy data sets ------------------------------------------------------
# The investors of the two net buy/sell sets: foreign, investment trusts.
NET_KINDS = {'NYDS-10024b': 'q', 'NYDS-10025b': 'f'}
NET_RANKED = 10
STREAK_DAYS = 20


def net_figures(demo, kind, symbol):
    """(today's net lots, its share of the day's volume in per cent, the
    days in a row the investor netted that way, the lots of those days,
    the day's change in per cent) from the stock's institutional rows."""
    bars = demo.daily_bars(symbol, STREAK_DAYS)
    lots = [chips.kind_net(demo.market, symbol, bar, kind) for bar in bars]
    today = bars[-1]
    streak = 0
    for net in reversed(lots):
        if net == 0 or (net > 0) != (lots[-1] > 0):
            break
        streak += 1
    change = (today[5] - today[1]) * 100 / today[1] if today[1] else 0.0
    share = abs(lots[-1]) * 100.0 / today[6] if today[6] else 0.0
    return lots[-1], share, streak, sum(lots[len(lots) - streak:]), change


def net_rows(demo, code):
    """The NET_RANKED stocks the set's investors bought ("B") and sold
    ("S") the most on the day, the most first; each side counts its own
    way, a net sale of 500 lots as 500 in the sold list."""
    kind = NET_KINDS[code]
    day = trading_days(demo, 1)[0]
    figures = [(net_figures(demo, kind, no), no, name) for no, name, _ in stocks(demo) if no not in demo.market.emerging]
    rows = []
    for side, sign in (('B', 1), ('S', -1)):
        picked = sorted((f for f in figures if f[0][0] * sign > 0), key=lambda f: (-abs(f[0][0]), f[1]))
        for (net, share, streak, held, change), no, name in picked[:NET_RANKED]:
            rows.append([no, name, day, side, str(net * sign), '%.2f' % share, str(streak), str(held * sign),
                         '%.2f' % change])
    # Sides the client does not know: it drops these rows.
    for side in ('b', 'BS'):
        rows.append(['2330', '台積電', day, side, '1', '1', '1', '1', '1'])
    return rows


HELD_RANKED = 10
# The ETF page's sets: the stocks the funds hold the most (the largest
# holdings of the first fund with holdings, BU1-10010a), and the funds
# whose holdings that data set lists.
FUND_SETS = {'NYDS-10030b': lambda demo: [s[0] for s in held_by(demo, HOLDING_FUNDS[0])[:HELD_RANKED]],
             'NYDS-10031b': lambda demo: [s for s in HOLDING_FUNDS if s in demo.market.stocks]}


@route('GET', API, 'api', 'strategy')
def strategy_sets(demo, rest, request):
    if len(rest) != 1:
        return 404, dumps({'message': 'no such strategy'})
    code = rest[0]
    if code in ('NYDS-10024b', 'NYDS-10025b'):
        return 200, dumps({'Data': net_rows(demo, code)})
    if code in FUND_SETS:
        rows = [[s, demo.market.stocks.get(s, {}).get('Name', s)] for s in FUND_SETS[code](demo)]
        return 200, dumps({'Data': rows})
    return 404, dumps({'message': 'no such strategy'})


# --- groups, concepts, ETFs, warrants ----------------------------------------
def market_value(demo, symbol):
    """A listed stock's market value (NT$) at its last trade so far: the
    company's shares at the price its tape stands at; 0 without either."""
    company = demo.fundamentals.company(symbol)
    found, i = demo.session(symbol)
    return company.shares * 1000 * found.prices[i] if company and found else 0.0


def distribution(demo, entries):
    """Each group's or concept's members' share (per cent) of the market
    value of the listed stocks at the demo's time."""
    total = sum(market_value(demo, no) for no, _, _ in stocks(demo))
    return [{'name': name, 'mvPercentage': '%.2f' % (sum(market_value(demo, no) for no in members) * 100 / total
                                                     if total else 0.0)}
            for name, members in entries]


@route('GET', API, 'api', 'sc', 'groupShares')
def group_shares(demo, rest, request):
    return 200, dumps({'datas': distribution(demo, GROUPS)})


@route('GET', API, 'api', 'sc', 'concept')
def concepts(demo, rest, request):
    return 200, dumps({'datas': distribution(demo, CONCEPTS)})


def members_of(demo, entries, rest, name):
    if len(rest) != 1:
        return 404, dumps({'message': 'name missing'})
    found = dict(entries).get(rest[0])
    if found is None:
        return 404, dumps({'message': 'no such group'})
    data = [{'stockNo': no, 'name': demo.market.stocks.get(no, {}).get('Name', ''), 'sort': str(k + 1)}
            for k, no in enumerate(found)]
    return 200, dumps({'data': data})


@route('GET', API, 'api', 'sc', 'groupSharesSymbol')
def group_members(demo, rest, request):
    return members_of(demo, GROUPS, rest, 'groupSharesSymbol')


@route('GET', API, 'api', 'sc', 'conceptSymbol')
def concept_members(demo, rest, request):
    return members_of(demo, CONCEPTS, rest, 'conceptSymbol')


@route('GET', API, 'api', 'sc', 'etf')
def etf_list(demo, rest, request):
    if rest:
        return NOT_FOUND
    data = []
    for no in sorted(demo.market.etfs):
        r = rng(demo, 'etf', no)
        hot, chosen = r.random() < 0.3, r.random() < 0.2
        # The funds with holdings lead the hot list; 0050 is also chosen.
        data.append({'etf_id': no, 'etf_name': demo.market.stocks.get(no, {}).get('Name', no),
                     'is_hot': '1' if hot or no in HOLDING_FUNDS else '0',
                     'is_captain_choose': '1' if chosen or no == '0050' else '0'})
    return 200, dumps({'data': data})


@route('GET', API, 'api', 'sc', 'etf', 'equity')
def etf_equity(demo, rest, request):
    if len(rest) != 1:
        return 404, dumps({'message': 'ETF id missing'})
    etf = rest[0]
    listed = sorted(no for no, _, _ in stocks(demo))
    r = rng(demo, 'equity', etf)
    groups = []
    for sort in ('1', '2', '3'):
        groups.append({'sort': sort, 'list': [{'stock_code': s} for s in r.sample(listed, 5)] + [{'weight': '1'}]})
    return 200, dumps({'data': groups})


@route('GET', API, 'api', 'warrant', 'iss', 'symbol')
def warrants(demo, rest, request):
    if len(rest) != 1:
        return 404, dumps({'message': 'symbol missing'})
    symbol = rest[0]
    r = rng(demo, 'warrants', symbol)
    call, put = demo.texts[8222], '認售'
    data = [{'coid': '%02d%04d' % (r.randint(3, 8), r.randint(0, 9999)), 'tsenm_c': '%s%s%02d' % (
        demo.market.stocks.get(symbol, {}).get('Name', symbol), '元大' if k % 2 else '凱基', k),
        'wartp_type': call if k % 3 else put} for k in range(6)] if symbol in demo.market.stocks else []
    return 200, dumps({'data': data})


@route('GET', API, 'api', 'realtime', 'warrantMoneyFlowAll')
def warrant_money_flow(demo, rest, request):
    data = []
    for no in list_symbols(demo, 'warrantFlow', 15):
        r = rng(demo, 'warrantFlow', no)
        data.append({'symbol': no, demo.texts[8224]: '%.0f' % r.uniform(0, 9e7),
                     demo.texts[8225]: '%.0f' % r.uniform(0, 9e7)})
    return 200, dumps({'data': data})
