"""What the end-to-end tests share: a private Xvfb with the demo service
(and its RabbitMQ broker), the program started as scripts/run starts it, real
X input (xdotool) and its state report (VC_STATE_REPORT, see
source/platform/linux/StateReport.h): the visible screens, the main frame's
shown page with the screen it shows and the text of every visible message
box, once a second.
"""
import argparse
import ctypes
import csv
import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MEDIA = os.path.join(ROOT, 'media')
DEMO_PEER = os.path.join(ROOT, 'tests', 'net', 'peers', 'demo_peer.py')
DESIGN_W, DESIGN_H = 1920, 1024
# The window's size; VC_E2E_WINDOW ("1920x1080") runs a test at another one.
WINDOW_W, WINDOW_H = (int(v) for v in os.environ.get('VC_E2E_WINDOW', '1280x683').split('x'))

ACCOUNT = '0912345678'
PASSWORD = 'demo1234'

# Upper bounds, never waited out on success.
DEMO_START_S = 180  # the broker takes a while on a busy machine
WINDOW_S = 30
START_S = 90  # the first screen of a sanitizer build on a busy machine
SIGN_IN_S = 90
# Stopping the demo: asked (its standard input closes), then told (SIGTERM to
# its session: the broker's starter stops the broker and removes its folder
# itself), then killed; what outlives all three is killed on its own.
DEMO_STOP_S = 30
DEMO_TERM_S = 20
KILL_S = 10
# One X request or query tool (xdotool, xwininfo) answers in milliseconds; on
# a machine at a load of 90 the X server went unscheduled for more than 10 s.
# The limit only catches a request that never ends.
X_REQUEST_S = 60

PROGRAM = None


def texts_of(text_id):
    """The wordings of a display text in string.txt (every language)."""
    with open(os.path.join(MEDIA, 'string.txt'), encoding='utf-8-sig', newline='') as f:
        for row in csv.reader(f, delimiter='\t'):
            if row and row[0] == str(text_id):
                return [t for t in row[2:] if t]
    return []


# Within this of the design's shape the layout fills the window.
MOST_STRETCH = 1.2


def layout_scales(geometry):
    """(x scale, y scale, x margin, y margin) of the design's layout in the
    window `geometry` gives: near the design's shape (16:9, 16:10) it fills
    the window, each side at its own scale; past that it keeps its shape,
    centred between bands."""
    w, h = int(geometry['WIDTH']), int(geometry['HEIGHT'])
    tall = w * DESIGN_H / DESIGN_W
    if h <= tall * MOST_STRETCH and h * MOST_STRETCH >= tall:
        return w / DESIGN_W, h / DESIGN_H, 0.0, 0.0
    scale = min(w / DESIGN_W, h / DESIGN_H)
    return scale, scale, (w - DESIGN_W * scale) / 2, (h - DESIGN_H * scale) / 2


def layout_rect(layout, name):
    """Left, top, width, height of a named object of a layout in media/."""
    tree = ET.parse(os.path.join(MEDIA, layout))
    for obj in tree.iter('Object'):
        if obj.findtext('Name') == name:
            p = obj.find('Property')
            return tuple(int(p.findtext(k)) for k in ('Left', 'Top', 'Width', 'Height'))
    raise KeyError(name)


def run(*args, timeout=X_REQUEST_S, check=True):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=timeout, check=check)


class _ClientMessage(ctypes.Structure):
    # XClientMessageEvent, as long as the XEvent union (24 longs).
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 12)]


