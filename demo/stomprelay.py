"""The feed path's relay between a client's WebSocket and the broker's
Web-STOMP endpoint. Bytes pass as they are, except for destinations the
broker cannot carry: RabbitMQ takes no '/' inside a topic name, while the
service's clients subscribe "/topic/sentiment/star". The relay reads the
WebSocket frames both ways and renames such a destination in the STOMP
frames they carry: towards the broker to a topic it takes
("/topic/sentiment.star", on which the publisher sends), back towards the
client to the name the client subscribed.

Frames it cannot read whole (fragmented, compressed, or larger than
MAX_FRAME) pass unchanged; the upgrade asks for no compression.

The relay also keeps the clients' subscriptions (Watched): the publisher
sends each round only to destinations a client listens on."""
import socket
import struct
import threading

# Client name -> broker name.
RENAMED = {'/topic/sentiment/star': '/topic/sentiment.star'}
MAX_FRAME = 1 << 20
TEXT, BINARY = 1, 2


def _header_swaps(pairs):
    return [(('\ndestination:%s\n' % a).encode(), ('\ndestination:%s\n' % b).encode()) for a, b in pairs]


TO_BROKER = _header_swaps(RENAMED.items())
TO_CLIENT = _header_swaps((b, a) for a, b in RENAMED.items())


def rename(payload, swaps):
    """The STOMP frame with its destination header renamed (the header line
    only, never the body)."""
    head, sep, body = payload.partition(b'\n\n')
    for old, new in swaps:
        if old in head + b'\n':
            head = (head + b'\n').replace(old, new, 1)[:-1]
    return head + sep + body


