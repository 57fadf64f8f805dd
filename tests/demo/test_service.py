"""Unit tests of the demo service: the envelope on random payloads, the
sign-in road and its error replies, the tokens and the daily data set."""
import configparser
import contextlib
import datetime
import io
import json
import os
import random
import string
import sys
import tempfile
import unittest
import urllib.parse

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'demo'))
import envelope  # noqa: E402
import feeds  # noqa: E402
import market  # noqa: E402
import registry  # noqa: E402
import service  # noqa: E402

CUT = envelope.EnvelopeCut(7, 29, 41)


def make_demo(clock='2024-05-06 10:30'):
    config = configparser.ConfigParser()
    config.optionxform = str.lower
    config.read(os.path.join(ROOT, 'demo', 'demo.conf'), encoding='utf-8')
    # The walks a test run keeps (scripts/test names the folder): the same
    # bars as walking them (KeptWalkTest), at a fraction of the time.
    return service.Demo(config, os.path.join(ROOT, 'media'), service.parse_clock(clock),
                        os.environ.get('VC_DEMO_CACHE') or None)


def bearer(demo, service):
    """Headers with a bearer token the demo takes for `service`."""
    token = 'test-' + service
    with demo.lock:
        demo.bearer_tokens[token] = service
    return {'Authorization': 'Bearer ' + token}


def serve(demo, method, path, body='', form=None, query=None):
    """The demo's reply to a request of `path` (a text, percent-encoded by
    segment as a client sends it) as the service gives it, armed faults and
    the service's token included."""
    segments = [urllib.parse.unquote(p) for p in path.strip('/').split('/')]
    return demo.dispatch(method, segments, query or {}, form or {}, body, bearer(demo, segments[0]))


def arm(demo, path, fault):
    """Arms `fault` for the next reply of `path`; the control reply."""
    return serve(demo, 'GET', 'demo-faults/arm/%s/%s' % (path, fault))


def request(demo, txid, fields, through_faults=False):
    triples = [(k, v, True) for k, v in fields]
    triples += [('deviceType', 'M', True), ('deviceToken', '', True), ('deviceUUID', 'uuid-1', True)]
    payload = envelope.encipher(demo.cut, txid, envelope.payload_json(demo.cut, txid, triples))
    form = {'txid': txid, 'data': payload}
    if through_faults:
        status, body = demo.dispatch('POST', ['TorvaneApi', 'dataTrans.do'], {}, form, '', {})
    else:
        status, body = demo.member_request(form)
    reply = json.loads(body)
    return status, json.loads(envelope.decipher(demo.cut, txid, reply['response_data']))


class EnvelopeTest(unittest.TestCase):
    def test_round_trip_on_random_payloads(self):
        rng = random.Random(5)
        alphabet = string.printable + '台積電漲跌"\\/'
        for _ in range(200):
            txid = 'KXM_O_%02d' % rng.randrange(100)
            fields = [('f%d' % i, ''.join(rng.choice(alphabet) for _ in range(rng.randrange(40))), True)
                      for i in range(rng.randrange(6))]
            text = envelope.payload_json(CUT, txid, fields)
            payload = envelope.encipher(CUT, txid, text)
            self.assertFalse(set('+/=') & set(payload))
            self.assertEqual(envelope.decipher(CUT, txid, payload), text)
            opened = envelope.open_request(CUT, txid, payload)
            self.assertEqual(list(opened.items()), [(k, v) for k, v, _ in fields])

    def test_padding_adds_a_whole_block_to_full_blocks(self):
        for length, blocks in ((32, 3), (33, 3), (0, 1)):
            payload = envelope.encipher(CUT, 'KXM_O_01', 'x' * length)
            self.assertEqual(len(envelope.base64.urlsafe_b64decode(payload + '=' * (-len(payload) % 4))), 16 * blocks)

    def test_checksum_covers_flagged_values_in_order(self):
        a = envelope.checksum_of(CUT, 'KXM_O_01', [('a', '1', True), ('b', '2', True)])
        self.assertNotEqual(a, envelope.checksum_of(CUT, 'KXM_O_01', [('b', '2', True), ('a', '1', True)]))
        self.assertEqual(a, envelope.checksum_of(CUT, 'KXM_O_01', [('a', '1', True), ('b', '2', True), ('c', '3', False)]))

    def test_arrays_are_raw_only_without_quote_all(self):
        fields = [('list', '["a","b"]', True)]
        self.assertIn('"list":["a","b"]', envelope.payload_json(CUT, 't', fields, quote_all=False))
        self.assertIn('"list":"[\\"a\\",\\"b\\"]"', envelope.payload_json(CUT, 't', fields, quote_all=True))
        self.assertIn('"e":""', envelope.payload_json(CUT, 't', [('e', '', True)], quote_all=False))

    def test_tampering_and_wrong_txid_are_refused(self):
        text = envelope.payload_json(CUT, 'KXM_O_01', [('a', '1', True)])
        payload = envelope.encipher(CUT, 'KXM_O_01', text)
        with self.assertRaises(envelope.EnvelopeError):
            envelope.open_request(CUT, 'KXM_O_02', payload)
        forged = envelope.encipher(CUT, 'KXM_O_01', text.replace('"a":"1"', '"a":"2"'))
        with self.assertRaises(envelope.EnvelopeError):
            envelope.open_request(CUT, 'KXM_O_01', forged)
        for bad in ('', 'abc+', '!!!!'):
            with self.assertRaises(envelope.EnvelopeError):
                envelope.open_request(CUT, 'KXM_O_01', bad)


class MemberServiceTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()
        self.account = self.demo.member['account']
        self.password = self.demo.member['password']

    def test_sign_in_then_member_information(self):
        status, reply = request(self.demo, 'KXM_O_01', [('account', self.account), ('pwd', self.password), ('productId', 'A03')])
        self.assertEqual((status, reply['result']), (200, '0'))
        self.assertEqual(reply['account'], self.account)
        status, info = request(self.demo, 'KXM_O_06', [('memberToken', reply['memberToken']), ('productId', 'A03')])
        self.assertEqual(info['result'], '0')
        self.assertEqual(info['memberId'], reply['memberId'])

    def test_error_replies(self):
        cases = [
            ('KXM_O_01', [('account', self.account), ('pwd', 'wrong'), ('productId', 'A03')], '9201'),
            ('KXM_O_01', [('account', '0900000000'), ('pwd', self.password), ('productId', 'A03')], '9202'),
            ('KXM_O_01', [('account', self.account), ('productId', 'A03')], '9207'),
            ('KXM_O_06', [('memberToken', 'forged'), ('productId', 'A03')], '9205'),
            ('KXM_O_99', [], '9204'),
        ]
        for txid, fields, result in cases:
            with self.subTest(txid=txid, result=result):
                status, reply = request(self.demo, txid, fields)
                self.assertEqual(reply['result'], result)
                self.assertTrue(reply['message'])  # the display text of the code

    def test_bad_envelope_is_answered_in_the_envelope(self):
        status, body = self.demo.member_request({'txid': 'KXM_O_01', 'data': 'garbage'})
        reply = json.loads(envelope.decipher(self.demo.cut, 'KXM_O_01', json.loads(body)['response_data']))
        self.assertEqual(reply['result'], '9203')
        status, body = self.demo.member_request({'txid': 'nonsense', 'data': ''})
        self.assertEqual(status, 400)


