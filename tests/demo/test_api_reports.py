"""The demo's fundamentals: one company model per stock, so that every data
set and valuation agrees with the others and from day to day; the one list
of convertible bonds behind every bond reply; the stock futures' quotes."""
import datetime
import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import make_demo, serve  # noqa: E402
import bonds  # noqa: E402
import market  # noqa: E402
import registry  # noqa: E402

registry.load_topics()
from api import reports  # noqa: E402

# Stocks of different kinds: large and small, a quarterly payer, a loss maker.
STOCKS = ('2330', '2317', '1101', '2603', '3008', '1312')


def rows(demo, set_id, *args):
    status, body = demo.data_set([set_id] + list(args))
    assert status == 200, (set_id, args, body)
    return json.loads(body)['Data']


def number(text):
    return float(text) if text not in ('', 'null') else 0.0


class CompanyModelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.demo = make_demo()
        cls.kinds = {s: cls.demo.fundamentals.company(s) for s in STOCKS}

    def test_the_kinds_of_company_are_there(self):
        companies = [c for c in self.kinds.values()]
        self.assertTrue(any(c.quarterly for c in companies))
        day = self.demo.last_bar_day()
        self.assertTrue(any(c.trailing_eps(day) < 0 for c in companies))

    def test_earnings_per_share_times_shares_is_the_net_income(self):
        for symbol, company in self.kinds.items():
            for row in rows(self.demo, 'BU25-15026a', symbol, '999'):
                with self.subTest(symbol=symbol, quarter=row[0]):
                    eps, parent = float(row[10]), float(row[47])
                    self.assertLessEqual(abs(eps * company.shares - parent), 0.005 * company.shares + 1)
                    # Book value per share times the shares is the equity.
                    self.assertLessEqual(abs(float(row[12]) * company.shares - float(row[45])),
                                         0.005 * company.shares + 1)
                    # Assets = liabilities + equity; capital = shares x par.
                    self.assertLessEqual(abs(float(row[1]) - float(row[34]) - float(row[45])), 2)
                    self.assertEqual(int(row[33]), company.shares * 10)
                    # Margins are of the quarter's revenue.
                    self.assertAlmostEqual(float(row[25]), float(row[14]) * 100 / float(row[13]), delta=0.01)

    def test_the_quarters_add_up(self):
        for symbol in STOCKS:
            quarters = rows(self.demo, 'BU25-15026a', symbol, '999')
            by_label = {r[0]: r for r in quarters}
            months = {r[0]: r for r in rows(self.demo, 'BU25-15027a', symbol, '999')}
            sums = {r[0]: r for r in rows(self.demo, 'BU1-10038a', symbol, '999')}
            for row in quarters:
                with self.subTest(symbol=symbol, quarter=row[0]):
                    y, q = int(row[0][:4]), int(row[0][4:])
                    # A quarter's revenue is its three months'.
                    self.assertEqual(int(row[13]), sum(int(months['%d%02d' % (y, m)][1])
                                                       for m in range(3 * q - 2, 3 * q + 1)))
                    # The year's earnings so far are its quarters'.
                    so_far = [by_label.get('%d%02d' % (y, k)) for k in range(1, q + 1)]
                    if all(so_far):
                        self.assertAlmostEqual(float(row[9]), sum(float(r[10]) for r in so_far), delta=0.005)
                    # Cash flows explain the change in cash.
                    self.assertLessEqual(abs(float(row[18]) + float(row[19]) + float(row[20]) - float(row[73])), 3)
                    # The four-quarter sums.
                    back = [by_label.get('%d%02d' % ((y, q - k) if q > k else (y - 1, q - k + 4))) for k in range(4)]
                    if all(back):
                        s = sums[row[0]]
                        self.assertLessEqual(abs(int(s[2]) - sum(int(r[13]) for r in back)), 4)
                        self.assertAlmostEqual(float(s[14]) / float(s[12]), sum(float(r[10]) for r in back),
                                               delta=0.03)

    def test_monthly_revenue_accumulates_and_recalls_the_year_before(self):
        months = {r[0]: r for r in rows(self.demo, 'BU25-15027a', '2330', '999')}
        for label, row in months.items():
            y, m = int(label[:4]), int(label[4:])
            earlier = ['%d%02d' % (y, k) for k in range(1, m + 1)]
            if all(e in months for e in earlier):
                self.assertEqual(int(row[2]), sum(int(months[e][1]) for e in earlier))
            if '%d%02d' % (y - 1, m) in months:
                original = int(months['%d%02d' % (y - 1, m)][1])
                # A month that restates the year before carries the new figure.
                expected = round(original * 1.02) if reports.revised(y, m) else original
                self.assertEqual(int(row[6]), expected)
        newest = sorted(months)[-1]
        self.assertEqual(newest, '202403')  # April's revenue is out on 10 May

    def test_dividends_pay_out_at_most_the_years_earnings(self):
        for symbol in STOCKS:
            quarters = {r[0]: r for r in rows(self.demo, 'BU25-15026a', symbol, '999')}
            daily = {r[0]: r for r in rows(self.demo, 'BU1-10001a', symbol, '5000')}
            for row in rows(self.demo, 'BU1-10011a', symbol, '999'):
                with self.subTest(symbol=symbol, year=row[0]):
                    groups = [row[1 + 8 * g:9 + 8 * g] for g in range(4)]
                    paid = [g for g in groups if g[1]]
                    self.assertTrue(paid)
                    cash = sum(float(g[3]) for g in paid)
                    self.assertGreater(cash, 0)
                    # Each quarter paid out of that quarter's earnings, the
                    # year's cash within the year's earnings per share.
                    for k, g in enumerate(groups, 1):
                        if g[1]:
                            label = '%s%02d' % (row[0], k)
                            self.assertLessEqual(float(g[3]), float(quarters[label][9]) + 1e-9)
                            self.assertGreater(g[1], '%s1231' % row[0] if k == 4 else label)
                    # The reference price is the close before the ex-dividend day less the cash.
                    for g in paid:
                        if g[5]:
                            before = max(d for d in daily if d < g[1])
                            self.assertAlmostEqual(float(g[5]), float(daily[before][6]) - float(g[3]), delta=0.005)

    def test_dividend_quarter_slots_are_whole_or_empty(self):
        # Slot k: announced, entitlement (ex-dividend), payment dates as
        # YYYYMMDD, the cash per share, ... ; a quarter without a dividend
        # leaves all eight cells empty. A yearly payer fills the fourth slot
        # only, a quarterly one every slot, a loss maker has no rows.
        import datetime
        filled = {}
        for symbol in STOCKS:
            for row in rows(self.demo, 'BU1-10011a', symbol, '999'):
                with self.subTest(symbol=symbol, year=row[0]):
                    self.assertEqual(len(row), 33)
                    for k in range(4):
                        slot = row[1 + 8 * k:9 + 8 * k]
                        if not any(slot):
                            continue
                        filled.setdefault(symbol, set()).add(k)
                        announced, entitled, paid = (datetime.datetime.strptime(t, '%Y%m%d') for t in slot[:3])
                        self.assertLess(announced, entitled)
                        self.assertLess(entitled, paid)
                        self.assertRegex(slot[3], r'^\d+\.\d\d$')
                        self.assertGreater(float(slot[3]), 0)
        self.assertEqual(filled['2330'], {3})
        self.assertEqual(filled['1101'], {0, 1, 2, 3})
        self.assertNotIn('1312', filled)
        self.assertEqual(rows(self.demo, 'BU1-10011a', '1312', '999'), [])

    def test_valuations_agree_with_the_days_close_and_the_reports(self):
        refresh = {r[0]: r for r in rows(self.demo, 'BU1-10009b')}
        for symbol in STOCKS:
            with self.subTest(symbol=symbol):
                close = float(rows(self.demo, 'BU1-10001a', symbol, '1')[-1][6])
                quarters = rows(self.demo, 'BU25-15026a', symbol, '4')
                eps = round(sum(float(r[10]) for r in quarters), 2)
                row = refresh[symbol]
                self.assertEqual(float(row[6]), eps)
                self.assertAlmostEqual(float(row[3]), round(close / eps, 2) if eps > 0 else 0, delta=0.01)
                self.assertAlmostEqual(float(row[5]), round(close / float(quarters[0][12]), 2), delta=0.01)
                selection = reports.selection_figures(self.demo, symbol)
                self.assertEqual(selection['PER'], row[3])
                self.assertEqual(selection['EPS'], row[6])
        # The stock list, the basics, the directors and the distribution
        # count the same shares.
        listed = {r[0]: r for r in rows(self.demo, 'BU25-14693b')}
        for symbol, company in self.kinds.items():
            self.assertEqual(int(listed[symbol][6]), company.shares)
            self.assertEqual(int(listed[symbol][7]), company.shares * 10)
            self.assertEqual(int(rows(self.demo, 'BU25-14681a', symbol, '1')[0][28]), company.shares)
            self.assertEqual(int(rows(self.demo, 'BU25-15030a', symbol, '1')[0][5]), company.shares)
            week = rows(self.demo, 'BU1-10013a', symbol, '1')[0]
            self.assertEqual(int(week[4]), company.shares)
            self.assertAlmostEqual(sum(float(week[6 + 3 * k]) for k in range(15)), company.shares, delta=1)
            for holder in rows(self.demo, 'BU1-10016a', symbol, '10'):
                self.assertAlmostEqual(float(holder[5]), int(holder[3]) * 100 / company.shares, delta=0.01)

    def test_a_quarter_reads_the_same_on_a_later_day(self):
        later = make_demo('2024-09-02 10:30')
        now = {r[0]: r for r in rows(self.demo, 'BU25-15026a', '2317', '999')}
        then = rows(later, 'BU25-15026a', '2317', '999')
        self.assertEqual([r[0] for r in then[:3]], ['202402', '202401', '202304'])
        for row in then:
            if row[0] in now:
                self.assertEqual(row, now[row[0]])
        self.assertEqual(rows(later, 'BU25-15027a', '2317', '999')[0][0], '202407')

    def test_etfs_and_indices_have_no_company_and_etfs_pay_distributions(self):
        self.assertEqual(rows(self.demo, 'BU25-15026a', '0050', '5'), [])
        self.assertEqual(rows(self.demo, 'BU25-15026a', 'Y9999', '5'), [])
        paid = rows(self.demo, 'BU1-10028a', '0056', '8')
        self.assertEqual(len(paid), 8)  # four a year
        self.assertTrue(all(float(r[4]) > 0 and r[1] > r[2] and r[3] > r[1] for r in paid))
        self.assertEqual(rows(self.demo, 'BU1-10028a', '00632R', '8'), [])
        self.assertEqual(self.demo.data_set(['BU25-15026a', 'NOPE', '5'])[0], 404)

    def test_distributions_do_not_depend_on_how_far_back_the_prices_were_asked(self):
        # A long K-line walks the prices back before the demo's first day;
        # the distributions and dividends asked after it are those of before.
        demo = make_demo()
        sets = [('BU1-10028a', '00878', '50'), ('BU1-10011a', '00878', '50'), ('BU1-10011a', '2330', '50')]
        before = [rows(demo, *s) for s in sets]
        for period in ('BU1-10001a', 'BU1-12181a', 'BU1-12179a'):
            self.assertTrue(rows(demo, period, '00878', '999'))
        self.assertEqual([rows(demo, *s) for s in sets], before)


