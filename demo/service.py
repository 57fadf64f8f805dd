#!/usr/bin/env python3
"""Local demo of the member service, the token services and the data-center
API, on 127.0.0.1 only (HTTP, and HTTPS with a certificate made at first
start in the state folder). Deterministic: the same seed and clock give the
same replies."""
import argparse
import configparser
import datetime
import json
import os
import re
import secrets
import signal
import socket
import ssl
import subprocess
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bonds  # noqa: E402
import envelope  # noqa: E402
import faults  # noqa: E402
import feeds  # noqa: E402
import fundamentals  # noqa: E402
import market  # noqa: E402
import orders  # noqa: E402
import registry  # noqa: E402
import stomprelay  # noqa: E402
import tape  # noqa: E402
import texts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TXID = re.compile(r'^KXM_O_\d\d$')
# WebSocket paths of the feeds; each is handed to the broker's Web-STOMP.
FEED_PATHS = ('nydra2-realtime', 'nydra2-taifex', 'PlendorWebSocket', 'voxaWebSocket', 'trade')
TOKEN_SERVICES = ('nydra2-api', 'setharyApi', 'PlendorApi', 'voxaApi', 'MarlowenApi', 'KortivaApi', 'pelmoroApi', 'AltavoApi')
# Demo result codes of the member service (display texts 9201-9207).
WRONG_PASSWORD, UNKNOWN_ACCOUNT, BAD_ENVELOPE, UNKNOWN_REQUEST, TOKEN_EXPIRED, MISSING_FIELD = 9201, 9202, 9203, 9204, 9205, 9207
# The server notice the demo sends on request (display text 912).
NOTICE = 912
# The demo member's brokerage account: its orders and fills go to
# "/topic/account." followed by it.
DEMO_BROKER_ACCOUNT = '9800-1234567'
DEVICE_FIELDS = ('deviceType', 'deviceToken', 'deviceUUID')
# Member-service requests this file answers itself.
BUILTIN_TXIDS = {'KXM_O_01': '_login', 'KXM_O_06': '_member_info', 'KXM_O_10': '_version'}
# Largest symbol list of a request body that faults look into.
MAX_FAULT_SYMBOLS = 500


@registry.fault_kind(('TorvaneApi', 'dataTrans.do', 'KXM_O_01'), 'notice')
def _notice(demo, txid):
    """The sign-in answered with the server notice instead."""
    return 200, demo.reply(txid, NOTICE)


# The market indexes, whose tapes and institutional rows are made ahead (the
# rows at the most days a screen asks of them, the induction screens' 999).
MARKET_INDEXES = ('Y9999', 'OTC99')
MARKET_ROW_DAYS = 999
# The traded-value cell of a weekly row (a monthly row's is one later).
PERIOD_VALUE_CELL = 31


