#!/usr/bin/python3
"""A walk through the running program as a member sees it, with real X input
(xdotool) against the demo service: for every product (switched through the
title bar's product list) its menu pages, the analysis tabs of a listed stock
(2330), an emerging-board stock (7402) and a stock with convertible bonds
(2603), the watch-list page of an ETF trading in finer ticks (0050), every
detached window type a member can open (opened and closed), and the main
dialogs: search, add-to-groups (取消, then a stock added to a
group with 確定), chart settings and the sign-out question answered 取消;
and the input besides clicks of walk_input.py (drag, wheel and keys on the
charts, each K-line period and indicator, a sort by each heading, a
right-click on a row, Escape, window sizes, recovery after a failed reply).

After each step the walk waits for the screen to settle, writes a picture of
the X screen into build/walk/ and fails the step when the state report
(VC_STATE_REPORT, source/platform/linux/StateReport.h: the visible labels
of each screen and the texts the last frame drew) shows: a message box; an
error text or HTTP code; a list or chart still saying 資料載入中 after 10 s,
or saying it has nothing (無資料); a placeholder screen; a screen outside its
window; a number out of bounds (NaN or inf, a negative volume, a price more
than ten times the day's range away from it); a figure that disagrees with
another drawn at the same moment (figure_checks.py: open and close outside
the low and high, a part above its whole, a share above 100%, "-0.00", a
sign against its arrow, word or colour, one stock's price, change or volume
differing between places, volumes in two units, a time after the demo's
clock, an average at 0.00, a legend's shares past 100%, a count with a
leading zero, a band price of 0.00, the newest trade at another price than
the quote's, a turnover of zero beside a price that moved, today's bar
reaching past the day's high or low beside it); bars hundreds
of pixels wide in the step's picture (picture_checks.py); a stock's dated
figure or holding that
another tab showed otherwise earlier in the walk (fixed clock only); or the
program printed to standard output or reported a sanitizer
error. Each step's report is kept beside its picture (NNN-step.txt).

--speed N walks with the demo's market moving from its clock at N times
real time (VC_DEMO_CLOCK_SPEED), figures changing under the walk; its
"same figure in two places" check takes both from one report.

Memory: the resident size after every detached window was opened and closed
and the member signed out and in again stays within 15% of the signed-in
figure before them. Under a sanitizer resident memory says nothing, so the
check runs only on a program built without one (say `--memory` to insist).

The CI form walks the common menu pages in the first product and each
product's own menu pages, and a share of the tabs chosen by a seed (the day
unless --seed is given; printed); --full walks everything (scripts/walk).

--products 3,5 walks only those products, each whole as the first product
is in the CI form: pages, tabs, dialogs, windows and the memory check across
a sign-out and in (the walk still signs in to the first product). The full
walk walks every product whole.

Usage: walk_e2e.py --program PATH [--full] [--seed N] [--memory] [--pictures DIR] [--products N,N]
                   [--speed N] [--self-test]
"""
import datetime
import json
import math
import mmap
import os
import re
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
import figure_checks  # noqa: E402  (the figures checked against each other)
import picture_checks  # noqa: E402  (the bars a picture shows)
from e2e_common import ACCOUNT, PASSWORD, SIGN_IN_S, START_S, WINDOW_S, layout_rect  # noqa: E402
import editions_e2e  # noqa: E402  (the products' names and menus)
import member_steps  # noqa: E402  (the steps the soak run takes too)
import walk_input  # noqa: E402  (drag, wheel, keys, window sizes, recovery)
import walk_places  # noqa: E402  (the parts of the menu pages)
from member_steps import FIRST_PRODUCT, SHOW_S, parse_labels  # noqa: E402

PICTURES = os.path.join(e2e.ROOT, 'build', 'walk')

# A screen comes within SHOW_S after its click; its data within SETTLE_S.
SETTLE_S = 10
# The groups reload after an edit within this.
GROUPS_RELOAD_S = 3
# The report is rewritten once a second: a step looks at one written after
# its screen came.
REPORT_S = 1.2

STOCKS = ('2330', '7402', '2603')
# An ETF under 500 trades in ticks of 0.05 where its price band draws one
# decimal: its watch-list page shows whether the trade list keeps them.
FINE_TICKS = '0050'
# The menu buttons every product shows, walked once in the CI form.
COMMON_MENUS = editions_e2e.COMMON_MENUS
# Memory after the windows and a new sign-in, against before them.
MEMORY_GROWTH = 0.15
# Faults seen and not mended yet: printed as known, not failed on. Each is a
# (kind, screen class) of faults_in's words.
KNOWN = {
    # The browse page of a stock without convertible bonds (2330): its 可轉債
    # box says 無資料.
    ('shows nothing', 'ViewBrowseUI'),
    # Likewise the bond K-line tab of 2330: its bond candles' half says 無資料.
    ('shows nothing', 'AnalyseCBInductionUI'),
    # The market calendar opens on its first (latest) date, which lists no
    # stock: its intraday chart and details say 無資料.
    ('shows nothing', 'MarketCalendarUI'),
    # Strategy pages whose lists the demo leaves empty: 目前沒有符合的股票,
    # and their charts 無資料.
    ('shows nothing', 'ConbinePageframeUI'),
    ('shows nothing', 'ConbineVOXAPageframeUI'),
}

