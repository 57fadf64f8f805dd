"""The data center's own start-up data: the stock list, the start-up data
sets and their chain, the convertible-bond list and details, broker ids and
tags, the stock-futures volume ranking, large trading power and the last
average volume."""
import hashlib
import json
import os

import bonds
import market
import texts

from api import chips, reports, trades
from faults import NOT_FOUND
from registry import data_set, route

# Securities the start-up lists name (real listed stocks of media/stock.txt).
DISPOSALS = (('3661', '2024/05/02', '2024/05/15'), ('6669', '2024/04/29', '2024/05/10'))
SPLITS = (('2330', '2024/06/13'),)
FULL_DELIVERY = ('2409', '3481')
SUSPENDED = (('2352', '2024/05/03'),)
ATTENTION = (('3231', '最近六個營業日累積收盤價漲幅達25%'), ('2382', '當日週轉率達10%'))
DAY_TRADE_FORBIDDEN = ('2409', '2352')
# Branches of the broker tags named by display texts 1801-1806 (foreign,
# local, next-day traders, regional, state-held, newcomers).
BROKER_TAGS = ((1801, ('8440', '1440', '1470', '1480', '1650', '1360', '1560', '1590', '8960')),
               (1802, ('9800', '9A00', '9200', '9600', '5920', '9100')),
               (1803, ('9200', '9100')),
               (1804, ('5380', '1020')),
               (1805, ('7000', '6160', '5380', '1020')),
               (1806, ('6450',)))
# Arrays of the large-trading reply: display texts of the groups 0-3, and the
# one folded into group 0.
LARGE_TRADING_GROUPS = (161, 162, 163, 168, 167)
# The order-size group (chips.ORDER_GROUPS) each of them lists.
LARGE_TRADING_GROUP_SIZES = ('medium', 'big player', 'small', 'extra large', 'large')


def rows_reply(rows):
    return 200, json.dumps({'Data': rows}, ensure_ascii=False)


def stock_name(demo, symbol):
    return demo.market.stocks.get(symbol, {}).get('Name', '')


def rng_value(demo, *salt):
    """A deterministic number in [0, 1) of the demo's seed and the salt."""
    text = '%s|%s' % (demo.market.seed, '|'.join(str(s) for s in salt))
    return int.from_bytes(hashlib.sha256(text.encode()).digest()[:6], 'big') / float(1 << 48)


@data_set('BU25-14693b')
def stock_list(demo, args, query):
    return rows_reply(demo._stock_rows())


@data_set('BU25-15023b')
def stock_classes(demo, args, query):
    # code, name, update time, listing (1 TWSE, 2 OTC, 3 ROTC, 4 TIB), ETF mark
    rows = [[no, r['Name'], r.get('UpdateTime', ''), r.get('IsListed') or '0', r.get('IsETF') or '0']
            for no, r in sorted(demo.market.stocks.items())]
    return rows_reply(rows)


@data_set('BU1-10015b')
def etf_returns(demo, args, query):
    rows = []
    for no in sorted(demo.market.etfs):
        r = [round((rng_value(demo, 'etf', no, n) - 0.4) * 20 * n, 2) for n in (1, 3, 12)]
        rows.append([no, stock_name(demo, no)] + ['%.2f' % v for v in r])
    return rows_reply(rows)


@data_set('E4-13028b')
def futures_list(demo, args, query):
    # Code, stock code, stock name, name: the order the client rewrites
    # future.txt from.
    rows = [[code, r.get('StockNo', ''), r.get('StockName', ''), r['Name']]
            for code, r in sorted(demo.market.futures.items())]
    return rows_reply(rows)


@data_set('BU1-12734b')
def disposals(demo, args, query):
    return rows_reply([[no, stock_name(demo, no), a, b] for no, a, b in DISPOSALS])


@data_set('BU1-12995b')
def splits(demo, args, query):
    return rows_reply([[no, stock_name(demo, no), day] for no, day in SPLITS])


@data_set('BU1-12735b')
def full_delivery(demo, args, query):
    return rows_reply([[no, stock_name(demo, no)] for no in FULL_DELIVERY])


@data_set('BU1-13277b')
def suspended(demo, args, query):
    return rows_reply([[no, stock_name(demo, no), day] for no, day in SUSPENDED])


