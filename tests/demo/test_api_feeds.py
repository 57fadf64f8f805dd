"""The demo's feed requests and further topics: tick history and buy/sell
totals answered to a client's SEND, the TXF after-hours session, the stock
futures and the index contribution lists."""
import json
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import bearer, make_demo  # noqa: E402
import feeds  # noqa: E402
import market  # noqa: E402
import registry  # noqa: E402
import service  # noqa: E402

registry.load_topics()


def content(text):
    return json.loads(json.loads(text)['content'])


class RequestTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()
        self.t = self.demo.texts
        self.publisher = feeds.Publisher(self.demo, None)

    def test_tick_history_holds_the_session_so_far_and_pages(self):
        replies = self.publisher.answer(self.t[4107], '0,2330')
        self.assertEqual([d for d, _ in replies], [self.t[4103]])
        reply = content(replies[0][1])
        self.assertEqual(reply['symbol'], '2330')
        ticks = [e.split(',') for e in reply['match']]
        self.assertEqual(len(ticks), 361)  # 09:00:00 to 10:30:00, four trades a minute
        self.assertEqual([int(f[7]) for f in ticks], list(range(1, 362)))
        self.assertEqual([f[4][-4:] for f in ticks[:5]], ['0000', '0015', '0030', '0045', '0100'])
        self.assertEqual((ticks[0][4], ticks[-1][4]), ('20240506090000', '20240506103000'))
        # The last tick is the trade the live quote of that minute carries.
        quote = dict(self.publisher.messages(self.demo.now()))[self.t[4101] + '2330']
        match = content(quote)['match'].split(',')
        self.assertEqual(ticks[-1][:4], match[:4])
        self.assertEqual(int(ticks[-1][2]), sum(int(f[1]) for f in ticks))
        for f in ticks:
            self.assertLessEqual(float(f[5]), float(f[6]))

        page = content(self.publisher.answer(self.t[4107], '0,2330,10,5')[0][1])
        self.assertEqual([int(e.split(',')[7]) for e in page['match']], [11, 12, 13, 14, 15])
        past_end = content(self.publisher.answer(self.t[4107], '0,2330,500,5')[0][1])
        self.assertEqual(past_end['match'], [])

    def test_unknown_symbols_get_an_empty_history_and_bad_requests_none(self):
        reply = content(self.publisher.answer(self.t[4107], '0,ZZ99')[0][1])
        self.assertEqual(reply, {'symbol': 'ZZ99', 'match': []})
        for destination, text in ((self.t[4107], '2330'), (self.t[4107], '0,2330,x,5'), (self.t[4107], '0,2330,-1,5'),
                                  (self.t[4107], '0,2330,0,0'), (self.t[4107], '0,23"30'), (self.t[4107], '0,' + 'A' * 300),
                                  (self.t[4107], '0,2330,1,2,3'), (self.t[4112], '0,ZZ99'), ('/topic/other', '0,2330'),
                                  # the average-volume topic is no request destination
                                  (self.t[4104], '0,2330')):
            with self.subTest(destination=destination, text=text):
                self.assertEqual(self.publisher.answer(destination, text), [])

    def test_buy_sell_request_answers_with_the_symbols_totals(self):
        replies = self.publisher.answer(self.t[4112], '0,2330')
        self.assertEqual([d for d, _ in replies], [self.t[4111]])
        sim = feeds.Simulator(self.demo.market, '2330', self.demo.now().date())
        self.assertEqual(replies[0][1], feeds.buy_sell_body(sim, 90))