class DataCenterTest(unittest.TestCase):
    def test_token_and_daily_bars(self):
        demo = make_demo()
        status, body = demo.token_request('nydra2-api', {'appId': '10000000000000001', 'appSecret': 'nope'})
        self.assertEqual(status, 401)
        status, body = demo.token_request('nydra2-api', {'appId': '10000000000000001', 'appSecret': '31c270f0cc7ca1e5244ab557718f8780'})
        token = json.loads(body)['token']
        self.assertTrue(demo.authorised('nydra2-api', 'Bearer ' + token))
        self.assertFalse(demo.authorised('voxaApi', 'Bearer ' + token))
        self.assertFalse(demo.authorised('nydra2-api', 'Bearer' + token))

        status, body = demo.data_set(['BU1-10001a', '2330', '30'])
        rows = json.loads(body)['Data']
        self.assertEqual((status, len(rows)), (200, 30))
        # Newest first: the client's list, each row put before the last,
        # then runs oldest to newest.
        self.assertEqual(rows[0][0], '20240506')
        self.assertEqual([r[0] for r in rows], sorted((r[0] for r in rows), reverse=True))
        for row in rows:
            self.assertGreaterEqual(len(row), 53)
            reference, o, h, low, c = (float(x) for x in row[2:7])
            up, down = market.limits(reference)
            self.assertTrue(down <= low <= min(o, c) <= max(o, c) <= h <= up, row[:8])
            for price in (o, h, low, c):
                tick = market.tick_size(price)
                self.assertAlmostEqual(round(price / tick) * tick, price, places=6)

        self.assertEqual(demo.data_set(['BU1-10001a', '2330', 'x'])[0], 400)
        self.assertEqual(demo.data_set(['BU1-99999a', '2330', '5'])[0], 404)
        self.assertEqual(json.loads(demo.data_set(['BU1-10001a', 'NOPE', '5'])[1]), {'Data': []})

    def test_same_seed_and_clock_give_the_same_replies(self):
        a = make_demo().data_set(['BU1-10001a', '2317', '120'])
        b = make_demo().data_set(['BU1-10001a', '2317', '120'])
        self.assertEqual(a, b)
        # A shorter request gives the newest bars of the longer one.
        c = make_demo().data_set(['BU1-10001a', '2317', '20'])
        self.assertEqual(json.loads(c[1])['Data'], json.loads(a[1])['Data'][:20])
        # Before the open, the last bar is the previous trading day's.
        early = make_demo('2024-05-06 08:00').data_set(['BU1-10001a', '2317', '1'])
        self.assertEqual(json.loads(early[1])['Data'][0][0], '20240503')


    def test_start_up_data_sets(self):
        demo = make_demo()
        status, body = demo.data_set(['BU25-14693b'])
        rows = json.loads(body)['Data']
        self.assertGreaterEqual(len(rows), 300)
        self.assertTrue(all(len(row) >= 12 for row in rows))
        self.assertIn(['2330', '台積電'], [row[:2] for row in rows])
        for name in demo.EMPTY_SETS:
            if name not in registry.DATA_SETS:  # a topic module may give the set its rows
                self.assertEqual(demo.data_set([name]), (200, '{"Data": []}'))
        self.assertEqual(json.loads(demo.trading_day()[1]), {'isTradingDay': '1'})  # a Monday
        self.assertIn('20240511', json.loads(demo.non_trading_days()[1])['data'])

    def test_weekly_and_monthly_bars_gather_the_daily_ones(self):
        demo = make_demo()
        daily = json.loads(demo.data_set(['BU1-10001a', '2330', '40'])[1])['Data'][::-1]  # oldest first
        weekly = json.loads(demo.data_set(['BU1-12181a', '2330', '3'])[1])['Data'][::-1]
        monthly = json.loads(demo.data_set(['BU1-12179a', '2330', '2'])[1])['Data'][::-1]
        self.assertEqual([len(weekly), len(monthly)], [3, 2])
        self.assertTrue(all(len(r) >= 38 for r in weekly) and all(len(r) >= 39 for r in monthly))
        # The week of 2024/04/29 to 05/03 is the newest: Monday 05/06, the
        # quotes' day, is added by the client from the quote.
        week = [r for r in daily if '20240429' <= r[0] <= '20240503']
        self.assertEqual(daily[-1][0], '20240506')
        self.assertEqual([r[0] for r in weekly], ['20240419', '20240426', '20240503'])
        self.assertEqual(weekly[-1][3], week[0][3])  # open of the first day
        self.assertEqual(weekly[-1][6], week[-1][6])  # close of the last day
        self.assertEqual(float(weekly[-1][4]), max(float(r[4]) for r in week))
        self.assertEqual(float(weekly[-1][5]), min(float(r[5]) for r in week))
        self.assertEqual(int(weekly[-1][7]), sum(int(r[7]) for r in week))
        # May so far before the quotes' day: its first three days.
        may = [r for r in daily if '20240501' <= r[0] <= '20240503']
        self.assertEqual([r[1] for r in monthly], ['20240430', '20240503'])  # monthly rows are one cell later
        self.assertEqual((monthly[-1][4], monthly[-1][7]), (may[0][3], daily[-2][6]))
        self.assertEqual(int(monthly[-1][8]), sum(int(r[7]) for r in may))