class Demo:
    def __init__(self, config, media, now=None, cache=None):
        self.config = config
        self.cut = envelope.EnvelopeCut.parse(config['service']['envelope_cut'])
        self.texts = texts.load(os.path.join(media, 'string.txt'))
        self.market = market.Market(media, config['service'].getint('seed'), cache)
        self.fundamentals = fundamentals.Fundamentals(self.market, self.daily_bars)
        # The demo's clock (market.Clock; a Taiwan datetime holds still
        # there), or None for the wall clock.
        self.clock = now if now is None or isinstance(now, market.Clock) else market.Clock(now, frozen=True)
        # The bonds' calendar goes with the demo's day (bonds.py).
        bonds.schedule(self.last_bar_day())
        self.apps = dict(config['apps'])
        self.member = config['member']
        self.lock = threading.Lock()
        # {board: {closed day: the board's main force}} (api/chips.py),
        # made and read under board_lock.
        self.board_days = {}
        self.board_lock = threading.Lock()
        self.member_tokens = set()
        # Accounts that can sign in (the demo member and those registered
        # since start) -> password; member token -> account.
        self.accounts = {self.member['account']: self.member['password']}
        self.token_accounts = {}
        self.nicknames = {}  # account -> the name it registered with
        self.bearer_tokens = {}  # token -> service folder
        # Service folders whose first token request gets no token.
        self.late_tokens = set()
        # The port pages of the service itself are addressed on (the
        # stock-selection report); the running server sets its own.
        self.http_port = config['service'].getint('http_port')
        self.faults = faults.Faults()
        self.state_dir = None  # folder of what outlives a restart; None keeps it in memory
        self.feeds = None  # the broker and its publisher (feeds.Feeds), when feeds are on

    def now(self):
        return self.clock.now() if self.clock else datetime.datetime.now(market.TAIWAN)

    def session(self, symbol):
        """(tape, last trade) of `symbol`'s market at the demo's time: today's
        trades up to now, or the last trading day's whole before the open
        and on closed days; (None, None) for a symbol without tapes."""
        day, minute, second = market.session_cut(self.now(), self.market.close_minute(symbol))
        found = self.market.tape(symbol, day)
        return (found, found.traded(minute, second)) if found else (None, None)

    def make_tapes(self):
        """Makes the tapes of the market's day ahead (a few seconds of one
        core the first time, then read from the cache folder), so the first
        list of the whole market answers at once; then the boards' main
        force of the market's institutional rows, which sums every stock's
        own over years of days (seconds of one core, kept while the service
        runs)."""
        day = self.last_bar_day()
        symbols = sorted(self.market.stocks) + list(MARKET_INDEXES)
        kept = self.market._kept_tapes(day)
        for symbol in symbols:
            self.market.tape(symbol, day)
        if any(symbol not in kept for symbol in symbols):
            self.market.keep_tapes(day)
        for index in MARKET_INDEXES:
            self.data_set(['BU1-10002a', index, str(MARKET_ROW_DAYS)])

    def signal_minute(self, day, minute):
        """The minute of the day of a signal drawn for `minute` of `day`:
        as drawn on a day whose session is over, else moved in proportion
        into the part of the session traded by the clock, so no signal
        comes before its trade."""
        cut_day, cut, _ = market.session_cut(self.now())
        span = market.CLOSE_MINUTE - market.OPEN_MINUTE
        if day != cut_day or cut >= span or minute <= market.OPEN_MINUTE + cut:
            return minute
        return market.OPEN_MINUTE + min(minute - market.OPEN_MINUTE, span) * cut // span

    def price_at(self, symbol, day, minute):
        """(price, reference) of `symbol`'s trade at `minute` of `day`'s
        session (its first trade of that minute), or None without a tape."""
        found = self.market.tape(symbol, day)
        if not found:
            return None
        return found.prices[found.traded(minute - market.OPEN_MINUTE)], found.reference

    def daily_bars(self, symbol, count, last_day=None):
        """The `count` daily bars up to `last_day` and no later than the
        demo's time, oldest first: the walk's, today's cut at the clock
        from its tape while the session runs (absent before the open)."""
        mk = self.market
        if symbol == 'TXF':
            return self.txf_bars(count, last_day=last_day)
        if mk.futures.get(symbol, {}).get('StockNo') in mk.stocks:
            # A stock future's: through its stock's walk, today's from its tape.
            return market.cut_bars(market.session_cut(self.now()), lambda d, n: mk.future_bars(symbol, d, n),
                                   lambda d: mk.future_tape(symbol, d), count, last_day)
        return market.cut_bars(market.session_cut(self.now(), mk.close_minute(symbol)),
                               lambda d, n: mk.daily_bars(symbol, d, n), lambda d: mk.tape(symbol, d), count, last_day)

    def txf_bars(self, count, after_hours=False, last_day=None):
        """TXF's daily bars of its day or after-hours sessions up to the
        demo's time, oldest first: the session running cut at the clock,
        absent before it opens."""
        mk = self.market
        return market.cut_bars(market.txf_cut(self.now(), after_hours), lambda d, n: mk.txf_bars(d, n, after_hours),
                               lambda d: mk.txf_tape(d, after_hours), count, last_day)

    def _token(self, salt):
        # Deterministic under a fixed clock, so tests can assert replies.
        if self.clock:
            return 'demo-%s-%s' % (salt, self.config['service']['seed'])
        return secrets.token_hex(16)

    # --- member service -------------------------------------------------
    def member_request(self, form):
        txid = form.get('txid', '')
        if not TXID.match(txid):
            return 400, json.dumps({'result': str(UNKNOWN_REQUEST), 'message': self.texts.get(UNKNOWN_REQUEST, '')})
        try:
            fields = envelope.open_request(self.cut, txid, form.get('data', ''))
        except envelope.EnvelopeError:
            return 200, self._reply(txid, BAD_ENVELOPE)
        if txid not in registry.OWN_DEVICE_FIELDS and (any(name not in fields for name in DEVICE_FIELDS)
                                                       or fields.get('deviceType') != 'M'):
            return 200, self._reply(txid, MISSING_FIELD)
        handler = {t: getattr(self, name) for t, name in BUILTIN_TXIDS.items()}.get(txid)
        if handler:
            reply = handler(txid, fields)
            return reply if isinstance(reply, tuple) else (200, reply)
        topic = registry.MEMBER.get(txid)
        if not topic:
            return 200, self._reply(txid, UNKNOWN_REQUEST)
        answer = topic(self, txid, fields)
        # A topic may answer with its own status: (status, body).
        return answer if isinstance(answer, tuple) else (200, answer)

    def plain_request(self, service, form):
        """A service that takes the enciphered request and answers plain JSON."""
        txid = form.get('txid', '')
        handler = registry.PLAIN.get((service, txid))
        if not handler:
            return 200, json.dumps({'result': str(UNKNOWN_REQUEST), 'message': self.texts.get(UNKNOWN_REQUEST, '')})
        try:
            fields = envelope.open_request(self.cut, txid, form.get('data', ''), getattr(handler, 'unflagged', ()))
        except envelope.EnvelopeError:
            return 200, json.dumps({'result': str(BAD_ENVELOPE), 'message': self.texts.get(BAD_ENVELOPE, '')})
        return handler(self, txid, fields)

    def member_of(self, fields):
        """The signed-in member's token when the fields carry a known one, else None."""
        token = fields.get('memberToken', '')
        with self.lock:
            return token if token in self.member_tokens else None

    def account_of(self, fields):
        """The account whose member token the fields carry, else None."""
        with self.lock:
            return self.token_accounts.get(fields.get('memberToken', ''))

    def broker_account_of(self, fields):
        """The brokerage account of the member whose token the fields carry;
        empty for members without one and for unknown tokens."""
        token = fields.get('memberToken', '')
        if self.member_of(fields) is None:
            return ''
        return self._member(token)['broker_account']

    def reply(self, txid, result, **members):
        """An enciphered member-service reply (for topic modules)."""
        return self._reply(txid, result, **members)

    def _reply(self, txid, result, **members):
        body = {'result': str(result), 'message': '' if result == 0 else self.texts.get(result, '')}
        body.update(members)
        return envelope.seal_reply(self.cut, txid, body)

    def _member(self, token):
        m = self.member
        with self.lock:
            account = self.token_accounts.get(token, m['account'])
        if account == m['account']:
            return {'memberId': m['member_id'], 'memberToken': token, 'broker_account': DEMO_BROKER_ACCOUNT, 'broker': '',
                    'account': m['account'], 'nickname': m['nickname'], 'email': m['email'], 'push_status': '1',
                    'point': '0'}
        with self.lock:
            number = list(self.accounts).index(account) if account in self.accounts else 0
            nickname = self.nicknames.get(account, '')
        return {'memberId': str(200000 + number), 'memberToken': token, 'broker_account': '', 'broker': '',
                'account': account, 'nickname': nickname, 'email': '', 'push_status': '1', 'point': '0'}

    def _login(self, txid, fields):
        if not all(isinstance(fields.get(k), str) for k in ('account', 'pwd', 'productId')):
            return self._reply(txid, MISSING_FIELD)
        account = fields['account']
        with self.lock:
            password = self.accounts.get(account)
        if password is None:
            return self._reply(txid, UNKNOWN_ACCOUNT)
        if not secrets.compare_digest(fields['pwd'].encode(), password.encode()):
            return self._reply(txid, WRONG_PASSWORD)
        token = self._token('member' if account == self.member['account'] else 'member-' + account)
        with self.lock:
            self.member_tokens.add(token)
            self.token_accounts[token] = account
        return self._reply(txid, 0, **self._member(token))

    def _member_info(self, txid, fields):
        token = fields.get('memberToken', '')
        with self.lock:
            known = token in self.member_tokens
        if not known:
            return self._reply(txid, TOKEN_EXPIRED)
        return self._reply(txid, 0, **self._member(token))

    def _version(self, txid, fields):
        version = self.member['app_version']
        return self._reply(txid, 0, currentVersion=version, updateVersion=version, submitVersion=version)

    # The release notes of the update list: "App" is the edition a note
    # belongs to (absent: every edition); "Content" may hold markup.
    UPDATE_NOTES = [
        {'App': '2', 'Version': '6.29.1', 'Content': '<b>新增</b>設定頁：修改密碼、意見回饋與更新紀錄。'},
        {'App': '2', 'Version': '6.28.0', 'Content': '可轉債頁加入<font color="#F0A020">講師清單</font>。'},
        {'App': '0', 'Version': '6.29.1', 'Content': '紀律版選股條件同步。'},
        {'App': '6', 'Version': '6.29.0', 'Content': '量化版新增官方網站連結。'},
        {'Version': '6.27.5', 'Content': '修正部分畫面的字型大小。'},
    ]

    def update_list(self):
        notes = [dict(n) for n in self.UPDATE_NOTES]
        notes[0]['Version'] = self.member['app_version']
        return json.dumps(notes, ensure_ascii=False)

    # --- tokens -----------------------------------------------------------
    def token_request(self, service, form):
        app, secret = form.get('appId', ''), form.get('appSecret', '')
        expected = self.apps.get(app.lower())
        if not expected or not secrets.compare_digest(secret.encode(), expected.encode()):
            return 401, json.dumps({'message': 'unknown application or wrong secret'})
        with self.lock:
            late = service in self.late_tokens
            self.late_tokens.discard(service)
        if late:
            # The first request of a late service is answered without a
            # token: the client starts without it and asks again later.
            return 200, json.dumps({})
        token = self._token(service)
        with self.lock:
            self.bearer_tokens[token] = service
        return 200, json.dumps({'token': token})

    def authorised(self, service, header):
        prefix = 'Bearer '
        if not header or not header.startswith(prefix):
            return False
        with self.lock:
            return self.bearer_tokens.get(header[len(prefix):]) == service

    # --- data-center data sets ----------------------------------------------
    # Start-up data sets whose contents the demo leaves empty: a valid reply
    # lets the start-up chain go on.
    EMPTY_SETS = ('BU25-15023b', 'BU1-10015b', 'E4-13028b', 'BU1-12734b', 'BU1-12995b', 'BU1-12735b', 'BU1-13277b',
                  'D6-12981b', 'BU1-14955b', 'BU1-10009b', 'BU1-10037b', 'BU1-14399b')
    BAR_SETS = {'BU1-10001a': 'daily', 'BU1-12181a': 'weekly', 'BU1-12179a': 'monthly'}

    def last_bar_day(self):
        """The newest day with a daily bar: today once the session has opened."""
        return market.session_cut(self.now())[0]

    def quote_day(self, symbol, after_hours=False):
        """The day the client adds to `symbol`'s week and month records from
        its quote, or None. The index and TXF screens add the day their feed
        stands on: the session's while it runs, else the last one's until
        the next opens. A stock's screens add a quote of their own day only,
        so before the day's session, on a day without one and past midnight
        the last session's day is the record's own."""
        if symbol == 'TXF':
            return market.txf_cut(self.now(), after_hours)[0]
        day = self.last_bar_day()
        if symbol in tape.INDEX_VALUE_SCALE or day == self.now().date():
            return day
        return None

    def data_set(self, parts, query=None):
        """parts: the path after "api/data/"."""
        if parts and parts[0] in registry.DATA_SETS:
            return registry.DATA_SETS[parts[0]](self, parts[1:], query or {})
        if len(parts) == 1 and parts[0] == 'BU25-14693b':
            return 200, json.dumps({'Data': self._stock_rows()}, ensure_ascii=False)
        if len(parts) == 1 and parts[0] in self.EMPTY_SETS:
            return 200, json.dumps({'Data': []})
        return self.bar_set(parts)

    def bar_set(self, parts):
        """The stock and index K-line data sets; parts: id, symbol, count."""
        if len(parts) != 3 or parts[0] not in self.BAR_SETS:
            return 404, json.dumps({'message': 'no such data set'})
        symbol, count = parts[1], parts[2]
        if not count.isdigit() or not 1 <= int(count) <= 5000:
            return 400, json.dumps({'message': 'count must be 1 to 5000'})
        if not self.market.known(symbol):
            return 200, json.dumps({'Data': []})
        kind = self.BAR_SETS[parts[0]]
        count = int(count)
        # The rows of all three periods come newest first: the client puts
        # each row before the one before it, so its lists run oldest to
        # newest.
        if kind == 'daily':
            # The 60 bars before the first give its averages.
            bars = self.daily_bars(symbol, count + 59)
            first = max(0, len(bars) - count)
            return 200, json.dumps({'Data': [self._daily_row(symbol, bars[i], bars[max(0, i - 59):i + 1])
                                             for i in range(len(bars) - 1, first - 1, -1)]})
        # Weekly and monthly bars gather the daily ones; ~23 weekdays a month.
        days = count * (5 if kind == 'weekly' else 23) + 23
        groups = market.period_groups(self.daily_bars(symbol, days), kind, self.quote_day(symbol))
        rows = [self._period_row(symbol, bars, kind) for bars in reversed(groups[-count:])]
        return 200, json.dumps({'Data': rows})

    def _stock_rows(self):
        rows = []
        for no, r in sorted(self.market.stocks.items()):
            # Shares (thousands) and capital (NT$ thousands) of the company model.
            company = self.fundamentals.company(no)
            shares, capital = (str(company.shares), '%d' % company.capital) if company else ('0', '0')
            rows.append([no, r['Name'], r['IndustryCode'], r['IndustryName'], r['ClassifyCode'], r['Classification'],
                         shares, capital, '', '', r['GroupName'], r['Concepts']])
        return rows

    @staticmethod
    def _daily_row(symbol, bar, history=()):
        """`history`: the bars up to and including this one, oldest first; it
        gives the 5-, 20- and 60-day averages of the close (cells 23, 25 and
        26, empty without enough bars) and cell 49, the day-trade volume."""
        day, reference, o, h, low, c, volume = bar
        row = [''] * 53
        row[0] = day.strftime('%Y%m%d')
        row[1], row[2] = symbol, '%.2f' % reference
        row[3:8] = ['%.2f' % o, '%.2f' % h, '%.2f' % low, '%.2f' % c, str(volume)]
        row[8] = '%.2f' % round(c - reference, 2)
        row[9] = '%.2f' % round((c - reference) * 100 / reference, 2)
        row[22] = '%.2f' % Demo._traded_value(symbol, bar)
        for cell, period in ((23, 5), (25, 20), (26, 60)):
            if len(history) >= period:
                row[cell] = '%.2f' % (sum(b[5] for b in history[-period:]) / period)
        # A tenth to a third of the day's lots bought and sold again the same day.
        share = 0.10 + 0.23 * ((day.toordinal() * 7919 + sum(map(ord, symbol))) % 101) / 100.0
        row[49] = str(int(volume * share))
        return row

    @staticmethod
    def _traded_value(symbol, bar):
        """A daily bar's traded value in millions of dollars, as its row
        gives it (to the ten thousand)."""
        volume, o, c = bar[6], bar[2], bar[5]
        if symbol in ('Y9999', 'OTC99'):
            # An index's: a few hundred thousand for the exchange, about a
            # third of that over the counter.
            return round(volume * (1.0 if symbol == 'Y9999' else 0.35))
        # A stock's lots of 1,000 shares at the day's middle price.
        return round(volume * 1000 * (o + c) / 2 / 1e6, 2)

    @staticmethod
    def _period_row(symbol, bars, kind):
        # Weekly rows put the date in cell 0 and prices from cell 3; monthly
        # rows are one cell later.
        shift = 0 if kind == 'weekly' else 1
        size = 38 if kind == 'weekly' else 39
        reference = bars[0][1]
        o, c = bars[0][2], bars[-1][5]
        h, low = max(b[3] for b in bars), min(b[4] for b in bars)
        volume = sum(b[6] for b in bars)
        row = [''] * size
        row[0] = bars[-1][0].strftime('%Y%m%d')
        if shift:
            row[0], row[1] = symbol, bars[-1][0].strftime('%Y%m%d')
        row[3 + shift:8 + shift] = ['%.2f' % o, '%.2f' % h, '%.2f' % low, '%.2f' % c, str(volume)]
        row[8 + shift] = '%.2f' % round(c - reference, 2)
        row[9 + shift] = '%.2f' % round((c - reference) * 100 / reference, 2)
        # The traded value of its days, as their rows give each.
        row[PERIOD_VALUE_CELL + shift] = '%.2f' % sum(Demo._traded_value(symbol, b) for b in bars)
        return row

    def trading_day(self):
        return 200, json.dumps({'isTradingDay': '1' if self.now().weekday() < 5 else '0'})

    def non_trading_days(self):
        today = self.now().date()
        days = [today + datetime.timedelta(days=d) for d in range(-30, 31)]
        return 200, json.dumps({'data': [d.strftime('%Y%m%d') for d in days if d.weekday() >= 5]})

    # --- one request ------------------------------------------------------
    def dispatch(self, method, path, query, form, body, headers):
        """The reply (status, body[, content type]) to a request: `path` the
        percent-decoded segments, `form` the form fields ({} for a JSON
        body), `body` the raw text. An armed fault matching the request
        answers it instead (faults.py)."""
        if path[:1] == ['demo-faults']:
            return self.fault_control(method, path)
        if path[:1] == ['demo-broker']:
            return self.broker_control(method, path)
        if path[:1] == ['demo-feeds']:
            return self.feed_control(method, path)
        if path[:1] == ['demo-orders']:
            return self.order_control(method, path)
        taken = self.faults.take(self._fault_keys(path, form, body))
        if taken:
            return self._faulted(taken, method, path, query, form, body, headers)
        return self._serve(method, path, query, form, body, headers)

    def _serve(self, method, path, query, form, body, headers):
        if method == 'POST':
            if path == ['TorvaneApi', 'dataTrans.do']:
                return self.member_request(form)
            if len(path) == 2 and path[1] in ('dataTransNoAes.do', 'stringTransNoAes.do'):
                return self.plain_request(path[0], form)
            if len(path) == 2 and path[0] in TOKEN_SERVICES and path[1] == 'auth':
                return self.token_request(path[0], form)
        else:
            if path == ['files', 'updatelist.txt']:
                return 200, self.update_list(), 'text/plain; charset=utf-8'
            if len(path) >= 3 and path[:2] == ['nydra2-api', 'api']:
                if not self.authorised('nydra2-api', headers.get('Authorization')):
                    return 401, json.dumps({'message': 'token refused'})
                if path[2] == 'data':
                    return self.data_set(path[3:], query)
                if path[2:] == ['isTradingDay']:
                    return self.trading_day()
                if path[2:] == ['notTradingDays']:
                    return self.non_trading_days()
        found = registry.find_route(method, path)
        if not found:
            return faults.NOT_FOUND
        handler, rest, auth, service = found
        if auth and not self.authorised(service, headers.get('Authorization')):
            return 401, json.dumps({'message': 'token refused'})
        return handler(self, rest, registry.Request(method, query, form, body, headers))

    # --- the broker, for soak runs -----------------------------------------
    def broker_control(self, method, path):
        """GET demo-broker/restart: the broker stops (every feed connection
        drops) and starts again on its ports; GET demo-broker/destinations:
        the subscriptions the broker holds per topic destination."""
        if method != 'GET' or len(path) != 2 or path[1] not in ('restart', 'destinations'):
            return faults.NOT_FOUND
        if not self.feeds:
            return 503, json.dumps({'message': 'feeds are off'})
        if path[1] == 'restart':
            if not self.feeds.restart_broker():
                return 503, json.dumps({'message': 'the broker did not start again'})
            return 200, json.dumps({'restarted': True})
        found = self.feeds.destinations()
        if found is None:
            return 503, json.dumps({'message': 'the broker did not answer'})
        return 200, json.dumps(found, ensure_ascii=False)

    # --- the feeds' rounds, for tests of a still window --------------------
    def feed_control(self, method, path):
        """GET demo-feeds/pause: no more rounds until GET demo-feeds/resume;
        GET demo-feeds/state: whether paused and the rounds published so far
        (each answer gives that state)."""
        if method != 'GET' or len(path) != 2 or path[1] not in ('pause', 'resume', 'state'):
            return faults.NOT_FOUND
        if not self.feeds:
            return 503, json.dumps({'message': 'feeds are off'})
        publisher = self.feeds.publisher
        if path[1] == 'pause':
            publisher.paused.set()
        elif path[1] == 'resume':
            publisher.paused.clear()
        return 200, json.dumps(publisher.state())

    # --- the order commands, for soak runs ----------------------------------
    def order_control(self, method, path):
        """GET demo-orders/count: the order commands the back office received
        since the start ({"commands": n})."""
        if method != 'GET' or path != ['demo-orders', 'count']:
            return faults.NOT_FOUND
        return 200, json.dumps({'commands': orders.commands_of(self)})

    # --- armed faults -----------------------------------------------------
    def fault_control(self, method, path):
        """GET demo-faults/arm/<path>/<fault>, demo-faults/keep/<path>/<fault>
        and demo-faults/clear."""
        if method != 'GET':
            return faults.NOT_FOUND
        if path == ['demo-faults', 'clear']:
            self.faults.clear()
            return 200, json.dumps({'cleared': True})
        if len(path) < 4 or path[1] not in ('arm', 'keep'):
            return 400, json.dumps({'message': 'demo-faults/arm/<path>/<fault>, demo-faults/keep/<path>/<fault> '
                                               'or demo-faults/clear'})
        target, kind, kept = path[2:-1], path[-1], path[1] == 'keep'
        name = '/'.join(target)
        if target[:1] == [faults.FEEDS]:
            if kind not in faults.FEED_KINDS:
                return 400, json.dumps({'message': 'no fault %s for the feeds' % kind}, ensure_ascii=False)
            self.faults.arm(target, kind, None, kept)
            return 200, json.dumps({'armed': name, 'fault': kind, 'kept': kept}, ensure_ascii=False)
        if not self.serves(target):
            return 400, json.dumps({'message': 'not a path the service serves: ' + name}, ensure_ascii=False)
        own = registry.own_fault(target, kind)
        if own is None and kind not in faults.GENERIC + faults.ROW_KINDS:
            return 400, json.dumps({'message': 'no fault %s for %s' % (kind, name)}, ensure_ascii=False)
        mixed = self._whole(target)  # requests of every family
        if own is None and kind in faults.ROW_KINDS and not kept and \
                (self._fault_family(None, target) != 'rows' or len(target) == 1) or \
                own is None and kind in faults.ROW_KINDS and kept and not mixed and \
                self._fault_family(None, target) != 'rows':
            return 400, json.dumps({'message': '%s: no rows in the replies of %s' % (kind, name)}, ensure_ascii=False)
        self.faults.arm(target, kind, own, kept)
        return 200, json.dumps({'armed': name, 'fault': kind, 'kept': kept}, ensure_ascii=False)

    @staticmethod
    def _whole(path):
        """Whether `path` names a whole service or enveloped endpoint, whose
        requests are of every family."""
        return len(path) == 1 or (len(path) == 2 and path[1] in registry.ENVELOPE_ENDPOINTS)

    def serves(self, path):
        """Whether `path` (segments) begins with a path the service serves;
        a service's folder alone is served when anything under it is."""
        if len(path) == 1:
            return path[0] in TOKEN_SERVICES or any(r[1] == path[0] for r in registry.ROUTES) or \
                any(service == path[0] for service, _ in registry.PLAIN)
        if len(path) >= 2 and path[1] in registry.ENVELOPE_ENDPOINTS:
            if path[:2] == ['TorvaneApi', 'dataTrans.do']:
                known = set(BUILTIN_TXIDS) | set(registry.MEMBER)
            elif path[1] == 'dataTrans.do':
                return registry.find_route('POST', path[:2]) is not None
            else:
                known = {txid for service, txid in registry.PLAIN if service == path[0]}
            return bool(known) and (len(path) == 2 or path[2] in known)
        if path[:3] == ['nydra2-api', 'api', 'data']:
            return len(path) >= 4 and (path[3] in registry.DATA_SETS or path[3] in self.EMPTY_SETS
                                       or path[3] in self.BAR_SETS)
        if path in (['nydra2-api', 'api', 'isTradingDay'], ['nydra2-api', 'api', 'notTradingDays'],
                    ['files', 'updatelist.txt']):
            return True
        if len(path) == 2 and path[0] in TOKEN_SERVICES and path[1] == 'auth':
            return True
        return any(registry.find_route(m, path) for m in ('GET', 'POST'))

    @staticmethod
    def _fault_keys(path, form, body):
        """The request as faults see it: its path, the request id after an
        enveloped endpoint, and one key more per symbol of a list body."""
        key = list(path)
        if len(path) == 2 and path[1] in registry.ENVELOPE_ENDPOINTS:
            key.append((form or {}).get('txid', ''))
        keys = [key]
        if body and body.lstrip()[:1] == '{':
            try:
                data = json.loads(body)
            except ValueError:
                data = None
            if isinstance(data, dict):
                symbols = []
                for name in ('symbols', 'codes'):
                    if isinstance(data.get(name), list):
                        symbols += [s for s in data[name][:MAX_FAULT_SYMBOLS] if isinstance(s, str)]
                if isinstance(data.get('symbol'), str):
                    symbols.append(data['symbol'])
                keys += [key + [s] for s in symbols]
        return keys

    def _fault_family(self, txid, path):
        """"sealed" for the enveloped member service and back office,
        "writes" for requests that change the service's state, else "rows"
        (replies made by the service, rows and all)."""
        if len(path) >= 2 and path[1] == 'dataTrans.do':
            return 'sealed'
        if len(path) >= 2 and path[1] == 'auth':
            return 'writes'
        if len(path) >= 2 and path[1] in registry.ENVELOPE_ENDPOINTS:
            txid = txid if txid is not None else (path[2] if len(path) > 2 else '')
            handler = registry.PLAIN.get((path[0], txid))
            if handler is None and len(path) == 2 and txid == '':
                # An endpoint armed as a whole: some of its requests may write.
                writers = [fn for (service, _), fn in registry.PLAIN.items() if service == path[0]]
                return 'writes' if any(getattr(fn, 'writes', False) for fn in writers) else 'rows'
            return 'writes' if getattr(handler, 'writes', False) else 'rows'
        for method in ('GET', 'POST'):
            found = registry.find_route(method, path)
            if found and getattr(found[0], 'writes', False):
                return 'writes'
        return 'rows'

    def _faulted(self, taken, method, path, query, form, body, headers):
        _, kind, own, kept = taken
        txid = (form or {}).get('txid', '')
        if own:
            return own(self, txid)
        reply = faults.plain_reply(kind)
        if reply:
            return reply
        family = self._fault_family(txid, path)
        if kept and kind in faults.ROW_KINDS and family != 'rows':
            # A kept row kind over a whole service: replies without rows
            # are the service's own.
            return self._serve(method, path, query, form, body, headers)
        if family == 'sealed':
            if kind == 'garbled':
                other = 'KXM_O_98' if txid == 'KXM_O_99' else 'KXM_O_99'
                return 200, envelope.seal_reply(self.cut, other, {'result': '0'})
            return 200, faults.cut(self._reply(txid, 0))
        if kind == 'garbled':
            return 200, faults.FOREIGN_PAGE
        if family == 'writes':
            return 200, faults.cut(json.dumps({'result': '0', 'message': ''}))
        served = self._serve(method, path, query, form, body, headers)
        if served[0] != 200:
            return served
        text = faults.cut(served[1]) if kind == 'truncated' else self.faults.changed(served[1], kind)
        return (200, text) + tuple(served[2:])


