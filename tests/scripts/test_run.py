"""scripts/run and the program as a newcomer first meets them: --help and
--version print and end before anything is installed, built or started; no
display is the first thing said, before anything starts; a demo service that
ends as it starts ends the run with its reason. VC_STOCKCLIENT names the
built program."""
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, 'scripts', 'run')
PROGRAM = os.environ.get('VC_STOCKCLIENT', '')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'net', 'peers'))
import peerlib  # noqa: E402

# Bounds that only catch a run that went on to install, build or start.
QUICK_S = 60
DEMO_S = 300


def without_display():
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER')}
    env.pop('STOCKCLIENT_SETTINGS', None)
    return env


def run(command, env=None, timeout=QUICK_S):
    return subprocess.run(command, capture_output=True, text=True, env=env or os.environ, timeout=timeout,
                          stdin=subprocess.DEVNULL)


@unittest.skipUnless(PROGRAM, 'VC_STOCKCLIENT names the program')
class HelpAndVersion(unittest.TestCase):
    def test_help_and_version_print_and_end_at_once(self):
        # Without a display, too: nothing is started to answer them.
        for name, command in (('program', [PROGRAM]), ('scripts/run', [RUN])):
            for option, first in (('--help', 'Usage: ' + ('stockclient' if name == 'program' else name)),
                                  ('--version', 'stockclient ')):
                with self.subTest(name=name, option=option):
                    done = run(command + [option], env=without_display())
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertTrue(done.stdout.startswith(first), done.stdout)
                    self.assertEqual(done.stderr, '')

        # One version, and scripts/run lists every option the program has.
        self.assertEqual(run([RUN, '--version']).stdout, run([PROGRAM, '--version']).stdout)
        self.assertRegex(run([PROGRAM, '--version']).stdout, r'^stockclient \d+(\.\d+)+\n$')
        listed = re.findall(r'^  (--[a-z-]+)', run([PROGRAM, '--help']).stdout, re.M)
        self.assertIn('--settings', listed)
        run_help = run([RUN, '--help']).stdout
        for option in listed:
            self.assertIn(option, run_help)

    def test_an_unknown_option_points_at_help(self):
        done = run([PROGRAM, '--sise', '640x360'])
        self.assertEqual(done.returncode, 2)
        self.assertIn('unknown option --sise (--help lists the options)', done.stderr)


@unittest.skipUnless(PROGRAM, 'VC_STOCKCLIENT names the program')
class NoDisplay(unittest.TestCase):
    def test_no_display_is_said_first_and_nothing_starts(self):
        for name, command in (('program', [PROGRAM, '--media', os.path.join(ROOT, 'media')]),
                              ('scripts/run', [RUN])):
            with self.subTest(name=name):
                env = without_display()
                env['VC_RUN_PROGRAM'] = PROGRAM
                done = run(command, env=env)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(done.stdout, '')  # no demo started, no build
                self.assertRegex(done.stderr.splitlines()[0] if done.stderr else '',
                                 r'no display: neither DISPLAY nor WAYLAND_DISPLAY is set')
                self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)


class DemoThatEnds(unittest.TestCase):
    def test_a_demo_that_ends_as_it_starts_ends_the_run_with_its_reason(self):
        # Its HTTPS port is taken: the service ends once its broker is up.
        taken = socket.socket()
        taken.bind(('127.0.0.1', 0))
        taken.listen()
        self.addCleanup(taken.close)
        env = dict(os.environ)
        env.pop('STOCKCLIENT_SETTINGS', None)
        env.update({'DISPLAY': ':4093', 'VC_RUN_PROGRAM': '/bin/false',
                    'VC_RUN_DEMO_PORTS': '%d %d' % (peerlib.free_port(), taken.getsockname()[1]),
                    'STOCKCLIENT_DOCUMENTS': os.path.join(ROOT, 'build', 'no-documents-here')})
        done = run([RUN], env=env, timeout=DEMO_S)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn('Address already in use', done.stderr)
        self.assertIn('scripts/run: the demo service ended as it started', done.stderr.splitlines()[-1])
        self.assertNotIn('signing in to the demo', done.stdout)


# Stands in for the program: prints its options and the settings file it got.
SHOW_SETTINGS = r'''#!/bin/sh
echo "options: $*"
if [ "$1" = --settings ]; then cat "$2"; fi
'''
DEMO_PEER = os.path.join(ROOT, 'tests', 'net', 'peers', 'demo_peer.py')


class NotTheDemo(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_error(404)

    def log_message(self, *_):
        pass


class SettingsForTheDemo(unittest.TestCase):
    """Which settings scripts/run hands the program when something answers
    where the settings point."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='vc-run-')
        self.addCleanup(shutil.rmtree, self.work, True)
        self.program = os.path.join(self.work, 'program')
        with open(self.program, 'w') as f:
            f.write(SHOW_SETTINGS)
        os.chmod(self.program, 0o755)

    def run_with(self, port, *options, settings_env=None):
        env = dict(os.environ)
        env.pop('STOCKCLIENT_SETTINGS', None)
        if settings_env:
            env['STOCKCLIENT_SETTINGS'] = settings_env
        env.update({'DISPLAY': ':4093', 'VC_RUN_PROGRAM': self.program, 'VC_RUN_DEMO_PORTS': '%d 0' % port,
                    'STOCKCLIENT_DOCUMENTS': os.path.join(self.work, 'documents')})
        done = run([RUN, *options], env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def test_the_demo_answering_gets_its_client_settings_unless_the_user_gave_some(self):
        env = dict(os.environ, VC_DEMO_NO_FEEDS='1')
        demo = subprocess.Popen(['/usr/bin/python3', DEMO_PEER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                text=True, env=env)
        self.addCleanup(demo.wait, 60)
        self.addCleanup(demo.stdin.close)
        self.addCleanup(demo.stdout.close)
        port = json.loads(demo.stdout.readline())['http_port']

        done = self.run_with(port)
        self.assertIn('<MemberEnvelopeCut>', done.stdout)
        self.assertIn('<WebOrigin>http://127.0.0.1:%d</WebOrigin>' % port, done.stdout)
        self.assertIn('<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>' % port, done.stdout)
        self.assertIn('signing in to the demo with its client settings', done.stdout)

        own = os.path.join(self.work, 'mine.xml')
        with open(own, 'w') as f:
            f.write('<Settings><WebOrigin>http://127.0.0.1:%d</WebOrigin></Settings>\n' % port)
        for options, settings_env in (((('--settings', own)), None), ((), own)):
            with self.subTest(options=options, settings_env=settings_env):
                done = self.run_with(port, *options, settings_env=settings_env)
                self.assertEqual(done.stdout.splitlines()[0], 'options: ' + ' '.join(options))
                self.assertNotIn('MemberEnvelopeCut', done.stdout)

    def test_a_server_other_than_the_demo_gets_no_demo_secrets(self):
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), NotTheDemo)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        done = self.run_with(server.server_address[1])
        self.assertEqual(done.stdout.splitlines(), ['options: '])
        self.assertIn('something other than the demo service answers', done.stderr)


if __name__ == '__main__':
    unittest.main()
