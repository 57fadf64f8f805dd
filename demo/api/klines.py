"""K-lines, candles, index-future bars, institutional (corporate) series and
strategy signals of the data-center API."""
import json

from api import chips
import bonds
import market
from registry import data_set, route

STOCK_BARS = ('BU1-10001a', 'BU1-12181a', 'BU1-12179a')
DAILY_BARS = STOCK_BARS[0]
CANDLES = {'BU1-10021a': 'daily', 'BU1-10023a': 'weekly', 'BU1-10024a': 'monthly'}
# Index-future data sets: id -> (product, row form, period).
FUTURES = {
    'BU25-304988a': ('TXF', 'txf', 'daily'),
    'BU25-304989a': ('ZTXA', 'ztxa', 'weekly'),
    'BU25-304990a': ('ZTXA', 'ztxa', 'monthly'),
    'BU1-10025a': ('TX', 'tx', 'daily'),
    'BU1-10026a': ('TX', 'tx', 'weekly'),
    'BU1-10027a': ('TX', 'tx', 'monthly'),
}
MAX_COUNT = 5000


def count_of(text):
    if not text.isdigit() or not 1 <= int(text) <= MAX_COUNT:
        return None
    return int(text)


def bad_count():
    return 400, json.dumps({'message': 'count must be 1 to %d' % MAX_COUNT})


def periods(demo, symbol, count, kind, daily=None, quote_day=None):
    """Bars of `count` periods, oldest first: (last day, reference, o, h, l, c, volume).
    `daily(count)`: the daily bars they gather (the symbol's by default);
    a week or month leaves out `quote_day` (the symbol's by default), the
    day the client adds from the quote."""
    daily = daily or (lambda n: demo.daily_bars(symbol, n))
    if kind == 'daily':
        return daily(count)
    days = count * (5 if kind == 'weekly' else 23) + 23
    if quote_day is None:
        quote_day = demo.quote_day(symbol)
    out = []
    for bars in market.period_groups(daily(days), kind, quote_day)[-count:]:
        out.append((bars[-1][0], bars[0][1], bars[0][2], max(b[3] for b in bars), min(b[4] for b in bars),
                    bars[-1][5], sum(b[6] for b in bars)))
    return out


def price_cells(bar):
    day, reference, o, h, low, c, volume = bar
    change = round(c - reference, 2)
    return ['%.2f' % o, '%.2f' % h, '%.2f' % low, '%.2f' % c], '%.2f' % change, \
        '%.2f' % round(change * 100 / reference, 2), str(volume)


def stock_bars(set_id):
    def handler(demo, args, query):
        bond = bonds.find(args[0]) if set_id == DAILY_BARS and len(args) == 2 else None
        if bond and args[1].isdigit() and 1 <= int(args[1]) <= 5000:
            # A convertible bond's daily K-line: its own prices on the
            # trading days since its issue, in the stock rows' form and
            # order (newest first).
            bars = bonds.bars_at_clock(demo, bond, int(args[1]))
            return 200, json.dumps({'Data': [demo._daily_row(bond.code, bar) for bar in reversed(bars)]})
        return demo.bar_set([set_id] + list(args))
    return handler


for _set in STOCK_BARS:
    data_set(_set)(stock_bars(_set))


def symbol_request(demo, args):
    """(stop, symbol, count) of a data set asked for by symbol and bar count:
    stop is the reply that ends the request (wrong arguments, a bad count, an
    unknown symbol's empty Data), else None."""
    if len(args) != 2:
        return (404, json.dumps({'message': 'no such data set'})), None, None
    symbol = args[0]
    count = count_of(args[1])
    if count is None:
        return bad_count(), None, None
    if not demo.market.known(symbol):
        return (200, json.dumps({'Data': []})), None, None
    return None, symbol, count


def candles(set_id):
    def handler(demo, args, query):
        stop, symbol, count = symbol_request(demo, args)
        if stop:
            return stop
        rows = []
        for bar in periods(demo, symbol, count, CANDLES[set_id]):
            prices, change, percent, volume = price_cells(bar)
            rows.append([bar[0].strftime('%Y%m%d'), symbol, '%.2f' % bar[1]] + prices + [volume, change, percent])
        return 200, json.dumps({'Data': rows})
    return handler


for _set in CANDLES:
    data_set(_set)(candles(_set))