def make_handler(demo, ws_port=None):
    registry.load_topics()
    class Handler(BaseHTTPRequestHandler):
        server_version = 'DemoService/1'

        def log_message(self, fmt, *args):
            if os.environ.get('DEMO_VERBOSE'):
                sys.stderr.write('%s %s\n' % (self.address_string(), fmt % args))

        def _send(self, status, body, kind='application/json; charset=utf-8'):
            data = body if isinstance(body, bytes) else body.encode('utf-8')
            try:
                self.send_response(status)
                self.send_header('Content-Type', kind)
                self.send_header('Content-Length', str(len(data)))
                self.end_headers()
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                # The client went away (a test ended, a request was dropped):
                # nothing to answer.
                self.close_connection = True

        def _form(self):
            text = self.headers.get('Content-Length') or '0'
            if not text.isdigit() or int(text) > 1 << 20:
                return None, ''
            length = int(text)
            raw = self.rfile.read(length).decode('utf-8', 'replace')
            if 'json' in self.headers.get('Content-Type', ''):
                return {}, raw
            return {k: v[0] for k, v in urllib.parse.parse_qs(raw, keep_blank_values=True).items()}, raw

        def _path(self):
            parts = urllib.parse.urlsplit(self.path)
            path = [urllib.parse.unquote(p) for p in parts.path.strip('/').split('/')]
            query = {k: v[0] for k, v in urllib.parse.parse_qs(parts.query, keep_blank_values=True).items()}
            return path, query

        def _answer(self, method, path, query, form, body):
            self._send(*demo.dispatch(method, path, query, form, body, self.headers))

        def do_POST(self):
            path, query = self._path()
            form, body = self._form()
            if form is None:
                return self._send(413, json.dumps({'message': 'missing, malformed or too large body length'}))
            self._answer('POST', path, query, form, body)

        def _feed(self):
            # Hand the upgrade request to the broker's Web-STOMP endpoint and
            # relay bytes both ways until either side closes.
            try:
                upstream = socket.create_connection(('127.0.0.1', ws_port), timeout=10)
            except OSError:
                return self._send(503, json.dumps({'message': 'feed broker not running'}))
            upstream.settimeout(None)
            # No compression: the relay renames destinations inside the frames.
            head = 'GET /ws HTTP/1.1\r\n' + ''.join('%s: %s\r\n' % (k, v) for k, v in self.headers.items()
                                                   if k.lower() not in ('host', 'sec-websocket-extensions'))
            head += 'Host: 127.0.0.1:%d\r\n\r\n' % ws_port
            upstream.sendall(head.encode('latin-1'))
            self.connection.settimeout(None)
            back = threading.Thread(target=stomprelay.relay, args=(upstream, self.connection, stomprelay.TO_CLIENT, True),
                                    daemon=True)
            back.start()
            # Towards the broker the relay also keeps the client's subscriptions.
            stomprelay.relay(self.connection, upstream, stomprelay.TO_BROKER, watch=demo.feeds.watched.connection())
            back.join()
            self.close_connection = True

        def do_GET(self):
            path, query = self._path()
            if path[0] in FEED_PATHS and self.headers.get('Upgrade', '').lower() == 'websocket':
                if ws_port is None:
                    return self._send(503, json.dumps({'message': 'feeds are off'}))
                return self._feed()
            self._answer('GET', path, query, {}, '')

    return Handler


