"""The discipline, Voxa and bond-strategy paths of the demo service: every
path answers a known stock with plausible rows, bad requests are refused, and
the bearer token of one service does not open another."""
import datetime
import json
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'demo'))
import bonds  # noqa: E402
import registry  # noqa: E402
from api import strategy_services  # noqa: E402
from test_service import make_demo  # noqa: E402
from test_api_trades import call as trades_call, ok as trades_ok  # noqa: E402

registry.load_topics()


def call(demo, service_folder, path, body='', query=None, token=None):
    found = registry.find_route('POST', [service_folder] + path.split('/'))
    assert found, path
    handler, rest, auth, folder = found
    if auth and not demo.authorised(folder, token and 'Bearer ' + token):
        return 401, None
    status, text = handler(demo, rest, registry.Request('POST', query or {}, {}, body, {}))[:2]
    try:
        return status, json.loads(text)
    except ValueError:
        return status, text


class StrategyServicesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.demo = make_demo()
        cls.tokens = {}
        for folder, app in (('setharyApi', 'W1000000000002'), ('voxaApi', 'W1000000000004'),
                            ('MarlowenApi', '1000000000005')):
            status, body = cls.demo.token_request(folder, {'appId': app, 'appSecret': cls.demo.apps[app.lower()]})
            cls.tokens[folder] = json.loads(body)['token']

    def ok(self, folder, path, body='', query=None):
        status, reply = call(self.demo, folder, path, body, query, self.tokens[folder])
        self.assertEqual(status, 200, path)
        return reply

    def test_strategy_pages_read_second_stamps_and_digit_dates_of_the_discipline_service(self):
        # The pool pages key a signal by its fourteen date-time digits and
        # a strategy's stock by its date digits; the strategy service's
        # signals stay to the minute.
        for path, query in (('api/logic/history/strategy/D1', {'days': '5'}), ('api/logic/today/strategy/D1', None)):
            for row in self.ok('setharyApi', path, '', query)['data']:
                self.assertRegex(row['datetime'], r'^20\d{12}$', path)
        for row in self.ok('setharyApi', 'api/logic/strategy/D1')['data']:
            self.assertRegex(row['datetime'], r'^20\d{6}', row)
        for row in self.ok('voxaApi', 'api/strategy/joker/history/907')['data']:
            self.assertRegex(row['datetime'], r'^20\d{10}$')

    def test_a_strategys_signals_of_the_day_are_of_the_stocks_it_holds(self):
        # The pool pages dim (and hide) a day's signal of a stock the
        # strategy does not hold.
        for strategy in ('P101', 'NYDS0201'):
            held = {row['symbol'] for row in self.ok('setharyApi', 'api/logic/strategy/' + strategy)['data']}
            day = self.ok('setharyApi', 'api/logic/strategy/' + strategy)['data'][0]['datetime'][:8]
            today = self.ok('setharyApi', 'api/logic/today/strategy/' + strategy)['data']
            history = self.ok('setharyApi', 'api/logic/history/strategy/' + strategy, '', {'days': '5'})['data']
            of_the_day = [r for r in today + history if r['datetime'][:8] == day]
            self.assertTrue(today and of_the_day, strategy)
            self.assertLessEqual({r['symbol'] for r in of_the_day}, held, strategy)
            self.assertTrue(any(r['datetime'][:8] < day for r in history), strategy)

    def test_a_stocks_signal_history_uses_the_rules_the_client_names(self):
        texts = self.demo.texts
        rules = {texts[40002 + 3 * k] for k in range(int(texts[40000]))}
        rows = self.ok('setharyApi', 'api/logic/history/2330')['data']
        self.assertGreaterEqual(len(rows), 3)
        for row in rows:
            self.assertIn(row['id'], rules)
            self.assertEqual(row['symbol'], '2330')
            self.assertRegex(row['datetime'], r'^20\d{10}$')
            price, change = float(row['price']), float(row['change'])
            self.assertGreater(price, 0)
            self.assertLessEqual(abs(change), price * 0.1)
        self.assertEqual(len({row['datetime'][:8] for row in rows}), len(rows))

    def test_every_path_answers_with_rows_of_known_stocks(self):
        q = {'down_m': '1.50', 'up_m': '0.10', 'today': 'N'}
        symbols = json.dumps({'symbols': ['2330', '2317']})
        cases = [
            ('setharyApi', 'api/logic/strategy/D1', '', None, 'data'),
            ('setharyApi', 'api/logic/history/2330', '', None, 'data'),
            ('setharyApi', 'api/logic/history/strategy/D1', '', {'days': '3'}, 'data'),
            ('setharyApi', 'api/logic/today/strategy/D1', '', None, 'data'),
            ('setharyApi', 'api/logic/highLow/2330', '', None, 'datas'),
            ('setharyApi', 'api/logic/highLow/Y9999', '', None, 'datas'),
            ('setharyApi', 'api/logic/highLow/OTC99', '', None, 'datas'),
            ('setharyApi', 'api/logic/highLow/TXF', '', None, 'datas'),
            ('setharyApi', 'api/logic/highLow/match', symbols, None, 'data'),
            ('voxaApi', 'api/ema/23/2330', '', None, 'data'),
            ('voxaApi', 'api/ema/5mk/2330', '', None, 'data'),
            ('voxaApi', 'api/ema/30mk/2330', '', None, 'data'),
            ('voxaApi', 'api/strategy/strategy0905Match', symbols, None, 'data'),
            ('voxaApi', 'api/strategy/strategyLongShortSymbolMatch/7', symbols, None, 'data'),
            ('voxaApi', 'api/strategy/history/2330/901', '', None, 'data'),
            ('voxaApi', 'api/strategy/strategyLongShort/history/symbol/2330', '', None, 'data'),
            ('voxaApi', 'api/strategy/strategyLongShort/2330/7', '', None, 'long_matchs'),
            ('voxaApi', 'api/strategy/historyToday/905', '', None, 'data'),
            ('voxaApi', 'api/strategy/strategyLongShortList/903/7', '', None, 'data'),
            ('voxaApi', 'api/strategy/strategyLongShort/history/903', '', None, 'data'),
            ('voxaApi', 'api/cowbear/history/2330', '', q, 'data'),
            ('voxaApi', 'api/cowbear/typeAllDayAndHistory/801', '', q, 'data'),
            ('voxaApi', 'api/cowbear/typeAndHistory/801', '', q, 'data'),
            ('voxaApi', 'api/cowbear/history/type/801', '', q, 'data'),
            ('voxaApi', 'api/cowbear/kline/2330', '', None, 'data'),
            ('voxaApi', 'api/strategy/joker/match', symbols, None, 'data'),
            ('voxaApi', 'api/strategy/joker/history/2330/907', '', None, 'data'),
            ('voxaApi', 'api/strategy/joker/history/907', '', None, 'data'),
            ('voxaApi', 'api/strategy/joker/historyToday/907', '', None, 'data'),
            ('MarlowenApi', 'api/logic/strategy/A123', '', None, 'data'),
            ('MarlowenApi', 'api/logic/broker/strategy/D101', '', None, 'data'),
        ]
        for folder, path, body, query, key in cases:
            reply = self.ok(folder, path, body, query)
            self.assertTrue(reply[key], path)
            for row in reply[key] if isinstance(reply[key], list) else []:
                if 'symbol' in row:
                    self.assertIn(row['symbol'], self.demo.market.stocks, path)
        listed = [b.code for b in bonds.listed(self.demo.last_bar_day())]
        self.assertIn(self.ok('MarlowenApi', 'api/logic/A1234')[self.demo.texts[10001]], listed)
        self.assertEqual(self.ok('MarlowenApi', 'api/logic/26107')[self.demo.texts[10003]], '2610')
        strategies = self.ok('MarlowenApi', 'api/logic/strategy/A123')['data']
        self.assertEqual(sorted(s[self.demo.texts[10001]] for s in strategies), listed)
        # Every figure the bond-strategy lists draw is there.
        for key in (10006, 10007, 10008, 10009, 10010, 10011, 10012, 10013, 10015, 10016, 10017, 10018, 10019,
                    10020, 10021, 10022, 10023, 10024, 10025, 10026, 10027, 10028, 10030):
            self.assertIn(self.demo.texts[key], strategies[0], key)
        # The lists before listing pick the issue still to list, its days in
        # the offering's order, the book-building period (10008 to 10009)
        # forwards.
        t = self.demo.texts
        for strategy in ('A101', 'A102', 'A103'):
            pending = self.ok('MarlowenApi', 'api/logic/strategy/' + strategy)['data']
            self.assertEqual(sorted(s[t[10001]] for s in pending), ['15131', '15601'], strategy)
            for bond in pending:
                days = [bond[t[k]] for k in (10006, 10005, 10007, 10008, 10009, 10010)]
                self.assertEqual(days, sorted(days), strategy)
                self.assertGreater(bond[t[10010]], self.demo.last_bar_day().isoformat())
            # Two issues with days of their own: a list sorted by a day has an order.
            self.assertNotEqual(pending[0][t[10010]], pending[1][t[10010]])
        # The asset-swap filters pick their own bonds out of all of them.
        picks = [sorted(r[t[10001]] for r in self.ok('MarlowenApi', 'api/logic/strategy/' + strategy)['data'])
                 for strategy in ('A201', 'A202', 'A203', 'A204', 'A205')]
        self.assertEqual(picks[0], listed)
        for pick in picks[1:]:
            self.assertTrue(pick and set(pick) < set(listed), pick)
        self.assertEqual(len(set(map(tuple, picks))), 5, picks)
        matches = self.ok('voxaApi', 'api/cowbear/match', symbols)
        self.assertIsInstance(matches, list)
        # Each match carries the figures the power lists read, a volume the
        # lists take (at least 300) among them.
        for row in matches:
            self.assertGreaterEqual(int(row['volume']), 300)
            for key in ('attack_m', 'volume_p', 'price', 'change_range', 'icon'):
                self.assertIn(key, row)

    def test_the_daily_ema_covers_every_candle_day_and_signal_marks_use_icons_one_and_two(self):
        bars = self.demo.market.daily_bars('2330', self.demo.last_bar_day(), 999)
        rows = self.ok('voxaApi', 'api/ema/23/2330')['data']
        self.assertEqual([r['date'] for r in rows], [b[0].strftime('%Y%m%d') for b in bars])
        # Each point moves 1/23 of the way from the last towards the close.
        first, second = float(rows[0]['ema23']), float(rows[1]['ema23'])
        self.assertAlmostEqual(first, bars[0][5], places=2)
        self.assertAlmostEqual(second, first + (bars[1][5] - first) / 23, delta=0.01)
        marks = self.ok('voxaApi', 'api/cowbear/kline/2330')['data']
        self.assertTrue(marks)
        candle_days = {b[0].strftime('%Y%m%d') for b in bars}
        for mark in marks:
            self.assertIn(mark['icon'], ('1', '2'))
            self.assertIn(mark['date'], candle_days)

    def test_levels_and_signal_prices_follow_the_stocks_own_prices(self):
        # At this clock 2412 trades a quarter above its base price and 4904 a
        # fifth below: levels made up around the base price fall outside the
        # range the stock's bars took (with a day's limit of slack, as the
        # minute lines and today's session move within it).
        market = self.demo.market
        for symbol in ('2330', '2412', '4904'):
            bars = market.daily_bars(symbol, self.demo.last_bar_day(), 20)
            low, high = min(b[4] for b in bars) * 0.9, max(b[3] for b in bars) * 1.1
            levels = []
            for minutes in (5, 30):
                levels += [('ema%d' % minutes, r['ema'])
                           for r in self.ok('voxaApi', 'api/ema/%dmk/%s' % (minutes, symbol))['data']]
            levels += [('signal', r['price']) for r in self.ok('setharyApi', 'api/logic/history/' + symbol)['data']]
            for mark in self.ok('setharyApi', 'api/logic/highLow/' + symbol)['datas']:
                if mark['type'] in ('H', 'L'):
                    levels += [('mark', mark['high']), ('mark', mark['low'])]
            self.assertGreater(len(levels), 20)
            for kind, value in levels:
                self.assertTrue(low <= float(value) <= high, (symbol, kind, value, low, high))
        # A day's signal is priced at that day's bar.
        for row in self.ok('setharyApi', 'api/logic/history/2412')['data'][1:]:
            bar = market.daily_bars('2412', datetime.datetime.strptime(row['datetime'][:8], '%Y%m%d').date(), 1)[-1]
            self.assertTrue(bar[4] <= float(row['price']) <= bar[3], row)

    def test_minute_emas_cover_the_days_before_and_today_at_their_steps(self):
        # The demo's clock is 2024-05-06 10:30: whole sessions of the days
        # before (Friday; for 30 minutes the four trading days of the
        # 30-minute history), then Monday's steps up to 10:30.
        five_days = ['20240430', '20240501', '20240502', '20240503', '20240506']
        for minutes, today_last, want in ((5, '1030', five_days[-2:]), (30, '1030', five_days)):
            rows = self.ok('voxaApi', 'api/ema/%dmk/2330' % minutes)['data']
            days = sorted({r['date'] for r in rows})
            self.assertEqual(days, want, minutes)
            yesterday = [r['hhmm'] for r in rows if r['date'] == '20240503']
            today = [r['hhmm'] for r in rows if r['date'] == '20240506']
            self.assertEqual(len(yesterday), 270 // minutes, minutes)
            self.assertEqual(yesterday[-1], '1330')
            self.assertEqual(today[-1], today_last)
            for r in rows:
                self.assertEqual((int(r['hhmm'][:2]) * 60 + int(r['hhmm'][2:])) % minutes, 0, r)
                self.assertGreater(float(r['ema']), 0)

    def test_todays_minute_emas_move_over_the_charts_own_minutes(self):
        # The line starts from the days before and steps toward the close of
        # each of today's steps as the minute chart has it: after a step it
        # lies between its value before and that step's close.
        bars = {r['hhmm']: float(r['close']) for r in trades_ok(trades_call(self.demo, 'GET', 'api/stock/mk/2330'))['data']}
        rows = self.ok('voxaApi', 'api/ema/5mk/2330')['data']
        today = [r for r in rows if r['date'] == '20240506']
        before = float([r for r in rows if r['date'] != '20240506'][-1]['ema'])
        self.assertEqual(len(today), 18)
        for r in today:
            close, value = bars[r['hhmm']], float(r['ema'])
            self.assertLessEqual(min(before, close) - 0.01, value, r)
            self.assertLessEqual(value, max(before, close) + 0.01, r)
            before = value

    def test_long_short_state_marks_thirty_minute_bars_and_moves_its_log_with_the_rate(self):
        bars = {(r['date'], r['hhmm']) for r in trades_ok(trades_call(self.demo, 'GET', 'api/stock/mkHistory/30/2330'))['data']}
        logs = {}
        for rate in ('5', '7', '10'):
            state = self.ok('voxaApi', 'api/strategy/strategyLongShort/2330/' + rate)
            ids = {r['strategy_id'] for r in state['long_matchs']}
            self.assertEqual(ids, {'903', '904'})
            self.assertEqual({r['strategy_id'] for r in state['short_buysell_logs']}, {'905', '906'})
            self.assertEqual({r['status'] for r in state['short_buysell_logs']}, {'0', '1'})
            # Every signal lies on a bar of the 30-minute history.
            for row in state['long_matchs'] + state['short_buysell_logs']:
                self.assertIn((row['date'], row['hhmm']), bars, (rate, row))
            logs[rate] = [(r['date'], r['hhmm']) for r in state['short_buysell_logs']]
        self.assertEqual(len({tuple(v) for v in logs.values()}), 3)

    def test_a_stocks_long_short_history_holds_todays_triggers_and_a_closing_row_once_it_is_due(self):
        rows = self.ok('voxaApi', 'api/strategy/strategyLongShort/history/symbol/2330')['data']
        today = [r for r in rows if r['datetime'].startswith('20240506')]
        self.assertEqual({r['id'] for r in today} >= {'903', '904', '905', '906', '911'}, True)
        # At 10:30 the triggers are of the morning and the closing row is not yet.
        self.assertTrue(all(r['datetime'][8:] <= '1030' for r in today), today)
        later = make_demo('2024-05-06 14:30')
        status, token = later.token_request('voxaApi', {'appId': 'W1000000000004',
                                                        'appSecret': later.apps['w1000000000004']})
        status, reply = call(later, 'voxaApi', 'api/strategy/strategyLongShort/history/symbol/2330', '', None,
                             json.loads(token)['token'])
        self.assertIn('202405061400', [r['datetime'] for r in reply['data']])
        kinds = int(self.demo.texts[40200])
        codes = {self.demo.texts[40202 + 3 * k] for k in range(kinds)}
        self.assertEqual(codes, {str(c) for c in range(901, 912)})

    def test_high_low_marks_follow_the_two_extremes_newest_first(self):
        for symbol in ('2330', 'Y9999'):
            with self.subTest(symbol=symbol):
                datas = self.ok('setharyApi', 'api/logic/highLow/' + symbol)['datas']
                self.assertEqual([d['type'] for d in datas[:2]], ['Y', 'M'])
                dates = [d['date'] for d in datas[2:]]
                self.assertEqual(len(dates), 3)
                self.assertEqual(dates, sorted(dates, reverse=True))

    def test_figure_names_put_figures_where_the_bonds_stock_code_and_name_belong(self):
        own = registry.own_fault(('MarlowenApi', 'api', 'logic', 'strategy', 'A201'), 'figurenames')
        status, body = own(self.demo, None)
        self.assertEqual(status, 200)
        rows = json.loads(body)['data']
        t = self.demo.texts
        self.assertGreater(len(rows), 2)
        codes = [row[t[10003]] for row in rows]
        self.assertTrue(all(code in strategy_services.FIGURE_NAMES for code in codes), codes)
        self.assertIn(rows[1][t[10004]], strategy_services.FIGURE_NAMES)
        self.assertNotIn(rows[0][t[10004]], strategy_services.FIGURE_NAMES)
        self.assertEqual([row[t[10001]] for row in rows], [b.code for b in bonds.listed(self.demo.last_bar_day())])

    def test_each_bonds_change_and_lots_and_its_stocks_change_are_their_quotes(self):
        # The after-listing list draws a bond's change (10015) and lots
        # (10017), the asset-swap list its stock's change (10020): each
        # what the feed's quote of the same moment says.
        import feeds
        t = self.demo.texts
        publisher = feeds.Publisher(self.demo, None)
        rows = self.ok('MarlowenApi', 'api/logic/strategy/A201')['data']
        self.assertTrue(rows)
        # The feed takes on a few stocks a round.
        sent = {}
        for _ in range(len(self.demo.market.stocks) // publisher.NEW_PER_ROUND + 2):
            sent.update(publisher.messages(self.demo.now()))

        def quote(code):
            content = json.loads(json.loads(sent[t[4101] + code])['content'])
            price, _, total = content['match'].split(',')[:3]
            return float(price) - float(content['bullBearRefPx'].split(',')[2]), int(total)
        for row in rows:
            with self.subTest(bond=row[t[10001]]):
                change, lots = quote(row[t[10001]])
                self.assertAlmostEqual(float(row[t[10015]]), change, places=2)
                self.assertEqual(int(row[t[10017]]), lots)
                self.assertAlmostEqual(float(row[t[10020]]), quote(row[t[10003]])[0], places=2)

    def test_replies_are_deterministic(self):
        a = self.ok('voxaApi', 'api/strategy/strategyLongShortList/910/7')
        self.assertEqual(a, self.ok('voxaApi', 'api/strategy/strategyLongShortList/910/7'))
        self.assertEqual(len(a['data'][-1]), 1)  # the single-member row
        self.assertIn('short_buysell_logs', a['data'][0])

    def test_bad_requests(self):
        status, _ = call(self.demo, 'voxaApi', 'api/strategy/joker/match', 'not json', token=self.tokens['voxaApi'])
        self.assertEqual(status, 400)
        status, _ = call(self.demo, 'voxaApi', 'api/cowbear/history/2330', query={'down_m': 'x', 'up_m': '1'},
                         token=self.tokens['voxaApi'])
        self.assertEqual(status, 400)

    def test_each_service_takes_only_its_own_token(self):
        for folder, path in (('setharyApi', 'api/logic/history/2330'), ('voxaApi', 'api/ema/23/2330'),
                             ('MarlowenApi', 'api/logic/strategy/A123')):
            self.assertEqual(call(self.demo, folder, path)[0], 401)
            for other, token in self.tokens.items():
                status = call(self.demo, folder, path, token=token)[0]
                self.assertEqual(status, 200 if other == folder else 401, (folder, other))


if __name__ == '__main__':
    unittest.main()
