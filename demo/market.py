"""Deterministic Taiwan market data: a seeded random walk per symbol with the
exchange's tick sizes and the 10% daily limits, from the tables in media/.
Emerging-board stocks ("IsListed" 3) have no daily limit, trade to 15:00 and
count their volumes in shares."""
import bisect
import datetime
import functools
import hashlib
import json
import os
import random
import sys
import threading
import time

import tape

TAIWAN = datetime.timezone(datetime.timedelta(hours=8))
OPEN_MINUTE = 9 * 60
CLOSE_MINUTE = 13 * 60 + 30
EMERGING_CLOSE_MINUTE = 15 * 60
# The limit-up an emerging stock's quote carries: no limit.
NO_LIMIT_UP = 9999.99
EMERGING_LISTING = '3'
# First day of every symbol's daily walk.
ORIGIN = datetime.date(2022, 1, 3)
# Days before ORIGIN are walked backwards from it, as far as this, when a
# request first reaches past it.
EARLIEST = datetime.date(1995, 1, 2)


# The demo's stock futures trade off their stocks' prices by a fixed share
# (the basis): some at a premium, some at a discount, one close to its stock.
# CZF's stock has a convertible bond: the bond's futures parity has a future.
FUTURE_BASIS = {'CDF': 0.02, 'DHF': -0.02, 'CAF': 0.012, 'CBF': -0.012, 'CCF': 0.002, 'CZF': -0.012}


def future_price(code, stock_price):
    """The price of stock future `code` when its stock trades at
    `stock_price`, on the futures tick."""
    raw = stock_price * (1 + FUTURE_BASIS.get(code, 0))
    tick = tick_size(raw)
    return round(round(raw / tick) * tick, 2)


class Clock:
    """The demo's Taiwan time: from `start`, on at `speed` times real time,
    or held at `start` (`frozen`)."""

    def __init__(self, start, speed=1.0, frozen=False):
        self.start, self.speed, self.frozen = start, speed, frozen
        self.began = time.monotonic()

    def now(self):
        if self.frozen:
            return self.start
        return self.start + datetime.timedelta(seconds=(time.monotonic() - self.began) * self.speed)


def trading_day_before(day):
    day -= datetime.timedelta(days=1)
    while day.weekday() >= 5:
        day -= datetime.timedelta(days=1)
    return day


def session_cut(now, close_minute=CLOSE_MINUTE, open_minute=OPEN_MINUTE):
    """(trading day, session minute, second) of the market at Taiwan time
    `now`: today's session up to now from the open on, else the last
    trading day's, whole (its closing minute)."""
    minute = now.hour * 60 + now.minute
    day = now.date()
    if day.weekday() < 5 and minute >= open_minute:
        if minute < close_minute:
            return day, minute - open_minute, now.second
        return day, close_minute - open_minute, 0
    if day.weekday() < 5:
        day = trading_day_before(day)
    while day.weekday() >= 5:
        day -= datetime.timedelta(days=1)
    return day, close_minute - open_minute, 0


def period_groups(bars, kind, quote_day):
    """Daily bars (oldest first) gathered by week ("weekly") or month, each
    group oldest first. The day the quotes stand on (`quote_day`) is in no
    group: the client adds that day's figures from the quote to the record
    of its week or month, so a record holding it would count it twice; a
    week whose first day it is has no record. None leaves out no day."""
    groups = []
    for bar in bars:
        if bar[0] == quote_day:
            continue
        key = bar[0].isocalendar()[:2] if kind == 'weekly' else (bar[0].year, bar[0].month)
        if not groups or groups[-1][0] != key:
            groups.append((key, []))
        groups[-1][1].append(bar)
    return [bars for _, bars in groups]


def cut_bars(cut, whole, tape_of, count, last_day=None):
    """The `count` daily bars up to `last_day` and no later than `cut`, the
    (day, session minute, second) a session stands at, oldest first: the
    whole ones of `whole(last day, count)`, the one of the cut's day cut
    there from its tape `tape_of(day)`."""
    day, minute, second = cut
    if last_day is not None and last_day < day:
        return whole(last_day, count)
    bars = whole(day, count)
    if bars and bars[-1][0] == day:
        found = tape_of(day)
        if found:
            bars = bars[:-1] + [found.bar(found.traded(minute, second))]
    return bars