def futures(set_id):
    product, form, kind = FUTURES[set_id]

    def handler(demo, args, query):
        if len(args) != 2 or args[0] != product:
            return 404, json.dumps({'message': 'no such data set'})
        count = count_of(args[1])
        if count is None:
            return bad_count()
        rows = []
        # TX: the after-hours sessions, each under the day it opens on.
        daily = lambda n: demo.txf_bars(n, after_hours=product == 'TX')  # noqa: E731
        for bar in periods(demo, 'TXF', count, kind, daily, demo.quote_day('TXF', product == 'TX')):
            prices, change, percent, volume = price_cells(bar)
            day = bar[0].strftime('%Y%m%d')
            prices = ['%.0f' % float(p) for p in prices]
            if form == 'txf':
                rows.append([day, 'TXF', day[:6], 'F'] + prices + [change, percent, volume, str(bar[6] * 3), '0'])
            elif form == 'ztxa':
                rows.append([day, 'ZTXA', '臺股期貨', day[:6], kind] + prices + [change, percent, volume,
                                                                                str(bar[6] * 3), '0'])
            else:
                rows.append([day, 'TX', 'AH'] + prices + [change, percent, volume, ''])
        # Newest first, as the stock K-lines: the client's lists then run
        # oldest to newest.
        return 200, json.dumps({'Data': rows[::-1]}, ensure_ascii=False)
    return handler


for _set in FUTURES:
    data_set(_set)(futures(_set))


# Columns of the institutional row ("BU1-10002a") that the client reads by name.
FOREIGN, INVESTMENT, SELF_EMPLOY, SELF_HEDGING = chips.FOREIGN, chips.INVESTMENT, chips.SELF_EMPLOY, chips.SELF_HEDGING
MAIN_FORCE = 35
# The market rows' main force of the day (lots), the one the overview draws.
MARKET_MAIN_FORCE = 26
MARKET_BOARDS = {'Y9999': 'TWSE', 'OTC99': 'OTC'}
CORPORATE_CELLS = 51
# The first of the bought and sold cells of the foreign investors, the
# investment trusts and the dealers' own trades.
GROSS_COLUMNS = (FOREIGN - 2, INVESTMENT - 2, SELF_EMPLOY - 2)
# The net amounts of foreign investors, investment trusts and dealers
# (thousands of NT$) are in 8, 15 and 22: a stock's are its groups' net lots
# at the day's close; the market rows of the two index codes carry their own.
MARKET_AMOUNT_COLUMNS = ((8, 30000000), (15, 3000000), (22, 5000000))
STOCK_AMOUNT_COLUMNS = ((8, FOREIGN), (15, INVESTMENT), (22, SELF_EMPLOY))
MARKET_AMOUNT_SCALE = {'Y9999': 1.0, 'OTC99': 0.2}


@data_set('BU1-10002a')
def corporate(demo, args, query):
    stop, symbol, count = symbol_request(demo, args)
    if stop:
        return stop
    rows = []
    # Today's margin trading is told once the day has closed.
    trading = chips.trading_now(demo, symbol)
    bars = demo.daily_bars(symbol, count)
    board = chips.board_main_force(demo, MARKET_BOARDS[symbol], [bar[0] for bar in bars]) \
        if symbol in MARKET_BOARDS else None
    for bar in bars:
        day = bar[0].strftime('%Y%m%d')
        rng = demo.market._rng(symbol, 'corporate', day)
        volume = bar[6]
        row = ['0'] * CORPORATE_CELLS
        row[0], row[1] = day, symbol
        figures = chips.draw_nets(rng, volume)
        for column, lots in figures.items():
            row[column] = str(lots)
        # Each group's lots bought and sold stand in the two cells before
        # its net (the foreign investors' bought lots weigh their cost line).
        for column, (bought, _) in chips.group_trades(demo.market, symbol, bar).items():
            if column - 2 in GROSS_COLUMNS:
                row[column - 2] = str(int(round(bought)))
                row[column - 1] = str(int(round(bought)) - figures[column])
        row[MAIN_FORCE] = str(sum(figures.values()))
        if board is not None:
            row[MAIN_FORCE] = row[MARKET_MAIN_FORCE] = str(board.get(bar[0], 0))
        if symbol in MARKET_AMOUNT_SCALE:
            for column, reach in MARKET_AMOUNT_COLUMNS:
                row[column] = '%.1f' % (rng.uniform(-1, 1) * reach * MARKET_AMOUNT_SCALE[symbol])
        else:
            for column, lots in STOCK_AMOUNT_COLUMNS:
                row[column] = '%.1f' % (figures[lots] * bar[5])
        row[33] = '%.2f' % (volume * bar[5] / 1000.0)
        margin_cells(row, chips.margin(demo.market, symbol, bar, bar[0] != trading))
        rows.append(row)
    # Newest day first: the client keeps the rows in reply order.
    return 200, json.dumps({'Data': rows[::-1]})


