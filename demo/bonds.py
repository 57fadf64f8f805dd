"""The convertible bonds of the demo: real domestic unsecured convertible
bonds of stocks in media/stock.txt, listed on the Taipei Exchange under the
stock code followed by the issue's number. Every bond reply of the demo
(the start-up bond list and details, the bond-strategy and lecturer
services) names these and no others.

Amounts and terms are those of the issues' announcements; the issue dates of
26184 and 26107 are the days their offerings were announced as approved.
Conversion prices and trading figures are the demo's own, from its price
walk.

The calendar is the demo's own too (`schedule`): a client compares the
issues' dates with its own clock, which runs on past the demo's fixed day
and past the issues' real lives. So every issue but one is moved by whole
years to the last anniversary of its issue that lies at least
SEASONED_DAYS before the demo's day, which leaves its whole term ahead of
both clocks; the pending ones (PENDING_DAYS) are offered their days after
the demo's day, as 15601 was after the day the tests fix (2024-05-06), and
the lists of issues before their listing show them. 15131 is the demo's own
issue, not a real one: a second row for those lists."""
import datetime

import market
import tape

# Issues keep at least this many days of trading before the demo's day:
# past the lecturer list's three-month window after listing (lecturer.py).
SEASONED_DAYS = 120
# The issues still before their listing, and the days until each lists.
PENDING_DAYS = {'15601': 49, '15131': 35}
# A conversion value from which a bond trades below it.
DEEP_PARITY = 115
# A convertible bond trades on a grid of five cents.
BOND_TICK = 0.05
# Conversion stops this many days before maturity, ahead of the redemption.
STOP_BEFORE_MATURITY_DAYS = 30
# Around each ex-dividend date of its stock a bond stops converting: from
# this many business days before the ex date to the record day, this many
# after it.
SUSPENSION_BEFORE_EX = 3
SUSPENSION_AFTER_EX = 5


def _years_on(day, years):
    try:
        return day.replace(year=day.year + years)
    except ValueError:  # 29 February in a common year
        return day.replace(year=day.year + years, day=28)


class Bond:
    def __init__(self, code, stock, name, number, issued, years, amount, price, adjusted=1.0, premium=1.05):
        self.code, self.stock, self.name, self.number = code, stock, name, number
        # The conversion price at issue over the stock's close before it.
        self.premium = premium
        # The share of its conversion price at issue the price has come down
        # to by the issuer's dividends since (the demo's own figure).
        self.adjusted = adjusted
        self.announced = issued  # the issue date of its announcement
        self.years = years
        self._place(issued)
        self.amount = amount  # face value issued, NT$ thousands
        self.issue_price = price  # per 100 of face value

    def _place(self, issued):
        self.issued = issued
        self.matures = _years_on(issued, self.years)

    def conversion_stop(self):
        """The last day the bond converts: a while before it matures."""
        return self.matures - datetime.timedelta(days=STOP_BEFORE_MATURITY_DAYS)

    def milestones(self):
        """The offering's days before its listing, as the bond lists and
        the bond-strategy service give them: received, approved, effective,
        the book-building (bidding) period's first and last day, listed."""
        day = lambda n: self.issued - datetime.timedelta(days=n)  # noqa: E731
        return {'received': day(60), 'approved': day(25), 'effective': day(20),
                'bidding': (day(12), day(8)), 'listed': self.issued}


BONDS = (
    # Deep in the money after large cash dividends: it trades a little below
    # its conversion value, the room of a conversion arbitrage.
    Bond('26034', '2603', '長榮四', 4, datetime.date(2021, 5, 18), 5, 5000000, 100.0, adjusted=0.75),
    Bond('26184', '2618', '長榮航四', 4, datetime.date(2020, 9, 15), 5, 10000000, 100.0),
    Bond('26107', '2610', '華航七', 7, datetime.date(2021, 1, 13), 5, 6000000, 100.0, premium=1.08),
    Bond('15601', '1560', '中砂一', 1, datetime.date(2024, 6, 24), 5, 1000000, 118.38),
    # The demo's own second issue to list, so the lists before listing have
    # an order to keep: terms of the same kind as the others'.
    Bond('15131', '1513', '中興電一', 1, datetime.date(2024, 6, 10), 3, 1500000, 101.5, premium=1.03),
)


