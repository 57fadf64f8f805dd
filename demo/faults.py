"""Faults armed for the next reply of a path, so clients can test their
failure handling against real paths and real symbols.

    GET /demo-faults/arm/<path>/<fault>     (no token)
    GET /demo-faults/keep/<path>/<fault>    armed until cleared
    GET /demo-faults/clear                  drops every armed fault

<path> is a path the service serves, without its leading slash, percent-
encoded segment by segment as a client sends it; it may stop after the
registered part ("nydra2-api/api/data/BU1-10001a": the next daily K-line
of any symbol) or go on with the arguments ("nydra2-api/api/data/
BU1-10001a/2330": the next daily K-line of 2330, whatever its count). The
request id ("txid") of an enveloped request counts as the segment after
its endpoint ("TorvaneApi/dataTrans.do/KXM_O_25"), and a symbol of a list
request's body ("symbols", "codes" or "symbol") as the segment after its
path ("nydra2-api/api/stock/match/2317": the next match list naming 2317).

An armed fault is taken by the next request it matches (the longest armed
path first) and answers that request in place of the service; it has no
other effect, and a faulted request changes nothing on the service. Arming
a path again replaces its fault.

Faults of every path: "status500" (HTTP 500), "unauthorized" (HTTP 401, as
for a refused token), "empty" (an empty 200 body), "truncated" (the reply
cut in half), "garbled" (a body the client cannot read: sealed for another
request id for the sealed replies of "dataTrans.do", a foreign page
elsewhere). Faults of replies that hold rows (not the sealed replies, nor
those of requests that change the service's state): "shortrows" (every row after the first cut to
its first cell or member, a lone row followed by such a cut copy; at the
top of a reply, a list of plain values halved, an object of plain values
cut to its first member, an object of elements cut like rows), "manyrows"
(the rows repeated to MANY_ROWS, more than a client takes from one reply)
"norows" (every list of rows emptied) and "hostilenumbers" (the numbers of
the rows replaced in turn by HOSTILE_NUMBERS: NaN, infinities, 1e308, values
past 32 bits, negative volumes and prices; a row's first cell (unless a
"a,b,c" record begins with a price) and members that name a row, a date or
a time are kept, so the rows still file where
they belong). A few paths add kinds of their own (registry.fault_kind).

A fault armed with "keep" answers every request it matches until the faults
are cleared; a kept row kind armed over a whole service or endpoint leaves
the replies without rows (sign-in tokens, requests that change the
service's state, sealed replies) as the service gives them, so a client
can run on under it.

The feeds' bodies take faults too, under the path "feeds" followed by the
destination's segments ("feeds/topic/quote.2330": the quotes of 2330;
"feeds": every body the publisher sends). Their one kind is
"hostilenumbers", applied to the body and to the JSON text it carries."""
import json
import threading

# The reply to a path the service does not serve.
NOT_FOUND = (404, json.dumps({'message': 'not found'}))

GENERIC = ('status500', 'unauthorized', 'empty', 'truncated', 'garbled')
# The extreme kinds ("extreme-past31" ...): one class of figure a market
# never has, put in place of every EXTREME_STRIDE-th number of a reply (its
# text cells, JSON numbers): past 2^31, past 2^53, negative, zero and not
# finite. The numbers between keep the service's own figures, and the cells
# hit move on by one each reply, so over a walk each column of a row meets
# the class alone beside real neighbours. JSON numbers cannot hold NaN or an
# infinity: there "nonfinite" is 1e308, which no float holds.
EXTREME_VALUES = {
    'past31': (('3000000000',), 3000000000),
    'past53': (('9007199254740993',), 9007199254740993),
    'negative': (('-123456.75', '-1'), -123456.75),
    'zero': (('0',), 0),
    'nonfinite': (('NaN', 'inf', '-inf'), 1e308),
}
EXTREME_KINDS = tuple('extreme-' + name for name in EXTREME_VALUES)
EXTREME_STRIDE = 3
ROW_KINDS = ('shortrows', 'manyrows', 'norows', 'hostilenumbers') + EXTREME_KINDS
# The path of the feeds' bodies, and the kinds a body can take.
FEEDS = 'feeds'
FEED_KINDS = ('hostilenumbers',) + EXTREME_KINDS
# What "hostilenumbers" puts in place of a row's numbers, in turn. JSON
# numbers (which cannot hold NaN or an infinity) take the finite ones.
HOSTILE_NUMBERS = ('NaN', 'inf', '1e308', '2147483649', '-inf', '-2147483649', '4294967296', '-12.5')
HOSTILE_JSON_NUMBERS = (1e308, 2147483649, -2147483649, 4294967296, -12.5)
# Members that name a row rather than count anything.
NAMING_KEYS = ('date', 'time', 'hhmm', 'symbol', 'code', 'id', 'name', 'txid', 'key', 'type', 'kind', 'result', 'status',
               '代號', '名稱')  # the keys some services name in the display texts (代號, 標的代號)