class ClockTest(unittest.TestCase):
    def test_a_clock_runs_from_its_start_at_its_speed_and_a_frozen_one_holds(self):
        from unittest import mock
        start = service.parse_clock('2024-05-06 10:30')
        with mock.patch('market.time.monotonic', return_value=1000.0):
            running, fast, frozen = market.Clock(start), market.Clock(start, 60), market.Clock(start, frozen=True)
        with mock.patch('market.time.monotonic', return_value=1090.5):
            self.assertEqual(running.now(), start + datetime.timedelta(seconds=90.5))
            self.assertEqual(fast.now(), start + datetime.timedelta(minutes=90.5))
            self.assertEqual(frozen.now(), start)
        # The market follows: 90 s on, the quote is of the trade at 10:31:30.
        demo = make_demo()
        demo.clock = running
        with mock.patch('market.time.monotonic', return_value=1090.5):
            found, i = demo.session('2330')
            self.assertEqual(found.time_of(i), (91, 30))
            self.assertEqual(demo.daily_bars('2330', 1)[-1][5], found.prices[i])

    def test_the_clock_options(self):
        for argv, wrong in ((['--speed', '5'], '--speed goes with --clock'),
                            (['--clock', '2024-05-06 10:30', '--speed', '0'], '--speed must be above 0'),
                            (['--clock', '2024-05-06 10:30', '--frozen-clock', '2024-05-06 10:30'], 'not allowed')):
            with self.subTest(argv=argv):
                errors = io.StringIO()
                with self.assertRaises(SystemExit), contextlib.redirect_stderr(errors):
                    service.main(argv + ['--no-feeds', '--http-port', '0', '--https-port', '-1'])
                self.assertIn(wrong, errors.getvalue())


class TapeTest(unittest.TestCase):
    def test_a_day_at_its_limit_quotes_no_bid_or_ask_past_it(self):
        import tape
        mk = market.Market(os.path.join(ROOT, 'media'), 20240101)
        day = datetime.date(2024, 5, 6)
        for reference in (100.0, 49.9, 10.0):
            up, down = market.limits(reference)
            for limit in (up, down):
                with self.subTest(reference=reference, limit=limit):
                    t = tape.Tape(mk, '2330', day, (day, reference, limit, limit, limit, limit, 5000), 270)
                    self.assertEqual(set(t.prices), {limit})
                    self.assertTrue(all(down <= b <= a <= up for b, a in zip(t.bids, t.asks)))
                    self.assertTrue(all(b < a for b, a in zip(t.bids, t.asks) if down < b and a < up))


