"""The data center's own start-up data: the stock list, the start-up data
sets and their chain, the convertible-bond list and details, broker ids and
tags, the stock-futures volume ranking, large trading power and the last
average volume.

Failure replies, so clients can test their error paths: a request whose
symbol is one of FAULTS answers with that fault; the requests without a
symbol answer with the fault that a test set for them with
POST nydra2-api/demo-fault (form "name": a data-set id or a route name,
"fault": one of FAULTS or empty to clear it)."""
import hashlib
import json
import os

import market
import texts

from faults import NOT_FOUND
from registry import data_set, route

FAULTS = ('FAIL500', 'EMPTYBODY', 'TRUNCATED', 'SHORTROWS')
# name -> fault, set by tests through the control route.
SET_FAULTS = {}

# Securities the start-up lists name (real listed stocks of media/stock.txt).
DISPOSALS = (('3661', '2024/05/02', '2024/05/15'), ('6669', '2024/04/29', '2024/05/10'))
SPLITS = (('2330', '2024/06/13'),)
FULL_DELIVERY = ('2409', '3481')
SUSPENDED = (('2352', '2024/05/03'),)
ATTENTION = (('3231', '最近六個營業日累積收盤價漲幅達25%'), ('2382', '當日週轉率達10%'))
DAY_TRADE_FORBIDDEN = ('2409', '2352')
# Convertible bonds: (bond id, issuing stock).
BONDS = (('23301', '2330'), ('23171', '2317'), ('26031', '2603'), ('24541', '2454'))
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


