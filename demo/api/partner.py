"""The partner signal service ("PlendorApi"), the industry-analysis service
("KortivaApi"), the stock-selection service ("AltavoApi"), the lecturer
service ("pelmoroApi"), the back office ("HarvelixApi/dataTrans.do") and the
trade-state service ("trade/").

The first three take the enciphered request envelope and answer plain JSON:
"dataTransNoAes.do" replies carry their members as a JSON text in
"response_data"; "stringTransNoAes.do" replies are the object itself. The
back office answers enciphered like the member service; the lecturer and
trade-state services take a bearer token.

Replies are deterministic for the seed and the clock and describe real
securities of media/stock.txt. Faults of their own, armed as any fault
(faults.py): "signin" on the partner lists (result 911, sign in again), and
"bomb" (a compression bomb), "nodata" (no series) and "baddata" (a series
that is no Base64 gzip) on the comparison series, and "nodata" (never saved:
no "strategy") on the saved-tactics load "PN_O_137". Saved tactics are kept
in the state folder ("plen_tactics.json") when there is one."""
import base64
import datetime
import gzip
import html
import json
import os

import bonds
import envelope
import feeds
import market
import orders
import statefiles
from api import lecturer, quompicks, reports
from faults import NOT_FOUND
from registry import fault_kind, plain, route, writes

PLENDOR, KORTIVA, ALTAVO, PELMORO, HARVELIX, TRADE = (
    'PlendorApi', 'KortivaApi', 'AltavoApi', 'pelmoroApi', 'HarvelixApi', 'trade')
# The two endpoints of the services that answer plain JSON.
ENDPOINTS = ('dataTransNoAes.do', 'stringTransNoAes.do')
TOKEN_EXPIRED, MISSING_FIELD, UNKNOWN_REQUEST = 9205, 9207, 9204
# Partner results of the service itself: 911 asks the member to sign in again.
SIGN_IN_AGAIN = 911
# Comparison series inflate to more than any client should accept.
BOMB_BYTES = 80 << 20

# Stock-list ids the partner and industry-analysis pages pass.
PLENDOR_LISTS = ('PN_O_101', 'PN_O_102', 'PN_O_118')
PLENDOR_POOLS = ('PN_O_110', 'PN_O_111')
# The older lists, then one per signal kind (the request ids of texts 2802 + 3k).
KORTIVA_LISTS = ('KV_O_01', 'KV_O_02', 'KV_O_03') + tuple('KV_O_%d' % n for n in range(11, 20))
ALTAVO_LISTS = ('AV_O_70', 'AV_O_71', 'AV_O_72')

PLEN_TACTICS_FILE = 'plen_tactics.json'  # member id -> tactics text (PN_O_138)
# Stock lists of the tactics page's partner conditions: each draws from one
# pool that holds the treasure list, so tactics combining them meet stocks.
PLENDOR_CONDITION_LISTS = ('PN_O_20', 'PN_O_21', 'PN_O_22', 'PN_O_23', 'PN_O_24')


# --- shared ------------------------------------------------------------------
def _unflagged(*names):
    """Fields a request sends outside its checksum (the service reads them all)."""
    def mark(fn):
        fn.unflagged = names
        return fn
    return mark


def _plain(result=0, message='', **members):
    inner = {'result': str(result), 'message': message}
    inner.update(members)
    return 200, json.dumps({'response_data': json.dumps(inner, ensure_ascii=False)}, ensure_ascii=False)


def _string(result=0, message='', **members):
    body = {'result': str(result), 'message': message}
    body.update(members)
    return 200, json.dumps(body, ensure_ascii=False)


def _signed_in(demo, fields):
    return demo.member_of(fields) is not None


def _picks(demo, salt, count):
    rng = demo.market._rng(salt, 'partner')
    symbols = sorted(demo.market.stocks)
    return sorted(rng.sample(symbols, min(count, len(symbols))))


def _day(demo, back=0):
    day = demo.last_bar_day()
    while back:
        day -= datetime.timedelta(days=1)
        if day.weekday() < 5:
            back -= 1
    return day


def _price(demo, symbol):
    return round(demo.market.base_price(symbol), 2) if symbol in demo.market.stocks else 50.0


def _spread(demo, symbol, salt):
    rng = demo.market._rng(symbol, 'spread', salt)
    price = _price(demo, symbol)
    spread = round(price * rng.uniform(-0.04, 0.08), 2)
    return price, spread, round(spread * 100 / price, 2)


def _member_check(demo, fields):
    """The failure reply for an unknown member, else None."""
    if not _signed_in(demo, fields):
        return _plain(TOKEN_EXPIRED, demo.texts.get(TOKEN_EXPIRED, ''))
    return None


# --- partner signals -----------------------------------------------------------
def _stock_entry(demo, symbol, sort):
    return {'stock_no': symbol, 'sort': str(sort)}


def _list_reply(demo, txid, fields):
    stop = _member_check(demo, fields)
    if stop:
        return stop
    rows = [_stock_entry(demo, s, i + 1) for i, s in enumerate(_picks(demo, txid, 6))]
    return _plain(stocks=rows)