# Rows of the oversized reply.
MANY_ROWS = 20001
# What a garbled plain reply holds: a page of some proxy in the way.
FOREIGN_PAGE = '<html><body><h1>502 Bad Gateway</h1></body></html>'


class Faults:
    """The armed faults of one service; any thread."""

    def __init__(self):
        self._lock = threading.Lock()
        self._armed = {}  # path tuple -> (kind, own reply or None, kept)
        self._turns = {}  # extreme kind -> replies it changed, the cells it hits moving on with each

    def arm(self, path, kind, own=None, kept=False):
        """Arms `kind` for the next request of `path`; `kept` for every one
        until clear()."""
        with self._lock:
            self._armed[tuple(path)] = (kind, own, kept)

    def clear(self):
        with self._lock:
            self._armed.clear()
            self._turns.clear()

    def turn(self, kind):
        """The how-manyth reply (from 0) `kind` changes now."""
        with self._lock:
            n = self._turns.get(kind, 0)
            self._turns[kind] = n + 1
            return n

    def changed(self, body, kind, compact=False):
        """The reply or feed body with the row kind `kind` applied."""
        if kind in EXTREME_KINDS:
            return extreme_numbers(body, kind, self.turn(kind), compact)
        if kind == 'hostilenumbers':
            return hostile_numbers(body, compact)
        return rows_changed(body, kind)

    def take(self, keys):
        """(path, kind, own reply, kept) of the longest armed path that
        begins one of `keys` (lists of segments), removed from the armed
        ones unless kept; else None."""
        with self._lock:
            best = None
            for path in self._armed:
                if best is not None and len(path) <= len(best):
                    continue
                if any(tuple(key[:len(path)]) == path for key in keys):
                    best = path
            if best is None:
                return None
            kind, own, kept = self._armed[best]
            if not kept:
                del self._armed[best]
            return best, kind, own, kept

    def feed_body(self, destination, text):
        """The body `text` to publish on `destination`, with the fault armed
        for it applied."""
        if not self._armed:
            return text
        taken = self.take([[FEEDS] + destination.strip('/').split('/')])
        if taken and taken[1] in FEED_KINDS:
            return self.changed(text, taken[1], compact=True)
        return text


def plain_reply(kind):
    """The reply of a fault that needs no reply of the service, else None."""
    if kind == 'status500':
        return 500, json.dumps({'message': 'demo failure'})
    if kind == 'unauthorized':
        return 401, json.dumps({'message': 'token refused'})
    if kind == 'empty':
        return 200, ''
    return None


