"""Member-service content: account requests, media categories and pages, the
member's course group and daily research, feedback, mobile devices and the
watch-list groups, kept per member for as long as the service runs.

Verification codes: the demo sends no SMS; the code for a mobile number is
its last six digits, valid once a code was asked for that number.

GET demo-feedback lists the feedback mails received, for tests.

Faults are armed for a request id like any path (faults.py):
"TorvaneApi/dataTrans.do/KXM_O_25"; a faulted request has no effect on the
service."""
import datetime
import json
import os
import re

import statefiles

from api.media_files import base
from registry import member, route

OK = 0
UNKNOWN_ACCOUNT, BAD_ENVELOPE, TOKEN_EXPIRED, WRONG_CODE, MISSING_FIELD = 9202, 9203, 9205, 9206, 9207
ALREADY_REGISTERED, PASSWORD_MISMATCH = 9208, 9209

MOBILE = re.compile(r'^09\d{8}$')
# Accounts are mobile numbers or e-mail addresses.
ACCOUNT = re.compile(r'^(09\d{8}|[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9.-]{1,190}\.[A-Za-z]{2,24})$')
PASSWORD = re.compile(r'^[A-Za-z0-9]{6,20}$')
DECIMAL = re.compile(r'^\d{1,6}$')
SYMBOL = re.compile(r'^[0-9A-Z]{4,6}$')
MAX_PAGE_SIZE = 100
MAX_GROUPS = 50
MAX_GROUP_STOCKS = 200

CATEGORIES = [
    ('11', '盤前早報', '1'),
    ('12', '產業研究', '1'),
    ('13', '名師講堂', '0'),
    ('14', '影音教學', '0'),
]
# (symbol, name) of the securities the demo's items talk about.
SUBJECTS = [('2330', '台積電'), ('2317', '鴻海'), ('2454', '聯發科'), ('2308', '台達電'), ('2881', '富邦金'),
            ('2882', '國泰金'), ('2412', '中華電'), ('1301', '台塑'), ('2002', '中鋼'), ('0050', '元大台灣50'),
            ('3711', '日月光投控'), ('2603', '長榮')]
ITEMS_PER_CATEGORY = 45
LECTURERS = ('林子謙', '陳雅婷', '王建民')
GROUP_COURSE = {'id': 'GC2024', 'name': '台股研究社'}
# The course group whose notes the client's daily information page lists (the client's setting
# DailyCourseGroupId in demo/client_settings.xml holds the same).
DAILY_INFORMATION_GROUP = '20240722081671'
RESEARCH_NOTES = 33
STOCK_COMMENTARIES = 45
DEFAULT_GROUPS = [
    {'name': '自選股', 'id': '1', 'sort': '0',
     'stockList': [{'stock_no': '2330', 'sort': '0'}, {'stock_no': '2317', 'sort': '1'},
                   {'stock_no': '2454', 'sort': '2'}]},
    {'name': '金融股', 'id': '2', 'sort': '1',
     'stockList': [{'stock_no': '2881', 'sort': '0'}, {'stock_no': '2882', 'sort': '1'}]},
]


def _state(demo):
    """The module's per-service state, made on first use."""
    state = getattr(demo, 'member_content', None)
    if state is None:
        state = {'codes': set(), 'groups': {}, 'feedback': [], 'devices': {}}
        demo.member_content = state
    return state


def _texts(fields, *names):
    return all(isinstance(fields.get(n), str) for n in names)


def _answer(demo, txid, result, **members):
    return demo.reply(txid, result, **members)


# --- accounts -------------------------------------------------------------
@member('KXM_O_03')
def check_account(demo, txid, fields):
    if not _texts(fields, 'account', 'productId') or not ACCOUNT.match(fields['account']):
        return _answer(demo, txid, MISSING_FIELD)
    with demo.lock:
        taken = fields['account'] in demo.accounts
    return _answer(demo, txid, ALREADY_REGISTERED if taken else OK)


@member('KXM_O_05')
def sms_code(demo, txid, fields):
    if not _texts(fields, 'mobile', 'type') or not MOBILE.match(fields['mobile']) or fields['type'] not in ('1', '2'):
        return _answer(demo, txid, MISSING_FIELD)
    with demo.lock:
        _state(demo)['codes'].add(fields['mobile'])
    return _answer(demo, txid, OK)


