#!/usr/bin/python3
"""Loopback pages for the web-view helper's tests (127.0.0.1, a free port,
announced as {"http": port}). A page named in PAGES is served as HTML with
PORT replaced by the port, a reply named in REPLIES as it stands there;
"/requests" lists the paths asked for so far, one a line. Runs until
standard input closes."""
import http.server
import os
import socketserver
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../net/peers"))
import peerlib  # noqa: E402

POST = "window.webkit.messageHandlers.login.postMessage"
FULL_LOGIN = ("{accessToken: 'tok-full', userID: '100', expiresIn: 5183999, signedRequest: 'abc.def', "
              "graphDomain: 'facebook', data_access_expiration_time: 1700000000, "
              "grantedScopes: 'public_profile,email', reauthorize_required_in: 7776000}")

PAGES = {
    "/page.html": "<p>plain page</p>",
    # A mail link (refused unasked), a navigation the test's hook refuses,
    # then one it lets through.
    "/jump.html": """<a id="mail" href="mailto:someone@example.test">mail</a><script>
        window.onload = function () {
          document.getElementById("mail").click();
          setTimeout(function () { location.href = "/second.html?q=1"; }, 300);
          setTimeout(function () { location.href = "/third.html"; }, 1200);
        };</script>""",
    "/second.html": "<p>second</p>",
    # Reports the cookies it found and those it has after setting one.
    "/cookie.html": """<script>var before = document.cookie; document.cookie = "seen=1; max-age=3600";
        location.href = "/third.html?before=" + encodeURIComponent(before) + "&after="
                        + encodeURIComponent(document.cookie);</script>""",
    "/third.html": "<p>third</p>",
    "/upload/test/fblogin_mac.html": "<script>window.onload = function () { " + POST
                                     + "({accessToken: 'tok-from-page', expires: 60}); };</script>",
    "/upload/test/google_login_mac.html": "<script>window.onload = function () { " + POST + "('Cancel'); };</script>",
    # A frame of another origin posts a token; afterwards the page itself
    # posts a marker.
    "/upload/test/framed.html": """<iframe src="http://localhost:PORT/upload/test/frame_token.html"></iframe>
        <script>setTimeout(function () { """ + POST + """('marker'); }, 1500);</script>""",
    "/upload/test/frame_token.html": "<script>" + POST + "({accessToken: 'tok-from-frame'});</script>",
    "/quiet/fblogin_mac.html": "<p>a sign-in page that never answers</p>",
    # The token with every member a sign-in message carries, and the same
    # with two hundred thousand empty arrays beside it (fifty times the nodes a
    # sign-in message may hold).
    "/upload/full/fblogin_mac.html": "<script>window.onload = function () { " + POST + "(" + FULL_LOGIN + "); };</script>",
    "/upload/flood/fblogin_mac.html": "<script>window.onload = function () { var m = " + FULL_LOGIN
                                      + "; m.x = Array.from({length: 200000}, function () { return []; }); "
                                      + POST + "(m); };</script>",
    "/upload/test/marker.html": "<script>" + POST + "('marker');</script>",
    # Leaves for another origin, which must not load.
    "/upload/test/leave.html": """<script>location.href = "http://localhost:PORT/upload/test/fblogin_mac.html";
        setTimeout(function () { """ + POST + """('marker'); }, 1500);</script>""",
}

# Replies that are no page, as a service sends for an address it cannot
# serve: (status, content type, body).
REPLIES = {
    "/missing.mp4": (404, "application/json", '{"message": "not found"}'),
    "/data.json": (200, "application/json", '{"message": "not found"}'),
    "/broken.html": (500, "text/html; charset=utf-8", "<p>Internal Server Error</p>"),
}

requests = []
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = self.path.split("?")[0]
        with lock:
            requests.append(self.headers.get("Host", "") + self.path)
        if path == "/requests":
            with lock:
                body = "\n".join(requests).encode()
            kind = "text/plain"
        elif path in PAGES:
            body = PAGES[path].replace("PORT", str(self.server.server_address[1])).encode()
            kind = "text/html; charset=utf-8"
        elif path in REPLIES:
            status, kind, text = REPLIES[path]
            body = text.encode()
        else:
            self.send_error(404)
            return
        self.send_response(status if path in REPLIES else 200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    peerlib.announce({"http": server.server_address[1]})
    peerlib.wait_for_stdin_close()


if __name__ == "__main__":
    main()
