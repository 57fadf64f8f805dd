"""Realtime feeds of the demo: a private RabbitMQ broker with Web-STOMP (the
same starter the network tests use) and a publisher that sends quote, best
five, index, futures and contribution bodies on the destinations of
media/string.txt. A listener on the broker answers the clients' requests
(tick history, buy/sell totals) that arrive as SEND frames. Faults armed
for the feeds (demo-faults/arm/feeds..., faults.py) change the bodies
published and the replies to requests.

Clock: the market stands at the demo's Taiwan time (market.session_cut):
today's session up to now from 09:00 (to 15:00 on the emerging board), the
last trading day's whole outside it. The stocks' and indices' sessions are
their tapes (tape.py); so are TXF's day session (08:45-13:45) and its
after-hours session (15:00-05:00), each up to the clock while it runs and
the last one whole outside it (market.txf_cut)."""
import base64
import datetime
import gzip
import json
import os
import random
import select
import socket
import subprocess
import sys
import threading

import bonds
import market
import stomprelay
import tape

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
BROKER = os.path.join(ROOT, 'tests', 'net', 'peers', 'rabbitmq_peer.py')
SESSION_MINUTES = market.CLOSE_MINUTE - market.OPEN_MINUTE
EMERGING_SESSION_MINUTES = market.EMERGING_CLOSE_MINUTE - market.OPEN_MINUTE
AFTER_HOURS_OPEN = tape.AFTER_HOURS_OPEN_MINUTE
AFTER_HOURS_MINUTES = tape.AFTER_HOURS_MINUTES  # 15:00 to 05:00 the next morning
REGULAR_SESSION, AFTER_HOURS_SESSION = 0, 2  # the bodies' "tradingSession"
CLOSE_S = 2  # the longest a connection's DISCONNECT may take


