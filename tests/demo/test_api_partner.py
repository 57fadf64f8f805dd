"""The demo's partner, industry-analysis, stock-selection, lecturer, back-office
and trade-state replies."""
import base64
import datetime
import gzip
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import arm, make_demo, request, serve  # noqa: E402
import envelope  # noqa: E402
import orders  # noqa: E402
import registry  # noqa: E402

registry.load_topics()


def sign_in(demo):
    status, reply = request(demo, 'KXM_O_01', [('account', '0912345678'), ('pwd', 'demo1234'), ('productId', 'p')])
    assert reply['result'] == '0', reply
    return reply['memberToken']


def plain_form(demo, txid, fields, device='M', unflagged=()):
    triples = [('deviceToken', '', True), ('deviceUUID', 'uuid-1', True), ('deviceType', device, True)]
    triples += [(k, v, k not in unflagged) for k, v in fields]
    payload = envelope.encipher(demo.cut, txid, envelope.payload_json(demo.cut, txid, triples, quote_all=False))
    return {'txid': txid, 'data': payload}


def plain_call(demo, service, txid, fields, device='M', unflagged=()):
    return demo.plain_request(service, plain_form(demo, txid, fields, device, unflagged))


def inner(reply):
    status, body = reply
    assert status == 200, reply
    return json.loads(json.loads(body)['response_data'])


class PartnerTopicTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()
        self.token = sign_in(self.demo)

    def test_lists_and_surges_name_real_stocks(self):
        stocks = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_118', [('memberToken', self.token)]))['stocks']
        self.assertEqual(len(stocks), 6)
        self.assertTrue(all(s['stock_no'] in self.demo.market.stocks for s in stocks))
        surges = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_98', [('memberToken', self.token),
                                                                        ('stockNo', '2330')]))['stocks']
        self.assertEqual([s['stockNo'] for s in surges], ['2330'] * 3)

    def test_treasure_lists_carry_a_date_and_a_clock(self):
        for txid in ('PN_O_120', 'PN_O_121'):
            stocks = inner(plain_call(self.demo, 'PlendorApi', txid, [('memberToken', self.token)]))['stocks']
            self.assertTrue(stocks)
            for s in stocks:
                # The list splits it: the date is the first ten characters,
                # the clock from the twelfth on.
                self.assertRegex(s['time'], r'^\d{4}/\d{2}/\d{2} (09|1[0-2]):[0-5]\d$')
                self.assertIn(s['stockNo'], self.demo.market.stocks)

    def test_treasure_history_without_a_stock_covers_both_lists_on_earlier_days(self):
        rows = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_122', [('memberToken', self.token),
                                                                       ('stockNo', '')]))['stocks']
        today = self.demo.last_bar_day().strftime('%Y/%m/%d')
        listed = set()
        for txid in ('PN_O_120', 'PN_O_121'):
            listed |= {s['stockNo'] for s in inner(plain_call(self.demo, 'PlendorApi', txid,
                                                              [('memberToken', self.token)]))['stocks']}
        self.assertEqual({r['stockNo'] for r in rows}, listed)
        self.assertTrue(all(r['time'][:10] < today for r in rows))
        one = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_122', [('memberToken', self.token),
                                                                      ('stockNo', '2330')]))['stocks']
        self.assertEqual({r['stockNo'] for r in one}, {'2330'})

    def test_comparison_series_inflate_and_the_bomb_is_large(self):
        reply = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_129', [('memberToken', self.token),
                                                                        ('stockNo', '2330')]))
        series = json.loads(gzip.decompress(base64.b64decode(reply['data'])))['stocks']
        self.assertEqual(len(series), 5)
        for kind, check in (('bomb', lambda r: self.assertLess(len(r['data']), 1 << 20)),
                            ('nodata', lambda r: self.assertNotIn('data', r)),
                            ('baddata', lambda r: self.assertEqual(r['data'], 'not base64 gzip'))):
            self.assertEqual(arm(self.demo, 'PlendorApi/dataTransNoAes.do/PN_O_130', kind)[0], 200)
            form = plain_form(self.demo, 'PN_O_130', [('memberToken', self.token), ('stockNo', '2330')])
            check(inner(serve(self.demo, 'POST', 'PlendorApi/dataTransNoAes.do', form=form)))
        # Kinds of their own belong to their paths.
        self.assertEqual(arm(self.demo, 'PlendorApi/dataTransNoAes.do/PN_O_126', 'bomb')[0], 400)

    def test_volume_averages_are_in_the_scale_of_the_stocks_own_minutes(self):
        """The chart floors its minute-volume axis on the largest average: an
        average far above the stock's minute volumes leaves its bars flat."""
        for symbol in ('2330', '2603'):
            reply = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_126', [('memberToken', self.token),
                                                                            ('stockNo', symbol)]))
            entries = reply['volumeAvg'].split(',')
            self.assertEqual(len(entries), 270)
            self.assertEqual(entries[0].split('_')[0], '0900')
            averages = [float(e.split('_')[1]) for e in entries]
            found = registry.find_route('GET', ['nydra2-api', 'api', 'stock', 'mk', symbol])
            handler, rest = found[0], found[1]
            status, body = handler(self.demo, rest, registry.Request('GET', {}, {}, '', {}))
            self.assertEqual(status, 200)
            bars = [int(b['volume']) for b in json.loads(body)['data']]
            self.assertTrue(bars, symbol)
            self.assertLess(max(averages), 2 * max(bars), symbol)
            self.assertGreater(sum(averages) / len(averages), 0.5 * sum(bars) / len(bars), symbol)

    def test_unknown_members_and_a_sign_in_again(self):
        self.assertEqual(inner(plain_call(self.demo, 'PlendorApi', 'PN_O_126', [('memberToken', 'nobody'),
                                                                                 ('stockNo', '2330')]))['result'],
                         '9205')
        arm(self.demo, 'PlendorApi/stringTransNoAes.do/PN_O_101', 'signin')
        form = plain_form(self.demo, 'PN_O_101', [('memberToken', self.token)])
        self.assertEqual(inner(serve(self.demo, 'POST', 'PlendorApi/stringTransNoAes.do', form=form))['result'], '911')
        self.assertEqual(inner(serve(self.demo, 'POST', 'PlendorApi/stringTransNoAes.do', form=form))['result'], '0')

    def test_condition_lists_meet_the_treasure_list(self):
        treasure = {r['stockNo'] for r in inner(plain_call(self.demo, 'PlendorApi', 'PN_O_120',
                                                           [('memberToken', self.token)]))['stocks']}
        for txid in ('PN_O_20', 'PN_O_24'):
            form = plain_form(self.demo, txid, [('memberToken', self.token)])
            rows = inner(serve(self.demo, 'POST', 'PlendorApi/stringTransNoAes.do', form=form))['stocks']
            self.assertEqual(len(rows), 6)
            for row in rows:
                self.assertIn(row['stock_no'], self.demo.market.stocks)
        form = plain_form(self.demo, 'PN_O_20', [('memberToken', self.token)])
        rows = inner(serve(self.demo, 'POST', 'PlendorApi/stringTransNoAes.do', form=form))['stocks']
        self.assertTrue(treasure & {r['stock_no'] for r in rows})

    def test_tactics_round_trip(self):
        text = json.dumps([{'uid': 'u1', 'name': '突破', 'tactics': '1,2'}], ensure_ascii=False)
        self.assertEqual(inner(plain_call(self.demo, 'PlendorApi', 'PN_O_138',
                                          [('memberUid', '100001'), ('strategy', text)],
                                          unflagged=('strategy',)))['result'], '0')
        loaded = inner(plain_call(self.demo, 'PlendorApi', 'PN_O_137', [('memberUid', '100001')]))
        self.assertEqual(json.loads(loaded['strategy']), json.loads(text))

    def test_saved_tactics_outlive_a_restart_and_none_saved_has_no_text(self):
        import tempfile
        member = [('memberUid', '100001')]
        with tempfile.TemporaryDirectory() as state:
            self.demo.state_dir = state
            self.assertNotIn('strategy', inner(plain_call(self.demo, 'PlendorApi', 'PN_O_137', member)))
            text = '[{"uid":"1","name":"a\\\"b","tactics":"101,205"}]'
            self.assertEqual(inner(plain_call(self.demo, 'PlendorApi', 'PN_O_138', member + [('strategy', text)],
                                              unflagged=('strategy',)))['result'], '0')
            again = make_demo()
            again.state_dir = state
            self.assertEqual(json.loads(inner(plain_call(again, 'PlendorApi', 'PN_O_137', member))['strategy']),
                             json.loads(text))

    def quom(self, txid, fields, demo=None):
        demo = demo or self.demo
        token = self.token if demo is self.demo else sign_in(demo)
        return inner(plain_call(demo, 'AltavoApi', txid, [('memberToken', token)] + fields,
                                unflagged=('memberId', 'condition')))

    def test_condition_catalogue_has_groups_units_and_a_condition_without_a_value(self):
        conditions = self.quom('AV_O_101', [])['condition']
        self.assertGreaterEqual(len({c['category'][0] for c in conditions}), 3)
        self.assertTrue(any(c['show_limit'] for c in conditions if c['show_data'] == '1'))
        self.assertTrue(any(not c['show_limit'] for c in conditions if c['show_data'] == '1'))
        self.assertEqual([c['show_data'] for c in conditions].count('0'), 1)
        for c in conditions:
            if c['show_data'] == '1':
                self.assertIn(c['default_limit'], c['data_limit'].split(','))

    def test_strategy_triggers_are_the_asked_stocks_at_each_days_close(self):
        for symbol in ('2330', '0050'):
            for txid, fields in (('AV_O_104', []), ('AV_O_78', [('type', '2')])):
                rows = self.quom(txid, fields + [('stockNo', symbol)])['stocks']
                self.assertEqual(len(rows), 3)
                for row in rows:
                    self.assertEqual(row['symbol'], symbol)
                    day = datetime.date.fromisoformat(row['datetime'][:10])
                    bar = self.demo.daily_bars(symbol, 1, day)[-1]
                    self.assertEqual(bar[0], day)
                    self.assertEqual(float(row['closePrice']), round(bar[5], 2), (symbol, row))
                    self.assertAlmostEqual(float(row['pxSpread']), bar[5] - bar[1], places=2)

    def test_stock_selection_tactics_save_list_delete_and_outlive_a_restart(self):
        import tempfile
        member = [('memberId', '100001')]
        with tempfile.TemporaryDirectory() as state:
            self.demo.state_dir = state
            listed = self.quom('AV_O_102', member)['tactics']
            self.assertEqual([t['id'] for t in listed], ['t1'])
            # An empty id makes a new tactic; the condition text goes in as a
            # raw array and comes back as catalogue records with the value.
            condition = '[{ "id":"c1","val":"100"},{ "id":"c2","val":""},{ "id":"gone","val":"1"}]'
            saved = self.quom('AV_O_61', member + [('tacticsId', ''), ('tacticsName', '突破 "A"'),
                                                   ('condition', condition)])
            self.assertEqual((saved['result'], saved['tacticsId']), ('0', 't2'))
            listed = self.quom('AV_O_102', member)['tactics']
            self.assertEqual([t['id'] for t in listed], ['t1', 't2'])
            t2 = listed[1]
            self.assertEqual(t2['title'], '突破 "A"')
            self.assertEqual([(c['id'], c['default_limit']) for c in t2['condition']],
                             [('c1', '100'), ('c2', ''), ('gone', '1')])
            self.assertEqual(t2['condition'][0]['title'], '股價高於')
            # Saved again under its id: replaced, not added.
            self.quom('AV_O_61', member + [('tacticsId', 't2'), ('tacticsName', 'B'), ('condition', '[]')])
            self.assertEqual(self.quom('AV_O_102', member)['tactics'][1]['condition'], [])
            self.assertEqual(self.quom('AV_O_62', member + [('tacticsId', 't1')])['result'], '0')
            # A restarted service reads them back from its state folder.
            again = make_demo()
            again.state_dir = state
            self.assertEqual([(t['id'], t['title']) for t in self.quom('AV_O_102', member, again)['tactics']],
                             [('t2', 'B')])

    def test_stock_selection_tactics_refuse_another_member_and_a_text_that_is_no_array(self):
        for fields in ([('memberId', 'other')], []):
            self.assertEqual(self.quom('AV_O_102', fields)['result'], '9205')
        member = [('memberId', '100001')]
        # A value that only starts with "[" travels quoted and is refused as
        # a condition text: it never adds members of its own.
        hostile = '[],"memberId":"other"'
        self.assertNotIn('"condition":[', envelope.payload_json(self.demo.cut, 'AV_O_61',
                                                                [('condition', hostile, False)], quote_all=False))
        reply = self.quom('AV_O_61', member + [('tacticsId', ''), ('tacticsName', 'x'), ('condition', hostile)])
        self.assertEqual(reply['result'], '9207')
        self.assertEqual(len(self.quom('AV_O_102', member)['tactics']), 1)

    def test_kortiva_wants_its_own_device_type(self):
        self.assertEqual(inner(plain_call(self.demo, 'KortivaApi', 'KV_O_10', [('stockNo', '2330')], 'M'))['result'],
                         '9207')
        rows = inner(plain_call(self.demo, 'KortivaApi', 'KV_O_10', [('stockNo', '2330')], 'W'))['stocks']
        self.assertEqual(len(rows), 3)
        # Titles are the kind names of texts 2801 + 3k, with their request ids.
        names = {self.demo.texts[2801 + 3 * k]: self.demo.texts[2802 + 3 * k] for k in range(9)}
        for row in rows:
            self.assertEqual(names[row['rebot_title']], row['rebot_type'])
            self.assertGreater(float(row['close']), 0)
            float(row['pxSpread'])

    def test_kortiva_answers_every_signal_kind_with_stocks(self):
        for k in range(9):
            txid = self.demo.texts[2802 + 3 * k]
            stocks = inner(plain_call(self.demo, 'KortivaApi', txid, [], 'W'))['stocks']
            self.assertTrue(stocks, txid)
            self.assertTrue(all(s['stockNo'] for s in stocks))

    def test_account_state_matches_the_day_of_the_back_office(self):
        trans, state = registry_day(self.demo)
        reqs = {t['req'] for t in trans}
        self.assertIn(state[0]['requests'][0]['req'], reqs)
        self.assertNotIn(state[-1]['requests'][0]['req'], reqs)

    def test_no_order_of_the_day_fills_more_than_stands_on_it(self):
        # Units on order: the new order's, less each quantity change; the
        # fills of an order with its units never pass them.
        trans, state = registry_day(self.demo)
        for rows in (trans, [dict(r, oid=o['oid']) for o in state for r in o['requests']]):
            on_order = {}
            for row in rows:
                if 'qty' not in row:
                    continue
                if row['fn'] == 'N':
                    on_order[row['oid']] = int(row['qty'])
                elif row.get('act') == 'Q':
                    on_order[row['oid']] -= int(row['qty'])
            for order in state:
                if order['oid'] in on_order:
                    filled = sum(int(f['qty']) for f in order['orderFills'])
                    self.assertLessEqual(filled, on_order[order['oid']], order['oid'])

    def test_the_demo_member_has_a_brokerage_account_for_its_account_topic(self):
        status, reply = request(self.demo, 'KXM_O_01', [('account', '0912345678'), ('pwd', 'demo1234'),
                                                         ('productId', 'p')])
        self.assertTrue(reply['broker_account'])
        self.assertNotIn('/', reply['broker_account'])


