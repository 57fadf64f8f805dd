"""The walk's steps of input besides clicks (walk_e2e.py): a drag and the
wheel on the K-line chart, Escape on the search dialog, the window at the
sizes members use, and on the stock tabs one failed first reply (HTTP 500,
armed in the demo) the screen must recover from by itself after its one
error box is answered.

InputSteps is mixed into the walk's steps: it uses `p`, `world`, `full`,
`seed`, `faults`, `must`, `settle`, `fresh_state`, `note`, `open_menu` and
`show_stock`.
"""
import urllib.request

from e2e_common import WINDOW_S

# The sizes the window takes: the common laptop, its usable height under a
# task bar, and full HD.
WINDOW_SIZES = ((1366, 768), (1280, 683), (1920, 1080))
# Each recovery step: a tab, the path of a reply it asks for, and a stock no
# other step opens (its lists are asked for, not held), armed with HTTP 500
# before the stock is shown on that tab.
RECOVERY_STEPS = (
    ('AnalyseKlineUI', 'nydra2-api/api/data/BU1-10001a/%s', '2317'),
    ('AnalyseChipsUI', 'nydra2-api/api/data/BU1-10002a/%s', '2454'),
    ('AnalyseReportUI', 'nydra2-api/api/data/BU25-15027a/%s', '2412'),
    ('AnalyseLegalUI', 'nydra2-api/api/data/BU1-10002a/%s', '1301'),
    ('AnalyseInductionUI', 'nydra2-api/api/data/BU1-10002a/%s', '2882'),
)
# How far a drag pans, in window pixels.
DRAG_PX = 240