def txf_cut(now, after_hours=False):
    """(session day, session minute, second) of TXF at Taiwan time `now`:
    its day session (08:45-13:45) or its after-hours session (15:00 of a
    trading day to 05:00 the next morning) up to now while it runs, else the
    last one whole."""
    if not after_hours:
        return session_cut(now, tape.TXF_CLOSE_MINUTE, tape.TXF_OPEN_MINUTE)
    now = now.replace(tzinfo=None)
    day = now.date()
    if now.hour * 60 + now.minute < tape.AFTER_HOURS_OPEN_MINUTE:
        day -= datetime.timedelta(days=1)
    while day.weekday() >= 5:
        day -= datetime.timedelta(days=1)
    elapsed = int((now - datetime.datetime.combine(day, datetime.time(15))).total_seconds())
    if elapsed < tape.AFTER_HOURS_MINUTES * 60:
        return day, elapsed // 60, elapsed % 60
    return day, tape.AFTER_HOURS_MINUTES, 0


def tick_size(price, etf=False):
    # Plain comparisons: the walk asks this several times a bar.
    if etf:
        return 0.01 if price < 50 else 0.05
    if price < 10:
        return 0.01
    if price < 50:
        return 0.05
    if price < 100:
        return 0.1
    if price < 500:
        return 0.5
    if price < 1000:
        return 1.0
    return 5.0


def round_tick(price, etf=False, down=False):
    tick = tick_size(price, etf)
    steps = price / tick
    return round((int(steps) if down else int(steps + 0.5)) * tick, 2)


@functools.lru_cache(maxsize=1 << 16)
def limits(reference, etf=False):
    """Limit-up and limit-down prices: 10% of the reference, rounded inwards.
    Kept: references repeat along the tick grid, and the walk asks twice a bar."""
    up = round_tick(reference * 1.1, etf, down=True)
    down = reference * 0.9
    low = round_tick(down, etf)
    if low < down - 1e-9:
        low = round(low + tick_size(low, etf), 2)
    return up, low


def price_limits(reference, etf=False, emerging=False):
    """Limit-up and limit-down of a day: none (NO_LIMIT_UP, 0) on the emerging board."""
    return (NO_LIMIT_UP, 0.0) if emerging else limits(reference, etf)


def read_table(path):
    with open(path, encoding='utf-8-sig') as f:
        header = f.readline().rstrip('\n').split('\t')
        return [dict(zip(header, line.rstrip('\n').split('\t'))) for line in f if line.strip()]


# The walks' code and the interpreter's random streams: a kept walk made by
# another version of either is not used.
WALK_CODE = hashlib.sha256(open(__file__, 'rb').read() + repr(sys.version_info[:2]).encode()).hexdigest()


