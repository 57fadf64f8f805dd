"""The demo's realtime sector, ranking, price-volume and up/down replies."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import make_demo  # noqa: E402
import registry  # noqa: E402

registry.load_topics()


def get(demo, *path):
    found = registry.find_route('GET', ['nydra2-api', 'api', 'realtime'] + list(path))
    assert found, path
    handler, rest, auth, service = found
    assert auth
    return handler(demo, rest, None)


def body(reply):
    status, text = reply[:2]
    assert status == 200, reply
    return json.loads(text)


class RankingTopicTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_sector_members_are_stocks_of_that_industry(self):
        members = body(get(self.demo, 'mainSectorStock', '水泥工業'))['data']
        self.assertIn({'symbol': '1101', 'name': '台泥', 'sector': '水泥工業'}, members)
        self.assertEqual(body(get(self.demo, 'sectorStock', 'no such sector'))['data'], [])

    def test_sub_sectors_name_their_own_members_and_amounts_follow_the_change(self):
        foundry = [m['symbol'] for m in body(get(self.demo, 'sectorStock', '晶圓代工'))['data']]
        self.assertIn('2330', foundry)
        self.assertNotIn('2330', [m['symbol'] for m in body(get(self.demo, 'sectorStock', '半導體業'))['data']])
        self.assertIn('2330', [m['symbol'] for m in body(get(self.demo, 'mainSectorStock', '半導體業'))['data']])
        subs = {row['name'] for row in body(get(self.demo, 'sectorLongRanking'))['data']}
        self.assertIn('晶圓代工', subs | {row['name'] for row in body(get(self.demo, 'sectorShortRanking'))['data']})
        texts = self.demo.texts
        for row in body(get(self.demo, 'mainSectorShortRanking'))['data']:
            self.assertEqual(row[texts[60]].startswith('-'), float(row[texts[152]]) < 0, row)

    def test_legal_rankings_fill_every_slot_with_ranked_values(self):
        rows = body(self.demo.data_set(['BU1-10004b']))['Data']
        slots = {}
        for row in rows:
            self.assertEqual(len(row), 7)
            slots.setdefault((row[6], row[4], row[5]), []).append(int(row[3]))
        self.assertEqual(len(slots), 56)
        for (kind, side, period), values in slots.items():
            self.assertEqual(sorted(values, key=abs, reverse=True), values)
            self.assertTrue(all(v > 0 for v in values) if side == 'B' else all(v < 0 for v in values))

    def test_price_volume_windows_hold_equal_halves(self):
        windows = body(get(self.demo, 'priceVolumeSum', '2330'))
        self.assertEqual(len(windows), 7)
        for window in windows.values():
            self.assertEqual(len(window['price']), len(window['volume']))
        self.assertGreaterEqual(len(windows['pre239Sum']['price']), len(windows['pre2Sum']['price']))
        days = body(get(self.demo, 'priceVolumeSum', '2330', '20240315', '239'))['data']
        self.assertEqual(len(days), 239)
        self.assertEqual(days[-1]['date'], '20240315')
        self.assertEqual(len(days[-1]) % 2, 1)  # prices, volumes, then the date
        self.assertEqual(get(self.demo, 'priceVolumeSum', '2330', '2024-03-15', '239')[0], 400)

    def test_up_down_replies_hold_twelve_labels_then_twelve_values(self):
        counts = body(get(self.demo, 'upDownCount'))
        lists = body(get(self.demo, 'upDownList'))
        lines = body(get(self.demo, 'upDownTrendline'))
        for reply in (counts, lists, lines):
            self.assertEqual(len(reply), 24)
            self.assertEqual(reply[:12], ['-8', '-6', '-4', '-2', '-1', '-0', '+0', '+1', '+2', '+4', '+6', '+8'])
        self.assertEqual([int(c) for c in counts[12:]], [len(m) for m in lists[12:]])
        self.assertTrue(all(len(point) == 2 for line in lines[12:] for point in line))


if __name__ == '__main__':
    unittest.main()


class EtfHoldingsTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def holdings(self, etf):
        return body(self.demo.data_set(['BU1-10010a', etf, '1']))['Data']

    def test_rows_carry_industry_weight_and_change_and_one_industry_is_empty(self):
        rows = self.holdings('0050')
        self.assertEqual(len(rows), 50)
        self.assertTrue(all(len(r) == 9 for r in rows))
        self.assertEqual([r[4] == '' for r in rows].count(True), 1)
        self.assertEqual(rows[-1][4], '')
        self.assertGreater(len({r[4] for r in rows}), 3)
        for r in rows:
            float(r[7]), float(r[8])
        # The same index without industries, and a fund the demo does not list.
        self.assertTrue(all(r[4] == '' for r in self.holdings('006208')))
        self.assertEqual(self.holdings('00878'), [])

    def test_weights_add_to_the_whole_fund_and_holdings_are_whole_lots(self):
        for etf in ('0050', '006208'):
            rows = self.holdings(etf)
            weights = [float(r[7]) for r in rows]
            self.assertAlmostEqual(sum(weights), 100.0, delta=0.005)
            self.assertTrue(all(w > 0 for w in weights))
            self.assertEqual(weights, sorted(weights, reverse=True))
            # Lots of a thousand shares: whole numbers a reader's float
            # holds exactly (2^24), so they show as the fund reports them.
            for r in rows:
                self.assertRegex(r[6], r'^[1-9]\d*$')
                self.assertLess(int(r[6]), 1 << 24)

    def test_a_holdings_worth_at_its_close_is_its_weight_of_the_fund(self):
        # The ETF page lists lots beside weights: a holding's lots at its
        # stock's close before the day are its weight's part of the fund,
        # so the values come in the weights' order.
        rows = self.holdings('0050')
        worth = [int(r[6]) * 1000 * self.demo.daily_bars(r[2], 1)[-1][1] for r in rows]
        for r, value in zip(rows, worth):
            with self.subTest(symbol=r[2]):
                self.assertAlmostEqual(value / sum(worth) * 100, float(r[7]), delta=0.02)
