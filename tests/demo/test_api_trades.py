"""The demo's trade-detail, minute-bar, news, calendar and symbol-list
replies."""
import base64
import datetime
import gzip
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import make_demo  # noqa: E402
import bonds  # noqa: E402
import feeds  # noqa: E402
import registry  # noqa: E402

registry.load_topics()


def call(demo, method, path, body=None):
    found = registry.find_route(method, ['nydra2-api'] + path.split('/'))
    assert found, path
    handler, rest, auth, service = found
    assert auth and service == 'nydra2-api'
    text = body if isinstance(body, str) else json.dumps(body) if body is not None else ''
    return handler(demo, rest, registry.Request(method, {}, {}, text, {}))


def ok(reply):
    status, body = reply
    assert status == 200, reply
    return json.loads(body)


class TradesTopicTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_minute_bars_cover_the_session_so_far_and_group_by_period(self):
        one = ok(call(self.demo, 'GET', 'api/stock/mk/2330'))['data']
        # Fixed clock 10:30: 90 one-minute bars from 09:00.
        self.assertEqual(len(one), 90)
        self.assertEqual((one[0]['hhmm'], one[-1]['hhmm']), ('0901', '1030'))
        self.assertEqual(ok(call(self.demo, 'GET', 'api/stock/mkHistory/1/2330'))['data'], one)
        five = ok(call(self.demo, 'GET', 'api/stock/mkHistory/5/2330'))['data']
        self.assertEqual(len(five), 18)
        self.assertEqual(five[0]['open'], one[0]['open'])
        self.assertEqual(five[0]['close'], one[4]['close'])
        self.assertEqual(int(five[0]['volume']), sum(int(b['volume']) for b in one[:5]))
        for bar in one:
            self.assertLessEqual(float(bar['low']), min(float(bar['open']), float(bar['close'])))
            self.assertGreaterEqual(float(bar['high']), max(float(bar['open']), float(bar['close'])))
        self.assertTrue(ok(call(self.demo, 'GET', 'api/futures/txfMkHistory/15'))['data'])
        self.assertTrue(ok(call(self.demo, 'GET', 'api/futures/txfMkAfterHoursHistory/60'))['data'])
        self.assertEqual(call(self.demo, 'GET', 'api/stock/mkHistory/7/2330')[0], 404)

    def test_an_index_minute_bars_value_is_its_time_share_minutes_turnover(self):
        # The market K-line's volume pane draws each minute bar's "price"
        # (its traded value); the time-share list beside it the index
        # rows' running value less the row before. Both must tell one day.
        day = self.demo.now().date()
        for symbol in ('Y9999', 'OTC99'):
            with self.subTest(symbol=symbol):
                bars = ok(call(self.demo, 'GET', 'api/stock/mkHistory/1/' + symbol))['data']
                sim = feeds.Simulator(self.demo.market, symbol, day)
                rows = json.loads(gzip.decompress(base64.b64decode(feeds.index_details(sim, day, 90))))
                running = [float(r[4]) for r in rows]
                minutes = [b - a for a, b in zip([0.0] + running, running)]
                self.assertEqual(len(bars), 90)
                for bar, value in zip(bars, minutes):
                    self.assertAlmostEqual(float(bar['price']), value, delta=1, msg=bar['hhmm'])
                self.assertGreater(min(float(b['price']) for b in bars), 0)
                five = ok(call(self.demo, 'GET', 'api/stock/mkHistory/5/' + symbol))['data']
                self.assertAlmostEqual(sum(float(b['price']) for b in five), running[89], delta=len(five))

    def test_a_stocks_bars_trades_and_feed_quote_tell_one_session(self):
        # The chart's minutes, the trade list and the price-volume table
        # must agree with the quote the page shows: one tape for all.
        import feeds
        publisher = self.demo.publisher = feeds.Publisher(self.demo, None)
        sent = dict(publisher.messages(self.demo.now()))
        for code in ('2330', '7402'):
            with self.subTest(code=code):
                quote = json.loads(json.loads(sent[self.demo.texts[4101] + code])['content'])
                price, volume, total = quote['match'].split(',')[:3]
                high, low = (float(v) for v in quote['dayHighLow'].split(','))
                bars = ok(call(self.demo, 'GET', 'api/stock/mk/' + code))['data']
                # The minutes over at 10:30, each keyed by its end; the
                # quote's trade at 10:30:00 follows them.
                self.assertEqual((bars[0]['hhmm'], bars[-1]['hhmm'], len(bars)), ('0901', '1030', 90))
                self.assertEqual(sum(int(b['volume']) for b in bars) + int(volume), int(total))
                self.assertEqual(max([float(b['high']) for b in bars] + [float(price)]), high)
                self.assertEqual(min([float(b['low']) for b in bars] + [float(price)]), low)
                ticks = ok(call(self.demo, 'GET', 'api/stock/matchDetailsTag/' + code))
                # The trade list is the feed's tick history, the quote's
                # trade last; a bar holds its minute's four trades.
                history = json.loads(json.loads(publisher.answer(self.demo.texts[4107], '0,' + code)[0][1])['content'])
                self.assertEqual([t.split(',')[:4] for t in ticks], [t.split(',')[:4] for t in history['match']])
                self.assertEqual(ticks[-1].split(',')[:3], [price, volume, total])
                self.assertEqual(int(quote['seq']), int(ticks[-1].split(',')[7]))
                self.assertEqual(len(ticks), 4 * len(bars) + 1)
                for bar, n in ((bars[0], 4), (bars[44], 180), (bars[-1], len(ticks) - 1)):
                    day = [t.split(',') for t in ticks[:n]]
                    average = sum(float(t[0]) * int(t[1]) for t in day) / sum(int(t[1]) for t in day)
                    self.assertEqual(bar['avgPrice'], '%.2f' % average)
                    self.assertEqual(bar['close'], day[-1][0])
                    self.assertEqual(bar['open'], day[-4][0])
                self.assertTrue(any(b['avgPrice'] != b['close'] for b in bars))
                again = dict(publisher.messages(self.demo.now()))[self.demo.texts[4101] + code]
                self.assertEqual(json.loads(json.loads(again)['content'])['seq'], quote['seq'])

    def test_after_the_close_the_day_is_whole_and_matches_its_daily_bar(self):
        import feeds
        demo = make_demo('2024-05-06 14:00')
        publisher = demo.publisher = feeds.Publisher(demo, None)
        quote = json.loads(json.loads(dict(publisher.messages(demo.now()))[demo.texts[4101] + '2330'])['content'])
        self.assertEqual(quote['match'].split(',')[4], '20240506133000')
        ticks = ok(call(demo, 'GET', 'api/stock/matchDetailsTag/2330'))
        self.assertEqual(len(ticks), 1081)
        self.assertEqual(ticks[-1].split(',')[4], '20240506133000000')
        self.assertEqual(int(quote['seq']), int(ticks[-1].split(',')[7]))
        bars = ok(call(demo, 'GET', 'api/stock/mk/2330'))['data']
        self.assertEqual((bars[-1]['hhmm'], len(bars)), ('1330', 270))
        walk = demo.market.daily_bars('2330', demo.last_bar_day(), 1)[-1]
        self.assertEqual(sum(int(b['volume']) for b in bars), walk[6])
        self.assertEqual(float(bars[-1]['close']), walk[5])
        self.assertEqual(quote['match'].split(',')[2], str(walk[6]))

    def test_txf_history_details_and_feed_quote_tell_one_session(self):
        # The screens take a minute bar's volume as the quote's total less
        # the bars before it, and the quote's fourth match field as the open.
        import feeds
        publisher = self.demo.publisher = feeds.Publisher(self.demo, None)
        sent = dict(publisher.messages(self.demo.now()))
        t = self.demo.texts
        for destination, history, details in ((t[3009], 'txfMkHistory', 'details'),
                                              (t[3016], 'txfMkAfterHoursHistory', 'afterHoursDetails')):
            with self.subTest(history=history):
                quote = json.loads(json.loads(sent[destination])['content'])
                match = quote['match'].split(',')
                self.assertEqual(len(match), 9)
                high, low = (float(v) for v in quote['dayHighLow'].split(','))
                reference = float(quote['bullBearRefPx'].split(',')[2])
                ticks = ok(call(self.demo, 'GET', 'api/futures/txf/' + details))
                self.assertEqual(float(match[3]), float(ticks[0].split(',')[0]))
                self.assertTrue(low <= float(match[3]) <= high, match)
                for tick in ticks:
                    self.assertLess(abs(float(tick.split(',')[0]) / reference - 1), 0.1, tick)
                self.assertEqual(ticks[-1].split(',')[:3], match[:3])
                # The bars hold the minutes over; the trades of the minute
                # the clock is in (the day session's 10:30:00) follow them.
                clock = self.demo.now().strftime('%Y%m%d%H%M')
                for period in ('1', '5', '60'):
                    bars = ok(call(self.demo, 'GET', 'api/futures/%s/%s' % (history, period)))['data']
                    listed = [x.split(',') for x in ticks if x.split(',')[4][:12] < clock]
                    if details == 'afterHoursDetails':  # Friday's night session, whole
                        self.assertEqual(len(listed), len(ticks))
                    else:
                        self.assertEqual(len(ticks) - len(listed), 1)
                    self.assertEqual(sum(int(b['volume']) for b in bars), int(listed[-1][2]), period)
                    self.assertEqual(bars[-1]['close'], '%.2f' % float(listed[-1][0]))
        for code, future in self.demo.market.futures.items():
            if future.get('StockNo') in self.demo.market.stocks:
                match = json.loads(json.loads(sent[t[3111] + code])['content'])['match'].split(',')
                self.assertLess(abs(float(match[3]) / float(match[0]) - 1), 0.1, code)

    def test_a_stock_match_carries_the_days_open_as_its_fourth_field(self):
        # The intraday charts centre on it and the lists count the change
        # from the open with it: a price of the day, never the trade's value.
        import feeds
        sent = dict(feeds.Publisher(self.demo, None).messages(self.demo.now()))
        t = self.demo.texts
        for code in ('2330', '0050'):
            with self.subTest(code=code):
                quote = json.loads(json.loads(sent[t[4101] + code])['content'])
                match = quote['match'].split(',')
                high, low = (float(v) for v in quote['dayHighLow'].split(','))
                self.assertTrue(low <= float(match[3]) <= high, match)
                day_open = ok(call(self.demo, 'GET', 'api/stock/mk/' + code))['data'][0]['open']
                ticks = ok(call(self.demo, 'GET', 'api/stock/matchDetailsTag/' + code))
                self.assertEqual({t.split(',')[3] for t in ticks}, {day_open})
                listed = ok(call(self.demo, 'POST', 'api/stock/match', {'symbols': [code]}))['data'][0]
                self.assertEqual(listed['match'].split(',')[3], day_open)

    def test_thirty_minute_history_spans_five_days_keyed_by_slot_end(self):
        bars = ok(call(self.demo, 'GET', 'api/stock/mkHistory/30/2330'))['data']
        days = sorted({b['date'] for b in bars})
        self.assertEqual(days, ['20240430', '20240501', '20240502', '20240503', '20240506'])
        ends = ['0930', '1000', '1030', '1100', '1130', '1200', '1230', '1300', '1330']
        for day in days[:-1]:
            self.assertEqual([b['hhmm'] for b in bars if b['date'] == day], ends, day)
        # Today up to the clock (10:30): the slot 10:00-10:30 is still open.
        self.assertEqual([b['hhmm'] for b in bars if b['date'] == days[-1]], ends[:3])
        self.assertEqual(call(self.demo, 'GET', 'api/stock/mkHistory/30/0000')[0], 404)

    def test_trade_details_and_sell_buy(self):
        ticks = ok(call(self.demo, 'GET', 'api/stock/matchDetailsTag/2330'))
        fields = ticks[-1].split(',')
        self.assertEqual(len(fields), 8)
        self.assertEqual(fields[4], '20240506103000000')
        self.assertEqual(int(fields[7]), len(ticks))
        self.assertTrue(ok(call(self.demo, 'GET', 'api/futures/txf/details')))
        sell_buy = ok(call(self.demo, 'GET', 'api/stock/sellBuy/2317'))
        self.assertEqual(sell_buy['symbol'], '2317')
        self.assertEqual(int(sell_buy['total']), int(sell_buy['sell']) + int(sell_buy['buy']))
        flows = ok(call(self.demo, 'POST', 'api/zentrik/sellBuyMinutes',
                        {'dateFrom': '20240506', 'dateTo': '20240506', 'symbol': '2330'}))['data']
        self.assertEqual(len(flows), 90)
        self.assertIn(self.demo.texts[68], flows[0])

    def test_news_and_calendars(self):
        news = ok(call(self.demo, 'GET', 'api/v2/news/all/300'))['Data']
        self.assertTrue(news)
        self.assertTrue(all(len(item) == 5 for item in news))
        # Read by position: id, title, link, source, time of fourteen digits.
        values = list(news[0].values())
        self.assertTrue(values[2].startswith('https://'))
        self.assertRegex(values[4], r'^\d{14}$')
        self.assertEqual(ok(call(self.demo, 'GET', 'api/v2/news/2330/3'))['Data'][0]['title'][:2], '台積')
        # Newest first; a stock's news tell no headline twice on one day, the
        # market's are of as many stocks.
        for symbol in ('2330', 'all'):
            rows = ok(call(self.demo, 'GET', 'api/v2/news/%s/300' % symbol))['Data']
            times = [r['publishTime'] for r in rows]
            self.assertEqual(times, sorted(times, reverse=True))
            told = [(r['publishTime'][:8], r['title']) for r in rows]
            self.assertEqual(len(told), len(set(told)), symbol)
        self.assertGreater(len({r['publishTime'][:8] for r in
                                ok(call(self.demo, 'GET', 'api/v2/news/2330/300'))['Data']}), 3)
        market_kinds = self.demo.texts[174].split(',')
        rows = json.loads(self.demo.data_set(['D7-14600b'])[1])['Data']
        self.assertTrue(all(len(r) == 6 and r[3] in market_kinds for r in rows))
        self.assertTrue(all(len(r[2]) == 8 and r[2].isdigit() for r in rows))  # the date, as eight digits
        # Market events fall on trading days, in date order, whatever day the demo's clock is on.
        for clock in range(7):
            demo = make_demo('2024-05-%02d 10:30' % (6 + clock))
            dates = [r[2] for r in json.loads(demo.data_set(['D7-14600b'])[1])['Data']]
            self.assertTrue(all(datetime.datetime.strptime(d, '%Y%m%d').weekday() < 5 for d in dates), dates)
            self.assertEqual(dates, sorted(set(dates)))
        stock_kinds = self.demo.texts[175].split(',')[:7]  # the dated sets use the rest
        rows = json.loads(self.demo.data_set(['BU1-10036a', '2330', '999'])[1])['Data']
        self.assertEqual([r[3] for r in rows], stock_kinds)
        self.assertEqual(rows[1][5], '')  # a meeting without detail
        # A stock's events fall on trading days too, in date order, whatever day the clock is on.
        for clock in range(7):
            demo = make_demo('2024-05-%02d 10:30' % (6 + clock))
            dates = [r[0] for r in json.loads(demo.data_set(['BU1-10036a', '2330', '999'])[1])['Data']]
            self.assertTrue(all(datetime.datetime.strptime(d, '%Y-%m-%d').weekday() < 5 for d in dates), dates)
            self.assertEqual(dates, sorted(set(dates)))
        for set_id, first in (('BU1-10033a', 4), ('BU1-10034a', 6)):
            rows = json.loads(self.demo.data_set([set_id, '2330', '999'])[1])['Data']
            self.assertEqual(len(rows[0][first]), 10)
            self.assertEqual(rows[0][first][4], '-')
            self.assertEqual(rows[2][first + 1], '')  # no second date

    def test_symbol_lists(self):
        body = {'symbols': ['2330', '0050', 'NOPE']}
        matches = ok(call(self.demo, 'POST', 'api/stock/match', body))['data']
        self.assertEqual([m['symbol'] for m in matches], ['2330', '0050'])
        self.assertIsInstance(ok(call(self.demo, 'POST', 'api/stock/quote', body)), list)
        futures = ok(call(self.demo, 'POST', 'api/futures/stockFuturesMatch', {'codes': ['CDF']}))['data']
        self.assertEqual(futures[0]['symbol'][:3], 'CDF')
        best = ok(call(self.demo, 'POST', 'api/stock/best5', body))['data'][0]
        self.assertEqual((len(best['depthBuy'].split(',')), len(best['depthSell'].split(','))), (10, 10))
        highs = ok(call(self.demo, 'POST', 'api/sethary/highLow/match', body))['data'][0]['datas']
        self.assertEqual(len(highs), 5)
        for path in ('api/stock/sellBuy', 'api/strategy/estimate/volume', 'api/stock/mks'):
            self.assertEqual(len(ok(call(self.demo, 'POST', path, body))['data']), 2, path)
        # Each symbol's minute bars under "mks", as the stock list reads them.
        bars = ok(call(self.demo, 'POST', 'api/stock/mks', body))['data'][0]
        self.assertEqual(sorted(bars), ['mks', 'symbol'])
        self.assertTrue(bars['mks'])
        self.assertEqual(ok(call(self.demo, 'POST', 'api/stock/match', {'symbols': []})), {'data': []})
        # Convertible bonds of the demo's one list answer with bond prices
        # (near their face value of 100), beside their stocks.
        matches = ok(call(self.demo, 'POST', 'api/stock/match', {'symbols': ['26034', '2603', '99991']}))['data']
        self.assertEqual([m['symbol'] for m in matches], ['26034', '2603'])
        fields = matches[0]['match'].split(',')
        self.assertEqual(len(fields), 7)
        self.assertTrue(50 < float(fields[0]) < 400, fields)
        self.assertEqual(matches[0]['bullBearRefPx'].split(',')[2], matches[0]['reference'])
        # Bid and ask lie whole ticks of five cents apart, not the same for
        # every bond.
        codes = ['26034', '26107', '26184']
        gaps = set()
        for m in ok(call(self.demo, 'POST', 'api/stock/match', {'symbols': codes}))['data']:
            f = m['match'].split(',')
            gap = round(float(f[6]) - float(f[5]), 2)
            self.assertIn(gap, (0.05, 0.1, 0.15, 0.2), m)
            gaps.add(gap)
        self.assertGreater(len(gaps), 1, gaps)
        # Their best five stand on the same bid and ask, five cents a level.
        levels = ok(call(self.demo, 'POST', 'api/stock/best5', {'symbols': codes + ['2603']}))['data']
        self.assertEqual([b['symbol'] for b in levels], codes + ['2603'])
        for m, b in zip(ok(call(self.demo, 'POST', 'api/stock/match', {'symbols': codes}))['data'], levels):
            f = m['match'].split(',')
            buys, sells = b['depthBuy'].split(',')[::2], b['depthSell'].split(',')[::2]
            self.assertEqual((buys[0], sells[0]), (f[5], f[6]), b)
            self.assertEqual(round(float(buys[0]) - float(buys[4]), 2), 0.2, b)
            self.assertEqual(round(float(sells[4]) - float(sells[0]), 2), 0.2, b)
        # A bond deep in the money asks a little less than its conversion
        # value: the room of a conversion arbitrage (more than 0.8%).
        quotes = {m['symbol']: m for m in ok(call(self.demo, 'POST', 'api/stock/match',
                                                  {'symbols': ['26034', '2603']}))['data']}
        bond = bonds.find('26034')
        value = float(quotes['2603']['price']) * 100 / bonds.conversion_price(self.demo.market, bond)
        premium = float(quotes['26034']['match'].split(',')[6]) / value - 1
        self.assertTrue(-0.03 < premium < -0.008, (premium, value))
        for bad in ('{"symbols":"2330"}', 'not json', '[1]', {'symbols': [1]}):
            self.assertEqual(call(self.demo, 'POST', 'api/stock/match', bad)[0], 400, bad)


if __name__ == '__main__':
    unittest.main()
