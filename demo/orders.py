"""The demo account's order book: what the back office's order command
("HVX_O_09") does after its reply. Each account with a brokerage account has
its own book for the service's run. The account topic ("/topic/account." and
the brokerage account) then reports:

- "RN" a new order taken ("err" "00", its "oid" and the order's fields), or
  refused ("err" "01" and "msg": a price outside the day's limits, more than
  MAX_UNITS units, a sale of more shares than the account holds, a stock
  outside the account's pools);
- "RF" a fill (FILL_DELAY after the acknowledgement): a market order, a limit buy at or above the last price and a
  limit sell at or below it fill whole at once, at the last price ("seq" new
  for each fill); other limit orders keep working;
- "RC" a working order cancelled, "RR" changed ("act" "P" a new price, which
  may fill it; "act" "Q" units taken off). A cancel or change of an order that
  is not working is refused ("err" "02").

Taken orders join the day's transactions and the account state, so a client
that loads again sees them with their fills. The last price and the limits
are those the feeds publish for the stock at that moment."""
import datetime
import json
import threading

import feeds

ACCOUNT_TOPIC = '/topic/account.'
MAX_UNITS = 499
TAKEN, REFUSED, NOT_WORKING = '00', '01', '02'
PRICE_EPSILON = 0.0001
FILL_DELAY = 0.5  # seconds


def _dump(message):
    return json.dumps(message, separators=(',', ':'), ensure_ascii=False)


def quote(demo, symbol):
    """(last price, limit-up, limit-down) of `symbol` now: the publisher's
    session when the feeds run, else the same session replayed from now."""
    publisher = getattr(demo, 'publisher', None)
    if publisher is not None:
        with publisher.lock:
            day, minute, second = publisher.clock(symbol, demo.now())
            sim = publisher._sim(symbol, day)
            return sim.trade(minute, second)[1], sim.up, sim.down
    day, minute, second = feeds.session_time(demo.now(), None, demo.market.close_minute(symbol))
    sim = feeds.Simulator(demo.market, symbol, day)
    return sim.trade(minute, second)[1], sim.up, sim.down