def _mask(data, key):
    if not data:
        return data
    repeated = (key * (len(data) // 4 + 1))[:len(data)]
    return (int.from_bytes(data, 'big') ^ int.from_bytes(repeated, 'big')).to_bytes(len(data), 'big')


def encode(first, payload, key=None):
    """One WebSocket frame: `first` the first byte (FIN, opcode), `key` the
    mask of a client's frame."""
    n = len(payload)
    mask_bit = 0x80 if key else 0
    if n < 126:
        head = struct.pack('!BB', first, mask_bit | n)
    elif n < 1 << 16:
        head = struct.pack('!BBH', first, mask_bit | 126, n)
    else:
        head = struct.pack('!BBQ', first, mask_bit | 127, n)
    return head + (key + _mask(payload, key) if key else payload)


def frame_head(data):
    """(head length, payload length, mask key) of the frame that starts
    `data`, or None while its head is incomplete."""
    if len(data) < 2:
        return None
    second = data[1]
    n, at = second & 0x7f, 2
    if n == 126:
        if len(data) < 4:
            return None
        n, at = struct.unpack('!H', data[2:4])[0], 4
    elif n == 127:
        if len(data) < 10:
            return None
        n, at = struct.unpack('!Q', data[2:10])[0], 10
    key = None
    if second & 0x80:
        if len(data) < at + 4:
            return None
        key, at = data[at:at + 4], at + 4
    return at, n, key


class Watched:
    """The destinations the relay's clients subscribe to, under the broker's
    names. A round of the publisher made some 2,600 messages a second (every
    stock's quote, best five and partner topics), nearly all of them to
    topics nobody subscribed, and the broker's work on them was most of what
    a running service cost. A client whose subscriptions the relay cannot
    read all of (a frame it passes unread, a destination with a pattern or
    outside /topic/, an escaped header) counts as subscribed to everything
    while it is connected. Threads: every relay thread and the publisher's."""

    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {}  # destination -> subscriptions
        self.everything = 0  # connections and subscriptions that take every destination

    def wants(self, destination):
        with self.lock:
            return self.everything > 0 or destination in self.counts

    def connection(self):
        return WatchedConnection(self)

    def _add(self, destination, step):
        with self.lock:
            if destination is None:
                self.everything += step
                return
            n = self.counts.get(destination, 0) + step
            if n > 0:
                self.counts[destination] = n
            else:
                self.counts.pop(destination, None)


class WatchedConnection:
    """One client connection's subscriptions (id -> destination, None for
    every destination), kept by its relay thread towards the broker."""

    def __init__(self, watched):
        self.watched = watched
        self.ids = {}
        self.unread = False

    def frames(self, payload):
        """Reads the STOMP frames of one whole WebSocket frame from the
        client (after the relay's renaming)."""
        for frame in payload.split(b'\0'):
            frame = frame.lstrip(b'\r\n')
            if not frame:
                continue
            head = frame.replace(b'\r\n', b'\n').partition(b'\n\n')[0].split(b'\n')
            command, headers = head[0], {}
            for line in head[1:]:
                key, sep, value = line.partition(b':')
                if sep:
                    headers.setdefault(key, value)
            if command == b'SUBSCRIBE':
                destination = headers.get(b'destination')
                if destination is None:
                    continue  # the broker refuses it
                name = destination.decode('utf-8', 'replace')
                exact = name.startswith('/topic/') and not any(c in name for c in '*#\\')
                self._drop(headers.get(b'id', destination))
                self.ids[headers.get(b'id', destination)] = name if exact else None
                self.watched._add(name if exact else None, 1)
            elif command == b'UNSUBSCRIBE':
                self._drop(headers.get(b'id', headers.get(b'destination')))
            elif command == b'DISCONNECT':
                self.close()

    def unread_frame(self):
        """A frame from the client the relay passed without reading it."""
        if not self.unread:
            self.unread = True
            self.watched._add(None, 1)

    def _drop(self, key):
        if key in self.ids:
            self.watched._add(self.ids.pop(key), -1)

    def close(self):
        for key in list(self.ids):
            self._drop(key)
        if self.unread:
            self.unread = False
            self.watched._add(None, -1)


def relay(src, dst, swaps, http_head=False, watch=None):
    """Copies `src` to `dst` until either closes, renaming destinations in
    whole text and binary frames. `http_head`: the stream starts with an
    HTTP head (the broker's upgrade reply), which passes as it is.
    `watch`: the client's WatchedConnection (the relay towards the broker),
    told of every frame and closed when the relay ends."""
    pending, skip = b'', 0
    try:
        while True:
            data = src.recv(65536)
            if not data:
                break
            pending += data
            if http_head:
                end = pending.find(b'\r\n\r\n')
                if end < 0:
                    continue
                dst.sendall(pending[:end + 4])
                pending, http_head = pending[end + 4:], False
            out = []
            while pending:
                if skip:
                    # The rest of a frame too large to hold passes as it comes.
                    taken = pending[:skip]
                    out.append(taken)
                    pending, skip = pending[len(taken):], skip - len(taken)
                    continue
                head = frame_head(pending)
                if head is None:
                    break
                at, n, key = head
                if at + n > MAX_FRAME:
                    skip = at + n
                    if watch:
                        watch.unread_frame()
                    continue
                if len(pending) < at + n:
                    break
                whole, first = pending[:at + n], pending[0]
                pending = pending[at + n:]
                payload = _mask(whole[at:], key) if key else whole[at:]
                fin, rsv, opcode = first & 0x80, first & 0x70, first & 0x0f
                if fin and not rsv and opcode in (TEXT, BINARY) and b'destination:' in payload:
                    renamed = rename(payload, swaps)
                    if renamed != payload:
                        whole = encode(first, renamed, key)
                    payload = renamed
                if watch:
                    if fin and not rsv and opcode in (TEXT, BINARY):
                        watch.frames(payload)
                    elif opcode < 8:
                        watch.unread_frame()  # a fragment or a compressed frame
                out.append(whole)
            if out:
                dst.sendall(b''.join(out))
    except OSError:
        pass
    finally:
        if watch:
            watch.close()
        for s in (src, dst):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
