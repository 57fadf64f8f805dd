"""One consistent set of company figures per listed stock, from which every
fundamentals data set and valuation of the demo is cut.

A company has a fixed share count (in thousands of shares, as the stock
table keeps it) and a par value of 10, so its capital is shares x 10 in
NT$ thousands. Month by month it books revenue (a trend, a season and
noise); a quarter's revenue is the sum of its three months, and its costs,
profits and taxes follow from the quarter's margins. Earnings per share are
the parent's net income over the shares, rounded to the cent. Equity grows
by the parent's net income and shrinks by the cash dividends at their
ex-dividend dates; the balance sheet and the cash flows are built around
it, the cash being the balance (so operating + investing + financing cash
flows = the change in cash). Dividends pay out part of the earnings they
belong to (never more): once a year, or each quarter for a few companies.

Amounts are NT$ thousands. Figures become visible as a real company's do:
a quarter once its report is due (Q1 by 15 May, Q2 by 14 August, Q3 by
14 November, Q4 by 31 March), a month's revenue on the 10th of the next
month, a dividend once the quarter or year it belongs to is reported.
Valuations (PER, PBR, yield) take the day's close of the market walk, so
they agree with the K-lines of the same day."""
import datetime
import math
import threading

FIRST_YEAR = 2015  # the model starts here; data sets show from SHOWN_FROM on
SHOWN_FROM = 2016
PAR = 10.0
TAX = 0.18
# The most a year's capital expenditure comes to of the share capital.
CAPEX_OF_CAPITAL = 0.8
# The anchor year: the year whose earnings per share the price is set by.
ANCHOR = 2024
# Taiwan's holding-size levels of the shareholding distribution, in shares:
# the typical holding of each level.
LEVEL_HOLDINGS = (300, 2500, 7500, 12500, 17500, 25000, 35000, 45000, 75000, 150000, 300000, 500000, 700000,
                  900000, 3000000)


def reported_quarter(day):
    """(year, quarter) of the latest quarter whose report is due by `day`."""
    md = day.month * 100 + day.day
    if md <= 331:
        return day.year - 1, 3
    if md <= 515:
        return day.year - 1, 4
    if md <= 814:
        return day.year, 1
    if md <= 1114:
        return day.year, 2
    return day.year, 3


def latest_revenue_month(day):
    """(year, month) of the latest monthly revenue out by `day` (the 10th of
    the next month)."""
    y, m = day.year, day.month - (1 if day.day >= 10 else 2)
    while m < 1:
        y, m = y - 1, m + 12
    return y, m


def quarter_key(y, q):
    return y * 4 + q - 1


def label(y, q):
    return '%04d%02d' % (y, q)


def cents_down(value):
    return math.floor(value * 100 + 1e-9) / 100.0


class Dividend:
    """A cash dividend of `year` (quarter 1-4, or 4 for a yearly one)."""

    def __init__(self, year, quarter, cash, announced, ex_date, paid):
        self.year, self.quarter, self.cash = year, quarter, cash
        self.announced, self.ex_date, self.paid = announced, ex_date, paid


