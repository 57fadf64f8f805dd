"""Realtime sector and ranking replies, institutional rankings, the 0050 code
list, price-volume distributions and the market breadth (up/down buckets) of
the data-center API."""
import datetime
import hashlib
import json
import random

from api import chips
from faults import NOT_FOUND
from registry import data_set, route

KINDS = ('q', 'f', 'd', 't')
SIDES = ('B', 'S')
PERIODS = ('1', '2', '3', '5', '10', '20', '60')
WINDOWS = (('pre2Sum', 2), ('pre4Sum', 4), ('pre9Sum', 9), ('pre19Sum', 19), ('pre59Sum', 59), ('pre119Sum', 119),
           ('pre239Sum', 239))
# Up/down bucket labels, most fallen first; "-10" and "-1" are two buckets.
# The client's twelve bands, "down8" to "up8", by their labels.
BUCKETS = ('-8', '-6', '-4', '-2', '-1', '-0', '+0', '+1', '+2', '+4', '+6', '+8')
SUMMARY_DAYS = (3, 5, 10, 20, 7)  # 7 is no period of the client's: it drops those rows
MAX_DAYS = 500

def rng(demo, *salt):
    text = '%s|rankings|%s' % (demo.market.seed, '|'.join(str(s) for s in salt))
    return random.Random(int.from_bytes(hashlib.sha256(text.encode()).digest()[:8], 'big'))


def dumps(value):
    return json.dumps(value, ensure_ascii=False)


def stocks(demo):
    """(symbol, name, industry) of the listed common stocks, by symbol."""
    return [(no, name, industry) for no, name, industry, _ in sector_stocks_table(demo)]


def sector_stocks_table(demo):
    """(symbol, name, main sector, sub-sector) of the listed common stocks; a
    stock without a sub-sector of its own counts its main sector as one."""
    out = []
    for no, r in sorted(demo.market.stocks.items()):
        if r.get('IsETF') == '1' or not r.get('IndustryName'):
            continue
        out.append((no, r['Name'], r['IndustryName'], r.get('Classification') or r['IndustryName']))
    return out


def last_close(demo, symbol):
    return demo.daily_bars(symbol, 1)[-1][5]


# --- sector stocks -------------------------------------------------------
def sector_members(demo, rest, sub):
    if len(rest) != 1:
        return 404, dumps({'message': 'sector name missing'})
    name = rest[0]
    members = [{'symbol': no, 'name': n, 'sector': name}
               for no, n, main, subsector in sector_stocks_table(demo) if (subsector if sub else main) == name]
    return 200, dumps({'data': members})


@route('GET', 'nydra2-api', 'api', 'realtime', 'mainSectorStock')
def main_sector_stocks(demo, rest, request):
    return sector_members(demo, rest, False)


@route('GET', 'nydra2-api', 'api', 'realtime', 'sectorStock')
def sector_stocks(demo, rest, request):
    return sector_members(demo, rest, True)


# --- institutional rankings ----------------------------------------------
RANKED = 10


def period_nets(demo):
    """{(kind, period): [(net lots, symbol, name)]} of the listed stocks:
    each one's net of investor kind `kind` over the period's newest days,
    the days and figures of its own institutional rows."""
    out = {(kind, p): [] for kind in KINDS for p in PERIODS}
    longest = max(int(p) for p in PERIODS)
    for no, name, _ in stocks(demo):
        if no in demo.market.emerging:
            continue  # counted in shares, and in no ranking of the exchanges
        bars = demo.daily_bars(no, longest)
        for kind in KINDS:
            lots = [chips.kind_net(demo.market, no, bar, kind) for bar in bars]
            for p in PERIODS:
                out[kind, p].append((sum(lots[-int(p):]), no, name))
    return out


def legal_rows(demo):
    """The RANKED stocks each kind of investor bought (side "B", largest
    net first) and sold (side "S", largest net sale first) the most over
    each period."""
    day = demo.last_bar_day().strftime('%Y%m%d')
    figures = period_nets(demo)
    rows = []
    for kind in KINDS:
        for side in SIDES:
            for period in PERIODS:
                if side == 'B':
                    ranked = sorted((f for f in figures[kind, period] if f[0] > 0), key=lambda f: (-f[0], f[1]))
                else:
                    ranked = sorted((f for f in figures[kind, period] if f[0] < 0), key=lambda f: (f[0], f[1]))
                for value, no, name in ranked[:RANKED]:
                    rows.append([no, name, day, str(value), side, period, kind])
    return rows


@data_set('BU1-10004b')
def legal_rankings(demo, args, query):
    if args:
        return 404, dumps({'message': 'no such data set'})
    return 200, dumps({'Data': legal_rows(demo)})