class FeedClockTest(unittest.TestCase):
    def test_session_time_stands_at_the_clock_and_holds_the_last_day_whole_outside_hours(self):
        t = service.parse_clock
        cases = [
            (t('2024-05-06 10:30') + datetime.timedelta(seconds=41), ('2024-05-06', 90, 41)),
            (t('2024-05-06 09:00'), ('2024-05-06', 0, 0)),
            (t('2024-05-06 08:59'), ('2024-05-03', 270, 0)),    # before the open: Friday's, whole
            (t('2024-05-11 12:01'), ('2024-05-10', 270, 0)),    # Saturday
            (t('2024-05-06 13:30'), ('2024-05-06', 270, 0)),    # the closing trade
            (t('2024-05-06 18:32'), ('2024-05-06', 270, 0)),    # after the close: the day whole
        ]
        for now, (day, minute, second) in cases:
            with self.subTest(now=now):
                got = feeds.session_time(now)
                self.assertEqual((got[0].isoformat(), got[1], got[2]), (day, minute, second))
        # The emerging board trades on to 15:00.
        self.assertEqual(feeds.session_time(t('2024-05-06 14:30'), None, 15 * 60)[1:], (330, 0))

    def test_bodies_are_deterministic_and_stay_inside_the_limits(self):
        demo = make_demo()
        a = feeds.Publisher(demo, None).messages(demo.now())
        b = feeds.Publisher(make_demo(), None).messages(demo.now())
        self.assertEqual(a, b)
        bars = json.loads(json.loads(dict(a)[demo.texts[3012]])['content'])
        self.assertEqual(len(bars), 106)  # TXF's day session from 08:45 to 10:30
        self.assertEqual((bars[0]['hhmm'], bars[-1]['hhmm']), ('0845', '1030'))
        sim = feeds.Simulator(demo.market, '2330', datetime.date(2024, 5, 6))
        self.assertEqual(sim.reference, demo.market.daily_bars('2330', datetime.date(2024, 5, 3), 1)[0][5])
        for minute in range(feeds.SESSION_MINUTES + 1):
            content = feeds.quote_content(sim, datetime.date(2024, 5, 6), minute, 0, 1)
            up, down, reference = (float(x) for x in content['bullBearRefPx'].split(','))
            price = float(content['match'].split(',')[0])
            self.assertTrue(down <= price <= up)
            self.assertAlmostEqual(round(price / market.tick_size(price)) * market.tick_size(price), price, places=6)
            totals = json.loads(feeds.buy_sell_body(sim, minute))
            self.assertEqual(totals['symbol'], '2330')
            self.assertEqual(int(totals['buy']) + int(totals['sell']), int(content['match'].split(',')[2]))

    def test_minute_bars_of_each_period_cover_the_session_so_far_once_a_minute(self):
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        first = dict(publisher.messages(demo.now()))
        for period, count in ((1, 91), (5, 19), (60, 2)):
            bars = json.loads(json.loads(first['/topic/mk%d.2330' % period])['content'])
            self.assertEqual(len(bars), count, period)
            self.assertEqual(bars[-1]['hhmm'], '1030')
            self.assertEqual(sum(int(b['volume']) for b in bars),
                             feeds.Simulator(demo.market, '2330', datetime.date(2024, 5, 6)).at(90)[2])
            for b in bars:
                self.assertLessEqual(float(b['low']), min(float(b['open']), float(b['close'])))
                self.assertGreaterEqual(float(b['high']), max(float(b['open']), float(b['close'])))
        self.assertIn('/topic/securitiesIndex.mk5.001', first)
        # The same minute again sends no bars.
        self.assertFalse([d for d, _ in publisher.messages(demo.now()) if 'mk' in d])


class MarketTest(unittest.TestCase):
    def test_tick_sizes_and_limits(self):
        cases = [(9.99, 0.01), (10, 0.05), (49.95, 0.05), (50, 0.1), (100, 0.5), (500, 1.0), (1000, 5.0)]
        for price, tick in cases:
            self.assertEqual(market.tick_size(price), tick, price)
        self.assertEqual(market.limits(100.0), (110.0, 90.0))
        self.assertEqual(market.limits(9.99), (10.95, 9.0))
        self.assertEqual(market.tick_size(60, etf=True), 0.05)


