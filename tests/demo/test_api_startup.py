"""The demo's start-up data: data sets with plausible rows, broker ids and
tags, the volume ranking, large trading power and the last average volume."""
import datetime
import json
import unittest

from test_service import make_demo
import bonds
import registry
from api import startup


class StartupDataTest(unittest.TestCase):
    def setUp(self):
        registry.load_topics()
        self.demo = make_demo()

    def rows(self, set_id, *args):
        status, body = self.demo.data_set([set_id] + list(args))
        self.assertEqual(status, 200, body)
        return json.loads(body)['Data']

    def test_start_up_sets_name_listed_stocks(self):
        stocks = self.demo.market.stocks
        for set_id in ('BU1-12734b', 'BU1-12995b', 'BU1-12735b', 'BU1-13277b', 'D6-12981b', 'BU1-14955b'):
            rows = self.rows(set_id)
            self.assertTrue(rows, set_id)
            for row in rows:
                self.assertTrue(row[0] in stocks, (set_id, row[0]))
                self.assertEqual(row[1], stocks[row[0]]['Name'])
        self.assertTrue(all(len(r) >= 10 for r in self.rows('BU25-14693b')))
        self.assertEqual(len(self.rows('BU1-10009b')), len(stocks))
        self.assertEqual([r[0] for r in self.rows('BU1-10009b', '2330')], ['2330'])

    def test_stock_classes_carry_each_stocks_listing_and_etf_mark(self):
        # The client reads row[3] as the listing and row[4] as the ETF mark.
        stocks = self.demo.market.stocks
        rows = self.rows('BU25-15023b')
        self.assertEqual(len(rows), len(stocks))
        for row in rows:
            self.assertEqual(len(row), 5, row)
            self.assertEqual(row[3], stocks[row[0]]['IsListed'] or '0')
            self.assertEqual(row[4], stocks[row[0]]['IsETF'] or '0')
        self.assertIn('1', {r[3] for r in rows})

    def test_futures_list_rows_give_code_stock_code_stock_name_and_name(self):
        # The client rewrites future.txt from these columns in this order.
        rows = self.rows('E4-13028b')
        futures = self.demo.market.futures
        self.assertEqual(sorted(r[0] for r in rows), sorted(futures))
        for row in rows:
            f = futures[row[0]]
            self.assertEqual(row, [f['Code'], f['StockNo'], f['StockName'], f['Name']])
        stock_futures = [r for r in rows if r[1]]
        self.assertTrue(stock_futures)
        self.assertTrue(all(r[1] in self.demo.market.stocks for r in stock_futures))

    def test_bond_rows_are_long_enough_and_details_name_the_bonds(self):
        bonds = self.rows('BU1-10037b')
        self.assertTrue(all(len(r) == 34 for r in bonds))
        details = self.rows('BU1-14399b')
        self.assertEqual({r[0] for r in details}, {r[0] for r in bonds})
        self.assertTrue(all(len(r) >= 21 for r in details))
        # Dates come in the one form the client compares with its bars.
        for row in bonds:
            for cell in (row[15], row[16], row[19], row[21]):
                self.assertRegex(cell, r'^\d{4}-\d{2}-\d{2}$')
        # The issue amount: hundred millions in the list, thousands in the
        # details (長榮四 issued NT$5 billion).
        listed = {r[0]: r for r in bonds}
        detailed = {r[0]: r for r in details}
        for code, row in listed.items():
            self.assertEqual(int(row[6]) * 100000, int(detailed[code][20]), code)
        self.assertEqual(listed['26034'][6], '50')

    def test_each_bonds_stop_of_conversion_spans_its_stocks_ex_dividend_date(self):
        # Cells 32-33: the stop around an ex-dividend date of the bond's
        # stock, between its listing and its last day of conversion; the
        # one running or coming, else the latest.
        day = self.demo.last_bar_day()
        for row in self.rows('BU1-10037b'):
            bond = bonds.find(row[0])
            company = self.demo.fundamentals.company(bond.stock)
            ex_dates = [d.ex_date for d in company.dividends_seen(day)] if company else []
            if not row[32]:
                self.assertEqual(row[33], '', row[0])
                self.assertFalse([ex for ex in ex_dates if bond.issued < ex < bond.conversion_stop()], row[0])
                continue
            first, last = (datetime.date.fromisoformat(c) for c in row[32:34])
            self.assertTrue(bond.issued <= first < last < bond.conversion_stop(), row)
            self.assertTrue(any(first < ex < last for ex in ex_dates), row)
        self.assertTrue(any(r[32] for r in self.rows('BU1-10037b')))

    def test_broker_ids_and_tags(self):
        status, body = startup.broker_ids(self.demo, [], None)
        ids = json.loads(body)['data']
        self.assertIn('9800-元大', ids)
        codes = {i[:4] for i in ids}
        status, body = startup.broker_tags(self.demo, [], None)
        tags = json.loads(body)['data']
        self.assertEqual([t['name'] for t in tags], [self.demo.texts[1801 + i] for i in range(6)])
        for t in tags:
            self.assertTrue(set(t['brokers']) <= codes)

    def test_large_trading_minutes_and_average_volume(self):
        status, body = startup.large_trading_power(self.demo, ['2330'], None)
        reply = json.loads(body)
        medium = reply[self.demo.texts[161]]
        # 09:00 to 10:29 under the fixed clock of 10:30.
        self.assertEqual((medium[0]['hhmm'], medium[-1]['hhmm'], len(medium)), ('0900', '1029', 90))
        self.assertIn(self.demo.texts[167], reply)
        self.assertEqual(startup.last_average_volume(self.demo, ['9999'], None)[0], 404)
        volume = json.loads(startup.last_average_volume(self.demo, ['2330'], None)[1])
        self.assertEqual(volume['symbol'], '2330')

    def test_volume_ranking_names_stock_futures(self):
        status, body = startup.volume_ranking(self.demo, [], None)
        for element in json.loads(body)['data']:
            self.assertIn(element['stock'], self.demo.market.stocks)


if __name__ == '__main__':
    unittest.main()
