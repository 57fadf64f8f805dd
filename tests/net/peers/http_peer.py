#!/usr/bin/python3
"""Loopback HTTP and HTTPS servers for the HTTP connection's tests.

Listeners (127.0.0.1, free ports, announced in one JSON line):
  http        plain HTTP/1.1 with keep-alive
  https       the same over TLS, certificate for "localhost" and 127.0.0.1 from
              the test CA ("ca" in the ready line)
  untrusted   TLS with a certificate from a CA the client does not trust
  expired     TLS with a certificate of the test CA that has expired
  wrong_host  TLS with a certificate of the test CA for another name
  http6       plain HTTP on ::1 (0 when the machine has no IPv6 loopback)
Also announced: "right_pin" (the https server's public key, PEM) and
"wrong_pin" (another key). Paths:
  /text /badutf8 /json /textjson /image /badimage /status/N
  /zeros/N (an N x N RGBA PNG of zeros: a few KB that decode to 4 N^2 bytes)
  /echo (method, content type, query, body and Authorization, one a line)
  /slow (headers, then silence) /truncated (promises more than it sends)
  /bytes/N (N bytes with a length) /stream/N (N bytes, chunked, no length)
  /redirect/http /redirect/https /redirect/hops/N (N more redirects first)
  /redirect/dotted (to https://localhost.:PORT/text, the host with its root dot)
  /drip/N/MS (N bytes with a length, one every MS milliseconds)
  /files/NAME (the file's name repeated; "missing" in the name gives 404)
  /graph/me (a profile, only with "Authorization: Bearer tok")
  /graph/hosts (the Host headers the /graph/ paths were sent, one a line)
Runs until standard input closes."""
import http.server
import os
import shutil
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

ports = {}
graph_hosts = []