def ask_to_close(display, window):
    """What a window manager sends when the member closes a window
    (WM_DELETE_WINDOW); xdotool's windowclose destroys it instead."""
    x11 = ctypes.CDLL('libX11.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError('no display %s' % display)
    try:
        event = _ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(window)
        event.message_type = x11.XInternAtom(dpy, b'WM_PROTOCOLS', 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(dpy, b'WM_DELETE_WINDOW', 0)
        x11.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def _start_time(pid):
    """A process's start time (clock ticks since boot), or None when it is
    gone or a zombie: with its pid it names the process even once the pid
    is used again."""
    try:
        with open('/proc/%d/stat' % pid) as f:
            fields = f.read().rpartition(')')[2].split()
    except OSError:
        return None
    return None if fields[0] in ('Z', 'X') else fields[19]


def process_tree(pid):
    """{pid: start time} of a process and every process below it, also those
    in sessions of their own (the broker and its epmd)."""
    found = {}
    todo = [pid]
    while todo:
        p = todo.pop()
        start = _start_time(p)
        if start is None or p in found:
            continue
        found[p] = start
        try:
            for task in os.listdir('/proc/%d/task' % p):
                with open('/proc/%d/task/%s/children' % (p, task)) as f:
                    todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def survivors(tree):
    """The processes of a tree that still run, as "pid name" texts."""
    left = []
    for pid, start in sorted(tree.items()):
        if _start_time(pid) == start:
            try:
                with open('/proc/%d/comm' % pid) as f:
                    left.append('%d %s' % (pid, f.read().strip()))
            except OSError:
                pass
    return left


def demo_folders(tree):
    """The temporary folders of the demo's processes: the service's state
    folder and the broker's (its processes run in it)."""
    folders = set()
    temp = os.path.realpath(tempfile.gettempdir())
    for pid in tree:
        try:
            with open('/proc/%d/cmdline' % pid) as f:
                argv = f.read().split('\0')
            cwd = os.readlink('/proc/%d/cwd' % pid)
        except OSError:
            continue
        if '--state' in argv[:-1]:
            folders.add(argv[argv.index('--state') + 1])
        folders.add(cwd)
    return sorted(f for f in folders
                  if os.path.dirname(os.path.realpath(f)) == temp
                  and os.path.basename(f).startswith(('vc-demo-', 'vc-rabbit-')))


def stop_tree(tree, seconds):
    """SIGTERM, then after `seconds` SIGKILL, to what still runs of a tree;
    waits (bounded) until none does."""
    for sig, wait in ((signal.SIGTERM, seconds), (signal.SIGKILL, seconds)):
        for pid, start in tree.items():
            if _start_time(pid) == start:
                try:
                    os.kill(pid, sig)
                except OSError:
                    pass
        deadline = time.monotonic() + wait
        while survivors(tree) and time.monotonic() < deadline:
            time.sleep(0.2)
        if not survivors(tree):
            return

class World:
    """Xvfb and the demo service, shared by the tests of this file."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix='vc-e2e-')
        self.xvfb = None
        self.demo = None
        self.display = None
        self.port = None
        self.leftovers = []

    def start(self):
        self.start_display()
        self.start_demo()

    def start_display(self):
        read_end, write_end = os.pipe()
        # No key repeat ("-r"): on a busy machine xdotool's release of a key
        # can come after the repeat delay, and a password then arrives with
        # a letter twice.
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '%dx%dx24' % (max(1280, WINDOW_W), max(1024, WINDOW_H + 64)),
                                      '-nolisten', 'tcp', '+extension', 'GLX', '-r'],
                                     pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError('Xvfb did not start')
        self.display = ':' + number

    def start_demo(self):
        env = dict(os.environ)
        env.pop('VC_DEMO_NO_FEEDS', None)  # feeds on: the service starts its broker
        # A session of its own: the service and its broker go with it even
        # when it has to be killed.
        self.demo = subprocess.Popen(['/usr/bin/python3', DEMO_PEER], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, env=env, start_new_session=True)
        deadline = time.monotonic() + DEMO_START_S
        line = ''
        while time.monotonic() < deadline and not line:
            line = self.demo.stdout.readline()
            if not line and self.demo.poll() is not None:
                break
        if not line:
            raise RuntimeError('the demo service did not start')
        ready = json.loads(line)
        self.port = ready['http_port']
        self.clock = ready['clock']  # the program keeps the service's Taiwan time
        self.began = time.monotonic()  # when the service's clock stood at `clock`

        settings = ET.parse(os.path.join(ROOT, 'demo', 'client_settings.xml'))
        root = settings.getroot()
        for key, value in (('WebOrigin', 'http://127.0.0.1:%d' % self.port),
                           ('AcademyOrigin', 'http://127.0.0.1:%d' % self.port),
                           ('FeedOrigin', 'ws://127.0.0.1:%d' % self.port)):
            ET.SubElement(root, key).text = value
        self.settings = os.path.join(self.work, 'service_settings.xml')
        settings.write(self.settings, encoding='utf-8', xml_declaration=True)

    def clock_at(self, speed):
        """The service's Taiwan time now ("YYYY-MM-DD HH:MM", rounded down)
        when its market runs `speed` times real time."""
        start = datetime.datetime.strptime(self.clock, '%Y-%m-%d %H:%M')
        return (start + datetime.timedelta(seconds=(time.monotonic() - self.began) * speed)).strftime('%Y-%m-%d %H:%M')

    def settings_with(self, **keys):
        """A settings file like the world's, with these keys set besides."""
        settings = ET.parse(self.settings)
        root = settings.getroot()
        for key, value in keys.items():
            node = root.find(key)
            if node is None:
                node = ET.SubElement(root, key)
            node.text = value
        path = os.path.join(self.work, 'service_settings_%s.xml' % '_'.join(
            '%s%s' % (key, value) for key, value in sorted(keys.items())))
        settings.write(path, encoding='utf-8', xml_declaration=True)
        return path

    def stop(self):
        """Stops the demo with its broker, within bounds, and removes their
        folders; `leftovers` then names whatever of theirs outlived it."""
        self.leftovers = []
        if self.demo:
            tree = process_tree(self.demo.pid)
            folders = demo_folders(tree)
            try:
                self.demo.stdin.close()
            except OSError:
                pass
            for sig, wait in ((None, DEMO_STOP_S), (signal.SIGTERM, DEMO_TERM_S), (signal.SIGKILL, KILL_S)):
                if sig is not None:
                    try:
                        os.killpg(self.demo.pid, sig)
                    except ProcessLookupError:
                        pass
                try:
                    self.demo.wait(wait)
                    break
                except subprocess.TimeoutExpired:
                    pass
            # The broker runs in a session of its own: a starter that was
            # killed leaves it behind.
            stop_tree(tree, KILL_S)
            for folder in folders:
                shutil.rmtree(folder, ignore_errors=True)
            self.leftovers = survivors(tree) + [f for f in folders if os.path.exists(f)]
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


class Program:
    """One run of the program with fresh documents."""

    def __init__(self, world, name, settings=None, stdout_apart=False, clock=None, clock_speed=None):
        """`stdout_apart`: standard output goes to a file of its own
        (`stdout_text`), not into the log with standard error; `clock_speed`:
        the program's clock runs that many times real time, as a demo market
        run faster does."""
        self.world = world
        self.home = os.path.join(world.work, name)
        os.makedirs(os.path.join(self.home, 'documents'))
        os.makedirs(os.path.join(self.home, 'cache'))
        self.report = os.path.join(self.home, 'state.txt')
        self.log = open(os.path.join(self.home, 'program.log'), 'w')
        self.stdout_path = os.path.join(self.home, 'program.stdout') if stdout_apart else None
        out = open(self.stdout_path, 'w') if stdout_apart else self.log
        env = dict(os.environ)
        env.update({'DISPLAY': world.display,
                    'STOCKCLIENT_DOCUMENTS': os.path.join(self.home, 'documents'),
                    'XDG_CACHE_HOME': os.path.join(self.home, 'cache'),
                    'VC_STATE_REPORT': self.report})
        env.pop('STOCKCLIENT_SETTINGS', None)
        # As scripts/run starts it, with the settings that point at the demo.
        self.process = subprocess.Popen([PROGRAM, '--settings', settings or world.settings, '--media', MEDIA,
                                         '--size', '%dx%d' % (WINDOW_W, WINDOW_H), '--clock', clock or world.clock]
                                        + (['--clock-speed', str(clock_speed)] if clock_speed else []),
                                        stdout=out, stderr=self.log, env=env)
        if out is not self.log:
            out.close()
        self.env = env
        self.window = None
        self.window_report = ''

    def window_pid(self):
        """The process whose windows are the program's."""
        return self.process.pid

    def xdotool(self, *args, timeout=X_REQUEST_S):
        return subprocess.run(['xdotool', *args], capture_output=True, text=True, timeout=timeout,
                              env=self.env, check=True).stdout

    def state(self):
        try:
            with open(self.report, encoding='utf-8') as f:
                return f.read()
        except OSError:
            return ''

    def lines(self, key):
        return [line[len(key) + 2:] for line in self.state().splitlines() if line.startswith(key + ': ')]

    def shows(self, screen):
        """Whether the screen of that class is visible."""
        screens = self.lines('screens')
        return bool(screens) and screen in screens[0].split()

    def hidden(self, screen):
        """Whether a screen of that class is made but not shown."""
        lines = self.lines('hidden')
        return bool(lines) and screen in lines[0].split()

    def first_page_shown(self):
        return self.shows('MainFrameUI') and self.lines('page') == ['ViewPageframeUI']

    def detached(self, kind, screen):
        """Whether a detached window of that type shows the screen."""
        return any(line.split()[:1] == [str(kind)] and screen in line.split()
                   for line in self.lines('detached'))

    def wait_for(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            if condition():
                return True
            time.sleep(0.25)
        return condition()

    def press_until(self, press, condition, seconds, every=3):
        """Presses (a callable) and again every few seconds until the
        condition holds: a screen that is still coming in may miss a click."""
        pressed = []

        def done():
            if condition():
                return True
            if not pressed or time.monotonic() - pressed[-1] > every:
                press()
                pressed.append(time.monotonic())
            return False
        return self.wait_for(done, seconds)

    def move_other_windows_below(self):
        """Moves the program's windows but the main one below it, out of the
        way of clicks on it (no window manager runs here to place them)."""
        geometry = self.geometry()
        below = int(geometry['Y']) + int(geometry['HEIGHT']) + 10
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.window_pid())],
                               capture_output=True, text=True, env=self.env).stdout.split()
        for window in found:
            if window != self.window:
                self.xdotool('windowmove', '--sync', window, '0', str(below))

    def other_windows(self):
        """The program's visible windows but the main one."""
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.window_pid())],
                               capture_output=True, text=True, env=self.env).stdout.split()
        return [window for window in found if window != self.window]

    def close_other_windows(self):
        """Closes the program's other windows as a member does, through
        the window manager's close request."""
        for window in self.other_windows():
            ask_to_close(self.world.display, window)

    def find_window(self):
        deadline = time.monotonic() + START_S
        while time.monotonic() < deadline and self.process.poll() is None:
            found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.window_pid())],
                                   capture_output=True, text=True, env=self.env).stdout.split()
            if found:
                self.window = found[0]
                return True
            time.sleep(0.25)
        self.window_report = self.windows_of_display()
        return False

    def window_title(self):
        """The main window's title as the window manager sees it."""
        return subprocess.run(['xdotool', 'getwindowname', self.window], capture_output=True, text=True,
                              env=self.env).stdout.strip()

    def windows_of_display(self):
        """The program's windows with their map state, and the display's tree:
        what a start without a visible window left behind."""
        def run(*args, seconds=10):
            try:
                done = subprocess.run(list(args), capture_output=True, text=True, env=self.env, timeout=seconds)
                return done.stdout + done.stderr
            except (OSError, subprocess.TimeoutExpired) as error:
                return '%s: %s\n' % (args[0], error)
        ours = run('xdotool', 'search', '--pid', str(self.window_pid()))
        report = '--- windows of pid %d ---\n%s' % (self.window_pid(), ours)
        for window in ours.split():
            if window.isdigit():
                report += run('xwininfo', '-id', window)
        report += '--- display ---\n' + run('xwininfo', '-root', '-tree')
        report += self.x_servers_of_program()
        if shutil.which('gdb'):
            report += '--- threads ---\n' + run('gdb', '-p', str(self.window_pid()), '-batch', '-nx',
                                                 '-ex', 'thread apply all bt 30', seconds=120)[-12000:]
        return report

    def x_servers_of_program(self):
        """Which processes serve the program's local socket connections, and
        at what address, beside this test's Xvfb: whether the program drew
        on the display the test looks at."""
        if not shutil.which('ss'):
            return ''
        try:
            lines = subprocess.run(['ss', '-xpn'], capture_output=True, text=True, timeout=10).stdout.splitlines()
        except (OSError, subprocess.TimeoutExpired) as error:
            return '--- X servers ---\nss: %s\n' % error
        # u_str STATE RECV SEND LOCAL_ADDRESS LOCAL_INODE PEER_ADDRESS PEER_INODE users:(...)
        sockets = []
        for line in lines:
            fields = line.split()
            if len(fields) >= 8 and fields[0] == 'u_str':
                sockets.append((fields[5], fields[7], fields[4], ' '.join(fields[8:])))
        by_inode = {inode: (address, users) for inode, _, address, users in sockets}
        mark = 'pid=%d,' % self.window_pid()
        report = '--- X servers ---\nthis test\'s Xvfb: pid %s on %s\n' % (
            self.world.xvfb.pid if self.world.xvfb else '?', self.world.display)
        for inode, peer, _, users in sockets:
            if mark in users and peer in by_inode:
                address, server = by_inode[peer]
                if 'X11-unix' in address:
                    report += 'the program is connected to %s served by %s\n' % (address, server)
        return report

    def click_control(self, layout, name):
        """A real click in the middle of a control of the shown layout."""
        left, top, cw, ch = layout_rect(layout, name)
        self.click_design(left + cw / 2, top + ch / 2)

    def click_box_ok(self):
        """A real click on the shown box's 確定: left of its 取消 where the box
        asks, else alone in the middle of the box."""
        left, top, width, height = layout_rect('messageboxui.xml', 'OkButton')
        asks = any(line.split()[1:2] == ['CMessageBoxUI'] and 'CancelButton=' in line for line in self.lines('labels'))
        self.click_design(left + width / 2 if asks else DESIGN_W / 2, top + height / 2)

    def click_design(self, x, y):
        """A real click at a point of a full-window layout (design pixels)."""
        geometry = self.geometry()
        x0, y0 = int(geometry['X']), int(geometry['Y'])
        sx, sy, mx, my = layout_scales(geometry)
        self.move_pointer(int(x0 + mx + x * sx), int(y0 + my + y * sy))
        self.xdotool('click', '1')

    def click_at(self, x, y):
        """A real click at a point of the window (window pixels)."""
        geometry = self.geometry()
        self.move_pointer(int(geometry['X']) + x, int(geometry['Y']) + y)
        self.xdotool('click', '1')

    def move_pointer(self, x, y):
        """Moves the pointer to a point of the screen and waits until it is
        there (a synchronous move to where it already is would never end)."""
        where = dict(line.split('=', 1) for line in self.xdotool('getmouselocation', '--shell').split())
        if (int(where['X']), int(where['Y'])) != (x, y):
            self.xdotool('mousemove', '--sync', str(x), str(y))

    def click_page_control(self, layout, name):
        """A real click in the middle of a control of the shown page, which the
        main frame places below its bars (the report gives the page's origin)."""
        geometry = self.geometry()
        sx, sy, _, _ = layout_scales(geometry)
        ox, oy = (int(v) for v in self.lines('origin')[0].split())
        left, top, cw, ch = layout_rect(layout, name)
        self.click_at(int(ox + (left + cw / 2) * sx), int(oy + (top + ch / 2) * sy))

    def click_reported(self, key, name):
        """A real click on an item the report places on a line (`menu` by
        index, `tabs` by class name); False when the line lacks it."""
        for line in self.lines(key)[:1]:
            for item in line.split():
                label, point = item.split('@')
                if label == str(name):
                    x, y = point.split(',')
                    self.click_at(int(x), int(y))
                    return True
        return False

    def geometry(self):
        return dict(line.split('=', 1) for line in
                    self.xdotool('getwindowgeometry', '--shell', self.window).split())

    def rows(self):
        """The stock-list rows the member sees: (code, x, y) top to bottom."""
        found = []
        for line in self.lines('rows')[:1]:
            for item in line.split():
                code, point = item.split('@')
                x, y = point.split(',')
                found.append((code, int(x), int(y)))
        return found

    def feed_connects(self):
        """How many feed connections the program has opened so far."""
        with open(os.path.join(self.home, 'program.log'), encoding='utf-8', errors='replace') as f:
            return sum(1 for line in f if 'WsClient: connecting' in line)

    def type_password(self, password):
        """Into the password edit, which has the keys (the account stands
        filled in), then Return."""
        self.xdotool('windowfocus', '--sync', self.window)
        self.click_control('loginui.xml', 'CodeEdit')
        time.sleep(0.3)
        self.xdotool('type', '--delay', '40', password, timeout=30)
        self.xdotool('key', 'Return')

    def sign_in(self, account, password):
        # Without a window manager the keyboard goes where X puts the focus:
        # give it to the window, then click into the account edit, which
        # starts the program's text input for it.
        self.xdotool('windowfocus', '--sync', self.window)
        self.click_control('loginui.xml', 'PhoneEdit')
        time.sleep(0.3)
        self.xdotool('type', '--delay', '40', account, timeout=30)
        self.xdotool('key', 'Return')  # on to the password edit
        time.sleep(0.3)
        self.xdotool('type', '--delay', '40', password, timeout=30)
        self.xdotool('key', 'Return')  # both filled: signs in

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)  # the program's own shut-down
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def stdout_text(self):
        """What the program wrote to standard output (started with
        `stdout_apart`)."""
        try:
            with open(self.stdout_path, encoding='utf-8', errors='replace') as f:
                return f.read()
        except (OSError, TypeError):
            return ''

    def sanitizer_report(self):
        """The first address, leak or undefined-behaviour report in the
        program's output, with its stacks (empty when there is none)."""
        with open(os.path.join(self.home, 'program.log'), encoding='utf-8', errors='replace') as f:
            text = f.read()
        starts = [i for i in (text.find('ERROR: AddressSanitizer'), text.find('ERROR: LeakSanitizer'),
                              text.find('runtime error:')) if i >= 0]
        if not starts:
            return ''
        start = text.rfind('\n', 0, min(starts)) + 1
        summary = text.find('SUMMARY:', start)
        end = text.find('\n', summary) if summary >= 0 else -1
        return text[start:] if end < 0 else text[start:end]

    def diagnosis(self):
        with open(os.path.join(self.home, 'program.log'), encoding='utf-8', errors='replace') as f:
            tail = f.read()[-3000:]
        return '\n--- state report ---\n%s--- program output (tail) ---\n%s%s' % (self.state(), tail,
                                                                                self.window_report)


