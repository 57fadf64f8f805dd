"""A stock's institutional net lots of a day, drawn once from its daily bar
(today's cut at the clock), for its own institutional rows and for every
list of the market that ranks or picks by them: a stock's foreign net in a
ranking is the one its own reply serves."""
import threading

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
    traded at all nets a lot either way."""
    figures = {}
    for column, share in GROUP_SHARES:
        figures[column] = int(rng.uniform(-share, share) * volume)
        if figures[column] == 0 and volume >= 20:
            figures[column] = 1 if rng.random() < 0.5 else -1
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
