"""The demo member service's sign-in error paths: the accounts of demo.conf
that answer HTTP 500, the server notice 912 and a reply cut short."""
import json
import unittest

from test_service import make_demo, request
import envelope


class SignInErrorsTest(unittest.TestCase):
    def setUp(self):
        self.demo = make_demo()
        self.password = self.demo.member['password']

    def sign_in(self, account):
        return [('account', account), ('pwd', self.password), ('productId', 'A03')]

    def test_server_error_is_http_500(self):
        triples = [(k, v, True) for k, v in self.sign_in(self.demo.member['error_account'])]
        triples += [('deviceType', 'M', True), ('deviceToken', '', True), ('deviceUUID', 'u', True)]
        payload = envelope.encipher(self.demo.cut, 'KXM_O_01', envelope.payload_json(self.demo.cut, 'KXM_O_01', triples))
        status, body = self.demo.member_request({'txid': 'KXM_O_01', 'data': payload})
        self.assertEqual(status, 500)
        self.assertNotIn('response_data', json.loads(body))

    def test_notice_carries_its_text(self):
        status, reply = request(self.demo, 'KXM_O_01', self.sign_in(self.demo.member['notice_account']))
        self.assertEqual((status, reply['result']), (200, '912'))
        self.assertEqual(reply['message'], '服務公告。')

    def test_truncated_reply_does_not_open(self):
        with self.assertRaises(envelope.EnvelopeError):
            request(self.demo, 'KXM_O_01', self.sign_in(self.demo.member['truncated_account']))


if __name__ == '__main__':
    unittest.main()