def fault_reply(fault, row):
    """The reply of a fault, else None; `row` is a well-formed row of the set."""
    if fault == 'FAIL500':
        return 500, json.dumps({'message': 'internal error'})
    if fault == 'EMPTYBODY':
        return 200, ''
    if fault == 'TRUNCATED':
        text = json.dumps({'Data': [row, row, row]}, ensure_ascii=False)
        return 200, text[:len(text) // 2]
    if fault == 'SHORTROWS':
        return 200, json.dumps({'Data': [row[:2], row[:1], []]}, ensure_ascii=False)
    return None


def rows_reply(name, rows):
    """{"Data": rows}, or the fault a test set for this name."""
    fault = fault_reply(SET_FAULTS.get(name), rows[0] if rows else ['0'])
    if fault:
        return fault
    return 200, json.dumps({'Data': rows}, ensure_ascii=False)


def stock_name(demo, symbol):
    return demo.market.stocks.get(symbol, {}).get('Name', '')


def rng_value(demo, *salt):
    """A deterministic number in [0, 1) of the demo's seed and the salt."""
    text = '%s|%s' % (demo.market.seed, '|'.join(str(s) for s in salt))
    return int.from_bytes(hashlib.sha256(text.encode()).digest()[:6], 'big') / float(1 << 48)


@route('POST', 'nydra2-api', 'demo-fault', auth=False)
def set_fault(demo, rest, request):
    name, fault = request.form.get('name', ''), request.form.get('fault', '')
    if not name or (fault and fault not in FAULTS):
        return 400, json.dumps({'message': 'name and one of %s' % ', '.join(FAULTS)})
    if fault:
        SET_FAULTS[name] = fault
    else:
        SET_FAULTS.pop(name, None)
    return 200, json.dumps({'name': name, 'fault': fault})


@data_set('BU25-14693b')
def stock_list(demo, args, query):
    return rows_reply('BU25-14693b', demo._stock_rows())


@data_set('BU25-15023b')
def stock_classes(demo, args, query):
    # code, name, update time, listing (1 TWSE, 2 OTC, 3 ROTC, 4 TIB), ETF mark
    rows = [[no, r['Name'], r.get('UpdateTime', ''), r.get('IsListed') or '0', r.get('IsETF') or '0']
            for no, r in sorted(demo.market.stocks.items())]
    return rows_reply('BU25-15023b', rows)


@data_set('BU1-10015b')
def etf_returns(demo, args, query):
    rows = []
    for no in sorted(demo.market.etfs):
        r = [round((rng_value(demo, 'etf', no, n) - 0.4) * 20 * n, 2) for n in (1, 3, 12)]
        rows.append([no, stock_name(demo, no)] + ['%.2f' % v for v in r])
    return rows_reply('BU1-10015b', rows)


@data_set('E4-13028b')
def futures_list(demo, args, query):
    rows = [[code, r['Name'], r.get('StockNo', ''), r.get('StockName', '')]
            for code, r in sorted(demo.market.futures.items())]
    return rows_reply('E4-13028b', rows)


@data_set('BU1-12734b')
def disposals(demo, args, query):
    return rows_reply('BU1-12734b', [[no, stock_name(demo, no), a, b] for no, a, b in DISPOSALS])


@data_set('BU1-12995b')
def splits(demo, args, query):
    return rows_reply('BU1-12995b', [[no, stock_name(demo, no), day] for no, day in SPLITS])


@data_set('BU1-12735b')
def full_delivery(demo, args, query):
    return rows_reply('BU1-12735b', [[no, stock_name(demo, no)] for no in FULL_DELIVERY])


@data_set('BU1-13277b')
def suspended(demo, args, query):
    return rows_reply('BU1-13277b', [[no, stock_name(demo, no), day] for no, day in SUSPENDED])


@data_set('D6-12981b')
def attention(demo, args, query):
    return rows_reply('D6-12981b', [[no, stock_name(demo, no), why] for no, why in ATTENTION])


@data_set('BU1-14955b')
def day_trade_forbidden(demo, args, query):
    return rows_reply('BU1-14955b', [[no, stock_name(demo, no)] for no in DAY_TRADE_FORBIDDEN])


def valuation_row(demo, no):
    eps = round(rng_value(demo, 'eps', no) * 30 - 2, 2)
    price = demo.market.base_price(no)
    per = round(price / eps, 2) if eps > 0 else 0
    return [no, '%.2f' % eps, '%.2f' % per, '%.2f' % round(rng_value(demo, 'yield', no) * 7, 2)]


@data_set('BU1-10009b')
def valuations(demo, args, query):
    if len(args) > 1:
        return 404, json.dumps({'message': 'no such data set'})
    if args:
        fault = fault_reply(args[0], valuation_row(demo, '2330'))
        if fault:
            return fault
        if args[0] not in demo.market.stocks:
            return 200, json.dumps({'Data': []})
        return 200, json.dumps({'Data': [valuation_row(demo, args[0])]})
    return rows_reply('BU1-10009b', [valuation_row(demo, no) for no in sorted(demo.market.stocks)])


def bond_row(demo, bond, stock):
    """A bond-list row of 34 cells: id, name, stock, dates, prices and texts."""
    row = [''] * 34
    price = demo.market.base_price(stock)
    conversion = round(price * (0.9 + rng_value(demo, 'cb', bond) * 0.3), 1)
    row[0], row[1], row[2] = bond, stock_name(demo, stock) + bond[-1], stock
    row[3], row[4], row[5] = stock_name(demo, stock), '2023/06/01', '2028/06/01'
    row[6], row[7] = '5', '100000'
    row[8], row[11], row[12] = '%.1f' % conversion, '%.2f' % (price / conversion * 100), '101.5'
    row[9], row[10] = '2023/09/01', '國內第%s次無擔保轉換公司債' % bond[-1]
    row[13], row[14] = '%.2f' % (price / conversion * 100 - 101.5), '100.0'
    for k in range(15, 22):
        row[k] = ''
    row[23], row[24], row[25] = '1.25', '0.5', '1'
    for k in range(26, 32):
        row[k] = '0'
    row[32], row[33] = '無擔保', '正常'
    return row


@data_set('BU1-10037b')
def bond_list(demo, args, query):
    return rows_reply('BU1-10037b', [bond_row(demo, bond, stock) for bond, stock in BONDS])


@data_set('BU1-14399b')
def bond_details(demo, args, query):
    day = demo.now().strftime('%Y/%m/%d')
    rows = []
    for bond, stock in BONDS:
        row = [''] * 21
        row[0], row[7] = bond, day
        row[10], row[11], row[18] = '%.2f' % (100 + rng_value(demo, 'close', bond) * 20), '0.5', '2.10'
        row[15], row[20] = str(int(rng_value(demo, 'vol', bond) * 300)), '12'
        rows.append(row)
    return rows_reply('BU1-14399b', rows)


def named_fault(name):
    fault = SET_FAULTS.get(name)
    if fault == 'SHORTROWS':
        return 200, json.dumps({'data': ['', '98']})
    return fault_reply(fault, ['x'])


@route('GET', 'nydra2-api', 'api', 'sc', 'brokerIds')
def broker_ids(demo, rest, request):
    fault = named_fault('brokerIds')
    if fault:
        return fault
    return 200, json.dumps({'data': ['%s-%s' % (code, name) for code, name in demo_brokers(demo)]},
                           ensure_ascii=False)


def demo_brokers(demo):
    return [(r['CodeNo'], r['Name']) for r in market.read_table(os.path.join(texts.media_dir(), 'broker.txt'))]


@route('GET', 'nydra2-api', 'api', 'sc', 'brokerTags')
def broker_tags(demo, rest, request):
    fault = named_fault('brokerTags')
    if fault:
        return fault
    return 200, json.dumps({'data': [{'name': demo.texts.get(text, ''), 'brokers': list(codes)}
                                     for text, codes in BROKER_TAGS]},
                           ensure_ascii=False)


@route('GET', 'nydra2-api', 'api', 'zentrik', 'stockFuturesVolumeRanking')
def volume_ranking(demo, rest, request):
    fault = named_fault('stockFuturesVolumeRanking')
    if fault:
        return fault
    ranked = sorted((code for code, r in demo.market.futures.items() if r.get('StockNo')),
                    key=lambda code: -rng_value(demo, 'fvol', code, demo.now().date()))
    data = [{'stock': demo.market.futures[code].get('StockNo', ''), 'symbol': code,
             'volume': int(rng_value(demo, 'fvol', code) * 50000)} for code in ranked]
    return 200, json.dumps({'data': data}, ensure_ascii=False)


def minutes_until_now(demo):
    """Session minutes "hhmm" from 09:00 up to now (all of them after the close)."""
    now = demo.now()
    last = min(now.hour * 60 + now.minute, 13 * 60 + 30)
    return ['%02d%02d' % divmod(m, 60) for m in range(9 * 60, last)]


def large_trading(demo, symbol):
    day = demo.now().strftime('%Y%m%d')
    reply = {}
    for g, text in enumerate(LARGE_TRADING_GROUPS):
        reply[demo.texts.get(text, str(text))] = [{'date': day, 'hhmm': hhmm, 'buy': int(rng_value(demo, symbol, g, hhmm, 'b') * 400),
                        'sell': int(rng_value(demo, symbol, g, hhmm, 's') * 400)} for hhmm in minutes_until_now(demo)]
    return reply


def symbol_route(demo, rest, builder):
    if len(rest) != 1 or not rest[0]:
        return NOT_FOUND
    symbol = rest[0]
    if symbol == 'SHORTROWS':
        return 200, json.dumps({demo.texts.get(161, ''): [{'date': '20240506'}], 'stock': 'x'}, ensure_ascii=False)
    fault = fault_reply(symbol, ['x'])
    if fault:
        return fault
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
    bars = demo.market.daily_bars(symbol, demo.last_bar_day(), 5)
    volumes = [b[6] for b in bars]
    return {'symbol': symbol, 'date': bars[-1][0].strftime('%Y%m%d'),
            'avgVolume5': sum(volumes) // len(volumes), 'volume': volumes[-1]}


@route('GET', 'nydra2-api', 'api', 'stock', 'lastAverageVolume')
def last_average_volume(demo, rest, request):
    return symbol_route(demo, rest, average_volume)