def _condition_list_reply(demo, txid, fields):
    stop = _member_check(demo, fields)
    if stop:
        return stop
    pool = sorted(set(_picks(demo, 'treasure1', 4)) | set(_picks(demo, 'conditions', 8)))
    rng = demo.market._rng(txid, 'partner')
    rows = [_stock_entry(demo, s, i + 1) for i, s in enumerate(sorted(rng.sample(pool, 6)))]
    return _plain(stocks=rows)


for _txid in PLENDOR_CONDITION_LISTS:
    plain(PLENDOR, _txid)(_condition_list_reply)


def _sign_in_again(demo, txid):
    return _plain(SIGN_IN_AGAIN, 'sign in again')


for _txid in PLENDOR_LISTS:
    plain(PLENDOR, _txid)(_list_reply)
    for _endpoint in ENDPOINTS:
        fault_kind((PLENDOR, _endpoint, _txid), 'signin')(_sign_in_again)


def _pool_reply(demo, txid, fields):
    stop = _member_check(demo, fields)
    if stop:
        return stop
    rows = [{'stockNo': s, 'sort': str(i + 1), 'name': demo.market.stocks[s].get('Name', s)}
            for i, s in enumerate(_picks(demo, txid, 5))]
    text = json.dumps(rows, ensure_ascii=False)
    if txid == 'PN_O_111':  # the same pool already wrapped as an object
        text = json.dumps({'pool': rows}, ensure_ascii=False)
    return _plain(stocks=text)


for _txid in PLENDOR_POOLS:
    plain(PLENDOR, _txid)(_pool_reply)


def _signal(demo, symbol, minute, salt):
    """(minute of the day, price, change, change in per cent) of a signal of
    today drawn for `minute`: no later than the clock, at the stock's trade
    then; made up around the base price for a symbol without a tape."""
    day = _day(demo)
    at = demo.signal_minute(day, minute)
    traded = demo.price_at(symbol, day, at)
    if not traded:
        return (at,) + _spread(demo, symbol, salt)
    price, reference = traded
    change = round(price - reference, 2)
    return at, price, change, round(change * 100 / reference, 2)


def _surge(demo, symbol, back):
    rng = demo.market._rng(symbol, 'surge', back)
    at, price, spread, rate = _signal(demo, symbol, (9 + back) * 60 + rng.randrange(60), ('surge', back))
    return {'stockNo': symbol, 'triggerTime': '%s %02d:%02d:00' % ((_day(demo).strftime('%Y-%m-%d'),) + divmod(at, 60)),
            'triggerPrice': '%.2f' % price, 'pxSpread': '%.2f' % spread, 'pxSpreadRate': '%.2f' % rate}