def png_rgba(width, height, pixels):
    """A PNG of 8-bit RGBA rows (pixels: list of (r, g, b, a), row by row)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b""
    for y in range(height):
        raw += b"\x00" + b"".join(bytes(p) for p in pixels[y * width:(y + 1) * width])
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def zeros_png(side):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    raw = zlib.compress(bytes((1 + 4 * side) * side), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


# 3 x 2: red, green, blue / white half transparent, black, clear.
IMAGE = png_rgba(3, 2, [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255),
                        (255, 255, 255, 128), (0, 0, 0, 255), (10, 20, 30, 0)])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in two writes: without this, delayed ACKs
    # stall every kept-alive reply.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", ctype="text/plain; charset=utf-8", headers=()):
        self.send_response(code)
        if ctype:
            self.send_header("Content-Type", ctype)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body and self.command != "HEAD":
            self.wfile.write(body)

    def do_POST(self):
        self.do_GET()

    def do_GET(self):
        if self.path.startswith("/graph/") and not self.path.startswith("/graph/hosts"):
            graph_hosts.extend(self.headers.get_all("Host") or [])
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path, _, query = self.path.partition("?")
        parts = path.strip("/").split("/")
        secure = isinstance(self.connection, ssl.SSLSocket)
        if path == "/text":
            self.reply(200, "héllo wörld".encode())
        elif path == "/badutf8":
            self.reply(200, b"ok \xff\xfe bad")
        elif path == "/json":
            self.reply(200, b'{"a":"1"}', "application/json")
        elif path == "/textjson":
            self.reply(200, b'{"a":"1"}', "Text/JSON")
        elif path == "/image":
            self.reply(200, IMAGE, "image/png")
        elif path == "/badimage":
            self.reply(200, b"\x89PNG not really a picture", "image/png")
        elif parts[0] == "status":
            self.reply(int(parts[1]), b"" if parts[1] in ("204", "304") else b"status body")
        elif path == "/echo":
            text = "\n".join([self.command, self.headers.get("Content-Type", "-"), query,
                              body.decode("utf-8", "replace"), self.headers.get("Authorization", "-"),
                              self.headers.get("X-Note", "-")])
            self.reply(200, text.encode())
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "10")
            self.end_headers()
            self.wfile.flush()
            time.sleep(6)
            self.close_connection = True
        elif path == "/truncated":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif parts[0] == "bytes":
            self.reply(200, b"b" * int(parts[1]), "application/octet-stream")
        elif parts[0] == "zeros" and len(parts) == 2:
            self.reply(200, zeros_png(int(parts[1])), "image/png")
        elif parts[0] == "stream":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            left = int(parts[1])
            while left > 0:
                n = min(left, 65536)
                self.wfile.write(b"%x\r\n" % n + b"s" * n + b"\r\n")
                left -= n
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/redirect/http":
            self.reply(302, b"", headers=[("Location", "http://127.0.0.1:%d/text" % ports["http"])])
        elif path == "/redirect/https":
            self.reply(302, b"", headers=[("Location", "https://localhost:%d/text" % ports["https"])])
        elif path == "/redirect/dotted":
            self.reply(302, b"", headers=[("Location", "https://localhost.:%d/text" % ports["https"])])
        elif parts[0] == "drip":
            # A steady trickle: always above a 1 byte/s low-speed limit.
            n, pause = int(parts[1]), int(parts[2]) / 1000.0
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(n))
            self.end_headers()
            self.wfile.flush()
            try:
                for _ in range(n):
                    time.sleep(pause)
                    self.wfile.write(b"d")
                    self.wfile.flush()
            except OSError:
                pass
            self.close_connection = True
        elif parts[0] == "redirect" and parts[1] == "hops":
            n = int(parts[2])
            target = "/text" if n == 0 else "/redirect/hops/%d" % (n - 1)
            scheme, port = ("https", ports["https"]) if secure else ("http", ports["http"])
            self.reply(302, b"", headers=[("Location", "%s://localhost:%d%s" % (scheme, port, target))])
        elif parts[0] == "files" and len(parts) == 2:
            if "missing" in parts[1]:
                self.reply(404, b"no such file")
            else:
                self.reply(200, parts[1].encode() * 50, "application/octet-stream")
        elif path == "/graph/hosts":
            self.reply(200, "".join(h + "\n" for h in graph_hosts).encode())
        elif path == "/graph/me":
            if self.headers.get("Authorization") != "Bearer tok" or "access_token" in query:
                self.reply(401, b'{"error":"token"}', "application/json")
            else:
                self.reply(200, b'{"id":"42","name":"Mei","birthday":"01/02/1990",'
                           b'"picture":{"data":{"url":"https://pic.test/42.jpg"}}}', "application/json")
        else:
            self.reply(404, b"not found")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 256

    def handle_error(self, request, client_address):
        # Clients that stop or cancel transfers hang up mid-reply: expected.
        if isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            return
        super().handle_error(request, client_address)


class Server6(Server):
    address_family = socket.AF_INET6


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def tls_server(cert, key):
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def public_key(folder, key, name):
    out = os.path.join(folder, name)
    subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-out", out], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out


def main():
    folder = tempfile.mkdtemp(prefix="vc-http-peer-")
    try:
        ca = peerlib.make_ca(folder)
        cert, key = peerlib.make_server_cert(folder, "server", ca, ["localhost"])
        other_ca = peerlib.make_ca(folder, "otherca")
        other_cert, other_key = peerlib.make_server_cert(folder, "stranger", other_ca, ["localhost"])
        expired_cert = peerlib.make_server_cert(folder, "expired", ca, ["localhost"], days=-1)
        wrong_cert = peerlib.make_server_cert(folder, "wrong", ca, ["wrong.example"])

        plain = Server(("127.0.0.1", 0), Handler)
        secure = tls_server(cert, key)
        untrusted = tls_server(other_cert, other_key)
        expired = tls_server(*expired_cert)
        wrong_host = tls_server(*wrong_cert)
        ports["http"] = plain.server_address[1]
        ports["https"] = secure.server_address[1]
        for s in (plain, secure, untrusted, expired, wrong_host):
            serve(s)
        try:
            plain6 = Server6(("::1", 0), Handler)
            serve(plain6)
            http6 = plain6.server_address[1]
        except OSError:
            http6 = 0
        peerlib.announce({"http": ports["http"], "https": ports["https"], "http6": http6,
                          "untrusted": untrusted.server_address[1], "ca": ca[0],
                          "expired": expired.server_address[1], "wrong_host": wrong_host.server_address[1],
                          "right_pin": public_key(folder, key, "right.pub"),
                          "wrong_pin": public_key(folder, other_key, "wrong.pub")})
        peerlib.wait_for_stdin_close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
