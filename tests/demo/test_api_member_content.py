"""The member-content replies of the demo service: accounts, media pages,
research, feedback, devices and the watch-list groups kept per member."""
import html.parser
import json
import os
import re
import struct
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'demo'))
import envelope  # noqa: E402
import registry  # noqa: E402
from test_service import arm, make_demo  # noqa: E402

registry.load_topics()

PRODUCT = 'demo-product'


def call(demo, txid, fields, device=True):
    triples = [(k, v, True) for k, v in fields]
    if device:
        triples += [('deviceType', 'M', True), ('deviceToken', '', True), ('deviceUUID', 'uuid-1', True)]
    payload = envelope.encipher(demo.cut, txid, envelope.payload_json(demo.cut, txid, triples))
    status, body = demo.dispatch('POST', ['TorvaneApi', 'dataTrans.do'], {}, {'txid': txid, 'data': payload}, '', {})
    try:
        sealed = json.loads(body)['response_data']
    except (ValueError, KeyError):
        return status, body  # a fault: not a sealed reply
    return status, json.loads(envelope.decipher(demo.cut, txid, sealed))


def result(demo, txid, fields, device=True):
    return int(call(demo, txid, fields, device)[1]['result'])


class PageReader(html.parser.HTMLParser):
    """The texts of a page by element, its meta tags and its style."""

    def __init__(self):
        super().__init__()
        self.texts, self.metas, self.style, self.open = {}, {}, '', []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == 'meta' and 'name' in attrs:
            self.metas[attrs['name']] = attrs.get('content', '')
        elif tag != 'meta':
            self.open.append(tag)
            self.texts.setdefault(tag, []).append('')

    def handle_endtag(self, tag):
        if tag in self.open:
            del self.open[len(self.open) - 1 - self.open[::-1].index(tag):]

    def handle_data(self, data):
        if self.open:
            self.texts[self.open[-1]][-1] += data
            if self.open[-1] == 'style':
                self.style += data


def sign_in(demo, account='0912345678', password='demo1234'):
    status, reply = call(demo, 'KXM_O_01', [('account', account), ('pwd', password), ('productId', PRODUCT)])
    assert reply['result'] == '0', reply
    return reply['memberToken']


class AccountTest(unittest.TestCase):
    def test_register_then_sign_in_change_password(self):
        demo = make_demo()
        new = '0987654321'
        self.assertEqual(result(demo, 'KXM_O_03', [('account', '0912345678'), ('productId', PRODUCT)]), 9208)
        self.assertEqual(result(demo, 'KXM_O_03', [('account', new), ('productId', PRODUCT)]), 0)
        self.assertEqual(result(demo, 'KXM_O_03', [('account', 'new.member@example.invalid'), ('productId', PRODUCT)]), 0)
        fields = [('account', new), ('mobile', new), ('pwd1', 'abc12345'), ('pwd2', 'abc12345'), ('code', '654321'),
                  ('name', '王小明'), ('productId', PRODUCT)]
        # No code asked for yet.
        self.assertEqual(result(demo, 'KXM_O_04', fields), 9206)
        self.assertEqual(result(demo, 'KXM_O_05', [('mobile', new), ('type', '1')]), 0)
        bad = [(k, 'abc99999' if k == 'pwd2' else v) for k, v in fields]
        self.assertEqual(result(demo, 'KXM_O_04', bad), 9209)
        self.assertEqual(result(demo, 'KXM_O_04', [(k, '111111' if k == 'code' else v) for k, v in fields]), 9206)
        self.assertEqual(result(demo, 'KXM_O_04', fields), 0)
        self.assertEqual(demo.nicknames[new], '王小明')
        self.assertEqual(result(demo, 'KXM_O_04', fields), 9208)
        token = sign_in(demo, new, 'abc12345')
        self.assertNotEqual(token, sign_in(demo))
        change = [('memberToken', token), ('pwd1', 'xyz98765'), ('pwd2', 'xyz98765'), ('productId', PRODUCT)]
        self.assertEqual(result(demo, 'KXM_O_08', change), 0)
        self.assertEqual(call(demo, 'KXM_O_01', [('account', new), ('pwd', 'abc12345'), ('productId', PRODUCT)])[1]
                         ['result'], '9201')
        sign_in(demo, new, 'xyz98765')
        self.assertEqual(result(demo, 'KXM_O_08', [('memberToken', 'stale')] + change[1:]), 9205)
        self.assertEqual(result(demo, 'KXM_O_09', [('account', new), ('productId', PRODUCT)]), 0)
        self.assertEqual(result(demo, 'KXM_O_09', [('account', '0900000000'), ('productId', PRODUCT)]), 9202)

    def test_missing_or_malformed_fields(self):
        demo = make_demo()
        cases = [
            ('KXM_O_03', [('account', '12345'), ('productId', PRODUCT)]),
            ('KXM_O_03', [('account', '0987654321')]),
            ('KXM_O_05', [('mobile', '0987654321'), ('type', '7')]),
            ('KXM_O_04', [('account', '0987654321'), ('mobile', '0987654321'), ('pwd1', 'abc12345'),
                          ('pwd2', 'abc12345'), ('code', '654321'), ('productId', PRODUCT)]),  # no name
        ]
        for txid, fields in cases:
            self.assertEqual(result(demo, txid, fields), 9207, (txid, fields))


