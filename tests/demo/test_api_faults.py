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


if __name__ == '__main__':
    unittest.main()
