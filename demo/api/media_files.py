"""The pictures and pages the member-content replies link to, served on the
service's own port so the client's picture cache and web view load them:

  GET TorvaneApi/img/<symbol>.png, <symbol>-k.png   article pictures
  GET TorvaneApi/media/lecturer<n>.png              lecturers' headshots
  GET TorvaneApi/media/<id>-thumb.png               video thumbnails
  GET TorvaneApi/media/<id>, TorvaneApi/research/<id>   article and research pages
                                                    (a research note's page: its title,
                                                    date and sections)
  GET TorvaneApi/media/<id>.mp4, <id>.m3u8, demo-video<n>.ts   the videos
  GET video/PavaroApi/resources/videoplay.html?<link>, hlsplay.html?<link>
                                                    the pages that play them

Pictures are small PNGs drawn here (a tinted field with a few bars), the same
bytes for the same name. Every video is one short clip (a test picture and a
tone) that ffmpeg makes on the first asking, as a file and as an HLS stream,
kept in the demo's cache folder; without ffmpeg the videos are not found, and
the player page then says so. Fault "picturebomb" on TorvaneApi/img answers an
article picture with a bomb: 32768 x 2048 RGBA zeros, about 260 KB that
decode to 256 MiB."""
import functools
import html
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import zlib

from faults import NOT_FOUND
from registry import fault_kind, route

SERVICE = 'TorvaneApi'
PNG_TYPE = 'image/png'
# An article's picture as the service serves it: wide enough to fill a good
# part of the reader, which scales wider ones down to its width.
ARTICLE_SIZE = (640, 360)
HEADSHOT_SIZE = (64, 64)
MEDIA_ID = re.compile(r'^1[1-4]\d{3}$')
RESEARCH_ID = re.compile(r'^(R\d{4}|C[0-9A-Z]{4,6}\d{3}|type\d{1,6})$')
LECTURER_COUNT = 3
VIDEO = re.compile(r'^14\d{3}\.(mp4|m3u8)$')
SEGMENT = re.compile(r'^demo-video\d{1,3}\.ts$')
VIDEO_STEM = 'demo-video'
VIDEO_SECONDS = 4
VIDEO_TYPES = {'mp4': 'video/mp4', 'm3u8': 'application/vnd.apple.mpegurl', 'ts': 'video/mp2t'}
PLAYER_PAGES = ('videoplay.html', 'hlsplay.html')
MISSING_VIDEO = '找不到這段影片，請稍後再試。'


def base(demo):
    """The address the content links start with."""
    return 'http://127.0.0.1:%d/%s' % (demo.http_port, SERVICE)


def _chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def png(width, height, row):
    """An RGB PNG whose line y is the bytes `row(y)` (3 × width of them)."""
    rows = b''.join(b'\0' + row(y) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            _chunk(b'IDAT', zlib.compress(rows)) + _chunk(b'IEND', b''))