# --- the 0050 code list ------------------------------------------------------
# Funds whose holdings the demo lists; 006208 tracks the same index and its
# rows name no industry.
HOLDING_FUNDS = ('0050', '006208')


def held_by(demo, etf):
    """(symbol, name, industry) of the stocks a fund holds, the largest
    holding first; none for a fund without holdings."""
    if etf not in HOLDING_FUNDS:
        return []
    return sorted(stocks(demo), key=lambda s: -rng(demo, 'weight', '0050', s[0]).random())[:50]


# A fund's worth (NT$): each holding's lots are its weight of it at the
# stock's close before the day, so a larger weight of a cheaper stock is more
# lots.
FUND_WORTH = 3e11


def holdings(demo, etf):
    """(symbol, name, industry, lots, weight in hundredths of a per cent) of
    each stock the fund holds, the largest weight first: the weights fall
    with the rank and add to the whole fund (what rounding leaves goes to
    the largest)."""
    held = held_by(demo, etf)
    raw = [1.0 / (i + 1) ** 0.8 for i in range(len(held))]
    hundredths = [int(10000 * w / sum(raw)) for w in raw]
    if hundredths:
        hundredths[0] += 10000 - sum(hundredths)
    out = []
    for (no, name, industry), weight in zip(held, hundredths):
        bars = demo.daily_bars(no, 1)
        close = bars[-1][1] if bars else 0
        lots = int(round(weight / 10000.0 * FUND_WORTH / (close * 1000))) if close > 0 else 0
        out.append((no, name, industry, lots, weight))
    return out


@data_set('BU1-10010a')
def etf_holdings(demo, args, query):
    """Rows of nine cells: date, fund, symbol, name, industry, an unused cell,
    lots held (of a thousand shares), weight (per cent, the fund's holdings
    adding to 100.00, largest first) and the weight's change. The last
    holding of 0050 names no industry."""
    if len(args) != 2:
        return 404, dumps({'message': 'no such data set'})
    etf = args[0]
    held = holdings(demo, etf)
    day = demo.last_bar_day().strftime('%Y%m%d')
    rows = []
    for i, (no, name, industry, lots, weight) in enumerate(held):
        r = rng(demo, 'holding', etf, no)
        named = etf == '0050' and i < len(held) - 1
        # The lots' draw is taken still, so the change after it stays.
        rows.append([day, etf, no, name, industry if named else '', '', str((r.randint(1000, 900000), lots)[1]),
                     '%d.%02d' % divmod(weight, 100), '%.2f' % r.uniform(-0.5, 0.5)])
    return 200, dumps({'Data': rows})


# --- money flow and rankings -------------------------------------------------
# The main force's order sizes, and the retail money's.
MAIN_FORCE_GROUPS = ('extra large', 'large')
RETAIL_GROUPS = ('small',)


def money_flows(demo):
    """(main force, institutions, retail money) of the listed stocks' day so
    far, in NT$ hundred millions (億), bought less sold: the main force's
    and the retail money's from the order-size groups of each stock's
    trades, the institutions' from each stock's institutional nets at its
    last price."""
    main = institutions = retail = 0.0
    for no, _, _ in stocks(demo):
        found, i = demo.session(no)
        if not found:
            continue
        values = chips.group_values(found, i)
        main += sum(values[g] for g in MAIN_FORCE_GROUPS)
        retail += sum(values[g] for g in RETAIL_GROUPS)
        if no not in demo.market.emerging:
            institutions += sum(chips.nets(demo.market, no, found.bar(i)).values()) * found.prices[i] * 1000
    return main / 1e8, institutions / 1e8, retail / 1e8


@route('GET', 'nydra2-api', 'api', 'realtime', 'moneyFlow')
def money_flow(demo, rest, request):
    values = money_flows(demo)
    return 200, dumps({demo.texts[2101]: '%.2f' % values[0], demo.texts[2102]: '%.2f' % values[1],
                       demo.texts[2103]: '%.2f' % values[2]})


@route('GET', 'nydra2-api', 'api', 'realtime', 'moneyFlowRanking')
def money_flow_ranking(demo, rest, request):
    """Every listed stock's money (NT$ thousands) of the trades that took
    the ask ("buy") and of those that took the bid ("sell") so far, at its
    last price and change; the client ranks them by the difference."""
    entries = {}
    for no, name, _ in stocks(demo):
        found, i = demo.session(no)
        if not found:
            continue
        lot = 1 if found.emerging else 1000
        buy = sell = 0.0
        for price, size, took_ask in zip(found.prices[:i + 1], found.sizes[:i + 1], found.buys[:i + 1]):
            if took_ask:
                buy += price * size
            else:
                sell += price * size
        entries[no] = {'name': name, 'symbol': no, 'price': '%.2f' % found.prices[i],
                       'buy': '%.0f' % (buy * lot / 1000), 'change': '%.2f' % (found.prices[i] - found.reference),
                       'sell': '%.0f' % (sell * lot / 1000)}
    return 200, dumps(entries)


