"""The discipline ("setharyApi"), Voxa strategy ("voxaApi") and bond-strategy
("MarlowenApi") services: POST requests with the service's bearer token (the
registry answers 401 for a missing or foreign one). Replies are deterministic
for the seed and the clock and describe real securities of media/stock.txt."""
import datetime
import json

import bonds
import feeds
import market
from api import datasets
from api.trades import minute_bars
from faults import NOT_FOUND
from registry import fault_kind, route

SETHARY, VOXA, MARLOWEN = 'setharyApi', 'voxaApi', 'MarlowenApi'
LONG_IDS = ('903', '904')


def _json(value):
    return 200, json.dumps(value, ensure_ascii=False)


def _symbols(demo):
    """The common stocks: four-digit symbols."""
    return sorted(s for s in demo.market.stocks if len(s) == 4 and s.isdigit())


def _picks(demo, salt, count):
    """`count` stocks chosen by the seed for `salt`, in symbol order."""
    rng = demo.market._rng(salt, 'picks')
    return sorted(rng.sample(_symbols(demo), min(count, len(demo.market.stocks))))


def _day(demo, back=0):
    day = demo.last_bar_day()
    while back:
        day -= datetime.timedelta(days=1)
        if day.weekday() < 5:
            back -= 1
    return day


def _quote(demo, symbol, salt, back=0, minute=None):
    """(price, change, change range) of a stock on the trading day `back`
    days before the last bar day: today's the last trade of its tape at
    `minute` of the session (so far when None, as the quote feed has it),
    an earlier day's close. A symbol without a walk gets a fixed made-up
    price."""
    if symbol not in demo.market.stocks:
        rng = demo.market._rng(symbol, salt)
        change = round(50.0 * rng.uniform(-0.05, 0.05), 2)
        return 50.0, change, round(change * 2, 2)
    day = _day(demo, back)
    found, last = demo.session(symbol)
    if found and found.day == day:
        i = last if minute is None else min(last, found.traded(minute - market.OPEN_MINUTE, 59))
        price, reference = found.prices[i], found.reference
    else:
        bars = demo.daily_bars(symbol, 1, day)
        bar = bars[-1] if bars else (day, demo.market.base_price(symbol)) + (demo.market.base_price(symbol),) * 4
        price, reference = bar[5], bar[1]
    change = round(price - reference, 2)
    return round(price, 2), change, round(change * 100 / reference, 2) if reference else 0.0


def _volume(demo, symbol):
    """The stock's volume so far, as its quote tells it."""
    found, last = demo.session(symbol)
    return found.totals[last] if found else 0


def _history(demo, symbol, strategy_id, back, salt='history', seconds=False):
    """A signal of a strategy's history. The strategy service stamps it to
    the minute ("YYYYMMDDhhmm"); the discipline service to the second."""
    rng = demo.market._rng(symbol, salt, strategy_id, back)
    day = _day(demo, back)
    hour, minute = divmod(demo.signal_minute(day, (9 + back % 4) * 60 + rng.randrange(60)), 60)
    stamp = day.strftime('%Y%m%d') + '%02d%02d' % (hour, minute)
    if seconds:
        stamp += '%02d' % rng.randrange(60)
    price, change, rate = _quote(demo, symbol, (salt, strategy_id, back), back, hour * 60 + minute)
    return {'datetime': stamp,
            'symbol': symbol, 'id': strategy_id, 'strategy_id': strategy_id,
            'name': demo.market.stocks.get(symbol, {}).get('Name', symbol),
            'price': '%.2f' % price, 'change': '%.2f' % change, 'change_range': '%.2f' % rate,
            'attack_m': '%.1f' % rng.choice([0.5, 1.0, 1.5, 2.0, 2.5, 3.5]),
            'volume_p': '%.1f' % rng.uniform(0.5, 4), 'current_match': 'Y' if back == 0 else 'N'}


def _body_symbols(request):
    try:
        symbols = json.loads(request.body or '{}').get('symbols', [])
    except (ValueError, AttributeError):
        return None
    if not isinstance(symbols, list) or not all(isinstance(s, str) for s in symbols):
        return None
    return symbols