@data_set('D6-12981b')
def attention(demo, args, query):
    return rows_reply([[no, stock_name(demo, no), why] for no, why in ATTENTION])


@data_set('BU1-14955b')
def day_trade_forbidden(demo, args, query):
    return rows_reply([[no, stock_name(demo, no)] for no in DAY_TRADE_FORBIDDEN])


def valuation_row(demo, no):
    """Symbol, name, day, PER, cash yield, PBR and trailing EPS at the day's
    close (the company model's figures; an ETF's yield of its distributions)."""
    day = demo.last_bar_day()
    close, eps, per, _, pbr, rate = demo.fundamentals.valuation(no, day)
    if no in demo.market.etfs:
        rate = reports.etf_yield(demo, no, close)
    return [no, stock_name(demo, no), day.strftime('%Y%m%d'), '%.2f' % per, '%.2f' % rate, '%.2f' % pbr,
            '%.2f' % eps]


@data_set('BU1-10009b')
def valuations(demo, args, query):
    if len(args) > 1:
        return 404, json.dumps({'message': 'no such data set'})
    if args:
        if args[0] not in demo.market.stocks:
            return 200, json.dumps({'Data': []})
        return 200, json.dumps({'Data': [valuation_row(demo, args[0])]}, ensure_ascii=False)
    return rows_reply([valuation_row(demo, no) for no in sorted(demo.market.stocks)])


def dashed(day):
    """A bond date in the one form the client compares bars, the bond table
    and the strategy records in: "YYYY-MM-DD"."""
    return day.strftime('%Y-%m-%d') if day else ''


def bond_row(demo, bond):
    """A bond-list row of 34 cells as the client's bond record reads them:
    code, stock, stock name, bond name, rating, kind, amount, years, issue
    price, underwriter, approval, premium, conversion price, outstanding
    part, put price, the dates from receipt to expiry, then the day's close,
    premium, volume, its 5-day average, revocation, the month-end balance,
    the auction's bid prices and the stop-conversion dates."""
    day = demo.last_bar_day()
    conversion = bonds.conversion_price(demo.market, bond)
    _, value, close, premium, _ = bonds.at_clock(demo, bond)
    volume = int(rng_value(demo, 'cb-volume', bond.code, day) * 300)
    row = [''] * 34
    row[0], row[1], row[2], row[3] = bond.code, bond.stock, stock_name(demo, bond.stock), bond.name
    # The list's amount is in hundred millions (the bond card writes 億
    # after it); the details carry it in thousands.
    row[5], row[6], row[7], row[8] = '無擔保', str(bonds.hundred_millions(bond)), str(bond.years), \
        '%.2f' % bond.issue_price
    row[11], row[12], row[13], row[14] = '%.2f' % premium, '%.1f' % conversion, '100.00', '100.00'
    days = bond.milestones()
    row[10], row[15], row[16] = dashed(days['approved']), dashed(days['received']), dashed(days['effective'])
    row[17], row[18] = (dashed(d) for d in days['bidding'])
    row[19], row[21] = dashed(days['listed']), dashed(bond.matures)
    row[23], row[24], row[25] = '%.2f' % close, '%.2f' % premium, str(volume)
    row[26], row[27], row[28] = '%.1f' % (volume * 1.1), '0', str(bond.amount)
    row[29] = row[30] = row[31] = '%.2f' % bond.issue_price
    company = demo.fundamentals.company(bond.stock)
    stop = bonds.conversion_suspension(bond, [d.ex_date for d in company.dividends_seen(day)] if company else [], day)
    if stop:
        row[32], row[33] = (dashed(d) for d in stop)
    return row


@data_set('BU1-10037b')
def bond_list(demo, args, query):
    # The issues still to list as well: the list gives their offering's days.
    return rows_reply([bond_row(demo, b) for b in sorted(bonds.BONDS, key=lambda b: b.code)])