# Figure faults seen and not mended yet: printed as known, not failed on.
# Each is a pattern of the fault's words and what the fault is.
KNOWN_FIGURES = (
)

LOADING = '資料載入中'
# What a list or chart says when it has nothing to show.
EMPTY_TEXTS = ('無資料', '目前沒有符合的股票', '目前沒有符合的個股', '目前沒有可轉債資料')
ERROR_TEXT = re.compile(r'HTTP \d{3}|錯誤|失敗|error|exception', re.IGNORECASE)
NOT_A_NUMBER = re.compile(r'(?<![A-Za-z])-?(nan|inf|infinity)(?![A-Za-z])', re.IGNORECASE)
NUMBER = re.compile(r'[-+]?\d[\d,]*(?:\.\d+)?')
# Drawn texts: an error's code, a volume after its word below zero (a count
# of lots alone may be a net sale: "-1979張" on the chips tab).
DRAWN_ERROR = re.compile(r'HTTP \d{3}|錯誤')
NEGATIVE_VOLUME = re.compile(r'量\s*[:：]?\s*-\d')
# Labels of a volume, by control name or by the caption's word.
VOLUME_NAME = re.compile(r'vol|amount|estimate', re.IGNORECASE)
VOLUME_WORD = ('成交量', '預估量', '總量', '單量', '量')


def number_in(text):
    found = NUMBER.search(text)
    if not found:
        return None
    try:
        return float(found.group(0).replace(',', ''))
    except ValueError:
        return None


def drawn_texts(state):
    """The captions the main window's last frame drew (`drawn:`)."""
    for line in state.splitlines():
        if line.startswith('drawn:'):
            return [text for text in line[len('drawn:'):].split('\t') if text]
    return []


def loading_labels(state):
    found = ['%s %s' % (screen, name) for (_, screen), items in parse_labels(state).items()
             for name, caption in items if LOADING in caption]
    if any(LOADING in text for text in drawn_texts(state)):
        found.append('a text drawn on a chart or list')
    return found


def faults_in(state, expect_message=False):
    """What a member would see as wrong in one state report."""
    faults = []
    lines = state.splitlines()
    if not expect_message:
        faults += ['message box: %s' % line[len('message: '):] for line in lines if line.startswith('message: ')]
    for line in lines:
        key = line.split(':', 1)[0]
        if key in ('screens', 'page', 'analysis', 'detached', 'active') and 'placeholder:' in line:
            faults.append('placeholder shown: %s' % line)
        if line.startswith('outside: '):
            faults.append('screen outside its window: %s' % line[len('outside: '):])
    # Texts drawn by hand (chart axes and captions, list cells): named
    # neither by screen nor by control, so by the shown page and its screen.
    shown = ' '.join(line.split(': ', 1)[1] for line in lines
                     if line.startswith(('page: ', 'analysis: ')) and ': ' in line)
    for text in drawn_texts(state):
        if text.strip() in EMPTY_TEXTS:
            faults.append('shows nothing: %s (%s)' % (shown, text.strip()))
        if DRAWN_ERROR.search(text):
            faults.append('error drawn: %s' % text)
        if NOT_A_NUMBER.search(text):
            faults.append('not a number drawn: %s' % text)
        if NEGATIVE_VOLUME.search(text):
            faults.append('negative volume drawn: %s' % text)
    for (window, screen), items in parse_labels(state).items():
        where = '%s %s' % (window, screen)
        prices = {}
        for name, caption in items:
            if ERROR_TEXT.search(caption):
                faults.append('error shown: %s %s=%s' % (where, name, caption))
            if NOT_A_NUMBER.search(caption):
                faults.append('not a number: %s %s=%s' % (where, name, caption))
            value = number_in(caption)
            if value is None:
                continue
            if math.isinf(value) or math.isnan(value):
                faults.append('not a number: %s %s=%s' % (where, name, caption))
            volume = VOLUME_NAME.search(name) or any(caption.startswith(word) for word in VOLUME_WORD)
            if volume and value < 0:
                faults.append('negative volume: %s %s=%s' % (where, name, caption))
            for part in ('High', 'Low', 'Price', 'Close', 'Deal'):
                if name.startswith(part) or name.endswith(part + 'Label'):
                    prices.setdefault(part, value)
        if 'High' in prices and 'Low' in prices:
            high, low = prices['High'], prices['Low']
            span = max(high - low, abs(high) * 0.01)
            for part in ('Price', 'Close', 'Deal'):
                if part in prices and not low - 10 * span <= prices[part] <= high + 10 * span:
                    faults.append('price out of the day\'s range: %s %s %s (low %s, high %s)'
                                  % (where, part, prices[part], low, high))
    return faults


