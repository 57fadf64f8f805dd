#!/usr/bin/python3
"""Scripted WebSocket servers for what a broker will not do on request.

Listeners (all on 127.0.0.1, free ports, announced in one JSON line):
  ws / wss      python-websockets servers; the path picks the script:
                /echo  /fragmented  /ping  /close  /sizes  /sni  /slowread
                /stomp-refuse /stomp-silent /stomp-foreign
  raw           hand-written HTTP and frames: /badaccept /noaccept /status404
                /lfonly /mixedeol /oversize /bigcontrol /opcode /silent /trickle
                /dribble (the upgrade reply a byte at a time) /pings /burst
                /deaf /raw
  wrong_host    TLS with a certificate for another name (same test CA)
  untrusted     TLS with a certificate from a CA the client does not trust
  expired       TLS with a certificate of the test CA that has expired
  dribble_handshake / dribble_reply
                TLS whose encrypted bytes go out one at a time, during the
                handshake or in the upgrade reply
Runs until standard input closes."""
import asyncio
import base64
import hashlib
import os
import ssl
import struct
import sys
import tempfile
import shutil
import socket
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402
import websockets  # noqa: E402

GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
last_sni = {"name": None}


def accept_for(key):
    return base64.b64encode(hashlib.sha1((key + GUID).encode()).digest()).decode()


async def drain(ws):
    """Reads until the client goes, however it goes."""
    try:
        async for _ in ws:
            pass
    except websockets.exceptions.ConnectionClosed:
        pass


async def scripted(ws, path):
    if path == "/echo":
        async for message in ws:
            await ws.send(message)
    elif path == "/fragmented":
        await ws.send(["MESSAGE\n", "destination:/x\n\n", "body"])
        await ws.send(["A" * 40000, "B" * 40000, "C" * 5])
        await ws.recv()
    elif path == "/ping":
        waiter = await ws.ping(b"x")
        try:
            await asyncio.wait_for(waiter, 5)
            await ws.send("pong-ok")
        except asyncio.TimeoutError:
            await ws.send("pong-missing")
        await ws.recv()
    elif path == "/close":
        await ws.send("bye")
        await ws.close()
    elif path == "/sizes":
        for n in (0, 125, 126, 65535, 65536, 200000):
            await ws.send("s" * n)
        await ws.recv()
    elif path == "/slowread":
        # Reads nothing for a while, so the client's sends meet a full buffer.
        await asyncio.sleep(1)
        total = 0
        async for message in ws:
            if message == "end\0":
                await ws.send(str(total))
                break
            total += len(message)
        await ws.recv()
    elif path == "/sni":
        await ws.send(str(last_sni["name"]))
        await ws.recv()
    elif path == "/stomp-refuse":
        # A STOMP server that refuses the client's CONNECT (its token) with
        # an ERROR frame and keeps the socket open.
        await ws.recv()
        await ws.send("ERROR\nmessage:token refused\n\nBad token\0")
        await drain(ws)
    elif path == "/stomp-silent":
        # Takes the socket and CONNECT and never answers.
        await drain(ws)
    elif path == "/stomp-foreign":
        # Answers CONNECT, then each SUBSCRIBE with 200 MESSAGE frames on its
        # destination under ids nobody subscribed, and one under its own id.
        try:
            await ws.recv()
            await ws.send("CONNECTED\nversion:1.1\n\n\0")
            async for message in ws:
                frame = dict(line.split(":", 1) for line in message.split("\n")[1:] if ":" in line)
                if not message.startswith("SUBSCRIBE"):
                    continue
                destination = frame.get("destination", "")
                for k in range(200):
                    await ws.send("MESSAGE\nsubscription:sub-9%05d\ndestination:%s\n\n{}\0" % (k, destination))
                await ws.send("MESSAGE\nsubscription:%s\ndestination:%s\n\n{}\0" % (frame.get("id", ""), destination))
        except websockets.exceptions.ConnectionClosed:
            pass


async def read_request(reader):
    data = await reader.readuntil(b"\r\n\r\n")
    text = data.decode("latin-1")
    path = text.split(" ")[1]
    key = ""
    for line in text.split("\r\n"):
        if line.lower().startswith("sec-websocket-key:"):
            key = line.split(":", 1)[1].strip()
    return text, path, key


