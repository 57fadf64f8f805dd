"""One security's trades of one trading day, from which the demo serves
everything it says about that day: quotes, best five, ticks, buy/sell
totals, minute bars and the day's own bar.

The day's bar of the daily walk (market.py) is the tape's whole: the tape
opens at the walk's open, reaches its high and its low and ends at its
close, and its sizes add up to its volume. So the history's bars and the
tapes never disagree, yesterday's close is today's reference, and a tape is
drawn in a millisecond or two from the walk kept in the cache folder, with
nothing of its own to keep.

A session minute has TRADES_PER_MINUTE trades, every SECONDS_PER_TRADE
seconds from the minute's start, from the opening at 09:00:00 to the single
closing trade at 13:30:00 (15:00:00 on the emerging board). The trades up
to the clock's second are the day so far."""
import hashlib

import market

# The tapes' code: tapes kept by another version of it are drawn again.
CODE = hashlib.sha256(open(__file__, 'rb').read()).hexdigest()
TRADES_PER_MINUTE = 4
SECONDS_PER_TRADE = 60 // TRADES_PER_MINUTE

INDICES = ('Y9999', 'OTC99')
# An index's traded value (NT$ millions) per unit of its walk's volume.
INDEX_VALUE_SCALE = {'Y9999': 1.0, 'OTC99': 0.35}


