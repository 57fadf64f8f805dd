"""Faults armed for the next reply of any path the demo serves
(demo-faults/arm/<path>/<fault>): one mechanism for every family of paths."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_service import arm, make_demo, request, serve  # noqa: E402
import envelope  # noqa: E402
import faults  # noqa: E402
import registry  # noqa: E402

registry.load_topics()

DAILY = 'nydra2-api/api/data/BU1-10001a'
CORPORATE = 'nydra2-api/api/data/BU1-10002a'
TXF_DAILY = 'nydra2-api/api/data/BU25-304988a'


def rows_of(reply):
    status, body = reply[:2]
    assert status == 200, reply
    return json.loads(body)['Data']


class ArmingTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()

    def test_every_kind_on_k_lines_corporate_data_and_txf_k_lines(self):
        for path, args in ((DAILY, '2330/5'), (CORPORATE, '2330/5'), (TXF_DAILY, 'TXF/5')):
            whole = rows_of(serve(self.demo, 'GET', '%s/%s' % (path, args)))
            for kind in faults.GENERIC + faults.ROW_KINDS:
                with self.subTest(path=path, kind=kind):
                    self.assertEqual(arm(self.demo, path, kind)[0], 200)
                    status, body = serve(self.demo, 'GET', '%s/%s' % (path, args))[:2]
                    if kind in ('status500', 'unauthorized'):
                        self.assertEqual(status, 500 if kind == 'status500' else 401)
                        continue
                    self.assertEqual(status, 200)
                    if kind == 'empty':
                        self.assertEqual(body, '')
                    elif kind in ('truncated', 'garbled'):
                        self.assertRaises(ValueError, json.loads, body)
                    else:
                        got = json.loads(body)['Data']
                        if kind == 'shortrows':
                            self.assertEqual(got[0], whole[0])
                            self.assertEqual([r[:1] for r in whole[1:]], got[1:])
                        elif kind == 'manyrows':
                            self.assertEqual(len(got), faults.MANY_ROWS)
                        elif kind == 'hostilenumbers':
                            self.assertEqual(len(got), len(whole))
                            self.assertEqual([r[0] for r in got], [r[0] for r in whole])  # rows keep their dates
                            cells = [c for r in got for c in r[1:]]
                            for hostile in ('NaN', 'inf', '1e308', '2147483649', '-2147483649'):
                                self.assertIn(hostile, cells)
                        elif kind in faults.EXTREME_KINDS:
                            # One class of figure in every third number; the
                            # others, and the rows' dates, are the service's.
                            self.assertEqual([r[0] for r in got], [r[0] for r in whole])
                            texts = faults.EXTREME_VALUES[kind[len('extreme-'):]][0]
                            cells = [(g, w) for gr, wr in zip(got, whole) for g, w in zip(gr[1:], wr[1:])]
                            hit = [g for g, w in cells if g != w]
                            self.assertTrue(hit and set(hit) <= set(texts), hit[:5])
                            self.assertLessEqual(len(hit), len(cells) // faults.EXTREME_STRIDE + 1)
                        else:
                            self.assertEqual(got, [])
                    # Once only: the next reply is whole again.
                    self.assertEqual(rows_of(serve(self.demo, 'GET', '%s/%s' % (path, args))), whole)

    def test_the_symbol_part_picks_the_requests_of_that_symbol(self):
        arm(self.demo, DAILY + '/2330', 'status500')
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2317/5')[0], 200)  # another symbol: not taken
        self.assertEqual(serve(self.demo, 'GET', 'nydra2-api/api/data/BU1-10021a/2330/5')[0], 200)
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2330/30')[0], 500)  # any count
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2330/30')[0], 200)
        # A symbol with a slash and a blank is one segment, encoded as clients send it.
        arm(self.demo, DAILY + '/23%2030%2Fx', 'empty')
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/23%2030%2Fx/5'), (200, ''))
        # The symbols of a list request's body count as the segment after its path.
        match = 'nydra2-api/api/stock/match'
        arm(self.demo, match + '/2317', 'status500')
        self.assertEqual(serve(self.demo, 'POST', match, json.dumps({'symbols': ['2330']}))[0], 200)
        self.assertEqual(serve(self.demo, 'POST', match, json.dumps({'symbols': ['2330', '2317']}))[0], 500)
        arm(self.demo, 'nydra2-api/api/futures/stockFuturesMatch/DHF', 'empty')
        self.assertEqual(serve(self.demo, 'POST', 'nydra2-api/api/futures/stockFuturesMatch',
                               json.dumps({'codes': ['DHF']})), (200, ''))

    def test_the_longest_armed_path_goes_first_and_clear_drops_all(self):
        arm(self.demo, DAILY, 'empty')
        arm(self.demo, DAILY + '/2330', 'status500')
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2330/5')[0], 500)
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2330/5'), (200, ''))
        arm(self.demo, DAILY, 'status500')
        arm(self.demo, DAILY, 'empty')  # replaces
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2317/5'), (200, ''))
        arm(self.demo, DAILY, 'status500')
        self.assertEqual(serve(self.demo, 'GET', 'demo-faults/clear')[0], 200)
        self.assertEqual(serve(self.demo, 'GET', DAILY + '/2317/5')[0], 200)

    def test_rows_of_other_shapes(self):
        cases = [
            # "a,b,c" records cut to their first field
            ('GET', 'nydra2-api/api/stock/matchDetailsTag/2330', '',
             lambda whole, got: got == [whole[0]] + [r.split(',')[0] for r in whole[1:]]),
            # elements cut to their first member
            ('POST', 'nydra2-api/api/stock/quote', json.dumps({'symbols': ['2330', '2317']}),
             lambda whole, got: got[0] == whole[0] and len(got[1]) == 1),
            # a list of plain values halved
            ('GET', 'nydra2-api/api/realtime/upDownCount', '', lambda whole, got: len(got) == len(whole) // 2),
            # an object of plain values cut to its first member
            ('GET', 'nydra2-api/api/realtime/moneyFlow', '', lambda whole, got: len(got) == 1 < len(whole)),
        ]
        for method, path, body, check in cases:
            with self.subTest(path=path):
                whole = json.loads(serve(self.demo, method, path, body)[1])
                arm(self.demo, path, 'shortrows')
                self.assertTrue(check(whole, json.loads(serve(self.demo, method, path, body)[1])))

    def test_the_stock_lists_batched_requests_fault_by_a_symbol_of_their_body(self):
        # The buy/sell totals, the minute bars and the match list of the
        # stock list: every fault the list must survive, armed for a symbol
        # the body names.
        body = json.dumps({'symbols': ['2330', '2317']})
        for path in ('nydra2-api/api/stock/sellBuy', 'nydra2-api/api/stock/mks', 'nydra2-api/api/stock/match'):
            whole = serve(self.demo, 'POST', path, body)
            self.assertEqual(whole[0], 200, path)
            for kind in ('status500', 'empty', 'truncated', 'shortrows'):
                with self.subTest(path=path, kind=kind):
                    self.assertEqual(arm(self.demo, path + '/2317', kind)[0], 200)
                    # A request without the symbol does not take it.
                    self.assertEqual(serve(self.demo, 'POST', path, json.dumps({'symbols': ['2330']}))[0], 200)
                    status, text = serve(self.demo, 'POST', path, body)[:2]
                    if kind == 'status500':
                        self.assertEqual(status, 500)
                    elif kind == 'empty':
                        self.assertEqual(text, '')
                    elif kind == 'truncated':
                        self.assertRaises(ValueError, json.loads, text)
                    else:
                        self.assertNotEqual(text, whole[1])
                        json.loads(text)
                    self.assertEqual(serve(self.demo, 'POST', path, body)[:2], whole[:2])  # once only

    def test_enveloped_requests_fault_by_request_id_and_change_nothing(self):
        mobile = '0911222333'
        sms = [('mobile', mobile), ('type', '1')]
        sign_up = [('account', mobile), ('mobile', mobile), ('pwd1', 'abc123'), ('pwd2', 'abc123'),
                   ('code', mobile[-6:]), ('name', 'x'), ('productId', 'p')]
        self.assertEqual(request(self.demo, 'KXM_O_05', sms, through_faults=True)[1]['result'], '0')
        self.assertEqual(arm(self.demo, 'TorvaneApi/dataTrans.do/KXM_O_04', 'truncated')[0], 200)
        with self.assertRaises(ValueError):
            request(self.demo, 'KXM_O_04', sign_up, through_faults=True)
        self.assertNotIn(mobile, self.demo.accounts)  # the faulted sign-up did not run
        self.assertEqual(request(self.demo, 'KXM_O_04', sign_up, through_faults=True)[1]['result'], '0')
        # Sealed replies hold no rows; a garbled one is sealed for another request.
        self.assertEqual(arm(self.demo, 'TorvaneApi/dataTrans.do/KXM_O_25', 'norows')[0], 400)
        arm(self.demo, 'TorvaneApi/dataTrans.do', 'garbled')  # any request id
        with self.assertRaises(envelope.EnvelopeError):
            request(self.demo, 'KXM_O_10', [('productId', 'p')], through_faults=True)

    def test_requests_that_write_and_token_services(self):
        tactics = 'PlendorApi/dataTransNoAes.do/PN_O_138'
        self.assertEqual(arm(self.demo, tactics, 'shortrows')[0], 400)
        self.assertEqual(arm(self.demo, tactics, 'truncated')[0], 200)
        triples = [('deviceType', 'M', True), ('memberUid', '100001', True), ('strategy', '[1]', False)]
        payload = envelope.encipher(self.demo.cut, 'PN_O_138',
                                    envelope.payload_json(self.demo.cut, 'PN_O_138', triples, quote_all=False))
        form = {'txid': 'PN_O_138', 'data': payload}
        self.assertRaises(ValueError, json.loads, serve(self.demo, 'POST', 'PlendorApi/dataTransNoAes.do', form=form)[1])
        from api import partner
        self.assertNotIn('100001', partner.plen_store(self.demo))
        arm(self.demo, 'voxaApi/auth', 'status500')
        app = 'W1000000000004'
        form = {'appId': app, 'appSecret': self.demo.apps[app.lower()]}
        issued = lambda: {t for t in self.demo.bearer_tokens if not t.startswith('test-')}  # noqa: E731
        self.assertEqual(serve(self.demo, 'POST', 'voxaApi/auth', form=form)[0], 500)
        self.assertEqual(issued(), set())
        self.assertEqual(serve(self.demo, 'POST', 'voxaApi/auth', form=form)[0], 200)

    def test_arming_is_checked(self):
        bad = [('nydra2-api/api/data/NOSUCH/2330', 'status500'), ('nydra2-api/api/realtime', 'status500'),
               ('nowhere/at/all', 'empty'), ('TorvaneApi/dataTrans.do/KXM_O_99', 'empty'),
               ('PlendorApi/dataTransNoAes.do/PN_O_999', 'empty'), (DAILY, 'sometimes'), (DAILY, 'notice')]
        for path, kind in bad:
            self.assertEqual(arm(self.demo, path, kind)[0], 400, path)
        good = [('nydra2-api//api/strategy/NYDS0301', 'empty'), ('nydra2-api/api/isTradingDay', 'garbled'),
                ('files/updatelist.txt', 'truncated'), ('HarvelixApi/dataTrans.do/HVX_O_07', 'status500'),
                ('pelmoroApi/api/logic/overall', 'norows'), ('trade/api/state/account', 'unauthorized')]
        for path, kind in good:
            self.assertEqual(arm(self.demo, path, kind)[0], 200, path)
        self.assertEqual(serve(self.demo, 'GET', 'demo-faults/arm')[0], 400)


class KeptFaultTest(unittest.TestCase):
    """Hostile numbers kept over whole services and on the feeds, as the
    hostile walk arms them."""

    def setUp(self):
        self.demo = make_demo()

    def keep(self, path, kind='hostilenumbers'):
        return serve(self.demo, 'GET', 'demo-faults/keep/%s/%s' % (path, kind))[0]

    def test_a_kept_service_answers_every_row_reply_and_leaves_the_others(self):
        whole = rows_of(serve(self.demo, 'GET', DAILY + '/2330/5'))
        self.assertEqual(self.keep('nydra2-api'), 200)
        for _ in range(2):
            got = rows_of(serve(self.demo, 'GET', DAILY + '/2330/5'))
            self.assertEqual([r[0] for r in got], [r[0] for r in whole])
            self.assertIn('NaN', [c for r in got for c in r[1:]])
        # A token request of the service is served as ever.
        app = 'W1000000000004'
        self.assertEqual(self.keep('voxaApi'), 200)
        reply = serve(self.demo, 'POST', 'voxaApi/auth', form={'appId': app, 'appSecret': self.demo.apps[app.lower()]})
        self.assertEqual(reply[0], 200)
        self.assertTrue(json.loads(reply[1]))
        serve(self.demo, 'GET', 'demo-faults/clear')
        self.assertEqual(rows_of(serve(self.demo, 'GET', DAILY + '/2330/5')), whole)
        # A whole service takes a row kind only kept; the feeds only hostile numbers.
        self.assertEqual(arm(self.demo, 'nydra2-api', 'hostilenumbers')[0], 400)
        self.assertEqual(self.keep('nowhere'), 400)
        self.assertEqual(self.keep('feeds', 'norows'), 400)

    def test_feed_bodies_and_request_replies(self):
        import feeds
        t = self.demo.texts
        publisher = feeds.Publisher(self.demo, None)
        quote = t[4101] + '2330'

        def numbers(text):
            inner = json.loads(json.loads(text)['content'])
            return json.dumps(inner)
        plain = dict(publisher.messages(self.demo.now()))[quote]
        self.assertNotIn('NaN', numbers(plain))
        # Armed once for one destination: its next body only.
        self.assertEqual(arm(self.demo, 'feeds' + quote, 'hostilenumbers')[0], 200)
        round_ = dict(publisher.messages(self.demo.now()))
        self.assertIn('NaN', numbers(round_[quote]))
        self.assertNotIn('NaN', numbers(round_[t[4101] + '2317']))
        self.assertNotIn('NaN', numbers(dict(publisher.messages(self.demo.now()))[quote]))
        # Kept for every feed: every body of a round with numbers, and the
        # replies to requests.
        self.assertEqual(self.keep('feeds'), 200)
        round_ = dict(publisher.messages(self.demo.now()))
        for destination in (quote, t[4102] + '2330', t[3003], t[3009]):
            with self.subTest(destination=destination):
                self.assertRegex(round_[destination], r'NaN|inf|1e\+?308|2147483649')
        history = publisher.answer(t[4107], '0,2330')[0][1]
        self.assertIn('NaN', numbers(history))


if __name__ == '__main__':
    unittest.main()