def ensure_certificate(state):
    cert, key = os.path.join(state, 'demo-cert.pem'), os.path.join(state, 'demo-key.pem')
    if not (os.path.exists(cert) and os.path.exists(key)):
        os.makedirs(state, exist_ok=True)
        subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '825', '-subj', '/CN=127.0.0.1',
                        '-addext', 'subjectAltName=IP:127.0.0.1,DNS:localhost', '-keyout', key, '-out', cert],
                       check=True, capture_output=True)
        os.chmod(key, 0o600)
    return cert, key


def parse_clock(text):
    day = datetime.datetime.strptime(text, '%Y-%m-%d %H:%M')
    return day.replace(tzinfo=market.TAIWAN)


def interrupt(*_):
    raise KeyboardInterrupt()


def default_cache():
    given = os.environ.get('VC_DEMO_CACHE')
    if given is not None:
        return given
    base = os.environ.get('XDG_CACHE_HOME') or os.path.join(os.path.expanduser('~'), '.cache')
    return os.path.join(base, 'stockclient-demo')


def default_state():
    """The user's own folder for the certificate and what outlives a restart:
    the service runs as whoever starts it, who need not own the checkout."""
    base = os.environ.get('XDG_STATE_HOME') or os.path.join(os.path.expanduser('~'), '.local', 'state')
    return os.path.join(base, 'stockclient-demo')


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--config', default=os.path.join(HERE, 'demo.conf'))
    parser.add_argument('--media', default=texts.media_dir())
    parser.add_argument('--state', default=default_state(),
                        help='folder for the certificate and the members\' data (stockclient-demo in the user\'s '
                             'state folder)')
    parser.add_argument('--http-port', type=int)
    parser.add_argument('--https-port', type=int)
    clocks = parser.add_mutually_exclusive_group()
    clocks.add_argument('--clock', type=parse_clock,
                        help='simulated Taiwan time "YYYY-MM-DD HH:MM" the market starts at; it runs on from there')
    clocks.add_argument('--frozen-clock', type=parse_clock, metavar='CLOCK',
                        help='simulated Taiwan time "YYYY-MM-DD HH:MM" that holds still')
    parser.add_argument('--speed', type=float, default=1.0,
                        help='how many times faster than real time a --clock runs (default 1)')
    parser.add_argument('--cache', default=default_cache(),
                        help='folder that keeps the daily walks between runs ($VC_DEMO_CACHE, or '
                             'stockclient-demo in the user\'s cache folder); "" keeps none')
    parser.add_argument('--no-feeds', action='store_true', help='start no broker and publish nothing')
    parser.add_argument('--late-token', action='append', default=[], metavar='SERVICE',
                        help='answer the first token request of this service folder (e.g. pelmoroApi, the lecturer '
                             'service) without a token; may be repeated')
    parser.add_argument('--feed-idle-cut', type=int, default=60, metavar='SECONDS',
                        help='close feed clients that sent nothing for this long (default 60)')
    args = parser.parse_args(argv)
    config = configparser.ConfigParser()
    config.optionxform = str.lower
    if not config.read(args.config, encoding='utf-8'):
        parser.error('cannot read ' + args.config)
    if args.speed <= 0:
        parser.error('--speed must be above 0')
    if args.speed != 1.0 and not args.clock:
        parser.error('--speed goes with --clock')
    clock = market.Clock(args.clock, args.speed) if args.clock else \
        market.Clock(args.frozen_clock, frozen=True) if args.frozen_clock else None
    demo = Demo(config, args.media, clock, args.cache or None)
    demo.late_tokens.update(args.late_token)
    threading.Thread(target=demo.make_tapes, daemon=True).start()
    demo.state_dir = args.state
    # Ctrl-C and SIGTERM stop the service. SIGINT gets its handler here too:
    # a background job of a non-interactive shell (a CI runner's, nohup's)
    # starts with SIGINT ignored, and Python then leaves it ignored, so the
    # peers' stop (SIGINT) would go unheard until they kill the service.
    signal.signal(signal.SIGINT, interrupt)
    signal.signal(signal.SIGTERM, interrupt)
    try:
        if not args.no_feeds:
            if args.feed_idle_cut < 1:
                parser.error('--feed-idle-cut must be at least 1')
            demo.feeds = feeds.Feeds(demo, args.feed_idle_cut)
            # The order book's account messages and quotes (orders.py), through
            # whichever sender a broker restart left.
            demo.publisher = demo.feeds.publisher
            demo.publish = lambda destination, body: demo.feeds.sender.send(destination, body)
        serve(args, config, demo, demo.feeds.ws_port() if demo.feeds else None)
    finally:
        # A second signal while the broker stops would cut its stop short
        # (with a traceback); whoever sent it kills the service when it must.
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        if demo.feeds:
            demo.feeds.stop()


def serve(args, config, demo, ws_port):
    handler = make_handler(demo, ws_port)
    http_port = args.http_port if args.http_port is not None else config['service'].getint('http_port')
    https_port = args.https_port if args.https_port is not None else config['service'].getint('https_port')
    servers = [ThreadingHTTPServer(('127.0.0.1', http_port), handler)]
    if https_port >= 0:
        secure = ThreadingHTTPServer(('127.0.0.1', https_port), handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*ensure_certificate(args.state))
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        servers.append(secure)
    demo.http_port = servers[0].server_address[1]
    for s in servers[1:]:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    try:
        # Inside: a Ctrl-C that comes as soon as the ready line is read ends
        # the service as one that comes later does.
        print('demo service on ' + ', '.join('127.0.0.1:%d' % s.server_address[1] for s in servers), flush=True)
        servers[0].serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        for s in servers:
            s.server_close()


if __name__ == '__main__':
    main()