def sanitized(program):
    """Whether the program carries a sanitizer runtime."""
    with open(program, 'rb') as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as m:
        return m.find(b'__asan_init') >= 0 or m.find(b'__tsan_init') >= 0 or m.find(b'__msan_init') >= 0


def resident_kb(pid):
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


class WalkSteps(member_steps.MemberSteps, walk_input.InputSteps, walk_places.PlaceSteps, e2e.EndToEnd):
    """The steps of a walk and their checks."""
    full = False
    seed = 0
    memory = None  # None: only when the program is not sanitized
    only = None  # the products to walk; None: every one
    speed = None  # the demo's market: held still (None) or moving this many times real time
    demo_began = 0.0

    @classmethod
    def setUpClass(cls):
        # The demo's clock starts after this: its time now is at most the
        # start's plus what passed since (times its speed).
        if cls.speed:
            os.environ['VC_DEMO_CLOCK_SPEED'] = str(cls.speed)
        else:
            os.environ.pop('VC_DEMO_CLOCK_SPEED', None)
        cls.demo_began = time.monotonic()
        super().setUpClass()

    def setUp(self):
        os.makedirs(PICTURES, exist_ok=True)
        self.steps = 0
        self.searched = False
        self.faults = []
        self.started = time.monotonic()

    # --- one step ------------------------------------------------------------

    def note(self, text):
        print('[%5.0fs] %s' % (time.monotonic() - self.started, text), file=sys.stderr, flush=True)

    def picture(self, name):
        self.steps += 1
        path = os.path.join(PICTURES, '%03d-%s.png' % (self.steps, re.sub(r'[^A-Za-z0-9_.-]+', '_', name)))
        # On a loaded machine a picture of the screen has taken over 30 s.
        subprocess.run(['import', '-display', self.world.display, '-window', 'root', path],
                       capture_output=True, timeout=120)
        return path

    def fresh_state(self):
        """A report written after now."""
        time.sleep(REPORT_S)
        return self.p.state()

    def settle(self, name, expect_message=False):
        """Waits until nothing says it is loading or has nothing to show (at
        most SETTLE_S; a page known to stay empty is not waited for), takes
        the picture and records what is wrong on the screen."""
        p = self.p
        deadline = time.monotonic() + SETTLE_S

        def pending(state):
            empty = [f for f in faults_in(state, True) if f.startswith('shows nothing')]
            return loading_labels(state) or [f for f in empty if not self.known(f)]
        state = self.fresh_state()
        while pending(state) and time.monotonic() < deadline and p.process.poll() is None:
            time.sleep(0.5)
            state = p.state()
        picture = self.picture(name)
        with open(picture[:-len('.png')] + '.txt', 'w', encoding='utf-8') as f:
            f.write(state)
        faults = faults_in(state, expect_message)
        faults += self.figure_faults(state)
        faults += ['picture: %s' % f for f in picture_checks.wide_bars(picture, state, self.window_origin())]
        faults += self.dated_faults(state, name)
        faults += ['still loading after %d s: %s' % (SETTLE_S, label) for label in loading_labels(state)]
        out = p.stdout_text()
        if out:
            faults.append('printed on standard output: %r' % out[:300])
        report = p.sanitizer_report()
        if report:
            faults.append('sanitizer report:\n%s' % report)
        if p.process.poll() is not None:
            faults.append('the program ended (%s)' % p.process.returncode)
        known = [f for f in faults if self.known(f)]
        faults = [f for f in faults if f not in known]
        for fault in known:
            self.note('%s: known: %s' % (name, fault))
        for fault in faults:
            self.faults.append('%s: %s  [%s]' % (name, fault, picture))
        self.note('%s%s' % (name, ''.join('\n    FAULT ' + f for f in faults)))
        return not faults

    def window_origin(self):
        """The window's top left corner on the X screen (its pictures)."""
        try:
            geometry = self.p.geometry()
            return int(geometry['X']), int(geometry['Y'])
        except (KeyError, ValueError, subprocess.SubprocessError):
            return 0, 0

    @staticmethod
    def known(fault):
        return any(fault.startswith(kind) and (' %s ' % screen) in fault for kind, screen in KNOWN) or \
            any(pattern.search(fault) for pattern, _ in KNOWN_FIGURES)

    def market_time(self):
        """The latest time the demo's market can be at now."""
        start = datetime.datetime.strptime(self.world.clock, '%Y-%m-%d %H:%M')
        if not self.speed:
            return start
        return start + datetime.timedelta(seconds=(time.monotonic() - self.demo_began) * self.speed + 1)

    def figure_faults(self, state):
        """The figures of one report checked against each other. On a
        running clock a screen may draw a quote a frame after another: two
        places that differ are a fault only when they differ again in the
        next report."""
        faults = figure_checks.figure_faults(state, self.market_time())
        if self.speed and any(' differs between places' in f or 'the page\'s quote says' in f for f in faults):
            again = [f.split(': ', 1)[0] for f in figure_checks.figure_faults(self.fresh_state(),
                                                                              self.market_time())]
            faults = [f for f in faults if not (' differs between places' in f or 'the page\'s quote says' in f)
                      or f.split(': ', 1)[0] in again]
        return ['figures: %s' % f for f in faults]

    def dated_faults(self, state, step):
        """A stock's figure of one day (its margin change, the dealers' net)
        and its named holdings (董監持股) the same on every tab that shows
        them, against the first step that showed them (on the fixed clock
        only: a running one moves today's)."""
        if self.speed:
            return []
        report = figure_checks.Report(state)
        seen = self.__dict__.setdefault('dated_seen', {})
        faults = []
        for kind, date, figure, text in figure_checks.dated_figures(report):
            key = (report.code, kind, date)
            if key not in seen:
                seen[key] = (figure, text.where(), step)
            elif seen[key][0] != figure and seen[key][1].split(' in ')[-1] != text.area:
                faults.append('figures: %s\'s %s of %s is %s: %s, where %s (step %s) showed %s' % (
                    report.code, kind, date, '-' if figure is None else '%g' % figure, text.where(),
                    seen[key][1], seen[key][2], '-' if seen[key][0] is None else '%g' % seen[key][0]))
        for word, figure, where in figure_checks.named_figures(report):
            key = (report.code, word)
            if key not in seen:
                seen[key] = (figure, where, step)
            elif seen[key][0] != figure:
                faults.append('figures: %s\'s %s is %g: %s, where %s (step %s) showed %g' % (
                    report.code, word, figure, where, seen[key][1], seen[key][2], seen[key][0]))
        return list(dict.fromkeys(faults))

    def must(self, condition, what, seconds=SHOW_S):
        if not self.p.wait_for(condition, seconds):
            self.fail('%s%s\nso far:\n%s' % (what, self.p.diagnosis(), '\n'.join(self.faults)))

    def step_failed(self, what):
        self.fail(what + self.p.diagnosis())

    # --- the program -----------------------------------------------------------

    def sign_in(self):
        p = self.p
        self.must(lambda: p.shows('LoginUI'), 'no sign-in screen', START_S)
        p.sign_in(ACCOUNT, PASSWORD)
        self.must(p.first_page_shown, 'no first page after signing in', SIGN_IN_S)
        self.must(lambda: p.rows() and p.lines('tabs'), 'no rows or tabs on the first page', SIGN_IN_S)

    def show_stock(self, code, wait=True):
        """The watch-list page, then the code through the search dialog;
        `wait`: until the page shows it."""
        p = self.p
        if p.lines('page') != ['ViewPageframeUI']:
            self.open_menu(0)
        self.must(lambda: p.click_reported('frame', 'SearchButton'), 'no search button', WINDOW_S)
        self.must(lambda: p.shows('SearchUI'), 'the search button did not open SearchUI')
        if self.full or not self.searched:
            self.settle('search dialog')
        self.searched = True
        p.xdotool('windowfocus', '--sync', p.window)
        p.click_control('searchui.xml', 'StockEdit')
        p.xdotool('type', '--delay', '40', code, timeout=30)
        p.xdotool('key', 'Return')
        if wait:
            self.must(lambda: not p.shows('SearchUI') and p.lines('code') == [code] and p.lines('tabs'),
                      'the search did not show %s' % code)

    def walk_tabs(self, product, code, share):
        p = self.p
        self.show_stock(code)
        tabs = [item.split('@')[0] for item in p.lines('tabs')[0].split()]
        for index, screen in enumerate(tabs):
            if not share(index):
                continue
            self.must(lambda: p.click_reported('tabs', screen), 'no tab %s' % screen, WINDOW_S)
            self.must(lambda: p.lines('analysis') and p.lines('analysis')[0].endswith(screen),
                      'the tab did not show %s' % screen)
            self.settle('p%d %s %s' % (product, code, screen))
            if screen == 'AnalyseKlineUI':
                self.walk_kline_views(product, code)
                self.walk_kline_periods(product, code)
            elif screen.endswith('RealtimeChartUI'):
                self.walk_chart_input('p%d %s %s' % (product, code, screen), False)
            elif screen == 'AnalyseUnlistedChartUI':
                self.walk_time_share_keys(product, code, screen)

    # The K-line tab's own views: the chart alone, over the whole page, and
    # back to the five prices and trades.
    KLINE_VIEWS = (('ChartOnlyButton', 'AnalyseKUI'), ('FullPageButton', 'AnalyseFullKUI'),
                   ('SideButton', 'AnalyseKlineUI'))

    def walk_kline_views(self, product, code):
        p = self.p
        for button, screen in self.KLINE_VIEWS:
            if not p.click_reported('buttons', button):
                return  # a K-line tab without them (the emerging board's)
            self.must(lambda: p.lines('analysis') == [screen], 'the %s button did not show %s' % (button, screen))
            self.settle('p%d %s %s' % (product, code, screen))
            self.walk_kline_input(product, code)

    def walk_fine_ticks(self, product):
        """The ETF's page on its first tab (the intraday chart with the trade
        list): the tab the last stock was left on may be one an ETF has
        nothing for (董監)."""
        p = self.p
        self.show_stock(FINE_TICKS)
        first = p.lines('tabs')[0].split()[0].split('@')[0]
        self.must(lambda: p.click_reported('tabs', first), 'no tab %s' % first, WINDOW_S)
        self.must(lambda: p.lines('analysis') and p.lines('analysis')[0].endswith(first),
                  'the tab did not show %s' % first)
        self.settle('p%d %s %s' % (product, FINE_TICKS, first))

    def walk_windows(self, product):
        # The CI form opens one of the market windows, by the seed.
        pages = range(member_steps.MARKET_PAGES) if self.full else [self.seed % member_steps.MARKET_PAGES]
        super().walk_windows(product, pages)

    def open_add_to_groups(self):
        """The "＋" left of the first tab: the add-to-groups dialog."""
        p = self.p
        tabs = [item.split('@') for item in p.lines('tabs')[0].split()]
        x, y = min((int(point.split(',')[0]), int(point.split(',')[1])) for _, point in tabs)
        _, _, tab_w, _ = layout_rect('viewpageframeui.xml', 'PageButton0')
        _, _, plus_w, _ = layout_rect('viewpageframeui.xml', 'PlusButton')
        sx, _, _, _ = e2e.layout_scales(p.geometry())
        p.click_at(int(x - (tab_w / 2 + plus_w) * sx), y)
        self.must(lambda: p.shows('AddStockUI'), 'the "＋" button did not open AddStockUI')

    def first_group_holds(self, code):
        """Whether the first group holds `code`, read from the profile's
        pool (`pool:`); None when the report has no pool to read."""
        line = next((l for l in self.p.state().splitlines() if l.startswith('pool: ')), None)
        try:
            groups = json.loads(line[len('pool: '):])['pool'] if line else None
            return bool(groups) and any(stock.get('stock_no') == code for stock in groups[0].get('stockList', []))
        except (ValueError, TypeError, KeyError, AttributeError):
            return None

    def tick_first_group(self, product, code, held):
        """＋ on the page showing `code`, the first group's box ticked (or
        unticked), 確定; the groups reload and the pool holds `code` as
        `held` says. A stock added still shows; one taken out of the group
        shown may leave the page on another row."""
        p = self.p
        if p.lines('code') != [code]:
            self.show_stock(code)
        self.open_add_to_groups()
        p.click_control('addstockui.xml', 'CheckBox')
        p.click_control('addstockui.xml', 'OkButton')
        self.must(lambda: not p.shows('AddStockUI'), '確定 did not close AddStockUI')
        time.sleep(GROUPS_RELOAD_S)
        step = 'p%d %s %s the first group' % (product, code, 'added to' if held else 'taken out of')
        self.settle(step)
        if not p.wait_for(lambda: self.first_group_holds(code) == held, WINDOW_S):
            self.faults.append('%s: the first group %s it' % (step, 'lacks' if held else 'still holds'))
        if held and p.lines('code') != [code]:
            self.faults.append('%s: the page shows %s' % (step, ' '.join(p.lines('code')) or 'no stock'))

    def walk_add_to_group(self, product):
        """A stock (2603) added to the first group: ＋, its box ticked, 確定.
        The groups are the account's, so a product walked before may have
        added it already: then it is taken out first, the same way."""
        code = STOCKS[2]
        self.show_stock(code)
        if self.first_group_holds(code) is None:
            self.faults.append('p%d: no watch-list pool in the report to read the first group from' % product)
        elif self.first_group_holds(code):
            self.tick_first_group(product, code, False)
        self.tick_first_group(product, code, True)

    def walk_dialogs(self, product):
        p = self.p
        self.open_menu(0)
        self.open_add_to_groups()
        self.settle('add-to-groups dialog')
        p.click_control('addstockui.xml', 'CancelButton')
        self.must(lambda: not p.shows('AddStockUI'), 'AddStockUI did not close')
        # The intraday chart's settings, on a listed stock: the stock the
        # seed picked may be the emerging board's, whose page has no such tab.
        # Each product has its own intraday screen; the first product's has
        # the settings button for certain.
        def intraday():
            return [name for name in (item.split('@')[0] for item in p.lines('tabs')[0].split())
                    if name.endswith('RealtimeChartUI')]
        if not intraday():
            self.show_stock(STOCKS[0])
        self.must(intraday, 'no intraday tab', WINDOW_S)
        chart = intraday()[0]
        self.must(lambda: p.click_reported('tabs', chart), 'no intraday tab', WINDOW_S)
        self.must(lambda: p.lines('analysis') == [chart], 'no intraday tab shown')
        screens = set(p.lines('screens')[0].split())
        if product == FIRST_PRODUCT or any(item.startswith('SettingButton@')
                                           for item in (p.lines('buttons') or [''])[0].split()):
            self.must(lambda: p.click_reported('buttons', 'SettingButton'), 'no chart settings button', WINDOW_S)
            self.must(lambda: set(p.lines('screens')[0].split()) - screens, 'the chart settings did not open')
            opened = set(p.lines('screens')[0].split()) - screens
            self.settle('chart settings %s' % ' '.join(sorted(opened)))
            p.xdotool('windowfocus', '--sync', p.window)
            p.xdotool('key', 'Escape')
            self.must(lambda: not set(p.lines('screens')[0].split()) & opened, 'the chart settings did not close')
        self.walk_add_to_group(product)
        # The sign-out question, answered 取消.
        p.click_control('mainframeui.xml', 'LogoutButton')
        self.must(lambda: p.lines('message'), 'no sign-out question', WINDOW_S)
        self.settle('sign-out question', expect_message=True)
        p.click_control('messageboxui.xml', 'CancelButton')
        self.must(lambda: not p.lines('message') and p.shows('MainFrameUI') and not p.shows('LoginUI'),
                  'the sign-out question answered 取消 did not keep the member signed in', WINDOW_S)

    def sign_out_and_in(self):
        p = self.p
        p.click_control('mainframeui.xml', 'LogoutButton')
        self.must(lambda: p.lines('message'), 'no sign-out question', WINDOW_S)
        p.click_box_ok()
        self.must(lambda: p.shows('LoginUI') and not p.shows('MainFrameUI'), 'not back at the sign-in screen',
                  SIGN_IN_S)
        p.type_password(PASSWORD)  # the account stands filled in
        self.must(p.first_page_shown, 'no first page after signing in again', SIGN_IN_S)
        self.must(lambda: p.rows() and p.lines('tabs'), 'no rows after signing in again', SIGN_IN_S)



