#!/usr/bin/python3
"""The local demo service as a test peer: runs demo/service.py on free
loopback ports with a frozen Taiwan clock (2024-05-06 10:30, a Monday in
trading hours: the market holds still there, so the tests' figures do not
move while they look; with VC_DEMO_CLOCK_SPEED=N it runs on from there, N
times real time, from VC_DEMO_CLOCK when that names another moment), prints one JSON ready line and runs until its standard input
closes; then stops the service, which stops its broker. With VC_DEMO_NO_FEEDS
set it starts no broker (tests of the REST services alone); VC_DEMO_FEED_IDLE_CUT
(seconds) shortens how long the feeds keep a client that sends nothing."""
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

SERVICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'demo', 'service.py')
# The service's Taiwan time, told in the ready line: a client that keeps the
# wall clock sees another day (at 09:00 on a weekday it waits for a session
# the service never sends).
CLOCK = os.environ.get('VC_DEMO_CLOCK') or '2024-05-06 10:30'


# A port found free can be taken by a server of a test beside this one before
# the service binds it: the service then ends at once, and starts again on
# other ports.
START_TRIES = 5


def stop(service):
    service.send_signal(signal.SIGINT)
    try:
        service.wait(60)
    except subprocess.TimeoutExpired:
        service.kill()
        service.wait()


def clock_arguments():
    speed = os.environ.get('VC_DEMO_CLOCK_SPEED')
    return ['--clock', CLOCK, '--speed', speed] if speed else ['--frozen-clock', CLOCK]


def start(state):
    """The running service and its two ports, or (None, 0, 0)."""
    for _ in range(START_TRIES):
        http, https = peerlib.free_port(), peerlib.free_port()
        service = subprocess.Popen(['/usr/bin/python3', SERVICE, '--http-port', str(http), '--https-port', str(https),
                                    '--state', state] + clock_arguments()
                                   + (['--no-feeds'] if os.environ.get('VC_DEMO_NO_FEEDS') else [])
                                   + (['--feed-idle-cut', os.environ['VC_DEMO_FEED_IDLE_CUT']]
                                      if os.environ.get('VC_DEMO_FEED_IDLE_CUT') else []),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        if 'demo service on' in service.stdout.readline():
            return service, http, https
        stop(service)
    return None, 0, 0


def main():
    with tempfile.TemporaryDirectory(prefix='vc-demo-') as state:
        service, http, https = start(state)
        if service is None:
            return 1
        try:
            peerlib.announce({'http_port': http, 'https_port': https,
                              'ca_file': os.path.join(state, 'demo-cert.pem'), 'clock': CLOCK})
            peerlib.wait_for_stdin_close()
            return 0
        finally:
            stop(service)


if __name__ == '__main__':
    for s in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, lambda *_: sys.exit(1))
    sys.exit(main())