def _bad_body():
    return 400, json.dumps({'message': 'body must be {"symbols":[...]}'})


# --- discipline service ---------------------------------------------------------
def _strategy_stocks(demo, strategy_id):
    """The stocks a discipline strategy holds today. The day's signals are
    of these: a signal of a stock the strategy does not hold is a left-over
    that the pool pages dim and hide."""
    return _picks(demo, 'logic' + strategy_id, 5)


@route('POST', SETHARY, 'api', 'logic', 'strategy')
def logic_strategy(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    rows = []
    for symbol in _strategy_stocks(demo, rest[0]):
        price, change, rate = _quote(demo, symbol, 'logic', 0, market.OPEN_MINUTE + 5)
        # Digits, date first, as the strategy pages read it.
        rows.append({'symbol': symbol, 'datetime': _day(demo).strftime('%Y%m%d') + '090500',
                     'price': '%.2f' % price, 'change': '%.2f' % change, 'change_range': '%.2f' % rate})
    return _json({'data': rows})


def _signal_rules(demo):
    """The rule ids the client's display texts name: text 40000 holds their
    count, rule k its id in text 40002 + 3k."""
    try:
        count = int(demo.texts.get(40000, '0'))
    except ValueError:
        count = 0
    rules = []
    for k in range(count):
        rule = demo.texts.get(40002 + 3 * k)
        if not rule:
            break
        rules.append(rule)
    return rules


@route('POST', SETHARY, 'api', 'logic', 'history')
def logic_history(demo, rest, request):
    """A stock's signals of the rules the induction page names, one a day
    for the last three trading days."""
    if len(rest) != 1:
        return NOT_FOUND
    rules = _signal_rules(demo) or ['D1']
    rng = demo.market._rng(rest[0], 'logichistory')
    return _json({'data': [_history(demo, rest[0], rng.choice(rules), back) for back in range(3)]})


@route('POST', SETHARY, 'api', 'logic', 'history', 'strategy')
def logic_strategy_history(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    days = int(request.query.get('days', '5')) if request.query.get('days', '5').isdigit() else 5
    # Today's signals are of the strategy's stocks; earlier days' of others.
    today = _strategy_stocks(demo, rest[0])[:3]
    picks = _picks(demo, 'logichistory' + rest[0], 3)
    return _json({'data': [_history(demo, s, rest[0], back, seconds=True)
                           for back in range(min(days, 5)) for s in (today if back == 0 else picks)]})


@route('POST', SETHARY, 'api', 'logic', 'today', 'strategy')
def logic_today(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    return _json({'data': [_history(demo, s, rest[0], 0, seconds=True) for s in _strategy_stocks(demo, rest[0])[:4]]})


# A breakout mark's high and low span the stock's bars of this many trading
# days up to the mark's day.
MARK_DAYS = 10


def _mark(demo, symbol, kind, back):
    day = _day(demo, back)
    bars = demo.daily_bars(symbol, MARK_DAYS, day)
    if bars:
        high, low = max(b[3] for b in bars), min(b[4] for b in bars)
    else:
        # A day before the walk's origin: around the base price.
        rng = demo.market._rng(symbol, 'mark', kind, back)
        price = demo.market.base_price(symbol)
        high, low = price * rng.uniform(1.02, 1.15), price * rng.uniform(0.85, 0.98)
    return {'type': kind, 'date': day.strftime('%Y%m%d'), 'high': '%.2f' % high, 'low': '%.2f' % low}


HIGH_LOW_MARKETS = ('Y9999', 'OTC99', 'TXF')


@route('POST', SETHARY, 'api', 'logic', 'highLow')
def logic_high_low(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    symbol = rest[0]
    # The two market indexes and TXF have marks too (the Zorva overview's
    # induction summaries).
    if symbol not in demo.market.stocks and symbol not in HIGH_LOW_MARKETS:
        return 404, json.dumps({'message': 'unknown symbol'})
    # The first two entries are the year's and the month's extremes; the
    # marks follow newest first.
    marks = [{'type': 'Y', 'high': '0', 'low': '0'}, {'type': 'M', 'high': '0', 'low': '0'}]
    marks += [_mark(demo, symbol, kind, back) for back, kind in ((1, 'H'), (5, 'L'), (10, 'H'))]
    return _json({'symbol': symbol, 'datas': marks})


@route('POST', SETHARY, 'api', 'logic', 'highLow', 'match')
def logic_high_low_match(demo, rest, request):
    symbols = _body_symbols(request)
    if symbols is None:
        return _bad_body()
    rows = []
    for symbol in symbols:
        if symbol not in demo.market.stocks:
            continue
        price, change, rate = _quote(demo, symbol, 'match')
        first, second = ('H', 'L') if demo.market._rng(symbol, 'order').random() < 0.5 else ('L', 'H')
        rows.append({'symbol': symbol, 'name': demo.market.stocks[symbol]['Name'], 'close': '%.2f' % price,
                     'change': '%.2f' % change, 'change_range': '%.2f' % rate, 'volume': str(_volume(demo, symbol)),
                     'mark1': _mark(demo, symbol, first, 3), 'mark2': _mark(demo, symbol, second, 8)})
    return _json({'data': rows})


# --- Voxa: EMA, strategy matches, long/short ------------------------------------
# The 30-minute EMA spans the days of the 30-minute history; the others
# yesterday and today.
EMA_DAYS = {30: 5}


def _ema_minutes(demo, minutes):
    """(day, hhmm) of the minute EMA points: the whole sessions of the days
    before (yesterday, or four days for 30 minutes), then today's up to the
    last finished step (the whole session after the close), each at the end
    of its step."""
    now = demo.now()
    today = _day(demo)
    done = market.CLOSE_MINUTE
    if today == now.date():
        done = min(done, now.hour * 60 + now.minute)
    points = []
    days = [(_day(demo, back), market.CLOSE_MINUTE) for back in range(EMA_DAYS.get(minutes, 2) - 1, 0, -1)]
    for day, last in days + [(today, done)]:
        t = market.OPEN_MINUTE + minutes
        while t <= last:
            points.append((day, '%02d%02d' % (t // 60, t % 60)))
            t += minutes
    return points


EMA23_DAYS = 999
EMA_PERIOD = 23


def _ema(demo, symbol, minutes):
    price = demo.market.base_price(symbol) if symbol in demo.market.stocks else None
    if price is None:
        return 404, json.dumps({'message': 'unknown symbol'})
    rows = []
    if minutes:
        # The line over the stock's own minute bars (the bars the minute
        # K-line requests give), moving 2/(EMA_PERIOD + 1) of the way to the
        # close of each step's last minute.
        points = _ema_minutes(demo, minutes)
        ends = {day: int(hhmm[:2]) * 60 + int(hhmm[2:]) for day, hhmm in points}  # each day's last point
        # A bar is keyed by the end of its minute, as the points are;
        # today's are the quote feed's own path, as the chart's minutes are.
        today = _day(demo)
        closes = {day: {bar['hhmm']: float(bar['close'])
                        for bar in (minute_bars(demo, symbol, 1) if day == today else
                                    minute_bars(demo, symbol, 1, range(market.OPEN_MINUTE, end), day))}
                  for day, end in ends.items()}
        value = None
        for day, hhmm in points:
            close = closes[day].get(hhmm)
            if close is None:
                continue
            value = close if value is None else value + (close - value) * 2 / (EMA_PERIOD + 1)
            rows.append({'date': day.strftime('%Y%m%d'), 'hhmm': hhmm, 'ema': '%.2f' % value})
    else:
        # The service's 23-day line over every day the K-line request serves
        # (up to 999), each point moving 1/23 of the way to the day's close.
        value = None
        for bar in demo.daily_bars(symbol, EMA23_DAYS):
            close = bar[5]
            value = close if value is None else value + (close - value) / 23
            rows.append({'date': bar[0].strftime('%Y%m%d'), 'ema23': '%.2f' % value})
    return _json({'data': rows})


@route('POST', VOXA, 'api', 'ema', '23')
def ema23(demo, rest, request):
    return _ema(demo, rest[0], 0) if len(rest) == 1 else (404, '{}')


@route('POST', VOXA, 'api', 'ema', '30mk')
def ema30(demo, rest, request):
    return _ema(demo, rest[0], 30) if len(rest) == 1 else (404, '{}')


@route('POST', VOXA, 'api', 'ema', '5mk')
def ema5(demo, rest, request):
    return _ema(demo, rest[0], 5) if len(rest) == 1 else (404, '{}')


def _matches(demo, symbols, salt):
    rows = []
    for symbol in symbols:
        if symbol not in demo.market.stocks:
            continue
        rng = demo.market._rng(symbol, salt)
        rows.append({'symbol': symbol, 'strategy_id': rng.choice(['901', '902', '905']),
                     'current_match': 'Y' if rng.random() < 0.5 else 'N'})
    return rows


@route('POST', VOXA, 'api', 'strategy', 'strategy0905Match')
def strategy0905(demo, rest, request):
    symbols = _body_symbols(request)
    if symbols is None:
        return _bad_body()
    return _json({'data': _matches(demo, symbols, '0905')})


@route('POST', VOXA, 'api', 'strategy', 'strategyLongShortSymbolMatch')
def long_short_symbol_match(demo, rest, request):
    symbols = _body_symbols(request)
    if symbols is None:
        return _bad_body()
    rows = []
    for symbol in symbols:
        if symbol in demo.market.stocks:
            rng = demo.market._rng(symbol, 'longshort')
            rows.append({'symbol': symbol, 'strategy_ids': sorted(rng.sample(['903', '904', '910', '911'], 2))})
    return _json({'data': rows})


@route('POST', VOXA, 'api', 'strategy', 'history')
def strategy_history(demo, rest, request):
    if len(rest) != 2:
        return NOT_FOUND
    symbol, strategy_id = rest
    return _json({'data': [_history(demo, symbol, strategy_id, back) for back in range(3)]})


@route('POST', VOXA, 'api', 'strategy', 'strategyLongShort', 'history', 'symbol')
def long_short_history_symbol(demo, rest, request):
    """The long/short signals of a stock, with today's triggers of the codes
    the other histories leave out (903 to 906 and 911) and an end-of-day row
    ("1400")."""
    if len(rest) != 1:
        return NOT_FOUND
    rows = [_history(demo, rest[0], '903', back) for back in range(2)]
    for i, strategy_id in enumerate(('904', '905', '906', '911')):
        row = _history(demo, rest[0], strategy_id, 0, 'today')
        at = demo.signal_minute(_day(demo), (9 + i) * 60 + (17 * i + 11) % 60)
        row['datetime'] = row['datetime'][:8] + '%02d%02d' % divmod(at, 60)
        rows.append(row)
    if datetime.datetime.combine(_day(demo), datetime.time(14), market.TAIWAN) <= demo.now():
        closing = _history(demo, rest[0], '905', 0, 'close')
        closing['datetime'] = closing['datetime'][:8] + '1400'
        rows.append(closing)
    return _json({'data': rows})


@route('POST', VOXA, 'api', 'strategy', 'strategyLongShort', 'history')
def long_short_history(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    picks = _picks(demo, 'lshistory' + rest[0], 3)
    return _json({'data': [_history(demo, s, rest[0], i) for i, s in enumerate(picks)]})


def _state_entry(demo, symbol, strategy_id, back):
    day = _day(demo, back).strftime('%Y%m%d')
    return {'date': day, 'hhmm': '%02d%02d' % (9 + back, 5 * back), 'strategy_id': strategy_id,
            'symbol': symbol}


# Ends of the 30-minute slots, the keys of the wave-band bars.
SLOT_ENDS = ('0930', '1000', '1030', '1100', '1130', '1200', '1230', '1300', '1330')
# Each trailing-stop rate (the path's last part) moves the short side's log.
RATE_SHIFT = {'5': 0, '7': 2, '10': 4}


def _wave_entry(demo, symbol, strategy_id, back, slot):
    return {'date': _day(demo, back).strftime('%Y%m%d'), 'hhmm': SLOT_ENDS[slot % len(SLOT_ENDS)],
            'strategy_id': strategy_id, 'symbol': symbol}


@route('POST', VOXA, 'api', 'strategy', 'strategyLongShort')
def long_short_state(demo, rest, request):
    """Long matches ("903" long, "904" short) and the short side's buy/sell
    log ("905" buy, "906" sell; status 1 done, 0 pending) on 30-minute slot
    ends of the last five days; the log moves with the trailing-stop rate."""
    if len(rest) != 2:
        return NOT_FOUND
    symbol = rest[0]
    shift = RATE_SHIFT.get(rest[1], 2)
    longs = [('903', 1, 1), ('904', 2, 5), ('903', 3, 2), ('904', 4, 6), ('903', 0, 0)]
    logs = [('905', 1, 1, 3 + shift), ('906', 1, 2, 6 + shift), ('905', 0, 3, 4 + shift), ('906', 1, 4, 1 + shift)]
    reply = {'symbol': symbol,
             'long_matchs': [_wave_entry(demo, symbol, sid, back, slot) for sid, back, slot in longs],
             'short_buysell_logs': [dict(_wave_entry(demo, symbol, sid, back, slot), status=str(status))
                                    for sid, status, back, slot in logs]}
    if symbol not in ('2330',) and demo.market._rng(symbol, 'shorts').random() < 0.7:
        reply['short_matchs'] = [_state_entry(demo, symbol, '904', 1)]
    return _json(reply)


@route('POST', VOXA, 'api', 'strategy', 'historyToday')
def history_today(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    picks = _picks(demo, 'histtoday' + rest[0], 4)
    return _json({'data': [_history(demo, s, rest[0], 0) for s in picks]})


@route('POST', VOXA, 'api', 'strategy', 'strategyLongShortList')
def long_short_list(demo, rest, request):
    if len(rest) != 2:
        return NOT_FOUND
    strategy_id = rest[0]
    rows = []
    for i, symbol in enumerate(_picks(demo, 'lslist' + strategy_id, 4)):
        if i == 3:
            rows.append({'symbol': symbol})  # one member: a stock without a recent signal
            continue
        entries = [dict(_state_entry(demo, symbol, sid, b), current_match='Y' if b == 1 else 'N')
                   for b, sid in ((2, '903'), (1, strategy_id))]
        key = 'long_matchs' if strategy_id in LONG_IDS else 'short_buysell_logs'
        rows.append({'symbol': symbol, key: entries})
    return _json({'data': rows})


# --- Voxa: cowbear and joker ------------------------------------------------------
def _multiples(request):
    """The query's multiples must be numbers; today, when present, Y or N."""
    try:
        float(request.query['down_m'])
        float(request.query['up_m'])
    except (KeyError, ValueError):
        return False
    return request.query.get('today', 'N') in ('Y', 'N')


def _bad_query():
    return 400, json.dumps({'message': 'down_m and up_m must be numbers'})


@route('POST', VOXA, 'api', 'cowbear', 'history')
def cowbear_history(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    if not _multiples(request) or 'today' not in request.query:
        return _bad_query()
    count = 1 if request.query['today'] == 'Y' else 3
    return _json({'data': [_history(demo, rest[0], '801', b, 'cowbear') for b in range(count)]})


def _type_stocks(demo, strategy_id):
    """The stocks of a signal type today: those the data center's list of
    that type names (api/strategy/cowbear/type), drawn for the others."""
    if strategy_id in datasets.COWBEAR_TYPES:
        return datasets.cowbear_symbols(demo, strategy_id)[:4]
    return _picks(demo, 'cowtype' + strategy_id, 4)


def _type_rows(demo, strategy_id, with_histories):
    rows = []
    for i, symbol in enumerate(_type_stocks(demo, strategy_id)):
        row = _history(demo, symbol, strategy_id, 0, 'cowtype')
        row['icon'] = strategy_id[:1] if i % 2 == 0 else '0'
        if with_histories and i < 2:
            row['historys'] = _history(demo, symbol, strategy_id, 1, 'cowtype')
        rows.append(row)
    return rows


@route('POST', VOXA, 'api', 'cowbear', 'typeAllDayAndHistory')
def cowbear_type_all_day(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    if not _multiples(request):
        return _bad_query()
    return _json({'data': _type_rows(demo, rest[0], True)})


@route('POST', VOXA, 'api', 'cowbear', 'typeAndHistory')
def cowbear_type_opening(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    if not _multiples(request):
        return _bad_query()
    return _json({'data': _type_rows(demo, rest[0], False)})


@route('POST', VOXA, 'api', 'cowbear', 'history', 'type')
def cowbear_history_by_type(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    if not _multiples(request):
        return _bad_query()
    picks = _picks(demo, 'cowhist' + rest[0], 3)
    return _json({'data': [_history(demo, s, rest[0], i, 'cowbear') for i, s in enumerate(picks)]})


@route('POST', VOXA, 'api', 'cowbear', 'match')
def cowbear_match(demo, rest, request):
    try:
        body = json.loads(request.body or '')
    except ValueError:
        return 400, json.dumps({'message': 'body is not JSON'})
    symbols = body.get('symbols', []) if isinstance(body, dict) else []
    if not isinstance(symbols, list):
        return 400, json.dumps({'message': 'symbols must be a list'})
    rows = [_cowbear_match_row(demo, s) for s in symbols if isinstance(s, str) and s in demo.market.stocks]
    return _json(rows)  # a bare array


def _cowbear_match_row(demo, symbol):
    """A stock's match: its icon and the day's figures the lists show: the
    attack multiple and the estimated volume its long/short topic
    publishes, the traded volume, price and change of its quote."""
    rng = demo.market._rng(symbol, 'cowmatch')
    price, _, rate = _quote(demo, symbol, 'cowmatch')
    sim, day, minute = feeds.stock_session(demo, symbol)
    published = feeds.long_short_content(sim, day, minute)
    volume = _volume(demo, symbol)
    return {'symbol': symbol, 'icon': rng.choice(['8', '9']), 'attack_m': published['attack_m'],
            'volume_p': str(max(volume, int(published['volume_p']))), 'volume': str(volume), 'price': '%.2f' % price,
            'change_range': '%.2f' % rate}


@route('POST', VOXA, 'api', 'cowbear', 'kline')
def cowbear_kline(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    rng = demo.market._rng(rest[0], 'cowkline')
    # Icon "1" marks a long signal day, "2" a short one.
    return _json({'data': [{'icon': rng.choice(['1', '2']), 'date': _day(demo, b).strftime('%Y%m%d')}
                           for b in (41, 30, 22, 9, 6, 2)]})


@route('POST', VOXA, 'api', 'strategy', 'joker', 'match')
def joker_match(demo, rest, request):
    symbols = _body_symbols(request)
    if symbols is None:
        return _bad_body()
    return _json({'data': _matches(demo, symbols, 'joker')})


@route('POST', VOXA, 'api', 'strategy', 'joker', 'history')
def joker_history(demo, rest, request):
    if len(rest) == 2:  # a stock's history of one joker strategy
        return _json({'data': [_history(demo, rest[0], rest[1], b, 'joker') for b in range(2)]})
    if len(rest) == 1:  # the history of a joker strategy
        picks = _picks(demo, 'jokerhist' + rest[0], 3)
        return _json({'data': [_history(demo, s, rest[0], i, 'joker') for i, s in enumerate(picks)]})
    return NOT_FOUND


@route('POST', VOXA, 'api', 'strategy', 'joker', 'historyToday')
def joker_history_today(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    rows = []
    for i, symbol in enumerate(_picks(demo, 'jokertoday' + rest[0], 3)):
        row = _history(demo, symbol, rest[0], 0, 'joker')
        row['icon'] = '0' if i == 1 else rest[0][:1]
        rows.append(row)
    return _json({'data': rows})


# --- bond-strategy service -------------------------------------------------------
def _bond_strategy(demo, bond):
    t = demo.texts
    rng = demo.market._rng(bond.code, 'bond')
    conversion = bonds.conversion_price(demo.market, bond)
    price, value, close, premium, before = bonds.at_clock(demo, bond)
    stock = demo.market.stocks[bond.stock]['Name']
    days = bond.milestones()
    # The bond's change and lots so far and its stock's change, as their
    # quotes give them: from the tapes at the clock (a bond not listed yet
    # has traded nothing).
    stock_tape, i = demo.session(bond.stock)
    stock_change = stock_tape.prices[i] - stock_tape.reference if stock_tape else 0.0
    day, minute, second = market.session_cut(demo.now())
    traded = bonds.tape_of(demo.market, bond, day)
    lots = traded.totals[traded.traded(minute, second)] if traded else 0
    return {t[10001]: bond.code, t[10002]: bond.name, t[10003]: bond.stock, t[10004]: stock,
            t[10005]: days['approved'].isoformat(),
            t[10012]: '%.2f' % premium, t[10013]: '%.2f' % conversion,
            t[10014]: '%.2f' % close, t[10015]: '%.2f' % (rng.uniform(-2, 2), close - before if traded else 0.0)[1],
            t[10017]: str((rng.randrange(5, 900), lots)[1]),
            t[10018]: '%.2f' % value, t[10019]: '%.2f' % price, t[10021]: str(rng.randrange(1000, 20000)),
            t[10010]: days['listed'].isoformat(), t[10023]: 'Y', t[10024]: 'N', t[10025]: 'Y',
            t[10036]: '%.2f' % bond.issue_price, t[10037]: str(bond.amount // 100), t[10040]: str(bond.years),
            t[10061]: '%.1f' % rng.uniform(0, 5),
            t[10062]: '低溢價',
            # The offering's days (received, effective, the book-building
            # period from 10008 to 10009), figures and flags the lists draw.
            t[10006]: days['received'].isoformat(), t[10007]: days['effective'].isoformat(),
            t[10008]: days['bidding'][0].isoformat(), t[10009]: days['bidding'][1].isoformat(),
            t[10011]: bond.conversion_stop().isoformat(),
            # Figures from the tapes take the draws they once took: the
            # figures after them stay.
            t[10016]: '%.2f' % (rng.uniform(-2, 2), before)[1],
            t[10020]: '%.2f' % (rng.randrange(-5, 6), stock_change)[1],
            t[10022]: '%.4f' % rng.uniform(0, 0.5), t[10026]: 'Y' if rng.random() < 0.5 else 'N',
            t[10027]: 'Y' if rng.random() < 0.5 else 'N', t[10028]: 'N',
            t[10030]: 'Y' if rng.random() < 0.5 else 'N'}


BEFORE_LISTING = ('A101', 'A102', 'A103')


def _fewer_by(key, reverse=False, drop=1):
    """The first rows by `key` but `drop` (one row stays): what a filter of
    the asset-swap list keeps."""
    def pick(t, rows):
        ordered = sorted(rows, key=lambda r: key(t, r), reverse=reverse)
        return ordered[:max(1, len(ordered) - drop)]
    return pick


# The asset-swap lists: all bonds, the cheapest, the best yielding (the
# conversion ratio 10022 standing in), the nearest to maturity (its stop-
# conversion day 10011) and the most traded.
AS_PICKS = {
    'A202': _fewer_by(lambda t, r: float(r[t[10014]])),
    'A203': _fewer_by(lambda t, r: float(r[t[10022]]), reverse=True),
    'A204': _fewer_by(lambda t, r: (r[t[10011]], r[t[10001]]), drop=2),
    'A205': _fewer_by(lambda t, r: int(r[t[10017]]), reverse=True, drop=2),
}


@route('POST', MARLOWEN, 'api', 'logic', 'strategy')
def bond_strategies(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    # The strategies of the lists before listing ("A101" to "A103") pick the
    # issues still to list; the others every listed bond, in the order of
    # the strategy group's draw.
    day = demo.last_bar_day()
    strategy = rest[0][:4]
    listed = bonds.pending(day) if strategy in BEFORE_LISTING else bonds.listed(day)
    demo.market._rng(strategy, 'bondpicks').shuffle(listed)
    rows = [_bond_strategy(demo, b) for b in listed]
    if strategy in AS_PICKS:
        rows = AS_PICKS[strategy](demo.texts, rows)
    return _json({'data': rows})


# What the "figurenames" kind puts in the naming cells, in turn: the
# extreme figures a reply may carry where a code or a name belongs.
FIGURE_NAMES = ('inf', '1e308', '3000000000', 'NaN', '0', '-1')


@fault_kind((MARLOWEN, 'api', 'logic', 'strategy'), 'figurenames')
def bond_strategies_figure_names(demo, txid):
    """Every listed bond, each row's stock code (10003) and every other
    row's stock name (10004) a figure (FIGURE_NAMES) in place of text."""
    t = demo.texts
    rows = [_bond_strategy(demo, b) for b in bonds.listed(demo.last_bar_day())]
    for i, row in enumerate(rows):
        row[t[10003]] = FIGURE_NAMES[i % len(FIGURE_NAMES)]
        if i % 2:
            row[t[10004]] = FIGURE_NAMES[(i + 1) % len(FIGURE_NAMES)]
    return _json({'data': rows})


def _main_force(demo, symbol):
    """(average buying price, net amount in NT$ thousands, lots bought, lots
    sold, brokers) of the stock's main force on the day: the 15 branches
    that bought the most net and the 15 that sold the most, as its own
    top-15 reply (api/broker/buysellTop15, one day) lists them."""
    bought_rows, sold_rows = datasets.top15(demo, symbol, 1)
    bought = sum(int(r['total']) for r in bought_rows) // 1000
    sold = -sum(int(r['total']) for r in sold_rows) // 1000
    amount = sum(float(r['amount']) for r in bought_rows + sold_rows) / 1000
    shares = sum(int(r['buy_volume']) for r in bought_rows)
    average = sum(float(r['buy_amount']) for r in bought_rows) / shares if shares else 0.0
    return average, amount, bought, sold, len(bought_rows)


# The main-force lists: D101 the stocks whose main force bought the most of
# the day's volume, D102 those it put the most money into.
MAIN_FORCE_ORDER = {'D101': lambda figures, volume: (figures[2] - figures[3]) / float(volume) if volume else 0.0,
                    'D102': lambda figures, volume: figures[1]}
MAIN_FORCE_PICKS = 3


@route('POST', MARLOWEN, 'api', 'logic', 'broker', 'strategy')
def broker_strategy(demo, rest, request):
    """Three stocks the main force bought net: the first of its order for
    D101 and D102, the seed's for another strategy."""
    if len(rest) != 1:
        return NOT_FOUND
    t = demo.texts
    order = MAIN_FORCE_ORDER.get(rest[0])
    candidates = [no for no, _, _ in datasets.stocks(demo) if no not in demo.market.emerging]
    if not order:
        candidates = _picks(demo, 'broker' + rest[0], 12)
    figures = {}
    for symbol in candidates:
        found = _main_force(demo, symbol)
        if found[2] > found[3]:
            figures[symbol] = found
    ranked = sorted(figures, key=lambda s: (-order(figures[s], demo.daily_bars(s, 1)[-1][6]), s)) if order \
        else sorted(figures)
    rows = []
    for symbol in ranked[:MAIN_FORCE_PICKS]:
        average, amount, bought, sold, brokers = figures[symbol]
        rows.append({'symbol': symbol, 'datetime': _day(demo).strftime('%Y-%m-%d'),
                     t[10031]: '%.2f' % average, t[10032]: '%.0f' % amount,
                     t[10033]: str(bought), t[10034]: str(sold), t[10035]: str(brokers)})
    return _json({'data': rows})


@route('POST', MARLOWEN, 'api', 'logic')
def bond_strategy(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    # A bond's own strategy, or for a strategy id its first bond.
    bond = bonds.find(rest[0]) or bonds.listed(demo.last_bar_day())[0]
    return _json(_bond_strategy(demo, bond))