class Walk(WalkSteps):

    def test_walk(self):
        program = e2e.PROGRAM
        memory = self.memory if self.memory is not None else not sanitized(program)
        print('walk: %s, seed %d, memory %s' % ('full' if self.full else 'CI share', self.seed,
                                               'checked' if memory else 'not checked (sanitized program)'),
              file=sys.stderr)
        p = e2e.Program(self.world, 'walk', settings=self.world.settings_with(SignInEdition=str(FIRST_PRODUCT)),
                        stdout_apart=True)
        self.p = p
        self.addCleanup(p.stop)
        self.assertTrue(p.find_window(), 'no program window' + p.diagnosis())
        self.sign_in()
        self.settle('signed in')
        names = editions_e2e.texts_of_products()
        products = [FIRST_PRODUCT] + [n for n in range(len(names)) if n != FIRST_PRODUCT]
        for order, product in enumerate(products):
            if self.only is not None and product not in self.only:
                continue
            if product != FIRST_PRODUCT:
                self.switch_product(product, names)
                self.settle('product %d' % product)
            # Menu pages: every one in the full walk; in the CI form the
            # common ones in the first product and each product's own.
            for menu in self.menus():
                if self.full or product == FIRST_PRODUCT or menu not in COMMON_MENUS:
                    caption = self.label('MainFrameUI', 'MenuButton%d' % menu)
                    armed = caption in walk_input.RECOVERY_MENUS and \
                        self.recovering(caption, walk_input.RECOVERY_MENUS[caption])
                    page = self.open_menu(menu)
                    if armed:
                        self.told_and_recovered('p%d menu %d %s 500' % (product, menu, page))
                    self.settle('p%d menu %d %s%s' % (product, menu, page, ' recovered' if armed else ''))
                    self.walk_list_sorts('p%d menu %d %s' % (product, menu, page))
                    self.walk_strategy_sorts(product, menu, page)
                    self.walk_places(product, menu, page)
                    self.walk_filter_editor(product, page)
            self.walk_frame_pages(product)
            # Tabs: every stock's all in the full walk; in the CI form one
            # stock per product and a quarter of its tabs, picked by the seed
            # and turning with the product.
            for number, code in enumerate(STOCKS):
                turn = self.seed + order
                if self.full or turn % len(STOCKS) == number:
                    self.walk_tabs(product, code, lambda index: self.full or (index + turn) % 4 == 0)
            # The whole of a product: its dialogs, its windows and the
            # memory they leave, across a sign-out and in. The CI form gives
            # it to the first product only; the full walk and a walk of
            # chosen products to each.
            if product == FIRST_PRODUCT or self.full or self.only is not None:
                self.walk_fine_ticks(product)
                self.walk_dialogs(product)
                self.walk_inputs(product)
                self.open_menu(0)
                self.settle('p%d before the windows' % product)
                before = resident_kb(p.process.pid)
                self.walk_windows(product)
                self.sign_out_and_in()
                if self.label('MainFrameUI', 'PluginButton') != names[product]:
                    self.switch_product(product, names)
                self.settle('p%d signed in again' % product)
                after = resident_kb(p.process.pid)
                self.note('product %d: resident memory %d kB signed in, %d kB after the windows and a new '
                          'sign-in (%+.1f%%)' % (product, before, after, 100.0 * (after - before) / max(before, 1)))
                if memory and after > before * (1 + MEMORY_GROWTH):
                    self.faults.append('product %d: resident memory grew from %d kB to %d kB (more than %d%%)'
                                       % (product, before, after, MEMORY_GROWTH * 100))
            else:
                self.walk_windows(product)
        p.stop()
        report = p.sanitizer_report()
        if report:
            self.faults.append('sanitizer report at the end:\n%s' % report)
        if p.process.returncode != 0:
            self.faults.append('the program ended with %s' % p.process.returncode)
        self.note('walk: %d steps, pictures in %s' % (self.steps, PICTURES))
        self.assertEqual(self.faults, [], 'the walk saw %d faults:\n%s' % (len(self.faults), '\n'.join(self.faults)))


