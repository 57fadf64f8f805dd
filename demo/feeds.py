"""Realtime feeds of the demo: a private RabbitMQ broker with Web-STOMP (the
same starter the network tests use) and a publisher that sends quote, best
five, index and futures bodies on the destinations of media/string.txt.

Clock: in trading hours (09:00-13:30 Taiwan time) the simulated time is the
Taiwan time; outside them the last trading day is replayed from 09:00 on,
shifted so that it starts when the service starts."""
import datetime
import json
import os
import random
import socket
import subprocess
import threading

import market

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
BROKER = os.path.join(ROOT, 'tests', 'net', 'peers', 'rabbitmq_peer.py')
SESSION_MINUTES = market.CLOSE_MINUTE - market.OPEN_MINUTE


class Broker:
    """Runs the broker until stop(); the starter removes its folder when its
    standard input closes, also when this process dies."""

    def __init__(self):
        self.process = subprocess.Popen(['/usr/bin/python3', BROKER], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line:
            self.process.wait()
            raise RuntimeError('the broker did not start')
        self.ports = json.loads(line)

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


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

    def close(self):
        try:
            self._frame('DISCONNECT', {})
            self.sock.close()
        except OSError:
            pass


def session_time(now, started):
    """(trading day, minute of the session 0..270, second) for a Taiwan time."""
    minute = now.hour * 60 + now.minute
    if now.weekday() < 5 and market.OPEN_MINUTE <= minute <= market.CLOSE_MINUTE:
        return now.date(), minute - market.OPEN_MINUTE, now.second
    day = now.date() if now.weekday() < 5 and minute > market.CLOSE_MINUTE else now.date() - datetime.timedelta(days=1)
    while day.weekday() >= 5:
        day -= datetime.timedelta(days=1)
    elapsed = int((now - started).total_seconds()) % ((SESSION_MINUTES + 1) * 60)
    return day, elapsed // 60, elapsed % 60


class Simulator:
    """Deterministic intraday state of one symbol: the session's path is drawn
    once per day from the seed, so a replayed minute is always the same."""

    def __init__(self, mk, symbol, day):
        self.symbol = symbol
        self.etf = symbol in mk.etfs
        self.index = symbol in ('Y9999', 'OTC99', 'TXF')
        self.whole = symbol == 'TXF'  # index futures trade in whole points
        bars = mk.daily_bars(symbol, day - datetime.timedelta(days=1), 1)
        self.reference = round(bars[-1][5]) if self.whole else bars[-1][5]  # the previous close
        self.up, self.down = market.limits(self.reference, self.etf)
        if self.whole:
            self.up, self.down = int(self.reference * 1.1), int(self.reference * 0.9 + 0.999)
        rng = random.Random('%s|%s|%s' % (mk.seed, symbol, day.isoformat()))
        price = self.reference
        self.path = []
        self.buy_sell = []  # cumulative (buy, sell): volume at the ask counts as bought
        total = buy = sell = 0
        for _ in range(SESSION_MINUTES + 1):
            price *= 1 + rng.gauss(0, 0.0015)
            if self.whole:
                price = min(self.up, max(self.down, round(price)))
            elif self.index:
                price = round(price, 2)
            else:
                price = min(self.up, max(self.down, market.round_tick(price, self.etf)))
            volume = 0 if self.index and not self.whole else int(rng.expovariate(1 / 30.0)) + 1
            previous = self.path[-1][0] if self.path else self.reference
            if price > previous or (price == previous and rng.random() < 0.5):
                buy += volume
            else:
                sell += volume
            total += volume
            self.path.append((price, volume, total))
            self.buy_sell.append((buy, sell))

    def at(self, minute):
        return self.path[min(max(minute, 0), SESSION_MINUTES)]

    def high_low(self, minute):
        seen = [p for p, _, _ in self.path[:minute + 1]]
        return max(seen), min(seen)


def stamp(day, minute, second):
    t = market.OPEN_MINUTE + minute
    return '%s%02d%02d%02d' % (day.strftime('%Y%m%d'), t // 60, t % 60, second)


def quote_content(sim, day, minute, second, seq):
    price, volume, total = sim.at(minute)
    tick = 1 if sim.whole else market.tick_size(price, sim.etf)
    bid, ask = round(price - tick, 2), price
    high, low = sim.high_low(minute)
    return {'bullBearRefPx': '%.2f,%.2f,%.2f' % (sim.up, sim.down, sim.reference),
            'dayHighLow': '%.2f,%.2f' % (high, low), 'tradingSession': 0, 'exchange': 'TSE', 'seq': seq,
            'match': '%.2f,%d,%d,%.0f,%s,%.2f,%.2f' % (price, volume, total, price * volume * 1000, stamp(day, minute, second), bid, ask)}


def five_content(sim, day, minute, second, seq):
    price, volume, total = sim.at(minute)
    tick = market.tick_size(price, sim.etf)
    buys = ','.join('%.2f,%d' % (round(price - tick * (k + 1), 2), 10 * (k + 1)) for k in range(5))
    sells = ','.join('%.2f,%d' % (round(price + tick * k, 2), 8 * (k + 1)) for k in range(5))
    high, low = sim.high_low(minute)
    return {'time': stamp(day, minute, second), 'tradingSession': 0, 'seq': seq, 'dayHighLow': '%.2f,%.2f' % (high, low),
            'depthBuy': buys, 'depthSell': sells, 'match': '%.2f,%d,%d,%.0f' % (price, volume, total, price * volume * 1000)}


def buy_sell_body(sim, minute):
    buy, sell = sim.buy_sell[min(max(minute, 0), SESSION_MINUTES)]
    return json.dumps({'symbol': sim.symbol, 'sell': str(sell), 'buy': str(buy), 'total': str(buy + sell)},
                      separators=(',', ':'))


def index_content(sim, day, minute, second):
    price, _, _ = sim.at(minute)
    high, low = sim.high_low(minute)
    return {'data': '%.2f,%d,%d,%.2f,%s,%.2f' % (price, minute, minute * 3, price - sim.reference, stamp(day, minute, second), sim.reference),
            'open': '%.2f' % sim.at(0)[0], 'high': '%.2f' % high, 'low': '%.2f' % low, 'previousClose': '%.2f' % sim.reference}


def future_content(sim, day, minute, second, seq):
    content = quote_content(sim, day, minute, second, seq)
    price = sim.at(minute)[0]
    content['exchange'] = 'TAIFEX'
    content['match'] += ',0,0'
    content['spread'] = '%.2f' % (price - sim.reference)
    content['spreadRatio'] = '%.2f' % ((price - sim.reference) * 100 / sim.reference)
    content['depthBuy'] = ','.join('%d,%d' % (price - k - 1, 5 + k) for k in range(5))
    content['depthSell'] = ','.join('%d,%d' % (price + k, 4 + k) for k in range(5))
    return content


def future_bars(sim, day, minute, period=1, fmt='%d'):
    """The day's bars of `period` minutes up to `minute`, as a K-bar array;
    each bar is stamped with its last minute."""
    bars = []
    previous = sim.reference
    for start in range(0, minute + 1, period):
        end = min(start + period - 1, minute)
        prices = [sim.at(m)[0] for m in range(start, end + 1)]
        volume = sum(sim.at(m)[1] for m in range(start, end + 1))
        t = market.OPEN_MINUTE + end
        bars.append({'date': day.strftime('%Y%m%d'), 'hhmm': '%02d%02d' % (t // 60, t % 60), 'open': fmt % previous,
                     'high': fmt % max([previous] + prices), 'low': fmt % min([previous] + prices),
                     'close': fmt % prices[-1], 'volume': str(volume)})
        previous = prices[-1]
    return bars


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
        self.stopping = threading.Event()

    def _sim(self, symbol, day):
        if self.day != day:
            self.day, self.sims = day, {}
        if symbol not in self.sims:
            self.sims[symbol] = Simulator(self.demo.market, symbol, day)
        return self.sims[symbol]

    def messages(self, now):
        """(destination, body) of one round at Taiwan time `now`."""
        t = self.demo.texts
        day, minute, second = session_time(now, self.started)
        self.seq += 1
        out = []
        fresh = 0
        for symbol in sorted(self.demo.market.stocks, key=lambda s: (s != '2330', s)):
            if symbol not in self.sims or self.day != day:
                fresh += 1
                if fresh > self.NEW_PER_ROUND:
                    continue
            sim = self._sim(symbol, day)
            out.append((t[4101] + symbol, body(quote_content(sim, day, minute, second, self.seq))))
            out.append((t[4102] + symbol, body(five_content(sim, day, minute, second, self.seq))))
            out.append((t[4111], buy_sell_body(sim, minute)))
        for symbol, destination in (('Y9999', t[3003]), ('OTC99', t[3006])):
            out.append((destination, body(index_content(self._sim(symbol, day), day, minute, second))))
        txf = self._sim('TXF', day)
        content = future_content(txf, day, minute, second, self.seq)
        out.append((t[3009], body(content)))
        out.append((t[3111] + 'TXF', body(content)))
        out.append((t[3112] + 'TXF', body({'depthBuy': content['depthBuy'], 'depthSell': content['depthSell']})))
        out.append((t[3012], json.dumps({'content': json.dumps(future_bars(txf, day, minute), separators=(',', ':'))},
                                        separators=(',', ':'))))
        # Bars change once a minute; send them at the first round of each.
        if self.bar_minute != (day, minute):
            self.bar_minute = (day, minute)
            for code, symbol in MINUTE_BAR_SYMBOLS:
                if symbol not in self.demo.market.stocks and symbol not in ('Y9999', 'OTC99'):
                    continue
                sim = self._sim(symbol, day)
                for period in MINUTE_BAR_PERIODS:
                    bars = future_bars(sim, day, minute, period, '%.2f')
                    out.append((minute_bar_destination(code, period), body(bars)))
        return out

    def run(self):
        while not self.stopping.wait(self.interval):
            for destination, text in self.messages(self.demo.now()):
                self.sender.send(destination, text)