class ReportCasesTest(unittest.TestCase):
    """The cases the report screen turns on, present on the demo's day."""
    @classmethod
    def setUpClass(cls):
        cls.demo = make_demo()

    def test_a_revised_month_empty_cells_a_dividend_ahead_and_null_counts(self):
        months = {r[0]: r for r in rows(self.demo, 'BU25-15027a', '2330', '999')}
        revised = [k for k, r in months.items()
                   if '%d%s' % (int(k[:4]) - 1, k[4:]) in months
                   and r[6] != months['%d%s' % (int(k[:4]) - 1, k[4:])][1]]
        self.assertIn('202403', revised)  # the newest month but one year of rows
        quarter = rows(self.demo, 'BU25-15026a', '2330', '1')[0]
        self.assertEqual((quarter[92], quarter[93]), ('', ''))
        # The 2023 dividend goes ex in July 2024, after the demo's day: no
        # reference price and no day count yet.
        year = rows(self.demo, 'BU1-10011a', '2330', '1')[0]
        self.assertEqual(year[0], '2023')
        self.assertGreater(year[26], '20240506')
        self.assertEqual((year[30], year[31]), ('', ''))
        # Distributions whose price has not come back read "null".
        for etf, ex in (('00878', '20240118'), ('00692', '20240418')):
            paid = {r[1]: r for r in rows(self.demo, 'BU1-10028a', etf, '50')}
            self.assertEqual(paid[ex][7], 'null', etf)
        # A fund's distributions also come by year, each in its quarter's group.
        fund = rows(self.demo, 'BU1-10011a', '0056', '2')
        self.assertEqual([r[0] for r in fund], ['2024', '2023'])
        self.assertEqual(fund[0][2], '20240118')
        self.assertEqual(fund[0][10], '20240418')
        self.assertEqual(fund[0][18], '')

    def test_quarterly_report_cases(self):
        # A company listed three quarters ago; two that report late.
        self.assertEqual(len(rows(self.demo, 'BU25-15026a', '1227', '999')), 3)
        self.assertEqual(len(rows(self.demo, 'BU1-10038a', '1227', '999')), 3)
        for symbol, ending in (('2049', '02'), ('2105', '04')):
            newest = rows(self.demo, 'BU25-15026a', symbol, '5')
            self.assertTrue(newest[0][0].endswith(ending), (symbol, newest[0][0]))
            self.assertEqual(rows(self.demo, 'BU1-10038a', symbol, '1')[0][0], newest[0][0])
        # Empty cells in the newest quarter, no receivables at all.
        gappy = rows(self.demo, 'BU25-15026a', '2376', '8')
        self.assertEqual([gappy[0][c] for c in (12, 22, 33, 47)], ['', '', '', ''])
        self.assertNotEqual(gappy[1][47], '')
        self.assertTrue(all(number(r[38]) == 0 for r in gappy))
        # No company basics; others have theirs with a par value.
        self.assertEqual(rows(self.demo, 'BU25-14681a', '2201', '5'), [])
        self.assertEqual(rows(self.demo, 'BU25-14681a', '2330', '1')[0][24], '10.0')
        # Twenty years of capital expenditure, the newest first: the years of
        # the statements, then earlier ones on the company's trend.
        years = rows(self.demo, 'BU25-15031a', '2330', '999')
        self.assertEqual([r[0] for r in years], [str(y) for y in range(2023, 2003, -1)])
        self.assertTrue(all(float(r[1]) < 0 for r in years))
        self.assertEqual(rows(self.demo, 'BU25-15031a', '2330', '20'), years)
        # The early years on the scale of the statements' full years.
        typical = sorted(-float(r[1]) for r in years[1:8])[3]
        self.assertTrue(all(0.1 < -float(r[1]) / typical < 10 for r in years[8:]), years)
        self.assertEqual(len(rows(self.demo, 'BU25-15031a', '2330', '5')), 5)


    def test_the_summary_rules_meet_their_cases(self):
        """The stock-selection summary's rules turn on: dividend years whose
        fourth group is empty (column 28), a year whose fourth quarter is not
        reported, an empty share capital (column 33) and a loss maker."""
        empty_fourth = [r for s in STOCKS for r in rows(self.demo, 'BU1-10011a', s, '99') if r[28] == '']
        self.assertTrue(empty_fourth)
        self.assertTrue(all(len(r) >= 33 for s in STOCKS for r in rows(self.demo, 'BU1-10011a', s, '99')))
        late = rows(self.demo, 'BU25-15026a', '2049', '8')
        years = rows(self.demo, 'BU1-10011a', '2049', '99')
        keys = {r[0] for r in late}
        self.assertTrue(any(y[0] + '04' not in keys for y in years[:1]) or not late[0][0].endswith('04'))
        self.assertEqual(rows(self.demo, 'BU25-15026a', '2376', '1')[0][33], '')
        day = self.demo.last_bar_day()
        losers = [s for s in STOCKS if self.demo.fundamentals.company(s).trailing_eps(day) < 0]
        self.assertTrue(losers)
        for symbol in losers:
            sums = rows(self.demo, 'BU1-10038a', symbol, '4')
            self.assertLess(float(sums[0][14]), 0)

class BondsAndFuturesTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_every_bond_reply_names_the_one_list_of_listed_bonds(self):
        listed = bonds.listed(self.demo.last_bar_day())
        codes = [b.code for b in listed]
        self.assertEqual(codes, ['26034', '26107', '26184'])  # 15131 and 15601 are issued in June 2024
        for bond in bonds.BONDS:
            self.assertEqual((len(bond.code), bond.code[:4]), (5, bond.stock))
            self.assertIn(bond.stock, self.demo.market.stocks)
        # The bond list and its details hold the issue still to list too.
        rows_ = rows(self.demo, 'BU1-10037b')
        self.assertEqual([r[0] for r in rows_], ['15131', '15601'] + codes)
        self.assertTrue(all(len(r) == 34 and r[1] == r[0][:4] and r[21] > r[19] > r[18] >= r[17] > r[16] > r[15]
                            for r in rows_))
        self.assertEqual([r[0] for r in rows(self.demo, 'BU1-14399b')], ['15131', '15601'] + codes)
        t = self.demo.texts
        overall = json.loads(serve(self.demo, 'POST', 'pelmoroApi/api/logic/overall')[1])['data']
        self.assertEqual([r[t[10001]] for r in overall], codes)
        today = json.loads(serve(self.demo, 'POST', 'pelmoroApi/api/logic/today/S1')[1])['data']
        self.assertEqual(sorted(r['historys'][0]['cbSymbol'] for r in today), codes)
        self.assertTrue(all(re.fullmatch(r'2024050609\d\d', r['historys'][0]['datetime']) for r in today))
        strategies = json.loads(serve(self.demo, 'POST', 'MarlowenApi/api/logic/strategy/A123')[1])['data']
        self.assertEqual(sorted(s[t[10001]] for s in strategies), codes)

    def test_the_bonds_calendar_keeps_their_terms_ahead_of_a_later_clock(self):
        """A client's clock runs on past the demo's fixed day: the listed
        issues are recent on the demo's day, whatever day that is, and one
        is still to list."""
        for clock in ('2024-05-06 10:30', '2026-12-17 10:30', '2031-02-28 10:30'):
            demo = make_demo(clock)
            day = demo.last_bar_day()
            listed = bonds.listed(day)
            self.assertEqual([b.code for b in listed], ['26034', '26107', '26184'], clock)
            for bond in listed:
                self.assertLessEqual(bond.issued, day - datetime.timedelta(days=bonds.SEASONED_DAYS))
                self.assertGreater(bond.issued, day - datetime.timedelta(days=bonds.SEASONED_DAYS + 366))
                self.assertEqual(bond.matures.year - bond.issued.year, bond.years)
                self.assertEqual((bond.issued.month, bond.issued.day), (bond.announced.month, bond.announced.day))
            self.assertEqual([b.code for b in bonds.pending(day)], ['15131', '15601'])
        # On the day the tests fix, the pending issue lists on its real day.
        make_demo()
        self.assertEqual(bonds.find('15601').issued, datetime.date(2024, 6, 24))

    def test_every_stock_future_quotes_off_its_stocks_price_by_its_basis(self):
        futures = {code: r['StockNo'] for code, r in self.demo.market.futures.items() if r['StockNo']}
        self.assertEqual(sorted(futures), ['CAF', 'CBF', 'CCF', 'CDF', 'CZF', 'DHF'])
        codes = sorted(futures)
        body = json.dumps({'codes': codes + ['TXF', 'NOPE']})
        data = json.loads(serve(self.demo, 'POST', 'nydra2-api/api/futures/stockFuturesMatch', body)[1])['data']
        self.assertEqual([e['symbol'] for e in data], [c + 'E4' for c in codes])  # May 2024
        match = json.loads(serve(self.demo, 'POST', 'nydra2-api/api/stock/match',
                                 json.dumps({'symbols': [futures[c] for c in codes]}))[1])['data']
        signs = {}
        for code, element, stock in zip(codes, data, match):
            fields = element['match'].split(',')
            self.assertGreaterEqual(len(fields), 9)
            # Its change is from its own close before: its stock's off by the basis.
            self.assertEqual(float(element['bullBearRefPx'].split(',')[2]),
                             market.future_price(code, float(stock['reference'])))
            price, spot = float(fields[0]), float(stock['price'])
            self.assertEqual(stock['match'].split(',')[0], stock['price'])
            self.assertEqual(element['spread'], '%.2f' % (price - spot))
            # Within one tick of the basis.
            self.assertAlmostEqual(price / spot - 1, market.FUTURE_BASIS[code], delta=0.006)
            signs[code] = (price > spot) - (price < spot)
        self.assertEqual(signs, {'CAF': 1, 'CBF': -1, 'CCF': signs['CCF'], 'CDF': 1, 'CZF': -1, 'DHF': -1})


