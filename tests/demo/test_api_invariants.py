"""The demo as one market: over a simulated day, every reply and feed body
about a stock or an index tells the same figures, holds nothing timed after
the clock, and keeps each part within its whole."""
import configparser
import datetime
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import ROOT, bearer  # noqa: E402
from test_api_partner import inner, plain_call, sign_in  # noqa: E402
import feeds  # noqa: E402
import market  # noqa: E402
import registry  # noqa: E402
import service  # noqa: E402
import tape  # noqa: E402

registry.load_topics()

DAY = datetime.date(2024, 5, 6)  # a Monday
MOMENTS = (('before the open', datetime.time(8, 30)), ('09:01', datetime.time(9, 1)),
           ('mid-session', datetime.time(11, 15, 20)), ('13:30', datetime.time(13, 30)),
           ('after the close', datetime.time(14, 10)))
# A large and a small stock, an ETF and one of the emerging board.
STOCKS = ('2330', '2603', '1101', '0050', '7402')
INDICES = (('Y9999', 3003), ('OTC99', 3006))
PERIODS = (1, 3, 5, 15, 30, 60)
# The institutional row's lots columns: foreign, investment trusts, dealers
# (own and hedging) and main force.
INSTITUTIONS = (5, 12, 19, 23)
MAIN_FORCE = 35
# The institutional rankings' investor kinds: their columns of the row.
KIND_COLUMNS = {'q': (5,), 'f': (12,), 'd': (19, 23), 't': (5, 12, 19, 23)}


def demo_at(moment):
    config = configparser.ConfigParser()
    config.optionxform = str.lower
    config.read(os.path.join(ROOT, 'demo', 'demo.conf'), encoding='utf-8')
    now = datetime.datetime.combine(DAY, moment, market.TAIWAN)
    return service.Demo(config, os.path.join(ROOT, 'media'), market.Clock(now, frozen=True),
                        os.environ.get('VC_DEMO_CACHE') or None)


def get(demo, method, path, body=None, query=None):
    found = registry.find_route(method, ['nydra2-api'] + path.split('/'))
    assert found, path
    handler, rest = found[0], found[1]
    text = json.dumps(body) if body is not None else ''
    status, reply = handler(demo, rest, registry.Request(method, query or {}, {}, text, {}))[:2]
    assert status == 200, (path, status, reply)
    return json.loads(reply)


def data(demo, *parts):
    status, reply = demo.data_set(list(parts))
    assert status == 200, (parts, reply)
    return json.loads(reply)['Data']


def content(text):
    """A feed body: the JSON inside its "content" text, or the body itself."""
    body = json.loads(text)
    return json.loads(body['content']) if isinstance(body, dict) and 'content' in body else body


def stamp_time(text):
    """The moment a reply's time text names; None for texts of no moment."""
    for form in ('%Y%m%d%H%M%S', '%Y%m%d%H%M', '%Y-%m-%d %H:%M:%S', '%Y/%m/%d %H:%M'):
        try:
            return datetime.datetime.strptime(text[:17] if form == '%Y%m%d%H%M%S' else text, form)
        except ValueError:
            pass
    return None


def timed(value):
    """Every (key, moment) of a reply's time members, however deep."""
    if isinstance(value, dict):
        if 'date' in value and 'hhmm' in value:
            yield 'date+hhmm', datetime.datetime.strptime(value['date'] + value['hhmm'], '%Y%m%d%H%M')
        for key, item in value.items():
            if key in ('time', 'datetime', 'publishTime') and isinstance(item, str):
                at = stamp_time(item[:14] if len(item) == 17 else item)
                if at:
                    yield key, at
            else:
                yield from timed(item)
    elif isinstance(value, list):
        for item in value:
            yield from timed(item)