class WalkChecks(WalkSteps):
    """The walk's checks against faults (scripts/walk --self-test): a daily
    K-line the demo refuses (its fault mechanism, demo/faults.py) and an
    error box it leads to, read from the running program; a placeholder, a
    negative volume and faults of wiring among the figures (a neighbour's
    field, a swapped column, an inverted colour, an arrow turned, "-0.00", a
    part above its whole, a time after the clock, a second unit, shares
    above 100%, a high below its low) in the program's own report with one
    text changed, as no screen of the demo shows them."""

    def arm(self, path, kind):
        urllib.request.urlopen('http://127.0.0.1:%d/demo-faults/arm/%s/%s' % (self.world.port, path, kind),
                               timeout=10).read()

    def expect_fault(self, name, words, state=None):
        """The step fails with a fault holding `words` (on the live screen,
        or on the report text given)."""
        before = len(self.faults)
        if state is None:
            self.settle(name)
        else:
            self.faults += ['%s: %s' % (name, f) for f in faults_in(state) + self.figure_faults(state)]
        seen = self.faults[before:]
        del self.faults[before:]
        print('self-test %s: the walk fails with:\n    %s' % (name, '\n    '.join(seen) or '(nothing)'),
              file=sys.stderr)
        self.assertTrue(any(words in f for f in seen), '%s: no fault with "%s" in %s' % (name, words, seen))

    def test_checks(self):
        p = e2e.Program(self.world, 'checks', settings=self.world.settings_with(SignInEdition=str(FIRST_PRODUCT)),
                        stdout_apart=True)
        self.p = p
        self.addCleanup(p.stop)
        self.assertTrue(p.find_window(), 'no program window' + p.diagnosis())
        self.sign_in()
        self.assertTrue(self.settle('signed in'), '\n'.join(self.faults))
        state = p.state()
        # A placeholder in place of the shown page.
        page = p.lines('page')[0]
        self.expect_fault('placeholder', 'placeholder shown',
                          state.replace('page: %s' % page, 'page: placeholder:%s' % page))
        # A negative volume on a label.
        self.expect_fault('negative volume', 'negative volume',
                          re.sub(r'(TSEstimateLabel=預估量 )', r'\1-', state))
        # The figures drawn: the header's, the list's rows and the trades.
        def drawn():
            report = figure_checks.Report(p.state())
            places = [place for place in figure_checks.stock_places(report) if place.get('volume') is not None]
            return len(places) >= 3 and any(t.text.strip() == '單量' for t in report.texts)
        self.must(drawn, 'no quote header, rows and trades drawn on the first page', SHOW_S)
        self.figure_cases(self.fresh_state())
        # The daily K-line refused: an error box with the error's code.
        self.arm('nydra2-api/api/data/BU1-10001a', 'status500')
        self.must(lambda: p.click_reported('tabs', 'AnalyseKlineUI'), 'no K-line tab', WINDOW_S)
        self.must(lambda: p.lines('analysis') == ['AnalyseKlineUI'], 'no K-line tab shown')
        self.expect_fault('refused daily K-line', 'message box')
        # And the walk goes on once the box is answered.
        p.click_box_ok()
        self.must(lambda: not p.lines('message'), 'the error box did not close', WINDOW_S)
        # The chart asks again by itself: its bar's figures, with its high
        # drawn below its low.
        self.must(lambda: self.bar_high(figure_checks.Report(p.state())), 'the K-line chart drew no bar', SHOW_S)
        state = self.fresh_state()
        high = self.bar_high(figure_checks.Report(state))
        self.expect_fault('a high below its low', 'figures: high below low', placed_changed(state, high, text='1.00'))

    @staticmethod
    def bar_high(report):
        """The figure after a K-line's 高, or None."""
        for word, figure in zip(report.texts, report.texts[1:]):
            if word.text.strip() == '高' and word.area == 'AnalyseKlineUI' \
                    and figure_checks.PLAIN_NUMBER.match(figure.text):
                return figure
        return None

    def figure_cases(self, state):
        """Faults of wiring put into the watch-list page's report one at a
        time, each where a member would see it: the walk fails naming it."""
        report = figure_checks.Report(state)
        code = report.code
        places = figure_checks.stock_places(report)
        header = next(place for place in places if place['code'] == code and place['code_text'].area != 'ViewStockUI')
        row = next(place for place in places if place['code'] == code and place['code_text'].area == 'ViewStockUI')
        other = next(place for place in places if place['code'] != code and place['code_text'].area == 'ViewStockUI')
        change = header['change_text']
        # The report's colours read as drawn: a change is red or green.
        self.assertEqual(figure_checks.colour_kind(change.rgb), 'up' if header['change'] > 0 else 'down',
                         'the header\'s change %s reads as #%06x' % (change.where(), change.rgb))
        rise = figure_checks.colour_kind(change.rgb) == 'up'
        trades = [t for t in report.texts if t.text.strip() == '單量']
        self.assertTrue(trades, 'no trade list on the first page')
        size = figure_checks.column_under(report.texts, trades[0])[0][1]
        traded = next(t for t in report.texts if t.text.strip() == '成交' and abs(t.y - trades[0].y) <= 4)
        newest = figure_checks.column_under(report.texts, traded)[0][1]
        times = [t for t in report.texts if figure_checks.TIME_OF_DAY.fullmatch(t.text.strip())]
        later = (datetime.datetime.strptime(self.world.clock, '%Y-%m-%d %H:%M') +
                 datetime.timedelta(minutes=15)).strftime('%H:%M:%S')
        arrow = change.text.replace('▼', '△').replace('▲', '▼').replace('△', '▲')
        cases = (
            # A field read from its neighbour: the next row's change.
            ('a neighbour\'s change', "'s change differs between places",
             placed_changed(state, row['change_text'], text=other['change_text'].text)),
            # A swapped column: the list's price where its volume stands.
            ('price and volume swapped', "no price beside its change",
             placed_changed(placed_changed(state, row['price_text'], text=row['volume_text'].text),
                            row['volume_text'], text=row['price_text'].text)),
            ('an inverted colour', 'drawn in the colour of',
             placed_changed(state, change, rgb=0x31A931 if rise else 0xE13B3B)),
            ('an arrow turned', 'an arrow against its figure', placed_changed(state, change, text=arrow)),
            ('-0.00', '"-0.00" drawn', placed_changed(state, row['change_text'], text='-0.00(-0.00%)')),
            ('a trade above the day\'s volume', 'a part above the day\'s volume',
             placed_changed(state, size, text='%d' % (header['volume'] + 1))),
            ('a trade after the clock', 'a time after the clock', placed_changed(state, times[0], text=later)),
            # The trade list's newest price another than the quote's.
            ('a trade at another price', "'s newest trade", placed_changed(
                state, newest, text='%.1f' % (figure_checks.value(newest.text) + 0.5))),
            ('a volume in shares', 'volumes in lots and in shares',
             placed_changed(state, row['volume_text'], text='%d股' % (row['volume'] * 1000))),
            ('a share above the whole', 'shares side by side sum to',
             state.replace('\nplaced:', '\nplaced:\t900,640,ffffff,60.5%\t960,640,ffffff,49.5%', 1)),
        )
        for name, words, changed in cases:
            self.expect_fault(name, words, changed)