class Company:
    """One company; built year by year as far as a day asks (any thread)."""

    def __init__(self, symbol, rng, price):
        self.symbol = symbol
        self.price = price  # the walk's base price: the anchor of the valuation
        loss = rng.random() < 0.08
        self.quarterly = not loss and rng.random() < 0.15
        cap = math.exp(rng.uniform(math.log(2e9), math.log(8e11)))  # NT$
        self.shares = max(1000, int(cap / price / 1000))  # thousands
        self.capital = self.shares * PAR  # NT$ thousands
        per = math.exp(rng.uniform(math.log(8), math.log(30)))
        eps = -price * rng.uniform(0.01, 0.04) if loss else price / per
        margin = rng.uniform(0.08, 0.25) if self.quarterly else rng.uniform(0.03, 0.25)
        if loss:
            margin = -rng.uniform(0.02, 0.1)
        self.minority = rng.uniform(0, 0.08)
        self.payout = rng.uniform(0.4, 0.9)
        yearly_revenue = abs(eps) * self.shares / abs(margin)
        self.growth = rng.uniform(-0.02, 0.06)
        self.phase = rng.uniform(0, 2 * math.pi)
        self.season = [1 + 0.08 * math.sin(2 * math.pi * m / 12 + self.phase) + rng.gauss(0, 0.03)
                       for m in range(12)]
        pretax = margin / ((1 - (TAX if margin > 0 else 0)) * (1 - self.minority))
        self.nonop = rng.uniform(-0.01, 0.015)
        self.operating = pretax - self.nonop
        self.gross = min(0.85, max(self.operating, 0) + rng.uniform(0.04, 0.2))
        self.noise = abs(margin) * (0.08 if self.quarterly else 0.25)
        self.receivable_days = rng.uniform(30, 90)
        self.inventory_days = rng.uniform(10, 120)
        self.contract = rng.uniform(0, 0.3)
        # Capital expenditure: a share of the revenue, but no more a year
        # than a plausible part of the share capital (a high-priced stock's
        # capital is small against its revenue).
        self.capex_ratio = min(rng.uniform(0.02, 0.25), CAPEX_OF_CAPITAL * self.capital / yearly_revenue)
        self.debt_ratio = rng.uniform(0.2, 1.5)
        self.current_ratio = rng.uniform(1.1, 2.5)
        self.surplus = self.capital * rng.uniform(0.1, 1.0)
        self.months = {}
        self.quarters = {}  # (year, quarter) -> figures
        self.dividends = []
        self._lock = threading.Lock()
        self._rng = rng
        self._base = yearly_revenue / 12 / math.exp(self.growth * (ANCHOR - FIRST_YEAR))
        self._equity = price / rng.uniform(1.0, 3.5) * self.shares
        self._ppe = yearly_revenue * rng.uniform(0.2, 1.5)
        self._lt_invest = self._equity * rng.uniform(0.02, 0.2)
        self._previous = None
        self._pending = []  # dividends declared, not yet ex-dividend
        self._built = FIRST_YEAR - 1

    # --- the model -----------------------------------------------------
    def ensure(self, year):
        """Builds the years up to `year`: one random stream, taken in order,
        so a year's figures do not depend on when they were asked for."""
        with self._lock:
            while self._built < year:
                self._built += 1
                self._build_year(self._built)

    def _build_year(self, y):
        rng = self._rng
        for m in range(1, 13):
            t = (y - FIRST_YEAR) + (m - 1) / 12.0
            cycle = 1 + 0.06 * math.sin(2 * math.pi * t / 4.5 + self.phase)
            self.months[(y, m)] = max(1, int(self._base * math.exp(self.growth * t) * cycle * self.season[m - 1]
                                             * (1 + rng.gauss(0, 0.05))))
        for q in range(1, 5):
            f = self._income(rng, y, q)
            end = _quarter_end(y, q)
            paid = sum(d.cash for d in self._pending if d.ex_date <= end) * self.shares
            self._pending = [d for d in self._pending if d.ex_date > end]
            self._equity += f['parent'] - paid
            f['dividends_paid'] = paid
            depreciation = self._ppe * 0.02
            capex = -f['revenue'] * self.capex_ratio
            self._ppe += -capex - depreciation
            f.update(self._balance(f, self._equity, self._ppe, self._lt_invest, depreciation, capex))
            self._flows(f, self._previous)
            self.quarters[(y, q)] = f
            self._previous = f
            self._pending += self._declare(y, q)

    def _income(self, rng, y, q):
        revenue = sum(self.months[(y, m)] for m in range(3 * q - 2, 3 * q + 1))
        operating_margin = self.operating + rng.gauss(0, self.noise)
        if self.quarterly:
            operating_margin = max(operating_margin, 0.03 - self.nonop)
        gross_margin = max(self.gross + rng.gauss(0, self.noise / 2), operating_margin + 0.01)
        gross = revenue * gross_margin
        operating = revenue * operating_margin
        nonop = revenue * (self.nonop + rng.gauss(0, 0.002))
        pretax = operating + nonop
        tax = pretax * TAX if pretax > 0 else 0
        net = pretax - tax
        parent = net * (1 - self.minority)
        return {'revenue': revenue, 'cogs': revenue - gross, 'gross': gross, 'operating': operating, 'nonop': nonop,
                'pretax': pretax, 'net': net, 'parent': parent, 'eps': round(parent / self.shares, 2)}

    def _balance(self, f, equity, ppe, lt_invest, depreciation, capex):
        revenue = f['revenue']
        receivables = revenue * self.receivable_days / 91
        notes = receivables * 0.05
        inventory = f['cogs'] * self.inventory_days / 91
        intangibles = revenue * 0.05
        rou = ppe * 0.05
        other_long = ppe * 0.05
        prepaid = revenue * 0.04
        other_current = revenue * 0.02
        financial = revenue * 0.03
        non_cash = receivables + notes + inventory + ppe + lt_invest + intangibles + rou + other_long + prepaid + \
            other_current + financial
        assets = max(equity * (1 + self.debt_ratio), non_cash / 0.95)
        cash = assets - non_cash
        liabilities = assets - equity
        current_assets = cash + financial + receivables + notes + inventory + prepaid + other_current
        current_liabilities = min(current_assets / self.current_ratio, liabilities * 0.9)
        return {'equity': equity, 'assets': assets, 'liabilities': liabilities, 'cash': cash,
                'receivables': receivables, 'notes': notes, 'inventory': inventory, 'ppe': ppe,
                'lt_invest': lt_invest, 'intangibles': intangibles, 'rou': rou, 'other_long': other_long,
                'prepaid': prepaid, 'other_current': other_current, 'financial': financial,
                'current_assets': current_assets, 'current_liabilities': current_liabilities,
                'payables': f['cogs'] * 0.5, 'depreciation': depreciation, 'capex': capex,
                'contract': revenue * self.contract, 'bvps': round(equity / self.shares, 2)}

    @staticmethod
    def _flows(f, previous):
        working = f['receivables'] + f['notes'] + f['inventory'] - f['payables']
        if previous:
            working -= previous['receivables'] + previous['notes'] + previous['inventory'] - previous['payables']
        f['cf_operating'] = f['net'] + f['depreciation'] - working
        f['cf_investing'] = f['capex']
        change = f['cash'] - (previous['cash'] if previous else f['cash'])
        f['cf_financing'] = change - f['cf_operating'] - f['cf_investing']
        f['cash_change'] = change

    def _declare(self, y, q):
        """The dividends that the report of quarter (y, q) brings."""
        if self.quarterly:
            eps = self.quarters[(y, q)]['eps']
            if eps <= 0:
                return []
            # Quarter q is paid about five and a half months after its end.
            ex = weekday(_shift(datetime.date(y, 3 * q, 15), 6))
            out = [Dividend(y, q, cents_down(self.payout * eps), _due(y, q), ex,
                            weekday(ex + datetime.timedelta(days=28)))]
        elif q == 4:
            eps = self.year_eps(y)
            if eps <= 0:
                return []
            ex = weekday(datetime.date(y + 1, 7, 10))
            out = [Dividend(y, 4, cents_down(self.payout * eps), _due(y, 4), ex, weekday(datetime.date(y + 1, 8, 8)))]
        else:
            return []
        self.dividends += out
        return out

    def trend_revenue(self, y):
        """A year's revenue on the trend alone (no cycle, season or noise),
        for any year, those before the model's first among them."""
        return 12 * self._base * math.exp(self.growth * (y + 0.5 - FIRST_YEAR))

    # --- what a day sees -----------------------------------------------
    def year_eps(self, y, up_to=4):
        return round(sum(self.quarters[(y, q)]['eps'] for q in range(1, up_to + 1)), 2)

    def quarters_seen(self, day):
        """(year, quarter) of the quarters reported by `day`, newest first."""
        self.ensure(day.year)
        ly, lq = reported_quarter(day)
        out = []
        for y in range(ly, SHOWN_FROM - 1, -1):
            for q in range(4, 0, -1):
                if quarter_key(y, q) <= quarter_key(ly, lq):
                    out.append((y, q))
        return out

    def months_seen(self, day):
        self.ensure(day.year)
        ly, lm = latest_revenue_month(day)
        return [(y, m) for y in range(ly, SHOWN_FROM - 1, -1) for m in range(12, 0, -1) if (y, m) <= (ly, lm)]

    def dividends_seen(self, day):
        self.ensure(day.year)
        with self._lock:
            return [d for d in self.dividends if d.announced <= day and d.year >= SHOWN_FROM]

    def trailing_eps(self, day):
        seen = self.quarters_seen(day)[:4]
        return round(sum(self.quarters[k]['eps'] for k in seen), 2) if len(seen) == 4 else 0.0

    def book_value(self, day):
        seen = self.quarters_seen(day)
        return self.quarters[seen[0]]['bvps'] if seen else 0.0

    def last_year_cash(self, day):
        """The cash dividends of the latest year with dividends out by `day`."""
        seen = self.dividends_seen(day)
        if not seen:
            return 0.0
        year = max(d.year for d in seen)
        return round(sum(d.cash for d in seen if d.year == year), 2)