class Broker:
    """Runs the broker until stop(); the starter removes its folder when its
    standard input closes, also when this process dies."""

    def __init__(self, idle_cut=60):
        # Web-STOMP closes a client that sent nothing for idle_cut seconds.
        self.process = subprocess.Popen(['/usr/bin/python3', BROKER, '--idle-cut', str(idle_cut)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line:
            self.process.wait()
            raise RuntimeError('the broker did not start')
        self.ports = json.loads(line)
        self.lock = threading.Lock()

    def request(self, command, timeout=180):
        """A command of the starter ("restart", "consumers", "destinations")
        and its one-line answer ('' when the starter is gone)."""
        with self.lock:
            if self.process.poll() is not None:
                return ''
            try:
                self.process.stdin.write(command.encode() + b'\n')
                self.process.stdin.flush()
            except OSError:
                return ''
            ready, _, _ = select.select([self.process.stdout], [], [], timeout)
            return self.process.stdout.readline().decode().strip() if ready else ''

    def stop(self):
        """Asks the starter to stop (its standard input closes), then tells
        it (SIGTERM: it still stops the broker and removes the folder), and
        kills it only when it does neither."""
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
            except OSError:
                pass
            for ask in (None, self.process.terminate, self.process.kill):
                if ask:
                    ask()
                try:
                    self.process.wait(30 if ask is None else 15)
                    return
                except subprocess.TimeoutExpired:
                    pass


class StompSender:
    """A minimal STOMP 1.1 sender over plain TCP to the broker."""

    def __init__(self, port):
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=10)
        self._frame('CONNECT', {'accept-version': '1.1', 'host': '/', 'login': 'guest', 'passcode': 'guest'})
        reply = self.sock.recv(4096)
        if not reply.startswith(b'CONNECTED'):
            raise RuntimeError('broker refused the connection')
        self.lock = threading.Lock()

    def _frame(self, command, headers, body=''):
        head = command + '\n' + ''.join('%s:%s\n' % h for h in headers.items()) + '\n'
        self.sock.sendall(head.encode() + body.encode('utf-8') + b'\0')

    def send(self, destination, body):
        with self.lock:
            self._frame('SEND', {'destination': destination, 'content-type': 'application/json',
                                 'content-length': str(len(body.encode('utf-8')))}, body)

    def subscribe(self, subscription, destination, receipt=None):
        headers = {'id': subscription, 'destination': destination}
        if receipt:
            headers['receipt'] = receipt
        with self.lock:
            self._frame('SUBSCRIBE', headers)

    def close(self):
        # A broker that reads nothing more (stopping, or holding its
        # publishers back) must not hold the service's stop.
        try:
            self.sock.settimeout(CLOSE_S)
            self._frame('DISCONNECT', {})
        except OSError:
            pass
        try:
            self.sock.close()
        except OSError:
            pass


class StompListener:
    """Receives the SEND frames that clients address to the request
    destinations (on a topic every subscriber gets them) and hands each to
    `answer(destination, body)`, whose replies go out through `sender`."""

    MAX_FRAME = 64 * 1024

    def __init__(self, port, destinations, answer, sender):
        self.connection = StompSender(port)
        self.answer = answer
        self.sender = sender
        self.pending = b''
        # Subscribed before the service reports ready: the broker confirms
        # the last subscription with a receipt.
        for k, destination in enumerate(destinations):
            self.connection.subscribe('request-%d' % k, destination, 'ready' if k == len(destinations) - 1 else None)
        self.connection.sock.settimeout(10)
        while b'RECEIPT' not in self.pending:
            data = self.connection.sock.recv(4096)
            if not data:
                raise RuntimeError('the broker closed the request listener')
            self.pending += data
        self.pending = self.pending.partition(b'\0')[2]
        self.connection.sock.settimeout(None)

    def run(self):
        pending = self.pending
        while True:
            try:
                data = self.connection.sock.recv(65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            while b'\0' in pending:
                frame, _, pending = pending.partition(b'\0')
                self._frame(frame.lstrip(b'\r\n'))
            if len(pending) > self.MAX_FRAME:
                pending = b''  # an oversized frame is dropped, not kept growing

    def _frame(self, frame):
        head, _, body = frame.partition(b'\n\n')
        lines = head.decode('utf-8', 'replace').split('\n')
        if lines[0] != 'MESSAGE':
            return
        headers = dict(line.split(':', 1) for line in lines[1:] if ':' in line)
        try:
            replies = self.answer(headers.get('destination', ''), body.decode('utf-8', 'replace'))
        except Exception as error:  # one bad request must not end the listener
            print('demo feeds: request not answered: %r' % error, file=sys.stderr, flush=True)
            return
        for destination, text in replies:
            self.sender.send(destination, text)

    def close(self):
        self.connection.close()


def session_time(now, started=None, close_minute=market.CLOSE_MINUTE):
    """(trading day, minute of the session 0..270, second) of the market at
    a Taiwan time (market.session_cut): the emerging board's session runs
    to `close_minute` 15:00 (0..360). `started` is not used: the market
    stands at the clock, also outside the session."""
    return market.session_cut(now, close_minute)


def after_hours_time(now, started=None):
    """(session day, minute of the after-hours session 0..840, second): the
    session opens at 15:00 of a trading day and closes at 05:00 the next
    morning; outside it the last session stands whole (market.txf_cut).
    `started` is not used."""
    return market.txf_cut(now, True)


class Simulator:
    """Deterministic intraday state of one symbol. A stock's and an index's
    session is its tape of the day (tape.py), TXF's sessions and a bond's
    theirs (of_tape): `path` holds the first trade of each minute, `trade`
    the trade at a second. A symbol without a tape (`minutes` long, `salt`)
    draws a path of one trade a minute once per day from the seed."""

    def __init__(self, mk, symbol, day, minutes=SESSION_MINUTES, salt='', open_minute=market.OPEN_MINUTE,
                 reference=None):
        self.tape = None
        if not salt and reference is None and minutes == SESSION_MINUTES and open_minute == market.OPEN_MINUTE:
            self.tape = mk.tape(symbol, day)
        if self.tape:
            self._from_tape(mk, symbol, open_minute)
            return
        self.minutes = minutes
        self.open_minute = open_minute
        self.symbol = symbol
        self.etf = symbol in mk.etfs
        self.index = symbol in ('Y9999', 'OTC99', 'TXF')
        self.whole = symbol == 'TXF'  # index futures trade in whole points
        # The emerging board: no daily limit, to 15:00, volumes in shares.
        self.emerging = symbol in mk.emerging
        if self.emerging and minutes == SESSION_MINUTES:
            self.minutes = minutes = EMERGING_SESSION_MINUTES
        if reference is None:
            bars = mk.daily_bars(symbol, day - datetime.timedelta(days=1), 1)
            reference = round(bars[-1][5]) if self.whole else bars[-1][5]
        self.reference = reference  # the previous close
        self.up, self.down = market.price_limits(self.reference, self.etf, self.emerging)
        if self.whole:
            self.up, self.down = int(self.reference * 1.1), int(self.reference * 0.9 + 0.999)
        rng = random.Random('%s|%s|%s%s' % (mk.seed, symbol, day.isoformat(), salt))
        price = self.reference
        self.path = []
        self.buy_sell = []  # cumulative (buy, sell): volume at the ask counts as bought
        total = buy = sell = 0
        for _ in range(minutes + 1):
            price *= 1 + rng.gauss(0, 0.0015)
            if self.whole:
                price = min(self.up, max(self.down, round(price)))
            elif self.index:
                price = round(price, 2)
            else:
                price = min(self.up, max(self.down, market.tick_size(price, self.etf),
                                         market.round_tick(price, self.etf)))
            volume = 0 if self.index and not self.whole else int(rng.expovariate(1 / 30.0)) + 1
            if self.emerging:
                volume = volume * 1000 + rng.randrange(0, 1000, 100)
            previous = self.path[-1][0] if self.path else self.reference
            if price > previous or (price == previous and rng.random() < 0.5):
                buy += volume
            else:
                sell += volume
            total += volume
            self.path.append((price, volume, total))
            self.buy_sell.append((buy, sell))

    @classmethod
    def of_tape(cls, mk, found, open_minute):
        """The session of tape `found` (TXF's), opening at `open_minute`."""
        sim = cls.__new__(cls)
        sim.tape = found
        sim._from_tape(mk, found.symbol, open_minute)
        return sim

    def _from_tape(self, mk, symbol, open_minute):
        t = self.tape
        self.symbol, self.minutes, self.open_minute = symbol, t.minutes, open_minute
        self.etf, self.index, self.whole, self.emerging = t.etf, t.index, t.whole, t.emerging
        self.reference = t.reference
        self.up, self.down = market.price_limits(self.reference, self.etf, self.emerging)
        if self.whole:
            self.up, self.down = int(self.reference * 1.1), int(self.reference * 0.9 + 0.999)
        firsts = range(0, t.count, tape.TRADES_PER_MINUTE)
        self.path = [(t.prices[i], t.sizes[i], t.totals[i]) for i in firsts]
        self.buy_sell = [(t.bought[i], t.sold[i]) for i in firsts]

    def at(self, minute):
        return self.path[min(max(minute, 0), self.minutes)]

    def high_low(self, minute):
        if self.tape:
            i = self.tape.traded(minute)
            return self.tape.highs[i], self.tape.lows[i]
        seen = [p for p, _, _ in self.path[:minute + 1]]
        return max(seen), min(seen)

    def minute_volume(self, minute):
        """The volume traded in session minute `minute` (the whole minute)."""
        m = min(max(minute, 0), self.minutes)
        if self.tape:
            first = m * tape.TRADES_PER_MINUTE
            return sum(self.tape.sizes[first:first + tape.TRADES_PER_MINUTE])
        return self.path[m][1]

    def trade(self, minute, second=0):
        """The last trade at `minute` and `second`: (number in the session
        from 1, price, size, total, bid, ask, high, low, its minute, its
        second)."""
        m = min(max(minute, 0), self.minutes)
        t = self.tape
        if t:
            i = t.traded(m, second)
            at, sec = t.time_of(i)
            return (i + 1, t.prices[i], t.sizes[i], t.totals[i], t.bids[i], t.asks[i], t.highs[i], t.lows[i],
                    at, sec)
        price, volume, total = self.path[m]
        tick = 1 if self.whole else market.tick_size(price, self.etf)
        high, low = self.high_low(m)
        return m + 1, price, volume, total, round(price - tick, 2), price, high, low, m, second


def moment(day, minute, open_minute=market.OPEN_MINUTE):
    """The wall time of a session minute (after hours runs past midnight)."""
    return datetime.datetime.combine(day, datetime.time()) + datetime.timedelta(minutes=open_minute + minute)


def stamp(day, minute, second, open_minute=market.OPEN_MINUTE):
    return moment(day, minute, open_minute).strftime('%Y%m%d%H%M') + '%02d' % second


def quote_content(sim, day, minute, second, seq, session=REGULAR_SESSION):
    number, price, volume, total, bid, ask, high, low, at, sec = sim.trade(minute, second)
    if sim.tape:
        seq = number  # the trade's number, as the tick history numbers it
    # The fourth field is the day's opening price (the screens' change base
    # of the day).
    return {'bullBearRefPx': '%.2f,%.2f,%.2f' % (sim.up, sim.down, sim.reference),
            'dayHighLow': '%.2f,%.2f' % (high, low), 'tradingSession': session,
            'exchange': 'ES' if getattr(sim, 'emerging', False) else 'TSE', 'seq': seq,
            'match': '%.2f,%d,%d,%.2f,%s,%.2f,%.2f' % (price, volume, total, sim.at(0)[0],
                                                    stamp(day, at, sec, sim.open_minute), bid, ask)}


def depth(bid, ask, etf, unit, buy_lots=10, sell_lots=8):
    """The best five "price,volume" texts from the best bid and ask down and
    up the tick grid."""
    buys, sells, price = [], [], bid
    for k in range(5):
        buys.append('%.2f,%d' % (price, buy_lots * (k + 1) * unit))
        price = round(price - market.tick_size(price - 1e-9, etf), 2)
    price = ask
    for k in range(5):
        sells.append('%.2f,%d' % (price, sell_lots * (k + 1) * unit))
        price = round(price + market.tick_size(price, etf), 2)
    return ','.join(buys), ','.join(sells)


def five_content(sim, day, minute, second, seq):
    number, price, volume, total, bid, ask, high, low, at, sec = sim.trade(minute, second)
    if sim.tape:
        seq = number
    # Depth in lots; on the emerging board in shares, as its trades are.
    unit = 1000 if getattr(sim, 'emerging', False) else 1
    buys, sells = depth(bid, ask, sim.etf, unit)
    return {'time': stamp(day, at, sec), 'tradingSession': 0, 'seq': seq, 'dayHighLow': '%.2f,%.2f' % (high, low),
            'depthBuy': buys, 'depthSell': sells, 'match': '%.2f,%d,%d,%.2f' % (price, volume, total, sim.at(0)[0])}


def buy_sell_body(sim, minute, second=0):
    if sim.tape:
        i = sim.tape.traded(minute, second)
        buy, sell = sim.tape.bought[i], sim.tape.sold[i]
    else:
        buy, sell = sim.buy_sell[min(max(minute, 0), sim.minutes)]
    return json.dumps({'symbol': sim.symbol, 'sell': str(sell), 'buy': str(buy), 'total': str(buy + sell)},
                      separators=(',', ':'))


# Each index's traded value a minute (NT$): a base and a step, and the
# pattern of steps over the minutes. The counter market trades about a third
# of the exchange's value, in a pattern of its own.
INDEX_MINUTE_VALUES = {'Y9999': (900000000, 60000000, 37, 11), 'OTC99': (300000000, 25000000, 23, 7)}


def index_traded(sim, minute, second=0):
    """The day's traded value (NT$) up to the minute: the index rows' fourth
    field, which the screens read as the running turnover. An index's tape
    gives it: what its daily bar's value adds up to."""
    if sim.tape:
        return sim.tape.value(sim.tape.traded(minute, second))
    values = getattr(sim, 'index_values', None)
    if values is None:
        base, step, stride, steps = INDEX_MINUTE_VALUES.get(sim.symbol, INDEX_MINUTE_VALUES['Y9999'])
        values, total = [], 0
        for m in range(sim.minutes + 1):
            total += base + (m * stride % steps) * step
            values.append(total)
        sim.index_values = values
    return values[min(max(minute, 0), sim.minutes)]


def index_details(sim, day, minute, second=0):
    """The day's minute rows so far, as the index bodies carry them: the
    rows [time, value, f1, f2, f3, n] as a JSON array, gzipped, in Base64;
    f3 is the day's traded value so far. A minute's row holds its last
    trade so far."""
    rows = []
    last = min(max(minute, 0), sim.minutes)
    for m in range(0, last + 1):
        sec = second if m == last else 59
        price = sim.trade(m, sec)[1]
        rows.append([stamp(day, m, 0), '%.2f' % price, str(m), str(m * 3), '%.0f' % index_traded(sim, m, sec),
                     str(m + 1)])
    packed = gzip.compress(json.dumps(rows, separators=(',', ':')).encode(), 6, mtime=0)  # same body each time
    return base64.b64encode(packed).decode('ascii')


def index_content(sim, day, minute, second):
    _, price, _, _, _, _, high, low, at, sec = sim.trade(minute, second)
    return {'details': index_details(sim, day, minute, second),
            'data': '%.2f,%d,%d,%.0f,%s,%.2f' % (price, minute, minute * 3, index_traded(sim, minute, second),
                                                 stamp(day, at, sec), sim.reference),
            'open': '%.2f' % sim.at(0)[0], 'high': '%.2f' % high, 'low': '%.2f' % low, 'previousClose': '%.2f' % sim.reference}


def future_match(fields, open_price):
    """A futures match from a quote's fields: the fourth field is the
    session's opening price (the future's, not its stock's), and two more
    integers follow the ask."""
    fields = list(fields)
    fields[3] = '%.2f' % open_price
    return ','.join(fields) + ',0,0'


def future_content(sim, day, minute, second, seq, session=REGULAR_SESSION):
    content = quote_content(sim, day, minute, second, seq, session)
    _, price, _, _, bid, ask = sim.trade(minute, second)[:6]
    content['exchange'] = 'TAIFEX'
    content['match'] = future_match(content['match'].split(','), sim.at(0)[0])
    content['spread'] = '%.2f' % (price - sim.reference)
    content['spreadRatio'] = '%.2f' % ((price - sim.reference) * 100 / sim.reference)
    content['depthBuy'] = ','.join('%d,%d' % (bid - k, 5 + k) for k in range(5))
    content['depthSell'] = ','.join('%d,%d' % (ask + k, 4 + k) for k in range(5))
    return content


def stock_future_content(sim, day, minute, second, seq, code='', future=None):
    """The quote of stock future `code`: the last trade of its own tape
    `future` (tape.FutureTape: its stock's prices off by the future's basis,
    market.FUTURE_BASIS, in contracts of its own); "spread" is the future's
    price less the stock's."""
    content = quote_content(sim, day, minute, second, seq)
    stock = sim.trade(minute, second)[1]
    fields = content['match'].split(',')
    if future:
        i = future.traded(minute, second)
        price, bid, ask = future.prices[i], future.bids[i], future.asks[i]
        fields[1], fields[2] = str(future.sizes[i]), str(future.totals[i])
        content['dayHighLow'] = '%.2f,%.2f' % (future.highs[i], future.lows[i])
        day_open = future.prices[0]
        # Its change is from its own close before, as its K-line's.
        up, down = market.limits(future.reference)
        content['bullBearRefPx'] = '%.2f,%.2f,%.2f' % (up, down, future.reference)
    else:
        price = market.future_price(code, stock)
        bid, ask = round(price - market.tick_size(price), 2), price
        day_open = market.future_price(code, sim.at(0)[0])
    fields[0], fields[5], fields[6] = '%.2f' % price, '%.2f' % bid, '%.2f' % ask
    content['match'] = future_match(fields, day_open)
    content['exchange'] = 'TAIFEX'
    content['spread'] = '%.2f' % (price - stock)
    content['spreadRatio'] = '%.2f' % ((price - stock) * 100 / stock)
    buys, sells = depth(bid, ask, False, 1, 0, 0)
    content['depthBuy'] = ','.join('%s,%d' % (p, 5 + k) for k, p in enumerate(buys.split(',')[::2]))
    content['depthSell'] = ','.join('%s,%d' % (p, 4 + k) for k, p in enumerate(sells.split(',')[::2]))
    return content


def future_bars(sim, day, minute, period=1, fmt='%d', second=59):
    """The day's bars of `period` minutes up to `minute` (its trades up to
    `second`), as a K-bar array; each bar is stamped with its last minute.
    A tape's bars hold its trades; a path's open at the close before."""
    if sim.tape:
        return tape_feed_bars(sim, day, minute, second, period, fmt)
    bars = []
    previous = sim.reference
    for start in range(0, minute + 1, period):
        end = min(start + period - 1, minute)
        prices = [sim.at(m)[0] for m in range(start, end + 1)]
        volume = sum(sim.at(m)[1] for m in range(start, end + 1))
        t = moment(day, end, sim.open_minute)
        bars.append({'date': t.strftime('%Y%m%d'), 'hhmm': t.strftime('%H%M'), 'open': fmt % previous,
                     'high': fmt % max([previous] + prices), 'low': fmt % min([previous] + prices),
                     'close': fmt % prices[-1], 'volume': str(volume)})
        previous = prices[-1]
    return bars


def tape_feed_bars(sim, day, minute, second, period, fmt):
    t = sim.tape
    last = t.traded(minute, second)
    bars = []
    for start in range(0, min(max(minute, 0), t.minutes) + 1, period):
        end = min(start + period - 1, minute, t.minutes)
        first, past = start * tape.TRADES_PER_MINUTE, min((end + 1) * tape.TRADES_PER_MINUTE - 1, last) + 1
        prices, sizes = t.prices[first:past], t.sizes[first:past]
        if not prices:
            break
        stamp_at = moment(day, end, sim.open_minute)
        bars.append({'date': stamp_at.strftime('%Y%m%d'), 'hhmm': stamp_at.strftime('%H%M'), 'open': fmt % prices[0],
                     'high': fmt % max(prices), 'low': fmt % min(prices), 'close': fmt % prices[-1],
                     'volume': str(sum(sizes))})
    return bars


def slot_traded_value(t, size, price_size):
    """The traded value (NT$) of one slot of a tape (tape.slots): its
    volume and its sum of price x size, valued as tape.value values the day
    so far, so that a day's slots add up to its running value."""
    if t.index:
        return size * tape.INDEX_VALUE_SCALE[t.symbol] * 1e6
    return price_size * (1 if t.emerging else 1000)


def tape_history_bars(t, day, minute, period, open_minute=market.OPEN_MINUTE):
    """The minute history of a tape at clock minute `minute`: the bars of
    `period` minutes over so far (tape.slots), each keyed by the end of its
    last minute, with the day's average price so far (the 均價 line) and,
    as "price", the bar's own traded value (NT$): an index's minute bars
    carry the turnover its time-share rows run up."""
    bars = []
    traded = volume = 0
    for start, end, o, h, low, c, size, value in t.slots(minute, period):
        traded += value
        volume += size
        key = moment(day, end + 1, open_minute)
        bars.append({'date': key.strftime('%Y%m%d'), 'hhmm': key.strftime('%H%M'), 'open': '%.2f' % o,
                     'high': '%.2f' % h, 'low': '%.2f' % low, 'close': '%.2f' % c, 'volume': str(size),
                     'avgPrice': '%.2f' % (traded / volume if volume else c),
                     'price': '%.0f' % slot_traded_value(t, size, value)})
    return bars


def stock_session(demo, symbol):
    """(simulator, day, minute) of `symbol`'s session as the quote feed
    publishes it at the demo's time: the REST minute bars and trade details
    follow the same path, so a screen's chart, trade list and quote agree.
    Without feeds, one quiet publisher keeps the clock for every request."""
    publisher = getattr(demo, 'publisher', None)
    if publisher is None:
        publisher = getattr(demo, 'quiet_publisher', None)
        if publisher is None:
            publisher = demo.quiet_publisher = Publisher(demo, None)
    return publisher.stock_session(symbol, demo.now())


def txf_session(demo, after_hours=False):
    """(simulator, day, minute, second) of the TXF session (regular or after
    hours) that the feeds publish at the demo's time: its tape, which the
    REST replies of TXF details and minute history are cut from too."""
    publisher = getattr(demo, 'publisher', None) or Publisher(demo, None)
    return publisher.txf_session(demo.now(), after_hours)


# Minute bars go out for the indices and a few heavily watched stocks, with
# the periods the charts offer; other symbols get theirs from the data
# center's minute-bar requests.
MINUTE_BAR_SYMBOLS = (('001', 'Y9999'), ('101', 'OTC99'), ('2330', '2330'), ('2317', '2317'), ('2454', '2454'),
                      ('0050', '0050'))
MINUTE_BAR_PERIODS = (1, 5, 15, 30, 60)


def minute_bar_destination(code, period):
    if code in ('001', '101'):
        return '/topic/securitiesIndex.mk%d.%s' % (period, code)
    return '/topic/mk%d.%s' % (period, code)


def tick_elements(sim, day, minute, second=59):
    """The session's trades up to `minute` and `second` as tick-history
    elements: price, volume, total volume, the day's open, time, bid, ask,
    seq (a tape's trades; one trade a minute for the others)."""
    t = sim.tape
    if t:
        return ['%.2f,%d,%d,%.2f,%s,%.2f,%.2f,%d' % (t.prices[i], t.sizes[i], t.totals[i], t.prices[0],
                                                      stamp(day, *t.time_of(i), open_minute=sim.open_minute),
                                                      t.bids[i], t.asks[i], i + 1)
                for i in range(t.traded(minute, second) + 1)]
    out = []
    for m in range(0, min(max(minute, 0), sim.minutes) + 1):
        price, volume, total = sim.at(m)
        tick = 1 if sim.whole else market.tick_size(price, sim.etf)
        out.append('%.2f,%d,%d,%.2f,%s,%.2f,%.2f,%d' % (price, volume, total, sim.at(0)[0],
                                                     stamp(day, m, 0, sim.open_minute), round(price - tick, 2), price,
                                                     m + 1))
    return out


def tick_history_content(symbol, elements, first=None, count=None):
    """The reply to a tick-history request: the symbol and its "match" array,
    a page of it when the request names one."""
    if first is not None and count is not None:
        elements = elements[first:first + count]
    return {'symbol': symbol, 'match': elements}


def contribution_content(mk, sims, exchange_class, index_points, minute):
    """The five stocks that add most to an index and the five that take most
    from it: {"upList": [...], "downList": [...]}, each item with "symbol",
    "name", "point" (signed index points), "price" (the last trade),
    "upDown" and "upDownPercentage" (signed change from the reference). A
    stock's weight in the index is drawn once from the seed."""
    items = []
    for symbol, sim in sims.items():
        row = mk.stocks.get(symbol)
        if not row or row.get('Class') != exchange_class or sim.index:
            continue
        weight = random.Random('%s|weight|%s' % (mk.seed, symbol)).uniform(0.0005, 0.02)
        if symbol == '2330':
            weight = 0.3
        price = sim.at(minute)[0]
        points = (price / sim.reference - 1) * index_points * weight
        change = price - sim.reference
        items.append((round(points, 2), symbol, row.get('Name', ''), price, change, change / sim.reference * 100))

    def item(p, s, n, price, change, percent):
        return {'symbol': s, 'name': n, 'point': '%+.2f' % p, 'price': '%.2f' % price,
                'upDown': '%+.2f' % change, 'upDownPercentage': '%+.2f%%' % percent}
    up = sorted((i for i in items if i[0] > 0), key=lambda i: (-i[0], i[1]))[:5]
    down = sorted((i for i in items if i[0] < 0), key=lambda i: (i[0], i[1]))[:5]
    return {'upList': [item(*i) for i in up], 'downList': [item(*i) for i in down]}


def kama_series(sim, period=10, fast=2, slow=30):
    """(kama, score) of every session minute: the adaptive moving average of
    the minute prices, and a 0..100 score of how far and how steadily the
    price runs above it. Drawn once per simulator."""
    if getattr(sim, 'kamas', None) is None:
        prices = [p for p, _, _ in sim.path]
        fast_sc, slow_sc = 2.0 / (fast + 1), 2.0 / (slow + 1)
        kama = prices[0]
        sim.kamas = []
        for m, price in enumerate(prices):
            if m >= period:
                change = abs(price - prices[m - period])
                noise = sum(abs(prices[k] - prices[k - 1]) for k in range(m - period + 1, m + 1))
                ratio = change / noise if noise else 0.0
                kama += (ratio * (fast_sc - slow_sc) + slow_sc) ** 2 * (price - kama)
            score = int(min(100, max(0, 50 + (price - kama) / kama * 5000)))
            sim.kamas.append((kama, score))
    return sim.kamas


KAMA_LABELS = ((70, '強勢'), (40, '盤整'), (0, '弱勢'))


def kama_score(sim, minute):
    """The partner label and score bodies of a stock: the current score alone
    and a word for it."""
    score = kama_series(sim)[min(max(minute, 0), sim.minutes)][1]
    return next(text for floor, text in KAMA_LABELS if score >= floor), str(score)


# The partner sends some lists as a bare array, and some with a few
# elements whose time is cut short (every tenth minute); clients must read
# the one and skip the others.
KAMA_BARE_SYMBOLS = ('2303', '2603')
KAMA_SHORT_TIME_SYMBOLS = ('2317', '2603')
KAMA_SHORT_TIME_EVERY = 10
# Rounds between two day lists of a stock nobody watches in particular.
KAMA_LIST_EVERY = 5


def kama_list(sim, day, minute, symbol=''):
    """The partner list body of a stock: one element per session minute so
    far, {"kamas":[{"time", "kama", "scoringTable"}]} (or the bare array).
    "kama" is signed: how far the minute's price runs above (or below) its
    adaptive moving average, which the screens draw about a zero line."""
    series = kama_series(sim)[:min(max(minute, 0), sim.minutes) + 1]
    kamas = [{'time': moment(day, m, sim.open_minute).strftime('%Y%m%d%H%M'),
              'kama': '%.2f' % (sim.path[m][0] - k), 'scoringTable': str(score)}
             for m, (k, score) in enumerate(series)]
    if symbol in KAMA_SHORT_TIME_SYMBOLS:
        for m in range(KAMA_SHORT_TIME_EVERY - 1, len(kamas), KAMA_SHORT_TIME_EVERY):
            kamas[m]['time'] = kamas[m]['time'][:10]
    if symbol in KAMA_BARE_SYMBOLS:
        return json.dumps(kamas, separators=(',', ':'))
    return json.dumps({'kamas': kamas}, separators=(',', ':'))


# Long/short strategy type ids of a content: the long side's and the short
# side's (the list shows a side mark for them).
LONG_TYPES = ('101', '102', '103', '104', '105')
SHORT_TYPES = ('201', '202', '203', '204', '205', '206')
LONG_SHORT_TOPIC = '/topic/cowbear.'
# The nine warning topics (the list names them by number, 01 to 09) and how
# often a stock's move has to be seen before it warns.
WARNING_TOPIC = '/topic/warning%02d'
WARNING_TOPICS = 9


def estimated_volume(sim, minute):
    """The day's volume at session minute `minute` as the whole session's
    estimate: what has traded by the minute's end carried on at its pace to
    the session's last minute (the closing match's), so a closed day's is its
    volume. One figure for the long/short topic and the estimate reply."""
    m = min(max(minute, 0), sim.minutes)
    return int(round(sim.at(m)[2] * (sim.minutes + 1) / float(m + 1)))


def long_short_content(sim, day, minute):
    """The long/short content of a stock at a session minute: the attack
    multiple and the estimated volume, a star and coin rating from the day's
    move, the cow icon and the strategy types of its side."""
    price, _, total = sim.at(minute)
    move = (price - sim.reference) / sim.reference * 100 if sim.reference else 0.0
    attack = 1 + abs(move) * 0.8
    side_types = LONG_TYPES if move >= 0 else SHORT_TYPES
    rank = int(abs(move) * 4)
    content = {
        'datetime': moment(day, minute, sim.open_minute).strftime('%Y%m%d%H%M'),
        'attack_m': '%.2f' % attack,
        'volume_p': str(estimated_volume(sim, minute)),
        'star': str(max(-5, min(5, int(move)))) if abs(move) >= 1 else '0',
        'dollar': str(max(-10, min(10, int(move * 2)))),
        'icon': '1' if move >= 1 else '2' if move <= -1 else '0',
        'types': [{'id': side_types[k % len(side_types)], 'name': 'type'} for k in range(min(rank, 2))],
    }
    return content


def warning_minutes(sim):
    """For each warning topic 1 to 9, the first session minute at which the
    stock's price was topic x 0.5 per cent or more from its reference (above
    it for odd topics, below it for even ones), or None; the path is fixed
    for the day, so this is worked out once per simulator."""
    if getattr(sim, 'warning_minutes', None) is None:
        firsts = [None] * (WARNING_TOPICS + 1)
        if sim.reference:
            for m, (price, _, _) in enumerate(sim.path):
                move = (price - sim.reference) / sim.reference * 100
                for topic in range(1, WARNING_TOPICS + 1):
                    if firsts[topic] is None and ((move >= topic * 0.5) if topic % 2 else (move <= -topic * 0.5)):
                        firsts[topic] = m
        sim.warning_minutes = firsts
    return sim.warning_minutes


def warning_stocks(sims, day, minute, topic):
    """The stocks of one warning topic at a session minute: the walked stocks
    that have reached its threshold, with the time they first did."""
    stocks = []
    for symbol, sim in sorted(sims.items()):
        if sim.index:
            continue
        first = warning_minutes(sim)[topic]
        if first is not None and first <= minute:
            stocks.append({'stockNo': symbol, 'time': moment(day, first, sim.open_minute).strftime('%H:%M')})
    return {'stocks': stocks}


# The partner's early volume-energy list of the volume page: the walked
# stocks that moved at least half a per cent, each with its power 1 to 5
# (the attack multiple of its long/short content, whole).
VOLUME_ENERGY_TOPIC = '/topic/volumeEnergyEarly'
VOLUME_ENERGY_MOVE = 0.5


def volume_energy_stocks(sims, minute):
    stocks = []
    for symbol, sim in sorted(sims.items()):
        if sim.index or not sim.reference:
            continue
        price, _, _ = sim.at(minute)
        move = abs(price - sim.reference) / sim.reference * 100
        if move >= VOLUME_ENERGY_MOVE:
            stocks.append({'stockNo': symbol, 'power': str(min(5, int(1 + move * 0.8)))})
    return {'stocks': stocks}


# The partner's long/short warnings ("/topic/longShortWarning"): a walked
# stock warns on a span of 15, 30, 60 or 120 minutes once its move over that
# span reached one per cent, long when up, short when down; newest last.
LONG_SHORT_WARNING_TOPIC = '/topic/longShortWarning'
WARNING_SPANS = (15, 30, 60, 120)
WARNING_SPAN_MOVE = 1.0


def long_short_warnings(sims, day, minute):
    found = []
    for symbol, sim in sorted(sims.items()):
        if sim.index or not sim.reference:
            continue
        for span in WARNING_SPANS:
            at = min(max(minute, 0), sim.minutes)
            if at < span:
                continue
            price, _, _ = sim.at(at)
            before, _, _ = sim.at(at - span)
            move = (price - before) / before * 100 if before else 0.0
            if abs(move) < WARNING_SPAN_MOVE:
                continue
            spread = price - sim.reference
            found.append((at, symbol, {
                'stockNo': symbol, 'time': moment(day, at, sim.open_minute).strftime('%Y/%m/%d %H:%M'),
                'price': '%.2f' % price, 'pxSpread': '%.2f' % spread,
                'pxSpreadRate': '%.2f' % (spread / sim.reference * 100),
                'type': ('long%d' if move > 0 else 'short%d') % span}))
    found.sort(key=lambda f: (f[0], f[1]))
    return {'stocks': [entry for _, _, entry in found]}


# The partner's pushed stock pools, in the warning body's form ("stocks",
# each with "stockNo", "time", "price", "pxSpread", "pxSpreadRate" and
# "type"): the long and short history pools of the warning page, and three
# long and three short robot pools. Each robot picks the walked listed stocks
# whose move over its span (15, 30 or 60 minutes) reached its threshold in
# its direction; a history pool names, per stock, the last quarter-hour mark
# of the session so far at which the hour's move reached two per cent.
POOL_FILTER_TOPIC = '/topic/poolFilter'
POOL_EMPTY_FILTER_TOPIC = '/topic/poolEmptyFilter'
ROBOT_TOPICS = ('/topic/rebot.%d', '/topic/rebotEmpty.%d')
ROBOTS = ((15, 0.6), (30, 0.9), (60, 1.2))  # span in minutes, move in per cent
HISTORY_SPAN, HISTORY_MOVE, HISTORY_STEP = 60, 2.0, 15
POOL_LIMIT = 40


def pool_element(sim, day, at, long, span):
    price, _, _ = sim.at(at)
    spread = price - sim.reference
    return {'stockNo': sim.symbol, 'time': moment(day, at, sim.open_minute).strftime('%Y/%m/%d %H:%M'),
            'price': '%.2f' % price, 'pxSpread': '%.2f' % spread,
            'pxSpreadRate': '%.2f' % (spread / sim.reference * 100),
            'type': ('long%d' if long else 'short%d') % span}


def span_move(sim, at, span):
    price, _, _ = sim.at(at)
    before, _, _ = sim.at(at - span)
    return (price - before) / before * 100 if before else 0.0


def pool_sims(sims):
    """The walked stocks a pool may name: listed shares only (indices, ETFs
    and the emerging board left out), in code order."""
    return [sim for _, sim in sorted(sims.items())
            if not sim.index and not sim.etf and not sim.emerging and sim.reference]


def robot_pool(sims, day, minute, long, robot):
    span, threshold = ROBOTS[robot]
    found = []
    for sim in pool_sims(sims):
        at = min(max(minute, 0), sim.minutes)
        if at < span:
            continue
        move = span_move(sim, at, span)
        if (move >= threshold) if long else (move <= -threshold):
            found.append(pool_element(sim, day, at, long, span))
    return {'stocks': found[:POOL_LIMIT]}


def history_pool(sims, day, minute, long):
    found = []
    for sim in pool_sims(sims):
        last = None
        for at in range(HISTORY_SPAN, min(max(minute, 0), sim.minutes) + 1, HISTORY_STEP):
            move = span_move(sim, at, HISTORY_SPAN)
            if (move >= HISTORY_MOVE) if long else (move <= -HISTORY_MOVE):
                last = at
        if last is not None:
            found.append((last, sim.symbol, pool_element(sim, day, last, long, HISTORY_SPAN)))
    found.sort(key=lambda f: (f[0], f[1]))
    return {'stocks': [entry for _, _, entry in found][:POOL_LIMIT]}


def pool_bodies(sims, day, minute, wanted=None):
    """(destination, body) of every pushed pool at a session minute (of
    those `wanted` wants)."""
    wanted = wanted or everything
    dump = lambda content: json.dumps(content, separators=(',', ':'))  # noqa: E731
    out = [(topic, dump(history_pool(sims, day, minute, long)))
           for topic, long in ((POOL_FILTER_TOPIC, True), (POOL_EMPTY_FILTER_TOPIC, False)) if wanted(topic)]
    for side, pattern in enumerate(ROBOT_TOPICS):
        for robot in range(len(ROBOTS)):
            if wanted(pattern % (robot + 1)):
                out.append((pattern % (robot + 1), dump(robot_pool(sims, day, minute, side == 0, robot))))
    return out


# The induction screen's eight per-stock signal topics, each followed by the
# stock code: (topic, span in minutes, move in per cent, long). A topic lists
# the session minutes (every SIGNAL_STEP) at which the stock's move over the
# span reached the move in its direction, oldest first, as {"stocks": [{"time",
# "price", "pxSpread", "pxSpreadRate", "type"}]}; the pool-history pair names
# its side in "type".
INDUCTION_TOPICS = (('/topic/turnoverKamaDaily.', 15, 0.4, True), ('/topic/turnoverKamaShortDaily.', 15, 0.4, False),
                    ('/topic/infantryDaily.', 30, 0.6, True), ('/topic/infantryShortDaily.', 30, 0.6, False),
                    ('/topic/poolHistoryDaily.', 60, 0.8, True), ('/topic/poolEmptyHistoryDaily.', 60, 0.8, False),
                    ('/topic/VE1.', 5, 0.2, True), ('/topic/VE2.', 10, 0.3, True))
SIGNAL_STEP = 15
SIGNAL_LIMIT = 20


def induction_signals(sim, day, minute, span, move, long):
    found = []
    for at in range(span, min(max(minute, 0), sim.minutes) + 1, SIGNAL_STEP):
        m = span_move(sim, at, span)
        if (m >= move) if long else (m <= -move):
            price, _, _ = sim.at(at)
            spread = price - sim.reference
            found.append({'time': moment(day, at, sim.open_minute).strftime('%Y-%m-%d %H:%M:%S'),
                          'price': '%.2f' % price, 'pxSpread': '%.2f' % spread,
                          'pxSpreadRate': '%.2f' % (spread / sim.reference * 100 if sim.reference else 0.0),
                          'type': 'long' if long else 'short'})
    return {'stocks': found[-SIGNAL_LIMIT:]}


def induction_bodies(sim, day, minute):
    """(destination, body) of the eight induction topics of one stock."""
    return [(topic + sim.symbol,
             json.dumps(induction_signals(sim, day, minute, span, move, long), separators=(',', ':')))
            for topic, span, move, long in INDUCTION_TOPICS]


# The tactics page's condition topics and the main frame's alert topics:
# the topics of the conditions listed in display texts 6302 (long) and 6362
# (short), each the text after the condition's own. A condition names the
# walked listed stocks whose move over its span reached a small threshold in
# its direction, in code order ({"stocks": [{"stockNo", "price", "type"}]}).
CONDITION_LISTS = (6302, 6362)  # long, short
CONDITION_SPANS = (5, 10, 15, 30, 60)
CONDITION_MOVE = 0.3  # per cent


def condition_topics(texts):
    """(topic, side, span) of every condition topic the texts list."""
    out = []
    for side, listing in enumerate(CONDITION_LISTS):
        ids = [int(i) for i in str(texts.get(listing, '')).split(',') if i.strip().isdigit()]
        for k, text_id in enumerate(ids):
            topic = texts.get(text_id + 1, '')
            if topic.startswith('/topic/'):
                out.append((topic, side, CONDITION_SPANS[k % len(CONDITION_SPANS)]))
    return out


def condition_stocks(sims, minute, side, span):
    found = []
    for sim in pool_sims(sims):
        at = min(max(minute, 0), sim.minutes)
        if at < span:
            continue
        move = span_move(sim, at, span)
        if (move >= CONDITION_MOVE) if side == 0 else (move <= -CONDITION_MOVE):
            price, _, _ = sim.at(at)
            found.append({'stockNo': sim.symbol, 'price': '%.2f' % price,
                          'type': ('long%d' if side == 0 else 'short%d') % span})
    return {'stocks': found[:POOL_LIMIT]}


def condition_bodies(sims, minute, texts, wanted=None):
    wanted = wanted or everything
    dump = lambda content: json.dumps(content, separators=(',', ':'))  # noqa: E731
    return [(topic, dump(condition_stocks(sims, minute, side, span)))
            for topic, side, span in condition_topics(texts) if wanted(topic)]


# The market's mood for the Voxa gauge: the shares of the walked stocks
# above and below their reference, in percent, as an object written inside
# the "content" text unescaped. Published under the name the broker takes;
# clients subscribe "/topic/sentiment/star" (stomprelay.py renames it).
SENTIMENT_TOPIC = '/topic/sentiment.star'


def sentiment_body(sims, minute):
    up = down = 0
    for sim in sims.values():
        if sim.index:
            continue
        price = sim.at(minute)[0]
        up += price > sim.reference
        down += price < sim.reference
    total = up + down
    shares = {'up_p': '%.2f' % (up * 100.0 / total if total else 50.0),
              'down_p': '%.2f' % (down * 100.0 / total if total else 50.0)}
    return '{"content":"' + json.dumps(shares, separators=(',', ':')) + '"}'


def request_fields(body, limit=4):
    """The comma fields of a request body; None when it is not plain text."""
    if len(body) > 256:
        return None
    fields = body.strip().split(',')
    return fields if len(fields) <= limit else None


def everything(_destination):
    return True


def body(content):
    return json.dumps({'content': json.dumps(content, separators=(',', ':'))}, separators=(',', ':'))


class Publisher:
    # New symbols taken into the walk per round: the first rounds after a
    # start would otherwise take seconds.
    NEW_PER_ROUND = 60

    def __init__(self, demo, sender, interval=1.0):
        self.demo = demo
        self.sender = sender
        self.interval = interval
        self.started = demo.now()
        self.day = None
        self.sims = {}
        self.seq = 0
        self.bar_minute = None
        self.txf_sims = {}  # (day, after hours) -> Simulator of a TXF session
        self.bond_sims = (None, {})  # (day, {bond code: Simulator})
        self.lock = threading.Lock()  # the simulators: publishing thread and request listener
        self.stopping = threading.Event()
        # Paused: the rounds stop until resumed, so a client's screens hold
        # still (tests count the frames a still window draws).
        self.paused = threading.Event()
        self.rounds = 0  # rounds published so far
        # The subscriptions of the feed path's clients (stomprelay.Watched):
        # a round goes only to destinations one of them listens on. None:
        # every destination.
        self.watched = None

    def _sim(self, symbol, day):
        if self.day != day:
            self.day, self.sims = day, {}
        if symbol not in self.sims:
            self.sims[symbol] = Simulator(self.demo.market, symbol, day)
        return self.sims[symbol]

    def _bond_sim(self, bond, day):
        """A convertible bond's session, from its close of the trading day
        before; kept apart from the stocks' sessions, which the pools walk."""
        if self.bond_sims[0] != day:
            self.bond_sims = (day, {})
        sims = self.bond_sims
        if bond.code not in sims[1]:
            found = bonds.tape_of(self.demo.market, bond, day)
            sims[1][bond.code] = Simulator.of_tape(self.demo.market, found, market.OPEN_MINUTE) if found else None
        return sims[1][bond.code]

    def _txf_sim(self, day, after_hours):
        key = (day, after_hours)
        if key not in self.txf_sims:
            found = self.demo.market.txf_tape(day, after_hours)
            if len(self.txf_sims) > 8:
                self.txf_sims = {}
            self.txf_sims[key] = Simulator.of_tape(self.demo.market, found, AFTER_HOURS_OPEN if after_hours
                                                   else tape.TXF_OPEN_MINUTE)
        return self.txf_sims[key]

    def txf_session(self, now, after_hours=False):
        """(simulator, day, minute, second) of a TXF session at `now`."""
        with self.lock:
            day, minute, second = market.txf_cut(now, after_hours)
            return self._txf_sim(day, after_hours), day, minute, second

    def request_destinations(self):
        t = self.demo.texts
        return [t[4107], t[4112]]

    def answer(self, destination, text):
        """Replies (destination, body) to a client's request SENT to
        `destination`: the day's ticks of a symbol so far on the tick-history
        destination, a symbol's buy/sell totals on the buy/sell destination.
        A request that does not parse gets no reply. A fault armed for a
        reply's destination is applied to it (faults.py)."""
        return [(destination, self.demo.faults.feed_body(destination, text))
                for destination, text in self._answer(destination, text)]

    def _answer(self, destination, text):
        t = self.demo.texts
        fields = request_fields(text)
        if not fields:
            return []
        with self.lock:
            day, minute, second = session_time(self.demo.now())
            if destination == t[4107] and len(fields) in (2, 4):
                # second text, symbol[, first element, count]
                symbol = fields[1]
                if not symbol.isalnum() or len(symbol) > 16:
                    return []
                day, minute, second = self.clock(symbol, self.demo.now())
                first = count = None
                if len(fields) == 4:
                    try:
                        first, count = int(fields[2]), int(fields[3])
                    except ValueError:
                        return []
                    if first < 0 or count <= 0:
                        return []
                # An unknown symbol gets an empty history, which releases
                # the client that waits for the reply.
                known = symbol in self.demo.market.stocks or symbol in ('Y9999', 'OTC99')
                elements = tick_elements(self._sim(symbol, day), day, minute, second) if known else []
                if symbol == 'TXF':
                    day, minute, second = market.txf_cut(self.demo.now())
                    elements = tick_elements(self._txf_sim(day, False), day, minute, second)
                return [(t[4103], body(tick_history_content(symbol, elements, first, count)))]
            if destination == t[4112] and len(fields) == 2:
                # second text, first text: whichever names a stock
                for symbol in fields:
                    if symbol in self.demo.market.stocks:
                        day, minute, second = self.clock(symbol, self.demo.now())
                        return [(t[4111], buy_sell_body(self._sim(symbol, day), minute, second))]
        return []

    def stock_session(self, symbol, now):
        """(simulator, day, minute) of `symbol`'s session at `now`."""
        with self.lock:
            day, minute, _ = self.clock(symbol, now)
            return self._sim(symbol, day), day, minute

    def clock(self, symbol, now):
        """(day, minute, second) of `symbol`'s session at `now`."""
        return session_time(now, self.started, self.demo.market.close_minute(symbol))

    def messages(self, now, wanted=None):
        """(destination, body) of one round, the faults armed for the feeds
        applied; with `wanted` (a destination -> bool), only those it wants,
        and the bodies of the others are not made."""
        with self.lock:
            out = self._messages(now, wanted or everything)
        if wanted:
            out = [(destination, text) for destination, text in out if wanted(destination)]
        return [(destination, self.demo.faults.feed_body(destination, text)) for destination, text in out]

    def _messages(self, now, wanted):
        """(destination, body) of one round at Taiwan time `now`. A body goes
        unmade where `wanted` refuses its destination (the simulators walk
        on all the same: the lists of all walked stocks depend on them); a
        body made for several destinations is made when one is wanted."""
        t = self.demo.texts
        day, minute, second = session_time(now, self.started)
        self.seq += 1
        out = []
        fresh = 0
        emerging = self.demo.market.emerging
        for symbol in sorted(self.demo.market.stocks, key=lambda s: (s != '2330', s not in emerging, s)):
            if symbol not in self.sims or self.day != day:
                fresh += 1
                if fresh > self.NEW_PER_ROUND:
                    continue
            sim = self._sim(symbol, day)
            # The emerging board keeps trading after the main board's close.
            _, m, sec = self.clock(symbol, now) if symbol in emerging else (day, minute, second)
            # A quote carries its trade's number in the session, as the
            # trade details and the tick history number the trades: a client
            # takes a trade it already holds once only.
            if wanted(t[4101] + symbol):
                out.append((t[4101] + symbol, body(quote_content(sim, day, m, sec, m + 1))))
            if wanted(t[4102] + symbol):
                out.append((t[4102] + symbol, body(five_content(sim, day, m, sec, m + 1))))
            if wanted(t[4111]):
                out.append((t[4111], buy_sell_body(sim, m, sec)))
        # The listed convertible bonds, on the stock quote path of their codes.
        for bond in bonds.listed(day):
            sim = self._bond_sim(bond, day)
            if sim and wanted(t[4101] + bond.code):
                out.append((t[4101] + bond.code, body(quote_content(sim, day, minute, second, minute + 1))))
        for symbol, destination in (('Y9999', t[3003]), ('OTC99', t[3006])):
            sim = self._sim(symbol, day)
            if wanted(destination):
                out.append((destination, body(index_content(sim, day, minute, second))))
        # The index future's match carries its trade's number in the session,
        # as the details replies number the trades (tick_elements): a client
        # takes a trade it already listed once only.
        txf_day, txf_minute, txf_second = market.txf_cut(now)
        txf = self._txf_sim(txf_day, False)
        if wanted(t[3009]) or wanted(t[3111] + 'TXF') or wanted(t[3112] + 'TXF'):
            content = future_content(txf, txf_day, txf_minute, txf_second, 0)
            out.append((t[3009], body(content)))
            out.append((t[3111] + 'TXF', body(content)))
            out.append((t[3112] + 'TXF', body({'depthBuy': content['depthBuy'], 'depthSell': content['depthSell']})))
        if wanted(t[3012]):
            bars = future_bars(txf, txf_day, txf_minute, second=txf_second)
            out.append((t[3012], json.dumps({'content': json.dumps(bars, separators=(',', ':'))}, separators=(',', ':'))))
        # Every stock future of media/future.txt, on its stock's path.
        for code, future in sorted(self.demo.market.futures.items()):
            if future.get('StockNo') in self.demo.market.stocks:
                sim = self._sim(future['StockNo'], day)
                if not (wanted(t[3111] + code) or wanted(t[3112] + code)):
                    continue
                content = stock_future_content(sim, day, minute, second, self.seq, code,
                                               self.demo.market.future_tape(code, day))
                out.append((t[3111] + code, body(content)))
                out.append((t[3112] + code, body({'depthBuy': content['depthBuy'], 'depthSell': content['depthSell']})))
        # The after-hours session of TXF, on its own clock.
        ah_day, ah_minute, ah_second = market.txf_cut(now, True)
        night = self._txf_sim(ah_day, True)
        if wanted(t[3016]):
            out.append((t[3016], body(future_content(night, ah_day, ah_minute, ah_second, 0, AFTER_HOURS_SESSION))))
        if wanted(t[3019]):
            out.append((t[3019], body(future_bars(night, ah_day, ah_minute, second=ah_second))))
        # Index contributions of the stocks walked so far.
        for exchange_class, index, destination in (('TWSE', 'Y9999', t[3021]), ('OTC', 'OTC99', t[3022])):
            points = self._sim(index, day).reference
            if not wanted(destination):
                continue
            out.append((destination, body(contribution_content(self.demo.market, self.sims, exchange_class, points,
                                                               minute))))
        # Partner topics: label and score every round for the stocks walked
        # so far; the day's list every round for the watched stocks, at the
        # first round of each minute for all, and for each of the others in
        # its turn every KAMA_LIST_EVERY rounds besides, so that a screen
        # that subscribes one gets it soon while the clock stands still.
        new_minute = self.bar_minute != (day, minute)
        watched = {symbol for _, symbol in MINUTE_BAR_SYMBOLS}
        for symbol, sim in sorted(self.sims.items()):
            if sim.index:
                continue
            if wanted(t[3103] % symbol) or wanted(t[3104] % symbol):
                label, score = kama_score(sim, minute)
                out.append((t[3103] % symbol, label))
                out.append((t[3104] % symbol, score))
            turn = sum(map(ord, symbol)) + self.seq
            if (new_minute or symbol in watched or turn % KAMA_LIST_EVERY == 0) and wanted(t[3105] % symbol):
                out.append((t[3105] % symbol, kama_list(sim, day, minute, symbol)))
        # Long/short contents of the walked stocks, and the nine warning lists;
        # the induction topics of the watched stocks every round, of all once
        # a minute.
        for symbol, sim in sorted(self.sims.items()):
            if not sim.index:
                if wanted(LONG_SHORT_TOPIC + symbol):
                    # At the stock's own minute, as its quote: the emerging
                    # board trades on after the main board's close.
                    own = self.clock(symbol, now)[1] if symbol in emerging else minute
                    out.append((LONG_SHORT_TOPIC + symbol, body(long_short_content(sim, day, own))))
                if new_minute or symbol in watched:
                    out.extend(induction_bodies(sim, day, minute))
        for topic in range(1, WARNING_TOPICS + 1):
            if wanted(WARNING_TOPIC % topic):
                out.append((WARNING_TOPIC % topic,
                            json.dumps(warning_stocks(self.sims, day, minute, topic), separators=(',', ':'))))
        if wanted(LONG_SHORT_WARNING_TOPIC):
            out.append((LONG_SHORT_WARNING_TOPIC,
                        json.dumps(long_short_warnings(self.sims, day, minute), separators=(',', ':'))))
        if wanted(VOLUME_ENERGY_TOPIC):
            out.append((VOLUME_ENERGY_TOPIC,
                        json.dumps(volume_energy_stocks(self.sims, minute), separators=(',', ':'))))
        if wanted(SENTIMENT_TOPIC):
            out.append((SENTIMENT_TOPIC, sentiment_body(self.sims, minute)))
        out.extend(pool_bodies(self.sims, day, minute, wanted))
        out.extend(condition_bodies(self.sims, minute, t, wanted))
        # Bars change once a minute; send them at the first round of each.
        if new_minute:
            self.bar_minute = (day, minute)
            for code, symbol in MINUTE_BAR_SYMBOLS:
                if symbol not in self.demo.market.stocks and symbol not in ('Y9999', 'OTC99'):
                    continue
                sim = self._sim(symbol, day)
                for period in MINUTE_BAR_PERIODS:
                    if wanted(minute_bar_destination(code, period)):
                        bars = future_bars(sim, day, minute, period, '%.2f', second)
                        out.append((minute_bar_destination(code, period), body(bars)))
        return out

    def run(self):
        while not self.stopping.wait(self.interval):
            if self.paused.is_set():
                continue
            sender = self.sender
            wanted = self.watched.wants if self.watched else None
            try:
                for destination, text in self.messages(self.demo.now(), wanted):
                    sender.send(destination, text)
            except OSError:
                pass  # the broker is restarting: Feeds hands over a new sender
            with self.lock:
                self.rounds += 1

    def state(self):
        """{'paused': bool, 'rounds': rounds published so far}."""
        with self.lock:
            return {'paused': self.paused.is_set(), 'rounds': self.rounds}


class Feeds:
    """The broker, the service's sender with its publisher and the request
    listener. `restart_broker` restarts the broker on the same ports (every
    client connection drops) and connects the service again; `destinations`
    is the broker's count of subscriptions per topic. Threads: the
    service's request threads; the lock keeps one restart at a time."""

    def __init__(self, demo, idle_cut=60):
        self.broker = Broker(idle_cut)
        self.lock = threading.Lock()
        self.sender = self.listener = None
        # The feed path's subscriptions (the service's relay keeps them).
        self.watched = stomprelay.Watched()
        try:
            self.publisher = Publisher(demo, None)
            self.publisher.watched = self.watched
            self._connect()
        except Exception:
            self.broker.stop()
            raise
        threading.Thread(target=self.publisher.run, daemon=True).start()

    def _connect(self):
        port = self.broker.ports['stomp_port']
        sender = StompSender(port)
        listener = StompListener(port, self.publisher.request_destinations(), self.publisher.answer, sender)
        threading.Thread(target=listener.run, daemon=True).start()
        old = (self.sender, self.listener)
        self.sender, self.listener = sender, listener
        self.publisher.sender = sender
        for connection in old:
            if connection:
                connection.close()

    def ws_port(self):
        return self.broker.ports['ws_port']

    def restart_broker(self):
        with self.lock:
            if self.broker.request('restart') != 'restarted':
                return False
            self._connect()
            return True

    def destinations(self):
        """{topic destination: subscriptions} on the broker, or None."""
        answer = self.broker.request('destinations').split()
        if answer[:1] != ['destinations']:
            return None
        return {k: int(v) for k, _, v in (item.rpartition('=') for item in answer[1:])}

    def stop(self):
        self.publisher.stopping.set()
        for connection in (self.listener, self.sender):
            if connection:
                connection.close()
        self.broker.stop()


# ---- the scout list's pool-history periods ----
# The pool-history pair names each signal's period after its side ("long30",
# "short120"), as the scout list reads it; the period follows the signal's
# quarter hour.
SCOUT_TOPICS = ('/topic/poolHistoryDaily.', '/topic/poolEmptyHistoryDaily.')
SCOUT_PERIODS = (15, 30, 60, 120)
_unperiodic_induction_bodies = induction_bodies


def scout_type(entry):
    quarter = int(entry['time'][14:16]) // SIGNAL_STEP
    return entry['type'] + str(SCOUT_PERIODS[quarter % len(SCOUT_PERIODS)])


def induction_bodies(sim, day, minute):  # noqa: F811 - the periods are added to the induction's bodies
    out = []
    for destination, text in _unperiodic_induction_bodies(sim, day, minute):
        if destination.startswith(SCOUT_TOPICS):
            content = json.loads(text)
            for entry in content['stocks']:
                entry['type'] = scout_type(entry)
            text = json.dumps(content, separators=(',', ':'))
        out.append((destination, text))
    return out