def office(demo, txid, fields):
    """The back office's deciphered reply to one enciphered request."""
    triples = [(k, v, True) for k, v in fields]
    triples += [('deviceType', 'M', True), ('deviceToken', '', True), ('deviceUUID', 'uuid-1', True)]
    payload = envelope.encipher(demo.cut, txid, envelope.payload_json(demo.cut, txid, triples))
    status, body = serve(demo, 'POST', 'HarvelixApi/dataTrans.do', form={'txid': txid, 'data': payload})
    assert status == 200, body
    return json.loads(envelope.decipher(demo.cut, txid, json.loads(body)['response_data']))


class OrderBookTest(unittest.TestCase):
    """Orders placed through the back office are acknowledged, filled,
    changed and cancelled on the account topic, and join the day's
    transactions and the account state."""

    def setUp(self):
        self.demo = make_demo()
        self.token = sign_in(self.demo)
        self.sent = []
        self.demo.publish = lambda destination, body: self.sent.append((destination, json.loads(body)))
        self.last, self.up, self.down = orders.quote(self.demo, '2330')
        self.delay, orders.FILL_DELAY = orders.FILL_DELAY, 0  # fills at once, in order

    def tearDown(self):
        orders.FILL_DELAY = self.delay

    def place(self, fn, side, price, units, oid='', symbol='2330', kind='L'):
        del self.sent[:]
        reply = office(self.demo, 'HVX_O_09', [('memberToken', self.token), ('fn', fn), ('bs', side), ('ex', 'tse'),
                                               ('ot', kind), ('stock_code', symbol), ('px', '%.2f' % price),
                                               ('qty', str(units)), ('tif', 'R'), ('tot', '0'), ('oid', oid)])
        self.assertEqual(reply['result'], '0', reply)
        self.assertTrue(all(d == '/topic/account.9800-1234567' for d, _ in self.sent), self.sent)
        return reply['req'], [m for _, m in self.sent]

    def day(self):
        trans = office(self.demo, 'HVX_O_10', [('memberToken', self.token)])['transList']
        status, body = serve(self.demo, 'POST', 'trade/api/state/account',
                             body=json.dumps({'account': '9800-1234567'}))
        self.assertEqual(status, 200)
        return {t['req']: t for t in trans}, {o['oid']: o for o in json.loads(body)['data']}

    def test_every_new_order_of_the_day_names_its_type_and_a_limit_one_its_price(self):
        # The trading screen writes 委託價 from the type: a limit order's
        # price, 市價 for a market order; a limit order with no price, or a
        # price outside its stock's day, could not have been taken.
        trans, state = self.day()
        rows = [(o['oid'], r) for o in state.values() for r in o['requests']]
        rows += [(t['oid'], t) for t in trans.values()]
        checked = set()
        for oid, row in rows:
            if row.get('err'):
                continue  # refused
            self.assertIn(row.get('ot'), ('L', 'M'), (oid, row))
            if row['ot'] == 'L':
                _, up, down = orders.quote(self.demo, row['sym'])
                self.assertTrue(down - 0.005 <= float(row.get('px', 0)) <= up + 0.005, (oid, row, down, up))
            checked.add(oid)
        self.assertLessEqual({'O001', 'O002', 'O009'}, checked)

    def test_a_marketable_order_is_taken_and_filled_whole(self):
        self.assertLess(self.down, self.last)
        req, messages = self.place('N', 'B', self.up, 2)
        self.assertEqual([m['fn'] for m in messages], ['RN', 'RF'])
        taken, fill = messages
        self.assertEqual((taken['req'], taken['err'], taken['sym'], taken['bs'], taken['qty']), (req, '00', '2330',
                                                                                               'B', '2'))
        self.assertEqual((fill['oid'], fill['qty'], fill['px']), (taken['oid'], '2', '%.2f' % self.last))
        trans, state = self.day()
        self.assertIn(req, trans)
        self.assertEqual(state[taken['oid']]['orderFills'][0]['seq'], fill['seq'])
        # A market sell of what was bought fills at the last price too.
        _, messages = self.place('N', 'S', 0, 1, kind='M')
        self.assertEqual([m['fn'] for m in messages], ['RN', 'RF'])

    def test_a_working_order_is_changed_and_cancelled_once(self):
        req, messages = self.place('N', 'B', self.down, 5)
        self.assertEqual([m['fn'] for m in messages], ['RN'])
        oid = messages[0]['oid']
        _, messages = self.place('R', 'B', self.down, 2, oid)
        self.assertEqual([(m['fn'], m['act'], m['qty']) for m in messages], [('RR', 'Q', '2')])
        self.assertNotIn('err', messages[0])
        _, messages = self.place('C', 'B', self.down, 3, oid)
        self.assertEqual([(m['fn'], m['oid']) for m in messages], [('RC', oid)])
        self.assertNotIn('err', messages[0])
        _, messages = self.place('C', 'B', self.down, 3, oid)
        self.assertEqual([(m['fn'], m['err']) for m in messages], [('RC', '02')])
        trans, state = self.day()
        self.assertEqual([r['fn'] for r in state[oid]['requests']], ['N', 'R', 'C'])
        self.assertEqual(sum(1 for t in trans.values() if t['oid'] == oid and not t.get('err')), 3)
        # A new price at the last price fills the rest of another order.
        _, messages = self.place('N', 'B', self.down, 3)
        oid = messages[0]['oid']
        _, messages = self.place('R', 'B', self.up, 0, oid)
        self.assertEqual([(m['fn'], m.get('act'), m['qty']) for m in messages], [('RR', 'P', '0'), ('RF', None, '3')])

    def test_refused_orders_are_reported_and_not_kept(self):
        cases = [('B', self.up + 1, 1, '2330'),  # above the day's limit-up
                 ('B', self.down, 500, '2330'),  # too many units
                 ('S', self.last, 400, '2330'),  # more shares than held
                 ('B', 10, 1, '2454')]  # outside the account's pools
        for side, price, units, symbol in cases:
            req, messages = self.place('N', side, price, units, symbol=symbol)
            self.assertEqual([(m['fn'], m['err'], m['req']) for m in messages], [('RN', '01', req)], (side, price))
        trans, state = self.day()
        self.assertEqual(len(state), 3)  # the day's earlier orders only
        # Malformed commands are answered with an error and report nothing.
        del self.sent[:]
        reply = office(self.demo, 'HVX_O_09', [('memberToken', self.token), ('fn', 'X')])
        self.assertNotEqual(reply['result'], '0')
        self.assertEqual(self.sent, [])

    def test_every_order_command_received_is_counted(self):
        def count():
            status, body = serve(self.demo, 'GET', 'demo-orders/count')
            self.assertEqual(status, 200, body)
            return json.loads(body)['commands']
        self.assertEqual(count(), 0)
        # The day's lists and the account state are no orders.
        self.day()
        self.assertEqual(count(), 0)
        self.place('N', 'B', self.up, 1)
        self.place('N', 'B', self.up + 1, 1)  # refused
        office(self.demo, 'HVX_O_09', [('memberToken', self.token), ('fn', 'X')])  # malformed
        serve(self.demo, 'POST', 'HarvelixApi/dataTrans.do', form={'txid': 'HVX_O_09', 'data': 'x'})
        self.assertEqual(count(), 4)
        self.assertEqual(serve(self.demo, 'GET', 'demo-orders/other')[0], 404)


