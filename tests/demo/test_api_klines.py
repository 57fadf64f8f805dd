"""The demo's K-line, candle, index-future, institutional and strategy-signal
replies."""
import datetime
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import make_demo  # noqa: E402
import registry  # noqa: E402

registry.load_topics()


# Data sets whose rows come newest first: the stock, index and index-future
# K-lines and the institutional rows.
NEWEST_FIRST = {'BU1-10001a', 'BU1-12181a', 'BU1-12179a', 'BU1-10002a', 'BU25-304988a', 'BU25-304989a',
                'BU25-304990a', 'BU1-10025a', 'BU1-10026a', 'BU1-10027a'}


def rows(reply):
    status, body = reply
    assert status == 200, reply
    return json.loads(body)['Data']


class KLineTopicTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_row_sizes_meet_the_client_minimums(self):
        cases = [
            (['BU1-10001a', '2330', '5'], 53), (['BU1-12181a', 'Y9999', '3'], 38), (['BU1-12179a', '2330', '2'], 39),
            (['BU1-10021a', '2330', '5'], 10), (['BU1-10023a', '2330', '3'], 10), (['BU1-10024a', '2330', '2'], 10),
            (['BU25-304988a', 'TXF', '999'], 13), (['BU25-304989a', 'ZTXA', '999'], 14),
            (['BU25-304990a', 'ZTXA', '999'], 14), (['BU1-10025a', 'TX', '999'], 11),
            (['BU1-10026a', 'TX', '999'], 11), (['BU1-10027a', 'TX', '999'], 11),
            (['BU1-10002a', '2330', '20'], 51), (['BU1-10005b'], 7),
        ]
        for parts, minimum in cases:
            with self.subTest(parts=parts):
                got = rows(self.demo.data_set(parts))
                self.assertTrue(got)
                self.assertTrue(all(len(r) >= minimum for r in got))
                if parts[0] == 'BU1-10005b':
                    continue  # one day's rows, by investor group
                dates = [r[1] if parts[0] == 'BU1-12179a' else r[0] for r in got]
                # The K-lines and the institutional rows come newest first,
                # the candles oldest first.
                self.assertEqual(dates, sorted(dates, reverse=parts[0] in NEWEST_FIRST))

    def test_market_investor_groups_lead_their_rows_with_the_net_in_millions(self):
        got = rows(self.demo.data_set(['BU1-10005b']))
        self.assertEqual([r[0] for r in got], ['Y9999', 'X9999', 'Z9999', 'Z9998', 'T9999'])
        for r in got:
            self.assertAlmostEqual(float(r[5]), (float(r[3]) - float(r[4])) / 1e6, places=2)

    def test_candles_follow_the_daily_walk(self):
        daily = rows(self.demo.data_set(['BU1-10001a', '2330', '3']))[::-1]
        candles = rows(self.demo.data_set(['BU1-10021a', '2330', '3']))
        self.assertEqual([r[:8] for r in candles], [r[:8] for r in daily])
        # Index prices keep two decimals: more than six digits for clients to keep.
        index = rows(self.demo.data_set(['BU1-10001a', 'Y9999', '20']))
        self.assertTrue(any(float(r[6]) != round(float(r[6]), 1) for r in index))

    def test_institutional_total_is_the_sum_of_the_four(self):
        volumes = {r[0]: int(r[7]) for r in rows(self.demo.data_set(['BU1-10001a', '2330', '10']))}
        for row in rows(self.demo.data_set(['BU1-10002a', '2330', '10'])):
            self.assertEqual(int(row[35]), sum(int(row[c]) for c in (5, 12, 19, 23)))
            # The lots bought and sold before each group's net: within the
            # day's volume, their difference the net.
            for bought, sold, net in ((3, 4, 5), (10, 11, 12), (17, 18, 19)):
                self.assertEqual(int(row[bought]) - int(row[sold]), int(row[net]), (row[0], net))
                self.assertTrue(0 <= int(row[sold]) <= volumes[row[0]] and 0 < int(row[bought]) <= volumes[row[0]],
                                (row[0], row[bought], row[sold], volumes[row[0]]))

    def test_daily_rows_carry_their_averages_and_day_trade_volume(self):
        got = rows(self.demo.data_set(['BU1-10001a', '2330', '70']))
        self.assertEqual(len(got), 70)
        closes = [float(r[6]) for r in rows(self.demo.data_set(['BU1-10001a', '2330', '200']))][::-1]
        last = got[0]  # the newest day comes first
        for cell, period in ((23, 5), (25, 20), (26, 60)):
            with self.subTest(period=period):
                self.assertAlmostEqual(float(last[cell]), sum(closes[-period:]) / period, places=1)
        for r in got:
            self.assertTrue(0 < int(r[49]) < int(r[7]) or int(r[7]) == 0)
        # A row asked alone still has its averages (the walk before it).
        self.assertEqual(rows(self.demo.data_set(['BU1-10001a', '2330', '1']))[0][26], last[26])

    def test_a_stocks_group_amounts_are_its_net_lots_at_the_close(self):
        closes = {r[0]: float(r[6]) for r in rows(self.demo.data_set(['BU1-10001a', '2330', '10']))}
        for row in rows(self.demo.data_set(['BU1-10002a', '2330', '10'])):
            for amount, lots in ((8, 5), (15, 12), (22, 19)):
                self.assertAlmostEqual(float(row[amount]), int(row[lots]) * closes[row[0]], delta=0.1)
        self.assertTrue(any(float(row[8]) != 0 for row in rows(self.demo.data_set(['BU1-10002a', '2330', '10']))))

    def test_margin_columns_follow_the_balances(self):
        got = rows(self.demo.data_set(['BU1-10002a', '2330', '30']))[::-1]  # oldest first
        daily = {r[0]: int(r[7]) for r in rows(self.demo.data_set(['BU1-10001a', '2330', '30']))}
        for before, row in zip(got, got[1:]):
            self.assertGreater(int(row[37]), 0)
            self.assertGreater(int(row[32]), 0)
            self.assertLess(int(row[37]), int(row[38]))
            # The changes are the differences of the balances, in proportion to volume.
            self.assertLess(abs(int(row[27])), 2 * daily[row[0]] + int(row[37]))
            self.assertLessEqual(int(row[30]), daily[row[0]])
        # Consecutive weekdays: the change is exactly the difference.
        monday_free = [(a, b) for a, b in zip(got, got[1:]) if int(b[0]) - int(a[0]) == 1]
        for a, b in monday_free:
            self.assertEqual(int(b[27]), int(b[37]) - int(a[37]))
            self.assertEqual(int(b[29]), int(b[32]) - int(a[32]))

    def test_bond_daily_rows_follow_the_bond_and_start_at_its_issue(self):
        import bonds
        bond = bonds.find('26034')
        got = rows(self.demo.data_set(['BU1-10001a', bond.code, '999']))[::-1]  # oldest first
        self.assertTrue(got)
        self.assertTrue(all(len(r) >= 53 and r[1] == bond.code for r in got))
        self.assertGreaterEqual(got[0][0], bond.issued.strftime('%Y%m%d'))
        self.assertEqual([r[0] for r in got], sorted(r[0] for r in got))
        # Today's row so far ends at the bond's price at the clock; the day
        # before's at that day's close.
        self.assertEqual(float(got[-1][6]), bonds.at_clock(self.demo, bond)[2])
        before = datetime.datetime.strptime(got[-2][0], '%Y%m%d').date()
        self.assertEqual(float(got[-2][6]), bonds.close_of(self.demo.market, bond, before))
        self.assertEqual(float(got[-1][2]), float(got[-2][6]))
        for r in got:
            o, h, low, c = (float(x) for x in r[3:7])
            self.assertTrue(low <= min(o, c) and h >= max(o, c), r[:8])
        # The same rows again, and none for a code nobody issued.
        self.assertEqual(rows(self.demo.data_set(['BU1-10001a', bond.code, '999']))[::-1], got)
        last = rows(self.demo.data_set(['BU1-10001a', bond.code, '2']))
        self.assertEqual(last, got[:-3:-1])  # the newest two, newest first
        self.assertEqual(rows(self.demo.data_set(['BU1-10001a', '15601', '999'])), [])  # not issued yet
        self.assertEqual(rows(self.demo.data_set(['BU1-10001a', '99999', '999'])), [])
        self.assertEqual(self.demo.data_set(['BU1-10001a', bond.code, 'x'])[0], 400)

    def test_index_corporate_rows_carry_market_amounts(self):
        for symbol, reach in (('Y9999', 30000000), ('OTC99', 6000000)):
            got = rows(self.demo.data_set(['BU1-10002a', symbol, '20']))
            self.assertEqual(len(got), 20)
            for column in (8, 15, 22):
                amounts = [float(r[column]) for r in got]
                self.assertTrue(all(abs(a) <= reach for a in amounts), (symbol, column))
                self.assertGreater(len(set(amounts)), 10, (symbol, column))
                self.assertTrue(any(a < 0 for a in amounts) and any(a > 0 for a in amounts), (symbol, column))

    def test_index_daily_rows_keep_their_traded_value_in_millions(self):
        # Hundreds of billions of dollars a day for the exchange, read by the
        # client as millions (1,000 to 6,000 hundred millions).
        for symbol, low, high in (('Y9999', 100000, 600000), ('OTC99', 30000, 250000)):
            for r in rows(self.demo.data_set(['BU1-10001a', symbol, '30'])):
                self.assertTrue(low <= float(r[22]) <= high, (symbol, r[0], r[22]))
        # A stock's too: its lots of 1,000 shares at the day's middle price.
        for stock in rows(self.demo.data_set(['BU1-10001a', '2330', '5'])):
            o, c, volume = float(stock[3]), float(stock[6]), int(stock[7])
            self.assertAlmostEqual(float(stock[22]), volume * 1000 * (o + c) / 2 / 1e6, delta=0.006)

    def test_bad_counts(self):
        for set_id in ('BU1-10001a', 'BU1-10021a', 'BU1-10002a'):
            self.assertEqual(self.demo.data_set([set_id, '2330', '0'])[0], 400)

    def test_strategy_signals(self):
        handler, rest, auth, service = registry.find_route('GET', ['nydra2-api', '', 'api', 'strategy', 'NYDS0301'])
        self.assertTrue(auth)
        got = rows(handler(self.demo, rest, None))
        self.assertTrue(all(len(r) >= 5 and r[3] in ('B', 'S') for r in got))
        handler, rest, _, _ = registry.find_route('GET', ['nydra2-api', '', 'api', 'strategy', 'NYDS-10036b'])
        self.assertTrue(all(r[3] in ('1', '2', '3') for r in rows(handler(self.demo, rest, None))))