class AfterHoursTest(unittest.TestCase):
    def test_session_clock_runs_from_three_in_the_afternoon_to_five_in_the_morning(self):
        t = service.parse_clock
        cases = [
            ('2024-05-06 15:00', '2024-05-06 15:00', ('2024-05-06', 0, 0)),
            ('2024-05-07 02:00', '2024-05-06 15:00', ('2024-05-06', 660, 0)),   # past midnight
            ('2024-05-07 05:00', '2024-05-06 15:00', ('2024-05-06', 840, 0)),   # the close
            ('2024-05-07 04:59', '2024-05-06 15:00', ('2024-05-06', 839, 0)),
            ('2024-05-06 10:30', '2024-05-06 10:30', ('2024-05-03', 840, 0)),   # daytime: Friday's session, whole
            ('2024-05-06 03:00', '2024-05-06 03:00', ('2024-05-03', 840, 0)),   # Monday morning: no Sunday session
            ('2024-05-11 04:00', '2024-05-11 04:00', ('2024-05-10', 780, 0)),   # Friday's runs into Saturday
            ('2024-05-11 16:00', '2024-05-11 16:00', ('2024-05-10', 840, 0)),   # Saturday afternoon
        ]
        for now, started, (day, minute, second) in cases:
            with self.subTest(now=now):
                got = feeds.after_hours_time(t(now), t(started))
                self.assertEqual((got[0].isoformat(), got[1], got[2]), (day, minute, second))

    def test_details_and_bars_carry_the_session_and_its_wall_times(self):
        demo = make_demo('2024-05-07 02:00')
        out = dict(feeds.Publisher(demo, None).messages(demo.now()))
        details = content(out[demo.texts[3016]])
        self.assertEqual(details['tradingSession'], feeds.AFTER_HOURS_SESSION)
        self.assertEqual(details['exchange'], 'TAIFEX')
        match = details['match'].split(',')
        self.assertEqual(len(match), 9)
        self.assertEqual(match[4], '20240507020000')
        up, down, _ = (float(x) for x in details['bullBearRefPx'].split(','))
        self.assertTrue(down <= float(match[0]) <= up)
        bars = content(out[demo.texts[3019]])
        self.assertEqual(len(bars), 661)
        self.assertEqual((bars[0]['date'], bars[0]['hhmm']), ('20240506', '1500'))
        self.assertEqual((bars[-1]['date'], bars[-1]['hhmm'], float(bars[-1]['close'])), ('20240507', '0200', float(match[0])))
        # The regular session's details stay on their own destination.
        self.assertEqual(content(out[demo.texts[3009]])['tradingSession'], feeds.REGULAR_SESSION)