class Tape:
    """`prices`, `sizes`, `bids`, `asks` and `buys` (the trade took the ask)
    per trade; `totals`, `highs`, `lows`, `bought` and `sold` run on from
    the first trade. Trade i is at session minute i // TRADES_PER_MINUTE."""

    def __init__(self, mk, symbol, day, bar, minutes, kept=None):
        """`kept`: the (prices, sizes, sides) this tape was drawn with
        before (kept_form), to make it again without drawing."""
        self.symbol, self.day, self.minutes = symbol, day, minutes
        self.count = minutes * TRADES_PER_MINUTE + 1
        _, self.reference, self.open, self.high, self.low, self.close, self.volume = bar
        self.etf = symbol in mk.etfs
        self.index = symbol in INDICES
        self.whole = symbol == 'TXF'  # index futures trade in whole points
        self.emerging = symbol in mk.emerging
        if kept:
            self.prices, self.sizes, sides = kept
            self._run_on(None, [side == '1' for side in sides])
            return
        rng = mk._rng(symbol, 'tape', day.isoformat())
        self.prices = self._path(rng)
        self.sizes = self._sizes(rng)
        self._run_on(rng)

    def kept_form(self):
        """What `kept` takes: prices, sizes and the sides as one text."""
        return [self.prices, self.sizes, ''.join('1' if b else '0' for b in self.buys)]

    def _run_on(self, rng, sides=None):
        """The bids, asks and sides of the trades (drawn from `rng` where a
        trade leaves the price as it was, or `sides` as drawn before) and
        the running figures. Made for every tape of the market at a start:
        kept plain."""
        prices, sizes = self.prices, self.sizes
        bids, asks, buys = [], [], []
        totals, highs, lows, bought_so_far, sold_so_far = [], [], [], [], []
        ticks = {}
        # No bid or ask past the day's limits: at the limit the book is one-sided.
        up, down = (float('inf'), 0.0) if self.index else \
            market.price_limits(self.reference, self.etf, self.emerging)
        previous = self.reference
        total = bought = 0
        high = low = prices[0]
        for k, price in enumerate(prices):
            tick = ticks.get(price)
            if tick is None:
                tick = ticks[price] = self.tick(price)
            if sides is not None:
                took_ask = sides[k]
            else:
                took_ask = price > previous or (price == previous and rng.random() < 0.5)
            buys.append(took_ask)
            size = sizes[k]
            total += size
            if took_ask:
                bids.append(max(down, round(price - tick, 2)))
                asks.append(price)
                bought += size
            else:
                bids.append(price)
                asks.append(min(up, round(price + tick, 2)))
            if price > high:
                high = price
            elif price < low:
                low = price
            totals.append(total)
            bought_so_far.append(bought)
            sold_so_far.append(total - bought)
            highs.append(high)
            lows.append(low)
            previous = price
        self.bids, self.asks, self.buys = bids, asks, buys
        self.totals, self.highs, self.lows, self.bought, self.sold = totals, highs, lows, bought_so_far, sold_so_far

    def tick(self, price):
        if self.whole:
            return 1
        if self.index:
            return 0.01
        return market.tick_size(price, self.etf)

    def _on_grid(self, price):
        """A price of the path: on the tick grid and within the day's range
        (a swing past the range turns back from it)."""
        if price > self.high:
            price = 2 * self.high - price
        if price < self.low:
            price = 2 * self.low - price
        if self.whole:
            price = round(price)
        elif self.index:
            price = round(price, 2)
        else:
            price = market.round_tick(max(price, market.tick_size(price, self.etf)), self.etf)
        return min(self.high, max(self.low, price))

    def _path(self, rng):
        """A path from the open to the close through the high and the low,
        each reached at a minute of its own: pinned random walks between
        those four points, kept within the range."""
        last = self.count - 1
        if last < 3:
            return [self.open] * last + [self.close]
        at_high, at_low = rng.sample(range(1, last), 2)
        anchors = sorted([(0, self.open), (at_high, self.high), (at_low, self.low), (last, self.close)])
        # The walks' steps: their swings most of the range over the day.
        step = max(self.high - self.low, self.tick(self.close)) * 0.8 / last ** 0.5
        prices = [self.open]
        for (start, a), (end, b) in zip(anchors, anchors[1:]):
            prices += self._pinned(rng, a, b, end - start, step)
        return prices

    def _pinned(self, rng, a, b, steps, step):
        """The `steps` prices after `a` of a random walk pinned at `a` and
        ending at `b`, on the grid and within the day's range."""
        walk, level = [], 0.0
        for _ in range(steps):
            level += rng.gauss(0, 1)
            walk.append(level)
        out = []
        for k in range(1, steps + 1):
            # The walk less its straight line to the end: pinned at both.
            pinned = walk[k - 1] - walk[-1] * k / steps
            raw = a + (b - a) * k / steps + pinned * step
            out.append(b if k == steps else self._on_grid(raw))
        return out

    def _sizes(self, rng):
        """The walk's volume split over the trades: heavier at the open and
        the close, every trade at least one unit (an emerging stock's unit
        is 100 shares; an index's is the walk's unit of value)."""
        count = self.count
        unit = 100 if self.emerging else 1
        units = self.volume // unit
        weights = []
        for m in range(count):
            edge = min(m, count - 1 - m) / float(count)
            weights.append((1.0 + 3.0 * max(0.0, 0.15 - edge) / 0.15) * rng.expovariate(1.0))
        if units < count:
            # Too little for every minute: the first trades take one unit each.
            sizes = [unit if m < units else 0 for m in range(count)]
        else:
            spare = units - count
            scale = spare / sum(weights)
            shares = [int(w * scale) for w in weights]
            for m in sorted(range(count), key=lambda m: -(weights[m] * scale - shares[m]))[:spare - sum(shares)]:
                shares[m] += 1
            sizes = [(1 + s) * unit for s in shares]
        sizes[-1] += self.volume - units * unit  # an emerging stock's odd shares go to the close
        return sizes

    # --- the tape cut at the clock --------------------------------------
    def traded(self, minute, second=0):
        """The index of the last trade at or before session minute `minute`
        and `second` (the opening trade before the open)."""
        i = max(minute, 0) * TRADES_PER_MINUTE + max(second, 0) // SECONDS_PER_TRADE
        return min(i, self.count - 1)

    def time_of(self, i):
        """(session minute, second) of trade i."""
        return i // TRADES_PER_MINUTE, i % TRADES_PER_MINUTE * SECONDS_PER_TRADE

    def bar(self, i):
        """The day's bar of the trades up to i: (day, reference, open, high,
        low, close, volume)."""
        return (self.day, self.reference, self.open, self.highs[i], self.lows[i], self.prices[i], self.totals[i])

    def value(self, i):
        """The traded value (NT$) of the trades up to i: an index's from its
        walk's scale, a stock's from its prices and sizes (lots of 1,000
        shares; shares on the emerging board)."""
        if self.index:
            return self.totals[i] * INDEX_VALUE_SCALE[self.symbol] * 1e6
        lot = 1 if self.emerging else 1000
        return sum(p * s for p, s in zip(self.prices[:i + 1], self.sizes[:i + 1])) * lot

    def slots(self, minute, period):
        """The bars of `period` minutes whose minutes are over when the clock
        is at session minute `minute`: (first minute, last minute, open,
        high, low, close, volume, price x size) each, oldest first. Minute k
        is over at minute k + 1 and its bar is keyed by that end; the last
        minute's bar also holds the closing trade. The last bar may hold
        fewer minutes than `period`: those over so far."""
        done = min(max(minute, 0), self.minutes)  # minutes over
        out = []
        for start in range(0, done, period):
            end = min(start + period, done) - 1
            first, past = start * TRADES_PER_MINUTE, (end + 1) * TRADES_PER_MINUTE
            if end == self.minutes - 1:
                past = self.count
            prices, sizes = self.prices[first:past], self.sizes[first:past]
            out.append((start, end, prices[0], max(prices), min(prices), prices[-1], sum(sizes),
                        sum(p * s for p, s in zip(prices, sizes))))
        return out