@data_set('BU1-14399b')
def bond_details(demo, args, query):
    """The day's details of every bond of the list: expiry, issue price,
    conversion price, the shares the whole issue converts to (its face
    value over the conversion price), the reference (the day's close) and
    the amount (NT$ thousands)."""
    rows = []
    for bond in sorted(bonds.BONDS, key=lambda b: b.code):
        conversion = bonds.conversion_price(demo.market, bond)
        row = [''] * 21
        row[0], row[7] = bond.code, dashed(bond.matures)
        row[10], row[11] = '%.2f' % bond.issue_price, '%.1f' % conversion
        row[15], row[18], row[20] = str(int(bond.amount * 1000 / conversion)), \
            '%.2f' % bonds.at_clock(demo, bond)[2], str(bond.amount)
        rows.append(row)
    return rows_reply(rows)


@route('GET', 'nydra2-api', 'api', 'sc', 'brokerIds')
def broker_ids(demo, rest, request):
    return 200, json.dumps({'data': ['%s-%s' % (code, name) for code, name in demo_brokers(demo)]},
                           ensure_ascii=False)


def demo_brokers(demo):
    return [(r['CodeNo'], r['Name']) for r in market.read_table(os.path.join(texts.media_dir(), 'broker.txt'))]


@route('GET', 'nydra2-api', 'api', 'sc', 'brokerTags')
def broker_tags(demo, rest, request):
    return 200, json.dumps({'data': [{'name': demo.texts.get(text, ''), 'brokers': list(codes)}
                                     for text, codes in BROKER_TAGS]},
                           ensure_ascii=False)


@route('GET', 'nydra2-api', 'api', 'zentrik', 'stockFuturesVolumeRanking')
def volume_ranking(demo, rest, request):
    """The stock futures by the contracts they traded so far, most first:
    each future's own volume, the one its quote tells."""
    quotes = [(code, trades.stock_future_of(demo, code)) for code, r in sorted(demo.market.futures.items())
              if r.get('StockNo')]
    ranked = sorted(((code, int(q['volume'])) for code, q in quotes if q), key=lambda c: (-c[1], c[0]))
    data = [{'stock': demo.market.futures[code]['StockNo'], 'symbol': code, 'volume': volume}
            for code, volume in ranked]
    return 200, json.dumps({'data': data}, ensure_ascii=False)


def large_trading(demo, symbol):
    """The lots bought and sold in each order-size group, a list per group
    keyed by the minute's start ("hhmm"), of the minutes of the stock's
    day traded so far (chips.order_minutes of its tape)."""
    found, last = demo.session(symbol)
    reply = {demo.texts.get(text, str(text)): [] for text in LARGE_TRADING_GROUPS}
    if not found:
        return reply
    day = found.day.strftime('%Y%m%d')
    for minute, groups in chips.order_minutes(found, last):
        hhmm = '%02d%02d' % divmod(market.OPEN_MINUTE + minute, 60)
        for text, group in zip(LARGE_TRADING_GROUPS, LARGE_TRADING_GROUP_SIZES):
            bought, sold = groups[group]
            reply[demo.texts.get(text, str(text))].append({'date': day, 'hhmm': hhmm, 'buy': bought, 'sell': sold})
    return reply


def symbol_route(demo, rest, builder):
    if len(rest) != 1 or not rest[0]:
        return NOT_FOUND
    symbol = rest[0]
    if symbol not in demo.market.stocks:
        return 404, json.dumps({'message': 'no such stock'})
    return 200, json.dumps(builder(demo, symbol), ensure_ascii=False)


@route('GET', 'nydra2-api', 'api', 'realtime', 'largeTradingPower')
def large_trading_power(demo, rest, request):
    return symbol_route(demo, rest, large_trading)


@route('GET', 'nydra2-api', 'api', 'realtime', 'voxa', 'sellBuyGroup')
def sell_buy_group(demo, rest, request):
    return symbol_route(demo, rest, large_trading)


def average_volume(demo, symbol):
    bars = demo.daily_bars(symbol, 5)
    volumes = [b[6] for b in bars]
    return {'symbol': symbol, 'date': bars[-1][0].strftime('%Y%m%d'),
            'avgVolume5': sum(volumes) // len(volumes), 'volume': volumes[-1]}


@route('GET', 'nydra2-api', 'api', 'stock', 'lastAverageVolume')
def last_average_volume(demo, rest, request):
    return symbol_route(demo, rest, average_volume)