class StockFuturesTest(unittest.TestCase):
    def test_every_stock_future_follows_its_stock(self):
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        for _ in range(len(demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            out = dict(publisher.messages(demo.now()))
        codes = sorted(c for c, f in demo.market.futures.items() if f['StockNo'])
        reply = demo.dispatch('POST', ['nydra2-api', 'api', 'futures', 'stockFuturesMatch'], {}, {},
                              json.dumps({'codes': codes}), bearer(demo, 'nydra2-api'))
        rest = dict(zip(codes, json.loads(reply[1])['data']))
        for code, future in demo.market.futures.items():
            if not future['StockNo']:
                if code != 'TXF':  # index futures other than TX have no feed
                    self.assertNotIn(demo.texts[3111] + code, out)
                continue
            with self.subTest(code=code):
                quote = content(out[demo.texts[3111] + code])
                stock = content(out[demo.texts[4101] + future['StockNo']])
                self.assertEqual(quote['exchange'], 'TAIFEX')
                fields, spot = quote['match'].split(','), stock['match'].split(',')
                # The future's own trade at the stock's, at the future's
                # price; its contracts are its own, fewer than the stock's
                # lots; the fourth field is the future's open.
                self.assertEqual(fields[4], spot[4])
                self.assertLess(int(fields[2]), int(spot[2]))
                self.assertLessEqual(int(fields[1]), int(fields[2]))
                self.assertEqual(fields[2], rest[code]['match'].split(',')[2])
                high, low = (float(v) for v in quote['dayHighLow'].split(','))
                self.assertTrue(low <= float(fields[0]) <= high and low <= float(fields[3]) <= high, quote)
                self.assertLessEqual(abs(float(fields[3]) / float(fields[0]) - 1), 0.1)
                self.assertEqual(float(fields[0]), market.future_price(code, float(spot[0])))
                self.assertEqual(len(fields), 9)
                # Its change is from its own close before.
                reference = market.future_price(code, float(stock['bullBearRefPx'].split(',')[2]))
                self.assertEqual(float(quote['bullBearRefPx'].split(',')[2]), reference)
                self.assertEqual(float(rest[code]['reference']), reference)
                depth = content(out[demo.texts[3112] + code])
                self.assertEqual(len(depth['depthBuy'].split(',')), 10)

    def test_some_stock_futures_sit_at_a_premium_and_some_at_a_discount(self):
        # Beyond half a percent of the stock's price on the best levels: the
        # future's bid over the stock's ask, or the stock's bid over the
        # future's ask.
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        for _ in range(len(demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            out = dict(publisher.messages(demo.now()))
        sides = {}
        for code, future in demo.market.futures.items():
            if not future['StockNo']:
                continue
            depth = content(out[demo.texts[3112] + code])
            five = content(out[demo.texts[4102] + future['StockNo']])
            price = float(five['match'].split(',')[0])
            best = lambda text: float(text.split(',')[0])  # noqa: E731
            premium = (best(depth['depthBuy']) - best(five['depthSell'])) / price
            discount = (best(five['depthBuy']) - best(depth['depthSell'])) / price
            sides[code] = 'premium' if premium > 0.005 else 'discount' if discount > 0.005 else 'neither'
        self.assertEqual(sides, {'CDF': 'premium', 'CAF': 'premium', 'DHF': 'discount', 'CBF': 'discount',
                                 'CCF': 'neither', 'CZF': 'discount'})


class ContributionTest(unittest.TestCase):
    def test_lists_hold_the_largest_contributors_of_each_market(self):
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        for _ in range(len(demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            out = dict(publisher.messages(demo.now()))
        for text, exchange_class in ((3021, 'TWSE'), (3022, 'OTC')):
            with self.subTest(destination=demo.texts[text]):
                lists = content(out[demo.texts[text]])
                for key, sign in (('upList', '+'), ('downList', '-')):
                    items = lists[key]
                    self.assertTrue(0 < len(items) <= 5)
                    points = [float(i['point']) for i in items]
                    self.assertEqual(points, sorted(points, key=abs, reverse=True))
                    for i in items:
                        self.assertEqual(i['point'][0], sign)
                        # The price, change and percent columns the list shows.
                        self.assertEqual(i['upDown'][0], sign)
                        self.assertEqual(i['upDownPercentage'][0], sign)
                        self.assertTrue(i['upDownPercentage'].endswith('%'))
                        price, change = float(i['price']), float(i['upDown'])
                        percent = float(i['upDownPercentage'][:-1])
                        self.assertGreater(price, 0)
                        self.assertAlmostEqual(percent, change / (price - change) * 100, delta=0.02)
                        self.assertEqual(demo.market.stocks[i['symbol']]['Class'], exchange_class)
                        self.assertEqual(i['name'], demo.market.stocks[i['symbol']]['Name'])


class IndexDetailsTest(unittest.TestCase):
    def test_index_bodies_carry_the_days_minute_rows_so_far(self):
        import base64
        import gzip
        demo = make_demo()
        out = dict(feeds.Publisher(demo, None).messages(demo.now()))
        for text in (3003, 3006):
            with self.subTest(destination=demo.texts[text]):
                body = content(out[demo.texts[text]])
                rows = json.loads(gzip.decompress(base64.b64decode(body['details'])))
                data = body['data'].split(',')
                self.assertGreater(len(rows), 1)
                self.assertTrue(all(len(r) == 6 and len(r[0]) == 14 for r in rows))
                self.assertTrue(rows[0][0].endswith('090000'))
                self.assertEqual([r[0] for r in rows], sorted(r[0] for r in rows))
                # The last row is the current minute, at the price the data gives.
                self.assertEqual(rows[-1][0][:12], data[4][:12])
                self.assertEqual(rows[-1][1], data[0])
                # The fourth field is the day's running turnover: it grows,
                # and the data line carries the current minute's.
                traded = [float(r[4]) for r in rows]
                self.assertTrue(all(b > a > 0 for a, b in zip(traded, traded[1:])))
                self.assertEqual(float(data[3]), traded[-1])


class PartnerTopicTest(unittest.TestCase):
    def test_label_score_and_the_days_kama_list_agree(self):
        demo = make_demo()
        out = dict(feeds.Publisher(demo, None).messages(demo.now()))
        kamas = json.loads(out[demo.texts[3105] % '2330'])['kamas']
        self.assertEqual(len(kamas), 91)
        self.assertEqual((kamas[0]['time'], kamas[-1]['time']), ('202405060900', '202405061030'))
        sim = feeds.Simulator(demo.market, '2330', demo.now().date())
        low, high = min(p for p, _, _ in sim.path[:91]), max(p for p, _, _ in sim.path[:91])
        # The kama is signed, about zero: the price's distance from its
        # moving average, above it where the score is 50 or more.
        for k in kamas:
            score, kama = int(k['scoringTable']), float(k['kama'])
            self.assertTrue(0 <= score <= 100)
            self.assertLessEqual(abs(kama), high - low)
            if kama > 0:
                self.assertGreaterEqual(score, 50, k)
            elif kama < 0:
                self.assertLess(score, 50, k)
        signs = {float(k['kama']) > 0 for k in kamas if float(k['kama']) != 0}
        self.assertEqual(signs, {True, False}, 'the day runs both above and below its average')
        score = out[demo.texts[3104] % '2330']
        self.assertEqual(score, kamas[-1]['scoringTable'])
        self.assertIn(out[demo.texts[3103] % '2330'], [text for _, text in feeds.KAMA_LABELS])
        # Indices have no partner topics.
        self.assertNotIn(demo.texts[3104] % 'Y9999', out)

    def test_every_walked_stocks_kama_list_comes_within_a_few_rounds(self):
        # The clock stands still within the minute: a screen that subscribes
        # a stock's list after the minute's first round still gets it soon.
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        for _ in range(len(demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            publisher.messages(demo.now())
        seen = set()
        for _ in range(feeds.KAMA_LIST_EVERY):
            seen.update(destination for destination, _ in publisher.messages(demo.now()))
        walked = [s for s, sim in publisher.sims.items() if not sim.index]
        self.assertGreater(len(walked), 100)
        self.assertEqual([s for s in walked if demo.texts[3105] % s not in seen], [])


class StockListTopicTest(unittest.TestCase):
    """The stock list's partner topics: a long/short content per stock
    ("/topic/cowbear." and the code) and nine warning lists."""

    def setUp(self):
        self.demo = make_demo()
        self.out = dict(feeds.Publisher(self.demo, None).messages(self.demo.now()))

    def test_long_short_contents_are_wrapped_and_carry_the_rows_values(self):
        raw = self.out['/topic/cowbear.2330']
        self.assertTrue(raw.startswith('{"content":"'))
        got = content(raw)
        self.assertEqual(got['datetime'], '202405061030')
        for key in ('attack_m', 'volume_p', 'star', 'dollar'):
            float(got[key])  # numbers as text
        self.assertGreaterEqual(float(got['attack_m']), 1)
        self.assertTrue(-5 <= int(got['star']) <= 5)
        self.assertTrue(-10 <= int(got['dollar']) <= 10)
        self.assertIn(got['icon'], ('0', '1', '2'))
        # Type ids are whole ids of one side, matching the day's move.
        sim = feeds.Simulator(self.demo.market, '2330', self.demo.now().date())
        side = feeds.LONG_TYPES if sim.at(90)[0] >= sim.reference else feeds.SHORT_TYPES
        for t in got['types']:
            self.assertIn(t['id'], side)
        # Every stock walked so far has one; indices have none.
        topics = [d for d in self.out if d.startswith('/topic/cowbear.')]
        self.assertGreater(len(topics), 50)
        self.assertNotIn('/topic/cowbear.Y9999', self.out)

    def test_warning_lists_name_real_stocks_past_their_threshold(self):
        for topic in range(1, 10):
            with self.subTest(topic=topic):
                stocks = json.loads(self.out['/topic/warning%02d' % topic])['stocks']
                for entry in stocks:
                    self.assertIn(entry['stockNo'], self.demo.market.stocks)
                    self.assertRegex(entry['time'], r'^(09|10):[0-5][0-9]$')
                    sim = feeds.Simulator(self.demo.market, entry['stockNo'], self.demo.now().date())
                    passed = [(p - sim.reference) / sim.reference * 100 for p, _, _ in sim.path[:91]]
                    if topic % 2:
                        self.assertGreaterEqual(max(passed), topic * 0.5)
                    else:
                        self.assertLessEqual(min(passed), -topic * 0.5)
        # The first lists are not empty on the demo's day.
        self.assertTrue(json.loads(self.out['/topic/warning01'])['stocks'])
        self.assertTrue(json.loads(self.out['/topic/warning02'])['stocks'])

    def test_the_early_volume_energy_list_names_moved_stocks_with_their_power(self):
        stocks = json.loads(self.out['/topic/volumeEnergyEarly'])['stocks']
        self.assertTrue(stocks)
        powers = set()
        for entry in stocks:
            self.assertIn(entry['stockNo'], self.demo.market.stocks)
            power = int(entry['power'])
            self.assertTrue(1 <= power <= 5)
            powers.add(power)
            sim = feeds.Simulator(self.demo.market, entry['stockNo'], self.demo.now().date())
            move = abs(sim.at(90)[0] - sim.reference) / sim.reference * 100
            self.assertGreaterEqual(move, 0.5)
            self.assertEqual(power, min(5, int(1 + move * 0.8)))
        # Both tag bands of the list appear on the demo's day.
        self.assertTrue(powers & {2, 3})
        self.assertTrue(powers & {4, 5} or powers & {1})

    def test_long_short_warnings_name_a_span_and_side_the_move_over_it_shows(self):
        stocks = json.loads(self.out['/topic/longShortWarning'])['stocks']
        self.assertTrue(stocks)
        kinds = set()
        for entry in stocks:
            self.assertIn(entry['stockNo'], self.demo.market.stocks)
            self.assertRegex(entry['time'], r'^2024/05/06 (09|10):[0-5][0-9]$')
            self.assertRegex(entry['type'], r'^(long|short)(15|30|60|120)$')
            sim = feeds.Simulator(self.demo.market, entry['stockNo'], self.demo.now().date())
            span = int(entry['type'].lstrip('longshrt'))
            at = int(entry['time'][11:13]) * 60 + int(entry['time'][14:16]) - 9 * 60
            move = (sim.at(at)[0] - sim.at(at - span)[0]) / sim.at(at - span)[0] * 100
            self.assertGreaterEqual(abs(move), 1.0)
            self.assertEqual(entry['type'].startswith('long'), move > 0)
            self.assertAlmostEqual(float(entry['price']), sim.at(at)[0], places=2)
            kinds.add(entry['type'][0])
        self.assertEqual(kinds, {'l', 's'})
        times = [e['time'] for e in stocks]
        self.assertEqual(times, sorted(times))


class PauseTest(unittest.TestCase):
    """A paused publisher sends no round until resumed; the control answers
    through the service only while the feeds are on."""

    class Recorder:
        def __init__(self):
            self.sent = 0

        def send(self, destination, text):
            self.sent += 1

    def test_a_paused_publisher_sends_nothing_until_resumed(self):
        demo = make_demo()
        recorder = self.Recorder()
        publisher = feeds.Publisher(demo, recorder, interval=0.01)
        threading.Thread(target=publisher.run, daemon=True).start()
        try:
            deadline = time.monotonic() + 60
            while publisher.state()['rounds'] < 2 and time.monotonic() < deadline:
                time.sleep(0.01)
            self.assertGreaterEqual(publisher.state()['rounds'], 2)
            publisher.paused.set()
            time.sleep(0.5)  # a round under way ends
            rounds, sent = publisher.state()['rounds'], recorder.sent
            time.sleep(0.3)
            self.assertEqual(publisher.state(), {'paused': True, 'rounds': rounds})
            self.assertEqual(recorder.sent, sent)
            publisher.paused.clear()
            while publisher.state()['rounds'] == rounds and time.monotonic() < deadline:
                time.sleep(0.01)
            self.assertGreater(publisher.state()['rounds'], rounds)
            self.assertGreater(recorder.sent, sent)
        finally:
            publisher.stopping.set()

    def test_the_control_needs_the_feeds_and_knows_its_words(self):
        demo = make_demo()
        self.assertEqual(demo.dispatch('GET', ['demo-feeds', 'pause'], {}, {}, '', {})[0], 503)

        class Feeds:
            publisher = feeds.Publisher(demo, None)
        demo.feeds = Feeds()
        status, body = demo.dispatch('GET', ['demo-feeds', 'pause'], {}, {}, '', {})[:2]
        self.assertEqual((status, json.loads(body)), (200, {'paused': True, 'rounds': 0}))
        status, body = demo.dispatch('GET', ['demo-feeds', 'resume'], {}, {}, '', {})[:2]
        self.assertEqual((status, json.loads(body)), (200, {'paused': False, 'rounds': 0}))
        self.assertEqual(demo.dispatch('GET', ['demo-feeds', 'stop'], {}, {}, '', {})[0], 404)
        self.assertEqual(demo.dispatch('POST', ['demo-feeds', 'pause'], {}, {}, '', {})[0], 404)


if __name__ == '__main__':
    unittest.main()