class Market:
    def __init__(self, media, seed, cache=None):
        """`cache`: a folder where each symbol's daily walk is kept between
        runs (one file a symbol), or None. Walking every stock from ORIGIN
        takes seconds of processor time, and every start of the service
        walked them all again for its first quotes."""
        self.seed = seed
        self.cache = cache
        self.stocks = {r['StockNo']: r for r in read_table(media + '/stock.txt')}
        self.etfs = {r['StockNo'] for r in read_table(media + '/etf.txt')}
        self.futures = {r['Code']: r for r in read_table(media + '/future.txt')}
        self.emerging = {no for no, r in self.stocks.items() if r.get('IsListed') == EMERGING_LISTING}
        self.lock = threading.Lock()
        self.walks = {}
        self.rngs = {}
        self.back_rngs = {}
        self.tapes = {}
        self.txf_days = {}  # day -> TXF's day session figures and after-hours bar (tape.txf_bars)
        self.kept_tapes = {}  # day -> {symbol: (bar, kept form)} read from the cache folder

    def has_tape(self, symbol):
        return symbol in self.stocks or symbol in tape.INDICES

    def future_tape(self, code, day):
        """Stock future `code`'s trades of `day` (tape.FutureTape), or None
        for a code that is no stock future of a stock with a tape."""
        stock = self.futures.get(code, {}).get('StockNo')
        found = self.tape(stock, day) if stock else None
        if not found:
            return None
        key = (code, day)
        made = self.tapes.get(key)
        if made is None:
            made = tape.FutureTape(self, code, found)
            with self.lock:
                self.tapes[key] = made
        return made

    def future_bars(self, code, last_day, count):
        """Stock future `code`'s whole bars of the `count` trading days up to
        `last_day`, oldest first, from its stock's (tape.future_bar)."""
        stock = self.futures.get(code, {}).get('StockNo')
        if stock not in self.stocks:
            return []
        return [tape.future_bar(self, code, bar) for bar in self.daily_bars(stock, last_day, count)]

    def txf_bars(self, last_day, count, after_hours=False):
        """TXF's whole bars of its day or after-hours sessions (tape.txf_bars)."""
        return tape.txf_bars(self, last_day, count, after_hours)

    def txf_tape(self, day, after_hours=False):
        """TXF's trades of the day or after-hours session of `day`, or None."""
        key = ('TXF', day, after_hours)
        found = self.tapes.get(key)
        if found is None:
            found = tape.txf_tape(self, day, after_hours)
            if found:
                with self.lock:
                    self.tapes[key] = found
        return found

    def tape(self, symbol, day):
        """`symbol`'s trades of trading day `day` (tape.Tape), or None for a
        symbol without tapes or a day the walk has no bar of."""
        if not self.has_tape(symbol):
            return None
        key = (symbol, day)
        found = self.tapes.get(key)
        if found is None:
            minutes = self.close_minute(symbol) - OPEN_MINUTE
            kept = self._kept_tapes(day).get(symbol)
            if kept and len(kept[1][0]) != minutes * tape.TRADES_PER_MINUTE + 1:
                kept = None  # not a tape of this session
            if kept:
                bar, form = kept
            else:
                bars = self.daily_bars(symbol, day, 1)
                if not bars or bars[-1][0] != day:
                    return None
                bar, form = bars[-1], None
            found = tape.Tape(self, symbol, day, bar, minutes, form)
            with self.lock:
                if len(self.tapes) > 20000:
                    self.tapes.clear()
                self.tapes[key] = found
        return found

    def known(self, symbol):
        return symbol in self.stocks or symbol in self.futures or symbol in ('Y9999', 'OTC99')

    def close_minute(self, symbol):
        return EMERGING_CLOSE_MINUTE if symbol in self.emerging else CLOSE_MINUTE

    def _rng(self, symbol, *salt):
        text = '%s|%s|%s' % (self.seed, symbol, '|'.join(str(s) for s in salt))
        return random.Random(int.from_bytes(hashlib.sha256(text.encode()).digest()[:8], 'big'))

    def base_price(self, symbol):
        if symbol in ('Y9999', 'TXF'):
            return 17000.0
        if symbol == 'OTC99':
            return 230.0
        rng = self._rng(symbol, 'base')
        return round_tick(rng.choice([12, 25, 38, 60, 85, 140, 320, 620, 980]) * rng.uniform(0.8, 1.2), symbol in self.etfs)

    def daily_bars(self, symbol, last_day, count):
        """Bars of the `count` trading days (weekdays) up to `last_day`, oldest
        first: (day, reference, open, high, low, close, volume)."""
        # A request that ends before the walk's origin gets no bars, however
        # far back other requests have walked (callers price such days from
        # the base price, and what they answer must not depend on which
        # request came first); one that reaches past the origin gets the days
        # before it.
        if last_day < ORIGIN:
            return []
        walk = self._walk(symbol, last_day)
        end = bisect.bisect_right(walk, (last_day, float('inf')))
        if 0 < end < count:
            walk = self._walk_back(symbol, count - end)
            end = bisect.bisect_right(walk, (last_day, float('inf')))
        return walk[max(0, end - count):end]

    def _walk_back(self, symbol, more):
        """The walk with up to `more` trading days added before its first.
        They come from a stream of their own, bar by bar backwards, so no bar
        from ORIGIN on changes and the days are the same however far back
        each request reaches. The list is replaced, not changed: a reader
        holding the old one slices it unmoved."""
        with self.lock:
            walk = self.walks[symbol]
            rng = self.back_rngs.setdefault(symbol, self._rng(symbol, 'back'))
            etf = symbol in self.etfs
            index = symbol in ('Y9999', 'OTC99', 'TXF')
            emerging = symbol in self.emerging
            price = self.base_price(symbol)
            day, close = walk[0][0], walk[0][1]
            earlier = []
            while len(earlier) < more and day > EARLIEST:
                day -= datetime.timedelta(days=1)
                if day.weekday() >= 5:
                    continue
                drift = rng.gauss(0, 0.018)
                # The day's reference is the close of the day before, kept
                # near the base price as the forward walk keeps its closes.
                reference = close / (1 + drift * (0.6 if index else 1)) * 0.98 + price * 0.02
                if index:
                    reference = round(reference, 2)
                else:
                    reference = max(tick_size(reference, etf), round_tick(reference, etf))
                    up, down = price_limits(reference, etf, emerging)
                    if not down <= close <= up:
                        reference = close
                o, h, low, _, volume = self._bar(reference, drift, rng, etf, index, emerging)
                earlier.append((day, reference, o, max(h, close), min(low, close), close, volume))
                close = reference
            walk = earlier[::-1] + walk
            self.walks[symbol] = walk
            return walk

    def _walk(self, symbol, last_day):
        # One walk per symbol from a fixed origin, so a day's bar does not
        # depend on how many bars are asked; kept, and extended when a later
        # day is asked.
        with self.lock:
            walk = self.walks.setdefault(symbol, [])
            if not walk:
                walk.extend(self._kept_walk(symbol))
            if walk and walk[-1][0] >= last_day:
                return walk
            etf = symbol in self.etfs
            index = symbol in ('Y9999', 'OTC99', 'TXF')
            emerging = symbol in self.emerging
            price = self.base_price(symbol)
            if not walk:
                self.rngs[symbol] = self._rng(symbol, 'walk')
                current, close = ORIGIN, price
            else:
                current, close = walk[-1][0] + datetime.timedelta(days=1), walk[-1][5]
            rng = self.rngs[symbol]
            walked = len(walk)
            while current <= last_day:
                if current.weekday() < 5:
                    reference = close
                    o, h, low, c, volume = self._bar(reference, rng.gauss(0, 0.018), rng, etf, index, emerging)
                    # Keep the walk near its base price over the years.
                    close = c * 0.98 + price * 0.02
                    if index:
                        close = round(close, 2)
                    else:
                        up, down = price_limits(reference, etf, emerging)
                        close = min(up, max(down, tick_size(close, etf), round_tick(close, etf)))
                    walk.append((current, reference, o, max(h, close), min(low, close), close, volume))
                current += datetime.timedelta(days=1)
            if len(walk) > walked:
                self._keep_walk(symbol, walk)
            return walk

    def _tapes_file(self, day):
        if not self.cache:
            return None
        key = '%s|%s|%s|%s' % (WALK_CODE, tape.CODE, self.seed, day.isoformat())
        return os.path.join(self.cache, 'tapes-' + hashlib.sha256(key.encode()).hexdigest()[:40] + '.json')

    def _kept_tapes(self, day):
        """{symbol: (daily bar, kept form)} of the tapes of `day` kept in the
        cache folder ({} when none are, or the file is not whole)."""
        kept = self.kept_tapes.get(day)
        if kept is not None:
            return kept
        kept = {}
        path = self._tapes_file(day)
        if path:
            try:
                with open(path, encoding='utf-8') as f:
                    rows = json.load(f)
                for symbol, (bar, (prices, sizes, sides)) in rows.items():
                    reference, o, h, low, c, volume = bar
                    if not (len(prices) == len(sizes) == len(sides) and prices and
                            all(isinstance(p, float) for p in prices) and all(isinstance(v, int) for v in sizes)):
                        raise ValueError(symbol)
                    kept[symbol] = ((day, float(reference), float(o), float(h), float(low), float(c), int(volume)),
                                    (prices, sizes, str(sides)))
            except (OSError, ValueError, TypeError, AttributeError):
                kept = {}
        with self.lock:
            self.kept_tapes[day] = kept
        return kept

    def keep_tapes(self, day):
        """Writes the tapes of `day` made so far to the cache folder (one
        file a day), for the next start to read instead of drawing them."""
        path = self._tapes_file(day)
        if not path:
            return
        with self.lock:
            # A stock's or an index's: TXF's and the bonds' are drawn from them.
            made = {key[0]: t for key, t in self.tapes.items() if key[1:] == (day,) and type(t) is tape.Tape}
        rows = {symbol: [[t.reference, t.open, t.high, t.low, t.close, t.volume], t.kept_form()]
                for symbol, t in made.items()}
        self._keep_file(path, json.dumps(rows, separators=(',', ':')))

    def _keep_file(self, path, text):
        """Writes a file of the cache folder whole: a service beside this
        one reads either the old file or the new."""
        temporary = '%s.%d.tmp' % (path, os.getpid())
        try:
            os.makedirs(self.cache, exist_ok=True)
            with open(temporary, 'w', encoding='utf-8') as f:
                f.write(text)
            os.replace(temporary, path)
        except OSError:
            try:
                os.unlink(temporary)
            except OSError:
                pass

    def _walk_file(self, symbol):
        """The file that keeps `symbol`'s walk, or None: only the market's
        own symbols are kept (a request's symbol names no file, and unknown
        ones do not fill the folder)."""
        if not self.cache or not (self.known(symbol) or symbol == 'TXF'):
            return None
        key = '%s|%s|%s|%s|%s' % (WALK_CODE, self.seed, symbol, symbol in self.etfs, symbol in self.emerging)
        return os.path.join(self.cache, 'walk-' + hashlib.sha256(key.encode()).hexdigest()[:40] + '.json')

    def _kept_walk(self, symbol):
        """The walk kept for `symbol` (its stream set where the walk ends),
        or [] when none is kept or the file is not one this code wrote."""
        path = self._walk_file(symbol)
        if not path:
            return []
        try:
            with open(path, encoding='utf-8') as f:
                kept = json.load(f)
            # Prices are floats and volumes whole numbers, as the walk makes them.
            day = datetime.date.fromordinal
            rows = [(day(d), float(reference), float(o), float(h), float(low), float(close), int(volume))
                    for d, reference, o, h, low, close, volume in kept['rows']]
            if not rows or rows[0][0] != ORIGIN or any(a[0] >= b[0] for a, b in zip(rows, rows[1:])):
                return []
            version, internal, gauss_next = kept['stream']
            rng = random.Random()
            rng.setstate((version, tuple(internal), gauss_next))
        except (OSError, ValueError, TypeError, KeyError, OverflowError):
            return []
        self.rngs[symbol] = rng
        return rows

    def _keep_walk(self, symbol, walk):
        """Writes `symbol`'s walk from ORIGIN on and its stream's state; a
        service beside this one reads either the old file or the new."""
        path = self._walk_file(symbol)
        if not path:
            return
        start = bisect.bisect_left(walk, (ORIGIN,))
        version, internal, gauss_next = self.rngs[symbol].getstate()
        text = json.dumps({'rows': [[row[0].toordinal()] + list(row[1:]) for row in walk[start:]],
                           'stream': [version, list(internal), gauss_next]}, separators=(',', ':'))
        self._keep_file(path, text)

    def _bar(self, reference, drift, walk, etf, index, emerging=False):
        if index:
            o = reference * (1 + walk.gauss(0, 0.003))
            c = reference * (1 + drift * 0.6)
            h = max(o, c) * (1 + abs(walk.gauss(0, 0.004)))
            low = min(o, c) * (1 - abs(walk.gauss(0, 0.004)))
            return round(o, 2), round(h, 2), round(low, 2), round(c, 2), int(walk.uniform(2e5, 5e5))
        up, down = price_limits(reference, etf, emerging)
        def clamp(p):
            return min(up, max(down, tick_size(p, etf), round_tick(p, etf)))
        o = clamp(reference * (1 + walk.gauss(0, 0.006)))
        c = clamp(reference * (1 + drift))
        h = clamp(max(o, c) * (1 + abs(walk.gauss(0, 0.008))))
        low = clamp(min(o, c) * (1 - abs(walk.gauss(0, 0.008))))
        volume = int(walk.uniform(500, 40000))
        if emerging:
            # Shares, not lots: odd lots trade there too.
            volume = volume * 1000 + walk.randrange(0, 1000, 100)
        return o, max(h, o, c), min(low, o, c), c, volume
