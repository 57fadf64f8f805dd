"""A stock's institutional net lots of a day, drawn once from its daily bar
(today's cut at the clock), for its own institutional rows and for every
list of the market that ranks or picks by them: a stock's foreign net in a
ranking is the one its own reply serves."""
import datetime
import math
import threading

import market
import tape

# The groups' columns of the institutional row ("BU1-10002a"): foreign
# investors, investment trusts, dealers on their own account and hedging;
# each nets at most its share of the day's volume either way.
FOREIGN, INVESTMENT, SELF_EMPLOY, SELF_HEDGING = 5, 12, 19, 23
GROUP_SHARES = ((FOREIGN, 0.3), (INVESTMENT, 0.08), (SELF_EMPLOY, 0.04), (SELF_HEDGING, 0.04))
# The ranking kinds of the market's lists: foreign, trusts, dealers, all three.
KIND_COLUMNS = {'q': (FOREIGN,), 'f': (INVESTMENT,), 'd': (SELF_EMPLOY, SELF_HEDGING),
                't': (FOREIGN, INVESTMENT, SELF_EMPLOY, SELF_HEDGING)}

_kept = {}
_kept_lock = threading.Lock()


def draw_nets(rng, volume):
    """{column: net lots} of the four groups from `rng`; a group that
    traded at all nets a lot either way. Each group takes one draw, whatever
    the others' nets round to, and a net too small to round keeps its
    draw's side: the day's volume grows through the session, and no group's
    side turns with it."""
    figures = {}
    for column, share in GROUP_SHARES:
        draw = rng.uniform(-share, share)
        figures[column] = int(draw * volume)
        if figures[column] == 0 and volume >= 20:
            figures[column] = -1 if draw < 0 else 1
    return figures


def nets(market, symbol, bar):
    """{column: net lots} of `symbol` on the day of daily bar `bar`. Kept:
    the market's lists ask every stock's last sixty days."""
    key = (market.seed, symbol, bar[0], bar[6])
    found = _kept.get(key)
    if found is None:
        found = draw_nets(market._rng(symbol, 'corporate', bar[0].strftime('%Y%m%d')), bar[6])
        with _kept_lock:
            if len(_kept) > 200000:
                _kept.clear()
            _kept[key] = found
    return found


def kind_net(market, symbol, bar, kind):
    return sum(nets(market, symbol, bar)[c] for c in KIND_COLUMNS[kind])


# --- margin trading ----------------------------------------------------------
# A stock's margin balances (lots) swing slowly around a base of its own:
# the average volume of the walk's first sixty days, the same whatever day
# asks, so a day's balance is the one every later reply serves.
MARGIN_BASE_DAYS = 60
_bases = {}


def margin_base(market_, symbol):
    key = (market_.seed, symbol)
    base = _bases.get(key)
    if base is None:
        first = market_.daily_bars(symbol, market.ORIGIN + datetime.timedelta(days=MARGIN_BASE_DAYS * 2),
                                   MARGIN_BASE_DAYS)
        base = sum(b[6] for b in first) / len(first) if first else 0
        with _kept_lock:
            _bases[key] = base
    return base


def margin_balances(market_, symbol, day):
    """(financing, short) balances in lots at the end of `day`."""
    base = margin_base(market_, symbol)
    phase = sum(map(ord, symbol)) % 97
    t = day.toordinal()
    return (int(base * (4.0 + 1.5 * math.sin((t + phase) / 23.0))),
            int(base * (0.9 + 0.5 * math.sin((t + 2 * phase) / 17.0))))


def margin(market_, symbol, bar, closed=True):
    """(financing change, short change, offset, short balance, financing
    balance, financing limit) of the day of daily bar `bar`; a change is
    the day's balance less the trading day's before. The exchange tells a
    day's margin trading after its close: while the day trades (`closed`
    false) it holds the balances of the day before, unchanged."""
    day = bar[0]
    before = market.trading_day_before(day)
    financing_before, short_before = margin_balances(market_, symbol, before)
    limit = int(margin_base(market_, symbol) * 25)
    if not closed:
        return 0, 0, 0, short_before, financing_before, limit
    financing, short = margin_balances(market_, symbol, day)
    offset = int(bar[6] * (0.02 + 0.01 * (day.toordinal() % 7)))
    return financing - financing_before, short - short_before, offset, short, financing, limit


def trading_now(demo, symbol):
    """The day `symbol` is trading at the demo's time (its margin trading
    not told yet), or None once the day has closed or before it opens."""
    found, last = demo.session(symbol)
    return found.day if found and last < found.count - 1 else None


# --- order sizes ---------------------------------------------------------------
# The order-size groups a trade counts in, by its size against the average
# trade of the day so far (itself included: no later trade tells):
# (least multiple of the average, group), largest first.
ORDER_GROUPS = ((3.0, 'extra large'), (1.8, 'large'), (1.0, 'big player'), (0.5, 'medium'), (0.0, 'small'))


def order_group(tape_, i):
    """The order-size group of trade i."""
    average = tape_.totals[i] / float(i + 1)
    size = tape_.sizes[i]
    return next(group for multiple, group in ORDER_GROUPS if size >= multiple * average)


