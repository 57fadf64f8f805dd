"""The demo member service's sign-in error paths, armed as faults of the
sign-in request: HTTP 500, the server notice 912 and a reply cut short."""
import json
import unittest

from test_service import arm, make_demo, request
import envelope

SIGN_IN = 'TorvaneApi/dataTrans.do/KXM_O_01'


class SignInErrorsTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()
        self.password = self.demo.member['password']

    def sign_in(self):
        return [('account', self.demo.member['account']), ('pwd', self.password), ('productId', 'A03')]

    def test_server_error_is_http_500_and_signs_nobody_in(self):
        self.assertEqual(arm(self.demo, SIGN_IN, 'status500')[0], 200)
        triples = [(k, v, True) for k, v in self.sign_in()]
        triples += [('deviceType', 'M', True), ('deviceToken', '', True), ('deviceUUID', 'u', True)]
        payload = envelope.encipher(self.demo.cut, 'KXM_O_01', envelope.payload_json(self.demo.cut, 'KXM_O_01', triples))
        form = {'txid': 'KXM_O_01', 'data': payload}
        status, body = self.demo.dispatch('POST', ['TorvaneApi', 'dataTrans.do'], {}, form, '', {})
        self.assertEqual(status, 500)
        self.assertNotIn('response_data', json.loads(body))
        self.assertEqual(self.demo.member_tokens, set())

    def test_notice_carries_its_text(self):
        arm(self.demo, SIGN_IN, 'notice')
        status, reply = request(self.demo, 'KXM_O_01', self.sign_in(), through_faults=True)
        self.assertEqual((status, reply['result']), (200, '912'))
        self.assertEqual(reply['message'], '服務公告。')
        # The notice is the sign-in's own: other requests have no such fault.
        self.assertEqual(arm(self.demo, 'TorvaneApi/dataTrans.do/KXM_O_06', 'notice')[0], 400)

    def test_truncated_and_garbled_replies_do_not_open(self):
        for kind in ('truncated', 'garbled'):
            arm(self.demo, SIGN_IN, kind)
            with self.assertRaises((envelope.EnvelopeError, ValueError)):
                request(self.demo, 'KXM_O_01', self.sign_in(), through_faults=True)
        status, reply = request(self.demo, 'KXM_O_01', self.sign_in(), through_faults=True)
        self.assertEqual(reply['result'], '0')


if __name__ == '__main__':
    unittest.main()
