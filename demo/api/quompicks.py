"""The stocks a stock-selection tactic picks: those whose figures of the
day, as the demo serves them elsewhere (the daily bars cut at the clock,
the institutional nets, the company model's PER and yield), meet every
condition of the tactic."""
from api import chips
from api.rankings import stocks

NEW_HIGH_DAYS = 20
AVERAGE_DAYS = 5
STREAK_DAYS = 20


def _number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def _foreign_days(demo, symbol, bars):
    """The days in a row, up to the newest, the foreign investors bought net."""
    days = 0
    for bar in reversed(bars):
        if chips.kind_net(demo.market, symbol, bar, 'q') <= 0:
            break
        days += 1
    return days


def meets(demo, symbol, pairs):
    """Whether `symbol` meets every condition of `pairs` ({"id", "val"}). A
    condition whose value is no number is met by none; one the catalogue
    does not know picks nothing out."""
    bars = valuation = None
    for pair in pairs:
        cid, limit = pair['id'], _number(pair['val'])
        if cid not in ('c1', 'c2', 'c3', 'c4', 'c5', 'c6', 'c7'):
            continue
        if limit is None and cid != 'c2':
            return False
        if bars is None:
            bars = demo.daily_bars(symbol, STREAK_DAYS + 1)
            if not bars:
                return False
        day = bars[-1]
        if cid == 'c1' and not day[5] > limit:
            return False
        if cid == 'c2' and day[3] < max(b[3] for b in bars[-NEW_HIGH_DAYS:]):
            return False
        if cid == 'c3' and not day[6] > limit:
            return False
        if cid == 'c4':
            before = bars[-1 - AVERAGE_DAYS:-1]
            if len(before) < AVERAGE_DAYS or not day[6] >= limit * sum(b[6] for b in before) / AVERAGE_DAYS:
                return False
        if cid == 'c5' and _foreign_days(demo, symbol, bars[-STREAK_DAYS:]) < limit:
            return False
        if cid in ('c6', 'c7') and valuation is None:
            valuation = demo.fundamentals.valuation(symbol, day[0])
        if cid == 'c6' and not 0 < valuation[2] < limit:
            return False
        if cid == 'c7' and not valuation[5] > limit:
            return False
    return True


def picks(demo, pairs):
    """The listed stocks (lots, not the emerging board's shares) that meet
    the conditions, in symbol order."""
    return [no for no, _, _ in stocks(demo) if no not in demo.market.emerging and meets(demo, no, pairs)]