@member('KXM_O_04')
def register(demo, txid, fields):
    if not _texts(fields, 'account', 'mobile', 'pwd1', 'pwd2', 'code', 'name', 'productId'):
        return _answer(demo, txid, MISSING_FIELD)
    account, mobile = fields['account'], fields['mobile']
    if not ACCOUNT.match(account) or not MOBILE.match(mobile) or not fields['name'].strip():
        return _answer(demo, txid, MISSING_FIELD)
    if fields['pwd1'] != fields['pwd2'] or not PASSWORD.match(fields['pwd1']):
        return _answer(demo, txid, PASSWORD_MISMATCH)
    state = _state(demo)
    with demo.lock:
        if account in demo.accounts:
            result = ALREADY_REGISTERED
        elif mobile not in state['codes'] or fields['code'] != mobile[-6:]:
            result = WRONG_CODE
        else:
            demo.accounts[account] = fields['pwd1']
            demo.nicknames[account] = fields['name']
            state['codes'].discard(mobile)
            result = OK
    return _answer(demo, txid, result)


@member('KXM_O_08')
def change_password(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'pwd1', 'pwd2', 'productId'):
        return _answer(demo, txid, MISSING_FIELD)
    account = demo.account_of(fields)
    if account is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    if fields['pwd1'] != fields['pwd2'] or not PASSWORD.match(fields['pwd1']):
        return _answer(demo, txid, PASSWORD_MISMATCH)
    with demo.lock:
        demo.accounts[account] = fields['pwd1']
    return _answer(demo, txid, OK)


@member('KXM_O_09')
def reset_password(demo, txid, fields):
    if not _texts(fields, 'account', 'productId') or not ACCOUNT.match(fields['account']):
        return _answer(demo, txid, MISSING_FIELD)
    with demo.lock:
        known = fields['account'] in demo.accounts
    # A real service mails a new password; the demo keeps the old one.
    return _answer(demo, txid, OK if known else UNKNOWN_ACCOUNT)