def frame(opcode, payload, fin=True):
    head = bytes([(0x80 if fin else 0) | opcode])
    n = len(payload)
    if n <= 125:
        head += bytes([n])
    elif n <= 65535:
        head += bytes([126]) + struct.pack(">H", n)
    else:
        head += bytes([127]) + struct.pack(">Q", n)
    return head + payload


async def read_client_frame(reader):
    first = await reader.readexactly(2)
    n = first[1] & 0x7F
    ext = b""
    if n == 126:
        ext = await reader.readexactly(2)
        n = struct.unpack(">H", ext)[0]
    elif n == 127:
        ext = await reader.readexactly(8)
        n = struct.unpack(">Q", ext)[0]
    mask = await reader.readexactly(4) if first[1] & 0x80 else b""
    payload = await reader.readexactly(n)
    return first + ext + mask + payload, first[0] & 0x0F


def unmasked_payload(data):
    n = data[1] & 0x7F
    pos = 2 + (2 if n == 126 else 8 if n == 127 else 0)
    if not data[1] & 0x80:
        return data[pos:]
    key = data[pos:pos + 4]
    return bytes(b ^ key[i % 4] for i, b in enumerate(data[pos + 4:]))


async def raw(reader, writer):
    try:
        request, path, key = await read_request(reader)
        good = ("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                "Connection: Upgrade\r\nSec-WebSocket-Accept: %s\r\n\r\n" % accept_for(key))
        if path == "/silent":
            await reader.read()
            return
        if path == "/dribble":
            for byte in good.encode():
                writer.write(bytes([byte]))
                await writer.drain()
                await asyncio.sleep(DRIBBLE_GAP)
            await reader.read()
            return
        if path == "/status404":
            writer.write(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
        elif path == "/badaccept":
            writer.write(good.replace(accept_for(key), accept_for("x" + key)).encode())
        elif path == "/lfonly":
            writer.write(good.replace("\r\n", "\n").encode() + frame(1, b"lf"))
        elif path == "/mixedeol":
            # CR LF on the status line, bare LF on the headers and the blank line.
            head, rest = good.split("\r\n", 1)
            writer.write((head + "\r\n" + rest.replace("\r\n", "\n")).encode() + frame(1, b"lf"))
        elif path == "/noaccept":
            writer.write(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                         b"Connection: Upgrade\r\n\r\n")
        elif path == "/deaf":
            # Answers, then reads nothing more: what the client sends piles up.
            writer.write(good.encode())
            await writer.drain()
            await asyncio.sleep(3600)
            return
        else:
            writer.write(good.encode())
            if path == "/pings":
                # Many pings at once, then the number of pongs up to the one
                # that answers the last ping.
                count = 3000
                writer.write(b"".join(frame(9, str(i).encode()) for i in range(count)))
                await writer.drain()
                pongs = 0
                while True:
                    data, opcode = await read_client_frame(reader)
                    if opcode == 10:
                        pongs += 1
                        if unmasked_payload(data) == str(count - 1).encode():
                            break
                writer.write(frame(1, str(pongs).encode()))
            elif path == "/burst":
                writer.write(b"".join(frame(1, b"m%d" % i) for i in range(3000)))
            elif path == "/oversize":
                writer.write(bytes([0x81, 127]) + struct.pack(">Q", 1 << 40))
            elif path == "/bigcontrol":
                writer.write(frame(9, b"p" * 126))
            elif path == "/opcode":
                writer.write(frame(3, b"?"))
            elif path == "/trickle":
                whole = frame(1, b"t" * 3000)
                writer.write(whole[:1000])
                await writer.drain()
                await asyncio.sleep(0.3)
                writer.write(whole[1000:])
            elif path == "/raw":
                # First the request as we got it, then every client frame
                # back as the payload of one binary frame, bytes untouched.
                writer.write(frame(2, request.encode("latin-1")))
                while True:
                    data, opcode = await read_client_frame(reader)
                    writer.write(frame(2, data))
                    await writer.drain()
                    if opcode == 8:
                        break
        await writer.drain()
        await reader.read()
    except (asyncio.IncompleteReadError, ConnectionError, OSError):
        pass
    finally:
        writer.close()


DRIBBLE_GAP = 0.05


def dribble_tls(listener, ctx, in_handshake):
    """TLS by hand over memory buffers, so that the encrypted bytes can go out
    one at a time: during the handshake, or only in the upgrade reply (then
    every record arrives in pieces)."""
    def serve(conn):
        incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
        tls = ctx.wrap_bio(incoming, outgoing, server_side=True)

        def flush(slow):
            data = outgoing.read()
            if not slow:
                conn.sendall(data)
                return
            for byte in data:
                conn.sendall(bytes([byte]))
                time.sleep(DRIBBLE_GAP)

        def pump():
            flush(in_handshake)
            data = conn.recv(65536)
            if not data:
                raise ConnectionError
            incoming.write(data)

        try:
            while True:
                try:
                    tls.do_handshake()
                    break
                except ssl.SSLWantReadError:
                    pump()
            flush(in_handshake)
            request = b""
            while b"\r\n\r\n" not in request:
                try:
                    request += tls.read(65536)
                except ssl.SSLWantReadError:
                    pump()
            key = ""
            for line in request.decode("latin-1").split("\r\n"):
                if line.lower().startswith("sec-websocket-key:"):
                    key = line.split(":", 1)[1].strip()
            tls.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                       "Connection: Upgrade\r\nSec-WebSocket-Accept: %s\r\n\r\n" % accept_for(key)).encode())
            flush(True)
            conn.recv(1)
        except (OSError, ssl.SSLError, ConnectionError):
            pass
        finally:
            conn.close()

    def accept_loop():
        while True:
            conn, _ = listener.accept()
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()