def placed_changed(state, placed, text=None, rgb=None):
    """The report with one drawn text (a figure_checks.Text) drawn as `text`
    or in the colour `rgb` instead."""
    lines = state.split('\n')
    for number, line in enumerate(lines):
        if line.startswith('placed:'):
            items = line.split('\t')
            x, y, colour, old = items[placed.order + 1].split(',', 3)
            items[placed.order + 1] = '%s,%s,%s,%s' % (x, y, '%06x' % rgb if rgb is not None else colour,
                                                       old if text is None else text)
            lines[number] = '\t'.join(items)
    return '\n'.join(lines)


def main():
    global PICTURES
    args = sys.argv[1:]
    rest = []
    seed = None
    i = 0
    while i < len(args):
        if args[i] == '--full':
            WalkSteps.full = True
        elif args[i] == '--memory':
            WalkSteps.memory = True
        elif args[i] == '--pictures' and i + 1 < len(args):
            PICTURES = os.path.abspath(args[i + 1])
            i += 1
        elif args[i] == '--seed' and i + 1 < len(args):
            seed = int(args[i + 1])
            i += 1
        elif args[i] == '--products' and i + 1 < len(args):
            WalkSteps.only = [int(n) for n in args[i + 1].split(',') if n.strip()]
            i += 1
        elif args[i] == '--speed' and i + 1 < len(args):
            WalkSteps.speed = float(args[i + 1])
            i += 1
        elif args[i] == '--self-test':
            rest.append('WalkChecks')
        else:
            rest.append(args[i])
        i += 1
    WalkSteps.seed = seed if seed is not None else datetime.date.today().toordinal()
    if 'WalkChecks' not in rest:
        rest.append('Walk')
    sys.argv[1:] = rest
    e2e.run_main()


if __name__ == '__main__':
    main()