class EndToEnd(unittest.TestCase):
    """A test case with the world started once for its class."""
    world = None

    @classmethod
    def setUpClass(cls):
        cls.world = World()
        try:
            cls.world.start()
        except Exception:
            cls.world.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.world.stop()

    def start_program(self, name):
        program = Program(self.world, name)
        self.addCleanup(program.stop)
        self.assertTrue(program.find_window(), 'no program window' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.shows('LoginUI'), START_S),
                        'the sign-in screen did not show' + program.diagnosis())
        return program

    def wait_for_first_page(self, program):
        self.assertTrue(program.wait_for(program.first_page_shown, SIGN_IN_S),
                        'no main frame with its first page' + program.diagnosis())
        self.assertFalse(program.shows('LoginUI'))
        # The watch-list page holds the stock list itself, not a stand-in.
        self.assertTrue(program.shows('ViewStockUI'), 'no stock list on the first page' + program.diagnosis())
        # The news screen made at sign-in waits hidden until a page shows it.
        self.assertTrue(program.wait_for(lambda: program.hidden('GlobalNewsUI'), WINDOW_S),
                        'no hidden news screen after sign-in' + program.diagnosis())

    def wait_for_rows(self, program, unlike=()):
        """The stock list's rows as drawn (no resize on the way), other than
        `unlike`."""
        def drawn():
            codes = [code for code, _, _ in program.rows()]
            return bool(codes) and codes != list(unlike)
        self.assertTrue(program.wait_for(drawn, SIGN_IN_S), 'no stock-list rows drawn' + program.diagnosis())
        return program.rows()


