"""The demo service end to end: started as scripts/demo starts it, it signs a
client in over HTTP and delivers quotes over its WebSocket feed path (through
its private broker), and stops cleanly on Ctrl-C; as the end-to-end tests
start and stop it, nothing of it or its broker outlives the stop, even when
the service hangs."""
import asyncio
import datetime
import json
import os
import random
import signal
import subprocess
import sys
import shutil
import socket
import ssl
import tempfile
import threading
import unittest
import sys
import urllib.request

import websockets

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'demo'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'e2e'))
import e2e_common as e2e  # noqa: E402
import feeds  # noqa: E402
import stomprelay  # noqa: E402
from test_service import make_demo  # noqa: E402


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
            # A topic the broker cannot name is delivered under the client's
            # name, its body an object inside "content".
            head, body = asyncio.run(first_quote(http, '/topic/sentiment/star'))
            self.assertIn('destination:/topic/sentiment/star', head)
            self.assertTrue(body.startswith('{"content":"{') and body.endswith('}"}'), body)
            shares = json.loads(body[len('{"content":"'):-2])
            self.assertAlmostEqual(float(shares['up_p']) + float(shares['down_p']), 100, delta=0.02)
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


class StopTest(unittest.TestCase):
    def test_ctrl_c_stops_a_service_started_with_it_ignored(self):
        # A CI runner's or nohup's background job starts with SIGINT ignored,
        # and the peers stop the service with SIGINT.
        state = tempfile.mkdtemp(prefix='demo-stop-test-')
        service = subprocess.Popen(['/usr/bin/python3', os.path.join(ROOT, 'demo', 'service.py'), '--http-port', str(free_port()),
                                    '--https-port', str(free_port()), '--state', state, '--no-feeds'],
                                   stdout=subprocess.PIPE, text=True,
                                   preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
        try:
            self.assertIn('demo service on', service.stdout.readline())
            service.send_signal(signal.SIGINT)
            try:
                service.wait(60)
            except subprocess.TimeoutExpired:
                self.fail('the service went on after SIGINT')
        finally:
            if service.poll() is None:
                service.kill()
                service.wait()
            service.stdout.close()
            shutil.rmtree(state, ignore_errors=True)
        self.assertEqual(service.returncode, 0)


class PoolTopicTest(unittest.TestCase):
    """The pushed pools of the warning and robot pages: real listed stocks in
    the warning body's form, each pool's rule kept, the same bodies for the
    same moment."""

    POOLS = ['/topic/poolFilter', '/topic/poolEmptyFilter'] + ['/topic/rebot.%d' % k for k in (1, 2, 3)] + \
        ['/topic/rebotEmpty.%d' % k for k in (1, 2, 3)]

    @classmethod
    def setUpClass(cls):
        cls.demo = make_demo()
        cls.publisher = feeds.Publisher(cls.demo, None)
        rounds = -(-len(cls.demo.market.stocks) // feeds.Publisher.NEW_PER_ROUND)
        for _ in range(rounds):  # every stock walked
            out = cls.publisher.messages(cls.demo.now())
        cls.out = dict(out)
        cls.day = cls.demo.now().date()

    def sim(self, code):
        return feeds.Simulator(self.demo.market, code, self.day)

    def minute(self, entry):
        self.assertRegex(entry['time'], r'^2024/05/06 (09|10):[0-5][0-9]$')
        return int(entry['time'][11:13]) * 60 + int(entry['time'][14:16]) - 9 * 60

    def test_every_pool_is_published_with_real_listed_stocks_in_the_warning_form(self):
        for topic in self.POOLS:
            with self.subTest(topic=topic):
                stocks = json.loads(self.out[topic])['stocks']
                self.assertTrue(stocks, topic)
                self.assertLessEqual(len(stocks), feeds.POOL_LIMIT)
                long = 'Empty' not in topic
                for entry in stocks:
                    self.assertEqual(set(entry), {'stockNo', 'time', 'price', 'pxSpread', 'pxSpreadRate', 'type'})
                    self.assertIn(entry['stockNo'], self.demo.market.stocks)
                    self.assertNotIn(entry['stockNo'], self.demo.market.emerging)
                    self.assertNotIn(entry['stockNo'], self.demo.market.etfs)
                    self.assertRegex(entry['type'], r'^(long|short)(15|30|60)$')
                    self.assertEqual(entry['type'].startswith('long'), long)
                    sim = self.sim(entry['stockNo'])
                    at = self.minute(entry)
                    self.assertAlmostEqual(float(entry['price']), sim.at(at)[0], places=2)
                    self.assertAlmostEqual(float(entry['pxSpread']), sim.at(at)[0] - sim.reference, places=2)
                codes = [e['stockNo'] for e in stocks]
                self.assertEqual(len(codes), len(set(codes)))

    def test_each_robot_names_the_stocks_whose_move_over_its_span_reached_its_threshold(self):
        for side, pattern in enumerate(('/topic/rebot.%d', '/topic/rebotEmpty.%d')):
            for robot, (span, threshold) in enumerate(feeds.ROBOTS):
                with self.subTest(side=side, robot=robot):
                    for entry in json.loads(self.out[pattern % (robot + 1)])['stocks']:
                        self.assertEqual(self.minute(entry), 90)
                        self.assertEqual(int(entry['type'].lstrip('longshrt')), span)
                        sim = self.sim(entry['stockNo'])
                        move = (sim.at(90)[0] - sim.at(90 - span)[0]) / sim.at(90 - span)[0] * 100
                        self.assertGreaterEqual(move if side == 0 else -move, threshold)
        # The history pools: quarter-hour marks, the hour's move two per cent.
        for topic, sign in (('/topic/poolFilter', 1), ('/topic/poolEmptyFilter', -1)):
            times = []
            for entry in json.loads(self.out[topic])['stocks']:
                at = self.minute(entry)
                self.assertEqual(at % 15, 0)
                sim = self.sim(entry['stockNo'])
                move = (sim.at(at)[0] - sim.at(at - 60)[0]) / sim.at(at - 60)[0] * 100
                self.assertGreaterEqual(sign * move, 2.0)
                times.append(entry['time'])
            self.assertEqual(times, sorted(times))

    def test_the_same_moment_gives_the_same_pools(self):
        sims = {code: self.sim(code) for code in self.publisher.sims}
        out = dict(feeds.pool_bodies(sims, self.day, 90))
        for topic in self.POOLS:
            self.assertEqual(out[topic], self.out[topic], topic)


class ConditionTopicTest(unittest.TestCase):
    """The condition topics of the tactics page (texts 6302 and 6362 list
    them): real listed stocks that moved in the condition's direction."""

    def test_every_condition_topic_is_published_with_real_listed_stocks(self):
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        rounds = -(-len(demo.market.stocks) // feeds.Publisher.NEW_PER_ROUND)
        for _ in range(rounds):
            out = dict(publisher.messages(demo.now()))
        topics = feeds.condition_topics(demo.texts)
        self.assertIn(('/topic/infantry', 0, 5), topics)
        self.assertIn('/topic/turnoverKamaShort', [t for t, _, _ in topics])
        nonempty = 0
        for topic, side, span in topics:
            with self.subTest(topic=topic):
                stocks = json.loads(out[topic])['stocks']
                nonempty += bool(stocks)
                self.assertLessEqual(len(stocks), feeds.POOL_LIMIT)
                self.assertEqual([e['stockNo'] for e in stocks], sorted(e['stockNo'] for e in stocks))
                for entry in stocks:
                    self.assertIn(entry['stockNo'], demo.market.stocks)
                    self.assertNotIn(entry['stockNo'], demo.market.etfs)
                    self.assertEqual(entry['type'], ('long%d' if side == 0 else 'short%d') % span)
        self.assertGreater(nonempty, 0)
        # Two long conditions share stocks, so a tactic of both lists some.
        first, second = (set(e['stockNo'] for e in json.loads(out[t])['stocks']) for t in
                         ('/topic/infantry', '/topic/volumeEnergy'))
        self.assertTrue(first & second)


class BondQuoteTest(unittest.TestCase):
    def test_listed_bonds_are_quoted_from_their_previous_close(self):
        from test_service import make_demo
        import bonds
        import feeds
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        out = dict(publisher.messages(demo.now()))
        day = demo.now().date()
        listed = bonds.listed(day)
        self.assertTrue(listed)
        for bond in listed:
            topic = demo.texts[4101] + bond.code
            self.assertIn(topic, out)
            content = json.loads(json.loads(out[topic])['content'])
            before = bonds.daily_bars(demo.market, bond, day - datetime.timedelta(days=1), 1)[-1][5]
            self.assertEqual(content['bullBearRefPx'].split(',')[2], '%.2f' % before)
        self.assertNotIn(demo.texts[4101] + '15601', out)  # issued after the demo's day


class WatchedTest(unittest.TestCase):
    """The relay's record of what its clients subscribe to, and the rounds
    the publisher sends by it."""

    def test_subscriptions_count_until_unsubscribed_or_closed(self):
        watched = stomprelay.Watched()
        first, second = watched.connection(), watched.connection()
        # Two frames in one WebSocket frame, a heart-beat before the first,
        # lines ended either way.
        first.frames(b'\nSUBSCRIBE\nid:a\ndestination:/topic/quote.2330\n\n\0'
                     b'SUBSCRIBE\r\nid:b\r\ndestination:/topic/five.2330\r\n\r\n\0')
        second.frames(b'SUBSCRIBE\nid:a\ndestination:/topic/quote.2330\n\n\0')
        self.assertEqual([watched.wants(d) for d in ('/topic/quote.2330', '/topic/five.2330', '/topic/quote.2317')],
                         [True, True, False])
        first.frames(b'UNSUBSCRIBE\nid:a\n\n\0')
        self.assertTrue(watched.wants('/topic/quote.2330'))  # the second still listens
        second.close()
        self.assertFalse(watched.wants('/topic/quote.2330'))
        self.assertTrue(watched.wants('/topic/five.2330'))
        first.frames(b'DISCONNECT\nreceipt:1\n\n\0')
        self.assertFalse(watched.wants('/topic/five.2330'))
        # The same id subscribed again moves to its new destination.
        first.frames(b'SUBSCRIBE\nid:c\ndestination:/topic/quote.1101\n\n\0'
                     b'SUBSCRIBE\nid:c\ndestination:/topic/quote.1102\n\n\0')
        self.assertEqual([watched.wants(d) for d in ('/topic/quote.1101', '/topic/quote.1102')], [False, True])
        first.close()
        self.assertEqual((watched.counts, watched.everything), ({}, 0))

    def test_what_the_relay_cannot_name_takes_every_destination_while_it_lasts(self):
        cases = [b'SUBSCRIBE\nid:a\ndestination:/topic/quote.*\n\n\0',
                 b'SUBSCRIBE\nid:a\ndestination:/topic/quote.#\n\n\0',
                 b'SUBSCRIBE\nid:a\ndestination:/exchange/amq.topic/quote.2330\n\n\0',
                 b'SUBSCRIBE\nid:a\ndestination:/topic/a\\cb\n\n\0']
        for frame in cases:
            with self.subTest(frame=frame):
                watched = stomprelay.Watched()
                client = watched.connection()
                client.frames(frame)
                self.assertTrue(watched.wants('/topic/quote.2317'))
                client.frames(b'UNSUBSCRIBE\nid:a\n\n\0')
                self.assertFalse(watched.wants('/topic/quote.2317'))
        # A fragment passes unread: everything until the connection ends.
        watched = stomprelay.Watched()
        client, inside = socket.socketpair()
        upstream, broker = socket.socketpair()
        thread = threading.Thread(target=stomprelay.relay,
                                  args=(inside, upstream, stomprelay.TO_BROKER, False, watched.connection()))
        thread.start()
        try:
            fragment = stomprelay.encode(stomprelay.TEXT, b'SUBSCRIBE\nid:a\ndestination:/topic/quote.2330', b'abcd')
            client.sendall(bytes([fragment[0] & 0x7f]) + fragment[1:])  # FIN cleared
            self.assertEqual(len(broker.recv(4096)), len(fragment))
            self.assertTrue(watched.wants('/topic/quote.2317'))
            client.shutdown(socket.SHUT_WR)
            thread.join(10)
            self.assertFalse(watched.wants('/topic/quote.2317'))
        finally:
            for s in (client, inside, upstream, broker):
                s.close()

    def test_a_round_for_some_destinations_is_those_messages_of_a_whole_round(self):
        demo = make_demo()
        whole, some, others = (feeds.Publisher(demo, None) for _ in range(3))
        rounds = -(-len(demo.market.stocks) // feeds.Publisher.NEW_PER_ROUND) + 1
        for k in range(rounds):
            now = demo.now()
            everything = whole.messages(now)
            # A third of the destinations the round sends, drawn anew each
            # round: a body made for several destinations is wanted for one
            # of them now and then.
            destinations = sorted({destination for destination, _ in everything})
            wanted = set(random.Random(k).sample(destinations, len(destinations) // 3))
            picked = some.messages(now, wanted.__contains__)
            self.assertEqual(picked, [m for m in everything if m[0] in wanted], 'round %d' % k)
            # The rest of them, from a third publisher that walked the same
            # rounds so far.
            rest = set(destinations) - wanted
            self.assertEqual(others.messages(now, rest.__contains__), [m for m in everything if m[0] in rest],
                             'round %d' % k)
        self.assertEqual(some.messages(demo.now(), lambda destination: False), [])


class IndexTopicTest(unittest.TestCase):
    def test_each_index_body_carries_its_own_traded_value(self):
        from test_service import make_demo
        import base64
        import gzip
        import feeds
        demo = make_demo()
        out = dict(feeds.Publisher(demo, None).messages(demo.now()))
        traded = {}
        for symbol, text in (('Y9999', 3003), ('OTC99', 3006)):
            content = json.loads(json.loads(out[demo.texts[text]])['content'])
            rows = json.loads(gzip.decompress(base64.b64decode(content['details'])))
            # The quote's running value is the newest minute row's.
            self.assertEqual(content['data'].split(',')[3], rows[-1][4])
            traded[symbol] = [float(r[4]) for r in rows]
        self.assertEqual(len(traded['Y9999']), len(traded['OTC99']))
        self.assertGreater(len(traded['OTC99']), 10)
        # The counter market trades far less than the exchange, minute by minute.
        for tse, otc in zip(traded['Y9999'], traded['OTC99']):
            self.assertLess(otc, tse / 2)


class TxfTradeNumberTest(unittest.TestCase):
    def test_the_feeds_trade_numbers_follow_the_details_and_stand_at_the_close_after_it(self):
        from test_service import make_demo
        import feeds
        demo = make_demo('2024-05-06 13:15')
        publisher = feeds.Publisher(demo, None)
        topic = demo.texts[3009]

        def match(now):
            content = json.loads(json.loads(dict(publisher.messages(now))[topic])['content'])
            fields = content['match'].split(',')
            return fields[4][8:12], int(content['seq'])

        started = demo.now()
        live = started.replace(minute=44, second=30)
        time, seq = match(live)
        self.assertEqual(time, '1344')
        sim, day, minute, second = publisher.txf_session(live)
        details = feeds.tick_elements(sim, day, minute, second)
        self.assertEqual(details[-1].split(',')[7], str(seq))  # the same trade, the same number
        # After the close (13:45) the session stands at its closing trade,
        # numbered after the ones listed live.
        whole = feeds.tick_elements(*publisher.txf_session(started.replace(hour=18)))
        self.assertEqual(len(whole), seq + 2)
        self.assertEqual(match(started.replace(minute=46)), ('1345', len(whole)))
        self.assertEqual(match(started.replace(hour=18)), ('1345', len(whole)))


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


class KamaTopicTest(unittest.TestCase):
    def test_kama_lists_come_wrapped_bare_and_with_short_times_for_their_stocks(self):
        from test_service import make_demo
        import feeds
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        out = {}
        # The first rounds walk more stocks each time.
        for _ in range(12):
            out.update(dict(publisher.messages(demo.now())))
        lists = {d.split('.', 1)[1]: json.loads(body) for d, body in out.items() if d.startswith('/topic/kamaList.')}
        for symbol in ('2330', '2303', '2317'):
            self.assertIn(symbol, lists)
        self.assertIsInstance(lists['2330'], dict)
        self.assertIsInstance(lists['2303'], list)
        elements = lists['2317']['kamas']
        self.assertTrue(all(len(e['time']) == 12 for e in lists['2330']['kamas']))
        if len(elements) >= feeds.KAMA_SHORT_TIME_EVERY:
            self.assertEqual(len(elements[feeds.KAMA_SHORT_TIME_EVERY - 1]['time']), 10)
        self.assertTrue(all(len(e['time']) == 12 for i, e in enumerate(elements)
                            if (i + 1) % feeds.KAMA_SHORT_TIME_EVERY))


class InductionTopicTest(unittest.TestCase):
    def test_each_walked_stock_has_its_eight_induction_topics_in_the_signal_form(self):
        demo = make_demo()
        publisher = feeds.Publisher(demo, None)
        out = dict(publisher.messages(demo.now()))
        for topic, _, _, long in feeds.INDUCTION_TOPICS:
            stocks = json.loads(out[topic + '2330'])['stocks']
            for entry in stocks:
                self.assertEqual(set(entry), {'time', 'price', 'pxSpread', 'pxSpreadRate', 'type'})
                self.assertRegex(entry['time'], r'^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$')
                side = 'long' if long else 'short'
                if topic in feeds.SCOUT_TOPICS:  # the scout list's period follows the side
                    self.assertIn(entry['type'][len(side):], {str(p) for p in feeds.SCOUT_PERIODS})
                    self.assertTrue(entry['type'].startswith(side))
                else:
                    self.assertEqual(entry['type'], side)

    def test_a_signal_is_listed_where_the_move_over_its_span_reached_the_topic_threshold(self):
        demo = make_demo()
        sim = feeds.Simulator(demo.market, '2330', demo.now().date())
        minute = sim.minutes
        for topic, span, move, long in feeds.INDUCTION_TOPICS:
            listed = feeds.induction_signals(sim, demo.now().date(), minute, span, move, long)['stocks']
            expected = [at for at in range(span, minute + 1, feeds.SIGNAL_STEP)
                        if (feeds.span_move(sim, at, span) >= move if long else feeds.span_move(sim, at, span) <= -move)]
            self.assertEqual(len(listed), min(len(expected), feeds.SIGNAL_LIMIT), topic)
            self.assertEqual(listed, sorted(listed, key=lambda e: e['time']))


class DemoStopTest(unittest.TestCase):
    """The demo as the end-to-end tests run it (tests/net/peers/demo_peer.py
    in a session of its own) and their World's stop."""

    def start(self):
        world = e2e.World()
        env = dict(os.environ)
        env.pop('VC_DEMO_NO_FEEDS', None)
        world.demo = subprocess.Popen(['/usr/bin/python3', e2e.DEMO_PEER], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True, env=env, start_new_session=True)
        ready = json.loads(world.demo.stdout.readline())
        tree = e2e.process_tree(world.demo.pid)
        names = set()
        for pid in tree:
            with open('/proc/%d/comm' % pid) as f:
                names.add(f.read().strip())
        self.assertTrue({'beam.smp', 'epmd'} <= names, names)
        folders = e2e.demo_folders(tree)
        self.assertEqual(sorted(os.path.basename(f).rpartition('-')[0] for f in folders), ['vc-demo', 'vc-rabbit'],
                         folders)
        return world, ready['http_port'], tree, folders

    def assertAllGone(self, world, tree, folders):
        world.demo.stdout.close()
        self.assertEqual(world.leftovers, [])
        self.assertEqual(e2e.survivors(tree), [])
        self.assertEqual([f for f in folders if os.path.exists(f)], [])

    def test_a_stop_with_a_feed_client_connected_takes_the_broker_and_the_folders(self):
        world, port, tree, folders = self.start()
        with socket.create_connection(('127.0.0.1', port), timeout=10) as client:
            client.sendall(b'GET /nydra2-realtime/portfolio/websocket HTTP/1.1\r\nHost: x\r\n'
                           b'Upgrade: websocket\r\nConnection: Upgrade\r\n'
                           b'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n'
                           b'Sec-WebSocket-Protocol: v12.stomp\r\n\r\n')
            self.assertIn(b' 101 ', client.recv(4096))
            world.stop()
        self.assertEqual(world.demo.returncode, 0)
        self.assertAllGone(world, tree, folders)

    def test_a_hung_service_is_stopped_without_leaving_its_broker(self):
        world, _, tree, folders = self.start()
        service = []
        for pid in tree:
            with open('/proc/%d/cmdline' % pid) as f:
                if '--state' in f.read().split('\0'):
                    service.append(pid)
        self.assertEqual(len(service), 1)
        os.kill(service[0], signal.SIGSTOP)  # answers nothing, not even its signals
        saved = e2e.DEMO_STOP_S
        e2e.DEMO_STOP_S = 5
        try:
            world.stop()
        finally:
            e2e.DEMO_STOP_S = saved
        self.assertAllGone(world, tree, folders)


if __name__ == '__main__':
    unittest.main()