class Book:
    """One brokerage account's orders of the day. Thread-safe: the service
    answers requests on several threads."""

    def __init__(self):
        self.lock = threading.Lock()
        self.orders = {}  # oid -> {'requests': [...], 'orderFills': [...], 'qty', 'filled', 'closed', 'px'}
        self.refused = []  # requests of refused commands, for the transactions list
        self.seq = 0

    def transactions(self):
        with self.lock:
            out = [r for order in self.orders.values() for r in order['requests']]
            return [dict(r) for r in out + self.refused]

    def state(self):
        with self.lock:
            return [{'oid': oid, 'requests': [dict(r) for r in order['requests']],
                     'orderFills': [dict(f) for f in order['orderFills']]}
                    for oid, order in self.orders.items()]

    def command(self, demo, req, fields, held, pools):
        """The account-topic messages of one accepted command (`fields` as the
        client sent them, `req` its request number); `held(symbol)` the shares
        the account holds, `pools` the stocks it may trade."""
        with self.lock:
            if fields['fn'] == 'N':
                return self._new(demo, req, fields, held, pools)
            return self._change(demo, req, fields)

    def _request(self, fn, req, oid, fields, **more):
        request = {'fn': fn, 'req': req, 'oid': oid, 'bs': fields['bs'], 'sym': fields['stock_code'],
                   'ex': fields['ex'], 'ot': fields['ot'], 'tif': fields['tif'], 'tot': fields['tot'],
                   'px': fields['px'], 'qty': fields['qty'], 'pending': 'false',
                   'time': datetime.datetime.now().strftime('%H%M%S')}
        request.update(more)
        return request

    def _refuse(self, fn, req, oid, fields, code, why):
        request = self._request(fn, req, oid, fields, err=code, msg=why)
        self.refused.append(request)
        return [_dump(request)]

    def _new(self, demo, req, fields, held, pools):
        symbol, side = fields['stock_code'], fields['bs']
        units = _int(fields['qty'])
        price = _float(fields['px'])
        rn = 'R' + fields['fn']
        if symbol not in pools or symbol not in demo.market.stocks:
            return self._refuse(rn, req, '', fields, REFUSED, 'not in the pools')
        if units < 1 or units > MAX_UNITS:
            return self._refuse(rn, req, '', fields, REFUSED, 'units')
        last, up, down = quote(demo, symbol)
        if fields['ot'] == 'L' and not (down - PRICE_EPSILON <= price <= up + PRICE_EPSILON):
            return self._refuse(rn, req, '', fields, REFUSED, 'price outside the day\'s limits')
        if side == 'S' and held(symbol) + self._day_shares(symbol) < units * 1000:
            return self._refuse(rn, req, '', fields, REFUSED, 'shares')
        oid = 'D%04d' % (len(self.orders) + 1)
        request = self._request('N', req, oid, fields)
        self.orders[oid] = {'requests': [request], 'orderFills': [], 'qty': units, 'filled': 0, 'closed': False,
                            'px': price, 'ot': fields['ot'], 'bs': side, 'sym': symbol, 'ex': fields['ex']}
        out = [_dump(dict(request, fn='RN', err=TAKEN))]
        return out + self._fill(oid, last)

    def _day_shares(self, symbol):
        shares = 0
        for order in self.orders.values():
            if order['sym'] == symbol:
                shares += order['filled'] * 1000 * (1 if order['bs'] == 'B' else -1)
        return shares

    def _fill(self, oid, last):
        """The fill of a working order that the last price reaches."""
        order = self.orders[oid]
        rest = order['qty'] - order['filled']
        if order['closed'] or rest <= 0:
            return []
        if order['ot'] == 'L':
            if order['bs'] == 'B' and order['px'] < last - PRICE_EPSILON:
                return []
            if order['bs'] != 'B' and order['px'] > last + PRICE_EPSILON:
                return []
        self.seq += 1
        fill = {'oid': oid, 'sym': order['sym'], 'ex': order['ex'], 'ft': 'F', 'px': '%.2f' % last, 'qty': str(rest),
                'seq': str(self.seq), 'time': datetime.datetime.now().strftime('%H%M%S')}
        order['orderFills'].append(fill)
        order['filled'] += rest
        return [_dump(dict(fill, fn='RF', err=TAKEN))]

    def _change(self, demo, req, fields):
        fn = fields['fn']
        oid = fields['oid']
        order = self.orders.get(oid)
        answer = 'RC' if fn == 'C' else 'RR'
        if order is None or order['closed'] or order['filled'] >= order['qty']:
            return self._refuse(answer, req, oid, fields, NOT_WORKING, 'not working')
        if fn == 'C':
            request = self._request('C', req, oid, fields, qty=str(order['qty'] - order['filled']))
            order['requests'].append(request)
            order['closed'] = True
            return [_dump(dict(request, fn='RC'))]
        units, price = _int(fields['qty']), _float(fields['px'])
        rest = order['qty'] - order['filled']
        if units > 0:
            if units >= rest:
                return self._refuse(answer, req, oid, fields, NOT_WORKING, 'units')
            request = self._request('R', req, oid, fields, act='Q', px='%.2f' % order['px'])
            order['requests'].append(request)
            order['qty'] -= units
            return [_dump(dict(request, fn='RR'))]
        last, up, down = quote(demo, order['sym'])
        if order['ot'] != 'L' or price <= 0 or not (down - PRICE_EPSILON <= price <= up + PRICE_EPSILON):
            return self._refuse(answer, req, oid, fields, REFUSED, 'price')
        request = self._request('R', req, oid, fields, act='P', qty='0')
        order['requests'].append(request)
        order['px'] = price
        return [_dump(dict(request, fn='RR'))] + self._fill(oid, last)


def _int(text):
    try:
        return int(str(text).replace(',', ''))
    except ValueError:
        return 0


def _float(text):
    try:
        return float(str(text).replace(',', ''))
    except ValueError:
        return 0.0


def book_of(demo, account):
    """The book of a brokerage account (made on first use)."""
    with demo.lock:
        books = demo.__dict__.setdefault('order_books', {})
        return books.setdefault(account, Book())


def count_command(demo):
    """Counts an order command the back office received, taken, refused or
    malformed alike."""
    with demo.lock:
        demo.order_commands = getattr(demo, 'order_commands', 0) + 1


def commands_of(demo):
    """The order commands received since the service started (GET
    demo-orders/count: a soak run that never confirms an order checks no
    command came)."""
    with demo.lock:
        return getattr(demo, 'order_commands', 0)


def state_of(demo, account):
    """The account-state orders of a brokerage account's book; none when it
    has placed nothing (no book is made for an account a request names)."""
    with demo.lock:
        book = demo.__dict__.get('order_books', {}).get(account)
    return book.state() if book else []


def publish(demo, account, messages):
    """Sends the messages on the account's topic when the feeds run; fills
    FILL_DELAY seconds after the rest, as an exchange's come after the
    acknowledgement."""
    send = getattr(demo, 'publish', None)
    if send is None or not account:
        return
    destination = ACCOUNT_TOPIC + account
    fills = [m for m in messages if json.loads(m).get('fn') == 'RF']
    for message in messages:
        if message not in fills:
            send(destination, message)
    if not fills:
        return
    if FILL_DELAY <= 0:
        for message in fills:
            send(destination, message)
        return
    timer = threading.Timer(FILL_DELAY, lambda: [send(destination, m) for m in fills])
    timer.daemon = True
    timer.start()