def schedule(day):
    """Places the issues' calendar around the demo's `day` (see above)."""
    for bond in BONDS:
        if bond.code in PENDING_DAYS:
            bond._place(day + datetime.timedelta(days=PENDING_DAYS[bond.code]))
            continue
        latest = day - datetime.timedelta(days=SEASONED_DAYS)
        issued = _years_on(bond.announced, latest.year - bond.announced.year)
        if issued > latest:
            issued = _years_on(issued, -1)
        bond._place(issued)


def pending(day):
    """The issues not yet listed on `day`, by code."""
    return sorted((b for b in BONDS if b.issued > day), key=lambda b: b.code)


def hundred_millions(bond):
    """The face value issued in hundreds of millions of NT$, rounded."""
    return round(bond.amount / 100000)


def listed(day):
    """The bonds issued by `day`, by code."""
    return sorted((b for b in BONDS if b.issued <= day), key=lambda b: b.code)


def _business_days_on(day, count):
    """The business day `count` weekdays after `day` (before it when
    negative)."""
    step = datetime.timedelta(days=1 if count > 0 else -1)
    for _ in range(abs(count)):
        day += step
        while day.weekday() >= 5:
            day += step
    return day


def conversion_suspension(bond, ex_dates, day):
    """(first, last day) of the bond's stop of conversion around one of its
    stock's ex-dividend dates known on `day`: the one running or coming
    next, else the latest before it; None when no such stop falls between
    its listing and its last day of conversion."""
    stops = [(_business_days_on(ex, -SUSPENSION_BEFORE_EX), _business_days_on(ex, SUSPENSION_AFTER_EX))
             for ex in sorted(ex_dates)]
    stops = [s for s in stops if bond.issued <= s[0] and s[1] < bond.conversion_stop()]
    coming = [s for s in stops if s[1] >= day]
    return coming[0] if coming else (stops[-1] if stops else None)


def find(code):
    return next((b for b in BONDS if b.code == code), None)


def conversion_price(market, bond):
    """The stock's close on the trading day before the issue, at the issue's
    premium (5% for most), to the ten cents, as the issuer's dividends have
    adjusted it since; the base price for an issue before the walk."""
    bars = market.daily_bars(bond.stock, bond.issued - datetime.timedelta(days=1), 1)
    close = bars[-1][5] if bars else market.base_price(bond.stock)
    return round(close * bond.premium * bond.adjusted, 1)


def parity_of(conversion, stock_price):
    """The conversion value per 100 of face value at a stock price."""
    return round(stock_price * 100 / conversion, 2)


def parity(market, bond, day):
    """(stock close, conversion value per 100 of face value) on `day`."""
    bars = market.daily_bars(bond.stock, day, 1)
    close = bars[-1][5] if bars else market.base_price(bond.stock)
    return close, parity_of(conversion_price(market, bond), close)


class Pricing:
    """How a bond trades against its conversion value on one day: at the
    value, never far below the face value it is redeemed at, with a premium
    of the day; a bond deep in the money at the day's start (DEEP_PARITY)
    trades a little below its value. Each price follows the value up and
    down, so the bond's bar of the day is its stock's bar priced."""

    def __init__(self, market, bond, day, reference_value):
        rng = market._rng(bond.code, 'bond-close', day.isoformat())
        self.deep = reference_value >= DEEP_PARITY
        self.rate = -rng.uniform(0.009, 0.02) if self.deep else rng.uniform(0.0, 0.04)

    def price(self, value):
        return round((value if self.deep else max(value, 98.0)) * (1 + self.rate), 2)


def _bars_of(market, bond, stock_bars, first_reference):
    """The bond's bars of the days of its stock's bars `stock_bars` (oldest
    first; the first one's reference `first_reference`)."""
    conversion = conversion_price(market, bond)
    out = []
    reference = first_reference
    for day, stock_reference, o, h, low, c, _ in stock_bars:
        pricing = Pricing(market, bond, day, parity_of(conversion, stock_reference))
        rng = market._rng(bond.code, 'bond-bar', day.isoformat())
        out.append((day, reference, pricing.price(parity_of(conversion, o)), pricing.price(parity_of(conversion, h)),
                    pricing.price(parity_of(conversion, low)), pricing.price(parity_of(conversion, c)),
                    TRADES + rng.randint(0, 4000)))
        reference = out[-1][5]
    return out