class KeptWalkTest(unittest.TestCase):
    """Daily walks kept in a cache folder between runs of the service."""

    DAY = datetime.date(2024, 5, 3)
    LATER = datetime.date(2024, 9, 30)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.media = os.path.join(ROOT, 'media')
        fresh = market.Market(self.media, 20240101)
        # A plain stock, an ETF, an emerging stock, an index and the future.
        self.symbols = ['2330', sorted(fresh.etfs)[0], sorted(fresh.emerging)[0], 'Y9999', 'TXF']

    def market(self, cache=True):
        return market.Market(self.media, 20240101, self.folder.name if cache else None)

    def bars(self, mk, symbol):
        """The bars a run asks: up to DAY, then a later day, then past the origin."""
        return (mk.daily_bars(symbol, self.DAY, 400), mk.daily_bars(symbol, self.LATER, 50),
                mk.daily_bars(symbol, market.ORIGIN + datetime.timedelta(days=3), 20))

    def test_a_kept_walk_gives_the_bars_and_goes_on_as_a_fresh_one(self):
        writer = self.market()
        for symbol in self.symbols:
            writer.daily_bars(symbol, self.DAY, 1)
        self.assertEqual(len(os.listdir(self.folder.name)), len(self.symbols))
        for symbol in self.symbols:
            with self.subTest(symbol=symbol):
                expected = self.bars(self.market(cache=False), symbol)
                kept = self.bars(self.market(), symbol)
                self.assertEqual(repr(kept), repr(expected))
                # Walked on past the kept end by the run that read it, the
                # walk is kept longer and read so by the next.
                self.assertEqual(repr(self.bars(self.market(), symbol)), repr(expected))

    def test_a_damaged_kept_walk_is_walked_again_and_kept_anew(self):
        writer = self.market()
        writer.daily_bars('2330', self.DAY, 1)
        [name] = os.listdir(self.folder.name)
        path = os.path.join(self.folder.name, name)
        with open(path, encoding='utf-8') as f:
            good = f.read()
        kept = json.loads(good)
        # What a run reads is the file (a changed volume shows), not a walk of its own.
        marked = json.loads(good)
        marked['rows'][-1][6] = 7
        with open(path, 'w', encoding='utf-8') as f:
            json.dump(marked, f)
        self.assertEqual(self.market().daily_bars('2330', self.DAY, 1)[-1][6], 7)
        second_day = kept['rows'][1][0]
        damaged = [good[:len(good) // 2], 'null', '{}', json.dumps({'rows': [], 'stream': kept['stream']}),
                   json.dumps({'rows': kept['rows'][1:], 'stream': kept['stream']}),
                   json.dumps({'rows': [[second_day, 'x', 1, 1, 1, 1, 1]], 'stream': kept['stream']}),
                   json.dumps({'rows': kept['rows'][:1] * 2, 'stream': kept['stream']}),
                   json.dumps({'rows': kept['rows'], 'stream': [3, [1, 2], None]}),
                   json.dumps({'rows': kept['rows'], 'stream': 'seed'})]
        expected = repr(self.bars(self.market(cache=False), '2330'))
        for text in damaged:
            with self.subTest(text=text[:60]):
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
                self.assertEqual(repr(self.bars(self.market(), '2330')), expected)
                with open(path, encoding='utf-8') as f:
                    self.assertEqual(json.load(f)['rows'][0][0], market.ORIGIN.toordinal())

    def test_the_tapes_are_kept_beside_the_futures_and_bonds_made_before(self):
        # The publisher's first rounds make TXF's and the bonds' tapes while
        # the start's thread keeps the day's tapes.
        import bonds
        demo = make_demo('2024-05-06 10:30')
        demo.market = self.market()
        day = datetime.date(2024, 5, 6)
        demo.market.txf_tape(day)
        demo.market.txf_tape(day, True)
        bonds.tape_of(demo.market, bonds.find('26034'), day)
        demo.make_tapes()
        names = [n for n in os.listdir(self.folder.name) if n.startswith('tapes-')]
        self.assertEqual(len(names), 1)
        with open(os.path.join(self.folder.name, names[0]), encoding='utf-8') as f:
            kept = json.load(f)
        self.assertIn('2603', kept)
        self.assertNotIn('TXF', kept)
        self.assertNotIn('26034', kept)

    def test_kept_tapes_give_the_same_trades_and_a_damaged_file_is_drawn_again(self):
        demo = make_demo('2024-05-06 10:30')
        demo.market = self.market()
        demo.make_tapes()
        [name] = [n for n in os.listdir(self.folder.name) if n.startswith('tapes-')]
        symbols = ['2330', sorted(demo.market.emerging)[0], 'Y9999']
        fields = ('prices', 'sizes', 'bids', 'asks', 'buys', 'totals', 'highs', 'lows', 'bought', 'sold')

        def trades(mk):
            return [(t.bar(t.count - 1),) + tuple(getattr(t, f) for f in fields)
                    for t in (mk.tape(s, datetime.date(2024, 5, 6)) for s in symbols)]
        drawn = trades(self.market(cache=False))
        self.assertEqual(trades(self.market()), drawn)
        path = os.path.join(self.folder.name, name)
        with open(path, encoding='utf-8') as f:
            good = f.read()
        rows = json.loads(good)
        short = dict(rows, **{'2330': [rows['2330'][0], [rows['2330'][1][0][:-1], rows['2330'][1][1][:-1],
                                                             rows['2330'][1][2][:-1]]]})
        for text in (good[:len(good) // 2], 'null', json.dumps({'2330': 'x'}), json.dumps(short)):
            with self.subTest(text=text[:40]):
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
                self.assertEqual(trades(self.market()), drawn)

    def test_only_the_markets_own_symbols_are_kept(self):
        mk = self.market()
        self.assertEqual(mk.daily_bars('ZZZ9', self.DAY, 5), market.Market(self.media, 20240101).daily_bars(
            'ZZZ9', self.DAY, 5))
        self.assertEqual(os.listdir(self.folder.name), [])


if __name__ == '__main__':
    unittest.main()