@route('GET', 'nydra2-api', 'api', 'realtime', 'turnoverRanking')
def turnover_ranking(demo, rest, request):
    """The 30 stocks that traded the most value so far, the most first."""
    def traded(symbol):
        found, i = demo.session(symbol)
        return found.value(i) if found else 0.0
    ranked = sorted(stocks(demo), key=lambda s: (-traded(s[0]), s[0]))[:30]
    return 200, dumps({'data': [{'symbol': no, 'name': name} for no, name, _ in ranked]})


# --- sector rankings and summaries -------------------------------------------
def sector_members_of(demo, sub):
    members = {}
    for no, _, main, subsector in sector_stocks_table(demo):
        members.setdefault(subsector if sub else main, []).append(no)
    return members


def sector_level(prices):
    """A sector index's level at `prices` ({member: price}): its members'
    average price. The same weights every day, so yesterday's close is a
    level of the one series, and the change is in its points, not its per
    cent."""
    return sum(prices.values()) / len(prices) if prices else 0.0


def sector_move(before, now):
    """(change in points, change in per cent of the level before) of a
    sector index between the members' prices `before` and `now`."""
    start, end = sector_level(before), sector_level(now)
    return end - start, (end - start) * 100.0 / start if start else 0.0


def sector_figures(demo, sub):
    """{sector: (change, change %, share of the market's value %, net money
    flow NT$)} of the main sectors, or the sub-sectors, at the demo's time,
    from the members' tapes: the sector index's move since yesterday's close
    (sector_move); the flow is the value its members traded times that move,
    in while the sector rises, out while it falls."""
    figures, total = {}, 0.0
    for name, symbols in sector_members_of(demo, sub).items():
        value, before, now = 0.0, {}, {}
        for symbol in symbols:
            found, i = demo.session(symbol)
            if not found:
                continue
            before[symbol], now[symbol] = found.reference, found.prices[i]
            value += found.value(i)
        if value:
            change, percent = sector_move(before, now)
            figures[name] = (change, percent, value, value * percent / 100.0)
            total += value
    return {name: (change, percent, value * 100 / total, flow)
            for name, (change, percent, value, flow) in figures.items()}


def sector_row(demo, name, figures):
    change, percent, share, flow = figures
    # The amount in ten thousands (萬) or, from a hundred million, in 億.
    big = abs(flow) >= 1e8
    amount = flow / (1e8 if big else 1e4)
    def cents(x):
        return round(x, 2) + 0.0  # no "-0.00"
    return {'name': name, demo.texts[152]: '%.2f' % cents(change), demo.texts[160]: '%.2f%%' % cents(percent),
            demo.texts[68]: '%.2f' % share, demo.texts[60]: '%.1f%s' % (round(amount, 1) + 0.0,
                                                                        demo.texts[36 if big else 35])}


def industries(demo, sub=False):
    """The main sectors, or the sub-sectors, of the stock table."""
    return sorted({subsector if sub else main for _, _, main, subsector in sector_stocks_table(demo)})


def sector_ranking(demo, path, long_side):
    """The 20 sectors that rose most (long) or fell most (short), by their
    change: the same figures in both lists, and no sector in both (the long
    list holds rising sectors only, the short one falling ones)."""
    figures = sector_figures(demo, not path.startswith('main'))
    rows = [sector_row(demo, name, figures[name]) for name in sorted(figures)]
    rows = [row for row in rows if (float(row[demo.texts[152]]) > 0) == long_side and float(row[demo.texts[152]])]
    rows.sort(key=lambda row: float(row[demo.texts[160]].rstrip('%')), reverse=long_side)
    return 200, dumps({'data': rows[:20]})


for _path, _long in (('mainSectorLongRanking', True), ('sectorLongRanking', True),
                     ('mainSectorShortRanking', False), ('sectorShortRanking', False)):
    route('GET', 'nydra2-api', 'api', 'realtime', _path)(
        lambda demo, rest, request, _p=_path, _l=_long: sector_ranking(demo, _p, _l))


def sector_summary(demo, path):
    """Eight sectors over several periods: a sector's row of a period its
    index's move over that many days to now, its share and its flow
    today's."""
    sub = not path.startswith('main')
    names = industries(demo, sub)[:8]
    today = sector_figures(demo, sub)
    members = sector_members_of(demo, sub)
    data = []
    for days in SUMMARY_DAYS:
        summary = []
        for name in names:
            before, now = {}, {}
            for symbol in members[name]:
                bars = demo.daily_bars(symbol, days)
                if bars:
                    before[symbol], now[symbol] = bars[0][1], bars[-1][5]
            change, percent = sector_move(before, now)
            _, _, share, flow = today.get(name, (0.0, 0.0, 0.0, 0.0))
            summary.append(sector_row(demo, name, (change, percent, share, flow)))
        data.append({'days': days, 'summary': summary})
    return 200, dumps({'data': data})