# --- media ---------------------------------------------------------------
def _published(demo, n, every=2):
    """The time the service lists its n-th article of a list with: newest
    first, `every` a day, on weekdays before the demo's now."""
    day = demo.now().date()
    for _ in range(n // every):
        day -= datetime.timedelta(days=1)
        while day.weekday() >= 5:
            day -= datetime.timedelta(days=1)
    return '%s %02d:00' % (day.strftime('%Y/%m/%d'), 8 - n % every)


def _media_item(demo, category, n):
    symbol, name = SUBJECTS[n % len(SUBJECTS)]
    cid, cname, _ = category
    item = {'id': '%s%03d' % (cid, n), 'categoryId': cid, 'title': '%s｜%s(%s) 第%d篇' % (cname, name, symbol, n + 1),
            'content': '<p>%s %s 近期營運與籌碼重點。</p>' % (symbol, name), 'lecturer': LECTURERS[n % len(LECTURERS)],
            'headshotImage': '%s/media/lecturer%d.png' % (base(demo), n % len(LECTURERS)),
            'videoThumbnail': '', 'mediaLink': '%s/media/%s%03d' % (base(demo), cid, n),
            'originalLink': '', 'startTime': _published(demo, n), 'stocks': symbol,
            'type': str(1 + n % 3), 'mediaType': '2' if cid == '14' else '1', 'point': str(10 * (n % 4)),
            'isPermission': '1' if category[2] == '1' or n % 2 == 0 else '0', 'image': '%s/img/%s.png' % (base(demo), symbol)}
    if n % 3 == 0:
        item['image1'] = '%s/img/%s-k.png' % (base(demo), symbol)
    if cid == '14':
        # Videos play as web pages: HLS streams and plain files by turns.
        item['originalLink'] = '%s/media/%s%03d.%s' % (base(demo), cid, n, 'm3u8' if n % 2 == 0 else 'mp4')
        item['videoThumbnail'] = '%s/media/%s%03d-thumb.png' % (base(demo), cid, n)
    return item


@member('KXM_O_16')
def media_categories(demo, txid, fields):
    if not _texts(fields, 'productId'):
        return _answer(demo, txid, MISSING_FIELD)
    return _answer(demo, txid, OK, categoryList=[{'id': i, 'name': n, 'commonFlag': f} for i, n, f in CATEGORIES])


def _paging(fields):
    """(page, page size) from decimal fields, or None."""
    if not _texts(fields, 'page', 'pageSize') or not DECIMAL.match(fields['page']) or \
            not DECIMAL.match(fields['pageSize']):
        return None
    page, size = int(fields['page']), int(fields['pageSize'])
    if page < 1 or not 1 <= size <= MAX_PAGE_SIZE:
        return None
    return page, size


@member('KXM_O_12')
def media_list(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId', 'categoryId', 'searchKeyword', 'is_light'):
        return _answer(demo, txid, MISSING_FIELD)
    if demo.account_of(fields) is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    paging = _paging(fields)
    category = next((c for c in CATEGORIES if c[0] == fields['categoryId']), None)
    if paging is None or category is None or fields['is_light'] != '0':
        return _answer(demo, txid, MISSING_FIELD)
    page, size = paging
    items = [_media_item(demo, category, n) for n in range(ITEMS_PER_CATEGORY)]
    if fields['searchKeyword']:
        items = [i for i in items if fields['searchKeyword'] in i['title']]
    total = (len(items) + size - 1) // size
    return _answer(demo, txid, OK, totalPage=str(total), mediaList=items[(page - 1) * size:page * size])


# --- research ------------------------------------------------------------
def _research_note(demo, n):
    symbol, name = SUBJECTS[n % len(SUBJECTS)]
    return {'id': 'R%04d' % (n + 1), 'researchTime': _published(demo, n, 1)[:10],
            'title': '%s(%s) 研究筆記 %d' % (name, symbol, n + 1), 'link': '%s/research/R%04d' % (base(demo), n + 1),
            'image': '%s/img/%s.png' % (base(demo), symbol), 'tags': '法說,營收', 'stocks': symbol}


def _commentary(demo, subject, n):
    symbol, name = subject
    return {'id': 'C%s%03d' % (symbol, n + 1), 'researchTime': _published(demo, n, 1)[:10],
            'title': '%s(%s) 每日講評 第%d篇' % (name, symbol, n + 1),
            'link': '%s/research/C%s%03d' % (base(demo), symbol, n + 1),
            'image': '%s/img/%s.png' % (base(demo), symbol), 'tags': '日報', 'stocks': symbol}


@member('KXM_O_66')
def research_url(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId', 'type') or not DECIMAL.match(fields['type']):
        return _answer(demo, txid, MISSING_FIELD)
    if demo.account_of(fields) is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    if fields['type'] == '4':
        rid = fields.get('researchId')
        if not isinstance(rid, str) or not re.match(r'^R\d{4}$', rid):
            return _answer(demo, txid, MISSING_FIELD)
        return _answer(demo, txid, OK, url='%s/research/%s' % (base(demo), rid))
    if 'researchId' in fields:
        return _answer(demo, txid, MISSING_FIELD)
    return _answer(demo, txid, OK, url='%s/research/type%s' % (base(demo), fields['type']))


@member('KXM_O_74')
def group_courses(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId'):
        return _answer(demo, txid, MISSING_FIELD)
    account = demo.account_of(fields)
    if account is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    # Only the demo member belongs to the course group.
    courses = [GROUP_COURSE] if account == demo.member['account'] else []
    return _answer(demo, txid, OK, groupCourseList=courses)


@member('KXM_O_75')
def daily_research(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'groupCourseId'):
        return _answer(demo, txid, MISSING_FIELD)
    if demo.account_of(fields) is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    if fields['groupCourseId'] not in (GROUP_COURSE['id'], DAILY_INFORMATION_GROUP):
        return _answer(demo, txid, OK, researchList=[])
    return _answer(demo, txid, OK, researchList=[_research_note(demo, n) for n in range(5)])


@member('KXM_O_77')
def daily_research_page(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId', 'groupCourseId', 'searchKeyword'):
        return _answer(demo, txid, MISSING_FIELD)
    if demo.account_of(fields) is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    paging = _paging(fields)
    if paging is None:
        return _answer(demo, txid, MISSING_FIELD)
    page, size = paging
    notes = [_research_note(demo, n) for n in range(RESEARCH_NOTES)] if fields['groupCourseId'] == GROUP_COURSE['id'] else []
    subject = [s for s in SUBJECTS if s[0] == fields['searchKeyword']]
    if subject and notes:
        # A stock's daily commentaries (the stock page asks by its code).
        notes = [_commentary(demo, subject[0], n) for n in range(STOCK_COMMENTARIES)]
    elif fields['searchKeyword']:
        notes = [n for n in notes if fields['searchKeyword'] in n['title']]
    total = (len(notes) + size - 1) // size
    return _answer(demo, txid, OK, researchList=notes[(page - 1) * size:page * size],
                   isEnd='true' if page >= total else 'false', totalPage=str(total))


# --- feedback and devices -------------------------------------------------
@member('KXM_O_22')
def feedback(demo, txid, fields):
    names = ('memberToken', 'productId', 'type', 'content', 'model', 'currentVersion', 'os', 'receiver', 'subject')
    if not _texts(fields, *names) or not DECIMAL.match(fields['type']) or not fields['content'].strip():
        return _answer(demo, txid, MISSING_FIELD)
    # The sign-in screen's contact mail comes without a member: no token is
    # accepted, a stale one is not.
    if fields['memberToken'] and demo.account_of(fields) is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    with demo.lock:
        _state(demo)['feedback'].append({n: fields[n] for n in names if n != 'memberToken'})
    return _answer(demo, txid, OK)


@route('GET', 'demo-feedback', auth=False)
def recorded_feedback(demo, rest, request):
    """GET demo-feedback: the feedback mails received so far, oldest first,
    for tests (the service listens on the loopback address only)."""
    with demo.lock:
        mails = list(_state(demo)['feedback'])
    return 200, json.dumps(mails, ensure_ascii=False)


@member('KXM_O_28', device_fields=False)
def mobile_device(demo, txid, fields):
    # Its own device fields: "I" and the identifier, no token block.
    if not _texts(fields, 'mobile', 'deviceType', 'deviceUUID') or fields['deviceType'] != 'I' or \
            not MOBILE.match(fields['mobile']) or not fields['deviceUUID'] or 'deviceToken' in fields:
        return _answer(demo, txid, MISSING_FIELD)
    with demo.lock:
        _state(demo)['devices'][fields['deviceUUID']] = fields['mobile']
    return _answer(demo, txid, OK)


# --- watch-list groups -----------------------------------------------------
GROUPS_FILE = 'member_groups.json'


def _stored_groups(demo):
    """Every member's groups: read once from the state folder, so they outlive
    a restart of the service. A file that does not read starts afresh."""
    state = _state(demo)
    if not state.get('groups_loaded'):
        state['groups_loaded'] = True
        state['groups'].update(statefiles.load_object(demo, GROUPS_FILE))
    return state['groups']


def _save_groups(demo):
    statefiles.save_object(demo, GROUPS_FILE, _state(demo)['groups'])


def _groups_of(demo, account):
    groups = _stored_groups(demo)
    if account not in groups:
        groups[account] = json.loads(json.dumps(DEFAULT_GROUPS))
    return groups[account]


@member('KXM_O_25')
def download_groups(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId', 'isGzip'):
        return _answer(demo, txid, MISSING_FIELD)
    account = demo.account_of(fields)
    if account is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    with demo.lock:
        groups = json.loads(json.dumps(_groups_of(demo, account)))
    return _answer(demo, txid, OK, groupList=groups)


def _pool_groups(text):
    """The groups of a pool text {"pool":[...]}, or None when it is not one."""
    try:
        pool = json.loads(text)
    except ValueError:
        return None
    if not isinstance(pool, dict) or not isinstance(pool.get('pool'), list) or len(pool['pool']) > MAX_GROUPS:
        return None
    groups = []
    for g in pool['pool']:
        if not isinstance(g, dict) or not all(isinstance(g.get(k), str) for k in ('name', 'id', 'sort')):
            return None
        stocks = g.get('stockList', [])
        if not isinstance(stocks, list) or len(stocks) > MAX_GROUP_STOCKS:
            return None
        entries = []
        for s in stocks:
            if not isinstance(s, dict) or not isinstance(s.get('stock_no'), str) or \
                    not SYMBOL.match(s['stock_no']) or not isinstance(s.get('sort', ''), str):
                return None
            entries.append({'stock_no': s['stock_no'], 'sort': s.get('sort', '')})
        groups.append({'name': g['name'], 'id': g['id'], 'sort': g['sort'], 'stockList': entries})
    return groups


@member('KXM_O_27')
def upload_groups(demo, txid, fields):
    if not _texts(fields, 'memberToken', 'productId', 'jsonData'):
        return _answer(demo, txid, MISSING_FIELD)
    account = demo.account_of(fields)
    if account is None:
        return _answer(demo, txid, TOKEN_EXPIRED)
    with demo.lock:
        groups = _pool_groups(fields['jsonData'])
        if groups is None:
            return _answer(demo, txid, BAD_ENVELOPE)
        _stored_groups(demo)[account] = groups
        _save_groups(demo)
    return _answer(demo, txid, OK)