class SignedInEndToEnd(EndToEnd):
    """The world and one program signed in with the demo account, started once
    for the class; `program_name` names the program's folder of state."""
    program_name = None
    program = None
    # The program's clock: the demo's (None) or another time of the demo's day.
    program_time = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            clock = cls.world.clock.split()[0] + ' ' + cls.program_time if cls.program_time else None
            program = Program(cls.world, cls.program_name, clock=clock)
            cls.program = program
            if not program.find_window() or not program.wait_for(lambda: program.shows('LoginUI'), START_S):
                raise RuntimeError('no sign-in screen' + program.diagnosis())
            program.sign_in(ACCOUNT, PASSWORD)
            if not program.wait_for(program.first_page_shown, SIGN_IN_S):
                raise RuntimeError('no main frame with its first page' + program.diagnosis())
        except Exception:
            if cls.program:
                cls.program.stop()
            cls.world.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.program:
            cls.program.stop()
        super().tearDownClass()


def main():
    """Runs the test cases of the calling script against --program."""
    global PROGRAM
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    for tool in ('Xvfb', 'xdotool'):
        if not shutil.which(tool):
            print('%s is missing (scripts/packages.txt lists it)' % tool, file=sys.stderr)
            return 1
    if not os.access(PROGRAM, os.X_OK):
        print('no program at %s' % PROGRAM, file=sys.stderr)
        return 1
    result = unittest.main(module='__main__', argv=[sys.argv[0], '-v'] + rest, exit=False).result
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


def run_main():
    for s in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, lambda *_: sys.exit(1))
    sys.exit(main())
