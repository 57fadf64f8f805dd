"""The demo service end to end: started as scripts/demo starts it, it signs a
client in over HTTP and delivers quotes over its WebSocket feed path (through
its private broker), and stops cleanly on Ctrl-C."""
import asyncio
import json
import os
import signal
import subprocess
import sys
import shutil
import socket
import ssl
import tempfile
import unittest
import urllib.request

import websockets

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def stomp(command, headers, body=''):
    return command + '\n' + ''.join('%s:%s\n' % h for h in headers.items()) + '\n' + body + '\0'


async def first_quote(port, destination):
    url = 'ws://127.0.0.1:%d/nydra2-realtime/portfolio/websocket' % port
    async with websockets.connect(url, subprotocols=['v11.stomp']) as ws:
        await ws.send(stomp('CONNECT', {'accept-version': '1.1', 'host': '/'}))
        assert (await asyncio.wait_for(ws.recv(), 20)).startswith('CONNECTED')
        await ws.send(stomp('SUBSCRIBE', {'id': 'sub-2330', 'destination': destination}))
        while True:
            frame = await asyncio.wait_for(ws.recv(), 20)
            if frame.startswith('MESSAGE'):
                head, _, body = frame.partition('\n\n')
                return head, body.split('\0')[0]


class FeedTest(unittest.TestCase):
    def test_quotes_reach_a_websocket_subscriber_and_the_broker_goes_with_the_service(self):
        http, https = free_port(), free_port()
        state = tempfile.mkdtemp(prefix='demo-feed-test-')
        service = subprocess.Popen(['/usr/bin/python3', os.path.join(ROOT, 'demo', 'service.py'), '--http-port', str(http),
                                    '--https-port', str(https), '--state', state, '--clock', '2024-05-06 10:30'],
                                   stdout=subprocess.PIPE, text=True)
        try:
            self.assertIn('demo service on', service.stdout.readline())
            head, body = asyncio.run(first_quote(http, '/topic/quote.2330'))
            self.assertIn('destination:/topic/quote.2330', head)
            content = json.loads(json.loads(body)['content'])
            fields = content['match'].split(',')
            self.assertEqual(len(fields), 7)
            self.assertTrue(fields[4].startswith('20240506103'))
            up, down, reference = (float(x) for x in content['bullBearRefPx'].split(','))
            self.assertTrue(down <= float(fields[0]) <= up)
            with urllib.request.urlopen('http://127.0.0.1:%d/files/updatelist.txt' % http) as reply:
                self.assertIsInstance(json.loads(reply.read()), list)
            # HTTPS with the certificate made at first start, verified.
            context = ssl.create_default_context(cafile=os.path.join(state, 'demo-cert.pem'))
            with urllib.request.urlopen('https://127.0.0.1:%d/files/updatelist.txt' % https, context=context) as reply:
                self.assertEqual(reply.status, 200)
            # A body length that is not a number is refused, not waited for.
            with socket.create_connection(('127.0.0.1', http), timeout=10) as raw:
                raw.sendall(b'POST /nydra2-api/auth HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n')
                self.assertIn(b' 413 ', raw.recv(4096))
        finally:
            service.send_signal(signal.SIGINT)
            service.wait(60)
            service.stdout.close()
            shutil.rmtree(state, ignore_errors=True)
        self.assertEqual(service.returncode, 0)


class LongShortTopicTest(unittest.TestCase):
    def test_every_round_publishes_each_walked_stocks_long_short_content(self):
        from test_service import make_demo
        import feeds
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        out = dict(publisher.messages(demo.now()))
        content = json.loads(out['/topic/cowbear.2330'])['content']
        self.assertIn('attack_m', json.loads(content))
        # The first round walks the first stocks of the market, each with its topic.
        self.assertGreaterEqual(sum(1 for d in out if d.startswith('/topic/cowbear.')), feeds.Publisher.NEW_PER_ROUND)
        # No destination the broker refuses: a refused SEND closes the
        # publisher's connection, and every feed with it.
        self.assertTrue(all(d.count('/') == 2 for d in out), [d for d in out if d.count('/') != 2][:3])


if __name__ == '__main__':
    unittest.main()