def minutes_of(mk, symbol):
    return mk.close_minute(symbol) - market.OPEN_MINUTE


class FutureTape(Tape):
    """A stock future's trades of a day: at its stock's trade times, each
    at the stock's price off by the future's basis (market.future_price),
    in contracts of its own, fewer than the stock's lots; the reference
    and range are the future's prices of the stock's."""

    def __init__(self, mk, code, stock):
        self.symbol, self.day, self.minutes, self.count = code, stock.day, stock.minutes, stock.count
        self.etf = self.index = self.whole = self.emerging = False
        rng = mk._rng(code, 'future-tape', stock.day.isoformat())
        _, self.reference, self.open, self.high, self.low, self.close, self.volume = \
            future_bar(mk, code, stock.bar(stock.count - 1))
        self.prices = [market.future_price(code, p) for p in stock.prices]
        self.sizes = self._sizes(rng)
        self._run_on(rng)


def future_bar(mk, code, bar):
    """Stock future `code`'s bar of the day of its stock's bar `bar`: the
    stock's prices off by the basis (the basis keeps their order, so the
    stock's high is the future's), and contracts of its own: at least one
    a trade, a few more for every hundred of the stock's lots (a contract
    is 2,000 shares)."""
    day, reference, o, h, low, c, volume = bar
    price = market.future_price
    share = mk._rng(code, 'future-volume', day.isoformat()).uniform(0.02, 0.2)
    count = (mk.close_minute(mk.futures[code]['StockNo']) - market.OPEN_MINUTE) * TRADES_PER_MINUTE + 1
    return (day, price(code, reference), price(code, o), price(code, h), price(code, low), price(code, c),
            count + int(volume * share))


# --- the index future -------------------------------------------------------
# TXF's day session runs 08:45-13:45, a quarter of an hour on either side of
# the index's; its after-hours session 15:00 to 05:00 the next morning.
TXF_OPEN_MINUTE = 8 * 60 + 45
TXF_CLOSE_MINUTE = 13 * 60 + 45
TXF_LEAD = 9 * 60 - TXF_OPEN_MINUTE  # to the index's open
AFTER_HOURS_OPEN_MINUTE = 15 * 60
AFTER_HOURS_MINUTES = 14 * 60


