"""Trade details, minute bars, per-minute buy/sell, news, calendars and the
symbol-list requests (match, quote, buy/sell, estimated volume, minute bars,
best five, high/low) of the data-center API.

Data are drawn from the market walk of demo/market.py, so one symbol gives
the same figures on every call of one day."""
import datetime
import json

import bonds
import feeds
import market
from faults import NOT_FOUND
from registry import data_set, route

API = 'nydra2-api'
# Display texts that list the calendars' kind names, as the client reads them.
MARKET_KINDS_TEXT = 174
STOCK_KINDS_TEXT = 175
# How many of text 175's names the corporate calendar itself uses.
CORPORATE_KINDS = 7
NEWS_SOURCES = ('中央社', '工商時報', '經濟日報', '鉅亨網')
NEWS_HEADLINES = ('營收創高', '法說會釋利多', '外資連買', '股價回檔', '獲利優於預期', '擴大資本支出', '董事會通過配息',
                  '新產品出貨', '投信加碼', '接獲大單', '產能滿載', '庫存去化')
# The market's news come every 37 minutes, one stock's a few times a day.
MARKET_NEWS_MINUTES = 37
STOCK_NEWS_MINUTES = 317


def dumps(value):
    # Compact, as the service writes its replies.
    return json.dumps(value, ensure_ascii=False, separators=(',', ':'))


def today(demo):
    return demo.now().date()


def session_minutes(demo, symbol=None):
    """Minutes of today's session up to now (none before the open); the
    emerging board's session runs to 15:00."""
    now = demo.now()
    minute = min(now.hour * 60 + now.minute, demo.market.close_minute(symbol))
    return list(range(market.OPEN_MINUTE, max(market.OPEN_MINUTE, minute)))


