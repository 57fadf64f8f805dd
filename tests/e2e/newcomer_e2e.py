#!/usr/bin/python3
"""The README's first command as a newcomer runs it: scripts/run as an
unprivileged user (as root: nobody) with a fresh home, no settings file and
no XDG folders set, on a private Xvfb. It starts the demo service with its
broker as that user and the program signs in to it with the demo account
through real X input, as signin_e2e.py does; the state report
(VC_STATE_REPORT) shows the main frame with its first page. The program is
the one given (VC_RUN_PROGRAM), not a build of scripts/run's own.

Usage: newcomer_e2e.py --program build/asan/source/platform/linux/app/stockclient
"""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'net', 'peers'))
import e2e_common as e2e  # noqa: E402
import peerlib  # noqa: E402
from e2e_common import ACCOUNT, PASSWORD, ROOT, START_S, SIGN_IN_S  # noqa: E402

RUN = os.path.join(ROOT, 'scripts', 'run')
# scripts/run ends once the program has, after it stopped the demo.
RUN_STOP_S = 90


# What scripts/run uses of the checkout when it is handed its program:
# itself, the demo, the media, and the broker starter the demo runs.
CHECKOUT_PARTS = ('scripts', 'demo', 'media', os.path.join('tests', 'net', 'peers'))


def newcomers_checkout(user, program, env):
    """The checkout and program scripts/run is started from. A folder the
    user cannot enter may hold this one (a clone in root's private temporary
    folder): then the parts scripts/run uses, the program and the library the
    sanitized run preloads are copied into the user's home at their places,
    as a newcomer's own clone would hold them, and the environment's paths
    into the checkout (the preload, the leak check's suppressions) name the
    copies."""
    preload = [p for p in env.get('LD_PRELOAD', '').split(':') if p]
    if user.reaches([RUN, program] + preload):
        return ROOT, program
    import shutil
    copy = os.path.join(user.home, 'checkout')
    for part in CHECKOUT_PARTS:
        shutil.copytree(os.path.join(ROOT, part), os.path.join(copy, part), symlinks=True)
    # At their places: the program finds its media as the first media/ above it.
    for path in [program] + preload:
        if not path.startswith(ROOT + os.sep):
            continue
        placed = os.path.join(copy, os.path.relpath(path, ROOT))
        os.makedirs(os.path.dirname(placed), exist_ok=True)
        shutil.copy2(path, placed)
    for name, value in env.items():
        if ROOT + os.sep in value:
            env[name] = value.replace(ROOT + os.sep, copy + os.sep)
    os.chmod(copy, 0o755)
    return copy, program.replace(ROOT + os.sep, copy + os.sep)


class RunProgram(e2e.Program):
    """scripts/run started as the user, with the program it runs."""

    def __init__(self, world, user):
        self.world = world
        self.user = user
        self.home = user.home
        self.report = os.path.join(self.home, 'state.txt')
        self.log = open(os.path.join(self.home, 'program.log'), 'w')
        self.stdout_path = os.path.join(self.home, 'run.stdout')
        env = dict(user.env)
        for name in [k for k in env if k.startswith('STOCKCLIENT_')] + ['VC_DEMO_CACHE', 'VC_DEMO_NO_FEEDS']:
            env.pop(name, None)
        checkout, program = newcomers_checkout(user, e2e.PROGRAM, env)
        env.update({'DISPLAY': world.display, 'VC_STATE_REPORT': self.report, 'VC_RUN_PROGRAM': program,
                    'VC_RUN_DEMO_PORTS': '%d %d' % (peerlib.free_port(), peerlib.free_port())})
        self.env = env
        with open(self.stdout_path, 'w') as out:
            # A session of its own: whatever of it outlives the run is found.
            self.process = subprocess.Popen(user.prefix + [os.path.join(checkout, 'scripts', 'run')], stdout=out,
                                            stderr=self.log, env=env,
                                            stdin=subprocess.DEVNULL, cwd=self.home, start_new_session=True)
        self.window = None
        self.window_report = ''
        self.program_pid = None

    def window_pid(self):
        if self.program_pid is None:
            for pid in e2e.process_tree(self.process.pid):
                try:
                    with open('/proc/%d/comm' % pid) as f:
                        if f.read().strip() == 'stockclient':
                            self.program_pid = pid
                except OSError:
                    pass
        return self.program_pid or 0

    def find_window(self):
        # The program comes after the demo is ready.
        if not self.wait_for(lambda: self.window_pid(), e2e.DEMO_START_S):
            return False
        return super().find_window()

    def stop(self):
        """The program's own shut-down, then scripts/run's (which stops the
        demo); what of them outlives that is killed and named."""
        if self.process.returncode is not None:
            return
        tree = e2e.process_tree(self.process.pid)
        self.leftovers = []
        if self.window_pid():
            try:
                os.kill(self.window_pid(), signal.SIGTERM)
            except OSError:
                pass
        try:
            self.process.wait(RUN_STOP_S)
        except subprocess.TimeoutExpired:
            pass
        self.leftovers = e2e.survivors(tree)
        e2e.stop_tree(tree, e2e.KILL_S)
        self.process.wait()
        self.log.close()


class NewcomerEndToEnd(e2e.EndToEnd):
    @classmethod
    def setUpClass(cls):
        cls.world = e2e.World()
        try:
            cls.world.start_display()
        except Exception:
            cls.world.stop()
            raise

    def test_scripts_run_as_an_ordinary_user_signs_in_to_the_demo_it_starts(self):
        user = peerlib.Unprivileged()
        self.addCleanup(user.close)
        program = RunProgram(self.world, user)
        self.addCleanup(program.stop)
        self.assertTrue(program.find_window(), 'no program window' + program.diagnosis() + program.stdout_text())
        self.assertTrue(program.wait_for(lambda: program.shows('LoginUI'), START_S),
                        'the sign-in screen did not show' + program.diagnosis())
        self.assertIn('signing in to the demo with its client settings', program.stdout_text())

        # The demo, its broker and the program all run as the user.
        tree = e2e.process_tree(program.process.pid)
        names = {}
        for pid in tree:
            try:
                with open('/proc/%d/comm' % pid) as f:
                    names[pid] = f.read().strip()
                names[pid] += ' uid %d' % os.stat('/proc/%d' % pid).st_uid
            except OSError:
                pass
        self.assertTrue(any(n.startswith('beam.smp') for n in names.values()), names)
        self.assertEqual({n.rsplit(' uid ', 1)[1] for n in names.values()}, {str(user.uid)}, names)

        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        self.assertEqual(program.lines('message'), [], program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.rows(), SIGN_IN_S), 'no stock-list rows' + program.diagnosis())

        program.stop()
        self.assertEqual(program.process.returncode, 0, program.diagnosis() + program.stdout_text())
        self.assertEqual(program.leftovers, [])
        self.assertEqual([f for f in os.listdir(user.home) if f.startswith(('stockclient-run.', 'vc-rabbit-'))], [])


if __name__ == '__main__':
    e2e.run_main()