if __name__ == '__main__':
    unittest.main()


class MarketPerTest(unittest.TestCase):
    """The index form of the net-profit set: one row per trading day, the
    first number over the second a market PER between 10 and 25 (in this
    market's stocks)."""

    @classmethod
    def setUpClass(cls):
        cls.demo = make_demo()

    def test_every_index_day_has_a_plausible_per(self):
        for symbol in ('Y9999', 'OTC99'):
            got = rows(self.demo, 'BU1-10017a', symbol, '60')
            with self.subTest(symbol=symbol):
                self.assertEqual(len(got), 60)
                dates = [row[0] for row in got]
                self.assertEqual(dates, sorted(dates, reverse=True))
                self.assertTrue(all(re.fullmatch(r'\d{8}', d) for d in dates))
                pers = [number(row[3]) / number(row[4]) for row in got]
                self.assertTrue(all(10 - 0.01 <= p <= 25 + 0.01 for p in pers), (min(pers), max(pers)))
                # It moves from day to day with the stocks' closes.
                self.assertGreater(len(set(pers)), 50)
                for row, per in zip(got, pers):
                    self.assertAlmostEqual(float(row[5]), per, delta=0.01)

    def test_the_days_match_the_index_k_line(self):
        bars = rows(self.demo, 'BU1-10001a', 'Y9999', '20')
        profits = {row[0] for row in rows(self.demo, 'BU1-10017a', 'Y9999', '20')}
        self.assertTrue({bar[0] for bar in bars} <= profits)