def order_minutes(tape_, last):
    """[(session minute, {group: [bought, sold]})] of the minutes over by
    trade `last`, oldest first: each trade's size in the group of its size,
    bought when it took the ask, else sold; the closing trade counts in the
    last minute. Every minute's groups add up to its trades."""
    done = tape_.time_of(last)[0] if last < tape_.count - 1 else tape_.minutes
    out = []
    for minute in range(done):
        groups = {group: [0, 0] for _, group in ORDER_GROUPS}
        end = tape_.count if minute == tape_.minutes - 1 else (minute + 1) * tape.TRADES_PER_MINUTE
        for i in range(minute * tape.TRADES_PER_MINUTE, end):
            groups[order_group(tape_, i)][0 if tape_.buys[i] else 1] += tape_.sizes[i]
        out.append((minute, groups))
    return out


def group_values(tape_, last):
    """{order-size group: NT$ bought less sold} of the trades up to `last`."""
    lot = 1 if tape_.emerging else 1000
    values = {group: 0.0 for _, group in ORDER_GROUPS}
    for i in range(last + 1):
        value = tape_.prices[i] * tape_.sizes[i] * lot
        values[order_group(tape_, i)] += value if tape_.buys[i] else -value
    return values


# --- the market's investor groups ------------------------------------------------
def group_trades(market_, symbol, bar):
    """{column: (lots bought, lots sold)} of the four groups in the day of
    daily bar `bar`: each traded its share of the day's volume, of which
    it netted its row's figure."""
    out = {}
    for column, share in GROUP_SHARES:
        net = nets(market_, symbol, bar)[column]
        gross = max(share * bar[6], abs(net))
        out[column] = ((gross + net) / 2.0, (gross - net) / 2.0)
    return out


# The government banks (八大行庫) are no group of the institutional row: they
# trade for the state's funds on the listed board, each day a share of a
# stock's volume, netting a draw of their own within it either way.
BANKS = 'banks'
BANK_SHARE = 0.05


def bank_trades(market_, symbol, bar):
    """(lots bought, lots sold) of the government banks in the day of daily
    bar `bar`; their net keeps its side as the day's volume grows."""
    draw = market_._rng(symbol, 'banks', bar[0].strftime('%Y%m%d')).uniform(-BANK_SHARE, BANK_SHARE)
    net = int(draw * bar[6])
    if net == 0 and bar[6] >= 20:
        net = -1 if draw < 0 else 1
    gross = max(BANK_SHARE * bar[6], abs(net))
    return (gross + net) / 2.0, (gross - net) / 2.0


def board_of(demo, symbol):
    """The board ("TWSE", "OTC") a security lists on, or '' for one of the
    emerging board or none."""
    if symbol in demo.market.emerging:
        return ''
    return demo.market.stocks.get(symbol, {}).get('Class', '')


def board_main_force(demo, board, days):
    """{day: net lots} of the main force of `board` on each of `days`
    (trading days up to the demo's time): the sum of every security's own
    main force (its four groups' nets), so the market's row and the stocks'
    rows add up. A closed day's sum is kept once made (on the demo,
    `board_days`): it walks every security of the board, seconds for years
    of days, and only the day in session changes."""
    newest = demo.last_bar_day()
    # One request makes what is missing; one beside it waits and reads it.
    with demo.board_lock:
        kept = demo.board_days.setdefault(board, {})
        wanted = sorted(d for d in days if d not in kept or d >= newest)
        made = {}
        if wanted:
            # Every security's bars back to the oldest day wanted.
            reach = sum(1 for d in days if d >= wanted[0])
            missing = set(wanted)
            for symbol in sorted(demo.market.stocks):
                if board_of(demo, symbol) != board:
                    continue
                for bar in demo.daily_bars(symbol, reach):
                    if bar[0] in missing:
                        made[bar[0]] = made.get(bar[0], 0) + sum(nets(demo.market, symbol, bar).values())
            for d in wanted:
                made.setdefault(d, 0)
        kept.update((d, lots) for d, lots in made.items() if d < newest)
        return {d: made[d] if d in made else kept[d] for d in days}


def market_groups(demo, board, count):
    """[(day, {column: (NT$ bought, NT$ sold)})] of the `count` trading
    days up to the demo's time, newest first: every security of `board`
    its institutional rows' groups and the government banks (BANKS)
    traded, at each day's close. The market
    figures of every reply are these sums, so the overview, the
    institutional page and a stock's own rows tell one market."""
    days = {}
    for symbol in sorted(demo.market.stocks):
        if board_of(demo, symbol) != board:
            continue
        for bar in demo.daily_bars(symbol, count):
            sums = days.setdefault(bar[0], {column: [0.0, 0.0] for column in [c for c, _ in GROUP_SHARES] + [BANKS]})
            trades = dict(group_trades(demo.market, symbol, bar), **{BANKS: bank_trades(demo.market, symbol, bar)})
            for column, (bought, sold) in trades.items():
                sums[column][0] += bought * bar[5] * 1000
                sums[column][1] += sold * bar[5] * 1000
    return [(day, {c: tuple(v) for c, v in days[day].items()}) for day in sorted(days, reverse=True)[:count]]