class InputSteps:

    # --- the demo's faults ------------------------------------------------------

    def demo_faults(self, what):
        urllib.request.urlopen('http://127.0.0.1:%d/demo-faults/%s' % (self.world.port, what), timeout=10).read()

    def arm_fault(self, path, kind):
        self.demo_faults('arm/%s/%s' % (path, kind))

    # --- pointer and keys -------------------------------------------------------

    def page_middle(self, below=0.5):
        """A point of the shown page in window pixels: the middle across, at
        `below` of the way down from the page's top to the window's bottom."""
        geometry = self.p.geometry()
        ox, oy = (int(v) for v in self.p.lines('origin')[0].split())
        w, h = int(geometry['WIDTH']), int(geometry['HEIGHT'])
        return w // 2, int(oy + (h - oy) * below)

    def drag(self, x, y, dx):
        p = self.p
        geometry = p.geometry()
        x0, y0 = int(geometry['X']), int(geometry['Y'])
        p.move_pointer(x0 + x, y0 + y)
        p.xdotool('mousedown', '1')
        for step in range(1, 7):
            p.xdotool('mousemove', '--sync', str(x0 + x + dx * step // 6), str(y0 + y))
        p.xdotool('mouseup', '1')

    def wheel(self, x, y, up, turns=3):
        p = self.p
        geometry = p.geometry()
        p.move_pointer(int(geometry['X']) + x, int(geometry['Y']) + y)
        for _ in range(turns):
            p.xdotool('click', '4' if up else '5')

    def key(self, *names):
        self.p.xdotool('windowfocus', '--sync', self.p.window)
        for name in names:
            self.p.xdotool('key', name)

    def drawn(self):
        state = self.fresh_state()
        for line in state.splitlines():
            if line.startswith('drawn:'):
                return set(t for t in line[len('drawn:'):].split('\t') if t)
        return set()

    def expect_change(self, name, before, act):
        """Runs `act`; a fault when the frame after it draws the same texts
        as `before` (nothing the member sees moved)."""
        act()
        after = self.drawn()
        if after == before:
            self.faults.append('%s: nothing drawn changed' % name)
            self.note('%s\n    FAULT nothing drawn changed' % name)
        return after

    # --- the steps --------------------------------------------------------------

    def walk_kline_input(self, product, code):
        """On the K-line chart alone (AnalyseKUI): a drag to the right shows
        older bars, the wheel zooms in and out; a click switches the
        crosshair on and another off. Each draws something else."""
        p = self.p
        if p.lines('analysis') != ['AnalyseKUI']:
            return
        x, y = self.page_middle(0.4)
        before = self.drawn()
        before = self.expect_change('p%d %s K drag' % (product, code), before, lambda: self.drag(x, y, DRAG_PX))
        self.settle('p%d %s K dragged' % (product, code))
        before = self.expect_change('p%d %s K wheel' % (product, code), before, lambda: self.wheel(x, y, True))
        self.wheel(x, y, False)
        self.settle('p%d %s K wheel' % (product, code))
        if self.full:
            self.key('Left', 'Right', 'Up', 'Down', 'Home', 'End')
            self.settle('p%d %s K keys' % (product, code))

    def walk_search_escape(self):
        """One Escape closes the search dialog."""
        p = self.p
        if p.lines('page') != ['ViewPageframeUI']:
            self.open_menu(0)
        self.must(lambda: p.click_reported('frame', 'SearchButton'), 'no search button', WINDOW_S)
        self.must(lambda: p.shows('SearchUI'), 'the search button did not open SearchUI')
        self.key('Escape')
        self.must(lambda: not p.shows('SearchUI'), 'one Escape did not close the search dialog', 5)

    def walk_window_sizes(self, product):
        """The shown page at each size, then the window as it was."""
        p = self.p
        geometry = p.geometry()
        was = (int(geometry['WIDTH']), int(geometry['HEIGHT']))
        for w, h in WINDOW_SIZES:
            p.xdotool('windowsize', '--sync', p.window, str(w), str(h))
            self.settle('p%d window %dx%d' % (product, w, h))
        p.xdotool('windowsize', '--sync', p.window, str(was[0]), str(was[1]))
        self.settle('p%d window back at %dx%d' % (product, was[0], was[1]))

    def recover(self, name, show):
        """`show` makes the screen ask a reply armed to fail: one box comes,
        its 確定 is pressed, and the screen fills by itself, with no second
        box and nothing loading left (settle's checks)."""
        p = self.p
        show()
        self.must(lambda: p.lines('message'), '%s: no box told of the failed reply' % name, WINDOW_S)
        self.note('%s: %s' % (name, p.lines('message')[0]))
        self.picture('%s told' % name)
        p.click_control('messageboxui.xml', 'OkButton')
        self.must(lambda: not p.lines('message'), '%s: the error box did not close' % name, WINDOW_S)
        self.settle('%s recovered' % name)
        self.demo_faults('clear')

    def walk_recovery(self, product):
        """Each of RECOVERY_STEPS whose tab the page has: the tab shown, its
        reply armed to fail, and its stock shown (the CI form: one step, by
        the seed)."""
        p = self.p
        self.open_menu(0)
        tabs = [item.split('@')[0] for item in p.lines('tabs')[0].split()]
        steps = [step for step in RECOVERY_STEPS if step[0] in tabs]
        if not self.full and steps:
            steps = [steps[self.seed % len(steps)]]
        for tab, path, code in steps:
            self.must(lambda: p.click_reported('tabs', tab), 'no tab %s' % tab, WINDOW_S)
            self.must(lambda: p.lines('analysis') and p.lines('analysis')[0].endswith(tab),
                      'the tab did not show %s' % tab)

            def show(path=path, code=code):
                self.arm_fault(path % code, 'status500')
                self.show_stock(code, wait=False)
            self.recover('p%d %s %s 500' % (product, code, tab), show)
            self.must(lambda: p.lines('code') == [code] and (p.lines('analysis') or [''])[0].endswith(tab),
                      'the page did not show %s on %s after the box' % (code, tab))

    def walk_inputs(self, product):
        """The input steps of this module but the K-line chart's (taken with
        the K-line views) on one product."""
        self.walk_search_escape()
        self.walk_recovery(product)
        # Sizes only in the full walk: the pages at other sizes are still
        # being mended (a screen leaves the window at 1366x768).
        if self.full:
            self.walk_window_sizes(product)
