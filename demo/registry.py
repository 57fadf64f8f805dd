"""Where the demo's topic modules (demo/api/*.py) register what they answer.
service.py looks a request up here after its own built-in replies, so each
topic adds its paths in its own file:

    from registry import member, data_set, route

    @member('KXM_O_25')
    def watchlist_groups(demo, txid, fields):
        return demo.reply(txid, 0, pool=...)          # an enciphered reply text

    @data_set('BU1-10004b')
    def legal_rankings(demo, args, query):
        return 200, json.dumps({'Data': rows})

    @route('GET', 'nydra2-api', 'api', 'realtime', 'sectorStock')
    def sector_stocks(demo, rest, request):
        return 200, json.dumps(...)

A handler returns (status, body) or (status, body, content type). A handler
whose request changes the service's state is marked with @writes (armed
faults then never run it, faults.py); a path may add fault kinds of its own
with @fault_kind."""
import importlib
import os
import pkgutil

# txid -> handler(demo, txid, fields) -> enciphered reply text (member service
# and back office; the envelope is opened and the device fields checked first).
MEMBER = {}
# Member-service txids that carry device fields of their own (no "M" device
# block): their handlers check them.
OWN_DEVICE_FIELDS = set()
# txid -> handler(demo, txid, fields) -> (status, body): services that take the
# enciphered request and answer plain JSON ("dataTransNoAes.do" and
# "stringTransNoAes.do"); key (service folder, txid).
PLAIN = {}
# data-set id -> handler(demo, args, query) -> (status, body); args are the path
# segments after the id, already percent-decoded.
DATA_SETS = {}
# (method, service folder, path prefix tuple) -> handler(demo, rest, request);
# the bearer token of the service is checked first unless auth=False.
ROUTES = []
# Fault kinds of particular paths: path tuple -> {kind: fn(demo, txid) -> reply}.
FAULT_KINDS = {}
# Endpoints whose request id (form field "txid") picks the handler.
ENVELOPE_ENDPOINTS = ('dataTrans.do', 'dataTransNoAes.do', 'stringTransNoAes.do')


class Request:
    """What a route handler sees of the HTTP request."""

    def __init__(self, method, query, form, body, headers):
        self.method = method
        self.query = query  # {name: value}, first value of each
        self.form = form  # URL-encoded form fields, {} for a JSON body
        self.body = body  # the raw body text
        self.headers = headers


def member(txid, device_fields=True):
    def add(fn):
        MEMBER[txid] = fn
        if not device_fields:
            OWN_DEVICE_FIELDS.add(txid)
        return fn
    return add


def plain(service, txid):
    def add(fn):
        PLAIN[(service, txid)] = fn
        return fn
    return add


def writes(fn):
    """Marks a handler whose request changes the service's state."""
    fn.writes = True
    return fn


def fault_kind(path, kind):
    """Registers fn(demo, txid) -> (status, body) as the reply of `kind`
    armed for `path` (a tuple of segments) or a longer path."""
    def add(fn):
        FAULT_KINDS.setdefault(tuple(path), {})[kind] = fn
        return fn
    return add


def own_fault(path, kind):
    """The reply function of a kind of the path's own, else None."""
    for prefix, kinds in FAULT_KINDS.items():
        if tuple(path[:len(prefix)]) == prefix and kind in kinds:
            return kinds[kind]
    return None


def data_set(set_id):
    def add(fn):
        DATA_SETS[set_id] = fn
        return fn
    return add


def route(method, service, *prefix, auth=True):
    def add(fn):
        ROUTES.append((method, service, tuple(prefix), auth, fn))
        # The longest prefix wins.
        ROUTES.sort(key=lambda r: -len(r[2]))
        return fn
    return add


def find_route(method, path):
    """(handler, rest of the path, auth, service) for path segments, or None."""
    for m, service, prefix, auth, fn in ROUTES:
        if m == method and len(path) > len(prefix) and path[0] == service and tuple(path[1:1 + len(prefix)]) == prefix:
            return fn, path[1 + len(prefix):], auth, service
        if m == method and len(path) == 1 + len(prefix) and path[0] == service and tuple(path[1:]) == prefix:
            return fn, [], auth, service
    return None


def load_topics():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'api')
    for info in sorted(pkgutil.iter_modules([folder]), key=lambda i: i.name):
        importlib.import_module('api.' + info.name)