@plain(PLENDOR, 'PN_O_98')
def energy_surge(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _member_check(demo, fields)
    if stop:
        return stop
    if symbol not in demo.market.stocks:
        return _plain(stocks=[])
    return _plain(stocks=[_surge(demo, symbol, back) for back in range(3)])


@plain(PLENDOR, 'PN_O_99')
def energy_surge_feed(demo, txid, fields):
    stop = _member_check(demo, fields)
    if stop:
        return stop
    return _plain(stocks=[_surge(demo, s, i % 4) for i, s in enumerate(_picks(demo, 'feed', 5))])


def _treasure(demo, symbol, salt):
    rng = demo.market._rng(symbol, 'treasure', salt)
    at, price, spread, rate = _signal(demo, symbol, (9 + rng.randrange(4)) * 60 + rng.randrange(60), salt)
    # A date and a clock, as the lists show them ("2024/05/06 09:41").
    return {'stockNo': symbol, 'time': '%s %02d:%02d' % ((_day(demo).strftime('%Y/%m/%d'),) + divmod(at, 60)),
            'pxSpread': '%.2f' % spread, 'pxSpreadRate': '%.2f' % rate, 'close_price': '%.2f' % price,
            'value3': '%.1f' % rng.uniform(1, 5), 'value4': '%.1f' % rng.uniform(1, 5)}


def _treasure_list(salt, count):
    def reply(demo, txid, fields):
        stop = _member_check(demo, fields)
        if stop:
            return stop
        return _plain(stocks=[_treasure(demo, s, salt) for s in _picks(demo, salt, count)])
    return reply


plain(PLENDOR, 'PN_O_120')(_treasure_list('treasure1', 4))
plain(PLENDOR, 'PN_O_121')(_treasure_list('treasure2', 3))


@plain(PLENDOR, 'PN_O_122')
def treasure_stock(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _member_check(demo, fields)
    if stop:
        return stop
    if symbol not in demo.market.stocks:
        return _plain(stocks=[])
    return _plain(stocks=[_treasure(demo, symbol, ('one', back)) for back in range(2)])


AVERAGE_MINUTES = 270
# The average volume of a session minute is the stock's own traded volume of
# that minute over this many trading days before the latest: the curve, and
# the volume axis the chart floors on it, are in the scale of the stock's
# minute bars.
AVERAGE_DAYS = 5


@plain(PLENDOR, 'PN_O_126')
def volume_average(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _member_check(demo, fields)
    if stop:
        return stop
    # One "hhmm_value" entry a trading minute (09:00 to 13:29).
    if symbol not in demo.market.stocks:
        return _plain(volumeAvg='')
    sims = [feeds.Simulator(demo.market, symbol, _day(demo, back)) for back in range(1, AVERAGE_DAYS + 1)]
    entries = []
    for minute in range(AVERAGE_MINUTES):
        average = sum(sim.minute_volume(minute) for sim in sims) / len(sims)
        entries.append('%02d%02d_%.1f' % (9 + minute // 60, minute % 60, average))
    return _plain(volumeAvg=','.join(entries))


def compare_series(demo, symbol, salt):
    """The comparison rows of a stock, oldest first."""
    rows = []
    for back in range(4, -1, -1):
        rng = demo.market._rng(symbol, 'compare', salt, back)
        rows.append({'trading_date': _day(demo, back).strftime('%Y%m%d'), 'value4': '%.2f' % rng.uniform(-3, 3),
                     'value5': '%.2f' % rng.uniform(-3, 3), 'value6': '%.2f' % rng.uniform(0, 100)})
    return rows


def _compare(salt):
    def reply(demo, txid, fields):
        symbol = fields.get('stockNo', '')
        stop = _member_check(demo, fields)
        if stop:
            return stop
        data = gzip.compress(json.dumps({'stocks': compare_series(demo, symbol, salt)}).encode())
        return _plain(data=base64.b64encode(data).decode())
    return reply


def _bomb(demo, txid):
    data = gzip.compress(b'{"stocks":[' + b' ' * BOMB_BYTES + b']}', 9)
    return _plain(data=base64.b64encode(data).decode())


COMPARE_FAULTS = {'bomb': _bomb, 'nodata': lambda demo, txid: _plain(),
                  'baddata': lambda demo, txid: _plain(data='not base64 gzip')}
for _txid, _salt in (('PN_O_129', 1), ('PN_O_130', 2)):
    plain(PLENDOR, _txid)(_compare(_salt))
    for _endpoint in ENDPOINTS:
        for _kind, _reply in COMPARE_FAULTS.items():
            fault_kind((PLENDOR, _endpoint, _txid), _kind)(_reply)


def _tactics_member(demo, fields):
    uid = fields.get('memberUid', '')
    if uid != demo.member['member_id']:
        return None, _plain(TOKEN_EXPIRED, demo.texts.get(TOKEN_EXPIRED, ''))
    return uid, None


@plain(PLENDOR, 'PN_O_137')
def load_tactics(demo, txid, fields):
    uid, stop = _tactics_member(demo, fields)
    if stop:
        return stop
    with demo.lock:
        text = plen_store(demo).get(uid)
    return _plain(strategy=text) if text is not None else _plain()


# "nodata": the member never saved any tactics (no "strategy" at all).
for _endpoint in ENDPOINTS:
    fault_kind((PLENDOR, _endpoint, 'PN_O_137'), 'nodata')(lambda demo, txid: _plain())


@plain(PLENDOR, 'PN_O_138')
@writes
@_unflagged('strategy')
def save_tactics(demo, txid, fields):
    uid, stop = _tactics_member(demo, fields)
    if stop:
        return stop
    text = fields.get('strategy')
    if isinstance(text, list):  # sent as a raw array
        text = json.dumps(text, ensure_ascii=False)
    if not isinstance(text, str):
        return _plain(MISSING_FIELD, demo.texts.get(MISSING_FIELD, ''))
    with demo.lock:
        plen_store(demo)[uid] = text
        _plen_save_store(demo)
    return _plain()


def plen_store(demo):
    """Every member's saved tactics text, {member id: text}, read once from
    the state folder so they outlive a restart; a file that does not read
    starts afresh. Called under the demo's lock."""
    store = getattr(demo, 'plen_tactics', None)
    if store is None:
        store = {k: v for k, v in statefiles.load_object(demo, PLEN_TACTICS_FILE).items() if isinstance(v, str)}
        demo.plen_tactics = store
    return store


def _plen_save_store(demo):
    statefiles.save_object(demo, PLEN_TACTICS_FILE, demo.plen_tactics)


# --- industry analysis (Kortiva) --------------------------------------------------
def _kortiva_device(fields):
    return fields.get('deviceType') == 'W' and 'memberToken' not in fields


def _kortiva_list(demo, txid, fields):
    if not _kortiva_device(fields):
        return _plain(MISSING_FIELD, demo.texts.get(MISSING_FIELD, ''))
    if txid == 'KV_O_03':  # a page without stocks today
        return _plain()
    return _plain(stocks=[{'stockNo': s, 'sort': str(i + 1)} for i, s in enumerate(_picks(demo, txid, 5))])


for _txid in KORTIVA_LISTS:
    plain(KORTIVA, _txid)(_kortiva_list)


KORTIVA_KINDS = 9  # signal kinds, display texts 2801 + 3k


@plain(KORTIVA, 'KV_O_10')
def kortiva_history(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    if not _kortiva_device(fields):
        return _plain(MISSING_FIELD, demo.texts.get(MISSING_FIELD, ''))
    rows = []
    for back in range(3):
        # The service's titles are the kind names of the display texts
        # (2801 + 3k), so the screen's kind filter finds them.
        k = (back * 4 + sum(map(ord, symbol))) % KORTIVA_KINDS
        price = _price(demo, symbol)
        spread = round(price * (0.02 if back % 2 == 0 else -0.015), 2)
        rows.append({'tradingDay': _day(demo, back).strftime('%Y%m%d'), 'stockNo': symbol,
                     'price': '%.2f' % price, 'close': '%.2f' % price,
                     'rebot_type': demo.texts.get(2802 + 3 * k, ''),
                     'rebot_title': demo.texts.get(2801 + 3 * k, ''),
                     'pxSpread': '%.2f' % spread, 'pxSpreadRate': '%.2f' % (spread / price * 100 if price else 0)})
    return _plain(stocks=rows)


# --- lecturer service ------------------------------------------------------------
def _zw_row(demo, bond, index):
    day = demo.last_bar_day()
    rng = demo.market._rng(bond.code, 'zw', index)
    premium, before = bonds.at_clock(demo, bond)[3:]
    names = demo.market.stocks[bond.stock].get('Name', bond.stock)
    key = lambda number: demo.texts.get(number, str(number))  # noqa: E731
    return {key(10001): bond.code, key(10002): bond.name, key(10003): bond.stock, key(10004): names,
            key(10006): bond.issued.strftime('%Y%m%d'), key(10012): '%.2f' % premium,
            key(10036): '%.2f' % (100 + rng.uniform(0, 20)), key(10016): '%.2f' % before,
            **lecturer.zw_fields(demo, bond, index, day)}


@route('POST', PELMORO, 'api', 'logic', 'overall')
def bond_overall(demo, rest, request):
    if rest:
        return NOT_FOUND
    rows = [_zw_row(demo, b, i) for i, b in enumerate(bonds.listed(demo.last_bar_day()))]
    return 200, json.dumps({'data': rows}, ensure_ascii=False)


@route('POST', PELMORO, 'api', 'logic', 'today')
def lecturer_today(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    rows = []
    day = _day(demo)
    for i, bond in enumerate(bonds.listed(day)):
        # Date-time digits to the minute: the lists key a signal by them. A
        # signal comes at a trade of the bond so far, at its price then.
        minute = demo.signal_minute(day, 9 * 60 + 10 + i)
        found = bonds.tape_of(demo.market, bond, day)
        price = found.prices[found.traded(minute - market.OPEN_MINUTE)]
        history = {'datetime': day.strftime('%Y%m%d') + '%02d%02d' % divmod(minute, 60), 'cbSymbol': bond.code,
                   'symbol': bond.stock, 'price': '%.2f' % price}
        row = {'historys': [history], 'match': 'Y' if i % 2 == 0 else 'y'}
        rows.append(row)
    return 200, json.dumps({'data': rows}, ensure_ascii=False)


# --- stock selection (Altavo) --------------------------------------------------------
def quom_stock(demo, symbol, salt=''):
    """A stock of the selection lists; its PER, EPS and yield are the company
    model's at the day's close."""
    rng = demo.market._rng(symbol, 'quom', salt)
    _, eps, per, _, _, rate = demo.fundamentals.valuation(symbol, demo.last_bar_day())
    entry = {'stockNo': symbol, 'sort': str(rng.randrange(1, 100)), 'RO': str(rng.randrange(0, 3)),
             'PER': '%.2f' % per, 'EPS': '%.2f' % eps, 'dividendYield': '%.2f' % rate,
             'industryId': demo.market.stocks[symbol].get('Industry', '')}
    for k in range(1, 8):
        entry['rebot%d' % k] = str(rng.randrange(0, 2))
    return entry


def _altavo_check(demo, fields, endpoint=_plain):
    if fields.get('deviceType') != 'M' or not _signed_in(demo, fields):
        return endpoint(TOKEN_EXPIRED, demo.texts.get(TOKEN_EXPIRED, ''))
    return None


def _merge_reply(salt, count, endpoint=_plain):
    def reply(demo, txid, fields):
        stop = _altavo_check(demo, fields, endpoint=endpoint)
        if stop:
            return stop
        return endpoint(stocks=[quom_stock(demo, s, salt) for s in _picks(demo, txid + str(salt), count)])
    return reply


for _txid in ALTAVO_LISTS:
    plain(ALTAVO, _txid)(_merge_reply('list', 5))
plain(ALTAVO, 'AV_O_99')(_merge_reply('list99', 4, _string))
plain(ALTAVO, 'AV_O_100')(_merge_reply('list100', 4, _string))


@plain(ALTAVO, 'AV_O_58')
def surprise_index(demo, txid, fields):
    stop = _altavo_check(demo, fields, endpoint=_string)
    if stop:
        return stop
    rows = []
    for back in range(4, -1, -1):
        rng = demo.market._rng('ESI', back)
        rows.append({'trading_date': _day(demo, back).strftime('%Y%m%d'), 'longESI': str(rng.randrange(20, 80)),
                     'shortESI': str(rng.randrange(20, 80))})
    return _string(Data=rows)


# The condition catalogue: the first letter of "category" names the group
# (A price, B volume, C institutions, F fundamentals); values with a unit
# ("show_limit") and without, and one condition that takes no value.
CONDITIONS = [
    {'id': 'c1', 'title': '股價高於', 'sort': '1', 'data_limit': '10,20,50,100,200,500', 'show_limit': '元',
     'default_limit': '50', 'category': 'A1', 'show_data': '1'},
    {'id': 'c2', 'title': '股價創 20 日新高', 'sort': '2', 'data_limit': '', 'show_limit': '', 'default_limit': '',
     'category': 'A2', 'show_data': '0'},
    {'id': 'c3', 'title': '成交量大於', 'sort': '3', 'data_limit': '500,1000,2000,5000', 'show_limit': '張',
     'default_limit': '1000', 'category': 'B1', 'show_data': '1'},
    {'id': 'c4', 'title': '量增倍數', 'sort': '4', 'data_limit': '1.5,2,3', 'show_limit': '倍', 'default_limit': '2',
     'category': 'B2', 'show_data': '1'},
    {'id': 'c5', 'title': '外資連續買超天數', 'sort': '5', 'data_limit': '3,5,10', 'show_limit': '',
     'default_limit': '3', 'category': 'C1', 'show_data': '1'},
    {'id': 'c6', 'title': '本益比低於', 'sort': '6', 'data_limit': '10,15,20,30', 'show_limit': '',
     'default_limit': '15', 'category': 'F1', 'show_data': '1'},
    {'id': 'c7', 'title': '殖利率高於', 'sort': '7', 'data_limit': '3,4,5,6', 'show_limit': '%', 'default_limit': '5',
     'category': 'F2', 'show_data': '1'},
]
# Every member starts with one tactic.
DEFAULT_TACTICS = {'t1': ['高殖利率', [{'id': 'c7', 'val': '5'}, {'id': 'c6', 'val': '15'}]]}
QUOM_TACTICS_FILE = 'quom_tactics.json'


@plain(ALTAVO, 'AV_O_101')
def quom_conditions(demo, txid, fields):
    stop = _altavo_check(demo, fields)
    return stop or _plain(condition=CONDITIONS)


def _quom_store(demo):
    """Every member's tactics, {member id: {tactic id: [name, [{"id", "val"}]]}},
    read once from the state folder so they outlive a restart. A file that
    does not read starts afresh. Called under the demo's lock."""
    store = getattr(demo, 'quom_tactics', None)
    if store is None:
        store = statefiles.load_object(demo, QUOM_TACTICS_FILE)
        demo.quom_tactics = store
    return store


def _quom_save_store(demo):
    statefiles.save_object(demo, QUOM_TACTICS_FILE, demo.quom_tactics)


def _quom_member(demo, fields):
    """The member id, or a refusal: the stock-selection service keeps the
    tactics by "memberId", which must be the signed-in member's."""
    stop = _altavo_check(demo, fields)
    if stop:
        return None, stop
    uid = fields.get('memberId', '')
    if uid != demo.member['member_id']:
        return None, _plain(TOKEN_EXPIRED, demo.texts.get(TOKEN_EXPIRED, ''))
    return uid, None


def _quom_tactics_of(demo, uid):
    """The member's tactics; called under the demo's lock."""
    store = _quom_store(demo)
    if uid not in store:
        store[uid] = json.loads(json.dumps(DEFAULT_TACTICS))
    return store[uid]


def _quom_conditions(text):
    """The {"id", "val"} pairs of a condition text (a JSON array, raw or as a
    string); None when it is none."""
    if isinstance(text, str):
        try:
            text = json.loads(text)
        except ValueError:
            return None
    if not isinstance(text, list):
        return None
    pairs = []
    for c in text:
        if not isinstance(c, dict) or not isinstance(c.get('id'), str):
            return None
        val = c.get('val', c.get('default_limit', ''))
        pairs.append({'id': c['id'], 'val': val if isinstance(val, str) else str(val)})
    return pairs


def _quom_listed(pairs):
    """A saved tactic's conditions as the service lists them: the catalogue's
    record with the saved value in "default_limit"."""
    catalogue = {c['id']: c for c in CONDITIONS}
    rows = []
    for pair in pairs:
        row = dict(catalogue.get(pair['id'], {'id': pair['id'], 'title': ''}))
        row['default_limit'] = pair['val']
        rows.append(row)
    return rows


@plain(ALTAVO, 'AV_O_102')
@_unflagged('memberId')
def quom_tactics_list(demo, txid, fields):
    uid, stop = _quom_member(demo, fields)
    if stop:
        return stop
    with demo.lock:
        tactics = _quom_tactics_of(demo, uid)
        rows = [{'id': tid, 'title': name, 'condition': _quom_listed(pairs)}
                for tid, (name, pairs) in sorted(tactics.items(), key=lambda item: _tactic_order(item[0]))]
    return _plain(tactics=rows)


def _tactic_order(tid):
    digits = tid[1:]
    return (0, int(digits)) if tid.startswith('t') and digits.isdigit() else (1, tid)


@plain(ALTAVO, 'AV_O_61')
@writes
@_unflagged('memberId', 'condition')
def quom_save(demo, txid, fields):
    """Saves a tactic; an empty "tacticsId" makes a new one."""
    uid, stop = _quom_member(demo, fields)
    if stop:
        return stop
    name, tid = fields.get('tacticsName'), fields.get('tacticsId', '')
    pairs = _quom_conditions(fields.get('condition'))
    if not isinstance(name, str) or not name or not isinstance(tid, str) or pairs is None:
        return _plain(MISSING_FIELD, demo.texts.get(MISSING_FIELD, ''))
    with demo.lock:
        tactics = _quom_tactics_of(demo, uid)
        if not tid:
            numbers = [_tactic_order(t)[1] for t in tactics if _tactic_order(t)[0] == 0]
            tid = 't%d' % (max(numbers, default=0) + 1)
        tactics[tid] = [name, pairs]
        _quom_save_store(demo)
    return _plain(tacticsId=tid)


@plain(ALTAVO, 'AV_O_62')
@writes
@_unflagged('memberId')
def quom_delete(demo, txid, fields):
    uid, stop = _quom_member(demo, fields)
    if stop:
        return stop
    with demo.lock:
        tactics = _quom_tactics_of(demo, uid)
        tactics.pop(fields.get('tacticsId', ''), None)
        _quom_save_store(demo)
    return _plain()


@plain(ALTAVO, 'AV_O_63')
def quom_run(demo, txid, fields):
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    with demo.lock:
        tactic = _quom_tactics_of(demo, demo.member['member_id']).get(fields.get('tacticsId', ''))
        pairs = list(tactic[1]) if tactic else None
    rows = [quom_stock(demo, s, 'run') for s in quompicks.picks(demo, pairs)] if pairs is not None else []
    return _plain(stocks=rows)


def _close_on(demo, symbol, day, salt):
    """(close, change, change in percent) of the stock's bar on `day`; made
    up around its base price when it has none."""
    bars = demo.daily_bars(symbol, 1, day) if symbol in demo.market.stocks else []
    if not bars or bars[-1][0] != day or not bars[-1][1]:
        return _spread(demo, symbol, salt)
    _, reference, _, _, _, close, _ = bars[-1]
    change = round(close - reference, 2)
    return close, change, round(change * 100 / reference, 2)


def _history_rows(demo, symbol, kind):
    """A strategy's last three triggers of the stock, each at that day's
    close."""
    rows = []
    for back in range(3):
        day = _day(demo, back)
        price, spread, rate = _close_on(demo, symbol, day, ('history', kind, back))
        rows.append({'datetime': day.strftime('%Y-%m-%d') + ' 09:30', 'symbol': symbol,
                     'type': str(kind or 1), 'price': '%.2f' % price, 'change': '%.2f' % spread,
                     'change_range': '%.2f' % rate,
                     # the stock-selection summary reads the signal keys
                     'closePrice': '%.2f' % price, 'pxSpread': '%.2f' % spread, 'pxSpreadRate': '%.2f' % rate})
    return rows


@plain(ALTAVO, 'AV_O_78')
def quom_history(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    kind = fields.get('type', '0')
    return _plain(stocks=_history_rows(demo, symbol, int(kind) if kind.isdigit() else 0))


@plain(ALTAVO, 'AV_O_104')
def quom_stock_history(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _altavo_check(demo, fields)
    return stop or _plain(stocks=_history_rows(demo, symbol, 3))


@plain(ALTAVO, 'AV_O_86')
def quom_single(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    if symbol not in demo.market.stocks:
        return _plain()
    entry = quom_stock(demo, symbol, 'single')
    del entry['stockNo']  # the client keys the record by the number it asked for
    return _plain(**entry)


@plain(ALTAVO, 'AV_O_89')
def quom_stock_text(demo, txid, fields):
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    return _plain(stocks=json.dumps([{'stockNo': s} for s in _picks(demo, 'text', 3)]))


# Codes one comparison takes at most (the client lists ten).
COMPARE_LIMIT = 20


def _compare_codes(fields):
    """The listed stocks of a comma-joined "stockNo", in order, once each."""
    codes = []
    for code in fields.get('stockNo', '').split(','):
        code = code.strip()
        if code and code not in codes:
            codes.append(code)
    return codes[:COMPARE_LIMIT]


def _compare_row(demo, symbol):
    figures = reports.selection_figures(demo, symbol)
    if not figures:
        return None
    return dict(stockNo=symbol, stockName=demo.market.stocks[symbol].get('Name', symbol), **figures)


@plain(ALTAVO, 'AV_O_91')
def quom_compare(demo, txid, fields):
    """The figures of the listed stocks in their order (stocks without a
    company are left out); a single stock comes with two of its industry's."""
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    codes = [c for c in _compare_codes(fields) if c in demo.market.stocks]
    if len(codes) == 1:
        codes += reports.peers(demo, codes[0])[:2]
    rows = [row for row in (_compare_row(demo, s) for s in codes) if row]
    return _plain(stocks=rows)


@plain(ALTAVO, 'AV_O_93')
def quom_report_url(demo, txid, fields):
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    codes = [c for c in _compare_codes(fields) if c in demo.market.stocks]
    if not codes:
        return _plain(MISSING_FIELD, demo.texts.get(MISSING_FIELD, ''))
    return _plain(message='report', url='http://127.0.0.1:%d/AltavoApi/report/%s.html' % (demo.http_port,
                                                                                        '_'.join(codes)))


@route('GET', ALTAVO, 'report', auth=False)
def quom_report_page(demo, rest, request):
    """The comparison report the export opens in a browser: one column per
    stock of the address ("2330_2317.html"), every figure of the comparison."""
    name = rest[0] if len(rest) == 1 else ''
    codes = [c for c in name[:-len('.html')].split('_') if c in demo.market.stocks] if name.endswith('.html') else []
    rows = [row for row in (_compare_row(demo, s) for s in codes[:COMPARE_LIMIT]) if row]
    if not rows:
        return NOT_FOUND
    keys = [k for k in rows[0] if k not in ('stockNo', 'stockName')]
    cell = lambda text: '<td>%s</td>' % html.escape(str(text))  # noqa: E731
    lines = ['<!DOCTYPE html>', '<html lang="zh-Hant"><head><meta charset="utf-8"><title>個股比較報告</title></head>',
             '<body><h1>個股比較報告</h1><table border="1">',
             '<tr><th></th>' + ''.join('<th>%s %s</th>' % (html.escape(r['stockNo']), html.escape(r['stockName']))
                                        for r in rows) + '</tr>']
    lines += ['<tr><th>%s</th>%s</tr>' % (html.escape(k), ''.join(cell(r[k]) for r in rows)) for k in keys]
    lines.append('</table></body></html>')
    return 200, '\n'.join(lines), 'text/html; charset=utf-8'


@plain(ALTAVO, 'AV_O_95')
def quom_ranking(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    stop = _altavo_check(demo, fields)
    if stop:
        return stop
    return _plain(stocks=[quom_stock(demo, s, 'rank') for s in [symbol] + _picks(demo, 'rank' + symbol, 2)
                          if s in demo.market.stocks])


# --- back office -------------------------------------------------------------------
# The demo account's day: pools, positions, and the day's requests and fills.
POOLS = ('2330', '2317', '2603')
# An order's type ("ot"): at its price, or at the market's.
LIMIT, MARKET = 'L', 'M'


def _positions(demo):
    rows = []
    for i, symbol in enumerate(POOLS[:2]):
        price = _price(demo, symbol)
        amount = (i + 1) * 2000
        cost = round(price * 0.95, 2)
        rows.append({'stock_code': symbol, 'stock_name': demo.market.stocks[symbol].get('Name', symbol),
                     'inventory_date': _day(demo).strftime('%Y%m%d'), 'price': '%.2f' % price,
                     'amt': '{:,}'.format(amount), 'amt_cost': '{:,.0f}'.format(amount * cost),
                     'avg_cost': '%.2f' % cost})
    return rows


def _held(demo, symbol):
    """Shares of `symbol` the demo account holds before its orders placed
    here: the position and the day's earlier fills."""
    shares = sum(int(row['amt'].replace(',', '')) for row in _positions(demo) if row['stock_code'] == symbol)
    for order in day_orders(demo)[1]:
        sides = {r.get('req'): r.get('bs') for r in order['requests']}
        side = list(sides.values())[-1] if sides else 'B'
        for fill in order['orderFills']:
            if fill.get('sym') == symbol:
                shares += int(fill['qty']) * 1000 * (1 if side == 'B' else -1)
    return shares


def day_orders(demo):
    """(transactions, account-state orders) of the demo account's day. Its
    orders are limit orders ("ot" "L") at the prices they name, but for the
    half-written one of the state, which names no price: a market order."""
    p1, p2 = _price(demo, '2330'), _price(demo, '2317')
    trans = [
        {'req': 'Q001', 'oid': 'O001', 'fn': 'N', 'bs': 'B', 'sym': '2330', 'ot': LIMIT, 'px': '%.2f' % p1,
         'qty': '5', 'err': ''},
        {'req': 'Q002', 'oid': 'O001', 'fn': 'R', 'bs': 'B', 'sym': '2330', 'act': 'Q', 'ot': LIMIT,
         'px': '%.2f' % p1, 'qty': '1', 'err': ''},
        {'req': 'Q003', 'oid': 'O002', 'fn': 'N', 'bs': 'S', 'sym': '2317', 'ot': LIMIT, 'px': '%.2f' % p2,
         'qty': '1'},
        {'req': 'Q004', 'oid': 'O003', 'fn': 'N', 'bs': 'B', 'sym': '2603', 'ot': LIMIT, 'px': '1', 'qty': '1',
         'err': 'insufficient funds'},
    ]
    state = [
        {'oid': 'O001', 'requests': [
            {'req': 'Q001', 'fn': 'N', 'bs': 'B', 'sym': '2330', 'ot': LIMIT, 'px': '%.2f' % p1, 'qty': '5',
             'pending': 'false'},
            {'req': 'Q002', 'fn': 'R', 'bs': 'B', 'sym': '2330', 'act': 'Q', 'ot': LIMIT, 'px': '%.2f' % p1,
             'qty': '1', 'pending': 'false'}],
         'orderFills': [{'oid': 'O001', 'sym': '2330', 'qty': '2', 'px': '%.2f' % p1, 'seq': '1'},
                        {'oid': 'O001', 'sym': '2330', 'qty': '1', 'px': '%.2f' % (p1 - 0.5), 'seq': '2'}]},
        {'oid': 'O002', 'requests': [{'req': 'Q003', 'fn': 'N', 'bs': 'S', 'sym': '2317', 'ot': LIMIT,
                                      'px': '%.2f' % p2, 'qty': '1'}],
         'orderFills': [{'oid': 'O002', 'sym': '2317', 'qty': '1', 'px': '%.2f' % p2, 'seq': '3'}]},
        {'oid': 'O009', 'requests': [{'req': 'Q999', 'fn': 'N', 'bs': 'B', 'sym': '2330', 'ot': MARKET}],
         'orderFills': [{'oid': 'O009', 'qty': '7', 'px': '1'}]},
    ]
    return trans, state


def _office(demo, txid, fields):
    if not _signed_in(demo, fields):
        return demo.reply(txid, TOKEN_EXPIRED)
    if txid == 'HVX_O_07':
        return demo.reply(txid, 0, poolList=[{'stock_code': s, 'stock_name': demo.market.stocks[s].get('Name', s),
                                              'market_type': '1'} for s in POOLS])
    if txid == 'HVX_O_08':
        return demo.reply(txid, 0, inventoryList=_positions(demo))
    if txid == 'HVX_O_09':
        needed = ('fn', 'bs', 'ex', 'ot', 'stock_code', 'px', 'qty', 'tif', 'tot', 'oid')
        if any(name not in fields for name in needed) or fields['fn'] not in ('N', 'C', 'R'):
            return demo.reply(txid, MISSING_FIELD)
        account = demo.broker_account_of(fields)
        if not account:
            return demo.reply(txid, MISSING_FIELD)
        with demo.lock:
            demo.order_count = getattr(demo, 'order_count', 0) + 1
            number = demo.order_count
        req = 'R%04d' % number
        messages = orders.book_of(demo, account).command(demo, req, fields, lambda s: _held(demo, s), POOLS)
        orders.publish(demo, account, messages)
        return demo.reply(txid, 0, req=req)
    if txid == 'HVX_O_10':
        account = demo.broker_account_of(fields)
        placed = orders.book_of(demo, account).transactions() if account else []
        return demo.reply(txid, 0, transList=day_orders(demo)[0] + placed)
    return demo.reply(txid, UNKNOWN_REQUEST)


@route('POST', HARVELIX, 'dataTrans.do', auth=False)
def back_office(demo, rest, request):
    if rest:
        return NOT_FOUND
    txid = request.form.get('txid', '')
    if txid not in ('HVX_O_07', 'HVX_O_08', 'HVX_O_09', 'HVX_O_10'):
        return 400, json.dumps({'result': str(UNKNOWN_REQUEST), 'message': demo.texts.get(UNKNOWN_REQUEST, '')})
    if txid == 'HVX_O_09':
        orders.count_command(demo)
    try:
        fields = envelope.open_request(demo.cut, txid, request.form.get('data', ''))
    except envelope.EnvelopeError:
        return 200, demo.reply(txid, 9203)
    return 200, _office(demo, txid, fields)


# --- trade state ---------------------------------------------------------------------
@route('POST', TRADE, 'auth', auth=False)
@writes
def trade_token(demo, rest, request):
    try:
        body = json.loads(request.body or '{}')
    except ValueError:
        return 400, json.dumps({'message': 'body must be JSON'})
    if not isinstance(body, dict) or not all(isinstance(body.get(k), str) for k in ('appId', 'appSecret')):
        return 400, json.dumps({'message': 'appId and appSecret wanted'})
    form = {'appId': body['appId'], 'appSecret': body['appSecret']}
    return demo.token_request(TRADE, form)


@route('POST', TRADE, 'api', 'state', 'account')
def account_state(demo, rest, request):
    if rest:
        return NOT_FOUND
    try:
        body = json.loads(request.body or '{}')
    except ValueError:
        return 400, json.dumps({'message': 'body must be JSON'})
    account = body.get('account') if isinstance(body, dict) else None
    if not isinstance(account, str):
        return 400, json.dumps({'message': 'account wanted'})
    placed = orders.state_of(demo, account)
    return 200, json.dumps({'data': day_orders(demo)[1] + placed})


# --- the treasure page's history ----------------------------------------------
# "PN_O_122" without a stock number: the history of both treasure lists, two
# earlier days per stock, newest first.
@plain(PLENDOR, 'PN_O_122')
def treasure_history(demo, txid, fields):
    symbol = fields.get('stockNo', '')
    if symbol:
        return treasure_stock(demo, txid, fields)
    stop = _member_check(demo, fields)
    if stop:
        return stop
    rows = []
    for back in (1, 2):
        for salt, count in (('treasure1', 4), ('treasure2', 3)):
            for s in _picks(demo, salt, count):
                entry = _treasure(demo, s, ('history', back))
                entry['time'] = _day(demo, back).strftime('%Y/%m/%d') + entry['time'][10:]
                rows.append(entry)
    return _plain(stocks=rows)