def _due(y, q):
    """The day the report of quarter (y, q) is due."""
    return {1: datetime.date(y, 5, 15), 2: datetime.date(y, 8, 14), 3: datetime.date(y, 11, 14),
            4: datetime.date(y + 1, 3, 31)}[q]


def _quarter_end(y, q):
    return datetime.date(y, 3 * q, 30 if q in (2, 3) else 31)


def weekday(day):
    """The day, or the Monday after it when it falls on a weekend."""
    while day.weekday() >= 5:
        day += datetime.timedelta(days=1)
    return day


def _shift(day, months):
    m = day.month - 1 + months
    return day.replace(year=day.year + m // 12, month=m % 12 + 1)


class Fundamentals:
    """The companies of one market, made on first use; any thread."""

    def __init__(self, market, bars=None):
        """`bars(symbol, count, last_day)`: the daily bars the service serves."""
        self.market = market
        self.bars = bars
        self.lock = threading.Lock()
        self.companies = {}

    def has(self, symbol):
        r = self.market.stocks.get(symbol)
        return bool(r) and r.get('IsETF') != '1' and symbol not in self.market.etfs and bool(r.get('IndustryName'))

    def company(self, symbol):
        """The company of a listed common stock, else None."""
        if not self.has(symbol):
            return None
        with self.lock:
            found = self.companies.get(symbol)
        if found:
            return found
        made = Company(symbol, self.market._rng(symbol, 'fundamentals'), self.market.base_price(symbol))
        with self.lock:
            return self.companies.setdefault(symbol, made)

    def close(self, symbol, day):
        # The day's bar as served (today's cut at the clock) where the
        # service gives one.
        bars = self.bars(symbol, 1, day) if self.bars else self.market.daily_bars(symbol, day, 1)
        return bars[-1][5] if bars else self.market.base_price(symbol)

    def valuation(self, symbol, day):
        """(close, trailing EPS, PER, book value, PBR, cash yield %) of `day`;
        PER and PBR are 0 where earnings or book value are not positive."""
        company = self.company(symbol)
        close = self.close(symbol, day)
        if not company:
            return close, 0.0, 0.0, 0.0, 0.0, 0.0
        eps, bvps = company.trailing_eps(day), company.book_value(day)
        per = round(close / eps, 2) if eps > 0 else 0.0
        pbr = round(close / bvps, 2) if bvps > 0 else 0.0
        return close, eps, per, bvps, pbr, round(company.last_year_cash(day) * 100 / close, 2)