class StockComparisonTest(unittest.TestCase):
    # Every figure the comparison page shows.
    FIGURES = ('EPS', 'YoY_data', 'YoY_month', 'YoY_year', 'gross_margin', 'operating_profit_ratio', 'income_margin',
               'PER', 'PB', 'PEG', 'close_price', 'yield1', 'yield5', 'net_profit_after_tax', 'ROE', 'ROA',
               'contract_liabilities', 'capital_expenditures', 'equity', 'receivables_turnover_ratio',
               'inventory_turnover')

    def setUp(self):
        self.demo = make_demo()
        self.token = sign_in(self.demo)

    def compare(self, codes):
        return inner(plain_call(self.demo, 'AltavoApi', 'AV_O_91', [('memberToken', self.token), ('stockNo', codes)]))

    def test_a_code_list_is_answered_in_its_order_with_every_figure(self):
        rows = self.compare('2317,2330,9999,2454,2330')['stocks']
        self.assertEqual([r['stockNo'] for r in rows], ['2317', '2330', '2454'])
        for r in rows:
            self.assertEqual(r['stockName'], self.demo.market.stocks[r['stockNo']]['Name'])
            for key in self.FIGURES:
                float(r[key])
        # Deterministic: the same list gives the same figures.
        self.assertEqual(self.compare('2317,2330,2454')['stocks'], rows)
        # One code alone still comes with two of its industry's.
        self.assertEqual(len(self.compare('2330')['stocks']), 3)

    def test_the_report_address_is_served_with_the_listed_stocks(self):
        reply = inner(plain_call(self.demo, 'AltavoApi', 'AV_O_93', [('memberToken', self.token),
                                                                     ('stockNo', '2330,2317')]))
        self.assertEqual(reply['result'], '0')
        prefix = 'http://127.0.0.1:%d/' % self.demo.http_port
        self.assertTrue(reply['url'].startswith(prefix), reply['url'])
        status, page, kind = serve(self.demo, 'GET', reply['url'][len(prefix):])
        self.assertEqual(status, 200)
        self.assertIn('text/html', kind)
        self.assertIn('2330', page)
        self.assertIn(self.demo.market.stocks['2317']['Name'], page)
        # No stock, no report; an unknown page is not found.
        self.assertNotEqual(inner(plain_call(self.demo, 'AltavoApi', 'AV_O_93', [('memberToken', self.token),
                                                                                 ('stockNo', '')]))['result'], '0')
        self.assertEqual(serve(self.demo, 'GET', 'AltavoApi/report/9999.html')[0], 404)


def registry_day(demo):
    import api.partner as partner
    return partner.day_orders(demo)


class LateTokenTest(unittest.TestCase):
    def test_a_late_service_gets_its_token_on_the_second_request(self):
        # The lecturer's token held back once (--late-token pelmoroApi): the
        # client starts without it; other services are not touched.
        demo = make_demo()
        demo.late_tokens.add('pelmoroApi')
        app = '1000000000007'
        form = {'appId': app, 'appSecret': demo.apps[app.lower()]}
        self.assertEqual(demo.token_request('pelmoroApi', form), (200, '{}'))
        status, body = demo.token_request('pelmoroApi', form)
        self.assertEqual(status, 200)
        self.assertTrue(demo.authorised('pelmoroApi', 'Bearer ' + json.loads(body)['token']))
        self.assertEqual(demo.token_request('pelmoroApi', {'appId': app, 'appSecret': 'nope'})[0], 401)


if __name__ == '__main__':
    unittest.main()