for _path in ('mainSectorSummary', 'sectorSummary'):
    route('GET', 'nydra2-api', 'api', 'realtime', _path)(
        lambda demo, rest, request, _p=_path: sector_summary(demo, _p))


# --- price-volume ----------------------------------------------------------------
def levels(bars):
    """{price text: volume} over the bars, prices ascending."""
    volumes = {}
    for bar in bars:
        day, reference, o, h, low, c, volume = bar
        for price, share in ((low, 0.2), (o, 0.3), (c, 0.3), (h, 0.2)):
            key = '%.2f' % price
            volumes[key] = volumes.get(key, 0) + int(volume * share)
    return sorted(volumes.items(), key=lambda kv: float(kv[0]))


# The day table's path starts with "/", so clients send it after the base's own
# slash: "nydra2-api//api/realtime/priceVolumeSum/...".
@route('GET', 'nydra2-api', '', 'api', 'realtime', 'priceVolumeSum')
@route('GET', 'nydra2-api', 'api', 'realtime', 'priceVolumeSum')
def price_volume(demo, rest, request):
    if len(rest) == 1:
        return price_volume_sums(demo, rest[0])
    if len(rest) == 3:
        return price_volume_days(demo, *rest)
    return NOT_FOUND


def price_volume_sums(demo, symbol):
    if not demo.market.known(symbol):
        return 200, dumps({})
    windows = {}
    for name, days in WINDOWS:
        pairs = levels(demo.daily_bars(symbol, days))
        windows[name] = {'price': [p for p, _ in pairs], 'volume': [str(v) for _, v in pairs]}
    return 200, dumps(windows)


def price_volume_days(demo, symbol, date, count):
    try:
        last = datetime.datetime.strptime(date, '%Y%m%d').date()
    except ValueError:
        return 400, dumps({'message': 'date must be YYYYMMDD'})
    if not count.isdigit() or not 1 <= int(count) <= MAX_DAYS:
        return 400, dumps({'message': 'count must be 1 to %d' % MAX_DAYS})
    if not demo.market.known(symbol):
        return 200, dumps({'data': []})
    last = min(last, demo.last_bar_day())
    days = []
    for bar in demo.daily_bars(symbol, int(count), last):
        pairs = levels([bar])
        element = {}
        for i, (price, _) in enumerate(pairs):
            element['p%d' % i] = price
        for i, (_, volume) in enumerate(pairs):
            element['v%d' % i] = str(volume)
        element['date'] = bar[0].strftime('%Y%m%d')
        days.append(element)
    return 200, dumps({'data': days})


# --- market breadth ----------------------------------------------------------------
def bucket_of(demo, symbol):
    bars = demo.daily_bars(symbol, 1)
    _, reference, _, _, _, close, _ = bars[-1]
    change = (close - reference) * 100 / reference
    bounds = (-8, -6, -4, -2, -1, 0)
    for i, bound in enumerate(bounds):
        if change <= bound:
            return i
    if change == 0:
        return 5
    for i, bound in enumerate((1, 2, 4, 6, 8)):
        if change <= bound:
            return 6 + i
    return 11


def buckets(demo):
    members = [[] for _ in BUCKETS]
    for no, name, _ in stocks(demo):
        members[bucket_of(demo, no)].append({'symbol': no, 'name': name})
    return members


def breadth_reply(values):
    return 200, dumps(list(BUCKETS) + values)


@route('GET', 'nydra2-api', 'api', 'realtime', 'upDownCount')
def up_down_count(demo, rest, request):
    return breadth_reply([str(len(m)) for m in buckets(demo)])


@route('GET', 'nydra2-api', 'api', 'realtime', 'upDownList')
def up_down_list(demo, rest, request):
    return breadth_reply(buckets(demo))


@route('GET', 'nydra2-api', 'api', 'realtime', 'upDownTrendline')
def up_down_trendline(demo, rest, request):
    now = demo.now()
    minutes = max(0, min(now.hour * 60 + now.minute, 13 * 60 + 30) - 9 * 60)
    lines = []
    for k, members in enumerate(buckets(demo)):
        r = rng(demo, 'trend', k)
        final = len(members)
        points = []
        for m in range(0, minutes + 1, 5):
            t = 900 + (m // 60) * 100 + m % 60
            points.append([t, max(0, int(final * (m + 1) / (minutes + 1)) + r.randint(-2, 2))])
        lines.append(points)
    return breadth_reply(lines)
