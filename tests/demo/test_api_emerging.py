"""The emerging-board stock of the demo: its table row, its quote and best
five on the feed (exchange "ES", no daily limit, trading to 15:00, volumes
in shares), its daily K-lines and its minute bars."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import make_demo, serve  # noqa: E402
import feeds  # noqa: E402
import market  # noqa: E402
import registry  # noqa: E402

registry.load_topics()
EMERGING = '7402'


def content(text):
    return json.loads(json.loads(text)['content'])


class EmergingStockTest(unittest.TestCase):
    def quote(self, clock, symbol=EMERGING):
        demo = make_demo(clock)
        publisher = feeds.Publisher(demo, None)
        sent = dict(publisher.messages(demo.now()))
        return content(sent[demo.texts[4101] + symbol]), content(sent[demo.texts[4102] + symbol])

    def test_the_table_lists_it_on_the_emerging_board(self):
        demo = make_demo()
        row = demo.market.stocks[EMERGING]
        self.assertEqual((row['IsListed'], row['Class']), ('3', 'ROTC'))
        self.assertEqual(demo.market.emerging, {EMERGING})

    def test_quote_has_no_limit_trades_to_three_and_counts_shares(self):
        quote, five = self.quote('2024-05-06 14:30')
        self.assertEqual(quote['exchange'], 'ES')
        up, down, reference = (float(v) for v in quote['bullBearRefPx'].split(','))
        self.assertEqual((up, down), (market.NO_LIMIT_UP, 0.0))
        self.assertGreater(reference, 0)
        match = quote['match'].split(',')
        # 14:30 is live on the emerging board while the main board replays.
        self.assertEqual(match[4], '20240506143000')
        listed, _ = self.quote('2024-05-06 14:30', '2330')
        self.assertNotEqual(listed['match'].split(',')[4][:12], '202405061430')
        self.assertEqual(listed['exchange'], 'TSE')
        volume, total = int(match[1]), int(match[2])
        self.assertGreaterEqual(volume, 1000)
        self.assertEqual(volume % 100, 0)
        self.assertGreater(total, 330 * 1000)
        self.assertEqual(len(five['depthBuy'].split(',')), 10)
        # The best five count shares too: a level holds whole lots of them.
        for side in ('depthBuy', 'depthSell'):
            levels = [int(v) for v in five[side].split(',')[1::2]]
            self.assertTrue(all(v >= 1000 and v % 1000 == 0 for v in levels), levels)
        _, listed_five = self.quote('2024-05-06 10:30', '2330')
        self.assertTrue(all(0 < int(v) < 1000 for v in listed_five['depthBuy'].split(',')[1::2]))

    def test_daily_klines_and_minute_bars(self):
        demo = make_demo('2024-05-06 14:30')
        status, body = demo.data_set(['BU1-10001a', EMERGING, '30'])
        self.assertEqual(status, 200)
        rows = json.loads(body)['Data']
        self.assertEqual(len(rows), 30)
        bars = demo.market.daily_bars(EMERGING, demo.last_bar_day(), 30)
        self.assertTrue(all(b[6] >= 500 * 1000 for b in bars))  # shares
        # No limit: a day may move past 10 %, and prices never reach 0.
        self.assertTrue(all(b[4] > 0 for b in bars))
        status, body = serve(demo, 'GET', 'nydra2-api/api/stock/mk/' + EMERGING)
        self.assertEqual(status, 200)
        minutes = json.loads(body)['data']
        self.assertEqual(len(minutes), 330)  # 09:00 to 14:30
        self.assertEqual(minutes[-1]['hhmm'], '1430')
        self.assertTrue(all(int(m['volume']) >= 1000 for m in minutes))
        # The main board has closed: its bars follow the feed's replay of
        # the day, up to the minute before the one it quotes.
        status, body = serve(demo, 'GET', 'nydra2-api/api/stock/mk/2330')
        _, _, minute = feeds.stock_session(demo, '2330')
        self.assertEqual(len(json.loads(body)['data']), minute)

    def test_the_symbol_list_snapshots_know_the_board(self):
        # The stock list's quote and best five, as the feed gives them:
        # no limit, depth in shares.
        demo = make_demo('2024-05-06 10:30')
        body = json.dumps({'symbols': [EMERGING, '2330']})
        status, reply = serve(demo, 'POST', 'nydra2-api/api/stock/quote', body)
        self.assertEqual(status, 200)
        quotes = {q['symbol']: q for q in json.loads(reply)}
        self.assertEqual(float(quotes[EMERGING]['bullBearRefPx'].split(',')[0]), market.NO_LIMIT_UP)
        self.assertLess(float(quotes['2330']['bullBearRefPx'].split(',')[0]), market.NO_LIMIT_UP)
        status, reply = serve(demo, 'POST', 'nydra2-api/api/stock/best5', body)
        self.assertEqual(status, 200)
        fives = {f['symbol']: f for f in json.loads(reply)['data']}
        for symbol, shares in ((EMERGING, True), ('2330', False)):
            levels = [int(v) for v in fives[symbol]['depthBuy'].split(',')[1::2]]
            self.assertEqual(all(v % 1000 == 0 and v >= 1000 for v in levels), shares, (symbol, levels))

    def test_tick_history_runs_to_the_emerging_clock(self):
        demo = make_demo('2024-05-06 14:30')
        publisher = feeds.Publisher(demo, None)
        reply = content(publisher.answer(demo.texts[4107], '0,' + EMERGING)[0][1])
        ticks = reply['match']
        self.assertEqual(len(ticks), 1321)  # 09:00:00 to 14:30:00, four trades a minute
        self.assertEqual(ticks[-1].split(',')[4], '20240506143000')


if __name__ == '__main__':
    unittest.main()