class Moment:
    """What the demo serves about the stocks and indices at one moment."""

    def __init__(self, moment):
        self.demo = demo_at(moment)
        self.now = self.demo.now().replace(tzinfo=None)
        publisher = feeds.Publisher(self.demo, None)
        t = self.demo.texts
        wanted = {t[4101] + s for s in STOCKS} | {t[4102] + s for s in STOCKS} | {t[4111], t[3003], t[3006]}
        wanted |= {feeds.minute_bar_destination(code, p) for code in ('001', '2330') for p in feeds.MINUTE_BAR_PERIODS}
        wanted |= {topic + s for topic, *_ in feeds.INDUCTION_TOPICS for s in STOCKS}
        wanted |= {feeds.LONG_SHORT_WARNING_TOPIC} | {feeds.LONG_SHORT_TOPIC + s for s in STOCKS}
        # A round takes so many stocks into the walk: enough rounds for all.
        # Bars go at the first round of a minute.
        self.sent = {}
        for _ in range(len(self.demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            for destination, body in publisher.messages(self.demo.now(), lambda d: d in wanted):
                self.sent.setdefault(destination, []).append(body)
        self.buy_sell = {b['symbol']: b for b in (json.loads(text) for text in self.sent[t[4111]])}
        self.publisher = publisher
        self.rows = {}

    def one(self, destination):
        return content(self.sent[destination][-1])

    def institutional(self, symbol):
        """{date: institutional row} of the stock's last sixty days."""
        if symbol not in self.rows:
            self.rows[symbol] = {r[0]: r for r in data(self.demo, 'BU1-10002a', symbol, '60')}
        return self.rows[symbol]

    def kind_nets(self, symbol, kind):
        """The stock's net lots of investor kind `kind`, oldest day first."""
        rows = self.institutional(symbol)
        return [sum(int(rows[d][c]) for c in KIND_COLUMNS[kind]) for d in sorted(rows)]

    def daily(self, symbol, count=40):
        """The daily K-line oldest first: (date, reference, o, h, l, c,
        volume, traded value, day-trade volume)."""
        return [(datetime.datetime.strptime(r[0], '%Y%m%d').date(), float(r[2]), float(r[3]), float(r[4]),
                 float(r[5]), float(r[6]), int(r[7]), float(r[22]), int(r[49]))
                for r in data(self.demo, 'BU1-10001a', symbol, str(count))[::-1]]


def bars_of(rows, first):
    """(o, h, l, c, volume) of rows whose prices start at `first`."""
    return [tuple(float(v) for v in r[first:first + 4]) + (int(r[first + 4]),) for r in rows]


WEEK = ('weekly', lambda d: d.isocalendar()[:2])
MONTH = ('monthly', lambda d: (d.year, d.month))
PERIOD_SETS = {'BU1-12181a': WEEK, 'BU1-12179a': MONTH, 'BU1-10023a': WEEK, 'BU1-10024a': MONTH,
               'BU25-304989a': WEEK, 'BU25-304990a': MONTH,
               'BU1-10026a': WEEK, 'BU1-10027a': MONTH}


class PeriodChecks:
    def assertPeriodsGatherDays(self, records, days, quote_day, set_id):
        """`records`: (date text, o, h, l, c, volume) of a week or month set,
        newest first; `days`: the daily bars, oldest first, from before the
        oldest record's period. A past week or month is its days; the one
        the quotes stand in holds its days before the quote's day (the
        client adds that day from the quote), and has no record on its
        first day. With no quote's day (None) every day is a record's."""
        kind, group = PERIOD_SETS[set_id]
        if quote_day is not None:
            self.assertEqual(days[-1][0], quote_day, set_id)
        cut = quote_day or days[-1][0] + datetime.timedelta(days=1)
        for at, record in enumerate(records):
            end = datetime.datetime.strptime(record[0], '%Y%m%d').date()
            self.assertLess(end, cut, (set_id, record))
            held = [b for b in days if group(b[0]) == group(end) and b[0] < cut]
            self.assertEqual(held[-1][0], end, (set_id, record))
            self.assertEqual(record[1:], (held[0][2], max(b[3] for b in held), min(b[4] for b in held),
                                          held[-1][5], sum(b[6] for b in held)), (set_id, record[0]))
            if at == 0:
                # The newest record is the period of the day before the
                # quote's, or of the last day.
                self.assertEqual(end, days[-2][0] if quote_day else days[-1][0], set_id)


class MarketInvariantTest(PeriodChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.moments = [(name, Moment(moment)) for name, moment in MOMENTS]

    def each(self):
        for name, m in self.moments:
            for symbol in STOCKS + tuple(s for s, _ in INDICES):
                yield name, m, symbol

    def assertBar(self, o, h, low, c, what):
        self.assertTrue(low <= o <= h and low <= c <= h, (what, o, h, low, c))

    def test_every_bar_of_every_period_holds_its_open_and_close_within_its_range(self):
        for name, m, symbol in self.each():
            with self.subTest(moment=name, symbol=symbol):
                lists = {'daily': [b[2:6] for b in m.daily(symbol)],
                         'weekly': bars_of(data(m.demo, 'BU1-12181a', symbol, '8'), 3),
                         'monthly': bars_of(data(m.demo, 'BU1-12179a', symbol, '4'), 4)}
                for set_id in ('BU1-10021a', 'BU1-10023a', 'BU1-10024a'):
                    lists[set_id] = bars_of(data(m.demo, set_id, symbol, '10'), 3)
                lists['mk'] = [tuple(float(b[k]) for k in ('open', 'high', 'low', 'close'))
                               for b in get(m.demo, 'GET', 'api/stock/mk/' + symbol)['data']]
                for period in PERIODS:
                    lists['mk%d' % period] = [tuple(float(b[k]) for k in ('open', 'high', 'low', 'close')) for b in
                                              get(m.demo, 'GET', 'api/stock/mkHistory/%d/%s' % (period, symbol))['data']]
                for code in ('001', '2330'):
                    for period in feeds.MINUTE_BAR_PERIODS:
                        if (code == '001') == (symbol == 'Y9999') and (code != '2330' or symbol == '2330'):
                            lists['feed mk%d' % period] = [tuple(float(b[k]) for k in ('open', 'high', 'low', 'close'))
                                                           for b in m.one(feeds.minute_bar_destination(code, period))]
                for what, bars in lists.items():
                    for bar in bars:
                        self.assertBar(*bar[:4], what=what)

    def test_minutes_add_up_to_the_day_and_days_to_the_week_and_the_month(self):
        for name, m, symbol in self.each():
            with self.subTest(moment=name, symbol=symbol):
                bars = m.daily(symbol)
                day = bars[-1]
                if name == 'before the open':
                    self.assertEqual(day[0], DAY - datetime.timedelta(days=3))  # Friday's: today's is absent
                else:
                    self.assertEqual(day[0], DAY)
                ticks = [t.split(',') for t in get(m.demo, 'GET', 'api/stock/matchDetailsTag/' + symbol)]
                prices = [float(t[0]) for t in ticks]
                self.assertEqual((prices[0], max(prices), min(prices), prices[-1], sum(int(t[1]) for t in ticks)),
                                 day[2:7])
                self.assertEqual(int(ticks[-1][2]), day[6])
                # The minute bars hold the minutes over; the trades of the
                # minute the clock is in follow them.
                for period in PERIODS:
                    minutes = get(m.demo, 'GET', 'api/stock/mkHistory/%d/%s' % (period, symbol))['data']
                    if period == 30:
                        minutes = [b for b in minutes if b['date'] == day[0].strftime('%Y%m%d')]
                    last = minutes[-1]['date'] + minutes[-1]['hhmm'] if minutes else ''
                    closing = '1500' if symbol in m.demo.market.emerging else '1330'
                    listed = [t for t in ticks if t[4][:12] < last or last.endswith(closing) and t[4][:12] == last]
                    self.assertEqual(sum(int(b['volume']) for b in minutes), sum(int(t[1]) for t in listed), period)
                    if minutes:
                        self.assertEqual(float(minutes[0]['open']), day[2])
                        self.assertEqual(max(float(b['high']) for b in minutes), max(float(t[0]) for t in listed))
                # K-lines and candles: (set, first price cell, date cell, periods).
                for set_id, first, at, count in (('BU1-12181a', 3, 0, 3), ('BU1-12179a', 4, 1, 2),
                                                 ('BU1-10023a', 3, 0, 3), ('BU1-10024a', 3, 0, 2)):
                    rows = data(m.demo, set_id, symbol, str(count))
                    if set_id.startswith('BU1-1002'):
                        rows = rows[::-1]  # candles come oldest first
                    records = [(row[at],) + bar for row, bar in zip(rows, bars_of(rows, first))]
                    # A stock's screens add only a quote of the session under way.
                    added = day[0] if symbol in dict(INDICES) or day[0] == m.now.date() else None
                    self.assertPeriodsGatherDays(records, [b[:7] for b in bars], added, set_id)
                    if not set_id.startswith('BU1-1002'):
                        # The K-line's traded value (cell 31 of a week) is its days',
                        # in millions to the ten thousand as a day's is.
                        _, group = PERIOD_SETS[set_id]
                        for row in rows:
                            end = datetime.datetime.strptime(row[at], '%Y%m%d').date()
                            held = [b for b in bars if group(b[0]) == group(end) and b[0] <= end]
                            self.assertEqual(float(row[31 + at]), round(sum(b[7] for b in held), 2),
                                             (set_id, row[at]))

    def test_nothing_is_timed_after_the_clock(self):
        for name, m, symbol in self.each():
            with self.subTest(moment=name, symbol=symbol):
                replies = [get(m.demo, 'GET', 'api/stock/mk/' + symbol),
                           get(m.demo, 'POST', 'api/stock/mks', {'symbols': [symbol]}),
                           get(m.demo, 'GET', 'api/v2/news/%s/40' % symbol)]
                replies += [get(m.demo, 'GET', 'api/stock/mkHistory/%d/%s' % (p, symbol)) for p in PERIODS]
                replies += [m.one(d) for d in m.sent if d.endswith('.' + symbol) or d.endswith(symbol)]
                seen = 0
                for reply in replies:
                    for key, at in timed(reply):
                        seen += 1
                        self.assertLessEqual(at, m.now, key)
                self.assertTrue(seen)
                for tick in get(m.demo, 'GET', 'api/stock/matchDetailsTag/' + symbol):
                    self.assertLessEqual(stamp_time(tick.split(',')[4][:14]), m.now)
                self.assertLessEqual(m.daily(symbol)[-1][0], m.now.date())
        for name, m in self.moments:
            with self.subTest(moment=name):
                for key, at in timed(json.loads(m.sent[feeds.LONG_SHORT_WARNING_TOPIC][-1])):
                    self.assertLessEqual(at, m.now, key)
                for key, at in timed(get(m.demo, 'GET', 'api/v2/news/all/300')):
                    self.assertLessEqual(at, m.now, key)
                status, reply = m.demo.dispatch('GET', ['nydra2-api', '', 'api', 'strategy', 'NYDS-10036b'], {}, {}, '',
                                                bearer(m.demo, 'nydra2-api'))
                for row in json.loads(reply)['Data']:
                    self.assertLessEqual(row[2], m.now.strftime('%Y%m%d'))
                    bar = m.daily(row[0], 1)[-1]
                    self.assertTrue(bar[4] <= float(row[4]) <= bar[3], row)

    def test_signals_come_at_a_trade_before_the_clock(self):
        # The partner's surges and treasure list, and a stock's long/short
        # signals of the day: timed no later than the clock, at a price the
        # stock traded at that day.
        for name, m in self.moments:
            with self.subTest(moment=name):
                member = [('memberToken', sign_in(m.demo))]
                signals = []
                for symbol in ('2330', '2603'):
                    for entry in inner(plain_call(m.demo, 'PlendorApi', 'PN_O_98', member + [('stockNo', symbol)]))['stocks']:
                        signals.append((symbol, entry['triggerTime'], entry['triggerPrice']))
                for entry in inner(plain_call(m.demo, 'PlendorApi', 'PN_O_120', member))['stocks']:
                    signals.append((entry['stockNo'], entry['time'], entry['close_price']))
                found = registry.find_route('POST', ['voxaApi', 'api', 'strategy', 'strategyLongShort', 'history',
                                                     'symbol', '2330'])
                status, reply = found[0](m.demo, found[1], registry.Request('POST', {}, {}, '', {}))[:2]
                for entry in json.loads(reply)['data']:
                    signals.append(('2330', entry['datetime'], entry['price']))
                self.assertTrue(signals)
                for symbol, at, price in signals:
                    moment = stamp_time(at) or datetime.datetime.strptime(at, '%Y-%m-%d %H:%M:%S')
                    self.assertLessEqual(moment, m.now, (symbol, at))
                    bar = next(b for b in m.daily(symbol, 5) if b[0] == moment.date())
                    self.assertTrue(bar[4] <= float(price) <= bar[3], (symbol, at, price, bar))

    def test_sector_lists_rank_one_set_of_figures(self):
        for name, m in self.moments:
            for main in ('main', ''):
                with self.subTest(moment=name, main=main):
                    t = m.demo.texts
                    lists = [get(m.demo, 'GET', 'api/realtime/%s' % (main + side if main else side[0].lower() + side[1:]))
                             ['data'] for side in ('SectorLongRanking', 'SectorShortRanking')]
                    rows = {}
                    self.assertFalse({r['name'] for r in lists[0]} & {r['name'] for r in lists[1]})
                    for listed, falling in zip(lists, (False, True)):
                        percents = [float(r[t[160]].rstrip('%')) for r in listed]
                        self.assertEqual(percents, sorted(percents, reverse=not falling))
                        self.assertTrue(all((float(r[t[152]]) < 0) == falling and float(r[t[152]]) for r in listed))
                        for r in listed:
                            self.assertEqual(rows.setdefault(r['name'], r), r)  # the same in both lists
                            change = float(r[t[152]])
                            if change:  # money flows in while a sector rises, out while it falls
                                self.assertEqual(r[t[60]].startswith('-'), change < 0, r)
                            self.assertEqual(change < 0, percents[listed.index(r)] < 0, r)
                    # Shares of the market's value, each rounded to a hundredth.
                    self.assertLessEqual(sum(float(r[t[68]]) for r in rows.values()), 100 + 0.005 * len(rows))
                    # A sector index is its members' average price: its change
                    # in points since yesterday's close, its per cent of that
                    # close (the same figure only where the close is 100).
                    for r in lists[0][:2] + lists[1][:2]:
                        members = [s['symbol'] for s in get(m.demo, 'GET', 'api/realtime/%sectorStock/%s' % (
                            'mainS' if main else 's', r['name']))['data']]
                        quotes = get(m.demo, 'POST', 'api/stock/match', {'symbols': members})['data']
                        before = sum(float(q['reference']) for q in quotes) / len(quotes)
                        now = sum(float(q['price']) for q in quotes) / len(quotes)
                        self.assertAlmostEqual(float(r[t[152]]), now - before, delta=0.006, msg=r)
                        self.assertAlmostEqual(float(r[t[160]].rstrip('%')), (now - before) * 100 / before, delta=0.006,
                                               msg=r)
                    # The summary: the same index over each period's days.
                    summary = get(m.demo, 'GET', 'api/realtime/%sectorSummary' % ('mainS' if main else 's'))['data']
                    for r in next(p['summary'] for p in summary if p['days'] == 3)[:2]:
                        members = [s['symbol'] for s in get(m.demo, 'GET', 'api/realtime/%sectorStock/%s' % (
                            'mainS' if main else 's', r['name']))['data']]
                        days = [m.daily(no, 3) for no in members]
                        before = sum(d[0][1] for d in days) / len(days)
                        now = sum(d[-1][5] for d in days) / len(days)
                        self.assertAlmostEqual(float(r[t[152]]), now - before, delta=0.006, msg=r)
                        self.assertAlmostEqual(float(r[t[160]].rstrip('%')), (now - before) * 100 / before, delta=0.006,
                                               msg=r)

    def test_the_turnover_ranking_is_in_the_order_of_the_value_traded(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                ranked = [e['symbol'] for e in get(m.demo, 'GET', 'api/realtime/turnoverRanking')['data']]
                values = {}
                for symbol in m.demo.market.stocks:
                    found, i = m.demo.session(symbol)
                    values[symbol] = found.value(i)
                self.assertEqual(len(ranked), 30)
                self.assertEqual([values[s] for s in ranked], sorted((values[s] for s in ranked), reverse=True))
                outside = max(v for s, v in values.items() if s not in ranked and
                              m.demo.market.stocks[s].get('IsETF') != '1' and m.demo.market.stocks[s].get('IndustryName'))
                self.assertGreaterEqual(values[ranked[-1]], outside)

    def test_parts_stay_within_their_whole_and_nets_have_their_side_sign(self):
        for name, m, symbol in self.each():
            with self.subTest(moment=name, symbol=symbol):
                bars = m.daily(symbol)
                self.assertTrue(all(0 <= b[8] <= b[6] for b in bars), 'day-trade volume')
                if symbol.isdigit():
                    volume = {b[0].strftime('%Y%m%d'): b[6] for b in bars}
                    for row in data(m.demo, 'BU1-10002a', symbol, '20'):
                        figures = [int(row[c]) for c in INSTITUTIONS]
                        self.assertLessEqual(sum(abs(f) for f in figures), volume[row[0]], row[0])
                        self.assertLessEqual(abs(int(row[MAIN_FORCE])), volume[row[0]], row[0])
                    for days in ('1', '5'):
                        top = get(m.demo, 'POST', 'api/broker/buysellTop15/' + symbol, {}, {'days': days})
                        lots = sum(b[6] for b in bars[-int(days):]) // (1000 if symbol in m.demo.market.emerging else 1)
                        for side, sign in (('buyTop15', 1), ('sellTop15', -1)):
                            nets = [int(r['total']) for r in top[side]]
                            self.assertTrue(all(n * sign > 0 for n in nets), side)
                            self.assertEqual(nets, sorted(nets, key=abs, reverse=True), side)
                        for member in ('buy_volume', 'sell_volume'):
                            self.assertLessEqual(sum(int(r[member]) for r in top['buyTop15'] + top['sellTop15']),
                                                 lots * 1000, (days, member))
                if symbol in m.buy_sell:
                    b = m.buy_sell[symbol]
                    self.assertEqual(int(b['buy']) + int(b['sell']), bars[-1][6])

    def test_one_figure_is_the_same_from_every_endpoint(self):
        for name, m, symbol in self.each():
            with self.subTest(moment=name, symbol=symbol):
                t = m.demo.texts
                day = m.daily(symbol)[-1]
                candle = bars_of(data(m.demo, 'BU1-10021a', symbol, '1'), 3)[-1]
                self.assertEqual(candle, day[2:7])
                match = get(m.demo, 'POST', 'api/stock/match', {'symbols': [symbol]})['data'][0]
                self.assertEqual((float(match['price']), int(match['volume'])), (day[5], day[6]))
                self.assertEqual(float(match['reference']), day[1])
                ticks = get(m.demo, 'GET', 'api/stock/matchDetailsTag/' + symbol)
                history = content(m.publisher.answer(t[4107], '0,' + symbol)[0][1])['match']
                self.assertEqual([x.split(',')[:4] for x in ticks], [x.split(',')[:4] for x in history])
                index = dict(INDICES).get(symbol)
                if index:
                    body = m.one(t[index])
                    fields = body['data'].split(',')
                    self.assertEqual(float(fields[0]), day[5])
                    self.assertEqual(float(body['previousClose']), day[1])
                    self.assertEqual((float(body['open']), float(body['high']), float(body['low'])), day[2:5])
                    # The running turnover is the daily bar's traded value.
                    self.assertAlmostEqual(float(fields[3]) / 1e6, day[7], delta=1)
                    continue
                quote = m.one(t[4101] + symbol)
                fields = quote['match'].split(',')
                self.assertEqual((float(fields[0]), int(fields[2]), float(fields[3])), (day[5], day[6], day[2]))
                self.assertEqual(tuple(float(v) for v in quote['dayHighLow'].split(',')), day[3:5])
                self.assertEqual(float(quote['bullBearRefPx'].split(',')[2]), day[1])
                self.assertEqual(fields[:3] + fields[5:7], ticks[-1].split(',')[:3] + ticks[-1].split(',')[5:7])
                five = m.one(t[4102] + symbol)
                best = get(m.demo, 'POST', 'api/stock/best5', {'symbols': [symbol]})['data'][0]
                self.assertEqual((five['depthBuy'], five['depthSell']), (best['depthBuy'], best['depthSell']))
                self.assertEqual(five['depthBuy'].split(',')[0], fields[5])
                self.assertEqual(five['depthSell'].split(',')[0], fields[6])
                rest = get(m.demo, 'GET', 'api/stock/sellBuy/' + symbol)
                feed = m.buy_sell[symbol]
                self.assertEqual((rest['buy'], rest['sell'], rest['total']), (feed['buy'], feed['sell'], feed['total']))

    def test_the_estimated_volume_is_one_figure_and_a_closed_days_is_its_volume(self):
        # 預估: the watch list reads the long/short topic's, the quote header
        # the estimate reply.
        for name, m, symbol in self.each():
            if not symbol.isdigit():
                continue
            with self.subTest(moment=name, symbol=symbol):
                published = int(m.one(feeds.LONG_SHORT_TOPIC + symbol)['volume_p'])
                reply = get(m.demo, 'POST', 'api/strategy/estimate/volume', {'symbols': [symbol]})['data'][0]
                self.assertEqual(int(reply['volume']), published)
                volume = m.daily(symbol, 1)[-1][6]
                # The emerging board trades on to 15:00.
                closed = name == 'before the open' or (name == 'after the close' and symbol not in m.demo.market.emerging)
                if closed:
                    self.assertEqual(published, volume)
                else:
                    self.assertGreaterEqual(published, volume)

    def test_institutional_rankings_rank_each_stocks_own_figures(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                lists = {}
                for no, _, day, value, side, period, kind in data(m.demo, 'BU1-10004b'):
                    self.assertEqual(day, m.daily('2330', 1)[-1][0].strftime('%Y%m%d'))
                    lists.setdefault((kind, side, period), []).append((no, int(value)))
                self.assertEqual(len(lists), 56)
                for (kind, side, period), ranked in lists.items():
                    values = [v for _, v in ranked]
                    sign = 1 if side == 'B' else -1
                    self.assertTrue(all(v * sign > 0 for v in values), (kind, side, period))
                    self.assertEqual(values, sorted(values, key=abs, reverse=True), (kind, side, period))
                    for no, value in ranked[:3] + ranked[-1:]:
                        self.assertEqual(sum(m.kind_nets(no, kind)[-int(period):]), value, (kind, side, period, no))
                    # A stock left out nets less that way than the last one in.
                    for no in STOCKS[:3]:
                        if no not in dict(ranked):
                            self.assertLess(sum(m.kind_nets(no, kind)[-int(period):]) * sign, abs(values[-1]))
                for code, kind in (('NYDS-10024b', 'q'), ('NYDS-10025b', 'f')):
                    rows = [r for r in get(m.demo, 'GET', 'api/strategy/' + code)['Data'] if r[3] in ('B', 'S')]
                    # Each side counts its own way: lots sold net in the sold list.
                    for side in ('B', 'S'):
                        nets = [int(r[4]) for r in rows if r[3] == side]
                        self.assertTrue(nets and min(nets) > 0, (code, side))
                        self.assertEqual(nets, sorted(nets, reverse=True), (code, side))
                    for r in rows:
                        sign = 1 if r[3] == 'B' else -1
                        lots = [n * sign for n in m.kind_nets(r[0], kind)]
                        bar = m.daily(r[0], 1)[-1]
                        streak = next((k for k in range(len(lots)) if lots[-1 - k] <= 0), len(lots))
                        self.assertEqual((int(r[4]), int(r[6]), int(r[7])), (lots[-1], streak, sum(lots[-streak:])), r)
                        self.assertAlmostEqual(float(r[5]), abs(lots[-1]) * 100 / bar[6], delta=0.006)
                        self.assertLessEqual(float(r[5]), 100)
                        self.assertAlmostEqual(float(r[8]), (bar[5] - bar[1]) * 100 / bar[1], delta=0.006)

    def test_a_tactic_picks_the_stocks_whose_figures_meet_its_conditions(self):
        tactics = ('[{"id":"c7","val":"5"},{"id":"c6","val":"15"}]', '[{"id":"c1","val":"200"},{"id":"c3","val":"20000"}]',
                   '[{"id":"c2","val":""},{"id":"c4","val":"1.5"}]', '[{"id":"c5","val":"3"}]')
        for name, m in self.moments:
            token = [('memberToken', sign_in(m.demo))]

            def quom(txid, fields):
                return inner(plain_call(m.demo, 'AltavoApi', txid, token + fields, unflagged=('memberId', 'condition')))
            with tempfile.TemporaryDirectory() as state:
                m.demo.state_dir = state
                for condition in tactics:
                    with self.subTest(moment=name, condition=condition):
                        tid = quom('AV_O_61', [('memberId', m.demo.member['member_id']), ('tacticsId', ''), ('tacticsName', 'x'), ('condition', condition)])['tacticsId']
                        picked = {e['stockNo']: e for e in quom('AV_O_63', [('tacticsId', tid)])['stocks']}
                        self.assertEqual(list(picked), sorted(picked))
                        for no in set(picked) | set(STOCKS[:3]):
                            self.assertEqual(self.meets(m, no, json.loads(condition), picked.get(no)), no in picked, no)
                        if '"c7"' in condition:
                            self.assertTrue(picked)
                self.assertEqual(quom('AV_O_63', [('tacticsId', 'none')])['stocks'], [])

    def meets(self, m, symbol, conditions, shown):
        """Whether the stock's figures as the demo serves them meet every
        condition: its daily bars, foreign nets and the PER and yield a
        pick shows (those of the company row when it is not picked)."""
        bars = m.daily(symbol, 21)
        day = bars[-1]
        if shown is None:
            member = [('memberToken', sign_in(m.demo)), ('stockNo', symbol)]
            shown = inner(plain_call(m.demo, 'AltavoApi', 'AV_O_86', member))
        for c in conditions:
            cid, value = c['id'], float(c['val'] or 0)
            met = {'c1': lambda: day[5] > value,
                   'c2': lambda: day[3] >= max(b[3] for b in bars[-20:]),
                   'c3': lambda: day[6] > value,
                   'c4': lambda: day[6] >= value * sum(b[6] for b in bars[-6:-1]) / 5,
                   'c5': lambda: next((k for k, n in enumerate(reversed(m.kind_nets(symbol, 'q'))) if n <= 0), 60) >= value,
                   'c6': lambda: 0 < float(shown['PER']) < value,
                   'c7': lambda: float(shown['dividendYield']) > value}[cid]()
            if not met:
                return False
        return True

    def test_the_cash_yield_and_the_five_year_average_of_the_compare_page(self):
        # The current yield is the valuation set's; the five-year average is
        # each of the latest five dividend years' cash over the average
        # close of the 250 trading days up to its last ex-dividend date.
        for name, m in self.moments:
            member = [('memberToken', sign_in(m.demo))]
            for symbol in STOCKS[:3]:
                with self.subTest(moment=name, symbol=symbol):
                    shown = inner(plain_call(m.demo, 'AltavoApi', 'AV_O_91', member + [('stockNo', symbol)]))
                    shown = next(r for r in shown['stocks'] if r['stockNo'] == symbol)
                    self.assertEqual(shown['yield1'], data(m.demo, 'BU1-10009b', symbol)[0][4])
                    today = m.daily(symbol, 1)[-1][0]
                    years = {}
                    for row in data(m.demo, 'BU1-10011a', symbol, '10'):
                        for k in range(1, 33, 8):
                            if row[k + 1] and datetime.datetime.strptime(row[k + 1], '%Y%m%d').date() <= today:
                                cash, last = years.get(row[0], (0.0, ''))
                                years[row[0]] = (cash + float(row[k + 3]), max(last, row[k + 1]))
                    closes = [(b[0].strftime('%Y%m%d'), b[5]) for b in m.daily(symbol, 1800)]
                    rates = []
                    for year in sorted(years, reverse=True)[:5]:
                        cash, last = years[year]
                        held = [c for d, c in closes if d <= last][-250:]
                        rates.append(cash * 100 / (sum(held) / len(held)))
                    self.assertEqual(len(rates), 5)
                    self.assertAlmostEqual(float(shown['yield5']), sum(rates) / 5, delta=0.006)

    def test_margin_changes_join_the_balances_and_today_waits_for_the_close(self):
        # (financing change, short change, offset, short balance, financing
        # balance, financing limit) columns of the institutional row.
        columns = (27, 29, 30, 32, 37, 38)
        friday = {}
        for name, m in self.moments:
            for symbol in STOCKS[:4]:
                with self.subTest(moment=name, symbol=symbol):
                    rows = m.institutional(symbol)
                    days = sorted(rows)
                    volume = {b[0].strftime('%Y%m%d'): b[6] for b in m.daily(symbol, 60)}
                    for before, day in zip(days, days[1:]):
                        change, short_change, offset, short, financing, limit = (int(rows[day][c]) for c in columns)
                        self.assertEqual(change, financing - int(rows[before][37]), day)
                        self.assertEqual(short_change, short - int(rows[before][32]), day)
                        self.assertTrue(0 <= financing <= limit and short >= 0, day)
                        self.assertLessEqual(offset, volume[day], day)
                    trading = name in ('09:01', 'mid-session')
                    today = rows[days[-1]]
                    self.assertEqual(today[27] == today[29] == today[30] == '0' and
                                     (today[32], today[37]) == (rows[days[-2]][32], rows[days[-2]][37]), trading)
                    friday.setdefault(symbol, set()).add(tuple(rows['20240503'][c] for c in columns))
        for symbol, seen in friday.items():
            self.assertEqual(len(seen), 1, symbol)  # a day's margin as every later day tells it

    def test_order_size_groups_split_each_minutes_trades(self):
        for name, m in self.moments:
            for symbol in STOCKS:
                with self.subTest(moment=name, symbol=symbol):
                    groups = list(get(m.demo, 'GET', 'api/realtime/largeTradingPower/' + symbol).values())
                    self.assertEqual(len(groups), 5)
                    minutes = get(m.demo, 'GET', 'api/stock/mkHistory/1/' + symbol)['data']
                    self.assertEqual([len(g) for g in groups], [len(minutes)] * 5)
                    for k, bar in enumerate(minutes):
                        self.assertEqual(len({g[k]['date'] + g[k]['hhmm'] for g in groups}), 1)
                        self.assertEqual(groups[0][k]['date'], bar['date'])
                        self.assertEqual(sum(g[k]['buy'] + g[k]['sell'] for g in groups), int(bar['volume']), bar)
                    day = m.daily(symbol, 1)[-1]
                    if minutes and minutes[-1]['hhmm'] == ('1500' if symbol in m.demo.market.emerging else '1330'):
                        whole = get(m.demo, 'GET', 'api/stock/sellBuy/' + symbol)
                        self.assertEqual(sum(e['buy'] for g in groups for e in g), int(whole['buy']))
                        self.assertEqual(sum(e['buy'] + e['sell'] for g in groups for e in g), day[6])

    def test_groups_and_concepts_are_their_members_share_of_the_market_value(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                shares = {r[0]: int(r[6]) for r in data(m.demo, 'BU25-14693b') if int(r[6]) > 0}
                prices = {q['symbol']: float(q['price']) for q in
                          get(m.demo, 'POST', 'api/stock/match', {'symbols': sorted(shares)})['data']}
                value = {no: shares[no] * 1000 * prices[no] for no in shares}
                total = sum(value.values())
                for listing, members in (('concept', 'conceptSymbol'), ('groupShares', 'groupSharesSymbol')):
                    listed = get(m.demo, 'GET', 'api/sc/' + listing)['datas']
                    self.assertTrue(listed)
                    for entry in listed:
                        held = [r['stockNo'] for r in get(m.demo, 'GET', 'api/sc/%s/%s' % (members, entry['name']))['data']]
                        self.assertAlmostEqual(float(entry['mvPercentage']), sum(value[no] for no in held) * 100 / total,
                                               delta=0.006, msg=entry['name'])
                    self.assertLessEqual(sum(float(e['mvPercentage']) for e in listed), 100)

    def test_holders_parts_stay_within_the_shares_outstanding(self):
        m = self.moments[2][1]
        outstanding = {r[0]: int(r[6]) for r in data(m.demo, 'BU25-14693b')}
        for symbol in STOCKS[:3]:
            with self.subTest(symbol=symbol):
                shares = outstanding[symbol]  # thousands
                majors = data(m.demo, 'BU1-10016a', symbol, '10')
                self.assertLessEqual(sum(float(r[5]) for r in majors), 100)
                for r in majors:
                    self.assertAlmostEqual(float(r[5]), int(r[3]) * 100 / shares, delta=0.006)
                board = data(m.demo, 'BU1-10035a', symbol, '20')
                self.assertTrue(all(int(r[5]) <= int(r[3]) for r in board))
                self.assertLessEqual(sum(float(r[4]) for r in board), 100)
                for week in data(m.demo, 'BU25-15030a', symbol, '52'):
                    self.assertEqual(int(week[5]), shares)
                    self.assertLessEqual(sum(int(v) for v in week[1:5]), shares, week[0])
                self.assertEqual(int(data(m.demo, 'BU25-15030a', symbol, '1')[0][1]), sum(int(r[3]) for r in board))
                for week in data(m.demo, 'BU1-10013a', symbol, '8'):
                    self.assertEqual(int(week[4]), shares)
                    levels = week[5:-1]
                    self.assertAlmostEqual(sum(float(v) for v in levels[1::3]), shares, delta=0.01 * len(levels))
                    self.assertAlmostEqual(sum(float(v) for v in levels[2::3]), 100, delta=0.01)
                    self.assertEqual(sum(int(v) for v in levels[0::3]), int(week[3]))

    def test_the_selection_market_page_joins_its_days_on_the_index_tape(self):
        # 選股大盤 draws the surprise index's days with the index's daily
        # bars and the market PER of the same days.
        for name, m in self.moments:
            with self.subTest(moment=name):
                member = [('memberToken', sign_in(m.demo))]
                status, reply = plain_call(m.demo, 'AltavoApi', 'AV_O_58', member)
                days = [r['trading_date'] for r in json.loads(reply)['Data']]
                bars = {r[0]: r for r in data(m.demo, 'BU1-10001a', 'Y9999', '999')}
                self.assertEqual(days, sorted(bars)[-5:])
                per = {r[0] for r in data(m.demo, 'BU1-10017a', 'Y9999', '999')}
                self.assertLessEqual(set(days), per)
                self.assertLessEqual(max(per), days[-1])
                fields = m.one(m.demo.texts[3003])['data'].split(',')
                self.assertEqual(float(bars[days[-1]][6]), float(fields[0]))

    def test_main_force_lists_rank_the_top_branches_of_each_stock(self):
        # The main force is a stock's 15 largest net buying and 15 largest
        # net selling branches of the day, as its top-15 reply lists them.
        for name, m in self.moments:
            t = m.demo.texts
            figures = {}

            def main_force(symbol):
                if symbol not in figures:
                    top = get(m.demo, 'POST', 'api/broker/buysellTop15/' + symbol, {}, {'days': '1'})
                    bought = sum(int(r['total']) for r in top['buyTop15']) // 1000
                    sold = -sum(int(r['total']) for r in top['sellTop15']) // 1000
                    amount = sum(float(r['amount']) for r in top['buyTop15'] + top['sellTop15']) / 1000
                    figures[symbol] = bought, sold, amount, m.daily(symbol, 1)[-1], len(top['buyTop15'])
                return figures[symbol]
            for strategy, key in (('D101', lambda f: (f[0] - f[1]) / f[3][6]), ('D102', lambda f: f[2])):
                with self.subTest(moment=name, strategy=strategy):
                    found = registry.find_route('POST', ['MarlowenApi', 'api', 'logic', 'broker', 'strategy', strategy])
                    status, reply = found[0](m.demo, found[1], registry.Request('POST', {}, {}, '', {}))[:2]
                    rows = json.loads(reply)['data']
                    self.assertEqual(len(rows), 3)
                    for r in rows:
                        bought, sold, amount, bar, branches = main_force(r['symbol'])
                        self.assertEqual((int(r[t[10033]]), int(r[t[10034]])), (bought, sold), r)
                        self.assertEqual(int(r[t[10035]]), branches, r)
                        self.assertAlmostEqual(float(r[t[10032]]), amount, delta=0.5)
                        self.assertTrue(0 < bought - sold <= bar[6] and amount > 0, r)
                        self.assertTrue(bar[4] <= float(r[t[10031]]) <= bar[3], (r, bar))
                        self.assertEqual(r['datetime'], bar[0].isoformat())
                    keys = [key(main_force(r['symbol'])) for r in rows]
                    self.assertEqual(keys, sorted(keys, reverse=True))
                    for symbol in STOCKS[:3]:
                        if symbol not in [r['symbol'] for r in rows] and main_force(symbol)[0] > main_force(symbol)[1]:
                            self.assertLessEqual(key(main_force(symbol)), keys[-1], symbol)

    def test_the_market_money_flow_and_its_ranking_sum_every_stocks_own_trades_and_nets(self):
        # 主力 the extra-large and large orders' money, 散戶資金 the small
        # orders' (each trade's size against the average trade so far), 法人
        # the institutional nets at the last price: bought less sold, 億.
        groups = {'main': (3.0, 1.8), 'retail': (0.0,)}
        for name, m in self.moments[2:]:
            with self.subTest(moment=name):
                t = m.demo.texts
                flow = get(m.demo, 'GET', 'api/realtime/moneyFlow')
                ranking = get(m.demo, 'GET', 'api/realtime/moneyFlowRanking')
                sums = {'main': 0.0, 'retail': 0.0, 'institutions': 0.0}
                for no, r in m.demo.market.stocks.items():
                    if r.get('IsETF') == '1' or not r.get('IndustryName'):
                        continue
                    emerging = no in m.demo.market.emerging
                    bar = m.daily(no, 1)[-1]
                    sides = [0.0, 0.0]
                    for k, tick in enumerate(get(m.demo, 'GET', 'api/stock/matchDetailsTag/' + no)):
                        price, size, total, _, _, bid, ask = tick.split(',')[:7]
                        price, size = float(price), int(size)
                        bought = float(ask) == price and (float(bid) != price or price < bar[1])
                        sides[0 if bought else 1] += price * size * (1 if emerging else 1000) / 1000
                        multiple = next(x for x in (3.0, 1.8, 1.0, 0.5, 0.0) if size >= x * int(total) / (k + 1))
                        for group, multiples in groups.items():
                            if multiple in multiples:
                                sums[group] += price * size * (1 if emerging else 1000) * (1 if bought else -1)
                    entry = ranking[no]
                    self.assertEqual((int(entry['buy']), int(entry['sell'])), tuple(round(v) for v in sides), no)
                    self.assertEqual((float(entry['price']), float(entry['change'])), (bar[5], round(bar[5] - bar[1], 2)))
                    if not emerging:
                        row = data(m.demo, 'BU1-10002a', no, '1')[0]
                        sums['institutions'] += sum(int(row[c]) for c in (5, 12, 19, 23)) * bar[5] * 1000
                for key, text in (('main', 2101), ('institutions', 2102), ('retail', 2103)):
                    self.assertAlmostEqual(float(flow[t[text]]), sums[key] / 1e8, delta=0.006, msg=key)

    def test_strong_and_weak_stocks_are_those_that_moved_most_their_way(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                listed = [no for no, r in m.demo.market.stocks.items()
                          if r.get('IsETF') != '1' and r.get('IndustryName')]
                quotes = get(m.demo, 'POST', 'api/stock/match', {'symbols': listed})['data']
                moves = {q['symbol']: (float(q['price']) - float(q['reference'])) / float(q['reference']) for q in quotes}
                for path, sign in (('strongStocks', 1), ('weakStocks', -1)):
                    picked = get(m.demo, 'GET', 'api/zentrik/' + path)['symbols']
                    self.assertEqual(len(picked), min(20, sum(1 for v in moves.values() if v * sign > 0)))
                    ranked = [moves[no] * sign for no in picked]
                    self.assertTrue(all(v > 0 for v in ranked), path)
                    self.assertEqual(ranked, sorted(ranked, reverse=True), path)
                    self.assertGreaterEqual(ranked[-1], max(v * sign for no, v in moves.items() if no not in picked))


    def test_the_top_branches_of_a_thinly_traded_day_trade_within_it(self):
        # A side lists the branches that netted at least a lot, up to 15: a
        # day of few lots (any stock's first minute) lists fewer.
        for name, m in self.moments[1:3]:
            with self.subTest(moment=name):
                counts = set()
                for no, r in m.demo.market.stocks.items():
                    if r.get('IsETF') == '1' or not r.get('IndustryName'):
                        continue
                    top = get(m.demo, 'POST', 'api/broker/buysellTop15/' + no, {}, {'days': '1'})
                    lots = m.daily(no, 1)[-1][6] // (1000 if no in m.demo.market.emerging else 1)
                    rows = top['buyTop15'] + top['sellTop15']
                    for member in ('buy_volume', 'sell_volume'):
                        self.assertLessEqual(sum(int(x[member]) for x in rows), lots * 1000, (no, member))
                    counts.add(len(top['buyTop15']))
                self.assertGreater(len(counts), 1)

    def test_the_market_per_is_the_index_stocks_value_over_their_trailing_earnings(self):
        # BU1-10017a of an index: its stocks' value at the day's close (the
        # shares of their four-quarter rows) over their trailing net income
        # (the four-quarter sums of their own net-profit rows).
        for name, m in (self.moments[0], self.moments[2]):
            for index, board in (('Y9999', 'TWSE'), ('OTC99', 'OTC')):
                with self.subTest(moment=name, index=index):
                    value = trailing = 0.0
                    for no, r in m.demo.market.stocks.items():
                        if r.get('Class') != board or r.get('IsETF') == '1' or not r.get('IndustryName'):
                            continue
                        shares = int(data(m.demo, 'BU1-10038a', no, '1')[0][12])
                        value += m.daily(no, 1)[-1][5] * shares
                        trailing += int(data(m.demo, 'BU1-10017a', no, '1')[0][4])
                    row = data(m.demo, 'BU1-10017a', index, '5')[0]
                    self.assertEqual(row[0], m.daily('2330', 1)[-1][0].strftime('%Y%m%d'))
                    self.assertAlmostEqual(float(row[3]), value, delta=value * 1e-9 + 1)
                    self.assertEqual(int(row[4]), trailing)
                    self.assertAlmostEqual(float(row[5]), value / trailing, delta=0.006)

    def test_a_years_capital_expenditure_is_a_plausible_part_of_the_share_capital(self):
        # 資本支出占股本: a year's spending (BU25-15031a) against the capital
        # of the company's basics (BU25-14681a), at most twice it.
        m = self.moments[4][1]
        for no, r in m.demo.market.stocks.items():
            if r.get('IsETF') == '1' or not r.get('IndustryName'):
                continue
            basics = data(m.demo, 'BU25-14681a', no, '1')
            if not basics:
                continue
            capital = float(basics[0][6])
            for year, spent in data(m.demo, 'BU25-15031a', no, '20'):
                self.assertTrue(0 <= -float(spent) <= 2 * capital, (no, year, spent, capital))

    def test_the_money_flow_and_otc_volume_lists_pick_by_the_days_trades(self):
        # sectorMoneyFlowLong/Short: of the stocks that rose (fell) so far,
        # the most money net in (out), as the money-flow ranking tells it
        # (NT$ thousands, rounded); the OTC volume lists: the OTC board's
        # rising (falling) stocks that traded the most lots so far.
        for name, m in self.moments[1:3]:
            with self.subTest(moment=name):
                ranking = get(m.demo, 'GET', 'api/realtime/moneyFlowRanking')
                flows = {no: int(e['buy']) - int(e['sell']) for no, e in ranking.items()}
                moves = {no: float(e['change']) for no, e in ranking.items()}
                for path, sign in (('sectorMoneyFlowLong', 1), ('sectorMoneyFlowShort', -1)):
                    picked = get(m.demo, 'GET', 'api/zentrik/' + path)['symbols']
                    ways = {no for no in flows if moves[no] * sign > 0}
                    self.assertEqual(len(picked), 12)
                    self.assertTrue(set(picked) <= ways, (path, [(no, moves[no]) for no in picked if no not in ways]))
                    nets = [flows[no] * sign for no in picked]
                    self.assertTrue(all(n >= 0 for n in nets), path)
                    self.assertTrue(all(a >= b - 1 for a, b in zip(nets, nets[1:])), (path, nets))
                    self.assertGreaterEqual(nets[-1] + 1, max(flows[no] * sign for no in ways - set(picked)))
                otc = [no for no, r in m.demo.market.stocks.items() if r.get('Class') == 'OTC' and r.get('IsETF') != '1'
                       and r.get('IndustryName') and no not in m.demo.market.emerging]
                quotes = {q['symbol']: q for q in get(m.demo, 'POST', 'api/stock/match', {'symbols': otc})['data']}
                for path, sign in (('tpexRankingFilterVolumeLong', 1), ('tpexRankingFilterVolumeShort', -1)):
                    picked = get(m.demo, 'GET', 'api/zentrik/' + path)['symbols']
                    ways = {no for no, q in quotes.items() if (float(q['price']) - float(q['reference'])) * sign > 0}
                    self.assertEqual(len(picked), min(10, len(ways)))
                    self.assertTrue(set(picked) <= ways, path)
                    volumes = [int(quotes[no]['volume']) for no in picked]
                    self.assertEqual(volumes, sorted(volumes, reverse=True), path)
                    self.assertGreaterEqual(volumes[-1], max(int(quotes[no]['volume']) for no in ways - set(picked)))
    def test_the_chips_summary_is_the_main_force_of_the_top_branches(self):
        # Each period of the indicator row: the main force's net lots (the
        # period's top-15 lists' nets), its part of the period's volume and
        # the net buying less net selling branches.
        periods = ((1, 5, 7, 6), (2, 22, 11, 15), (3, 23, 12, 16), (4, 24, 13, 17), (5, 25, 8, 18),
                   (10, 26, 9, 19), (20, 27, 10, 20), (60, 28, 14, 21), (100, 31, 29, 30))
        for name, m in self.moments:
            for symbol in STOCKS[:3]:
                with self.subTest(moment=name, symbol=symbol):
                    rows = data(m.demo, 'BU1-12189a', symbol, '5')
                    bars = m.daily(symbol, 110)
                    for k, row in ((0, rows[0]), (3, rows[3])):
                        self.assertEqual(row[0], bars[-1 - k][0].strftime('%Y%m%d'))
                        for days, net_cell, share_cell, count_cell in periods:
                            query = {'days': str(days)}
                            if k:
                                query.update(startDate=bars[-k - days][0].strftime('%Y%m%d'), endDate=row[0])
                            top = get(m.demo, 'POST', 'api/broker/buysellTop15/' + symbol, {}, query)
                            nets = [int(r['total']) // 1000 for r in top['buyTop15'] + top['sellTop15']]
                            volume = sum(b[6] for b in bars[len(bars) - k - days:len(bars) - k])
                            self.assertEqual(int(row[net_cell]), sum(nets), (k, days))
                            self.assertEqual(int(row[count_cell]), sum(n > 0 for n in nets) - sum(n < 0 for n in nets))
                            self.assertAlmostEqual(float(row[share_cell]), sum(nets) * 100 / volume, delta=0.006)
                            self.assertLessEqual(abs(float(row[share_cell])), 100)
                        # The induction screens' indicator: cell 6 on most, 32 on one.
                        self.assertEqual(int(row[32]), int(row[6]), k)



    def test_the_markets_main_force_is_its_boards_stocks_own_within_their_volume(self):
        # 大盤總覽's 主力 (張): column 26 of the index's institutional row,
        # and column 35 as the stocks' rows carry it.
        for name, m in (self.moments[0], self.moments[2], self.moments[4]):
            for index, board in (('Y9999', 'TWSE'), ('OTC99', 'OTC')):
                with self.subTest(moment=name, index=index):
                    sums, volume = {}, {}
                    for no, r in m.demo.market.stocks.items():
                        if r.get('Class') != board or no in m.demo.market.emerging:
                            continue
                        for b in m.daily(no, 3):
                            day = b[0].strftime('%Y%m%d')
                            volume[day] = volume.get(day, 0) + b[6]
                        for row in data(m.demo, 'BU1-10002a', no, '3'):
                            sums[row[0]] = sums.get(row[0], 0) + int(row[MAIN_FORCE])
                    rows = data(m.demo, 'BU1-10002a', index, '3')
                    self.assertEqual([r[0] for r in rows], sorted(sums, reverse=True))
                    for row in rows:
                        self.assertEqual(int(row[26]), sums[row[0]], row[0])
                        self.assertEqual(row[MAIN_FORCE], row[26], row[0])
                        self.assertLessEqual(abs(int(row[26])), volume[row[0]], row[0])
                    self.assertTrue(any(int(r[26]) for r in rows))

    def test_the_markets_main_force_kept_from_a_session_is_its_close_when_the_clock_moves_on(self):
        # The boards' sums of closed days are kept while the service runs; a
        # day asked for in its session is summed again once it has closed.
        moving = demo_at(datetime.time(11, 15, 20))
        during = {r[0]: r[26] for r in data(moving, 'BU1-10002a', 'Y9999', '3')}
        moving.clock = market.Clock(datetime.datetime.combine(DAY + datetime.timedelta(days=1), datetime.time(10, 0),
                                                              market.TAIWAN), frozen=True)
        later = [r[:1] + r[26:27] for r in data(moving, 'BU1-10002a', 'Y9999', '3')]
        fresh = demo_at(datetime.time(10, 0))
        fresh.clock = moving.clock
        self.assertEqual(later, [r[:1] + r[26:27] for r in data(fresh, 'BU1-10002a', 'Y9999', '3')])
        today = DAY.strftime('%Y%m%d')
        self.assertNotEqual(during[today], dict(later)[today])

    def test_the_market_groups_sum_every_listed_stocks_own_institutional_rows(self):
        # The overview's 三大法人 (BU1-10005b) and the institutional page's
        # group series (BU1-10003a): the groups' nets of every security of
        # the listed board, at each day's close, in NT$ millions.
        groups = (('Y9999', (5,)), ('X9999', (12,)), ('Z9999', (19,)), ('Z9998', (23,)), ('T9999', (5, 12, 19, 23)))
        banks = {}
        for name, m in (self.moments[0], self.moments[2], self.moments[4]):
            with self.subTest(moment=name):
                listed = [no for no, r in m.demo.market.stocks.items()
                          if r.get('Class') == 'TWSE' and no not in m.demo.market.emerging]
                sums, traded = {}, {}
                for no in listed:
                    closes = {b[0].strftime('%Y%m%d'): b[5] for b in m.daily(no, 3)}
                    for b in m.daily(no, 3):
                        traded[b[0].strftime('%Y%m%d')] = traded.get(b[0].strftime('%Y%m%d'), 0.0) + b[7]
                    for row in data(m.demo, 'BU1-10002a', no, '3'):
                        for group, columns in groups:
                            key = (row[0], group)
                            sums[key] = sums.get(key, 0.0) + sum(int(row[c]) for c in columns) * closes[row[0]] / 1000
                overview = {r[0]: r for r in data(m.demo, 'BU1-10005b')}
                day = m.daily('2330', 1)[-1][0].strftime('%Y%m%d')
                for group, _ in groups:
                    row = overview[group]
                    buy, sell, net = float(row[3]), float(row[4]), float(row[5])
                    self.assertTrue(buy >= 0 and sell >= 0, group)
                    self.assertAlmostEqual(net, (buy - sell) / 1e6, delta=0.006)
                    self.assertAlmostEqual(net, sums[(day, group)], delta=0.02, msg=group)
                    if group in ('Y9999', 'X9999', 'Z9999'):
                        series = data(m.demo, 'BU1-10003a', group, '3')
                        self.assertEqual(series[0][0], day)
                        self.assertEqual(series[0][5], row[5], group)
                        for r in series:
                            self.assertAlmostEqual(float(r[5]), sums[(r[0], group)], delta=0.02, msg=(group, r[0]))
                            self.assertAlmostEqual(float(r[5]), float(r[3]) - float(r[4]), delta=0.011)
                # The government banks have no column of the stocks' rows; what
                # they bought and sold is a part of the board's day, which
                # grows through the session and stays once the day is past.
                rows = data(m.demo, 'BU1-10003a', 'GB999', '3')
                self.assertEqual(rows[0][0], day)
                for r in rows:
                    buy, sell = float(r[3]), float(r[4])
                    self.assertTrue(buy >= 0 and sell >= 0 and buy + sell <= traded[r[0]], (r, traded[r[0]]))
                    self.assertAlmostEqual(float(r[5]), buy - sell, delta=0.011)
                    banks.setdefault(r[0], []).append((name, buy + sell, r))
        today = self.moments[2][1].now.strftime('%Y%m%d')
        for date, seen in banks.items():
            if date == today:
                self.assertEqual([n for n, _, _ in seen], ['mid-session', 'after the close'])
                self.assertLess(seen[0][1], seen[1][1], 'the banks\' day grows with the session')
            else:
                self.assertTrue(all(r == seen[0][2] for _, _, r in seen), seen)

    def test_the_txf_chips_changes_join_the_positions_and_the_retail_ratio_its_longs_and_shorts(self):
        for name, m in (self.moments[0], self.moments[4]):
            rows = data(m.demo, 'BU1-10012a', 'TXF', '10')
            for today, before in zip(rows, rows[1:]):
                with self.subTest(moment=name, day=today[0]):
                    for position in (5, 7, 9):
                        self.assertEqual(int(today[position + 1]), int(today[position]) - int(before[position]))
                    longs, shorts, ratio = int(today[15]), int(today[16]), float(today[13])
                    self.assertTrue(longs >= 0 and shorts >= 0)
                    self.assertAlmostEqual(ratio, (longs - shorts) * 100 / (longs + shorts), delta=0.006)
                    # 散戶 hold the other side of the three groups.
                    self.assertEqual(longs - shorts, -sum(int(today[c]) for c in (5, 7, 9)))

    def test_a_branchs_latest_top_ten_are_its_own_daily_rows_of_the_day(self):
        for name, m in (self.moments[1], self.moments[4]):
            for broker in ('9200', '1440'):
                with self.subTest(moment=name, broker=broker):
                    day = m.daily('2330', 1)[-1][0].strftime('%Y%m%d')
                    nets = {}
                    for no, r in m.demo.market.stocks.items():
                        if r.get('IsETF') == '1' or not r.get('IndustryName'):
                            continue
                        rows = get(m.demo, 'POST', 'api/broker/dailyByBroker/' + no, None,
                                   {'brokerId': broker, 'startDate': day, 'endDate': day})
                        self.assertEqual([x['date'] for x in rows], [day])
                        nets[no] = int(rows[0]['total'])
                    latest = get(m.demo, 'POST', 'api/broker/latestTop10', None, {'brokerId': broker})
                    for side, sign in (('buyTop10', 1), ('sellTop10', -1)):
                        listed = [(e['symbol'], int(e['total'])) for e in latest[side]]
                        self.assertEqual(len(listed), 10)
                        self.assertEqual([nets[s] for s, _ in listed], [n for _, n in listed], side)
                        self.assertTrue(all(n * sign > 0 for _, n in listed), side)
                        self.assertEqual([n for _, n in listed], sorted((n for _, n in listed), key=abs, reverse=True))
                        outside = max(n * sign for s, n in nets.items() if s not in dict(listed))
                        self.assertLessEqual(outside, listed[-1][1] * sign, side)

    def listed_figures(self, m):
        """{symbol: (its move in parts of the reference, board, daily bars
        of sixty days)} of the listed stocks, from the quotes and K-lines."""
        listed = [no for no, r in m.demo.market.stocks.items() if r.get('IsETF') != '1' and r.get('IndustryName')]
        quotes = get(m.demo, 'POST', 'api/stock/match', {'symbols': listed})['data']
        return {q['symbol']: ((float(q['price']) - float(q['reference'])) / float(q['reference']),
                              m.demo.market.stocks[q['symbol']].get('Class'), m.daily(q['symbol'], 60))
                for q in quotes}

    @staticmethod
    def keltner(bars):
        """(lower, upper): a 20-day exponential average of the closes run
        over the bars, two average true ranges of 10 days either side."""
        middle = bars[0][5]
        for bar in bars[1:]:
            middle += (bar[5] - middle) * 2 / 21
        ranges = [max(b[3], a[5]) - min(b[4], a[5]) for a, b in zip(bars, bars[1:])][-10:]
        return middle - 2 * sum(ranges) / len(ranges), middle + 2 * sum(ranges) / len(ranges)

    def test_the_product_lists_pick_the_stocks_meeting_their_conditions_in_rank_order(self):
        # Each list: (path, count, whether a stock meets it, its rank figure,
        # the largest first). Long lists hold risers only, short lists
        # fallers; the listed board's lists beat or trail its index.
        for name, m in self.moments[:3]:
            figures = self.listed_figures(m)
            index = m.daily('Y9999', 1)[-1]
            taiex = (index[5] - index[1]) / index[1]

            def above_averages(bars):
                closes = [b[5] for b in bars[-20:]]
                return len(closes) == 20 and all(closes[-1] > sum(closes[-n:]) / n for n in (5, 10, 20))
            lists = (
                ('taiexLong', 10, lambda move, board, bars: board == 'TWSE' and move > max(taiex, 0),
                 lambda move, board, bars: move),
                ('taiexShort', 10, lambda move, board, bars: board == 'TWSE' and move < min(taiex, 0),
                 lambda move, board, bars: -move),
                ('techLong', 15, lambda move, board, bars: move > 0 and above_averages(bars),
                 lambda move, board, bars: bars[-1][5] / (sum(b[5] for b in bars[-20:]) / 20)),
                ('volumeKeltnerLong', 8, lambda move, board, bars: move > 0 and bars[-1][5] > self.keltner(bars)[1],
                 lambda move, board, bars: bars[-1][6]),
                ('volumeKeltnerShort', 8, lambda move, board, bars: move < 0 and bars[-1][5] < self.keltner(bars)[0],
                 lambda move, board, bars: bars[-1][6]),
            )
            picks = {}
            for path, count, meets, rank in lists:
                with self.subTest(moment=name, list=path):
                    picked = get(m.demo, 'GET', 'api/zentrik/' + path)['symbols']
                    picks[path] = set(picked)
                    meeting = {no for no, f in figures.items() if meets(*f)}
                    self.assertTrue(picked, path)
                    self.assertEqual(len(picked), min(count, len(meeting)))
                    self.assertTrue(set(picked) <= meeting, set(picked) - meeting)
                    ranked = [rank(*figures[no]) for no in picked]
                    self.assertEqual(ranked, sorted(ranked, reverse=True))
                    self.assertGreaterEqual(ranked[-1], max([rank(*figures[no]) for no in meeting - set(picked)] or [ranked[-1]]))
            with self.subTest(moment=name, list='signal types'):
                kinds = {k: [e['symbol'] for e in get(m.demo, 'GET', 'api/strategy/cowbear/type/' + k)['data'] if 'symbol' in e]
                         for k in ('206', '202')}
                self.assertEqual([len(kinds['206']), len(kinds['202']), len(set(kinds['206']) & set(kinds['202']))], [8, 8, 3])
                # Both feed the short side: fallers only.
                self.assertTrue(all(figures[no][0] < 0 for k in kinds for no in kinds[k]), kinds)
            longs = set().union(*(v for k, v in picks.items() if k.endswith('Long')))
            shorts = set().union(*(v for k, v in picks.items() if k.endswith('Short')), *map(set, kinds.values()))
            self.assertFalse(longs & shorts, name)

    def test_the_strategy_services_matches_tell_the_quotes_and_the_long_short_topics_figures(self):
        # A list row shows the cowbear match's figures and then its topic's:
        # both one figure, and the price, change and volume the quote's.
        for name, m in self.moments:
            with self.subTest(moment=name):
                symbols = list(STOCKS[:3]) + ['7402']
                quotes = {q['symbol']: q for q in get(m.demo, 'POST', 'api/stock/match', {'symbols': symbols})['data']}

                def voxa(service, path, body):
                    found = registry.find_route('POST', [service] + path.split('/'))
                    status, reply = found[0](m.demo, found[1], registry.Request('POST', {}, {}, json.dumps(body), {}))[:2]
                    self.assertEqual(status, 200, path)
                    reply = json.loads(reply)
                    return {r['symbol']: r for r in (reply['data'] if isinstance(reply, dict) else reply)}
                matches = voxa('voxaApi', 'api/cowbear/match', {'symbols': symbols})
                marks = voxa('setharyApi', 'api/logic/highLow/match', {'symbols': symbols})
                for no in symbols:
                    q = quotes[no]
                    change = float(q['change']) * 100 / float(q['reference'])
                    self.assertEqual((matches[no]['price'], matches[no]['volume']), (q['price'], q['volume']), no)
                    self.assertAlmostEqual(float(matches[no]['change_range']), change, delta=0.006, msg=no)
                    self.assertGreaterEqual(int(matches[no]['volume_p']), int(q['volume']), no)
                    self.assertEqual((marks[no]['close'], marks[no]['change'], marks[no]['volume']),
                                     (q['price'], q['change'], q['volume']), no)
                # A signal type's stocks of the day are those its list names.
                for kind in ('206', '202'):
                    listed = [e['symbol'] for e in get(m.demo, 'GET', 'api/strategy/cowbear/type/' + kind)['data']
                              if 'symbol' in e]
                    for path in ('typeAllDayAndHistory', 'typeAndHistory'):
                        found = registry.find_route('POST', ['voxaApi', 'api', 'cowbear', path, kind])
                        request = registry.Request('POST', {'down_m': '0', 'up_m': '0'}, {}, '', {})
                        rows = json.loads(found[0](m.demo, found[1], request)[1])['data']
                        self.assertTrue(rows and all(r['symbol'] in listed for r in rows), (kind, path))
                published = m.one(feeds.LONG_SHORT_TOPIC + '2330')
                self.assertEqual(matches['2330']['attack_m'], published['attack_m'])
                self.assertEqual(int(matches['2330']['volume_p']), max(int(published['volume_p']), int(quotes['2330']['volume'])))

    def test_the_etf_pages_sets_are_the_funds_largest_holdings_and_the_funds_holding(self):
        m = self.moments[2][1]
        funds = [row[0] for row in get(m.demo, 'GET', 'api/strategy/NYDS-10031b')['Data']]
        self.assertTrue(funds)
        for fund in funds:
            self.assertIn(m.demo.market.stocks[fund].get('IsETF'), ('1',), fund)
            self.assertTrue(data(m.demo, 'BU1-10010a', fund, '50'), fund)
        holdings = data(m.demo, 'BU1-10010a', funds[0], '50')
        held = [row[0] for row in get(m.demo, 'GET', 'api/strategy/NYDS-10030b')['Data']]
        self.assertEqual(held, [row[2] for row in holdings[:10]])
        weights = [float(row[7]) for row in holdings]
        self.assertEqual(weights, sorted(weights, reverse=True))


# TXF's two sessions, a stock future and a convertible bond over the same
# moments and one of the after-hours session (Monday's, past midnight).
FUTURES_MOMENTS = tuple((name, datetime.datetime.combine(DAY, moment)) for name, moment in MOMENTS) + \
    (('after hours', datetime.datetime(2024, 5, 7, 1, 20, 40)),)
FUTURE, BOND = 'CZF', '26034'  # both of 2603
PELMORO = 'pelmoroApi'  # the lecturer service
# (session, its quote topic, its K-bar topic, details, minute history,
# daily, weekly and monthly K-lines, the first price cell of each).
TXF_SESSIONS = (
    ('day', 3009, 3012, 'details', 'txfMkHistory',
     (('BU25-304988a', 'TXF', 4), ('BU25-304989a', 'ZTXA', 5), ('BU25-304990a', 'ZTXA', 5))),
    ('after hours', 3016, 3019, 'afterHoursDetails', 'txfMkAfterHoursHistory',
     (('BU1-10025a', 'TX', 3), ('BU1-10026a', 'TX', 3), ('BU1-10027a', 'TX', 3))),
)


def demo_on(now):
    config = configparser.ConfigParser()
    config.optionxform = str.lower
    config.read(os.path.join(ROOT, 'demo', 'demo.conf'), encoding='utf-8')
    return service.Demo(config, os.path.join(ROOT, 'media'), market.Clock(now.replace(tzinfo=market.TAIWAN),
                                                                          frozen=True),
                        os.environ.get('VC_DEMO_CACHE') or None)


class FuturesMoment:
    """What the demo serves about TXF, the future and the bond at one moment."""

    def __init__(self, now):
        self.demo = demo_on(now)
        self.now = now
        t = self.demo.texts
        stock = self.demo.market.futures[FUTURE]['StockNo']
        wanted = {t[3009], t[3012], t[3016], t[3019], t[3111] + 'TXF', t[3111] + FUTURE, t[4101] + stock,
                  t[4101] + BOND}
        self.publisher = feeds.Publisher(self.demo, None)
        self.sent = dict(self.publisher.messages(self.demo.now(), lambda d: d in wanted))

    def one(self, text, code=''):
        return content(self.sent[self.demo.texts[text] + code])

    def candles(self, set_id, product, first, count=60):
        """(date, reference or None, o, h, l, c, volume) oldest first."""
        rows = data(self.demo, set_id, product, str(count))[::-1]
        volume = first + 6  # after the change and its percentage
        return [(datetime.datetime.strptime(r[0], '%Y%m%d').date(), None) +
                tuple(float(v) for v in r[first:first + 4]) + (int(r[volume]),) for r in rows]

    def daily(self, symbol, count=40):
        return [(datetime.datetime.strptime(r[0], '%Y%m%d').date(), float(r[2]), float(r[3]), float(r[4]),
                 float(r[5]), float(r[6]), int(r[7])) for r in data(self.demo, 'BU1-10001a', symbol, str(count))[::-1]]

    def ticks(self, details):
        return [x.split(',') for x in get(self.demo, 'GET', 'api/futures/txf/' + details)]

    def history(self, path, period):
        return get(self.demo, 'GET', 'api/futures/%s/%d' % (path, period))['data']


def session_day(now, after_hours):
    """The day of the TXF session that stands at `now` (running or the last one)."""
    return market.txf_cut(now, after_hours)[0]


class FuturesInvariantTest(PeriodChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.moments = [(name, FuturesMoment(now)) for name, now in FUTURES_MOMENTS]

    def assertBar(self, o, h, low, c, what):
        self.assertTrue(low <= o <= h and low <= c <= h, (what, o, h, low, c))

    def test_txf_bars_of_every_period_hold_their_open_and_close_within_their_range(self):
        for name, m in self.moments:
            for session, quote, kbars, details, history, candles in TXF_SESSIONS:
                with self.subTest(moment=name, session=session):
                    lists = {set_id: [b[2:6] for b in m.candles(set_id, product, first)]
                             for set_id, product, first in candles}
                    for period in PERIODS:
                        lists[history + str(period)] = [tuple(float(b[k]) for k in ('open', 'high', 'low', 'close'))
                                                        for b in m.history(history, period)]
                    lists['feed'] = [tuple(float(b[k]) for k in ('open', 'high', 'low', 'close'))
                                     for b in content(m.sent[m.demo.texts[kbars]])]
                    for what, bars in lists.items():
                        self.assertTrue(bars, what)
                        for bar in bars:
                            self.assertBar(*bar, what=what)

    def test_txf_minutes_add_up_to_the_session_and_sessions_to_the_week_and_month(self):
        for name, m in self.moments:
            for session, quote, kbars, details, history, candles in TXF_SESSIONS:
                with self.subTest(moment=name, session=session):
                    after_hours = session == 'after hours'
                    bars = m.candles(*candles[0])
                    day = bars[-1]
                    self.assertEqual(day[0], session_day(m.now, after_hours))
                    ticks = m.ticks(details)
                    prices = [float(x[0]) for x in ticks]
                    self.assertEqual((prices[0], max(prices), min(prices), prices[-1], sum(int(x[1]) for x in ticks)),
                                     day[2:7])
                    for period in PERIODS:
                        minutes = m.history(history, period)
                        last = minutes[-1]['date'] + minutes[-1]['hhmm']
                        closing = ticks[-1][4][:12] if m.now.strftime('%Y%m%d%H%M') > ticks[-1][4][:12] else ''
                        listed = [x for x in ticks if x[4][:12] < last or x[4][:12] == closing]
                        self.assertEqual(sum(int(b['volume']) for b in minutes), sum(int(x[1]) for x in listed), period)
                        self.assertEqual(float(minutes[0]['open']), day[2])
                        self.assertEqual(max(float(b['high']) for b in minutes), max(float(x[0]) for x in listed))
                    feed = content(m.sent[m.demo.texts[kbars]])
                    self.assertEqual(sum(int(b['volume']) for b in feed), day[6])
                    for set_id, product, first in candles[1:]:
                        records = [(b[0].strftime('%Y%m%d'),) + b[2:] for b in m.candles(set_id, product, first, 2)]
                        self.assertPeriodsGatherDays(records[::-1], bars, day[0], set_id)

    def test_a_whole_sessions_bar_is_the_same_at_every_moment(self):
        # The history's bars and the tape a session was served from are one:
        # the bar of a session over is the same while it stands as the last
        # one and after the next one has opened.
        whole = {}
        for name, m in self.moments:
            lists = {session: m.candles(*candles[0]) for session, _, _, _, _, candles in TXF_SESSIONS}
            lists.update({symbol: [(b[0], None) + b[2:] for b in m.daily(symbol)] for symbol in (FUTURE, BOND)})
            for what, bars in lists.items():
                if what == 'after hours':
                    over = market.txf_cut(m.now, True)[1] == tape.AFTER_HOURS_MINUTES
                elif what == 'day':
                    over = market.txf_cut(m.now)[1] == tape.TXF_CLOSE_MINUTE - tape.TXF_OPEN_MINUTE
                else:
                    over = market.session_cut(m.now)[1] == market.CLOSE_MINUTE - market.OPEN_MINUTE
                for bar in bars if over else bars[:-1]:
                    with self.subTest(what=what, day=bar[0], moment=name):
                        self.assertEqual(whole.setdefault((what, bar[0]), bar[2:]), bar[2:])

    def test_nothing_about_txf_the_future_or_the_bond_is_timed_after_the_clock(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                seen = 0
                for session, quote, kbars, details, history, candles in TXF_SESSIONS:
                    moments = [stamp_time(x[4]) for x in m.ticks(details)]
                    moments += [stamp_time(m.one(quote)['match'].split(',')[4])]
                    moments += [at for p in PERIODS for _, at in timed(m.history(history, p))]
                    moments += [at for _, at in timed(content(m.sent[m.demo.texts[kbars]]))]
                    moments += [datetime.datetime.combine(b[0], datetime.time()) for set_id, product, first in candles
                                for b in m.candles(set_id, product, first)]
                    for at in moments:
                        seen += 1
                        self.assertLessEqual(at, m.now, session)
                for symbol in (FUTURE, BOND):
                    self.assertLessEqual(m.daily(symbol)[-1][0], m.now.date(), symbol)
                for text, code in ((3111, FUTURE), (4101, BOND)):
                    self.assertLessEqual(stamp_time(m.one(text, code)['match'].split(',')[4]), m.now, code)
                self.assertTrue(seen)
                # The lecturer's bond signals of the day: at a trade so far, at its price.
                found = registry.find_route('POST', [PELMORO, 'api', 'logic', 'today', '1'])
                rows = json.loads(found[0](m.demo, found[1], registry.Request('POST', {}, {}, '{}', {}))[1])['data']
                signals = [h for r in rows for h in r['historys'] if h['cbSymbol'] == BOND]
                self.assertTrue(signals)
                for signal in signals:
                    at = stamp_time(signal['datetime'])
                    self.assertLessEqual(at, m.now, signal)
                    bar = next(b for b in m.daily(BOND, 5) if b[0] == at.date())
                    self.assertTrue(bar[4] <= float(signal['price']) <= bar[3], (signal, bar))

    def test_txf_tells_one_figure_everywhere_and_trades_off_the_index_by_a_basis(self):
        bases = {}
        for name, m in self.moments:
            for session, quote, kbars, details, history, candles in TXF_SESSIONS:
                with self.subTest(moment=name, session=session):
                    bars = m.candles(*candles[0])
                    day = bars[-1]
                    body = m.one(quote)
                    fields = body['match'].split(',')
                    self.assertEqual((float(fields[0]), int(fields[2]), float(fields[3])), (day[5], day[6], day[2]))
                    self.assertEqual(tuple(float(v) for v in body['dayHighLow'].split(',')), day[3:5])
                    self.assertEqual(m.ticks(details)[-1][:3], fields[:3])
                    self.assertEqual(fields[:3], m.one(3111, 'TXF')['match'].split(',')[:3] if session == 'day'
                                     else fields[:3])
                    reference = float(body['bullBearRefPx'].split(',')[2])
                    if session == 'day':
                        self.assertEqual(reference, bars[-2][5])  # the day session's close before
                        self.assertAlmostEqual(float(body['spread']), day[5] - reference, places=2)
                    else:  # the close of the day session it follows
                        sessions = {b[0]: b for b in m.candles('BU25-304988a', 'TXF', 4)}
                        self.assertEqual(reference, sessions[day[0]][5])
            day, minute, second = market.txf_cut(m.now)
            if day == DAY and 15 <= minute <= 285:  # the index trades: TXF is the index off by the day's basis
                index = m.demo.session('Y9999')
                bases.setdefault(day, set()).add(m.daily('TXF')[-1][5] - index[0].prices[index[1]])
        self.assertTrue(bases)
        for day, found in bases.items():
            self.assertLessEqual(max(found) - min(found), 1.0, found)


    def test_the_minute_bars_of_txf_and_the_stock_future_are_their_tapes_cut_at_the_clock(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                self.assertEqual(get(m.demo, 'GET', 'api/stock/mk/TXF')['data'], m.history('txfMkHistory', 1))
                bars = get(m.demo, 'GET', 'api/stock/mk/' + FUTURE)['data']
                day = m.daily(FUTURE)[-1]
                self.assertTrue(bars)
                for b in bars:
                    at = datetime.datetime.strptime(b['date'] + b['hhmm'], '%Y%m%d%H%M')
                    self.assertEqual(at.date(), day[0])
                    self.assertLessEqual(at, m.now.replace(tzinfo=None) + datetime.timedelta(minutes=1), b)
                    self.assertBar(*(float(b[k]) for k in ('open', 'high', 'low', 'close')), what=b)
                    self.assertTrue(day[4] <= float(b['low']) and float(b['high']) <= day[3], (b, day))
                self.assertEqual(float(bars[0]['open']), day[2])
                volume = sum(int(b['volume']) for b in bars)
                self.assertLessEqual(volume, day[6])
                if len(bars) == 270:  # the whole session: its bar's close and volume
                    self.assertEqual((float(bars[-1]['close']), volume), (day[5], day[6]))
    def test_every_stock_future_trades_near_its_stock_and_ranks_by_its_own_volume(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                codes = sorted(c for c, r in m.demo.market.futures.items() if r.get('StockNo'))
                quotes = {q['symbol'][:3]: q for q in
                          get(m.demo, 'POST', 'api/futures/stockFuturesMatch', {'codes': codes})['data']}
                ranking = get(m.demo, 'GET', 'api/zentrik/stockFuturesVolumeRanking')['data']
                self.assertEqual([r['symbol'] for r in ranking],
                                 sorted(codes, key=lambda c: (-int(quotes[c]['volume']), c)))
                for r in ranking:
                    future = quotes[r['symbol']]
                    stock = get(m.demo, 'POST', 'api/stock/match', {'symbols': [r['stock']]})['data'][0]
                    self.assertEqual(r['stock'], m.demo.market.futures[r['symbol']]['StockNo'])
                    self.assertEqual(r['volume'], int(future['volume']))
                    # The basis: a few per cent either way; contracts of its own.
                    self.assertLess(abs(float(future['price']) / float(stock['price']) - 1), 0.03, (future, stock))
                    self.assertLess(int(future['volume']), int(stock['volume']), (future, stock))

    def test_the_stock_future_and_the_bond_agree_with_their_stock_and_their_feeds(self):
        for name, m in self.moments:
            with self.subTest(moment=name):
                stock = m.demo.market.futures[FUTURE]['StockNo']
                spot = m.daily(stock)
                for symbol in (FUTURE, BOND):
                    bars = m.daily(symbol)
                    for b in bars:
                        self.assertBar(*b[2:6], what=symbol)
                    self.assertTrue(all(a[5] == b[1] for a, b in zip(bars, bars[1:])), symbol)  # close before
                    self.assertEqual(bars[-1][0], spot[-1][0], symbol)  # today's once its stock's is
                # The future: its K-line's day is its feed's and the REST quote's.
                day = m.daily(FUTURE)[-1]
                quote = m.one(3111, FUTURE)
                fields = quote['match'].split(',')
                self.assertEqual((float(fields[0]), int(fields[2]), float(fields[3])), (day[5], day[6], day[2]))
                self.assertEqual(tuple(float(v) for v in quote['dayHighLow'].split(',')), day[3:5])
                self.assertEqual(float(quote['bullBearRefPx'].split(',')[2]), day[1])
                rest = get(m.demo, 'POST', 'api/futures/stockFuturesMatch', {'codes': [FUTURE]})['data'][0]
                self.assertEqual(rest['match'].split(',')[:4], fields[:4])
                self.assertEqual((float(rest['reference']), float(rest['change'])), (day[1], round(day[5] - day[1], 2)))
                self.assertAlmostEqual(float(quote['spread']), day[5] - spot[-1][5], places=2)
                rows = data(m.demo, 'BU1-12181a', FUTURE, '2')
                self.assertPeriodsGatherDays([(r[0],) + b for r, b in zip(rows, bars_of(rows, 3))], m.daily(FUTURE),
                                             day[0] if day[0] == m.now.date() else None, 'BU1-12181a')
                # The bond: its quote, its K-line and its price, conversion
                # value and premium in the lists, at the same trade.
                bond = m.daily(BOND)[-1]
                feed = m.one(4101, BOND)['match'].split(',')
                match = get(m.demo, 'POST', 'api/stock/match', {'symbols': [BOND]})['data'][0]
                self.assertEqual((float(feed[0]), int(feed[2]), float(feed[3])), (bond[5], bond[6], bond[2]))
                self.assertEqual(match['match'].split(',')[:4], feed[:4])
                self.assertEqual(float(match['reference']), bond[1])
                conversion = float(next(r for r in data(m.demo, 'BU1-14399b') if r[0] == BOND)[11])
                value = round(spot[-1][5] * 100 / conversion, 2)
                t = m.demo.texts
                row = next(r for r in data(m.demo, 'BU1-10037b') if r[0] == BOND)
                listed = {'bond list': (float(row[23]), None, float(row[24]), None)}
                for service_name, strategy, what in (('MarlowenApi', 'A201', 'bond strategy'),
                                                     (PELMORO, None, 'lecturer overall')):
                    path = [service_name, 'api', 'logic'] + (['strategy', strategy] if strategy else ['overall'])
                    found = registry.find_route('POST', path)
                    rows = json.loads(found[0](m.demo, found[1], registry.Request('POST', {}, {}, '{}', {}))[1])['data']
                    r = next(r for r in rows if r[t[10001]] == BOND)
                    parity = float(r[t[10018]]) if t[10018] in r else None
                    listed[what] = (float(r.get(t[10014], 'nan')), parity, float(r[t[10012]]), float(r[t[10016]]))
                for what, (price, parity, premium, before) in listed.items():
                    if price == price:  # the lecturer's list gives no close
                        self.assertEqual(price, bond[5], what)
                    if parity is not None:
                        self.assertEqual(parity, value, what)
                    if before is not None:
                        self.assertEqual(before, bond[1], what)  # 昨收: the bond's close before
                    # 溢價率: the price over the conversion value.
                    self.assertAlmostEqual(premium, round((bond[5] / value - 1) * 100, 2), delta=0.006, msg=what)


if __name__ == '__main__':
    unittest.main()