def txf_core(mk, index_bar):
    """(basis, high, low, close, volume) of TXF's day session of the day of
    the index's bar `index_bar`. While the index trades, TXF trades at the
    index off by the day's basis (whole points), so its high and low are
    the index's; its close is the last trade of its own quarter after the
    index's close."""
    day, _, _, h, low, c, _ = index_bar
    rng = mk._rng('TXF', 'day', day.isoformat())
    basis = round(rng.gauss(0, 25))
    high, low = round(h + basis), round(low + basis)
    close = min(high, max(low, round((c + basis) * (1 + rng.gauss(0, 0.0008)))))
    return basis, high, low, close, int(rng.uniform(6e4, 1.4e5))


def after_hours_bar(mk, day, reference):
    """The bar of TXF's after-hours session that opens at 15:00 of `day`,
    from the day session's close `reference`."""
    rng = mk._rng('TXF', 'after-hours', day.isoformat())
    o = round(reference * (1 + rng.gauss(0, 0.0008)))
    c = round(reference * (1 + rng.gauss(0, 0.004)))
    h = max(o, c) + round(abs(rng.gauss(0, 0.002)) * reference)
    low = min(o, c) - round(abs(rng.gauss(0, 0.002)) * reference)
    return (day, float(reference), float(o), float(h), float(low), float(c), int(rng.uniform(2e4, 6e4)))


def txf_bars(mk, last_day, count, after_hours=False):
    """TXF's whole bars of the `count` trading days up to `last_day` of its
    day sessions, or of its after-hours sessions, oldest first, in the daily
    walk's form. A day session's reference is the day session's close
    before, its open where the after-hours session before it closed (within
    the day's range); an after-hours session's reference is the close of
    the day session before it."""
    index = mk.daily_bars('Y9999', last_day, count + 2)
    days = [b[0] for b in index]
    # Kept by day: a weekly or monthly reply gathers thousands of them.
    kept = mk.txf_days
    for bar in index:
        if bar[0] not in kept:
            core = txf_core(mk, bar)
            kept[bar[0]] = (core, after_hours_bar(mk, bar[0], core[3]))
    out = []
    for k in range(2, len(days)) if len(days) > 2 else ():
        (basis, high, low, close, volume), night = kept[days[k]]
        if after_hours:
            out.append(night)
            continue
        before, night = kept[days[k - 1]]
        out.append((days[k], float(before[3]), float(min(high, max(low, night[5]))), float(high), float(low),
                    float(close), volume))
    return out[-count:]


class TxfTape(Tape):
    """TXF's trades of a day session: from its open at 08:45 to the index's
    opening trade off by the basis, then each of the index's trades off by
    it, then on to its own close at 13:45; the sizes are contracts."""

    def __init__(self, mk, bar, basis, index):
        self.symbol, self.day, self.minutes = 'TXF', bar[0], TXF_CLOSE_MINUTE - TXF_OPEN_MINUTE
        self.count = self.minutes * TRADES_PER_MINUTE + 1
        self.etf = self.index = self.emerging = False
        self.whole = True
        _, self.reference, self.open, self.high, self.low, self.close, self.volume = bar
        rng = mk._rng('TXF', 'day-tape', self.day.isoformat())
        traded = [float(round(p + basis)) for p in index.prices]
        lead = TXF_LEAD * TRADES_PER_MINUTE
        tail = self.count - lead - len(traded)
        step = max(self.high - self.low, 1) * 0.8 / (self.count - 1) ** 0.5
        self.prices = [self.open] + self._pinned(rng, self.open, traded[0], lead, step)[:-1] + traded + \
            self._pinned(rng, traded[-1], self.close, tail, step)
        self.sizes = self._sizes(rng)
        self._run_on(rng)


def txf_tape(mk, day, after_hours=False):
    """TXF's tape of the day session or the after-hours session of `day`,
    or None for a day without one."""
    bars = txf_bars(mk, day, 1, after_hours)
    if not bars or bars[-1][0] != day:
        return None
    if after_hours:
        return Tape(mk, 'TXF', day, bars[-1], AFTER_HOURS_MINUTES)
    return TxfTape(mk, bars[-1], txf_core(mk, mk.daily_bars('Y9999', day, 1)[-1])[0], mk.tape('Y9999', day))