def tls_context(crt, key, sni=False):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(crt, key)
    if sni:
        def remember(sock, name, context):
            last_sni["name"] = name
        ctx.sni_callback = remember
    return ctx


async def main():
    base = tempfile.mkdtemp(prefix="vc-wspeer-")
    try:
        ca = peerlib.make_ca(base)
        good = peerlib.make_server_cert(base, "good", ca, ["localhost"])
        wrong = peerlib.make_server_cert(base, "wrong", ca, ["wrong.example"])
        expired = peerlib.make_server_cert(base, "expired", ca, ["localhost"], days=-1)
        other_ca = peerlib.make_ca(base, "other")
        stranger = peerlib.make_server_cert(base, "stranger", other_ca, ["localhost"])

        loop = asyncio.get_running_loop()
        loop.set_exception_handler(lambda *_: None)   # failed TLS handshakes are the point
        # A short queue of unread messages: a handler that does not read
        # soon stops the reading from the socket.
        ws = await websockets.serve(scripted, "127.0.0.1", 0, max_size=None, max_queue=2)
        wss = await websockets.serve(scripted, "127.0.0.1", 0, max_size=None, max_queue=2,
                                     ssl=tls_context(*good, sni=True))
        rawsrv = await asyncio.start_server(raw, "127.0.0.1", 0)
        wrongsrv = await asyncio.start_server(raw, "127.0.0.1", 0, ssl=tls_context(*wrong))
        untrusted = await asyncio.start_server(raw, "127.0.0.1", 0, ssl=tls_context(*stranger))
        expiredsrv = await asyncio.start_server(raw, "127.0.0.1", 0, ssl=tls_context(*expired))

        def port(server):
            return server.sockets[0].getsockname()[1]

        dribblers = {}
        for name, in_handshake in (("dribble_handshake_port", True), ("dribble_reply_port", False)):
            listener = socket.create_server(("127.0.0.1", 0))
            dribble_tls(listener, tls_context(*good), in_handshake)
            dribblers[name] = listener.getsockname()[1]

        peerlib.announce({"ws_port": port(ws), "wss_port": port(wss), "raw_port": port(rawsrv),
                          "wrong_host_port": port(wrongsrv), "untrusted_port": port(untrusted),
                          "expired_port": port(expiredsrv),
                          "ca_file": ca[0], **dribblers})
        await loop.run_in_executor(None, peerlib.wait_for_stdin_close)
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
    os._exit(0)