def cut(body):
    """The reply cut in half: never the whole text, never nothing."""
    return body[:max(1, len(body) // 2)]


def is_row(value):
    return isinstance(value, (list, dict)) or (isinstance(value, str) and ',' in value)


def is_rows(value):
    """A list of rows: arrays of cells, objects, or "a,b,c" records."""
    return isinstance(value, list) and bool(value) and all(is_row(v) for v in value) and \
        len({type(v) for v in value}) == 1


def short_row(row):
    if isinstance(row, list):
        return row[:1]
    if isinstance(row, dict):
        return dict(list(row.items())[:1])
    return row.split(',')[0]


def _rows_changed(value, kind, top):
    """`value` with the fault of `kind` applied to its lists of rows; `top`
    for the reply itself (or a reply carried as JSON text)."""
    if isinstance(value, str) and value[:1] in ('{', '['):
        try:
            inner = json.loads(value)
        except ValueError:
            return value
        return json.dumps(_rows_changed(inner, kind, True), ensure_ascii=False, separators=(',', ':'))
    if is_rows(value):
        if kind == 'norows':
            return []
        if kind == 'manyrows':
            return [value[i % len(value)] for i in range(MANY_ROWS)]
        return value[:1] + [short_row(r) for r in (value[1:] or value[:1])]
    if isinstance(value, list):
        if kind == 'shortrows' and top and len(value) > 1:
            return value[:len(value) // 2]
        return value
    if not isinstance(value, dict):
        return value
    if kind == 'shortrows' and top and value:
        if all(isinstance(v, str) and v[:1] not in ('{', '[') for v in value.values()):
            return dict(list(value.items())[:1])
        if len(value) > 1 and all(isinstance(v, dict) for v in value.values()):
            items = list(value.items())  # elements keyed by symbol
            return dict([items[0]] + [(k, short_row(v)) for k, v in items[1:]])
    return {k: _rows_changed(v, kind, False) for k, v in value.items()}


def _is_number_text(text):
    try:
        float(text)
    except ValueError:
        return False
    return text.strip() != ''


class _Hostile:
    """Hands out the hostile numbers in turn."""

    def __init__(self):
        self.n = 0

    def text(self, cell=None):
        self.n += 1
        return HOSTILE_NUMBERS[(self.n - 1) % len(HOSTILE_NUMBERS)]

    def number(self, value=None):
        self.n += 1
        return HOSTILE_JSON_NUMBERS[(self.n - 1) % len(HOSTILE_JSON_NUMBERS)]


class _Extreme:
    """Puts one class of extreme figure in place of every EXTREME_STRIDE-th
    number, from the `turn`-th on; the others stay as they were."""

    def __init__(self, name, turn):
        self.texts, self.json_number = EXTREME_VALUES[name]
        self.n = turn % EXTREME_STRIDE
        self.hits = 0

    def _hit(self):
        self.n += 1
        return (self.n - 1) % EXTREME_STRIDE == 0

    def text(self, cell):
        if not self._hit():
            return cell
        self.hits += 1
        return self.texts[(self.hits - 1) % len(self.texts)]

    def number(self, value):
        return self.json_number if self._hit() else value


def _naming(key):
    key = key.lower()
    return any(word in key for word in NAMING_KEYS)


def _hostile(value, hostile, first_kept=False):
    """`value` with its numbers replaced; `first_kept` keeps the first cell of
    a row (its date, time or symbol)."""
    if isinstance(value, bool):
        return value
    if isinstance(value, (int, float)):
        return hostile.number(value)
    if isinstance(value, str):
        if value[:1] in ('{', '['):
            try:
                inner = json.loads(value)
            except ValueError:
                return value
            return json.dumps(_hostile(inner, hostile), ensure_ascii=False, separators=(',', ':'))
        if ',' in value:
            cells = value.split(',')
            # The first cell names the row (a date, time or code) unless it
            # is a price, as a feed's trade begins.
            return ','.join(c if (k == 0 and '.' not in c) or not _is_number_text(c) else hostile.text(c)
                            for k, c in enumerate(cells))
        return hostile.text(value) if not first_kept and _is_number_text(value) else value
    if isinstance(value, list):
        row = bool(value) and not any(isinstance(v, (list, dict)) for v in value)
        return [_hostile(v, hostile, first_kept=row and k == 0) for k, v in enumerate(value)]
    if isinstance(value, dict):
        return {k: v if _naming(k) else _hostile(v, hostile) for k, v in value.items()}
    return value


def hostile_numbers(body, compact=False):
    """The reply text with the numbers of its rows made hostile; a text that
    is not JSON is left as it is. `compact`: without blanks, as the feeds
    write their bodies."""
    try:
        value = json.loads(body)
    except ValueError:
        return body
    return json.dumps(_hostile(value, _Hostile()), ensure_ascii=False,
                      separators=(',', ':') if compact else None)


def extreme_numbers(body, kind, turn=0, compact=False):
    """The reply text with every EXTREME_STRIDE-th number of its rows, from
    the `turn`-th on, made the extreme figure of `kind` ("extreme-zero"...);
    a text that is not JSON is left as it is."""
    try:
        value = json.loads(body)
    except ValueError:
        return body
    return json.dumps(_hostile(value, _Extreme(kind[len('extreme-'):], turn)), ensure_ascii=False,
                      separators=(',', ':') if compact else None)


def rows_changed(body, kind):
    """The reply text with its rows changed as `kind` says; a text that is not
    JSON is left as it is."""
    if kind == 'hostilenumbers':
        return hostile_numbers(body)
    try:
        value = json.loads(body)
    except ValueError:
        return body
    return json.dumps(_rows_changed(value, kind, True), ensure_ascii=False)