# The margin columns of the institutional row, in lots: financing change
# (27), short change (29), financing and short offset of the day (30 and
# 39), short balance (32), financing balance (37), financing limit (38).
FINANCING_CHANGE, SHORT_CHANGE, OFFSET, SHORT_BALANCE, FINANCING_BALANCE, FINANCING_LIMIT, DAY_OFFSET = \
    27, 29, 30, 32, 37, 38, 39


def margin_cells(row, figures):
    """`figures`: chips.margin's; the day's offset goes in both columns."""
    change, short_change, offset, short, financing, limit = figures
    row[FINANCING_CHANGE], row[SHORT_CHANGE] = str(change), str(short_change)
    row[OFFSET] = row[DAY_OFFSET] = str(offset)
    row[SHORT_BALANCE], row[FINANCING_BALANCE], row[FINANCING_LIMIT] = str(short), str(financing), str(limit)


# The market's investor groups of "BU1-10005b": foreign, investment trust,
# dealers on their own account (the three the overview shows), dealers'
# hedging and the total.
MARKET_INVESTORS = (('Y9999', '外資及陸資'), ('X9999', '投信'), ('Z9999', '自營商(自行買賣)'),
                    ('Z9998', '自營商(避險)'), ('T9999', '合計'))
# The groups' columns of the stocks' institutional rows; the total is all four.
GROUP_COLUMNS = {'Y9999': (FOREIGN,), 'X9999': (INVESTMENT,), 'Z9999': (SELF_EMPLOY,), 'Z9998': (SELF_HEDGING,)}
ALL_GROUPS = tuple(c for columns in GROUP_COLUMNS.values() for c in columns)
MARKET_BOARD = 'TWSE'


@data_set('BU1-10005b')
def market_corporate(demo, args, query):
    if args:
        return 404, json.dumps({'message': 'no such data set'})
    found = chips.market_groups(demo, MARKET_BOARD, 1)
    sums = found[0][1] if found else {}
    rows = []
    # Column 0 names the investor group (the client finds the groups by it);
    # column 5 is the net buying in millions of dollars.
    for group, name in MARKET_INVESTORS:
        columns = GROUP_COLUMNS.get(group, ALL_GROUPS)
        buy = sum(sums[c][0] for c in columns) if sums else 0.0
        sell = sum(sums[c][1] for c in columns) if sums else 0.0
        rows.append([group, MARKET_BOARD, name] + group_cells(buy, sell))
    return 200, json.dumps({'Data': rows}, ensure_ascii=False)


def group_cells(buy, sell):
    """NT$ bought and sold, the net in millions and the part bought in per
    cent, as the market institutional rows carry them."""
    return ['%.0f' % buy, '%.0f' % sell, '%.2f' % ((buy - sell) / 1e6),
            '%.2f' % (buy / (buy + sell) * 100 if buy + sell else 0.0)]


# Strategy signal sets: the client asks base + "/api/strategy/" + id, so the
# path holds an empty segment after the service folder.
SIGNAL_SYMBOLS = ('2330', '2317', '2454', '2603', '2881', '1101', '2412', '3008')


@route('GET', 'nydra2-api', '', 'api', 'strategy')
def strategy_signals(demo, rest, request):
    if len(rest) != 1 or not rest[0]:
        return 404, json.dumps({'message': 'no such strategy'})
    strategy = rest[0]
    rng = demo.market._rng(strategy, 'signals', demo.last_bar_day().isoformat())
    rows = []
    for symbol in SIGNAL_SYMBOLS:
        side = rng.choice('BS')
        category = str(rng.randint(1, 3))
        price = demo.daily_bars(symbol, 1)[-1][5]
        # Cell 3 is the side for the side-filtered strategies and the
        # category for the categorised ones.
        cell3 = category if strategy in ('NYDS-10036b', 'NYDS-10037b') else side
        rows.append([symbol, demo.market.stocks.get(symbol, {}).get('Name', ''), demo.last_bar_day().strftime('%Y%m%d'),
                     cell3, '%.2f' % price])
    return 200, json.dumps({'Data': rows}, ensure_ascii=False)
