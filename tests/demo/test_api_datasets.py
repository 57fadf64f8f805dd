"""The demo's indicator series, broker figures, product lists, groups, ETFs,
warrants and strategy sets."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import ROOT, make_demo  # noqa: E402
from market import read_table  # noqa: E402
import registry  # noqa: E402

registry.load_topics()


class Query:
    def __init__(self, query):
        self.query = query


def call(demo, method, path, query=None):
    found = registry.find_route(method, ['nydra2-api'] + path)
    assert found, path
    handler, rest, auth, _ = found
    assert auth
    return handler(demo, rest, Query(query or {}))


def data_set(demo, *parts):
    return demo.data_set(list(parts))


def body(reply):
    status, text = reply[:2]
    assert status == 200, reply
    return json.loads(text)


class DataSetTopicTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_indicator_rows_have_the_cells_the_record_reads_and_are_stable(self):
        rows = body(data_set(self.demo, 'BU1-12189a', '2330', '5'))['Data']
        self.assertEqual(len(rows), 5)
        self.assertTrue(all(len(r) == 33 and r[1] == '2330' for r in rows))
        self.assertEqual(rows, body(data_set(self.demo, 'BU1-12189a', '2330', '5'))['Data'])
        self.assertEqual(data_set(self.demo, 'BU1-12189a', 'NOPE', '5')[0], 404)
        self.assertEqual(data_set(self.demo, 'BU1-12189a', '2330', '0')[0], 404)

    def test_indicator_rows_carry_the_main_force_columns(self):
        rows = body(data_set(self.demo, 'BU1-12189a', '2330', '20'))['Data']
        for r in rows:
            self.assertTrue(-3000 <= int(r[5]) <= 3000 and -1500 <= int(r[6]) <= 1500)
            self.assertTrue(abs(float(r[8])) <= 100 and abs(float(r[10])) <= 100)  # the 5- and 20-day shares
        self.assertGreater(len({r[5] for r in rows}), 1)

    def test_index_series_treasury_and_fund_periods(self):
        rows = body(data_set(self.demo, 'BU1-10003a', 'GB999', '7'))['Data']
        self.assertEqual(len(rows), 7)
        self.assertTrue(all(len(r) == 7 for r in rows))
        treasury = body(data_set(self.demo, 'BU1-10040b'))['Data']
        self.assertTrue(treasury and all(len(r) == 6 for r in treasury))
        # The funds that hold a stock: 0050 and 006208 where their holdings
        # name it, with the lots those give, and two other funds for any
        # listed stock; none for what no fund holds.
        held = [r[2] for r in body(data_set(self.demo, 'BU1-10010a', '0050', '1'))['Data']]
        holdings = {r[2]: r[6] for r in body(data_set(self.demo, 'BU1-10010a', '0050', '1'))['Data']}
        unheld = next(no for no, r in sorted(self.demo.market.stocks.items())
                      if r.get('IsETF') != '1' and r.get('IndustryName') and no not in held
                      and no not in self.demo.market.emerging)
        for symbol, names in ((held[0], ['元大台灣50', '富邦台50', '群益<成長>&收益基金', '統一基金5號']),
                              (unheld, ['群益<成長>&收益基金', '統一基金5號']), ('0050', []), ('7402', [])):
            with self.subTest(symbol=symbol):
                funds = body(data_set(self.demo, 'BU1-10032a', symbol, '1'))['Data']
                self.assertEqual([r[0] for r in funds], ['202403'] * len(names) + ['202402'] * len(names))
                self.assertEqual([r[1] for r in funds[:len(names)]], names)
                for r in funds:
                    if r[1] == '元大台灣50':
                        self.assertEqual(r[2], holdings[symbol])
        # One fund name carries markup the client has to escape.
        self.assertTrue(any('<' in r[1] and '&' in r[1] for r in body(data_set(self.demo, 'BU1-10032a', held[0], '1'))['Data']))

    def test_broker_figures(self):
        top = body(call(self.demo, 'POST', ['api', 'broker', 'buysellTop15', '2330'], {'days': '20'}))
        self.assertEqual((len(top['buyTop15']), len(top['sellTop15'])), (15, 15))
        # Every broker the demo names is one of media/broker.txt.
        known = set()
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'media', 'broker.txt'),
                  encoding='utf-8') as f:
            for line in f.read().splitlines()[1:]:
                known.add(line.split('\t')[2])
        ids = {r['broker_id'] for r in top['buyTop15'] + top['sellTop15']}
        self.assertTrue(ids <= known, ids - known)
        # Each side ranked by its net, the largest first, every net at least
        # a lot, a branch on one side only.
        for days in ('1', '20', '240'):
            top = body(call(self.demo, 'POST', ['api', 'broker', 'buysellTop15', '2330'], {'days': days}))
            buys = [int(r['total']) for r in top['buyTop15']]
            sells = [int(r['total']) for r in top['sellTop15']]
            self.assertEqual(buys, sorted(buys, reverse=True), days)
            self.assertEqual(sells, sorted(sells), days)
            self.assertTrue(all(n >= 1000 for n in buys) and all(n <= -1000 for n in sells), (buys, sells))
            for r in top['buyTop15'] + top['sellTop15']:
                self.assertEqual(int(r['buy_volume']) - int(r['sell_volume']), int(r['total']))
            self.assertEqual([r['rownum'] for r in top['buyTop15']], [str(k) for k in range(1, 16)])
            self.assertFalse({r['broker_id'] for r in top['buyTop15']} & {r['broker_id'] for r in top['sellTop15']})
        daily = body(call(self.demo, 'POST', ['api', 'broker', 'dailyByBroker', '2330'], {'brokerId': '9200'}))
        self.assertEqual(len(daily), 20)
        self.assertTrue(all(r['broker_id'] == '9200' for r in daily))
        latest = body(call(self.demo, 'POST', ['api', 'broker', 'latestTop10'], {'brokerId': '9200'}))
        self.assertEqual((len(latest['buyTop10']), len(latest['sellTop10'])), (10, 10))
        # The broker page names a branch by its caption, code, blank and name;
        # a date range gives the trading days inside it.
        named = body(call(self.demo, 'POST', ['api', 'broker', 'latestTop10'], {'brokerId': '9200 凱基'}))
        self.assertEqual(named, latest)
        days = sorted(r['date'] for r in daily)
        ranged = body(call(self.demo, 'POST', ['api', 'broker', 'dailyByBroker', '2330'],
                           {'brokerId': '9200 凱基', 'startDate': days[5], 'endDate': days[-3]}))
        self.assertEqual(sorted(r['date'] for r in ranged), days[5:-2])
        self.assertTrue(all(r['broker_id'] == '9200' for r in ranged))

    def test_branch_average_prices_lie_within_what_the_stock_traded_at(self):
        # 2412 trades a quarter above its base price at this clock, 4904 a
        # fifth below: prices made up around any fixed level fall outside.
        for symbol in ('2330', '2412', '4904'):
            bars = {b[0].strftime('%Y%m%d'): b for b in self.demo.market.daily_bars(symbol, self.demo.last_bar_day(), 20)}
            low, high = min(b[4] for b in bars.values()), max(b[3] for b in bars.values())
            top = body(call(self.demo, 'POST', ['api', 'broker', 'buysellTop15', symbol], {'days': '20'}))
            for row in top['buyTop15'] + top['sellTop15']:
                for key in ('avg_price', 'buy_avg_price', 'sell_avg_price'):
                    self.assertTrue(low <= float(row[key]) <= high, (symbol, key, row[key], low, high))
            daily = body(call(self.demo, 'POST', ['api', 'broker', 'dailyByBroker', symbol], {'brokerId': '9200'}))
            for row in daily:
                bar = bars[row['date']]
                self.assertTrue(bar[4] <= float(row['avg_price']) <= bar[3], (symbol, row['date'], row['avg_price']))

    def test_a_branchs_daily_rows_tell_shares_as_the_top_fifteen_do(self):
        # The broker page divides both replies' volumes by 1000 for its lots:
        # a row's value is its shares at its average price, and the day's
        # shares stay within the stock's.
        for symbol in ('2330', '7402'):
            bars = {b[0].strftime('%Y%m%d'): b for b in self.demo.daily_bars(symbol, 20)}
            daily = body(call(self.demo, 'POST', ['api', 'broker', 'dailyByBroker', symbol], {'brokerId': '9200'}))
            top = body(call(self.demo, 'POST', ['api', 'broker', 'buysellTop15', symbol], {'days': '1'}))
            for row in daily + top['buyTop15'] + top['sellTop15']:
                for side in ('buy', 'sell'):
                    shares, price = int(row[side + '_volume']), float(row[side + '_avg_price'])
                    self.assertAlmostEqual(float(row[side + '_amount']), shares * price, delta=shares * 0.005 + 1,
                                           msg=(symbol, side, row))
            lots = sum(int(r['buy_volume']) for r in daily) // 1000
            self.assertGreater(lots, 0, symbol)
            for row in daily:
                day_shares = bars[row['date']][6] * (1 if symbol in self.demo.market.emerging else 1000)
                self.assertLessEqual(int(row['buy_volume']) + int(row['sell_volume']), day_shares, (symbol, row))

    def test_product_lists_and_cowbear_types(self):
        taiex = body(call(self.demo, 'GET', ['api', 'zentrik', 'taiexLong']))['symbols']
        self.assertEqual(len(taiex), 10)
        self.assertTrue(all(s in self.demo.market.stocks for s in taiex))
        cowbear = body(call(self.demo, 'GET', ['api', 'strategy', 'cowbear', 'type', '206']))['data']
        self.assertEqual(len([e for e in cowbear if 'symbol' in e]), 8)
        # Three stocks carry both types; the other five of 202 are its own.
        both = body(call(self.demo, 'GET', ['api', 'strategy', 'cowbear', 'type', '202']))['data']
        types206 = {e['symbol'] for e in cowbear if 'symbol' in e}
        types202 = [e['symbol'] for e in both if 'symbol' in e]
        self.assertEqual(len(types202), 8)
        self.assertEqual(len(set(types202) & types206), 3)
        self.assertEqual(body(call(self.demo, 'GET', ['api', 'strategy', 'cowbear', 'type', '999']))['data'], [])

    def test_groups_concepts_etfs_and_warrants(self):
        groups = body(call(self.demo, 'GET', ['api', 'sc', 'groupShares']))['datas']
        self.assertEqual(len(groups), 3)
        members = body(call(self.demo, 'GET', ['api', 'sc', 'conceptSymbol', 'AI 伺服器']))['data']
        self.assertEqual(members[0]['stockNo'], '2330')
        equity = body(call(self.demo, 'GET', ['api', 'sc', 'etf', 'equity', '0050']))['data']
        self.assertEqual([g['sort'] for g in equity], ['1', '2', '3'])
        firsts = [{e['stock_code'] for e in g['list'] if 'stock_code' in e} for g in equity[:2]]
        self.assertNotEqual(firsts[0], firsts[1])
        # The funds with holdings are hot, 0050 also chosen; 006208's rows
        # carry no industry.
        etfs = {e['etf_id']: e for e in body(call(self.demo, 'GET', ['api', 'sc', 'etf']))['data']}
        self.assertEqual((etfs['0050']['is_hot'], etfs['0050']['is_captain_choose']), ('1', '1'))
        self.assertEqual(etfs['006208']['is_hot'], '1')
        rows = body(data_set(self.demo, 'BU1-10010a', '006208', '1'))['Data']
        self.assertTrue(rows and all(r[4] == '' for r in rows))
        # Two of the funds holding a stock of 0050 are in etf.txt, the others not.
        names = {r['Name'] for r in read_table(os.path.join(ROOT, 'media', 'etf.txt'))}
        held = body(data_set(self.demo, 'BU1-10010a', '0050', '1'))['Data'][0][2]
        funds = body(data_set(self.demo, 'BU1-10032a', held, '1'))['Data']
        self.assertEqual(len({r[1] for r in funds if r[1] in names}), 2)
        warrants = body(call(self.demo, 'GET', ['api', 'warrant', 'iss', 'symbol', '2330']))['data']
        self.assertEqual(len(warrants), 6)

    def test_net_sets_split_by_side(self):
        rows = body(call(self.demo, 'GET', ['api', 'strategy', 'NYDS-10024b']))['Data']
        self.assertEqual({r[3] for r in rows}, {'B', 'S', 'b', 'BS'})
        self.assertTrue(all(len(r) == 9 for r in rows))

    def test_net_sets_are_rankings(self):
        # The client shows each side in the order received: net lots, largest
        # first.
        for code in ('NYDS-10024b', 'NYDS-10025b'):
            rows = body(call(self.demo, 'GET', ['api', 'strategy', code]))['Data']
            for side in ('B', 'S'):
                with self.subTest(code=code, side=side):
                    lots = [int(r[4]) for r in rows if r[3] == side]
                    self.assertGreater(len(lots), 1)
                    self.assertEqual(lots, sorted(lots, reverse=True))

    def test_directors_rows_and_company_basics(self):
        stocks = self.demo.market.stocks
        for symbol in ('2330', '2317'):
            with self.subTest(symbol=symbol):
                # Directors, foreign, investment trusts, dealers and all the
                # shares, as integers; the three groups hold less than all.
                row = body(data_set(self.demo, 'BU25-15030a', symbol, '1'))['Data'][0]
                cells = [int(c) for c in row[1:6]]
                self.assertGreater(cells[4], sum(cells[1:4]))
                self.assertTrue(all(c >= 0 for c in cells))
                basics = body(data_set(self.demo, 'BU25-14681a', symbol, '1'))['Data'][0]
                self.assertEqual(len(basics), 30)
                self.assertEqual(float(basics[24]), 10.0)
                self.assertEqual(int(basics[28]), cells[4])
                # People carry markup characters the client must escape.
                self.assertIn('<', basics[7])
                self.assertTrue(basics[8] or basics[9])
                # The transfer agent and every linked code are listed stocks.
                self.assertIn(basics[13].split(' ')[0], stocks)
                for cell in (19, 20, 21):
                    self.assertTrue(all(code in stocks for code in basics[cell].split(',') if code))
                self.assertTrue(basics[21])

    def test_shareholding_weeks_holders_and_pledges(self):
        for symbol in ('2330', '2317'):
            with self.subTest(symbol=symbol):
                # Weekly distribution rows on the weekly bars' dates; the
                # fifteen levels add up to all the shares and all the holders.
                weeks = body(data_set(self.demo, 'BU1-10013a', symbol, '8'))['Data']
                self.assertEqual(len(weeks), 8)
                # (The insiders' weeks are found by their bars' dates; the
                # distribution's by their weeks, the quotes' day's among them.)
                bars = [r[0] for r in body(data_set(self.demo, 'BU1-12181a', symbol, '8'))['Data']]
                insiders = body(data_set(self.demo, 'BU25-15030a', symbol, '8'))['Data']
                self.assertEqual([w[0] for w in insiders], bars)
                self.assertEqual([w[0] for w in weeks], ['20240506'] + bars[:-1])
                self.assertEqual([w[0] for w in weeks], sorted((w[0] for w in weeks), reverse=True))
                for week in weeks:
                    self.assertEqual(len(week), 51)
                    self.assertAlmostEqual(sum(float(week[6 + 3 * k]) for k in range(15)), int(week[4]), delta=1)
                    self.assertEqual(sum(int(week[5 + 3 * k]) for k in range(15)), int(week[3]))
                    self.assertAlmostEqual(sum(float(week[7 + 3 * k]) for k in range(15)), 100, delta=0.01)
                # Both holder sets list the same ten holders by key; the
                # second carries the change, one of them new ("新進").
                first = body(data_set(self.demo, 'BU1-10016a', symbol, '10'))['Data']
                second = body(data_set(self.demo, 'BU1-10020a', symbol, '10'))['Data']
                self.assertEqual(len(first), 10)
                self.assertEqual([r[2] for r in first], [r[2] for r in second])
                self.assertEqual(len({r[2] for r in first}), 10)
                self.assertRegex(first[0][0], r'^\d{4}/\d{2}/\d{2}$')
                changes = [r[4] for r in second]
                self.assertEqual(changes.count('新進'), 1)
                self.assertTrue(all(c == '新進' or c.lstrip('-').isdigit() for c in changes))
                self.assertTrue(any(('<' in r[1] and '&' in r[1]) for r in first))
                # Directors: month, title, name, shares and part, pledges
                # and part, the change ("新任" once) and its part.
                pledges = body(data_set(self.demo, 'BU1-10035a', symbol, '1'))['Data']
                self.assertGreaterEqual(len(pledges), 5)
                for row in pledges:
                    self.assertEqual(len(row), 9)
                    self.assertRegex(row[0], r'^\d{6}$')
                    self.assertTrue(row[3].isdigit() and row[5].isdigit())
                    float(row[4]), float(row[6])
                self.assertEqual([r[7] for r in pledges].count('新任'), 1)
                self.assertTrue(any(r[7] not in ('新任', '0') for r in pledges))


if __name__ == '__main__':
    unittest.main()