@functools.lru_cache(maxsize=64)
def picture(name, width, height):
    """A picture whose tint and bars follow from its name: eight bars, red
    and green by turns, on a tinted field, a gap of the tint between them."""
    seed = zlib.crc32(name.encode('utf-8'))
    tint = bytes((40 + seed % 160, 40 + (seed >> 8) % 160, 40 + (seed >> 16) % 160))
    bars = [(seed >> (2 * i)) % (height * 3 // 4) + height // 8 for i in range(8)]
    step = max(1, width // len(bars))
    gap = min(3, step)

    def row(y):
        line = b''
        for x in range(0, width, step):
            k = min(x // step, len(bars) - 1)
            span = min(step, width - x) if k < len(bars) - 1 else width - x
            if y < height - bars[k]:
                line += tint * span
            else:
                colour = bytes((230, 60, 60)) if k % 2 == 0 else bytes((60, 180, 90))
                line += colour * max(0, span - gap) + tint * min(gap, span)
            if k == len(bars) - 1:
                break
        return line
    return png(width, height, row)


@functools.lru_cache(maxsize=1)
def bomb(width=32768, height=2048):
    """An RGBA PNG of zeros, deflated a row at a time."""
    packer = zlib.compressobj(9)
    row = bytes(1 + 4 * width)
    data = b''.join(packer.compress(row) for _ in range(height)) + packer.flush()
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            _chunk(b'IDAT', data) + _chunk(b'IEND', b''))


@fault_kind((SERVICE, 'img'), 'picturebomb')
def _picture_bomb(demo, txid):
    return 200, bomb(), PNG_TYPE


# The pages the web view shows as they come: a document sized for the view,
# in a type a member reads at its size.
PAGE_STYLE = ('body{margin:0;background:#fff;color:#222;font-family:"Noto Sans CJK TC","Noto Sans TC",sans-serif;'
              'font-size:18px;line-height:1.7}'
              'main{max-width:46em;margin:0 auto;padding:1.2em 1.5em 2em}'
              'h1{font-size:1.6em;line-height:1.35;margin:0 0 .3em}'
              'h2{font-size:1.2em;margin:1.4em 0 .4em;padding-bottom:.2em;border-bottom:1px solid #ddd}'
              'p,li{margin:.4em 0}.meta{color:#666;font-size:.9em}')


def _page(title, sections, meta=''):
    """A whole document: `title` as its title and heading, `meta` a line
    under it, then each (heading, paragraphs) of `sections`."""
    parts = ['<!DOCTYPE html><html lang="zh-Hant"><head><meta charset="utf-8">'
             '<meta name="viewport" content="width=device-width, initial-scale=1">'
             '<title>%s</title><style>%s</style></head><body><main><h1>%s</h1>'
             % (html.escape(title), PAGE_STYLE, html.escape(title))]
    if meta:
        parts.append('<p class="meta">%s</p>' % html.escape(meta))
    for heading, paragraphs in sections:
        parts.append('<section><h2>%s</h2>%s</section>' % (
            html.escape(heading), ''.join('<p>%s</p>' % html.escape(p) for p in paragraphs)))
    parts.append('</main></body></html>')
    return 200, ''.join(parts), 'text/html; charset=utf-8'


def _research_sections(name, symbol):
    """A research note's sections on one stock: the demo's own words."""
    who = '%s(%s)' % (name, symbol)
    return (('摘要', ('本篇整理%s近期的營運與股價表現，供會員參考。' % who,
                      '內容為示範服務所撰，數字取自示範行情，不代表真實市場。')),
            ('營運重點', ('月營收與法說會釋出的展望是觀察重點，留意毛利率與庫存的變化。',
                          '法人持股與籌碼動向可在個股頁的籌碼分頁對照。')),
            ('技術面觀察', ('留意股價與月線、季線的相對位置，以及成交量是否配合。',)),
            ('風險提示', ('本內容僅供參考，不構成任何投資建議；投資人應自行判斷並承擔風險。',)))


def _research(demo, name):
    """(title, date, sections) of research page `name`."""
    from api import member_content as content
    note = None
    if name.startswith('R') and 0 < int(name[1:]) <= content.RESEARCH_NOTES:
        note = content._research_note(demo, int(name[1:]) - 1)
    elif name.startswith('C'):
        subject = next((s for s in content.SUBJECTS if s[0] == name[1:-3]), None)
        n = int(name[-3:])
        if subject and 0 < n <= content.STOCK_COMMENTARIES:
            note = content._commentary(demo, subject, n - 1)
    if note is None:
        return '研究 %s' % name, '', (('摘要', ('示範服務的研究頁。',)),)
    stock = next(s for s in content.SUBJECTS if s[0] == note['stocks'])
    return note['title'], note['researchTime'], _research_sections(stock[1], stock[0])


@route('GET', SERVICE, 'img', auth=False)
def article_picture(demo, rest, request):
    from api.member_content import SUBJECTS
    name = rest[0] if len(rest) == 1 else ''
    stem = name[:-len('.png')] if name.endswith('.png') else ''
    symbol = stem[:-len('-k')] if stem.endswith('-k') else stem
    if symbol not in {s for s, _ in SUBJECTS}:
        return NOT_FOUND
    return 200, picture(stem, *ARTICLE_SIZE), PNG_TYPE


_video_lock = threading.Lock()


def _ffmpeg(folder, *args):
    subprocess.run(('ffmpeg', '-nostdin', '-loglevel', 'error', '-y') + args, cwd=folder, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)


def video_folder(demo):
    """The folder holding demo-video.mp4, demo-video.m3u8 and its segments,
    made once; None when ffmpeg is missing or fails."""
    with _video_lock:
        cache = getattr(demo.market, 'cache', None) or os.path.join(tempfile.gettempdir(), 'stockclient-demo')
        folder = os.path.join(cache, 'video')
        made = os.path.join(folder, VIDEO_STEM + '.m3u8')
        if os.path.exists(made):
            return folder
        if not shutil.which('ffmpeg'):
            return None
        os.makedirs(cache, exist_ok=True)
        work = tempfile.mkdtemp(prefix='video-', dir=cache)
        try:
            _ffmpeg(work, '-f', 'lavfi', '-i', 'testsrc=size=320x180:rate=25', '-f', 'lavfi',
                    '-i', 'sine=frequency=440:sample_rate=44100', '-t', str(VIDEO_SECONDS), '-c:v', 'libx264',
                    '-profile:v', 'baseline', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-movflags', '+faststart',
                    VIDEO_STEM + '.mp4')
            _ffmpeg(work, '-i', VIDEO_STEM + '.mp4', '-c', 'copy', '-f', 'hls', '-hls_time', '2',
                    '-hls_list_size', '0', '-hls_segment_filename', VIDEO_STEM + '%d.ts', VIDEO_STEM + '.m3u8')
            shutil.rmtree(folder, ignore_errors=True)
            os.replace(work, folder)
        except (OSError, subprocess.SubprocessError):
            shutil.rmtree(work, ignore_errors=True)
            # Another demo on this cache may have made it meanwhile.
            return folder if os.path.exists(made) else None
        return folder


def _video_file(demo, name):
    """Every video id is the one clip; a segment is served by its own name."""
    folder = video_folder(demo)
    kind = name.rsplit('.', 1)[1]
    path = os.path.join(folder or '', name if kind == 'ts' else VIDEO_STEM + '.' + kind)
    if not folder or not os.path.isfile(path):
        return NOT_FOUND
    with open(path, 'rb') as f:
        return 200, f.read(), VIDEO_TYPES[kind]


@route('GET', SERVICE, 'media', auth=False)
def media_file(demo, rest, request):
    name = rest[0] if len(rest) == 1 else ''
    if VIDEO.match(name):
        return _video_file(demo, name)
    if SEGMENT.match(name):
        return _video_file(demo, name)
    if re.match(r'^lecturer\d\.png$', name) and int(name[len('lecturer')]) < LECTURER_COUNT:
        return 200, picture(name, *HEADSHOT_SIZE), PNG_TYPE
    if name.endswith('-thumb.png') and MEDIA_ID.match(name[:-len('-thumb.png')]) and name.startswith('14'):
        return 200, picture(name, *ARTICLE_SIZE), PNG_TYPE
    if MEDIA_ID.match(name):
        return _page('文章 %s' % name, (('內容', ('示範服務的文章頁。',)),))
    return NOT_FOUND


@route('GET', SERVICE, 'research', auth=False)
def research_page(demo, rest, request):
    name = rest[0] if len(rest) == 1 else ''
    if not RESEARCH_ID.match(name):
        return NOT_FOUND
    title, day, sections = _research(demo, name)
    return _page(title, sections, '發布日期 %s' % day if day else '')


def _player(link):
    """A page that plays `link` and, when the video cannot be had, says so
    instead of showing what the server answered."""
    missing = '<p id="missing"%s>%s</p>' % ('' if link else ' style="display:block"', html.escape(MISSING_VIDEO))
    video = ('<video id="player" src="%s" controls autoplay playsinline></video>' % html.escape(link, quote=True)
             if link else '')
    body = ('<!DOCTYPE html><html lang="zh-Hant"><head><meta charset="utf-8"><title>影音教學</title>'
            '<style>body{margin:0;background:#000;color:#fff;font-family:sans-serif}'
            'video{display:block;width:100%%;height:100vh}#missing{display:none;padding:2em;text-align:center}'
            '</style></head><body>%s%s<script>'
            'var v=document.getElementById("player");'
            'if(v)v.addEventListener("error",function(){v.style.display="none";'
            'document.getElementById("missing").style.display="block";});'
            '</script></body></html>') % (video, missing)
    return 200, body, 'text/html; charset=utf-8'


@route('GET', 'video', 'PavaroApi', 'resources', auth=False)
def player_page(demo, rest, request):
    if len(rest) != 1 or rest[0] not in PLAYER_PAGES:
        return NOT_FOUND
    # The video's address is the whole query, encoded.
    link = next(iter(request.query), '') if len(request.query) == 1 else ''
    if not re.match(r'^https?://[^\s"<>]+$', link):
        link = ''
    return _player(link)