def hhmm(minute):
    return '%02d%02d' % (minute // 60, minute % 60)


def reference_of(demo, symbol):
    bars = demo.daily_bars(symbol, 1)
    return bars[-1][1] if bars else demo.market.base_price(symbol)


def future_minute_bars(demo, symbol, period):
    """TXF's and a stock future's bars of `period` minutes over today's
    session so far, from the tapes their quotes and trade details are cut
    from (TXF's day session; a stock future's at its stock's clock); None
    for another symbol."""
    if symbol == 'TXF':
        sim, day, minute, _ = feeds.txf_session(demo, False)
        return feeds.tape_history_bars(sim.tape, day, minute, period, sim.open_minute) if sim and sim.tape else []
    stock = demo.market.futures.get(symbol, {}).get('StockNo')
    if stock not in demo.market.stocks:
        return None
    found, _ = demo.session(stock)
    future = demo.market.future_tape(symbol, found.day) if found else None
    if not future:
        return []
    _, minute, _ = market.session_cut(demo.now(), demo.market.close_minute(stock))
    return feeds.tape_history_bars(future, future.day, minute, period)


def minute_bars(demo, symbol, period, minutes=None, day=None):
    """Bars of `period` minutes over today's session so far (or over the
    given minutes of another `day`). A stock's and an index's are its tape's
    minutes over at the clock: their trades are the ones the quote and its
    day's high and low were made of. The minute the clock is in is not over
    yet: its trades come by the feed. A bar's "price" is its traded value
    (NT$)."""
    if minutes is None and day is None:
        futures = future_minute_bars(demo, symbol, period)
        if futures is not None:
            return futures
    if minutes is None and day is None and demo.market.has_tape(symbol):
        found, _ = demo.session(symbol)
        _, minute, _ = market.session_cut(demo.now(), demo.market.close_minute(symbol))
        return feeds.tape_history_bars(found, found.day, minute, period) if found else []
    if minutes is not None and day is not None and demo.market.has_tape(symbol):
        # A whole day past (the callers ask its whole session): its tape's.
        found = demo.market.tape(symbol, day)
        if found:
            return feeds.tape_history_bars(found, day, found.minutes, period)
    day = day or today(demo)
    etf = symbol in demo.market.etfs
    emerging = symbol in demo.market.emerging
    reference = reference_of(demo, symbol)
    rng = demo.market._rng(symbol, 'minutes', day.isoformat())
    up, down = market.price_limits(reference, etf, emerging)
    price = reference
    bars = []
    for minute in minutes if minutes is not None else session_minutes(demo, symbol):
        o = price
        price = min(up, max(down, market.tick_size(price, etf),
                            market.round_tick(price * (1 + rng.gauss(0, 0.0015)), etf)))
        h = max(o, price) + market.tick_size(price, etf) * rng.randint(0, 2)
        low = min(o, price) - market.tick_size(price, etf) * rng.randint(0, 2)
        volume = rng.randint(1, 400)
        if emerging:
            volume = volume * 1000 + rng.randrange(0, 1000, 100)  # shares
        bars.append((minute, o, min(h, up), max(low, down), price, volume))
    out = []
    for start in range(0, len(bars), period):
        group = bars[start:start + period]
        volume = sum(b[5] for b in group)
        close = group[-1][4]
        out.append({'date': day.strftime('%Y%m%d'), 'hhmm': hhmm(group[-1][0] + 1),
                    'open': '%.2f' % group[0][1], 'high': '%.2f' % max(b[2] for b in group),
                    'low': '%.2f' % min(b[3] for b in group), 'close': '%.2f' % close, 'volume': str(volume),
                    'avgPrice': '%.2f' % (sum(b[4] * b[5] for b in group) / volume),
                    'price': '%.0f' % (sum(b[4] * b[5] for b in group) * (1 if emerging else 1000))})
    return out


def known_or_404(demo, symbol):
    return None if demo.market.known(symbol) else (404, dumps({'message': 'unknown symbol'}))


# --- trade details and buy/sell ---------------------------------------------
def ticks(demo, symbol):
    """Trade records "price,volume,total,open,stamp,bid,ask,seq" of today
    (open: the day's opening price): the tape's trades so far, as the tick
    history of the feed gives them."""
    found, last = demo.session(symbol)
    if found:
        return ['%.2f,%d,%d,%.2f,%s%s000,%.2f,%.2f,%d' % (
            found.prices[i], found.sizes[i], found.totals[i], found.prices[0], found.day.strftime('%Y%m%d'),
            '%s%02d' % (hhmm(market.OPEN_MINUTE + found.time_of(i)[0]), found.time_of(i)[1]),
            found.bids[i], found.asks[i], i + 1) for i in range(last + 1)]
    etf = symbol in demo.market.etfs
    out = []
    total = 0
    bars = minute_bars(demo, symbol, 1)
    day_open = float(bars[0]['open']) if bars else 0.0
    for seq, bar in enumerate(bars, 1):
        price = float(bar['close'])
        volume = int(bar['volume'])
        total += volume
        tick = market.tick_size(price, etf)
        minute = int(bar['hhmm'][:2]) * 60 + int(bar['hhmm'][2:]) - 1
        stamp = '%s%s00000' % (bar['date'], hhmm(minute))
        out.append('%.2f,%d,%d,%.2f,%s,%.2f,%.2f,%d' % (price, volume, total, day_open, stamp,
                                                         price - tick, price, seq))
    return out


@route('GET', API, 'api', 'stock', 'matchDetailsTag')
def match_details(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    return known_or_404(demo, rest[0]) or (200, dumps(ticks(demo, rest[0])))


def txf_details(demo, after_hours):
    # The trades of the session the futures feed quotes, up to the clock.
    sim, day, minute, second = feeds.txf_session(demo, after_hours)
    return 200, dumps(feeds.tick_elements(sim, day, minute, second))


@route('GET', API, 'api', 'futures', 'txf', 'details')
def txf_regular_details(demo, rest, request):
    return txf_details(demo, False)


@route('GET', API, 'api', 'futures', 'txf', 'afterHoursDetails')
def txf_after_hours_details(demo, rest, request):
    return txf_details(demo, True)


def sell_buy_of(demo, symbol):
    found, last = demo.session(symbol)
    if found:
        sell, buy = found.sold[last], found.bought[last]
        return {'symbol': symbol, 'sell': str(sell), 'buy': str(buy), 'total': str(sell + buy)}
    rng = demo.market._rng(symbol, 'sellbuy', today(demo).isoformat())
    sell, buy = rng.randint(100, 20000), rng.randint(100, 20000)
    return {'symbol': symbol, 'sell': str(sell), 'buy': str(buy), 'total': str(sell + buy)}


@route('GET', API, 'api', 'stock', 'sellBuy')
def sell_buy(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    return known_or_404(demo, rest[0]) or (200, dumps(sell_buy_of(demo, rest[0])))


# --- minute bars --------------------------------------------------------------
PERIODS = (1, 3, 5, 15, 30, 60)


def bars_reply(demo, symbol, period):
    return known_or_404(demo, symbol) or (200, dumps({'data': minute_bars(demo, symbol, period)}))


def period_of(text):
    return int(text) if text.isdigit() and int(text) in PERIODS else None


@route('GET', API, 'api', 'stock', 'mk')
def minute_k(demo, rest, request):
    if len(rest) != 1:
        return NOT_FOUND
    return bars_reply(demo, rest[0], 1)


# The 30-minute history reaches back over this many trading days (today
# included); each bar is keyed by the end of its slot ("0930" to "1330").
WAVE_PERIOD, WAVE_DAYS = 30, 5


def trading_days_before(demo, count):
    """The `count` trading days before the one the market stands at (today
    once it opened), oldest first."""
    days, day = [], demo.last_bar_day()
    while len(days) < count:
        day -= datetime.timedelta(days=1)
        if day.weekday() < 5:
            days.append(day)
    return days[::-1]


def wave_bars(demo, symbol):
    session = list(range(market.OPEN_MINUTE, demo.market.close_minute(symbol)))
    out = []
    for day in trading_days_before(demo, WAVE_DAYS - 1):
        out += minute_bars(demo, symbol, WAVE_PERIOD, session, day)
    return out + minute_bars(demo, symbol, WAVE_PERIOD)


@route('GET', API, 'api', 'stock', 'mkHistory')
def minute_k_history(demo, rest, request):
    if len(rest) != 2 or period_of(rest[0]) is None:
        return NOT_FOUND
    period, symbol = period_of(rest[0]), rest[1]
    if period == WAVE_PERIOD:
        return known_or_404(demo, symbol) or (200, dumps({'data': wave_bars(demo, symbol)}))
    return bars_reply(demo, symbol, period)


def txf_minute_history(demo, rest, after_hours):
    if len(rest) != 1 or period_of(rest[0]) is None:
        return NOT_FOUND
    # The bars of the session the futures feed quotes: the screens take a
    # bar's volume as the feed's total less the bars before it.
    sim, day, minute, _ = feeds.txf_session(demo, after_hours)
    return 200, dumps({'data': feeds.tape_history_bars(sim.tape, day, minute, period_of(rest[0]), sim.open_minute)})


@route('GET', API, 'api', 'futures', 'txfMkHistory')
def txf_minute_k_history(demo, rest, request):
    return txf_minute_history(demo, rest, False)


@route('GET', API, 'api', 'futures', 'txfMkAfterHoursHistory')
def txf_after_hours_minute_k_history(demo, rest, request):
    return txf_minute_history(demo, rest, True)


def json_body(request):
    try:
        body = json.loads(request.body or 'null')
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


@route('POST', API, 'api', 'zentrik', 'sellBuyMinutes')
def sell_buy_minutes(demo, rest, request):
    body = json_body(request)
    if body is None or not isinstance(body.get('symbol'), str):
        return 400, dumps({'message': 'symbol, dateFrom and dateTo expected'})
    symbol = body['symbol']
    share, net = demo.texts.get(68, '比重'), demo.texts.get(69, '淨額')
    if not demo.market.known(symbol):
        return 200, dumps({'data': []})
    rng = demo.market._rng(symbol, 'flow', today(demo).isoformat())
    rows = []
    for minute in session_minutes(demo):
        rows.append({'date': today(demo).strftime('%Y%m%d'), 'hhmm': hhmm(minute),
                     share: '%.2f' % rng.uniform(-5, 5), net: '%.0f' % rng.uniform(-5e6, 5e6)})
    return 200, dumps({'data': rows})


# --- news ---------------------------------------------------------------------
@route('GET', API, 'api', 'v2', 'news')
def news(demo, rest, request):
    if len(rest) != 2 or not rest[1].isdigit():
        return NOT_FOUND
    symbol, count = rest[0], min(int(rest[1]), 300)
    if symbol != 'all' and not demo.market.known(symbol):
        return 200, dumps({'Data': []})
    market_news = symbol == 'all'
    rng = demo.market._rng(symbol, 'news', today(demo).isoformat())
    n = min(count, 40)
    # The market's news are of as many stocks, a stock's own go through its
    # headlines in turn: no headline is told twice on one day.
    picks = rng.sample(sorted(demo.market.stocks), min(n, len(demo.market.stocks))) if market_news else [symbol] * n
    headlines = rng.sample(NEWS_HEADLINES, len(NEWS_HEADLINES))
    minutes = MARKET_NEWS_MINUTES if market_news else STOCK_NEWS_MINUTES
    now = demo.now()
    rows = []
    for i, pick in enumerate(picks):
        stamp = now - datetime.timedelta(minutes=minutes * i)
        headline = rng.choice(NEWS_HEADLINES) if market_news else headlines[i % len(headlines)]
        # The client reads the members by position: id, title, link, source
        # and the time as fourteen digits.
        rows.append({'newsId': '%s%04d' % (stamp.strftime('%Y%m%d'), i + 1),
                     'title': '%s %s' % (demo.market.stocks.get(pick, {}).get('Name', pick), headline),
                     'url': 'https://news.example/%s/%d' % (pick, i + 1),
                     'source': rng.choice(NEWS_SOURCES),
                     'publishTime': stamp.strftime('%Y%m%d%H%M%S')})
    return 200, dumps({'Data': rows})


# --- calendars ------------------------------------------------------------------
def kinds(demo, text):
    return demo.texts.get(text, '').split(',')


def day_text(day):
    return day.strftime('%Y-%m-%d')


def trading_day(day):
    """The day, or the Monday after it when it falls on a weekend: calendar
    events fall on trading days. At most two days on, so events three or
    more days apart keep their order."""
    while day.weekday() >= 5:
        day += datetime.timedelta(days=1)
    return day


@data_set('D7-14600b')
def market_calendar(demo, args, query):
    code = args[0] if args else ''
    names = kinds(demo, MARKET_KINDS_TEXT)
    rng = demo.market._rng('calendar', code, today(demo).isoformat())
    rows = []
    for i in range(12):
        day = trading_day(today(demo) + datetime.timedelta(days=3 * i - 9))
        if code:
            symbol = code
        else:
            symbol = rng.choice(sorted(demo.market.stocks))
        # The market calendar's columns: code, text, date as eight digits,
        # kind; then the name and the hour.
        rows.append([symbol, 'note %d' % (i + 1), day.strftime('%Y%m%d'), names[i % len(names)],
                     demo.market.stocks.get(symbol, {}).get('Name', ''), '%02d:00' % (9 + i % 5)])
    return 200, dumps({'Data': rows})


@data_set('BU1-10036a')
def corporate_calendar(demo, args, query):
    if len(args) != 2:
        return 404, dumps({'message': 'symbol and count expected'})
    symbol = args[0]
    names = kinds(demo, STOCK_KINDS_TEXT)
    name = demo.market.stocks.get(symbol, {}).get('Name', '')
    if not demo.market.known(symbol):
        return 200, dumps({'Data': []})
    rows = []
    # The corporate calendar's own kinds; the later names belong to the dated
    # data sets.
    for i, kind in enumerate(names[:CORPORATE_KINDS]):
        day = trading_day(today(demo) + datetime.timedelta(days=10 * i - 20))
        # The meeting kind (position 1) without a detail is dropped by the client.
        detail = '' if i == 1 else 'detail %d' % (i + 1)
        rows.append([day_text(day), symbol, name, kind, 'item %d' % (i + 1), detail])
    return 200, dumps({'Data': rows})


def dated_rows(demo, symbol, first):
    """Rows with two event dates at columns `first` and `first` + 1."""
    name = demo.market.stocks.get(symbol, {}).get('Name', '')
    rows = []
    for i in range(3):
        row = [''] * (first + 3)
        row[0], row[1], row[2] = '%d' % (today(demo).year - i), symbol, name
        row[3] = '%.2f' % (1.5 + i)
        base = today(demo) + datetime.timedelta(days=30 * i - 40)
        row[first] = day_text(base)
        # The third row has no second date.
        row[first + 1] = day_text(base + datetime.timedelta(days=21)) if i < 2 else ''
        rows.append(row)
    return rows


def dated_set(first):
    def handler(demo, args, query):
        if len(args) != 2:
            return 404, dumps({'message': 'symbol and count expected'})
        symbol = args[0]
        if not demo.market.known(symbol):
            return 200, dumps({'Data': []})
        return 200, dumps({'Data': dated_rows(demo, symbol, first)})
    return handler


data_set('BU1-10033a')(dated_set(4))
data_set('BU1-10034a')(dated_set(6))


# --- symbol-list requests ---------------------------------------------------------
MAX_SYMBOLS = 500


def symbols_of(request, key='symbols'):
    body = json_body(request)
    if body is None:
        return None
    symbols = body.get(key)
    if not isinstance(symbols, list) or len(symbols) > MAX_SYMBOLS or not all(isinstance(s, str) for s in symbols):
        return None
    return symbols


def bad_list(key='symbols'):
    return 400, dumps({'message': 'a JSON object with a "%s" array expected' % key})


def match_of(demo, symbol):
    """A stock's snapshot: its figures, and its limits and last match as
    the quote feed writes them ("price,volume,total,open,time,bid,ask",
    open: the day's opening price). A tape's is its last trade so far."""
    found, i = demo.session(symbol)
    if found:
        reference, price, volume, last = found.reference, found.prices[i], found.totals[i], found.sizes[i]
        bid, ask, day_open = found.bids[i], found.asks[i], found.prices[0]
    else:
        bars = minute_bars(demo, symbol, 1)
        reference = reference_of(demo, symbol)
        price = float(bars[-1]['close']) if bars else reference
        volume = sum(int(b['volume']) for b in bars)
        last = int(bars[-1]['volume']) if bars else 0
        bid, ask = price - market.tick_size(price, symbol in demo.market.etfs), price
        day_open = float(bars[0]['open']) if bars else reference
    etf = symbol in demo.market.etfs
    up, down = market.price_limits(reference, etf, symbol in demo.market.emerging)
    return {'symbol': symbol, 'price': '%.2f' % price, 'change': '%.2f' % (price - reference),
            'reference': '%.2f' % reference, 'volume': str(volume),
            'time': demo.now().strftime('%Y%m%d%H%M%S'),
            'bullBearRefPx': '%.2f,%.2f,%.2f' % (up, down, reference),
            'match': '%.2f,%d,%d,%.2f,%s,%.2f,%.2f' % (price, last, volume, day_open,
                                                    demo.now().strftime('%Y%m%d%H%M%S'), bid, ask)}


def list_reply(demo, request, make, key='symbols', wrap=True):
    symbols = symbols_of(request, key)
    if symbols is None:
        return bad_list(key)
    elements = [make(demo, s) for s in symbols if demo.market.known(s)]
    return 200, dumps({'data': elements} if wrap else elements)


def bond_match_of(demo, bond):
    """A convertible bond's snapshot in the form of a stock's: its last
    trade so far (bonds.tape_of), its reference its close of the trading
    day before, the fourth match field its open. An issue not listed yet
    has no trades: the price it would trade at against its stock's, from
    its issue price."""
    day, minute, second = market.session_cut(demo.now())
    found = bonds.tape_of(demo.market, bond, day)
    if found:
        i = found.traded(minute, second)
        price, reference, day_open = found.prices[i], found.reference, found.prices[0]
        size, volume, bid, ask = found.sizes[i], found.totals[i], found.bids[i], found.asks[i]
    else:
        price, reference = bonds.at_clock(demo, bond)[2], bond.issue_price
        day_open, size, volume, bid, ask = price, 0, 0, round(price - 0.05, 2), price
    time = demo.now().strftime('%Y%m%d%H%M%S')
    return {'symbol': bond.code, 'price': '%.2f' % price, 'change': '%.2f' % (price - reference),
            'reference': '%.2f' % reference, 'volume': str(volume), 'time': time, 'exchange': 'TPEx',
            'bullBearRefPx': '%.2f,%.2f,%.2f' % (reference * 1.1, reference * 0.9, reference),
            'match': '%.2f,%d,%d,%.2f,%s,%.2f,%.2f' % (price, size, volume, day_open, time, bid, ask)}


@route('POST', API, 'api', 'stock', 'match')
def match_list(demo, rest, request):
    """Stocks and convertible bonds, each symbol the service knows once per
    name given."""
    return stocks_and_bonds_reply(demo, request, match_of, bond_match_of)


def stocks_and_bonds_reply(demo, request, stock_element, bond_element):
    """A list reply of stocks and convertible bonds: each symbol the service
    knows once per name given, a bond's element made by `bond_element`."""
    symbols = symbols_of(request)
    if symbols is None:
        return bad_list()
    elements = []
    for symbol in symbols:
        bond = bonds.find(symbol)
        if bond is not None:
            elements.append(bond_element(demo, bond))
        elif demo.market.known(symbol):
            elements.append(stock_element(demo, symbol))
    return 200, dumps({'data': elements})


def stock_future_of(demo, code):
    """The quote of a stock future of media/future.txt (it trades off its
    stock's price by its basis, market.FUTURE_BASIS), with the fields of the
    futures feed's quotes; None for a code that is no stock future. The
    symbol is the near month's: the code, the month's letter (A for January)
    and the year's last digit. "spread" is the future's price less the
    stock's."""
    underlying = demo.market.futures.get(code, {}).get('StockNo')
    if underlying not in demo.market.stocks:
        return None
    element = match_of(demo, underlying)
    reference = float(element['reference'])
    up, down = market.limits(reference, False)
    stock = float(element['price'])
    price = market.future_price(code, stock)
    _, volume, total, stock_open = element['match'].split(',')[:4]
    tick = market.tick_size(price)
    bid, ask = round(price - tick, 2), price
    # A futures match carries the session's opening price as its fourth field.
    open_price = market.future_price(code, float(stock_open))
    found, _ = demo.session(underlying)
    future = demo.market.future_tape(code, found.day) if found else None
    if future:
        # Its own trades: the last one's price, size and the day's contracts.
        _, minute, second = market.session_cut(demo.now())
        i = future.traded(minute, second)
        price, bid, ask, open_price = future.prices[i], future.bids[i], future.asks[i], future.prices[0]
        volume, total = future.sizes[i], future.totals[i]
        # Its change is from its own close before, as its K-line's.
        reference = future.reference
        up, down = market.limits(reference, False)
    volume, total = int(volume), int(total)
    day = today(demo)
    element.update({
        'symbol': '%s%s%d' % (code, chr(ord('A') + day.month - 1), day.year % 10),
        'bullBearRefPx': '%.2f,%.2f,%.2f' % (up, down, reference),
        'match': '%.2f,%d,%d,%.2f,%s,%.2f,%.2f,0,0' % (price, volume, total, open_price,
                                                     demo.now().strftime('%Y%m%d%H%M%S'), bid, ask),
        'spread': '%.2f' % (price - stock), 'spreadRatio': '%.2f' % ((price - stock) * 100 / stock),
        'exchange': 'TAIFEX', 'price': '%.2f' % price, 'volume': str(total),
        'change': '%.2f' % (price - reference), 'reference': '%.2f' % reference})
    return element


@route('POST', API, 'api', 'futures', 'stockFuturesMatch')
def stock_futures_match(demo, rest, request):
    codes = symbols_of(request, 'codes')
    if codes is None:
        return bad_list('codes')
    elements = [stock_future_of(demo, c) for c in codes]
    return 200, dumps({'data': [e for e in elements if e]})


@route('POST', API, 'api', 'stock', 'sellBuy')
def sell_buy_list(demo, rest, request):
    return list_reply(demo, request, sell_buy_of)


@route('POST', API, 'api', 'stock', 'quote')
def quote(demo, rest, request):
    # A bare array: the client wraps it.
    return list_reply(demo, request, match_of, wrap=False)


def estimate_of(demo, symbol):
    # The figure the long/short topic publishes at the minute: the quote
    # header and the watch list read one estimate.
    sim, _, minute = feeds.stock_session(demo, symbol)
    return {'symbol': symbol, 'datetime': demo.now().strftime('%Y-%m-%d %H:%M:%S'),
            'volume': str(feeds.estimated_volume(sim, minute))}


@route('POST', API, 'api', 'strategy', 'estimate', 'volume')
def estimate_volume(demo, rest, request):
    return list_reply(demo, request, estimate_of)


def mks_of(demo, symbol):
    # The client takes a symbol's bars from its "mks" member.
    return {'symbol': symbol, 'mks': minute_bars(demo, symbol, 1)}


@route('POST', API, 'api', 'stock', 'mks')
def minute_bars_of_symbols(demo, rest, request):
    return list_reply(demo, request, mks_of)


def best5_of(demo, symbol):
    """The best five as the quote feed gives them at the demo's time: from
    the last trade's bid and ask."""
    etf = symbol in demo.market.etfs
    bid, ask = (float(p) for p in match_of(demo, symbol)['match'].split(',')[5:7])
    # Levels as the quote feed writes them: "price,volume" pairs in one text,
    # in lots; on the emerging board in shares.
    unit = 1000 if symbol in demo.market.emerging else 1
    buys, sells = feeds.depth(bid, ask, etf, unit)
    return {'symbol': symbol, 'depthBuy': buys, 'depthSell': sells}


def bond_best5_of(demo, bond):
    """A convertible bond's best five from its last trade's bid and ask, in
    lots, a tick of its tape's apart."""
    bid, ask = (float(p) for p in bond_match_of(demo, bond)['match'].split(',')[5:7])
    buys = ['%.2f,%d' % (round(bid - k * bonds.BOND_TICK, 2), 10 * (k + 1)) for k in range(5)]
    sells = ['%.2f,%d' % (round(ask + k * bonds.BOND_TICK, 2), 8 * (k + 1)) for k in range(5)]
    return {'symbol': bond.code, 'depthBuy': ','.join(buys), 'depthSell': ','.join(sells)}


@route('POST', API, 'api', 'stock', 'best5')
def best5(demo, rest, request):
    """Stocks and convertible bonds, as the match list takes them."""
    return stocks_and_bonds_reply(demo, request, best5_of, bond_best5_of)


def high_low_of(demo, symbol):
    bars = demo.daily_bars(symbol, 5)
    entries = [{'type': 'summary', 'date': '', 'high': '0', 'low': '0'},
               {'type': 'range', 'date': '', 'high': '0', 'low': '0'}]
    for day, _, _, h, low, _, _ in bars[-3:]:
        entries.append({'type': 'D', 'date': day.strftime('%Y%m%d'), 'high': '%.2f' % h, 'low': '%.2f' % low})
    return {'symbol': symbol, 'datas': entries}


@route('POST', API, 'api', 'sethary', 'highLow', 'match')
def high_low_match(demo, rest, request):
    return list_reply(demo, request, high_low_of)