def png_data(png):
    """The joined IDAT chunks of a PNG, each chunk's checksum checked."""
    at, data = 8, b''
    while at < len(png):
        length, kind = struct.unpack('>I4s', png[at:at + 8])
        chunk = png[at + 8:at + 8 + length]
        assert struct.unpack('>I', png[at + 8 + length:at + 12 + length])[0] == zlib.crc32(kind + chunk)
        data += chunk if kind == b'IDAT' else b''
        at += 12 + length
    return data


class MediaTest(unittest.TestCase):
    def test_categories_and_pages(self):
        demo = make_demo()
        token = sign_in(demo)
        cats = call(demo, 'KXM_O_16', [('productId', PRODUCT)])[1]['categoryList']
        self.assertEqual([c['id'] for c in cats], ['11', '12', '13', '14'])

        def page(n, size='20', keyword='', category='12'):
            return call(demo, 'KXM_O_12', [('memberToken', token), ('productId', PRODUCT), ('categoryId', category),
                                           ('page', str(n)), ('pageSize', size), ('searchKeyword', keyword),
                                           ('is_light', '0')])[1]
        first, last = page(1), page(3)
        self.assertEqual((first['totalPage'], len(first['mediaList']), len(last['mediaList'])), ('3', 20, 5))
        self.assertEqual(first['mediaList'][0]['id'], '12000')
        # Newest first, through the pages.
        times = [i['startTime'] for n in (1, 2, 3) for i in page(n)['mediaList']]
        self.assertEqual(times, sorted(times, reverse=True))
        self.assertEqual(len(set(t[:10] for t in times)), 23)
        self.assertEqual(page(4)['mediaList'], [])
        # Videos are web pages: an HLS stream and a plain file by turns; other categories have none.
        videos = page(1, category='14')['mediaList']
        self.assertEqual([v['originalLink'].rsplit('.', 1)[1] for v in videos[:2]], ['m3u8', 'mp4'])
        self.assertTrue(all(i['originalLink'] == '' for i in first['mediaList']))
        self.assertTrue(all('台積電' in i['title'] for i in page(1, keyword='台積電')['mediaList']))
        for bad in ('0', '101', 'x'):
            self.assertEqual(page(1, size=bad)['result'], '9207')

    def test_linked_pictures_and_pages_are_served(self):
        # Every picture and page a reply links to is served on the service's own port.
        demo = make_demo()
        token = sign_in(demo)
        items = []
        for category in ('12', '14'):
            items += call(demo, 'KXM_O_12', [('memberToken', token), ('productId', PRODUCT), ('categoryId', category),
                                             ('page', '1'), ('pageSize', '6'), ('searchKeyword', ''),
                                             ('is_light', '0')])[1]['mediaList']
        videos = [i for i in items if i['categoryId'] == '14']
        self.assertTrue(videos and all(v['videoThumbnail'] for v in videos))
        notes = call(demo, 'KXM_O_75', [('memberToken', token), ('groupCourseId', 'GC2024')])[1]['researchList']
        prefix = 'http://127.0.0.1:%d/' % demo.http_port
        pictures = {i[k] for i in items + notes for k in ('image', 'image1', 'headshotImage', 'videoThumbnail')
                    if i.get(k)}
        pages = {i['mediaLink'] for i in items} | {n['link'] for n in notes}
        for url in sorted(pictures | pages):
            self.assertTrue(url.startswith(prefix), url)
            status, body, kind = demo.dispatch('GET', url[len(prefix):].split('/'), {}, {}, '', {})
            self.assertEqual(status, 200, url)
            if url in pictures:
                self.assertEqual((kind, body[:8]), ('image/png', b'\x89PNG\r\n\x1a\n'), url)
                width, height = struct.unpack('>II', body[16:24])
                self.assertTrue(0 < width <= 640 and 0 < height <= 360, url)
                if '/img/' in url:
                    # An article's picture fills a good part of the reader.
                    self.assertGreaterEqual(width, 480, url)
                self.assertEqual(len(zlib.decompress(png_data(body))), height * (1 + 3 * width), url)
            else:
                self.assertIn('<html', body)
        # Armed, an article picture is a bomb: a huge canvas of zeros in little data.
        self.assertEqual(arm(demo, 'TorvaneApi/img', 'picturebomb')[0], 200)
        status, body, kind = demo.dispatch('GET', ['TorvaneApi', 'img', '2330.png'], {}, {}, '', {})
        self.assertEqual((status, kind), (200, 'image/png'))
        self.assertEqual(struct.unpack('>II', body[16:24]), (32768, 2048))
        self.assertLess(len(body), 300000)
        self.assertEqual(len(zlib.decompress(png_data(body))), 2048 * (1 + 4 * 32768))
        normal = demo.dispatch('GET', ['TorvaneApi', 'img', '2330.png'], {}, {}, '', {})[1]
        self.assertEqual(struct.unpack('>II', normal[16:24]), (640, 360))  # the next one is the service's own
        for path in ('img/9999.png', 'img/../etc.png', 'media/lecturer7.png', 'media/12000-thumb.png',
                     'media/x<script>', 'research/R1'):
            self.assertEqual(demo.dispatch('GET', ['TorvaneApi'] + path.split('/'), {}, {}, '', {})[0], 404, path)

    def test_videos_play_on_the_player_pages_and_a_missing_one_is_said_plainly(self):
        # The links of the video rows open the player pages the client builds
        # from them; the pages and the videos (a real clip, made with ffmpeg)
        # are served, and a page for a video not there says so in words.
        demo = make_demo()
        token = sign_in(demo)
        videos = call(demo, 'KXM_O_12', [('memberToken', token), ('productId', PRODUCT), ('categoryId', '14'),
                                         ('page', '1'), ('pageSize', '2'), ('searchKeyword', ''),
                                         ('is_light', '0')])[1]['mediaList']
        links = {v['originalLink'].rsplit('.', 1)[1]: v['originalLink'] for v in videos}
        self.assertEqual(sorted(links), ['m3u8', 'mp4'])
        prefix = 'http://127.0.0.1:%d/' % demo.http_port

        def get(url, query=None):
            return demo.dispatch('GET', url[len(prefix):].split('/') if url.startswith(prefix) else url.split('/'),
                                 query or {}, {}, '', {})

        for page, link in (('videoplay.html', links['mp4']), ('hlsplay.html', links['m3u8'])):
            status, body, kind = get('video/PavaroApi/resources/' + page, {link: ''})
            self.assertEqual((status, kind), (200, 'text/html; charset=utf-8'), page)
            self.assertIn('<video id="player" src="%s"' % link, body)
            self.assertIn('找不到這段影片', body)
            self.assertNotIn('not found', body)
        status, clip, kind = get(links['mp4'])
        self.assertEqual((status, kind), (200, 'video/mp4'))
        self.assertEqual(clip[4:8], b'ftyp')
        status, playlist, kind = get(links['m3u8'])
        self.assertEqual((status, kind), (200, 'application/vnd.apple.mpegurl'))
        playlist = playlist.decode('utf-8')
        self.assertTrue(playlist.startswith('#EXTM3U'), playlist)
        segments = [line for line in playlist.splitlines() if line and not line.startswith('#')]
        self.assertTrue(segments, playlist)
        for segment in segments:
            status, data, kind = get(links['m3u8'].rsplit('/', 1)[0] + '/' + segment)
            self.assertEqual((status, kind, data[:1]), (200, 'video/mp2t', b'\x47'), segment)
        # A video that is not there, or no address at all: the page says so.
        self.assertEqual(get(prefix + 'TorvaneApi/media/demo-video99.ts')[0], 404)
        for query in ({}, {'javascript:alert(1)': ''}, {'a': 'b', 'c': 'd'}):
            status, body, _ = get('video/PavaroApi/resources/videoplay.html', query)
            self.assertEqual(status, 200, query)
            self.assertNotIn('<video', body)
            self.assertIn('display:block">找不到這段影片', body)
        self.assertEqual(get('video/PavaroApi/resources/other.html')[0], 404)

    def test_research(self):
        demo = make_demo()
        token = sign_in(demo)
        course = call(demo, 'KXM_O_74', [('memberToken', token), ('productId', PRODUCT)])[1]['groupCourseList']
        self.assertEqual(course[0]['id'], 'GC2024')
        notes = call(demo, 'KXM_O_75', [('memberToken', token), ('groupCourseId', 'GC2024')])[1]['researchList']
        self.assertEqual(len(notes), 5)
        daily = call(demo, 'KXM_O_75', [('memberToken', token), ('groupCourseId', '20240722081671')])[1]
        self.assertEqual(len(daily['researchList']), 5)
        other = call(demo, 'KXM_O_75', [('memberToken', token), ('groupCourseId', 'GC0000')])[1]
        self.assertEqual(other['researchList'], [])
        last = call(demo, 'KXM_O_77', [('memberToken', token), ('productId', PRODUCT), ('groupCourseId', 'GC2024'),
                                       ('page', '2'), ('pageSize', '20'), ('searchKeyword', '')])[1]
        self.assertEqual((last['isEnd'], last['totalPage'], len(last['researchList'])), ('true', '2', 13))
        stock = call(demo, 'KXM_O_77', [('memberToken', token), ('productId', PRODUCT), ('groupCourseId', 'GC2024'),
                                        ('page', '3'), ('pageSize', '20'), ('searchKeyword', '2330')])[1]
        self.assertEqual((stock['isEnd'], stock['totalPage'], len(stock['researchList'])), ('true', '3', 5))
        self.assertTrue(all(n['stocks'] == '2330' for n in stock['researchList']))
        url = [('memberToken', token), ('productId', PRODUCT), ('type', '4'), ('researchId', 'R0003')]
        self.assertEqual(call(demo, 'KXM_O_66', url)[1]['url'], 'http://127.0.0.1:8080/TorvaneApi/research/R0003')
        self.assertEqual(result(demo, 'KXM_O_66', url[:3]), 9207)

    def test_a_research_page_is_a_document_sized_and_set_for_the_web_view(self):
        # The web view shows the page as it comes: it names the view's width,
        # sets a type read at that size, and carries its note's own title
        # and sections. A daily note and a stock's commentary, by their links.
        demo = make_demo()
        token = sign_in(demo)
        paged = [('memberToken', token), ('productId', PRODUCT), ('groupCourseId', 'GC2024'), ('page', '1'),
                 ('pageSize', '20')]
        notes = call(demo, 'KXM_O_77', paged + [('searchKeyword', '')])[1]['researchList'][2:3]
        notes += call(demo, 'KXM_O_77', paged + [('searchKeyword', '2317')])[1]['researchList'][:1]
        self.assertEqual(len(notes), 2)
        prefix = 'http://127.0.0.1:%d/' % demo.http_port
        for note in notes:
            status, body, kind = demo.dispatch('GET', note['link'][len(prefix):].split('/'), {}, {}, '', {})
            self.assertEqual((status, kind), (200, 'text/html; charset=utf-8'), note['link'])
            page = PageReader()
            page.feed(body)
            self.assertIn('width=device-width', page.metas.get('viewport', ''), note['link'])
            rule = re.search(r'body\{([^}]*)\}', page.style)
            self.assertTrue(rule, page.style)
            size = re.search(r'font-size:(\d+)px', rule.group(1))
            height = re.search(r'line-height:([\d.]+)(;|$)', rule.group(1))
            self.assertTrue(size and int(size.group(1)) >= 16, rule.group(1))
            self.assertTrue(height and float(height.group(1)) >= 1.4, rule.group(1))
            self.assertEqual(page.texts['title'], [note['title']])
            self.assertEqual(page.texts['h1'], [note['title']])
            self.assertIn(note['researchTime'], ''.join(page.texts['p']))
            self.assertGreaterEqual(len(page.texts['h2']), 3, page.texts['h2'])
            self.assertIn(note['title'][:note['title'].index(')') + 1], ''.join(page.texts['p']))

    def test_feedback_and_device(self):
        demo = make_demo()
        token = sign_in(demo)
        fields = [('memberToken', token), ('productId', PRODUCT), ('type', '1'), ('content', '圖表很好用'),
                  ('model', 'PC'), ('currentVersion', '6.29.1'), ('os', 'Debian 12'), ('receiver', 'a@example.invalid'),
                  ('subject', '建議')]
        self.assertEqual(result(demo, 'KXM_O_22', fields), 0)
        self.assertEqual(demo.member_content['feedback'][0]['content'], '圖表很好用')
        # Without a member (the sign-in screen's mail) it is kept; a stale token is refused.
        anonymous = [('memberToken', '')] + fields[1:3] + [('content', 'a\r\nb')] + fields[4:]
        self.assertEqual(result(demo, 'KXM_O_22', anonymous), 0)
        self.assertEqual(result(demo, 'KXM_O_22', [('memberToken', 'stale')] + fields[1:]), 9205)
        status, body = demo.dispatch('GET', ['demo-feedback'], {}, {}, '', {})[:2]
        self.assertEqual(status, 200)
        self.assertEqual([m['content'] for m in json.loads(body)], ['圖表很好用', 'a\r\nb'])
        self.assertNotIn('memberToken', json.loads(body)[0])
        device = [('mobile', '0912345678'), ('deviceType', 'I'), ('deviceUUID', 'UUID-1')]
        self.assertEqual(result(demo, 'KXM_O_28', device, device=False), 0)
        self.assertEqual(result(demo, 'KXM_O_28', device[:1] + [('deviceType', 'M')] + device[2:], device=False), 9207)