class InstitutionalSidesThroughTheDayTest(unittest.TestCase):
    """Today's institutional row as the session runs: the day's volume grows,
    and each group's net grows on its side, never turning."""
    # Stocks whose small groups round to no lot early in the day.
    STOCKS = ('1104', '1234', '1402', '1711')
    MOMENTS = [datetime.time(9, m) for m in (1, 4, 7, 13, 22, 40)] + [
        datetime.time(h, m) for h in (10, 11, 12, 13) for m in (0, 25)] + [datetime.time(13, 30)]
    GROUPS = (5, 12, 19, 23)

    def test_a_groups_net_keeps_its_side_at_every_moment_of_the_day(self):
        from test_api_invariants import demo_at, data
        demos = [demo_at(m) for m in self.MOMENTS]
        for symbol in self.STOCKS:
            # Two replies of one moment tell the same row.
            self.assertEqual(data(demos[3], 'BU1-10002a', symbol, '1'), data(demos[3], 'BU1-10002a', symbol, '1'))
            sides = {}
            for moment, demo in zip(self.MOMENTS, demos):
                row = data(demo, 'BU1-10002a', symbol, '1')[0]
                for column in self.GROUPS:
                    net = int(row[column])
                    if net:
                        sides.setdefault(column, {}).setdefault(net > 0, []).append('%s %d' % (moment, net))
            for column, seen in sides.items():
                with self.subTest(symbol=symbol, column=column):
                    self.assertEqual(len(seen), 1, seen)


if __name__ == '__main__':
    unittest.main()