# A bond trades at its stock's trade times: at least a lot a trade.
TRADES = (13 * 60 + 30 - 9 * 60) * 4 + 1


def close_of(market, bond, day):
    """The bond's close on `day` (the whole day's)."""
    bars = daily_bars(market, bond, day, 1)
    return bars[-1][5] if bars else bond.issue_price


def daily_bars(market, bond, last_day, count):
    """The bond's whole bars of the `count` trading days up to `last_day`
    since its issue, oldest first, in the stock walk's form: (day,
    reference, open, high, low, close, volume); the reference is the close
    before, the issue price on the first day."""
    stock = [b for b in market.daily_bars(bond.stock, last_day, count + 1) if b[0] >= bond.issued]
    if not stock:
        return []
    if len(stock) > count:
        # The day before the first gives its reference.
        before = _bars_of(market, bond, stock[:1], bond.issue_price)
        return _bars_of(market, bond, stock[1:], before[-1][5])
    return _bars_of(market, bond, stock, bond.issue_price)[-count:]


class _BondTape(tape.Tape):
    """A bond's trades of a day: at its stock's trade times, each at the
    bond's price of the stock's conversion value then (Pricing), a lot or
    more each."""

    def __init__(self, market, bond, stock, bar):
        self.symbol, self.day, self.minutes, self.count = bond.code, stock.day, stock.minutes, stock.count
        self.etf = self.index = self.whole = self.emerging = False
        _, self.reference, self.open, self.high, self.low, self.close, self.volume = bar
        conversion = conversion_price(market, bond)
        pricing = Pricing(market, bond, stock.day, parity_of(conversion, stock.reference))
        self.conversion = conversion
        self.prices = [pricing.price(parity_of(conversion, p)) for p in stock.prices]
        rng = market._rng(bond.code, 'bond-tape', stock.day.isoformat())
        self.sizes = self._sizes(rng)
        # Bid and ask one to four ticks of five cents apart, by the bond and the day.
        self.gap = BOND_TICK * market._rng(bond.code, 'bond-gap', stock.day.isoformat()).randint(1, 4)
        self._run_on(rng)

    def tick(self, price):
        return self.gap


def tape_of(market, bond, day):
    """The bond's trades of trading day `day` (a tape.Tape whose `stock` is
    its stock's tape), or None before its issue or without the stock's."""
    key = ('bond', bond.code, day)
    found = market.tapes.get(key)
    if found is None:
        stock = market.tape(bond.stock, day)
        bars = daily_bars(market, bond, day, 1) if stock else []
        if not bars or bars[-1][0] != day:
            return None
        found = _BondTape(market, bond, stock, bars[-1])
        found.stock = stock
        with market.lock:
            market.tapes[key] = found
    return found


def at_clock(demo, bond):
    """(stock price, conversion value, bond price, premium %, the bond's
    close before) of the bond
    at the demo's time: the last trades of the bond and its stock so far
    (the last trading day's whole outside the session); the premium is the
    bond's price over its conversion value. A bond not listed yet is
    priced as it would trade."""
    day, minute, second = market.session_cut(demo.now())
    found = tape_of(demo.market, bond, day)
    if found:
        i = found.traded(minute, second)
        stock, price, reference = found.stock.prices[i], found.prices[i], found.reference
        value = parity_of(found.conversion, stock)
    else:
        # Not listed yet: the price it would trade at against its stock's.
        stock_tape, i = demo.session(bond.stock)
        conversion = conversion_price(demo.market, bond)
        stock = stock_tape.prices[i]
        value = parity_of(conversion, stock)
        price = Pricing(demo.market, bond, day, parity_of(conversion, stock_tape.reference)).price(value)
        reference = bond.issue_price
    return stock, value, price, round((price / value - 1) * 100, 2), reference


def bars_at_clock(demo, bond, count):
    """The bond's daily bars up to the demo's time, oldest first: today's
    cut at the clock from its tape, absent before the open."""
    return market.cut_bars(market.session_cut(demo.now()), lambda d, n: daily_bars(demo.market, bond, d, n),
                           lambda d: tape_of(demo.market, bond, d), count)