class UpdateListTest(unittest.TestCase):
    def test_notes_carry_edition_version_and_content(self):
        notes = json.loads(make_demo().update_list())
        self.assertGreater(len({n.get('App') for n in notes}), 2)  # several editions and one for all
        self.assertIn(None, {n.get('App') for n in notes})
        self.assertTrue(all(n['Version'] and n['Content'] for n in notes))


class WatchlistTest(unittest.TestCase):
    def test_groups_round_trip_per_member(self):
        demo = make_demo()
        token = sign_in(demo)
        down = [('memberToken', token), ('productId', PRODUCT), ('isGzip', '')]
        groups = call(demo, 'KXM_O_25', down)[1]['groupList']
        self.assertEqual([g['name'] for g in groups], ['自選股', '金融股'])
        pool = {'pool': [{'name': '他說"好"\\台積', 'id': '7', 'sort': '0',
                          'stockList': [{'stock_no': '2330', 'sort': '0'}]}]}
        up = [('memberToken', token), ('productId', PRODUCT), ('jsonData', json.dumps(pool, ensure_ascii=False))]
        self.assertEqual(result(demo, 'KXM_O_27', up), 0)
        self.assertEqual(call(demo, 'KXM_O_25', down)[1]['groupList'], pool['pool'])
        self.assertEqual(result(demo, 'KXM_O_27', up[:2] + [('jsonData', '{"pool":[{"name":')]), 9203)
        self.assertEqual(result(demo, 'KXM_O_27', up[:2] + [('jsonData', '{"pool":[{"name":"a","id":"1","sort":"0",'
                                                                          '"stockList":[{"stock_no":"../x"}]}]}')]), 9203)
        self.assertEqual(call(demo, 'KXM_O_25', down)[1]['groupList'], pool['pool'])
        self.assertEqual(result(demo, 'KXM_O_25', [('memberToken', 'stale')] + down[1:]), 9205)

    def test_client_array_keeps_ids_by_name_and_survives_a_restart(self):
        with tempfile.TemporaryDirectory() as state:
            demo = make_demo()
            demo.state_dir = state
            token = sign_in(demo)
            down = [('memberToken', token), ('productId', PRODUCT), ('isGzip', '')]
            # The client's upload: no ids; a held name keeps its id, a new
            # name gets a new one.
            sent = [{'name': '金融股', 'stockList': [{'stock_no': '2330', 'sort': '1'}], 'sort': '1'},
                    {'name': '新"群\\組', 'stockList': [], 'sort': '2'}]
            up = [('memberToken', token), ('productId', PRODUCT), ('jsonData', json.dumps(sent, ensure_ascii=False))]
            self.assertEqual(result(demo, 'KXM_O_27', up), 0)
            groups = call(demo, 'KXM_O_25', down)[1]['groupList']
            self.assertEqual([(g['name'], g['id']) for g in groups], [('金融股', '2'), ('新"群\\組', 'g4')])
            self.assertEqual(groups[0]['stockList'], [{'stock_no': '2330', 'sort': '1'}])
            # A garbled or non-group text is refused and changes nothing.
            for bad in ('[{"name":"a"}]', '[1]', '"x"', '[{"name":'):
                self.assertEqual(result(demo, 'KXM_O_27', up[:2] + [('jsonData', bad)]), 9203, bad)
            # A restarted service reads the groups back from its state folder.
            again = make_demo()
            again.state_dir = state
            token = sign_in(again)
            down = [('memberToken', token), ('productId', PRODUCT), ('isGzip', '')]
            self.assertEqual(call(again, 'KXM_O_25', down)[1]['groupList'], groups)

    def test_faults_apply_once(self):
        demo = make_demo()
        token = sign_in(demo)
        down = [('memberToken', token), ('productId', PRODUCT), ('isGzip', '')]
        for kind, check in (('status500', lambda s, b: s == 500), ('empty', lambda s, b: s == 200 and b == ''),
                            ('truncated', lambda s, b: s == 200 and b.startswith('{"response_data"')
                             and not b.endswith('}'))):
            arm(demo, 'TorvaneApi/dataTrans.do/KXM_O_25', kind)
            self.assertTrue(check(*call(demo, 'KXM_O_25', down)), kind)
            self.assertEqual(call(demo, 'KXM_O_25', down)[1]['result'], '0')
        # A faulted upload changes nothing on the service.
        arm(demo, 'TorvaneApi/dataTrans.do/KXM_O_27', 'status500')
        up = [('memberToken', token), ('productId', PRODUCT), ('jsonData', '{"pool":[]}')]
        self.assertEqual(call(demo, 'KXM_O_27', up)[0], 500)
        self.assertEqual(len(call(demo, 'KXM_O_25', down)[1]['groupList']), 2)
        arm(demo, 'TorvaneApi/dataTrans.do/KXM_O_25', 'garbled')
        with self.assertRaises(envelope.EnvelopeError):
            call(demo, 'KXM_O_25', down)
        # Sealed replies hold no rows to shorten.
        self.assertEqual(arm(demo, 'TorvaneApi/dataTrans.do/KXM_O_25', 'shortrows')[0], 400)


if __name__ == '__main__':
    unittest.main()
