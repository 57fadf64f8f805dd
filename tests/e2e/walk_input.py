"""The walk's steps of input besides clicks (walk_e2e.py): a drag and the
wheel on the K-line chart and on the other charts (time-share, the market
and TXF K-lines, the bond charts), each K-line period and lower-pane
indicator, a sort by every heading of the stock list (the rows read back in
the order of the figure they show), the arrow keys on the emerging board's
time-share (its readout a minute a press), a right-click on a row, Escape
on the search dialog, the window at the sizes members use, and on the
stock tabs and the menu pages one failed first reply (HTTP 500, armed in
the demo) the screen must recover from by itself after its one error box
is answered.

InputSteps is mixed into the walk's steps: it uses `p`, `world`, `full`,
`seed`, `faults`, `must`, `settle`, `fresh_state`, `note`, `open_menu` and
`show_stock`.
"""
import re
import time
import urllib.request

import figure_checks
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
# The recovery steps of the menu pages, each on the page's first showing in
# the walk: a menu page by its menu's caption, or a part by its page and
# button, with the path of the first reply it asks for, armed with HTTP 500
# before the page or part is shown.
RECOVERY_MENUS = {
    '大盤': 'nydra2-api/api/realtime/upDownCount',
    '法人': 'nydra2-api/api/data/BU1-10003a/X9999/7',
    '發行前': 'MarlowenApi/api/logic/strategy/A101',
    '掛牌後': 'MarlowenApi/api/logic/strategy/A104',
    '資產交換': 'MarlowenApi/api/logic/strategy/A201',
    '轉債策略': 'MarlowenApi/api/logic/broker/strategy/C101',
    '轉債選股': 'nydra2-api/api/data/BU1-10040b',
    '期貨': 'nydra2-api/api/futures/stockFuturesMatch',
    '強勢策略': 'voxaApi/api/strategy/historyToday/901',
    '策略池': 'voxaApi/api/strategy/strategyLongShortList/901/7',
    '條件選股': 'nydra2-api/api/realtime/moneyFlowRanking',
}
# A failed first reply is told within this of the place's showing.
RECOVERY_BOX_S = 5
# ... and the place draws what it was asked for within this after the box.
RECOVERY_FILL_S = 15
# How far a box's panel reaches past its texts.
BOX_MARGIN = 60
# Screens around every page, not of it.
PAGE_FRAME = (None, 'BgUI', 'MainFrameUI', 'ViewExponentUI', 'CMessageBoxUI')
RECOVERY_PARTS = {
    ('MarketPageframeUI', 'PageButton2'): 'nydra2-api/api/stock/mkHistory/1/OTC99',
    ('MarketPageframeUI', 'PageButton4'): 'nydra2-api/api/futures/txfMkAfterHoursHistory/1',
    # 資訊's 產業研究: its article list.
    ('InformationUI', 'Tab0'): 'TorvaneApi/dataTrans.do/KXM_O_12',
}
# What a click or a drag shows comes within this (a period's bars are asked
# for).
CHANGE_S = 6
# How far a drag pans, in window pixels.
DRAG_PX = 240
# The K-line tab's periods (1分 … 60分, 週線, 月線, then 日線 again: each
# click shows another period than the one before) and its lower pane's
# indicators (KD … 導覽, then 成交量 again), by button name.
KLINE_PERIODS = ['DateTimeButton%d' % n for n in (0, 1, 2, 3, 4, 5, 7, 8)]
KLINE_DAY = 'DateTimeButton6'
# The indicators stand on a strip the chart draws (as many as its width
# shows), clicked by their captions.
KLINE_INDICATORS = ('大盤', 'KD', 'MACD', 'RSI', 'DMI', '外資', '投信', '自營商', '主力', 'ATR', '乖離率',
                    '突破', '指標', '約當量', '週轉率', '導覽')
KLINE_VOLUME = '成交量'
# The stock list's sort headings; a press sorts by it from the largest, a
# second from the smallest, a third gives the group's own order back. The
# figure of a row each is checked by, where the row draws it.
SORT_HEADINGS = ('漲跌幅', '成交量', '買賣差', '期貨', 'EPS', '本益比', '星等', '攻擊')
SORTED_BY = {'漲跌幅': 'percent', '成交量': 'volume'}
# The strategy pages, whose stock list is the watch list's with the day's
# picks in it.
STRATEGY_PAGE = re.compile(r'^(?:Power|Pool|Condition|Conbine|Treasure|AI|Scout|Volume)\w*PageframeUI$')
# The time-shares whose cursor the arrow keys move a minute a press, and the
# label whose text begins with the cursor's minute.
KEYED_TIME_SHARES = {'AnalyseUnlistedChartUI': 'Description'}
# The presses of the time-share step and the minutes each moves the cursor.
TIME_SHARE_PRESSES = (('Left', -1), ('Left', -1), ('Right', 1), ('Right', 1), ('Right', 1))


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
        """The texts of the last frame: those `drawn:` names (at most 400,
        which a chart's axes can fill) and those `placed:` names with their
        colours and places (a figure past the first 400 texts; a zoom that
        keeps a chart's axis texts moves them), and the screens' labels (a
        pane's legend)."""
        state = self.fresh_state()
        found = set()
        for line in state.splitlines():
            if line.startswith('drawn:'):
                found |= set(t for t in line[len('drawn:'):].split('\t') if t)
        report = figure_checks.Report(state)
        found |= set((text.text, text.rgb, text.x, text.y) for text in report.texts)
        found |= set(caption for _, _, items in report.label_lines for _, caption in items)
        return found

    def expect_change(self, name, before, act):
        """Runs `act`; a fault when the frames for CHANGE_S after it draw
        the same texts as `before` (nothing the member sees moved)."""
        act()
        start = time.monotonic()
        after = self.drawn()
        while after == before and time.monotonic() - start < CHANGE_S:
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

    def walk_kline_periods(self, product, code):
        """On the K-line tab: each period, then each indicator of the lower
        pane on the daily bars, each drawing something else and its figures
        passing (the CI form: one period and one indicator by the seed, then
        back to 日線 and 成交量)."""
        p = self.p
        if not p.lines('analysis') or not p.lines('analysis')[0].endswith('KlineUI') or not self.once('periods'):
            return
        screen = p.lines('analysis')[0]
        offered = [name for name in KLINE_PERIODS if self.reported_button(name)]
        if not self.full and offered:
            offered = [offered[self.seed % len(offered)]]
        for name in offered + [KLINE_DAY]:
            caption = self.label(screen, name) or name
            if not self.reported_button(name):
                self.note('p%d %s K: %s (%s) not offered here' % (product, code, name, caption))
                continue
            step = 'p%d %s K %s %s' % (product, code, name, caption)
            self.expect_change(step, self.drawn(), lambda name=name: p.click_reported('buttons', name))
            self.settle(step)
        offered = [caption for caption in KLINE_INDICATORS if self.strip_caption(screen, caption)]
        if not self.full and offered:
            offered = [offered[self.seed % len(offered)]]
        for caption in offered + [KLINE_VOLUME]:
            text = self.strip_caption(screen, caption)
            if text is None:
                self.note('p%d %s K: %s not on the strip' % (product, code, caption))
                continue
            step = 'p%d %s K indicator %s' % (product, code, caption)
            self.expect_change(step, self.drawn(), lambda text=text: p.click_at(text.x + 8, text.y + 8))
            self.settle(step)

    def strip_caption(self, screen, caption):
        """The drawn caption of an indicator on the K-line's strip (on the
        line of its KD), or None."""
        report = figure_checks.Report(self.p.state())
        texts = [text for text in report.texts if text.area == screen]
        kd = next((text for text in texts if text.text.strip() == 'KD'), None)
        if kd is None:
            return None
        return next((text for text in texts if text.text.strip() == caption and abs(text.y - kd.y) <= 4), None)

    def once(self, kind):
        """Whether a step of this kind is walked here: always in the full
        walk, the first time in the CI form (its share of CI time)."""
        done = self.__dict__.setdefault('walked_once', set())
        if self.full or kind not in done:
            done.add(kind)
            return True
        return False

    def reported_button(self, name):
        return any(item.split('@')[0] == name for line in self.p.lines('buttons')[:1] for item in line.split())

    def readout_minute(self, screen):
        """The minute at the start of the time-share's readout, in minutes
        of the day, or None."""
        text = self.label(screen, KEYED_TIME_SHARES[screen]) or ''
        found = re.match(r'\s*(\d\d):(\d\d)\b', text)
        return int(found.group(1)) * 60 + int(found.group(2)) if found else None

    def walk_time_share_keys(self, product, code, screen):
        """Left and right on a time-share: the first press puts the cursor
        on a minute, each press after it moves the readout's time a minute
        that way (none past the day's first or newest minute)."""
        if screen not in KEYED_TIME_SHARES or not self.once('time-share keys'):
            return
        name = 'p%d %s %s keys' % (product, code, screen)
        # The keys move the cursor once a double-click on the chart shows it.
        x, y = self.chart_point(screen)
        self.double_click(x, y)
        self.key('Left')
        self.fresh_state()
        before = self.readout_minute(screen)
        if before is None:
            self.faults.append('%s: no minute in the readout after a press of Left' % name)
            return
        seen = ['%02d:%02d' % divmod(before, 60)]
        for key, minutes in TIME_SHARE_PRESSES:
            self.key(key)
            self.fresh_state()
            after = self.readout_minute(screen)
            seen.append('-' if after is None else '%02d:%02d' % divmod(after, 60))
            # On a running clock a new minute may come under the cursor:
            # there a press must not move the readout the other way.
            moved = None if after is None else after - before
            if moved is None or (moved * minutes < 0 if self.speed else moved != minutes):
                fault = 'after %s the readout reads %s (%s)' % (key, seen[-1], ' '.join(seen))
                self.faults.append('%s: %s' % (name, fault))
                self.note('%s\n    FAULT %s' % (name, fault))
                break
            before = after
        self.note('%s: %s' % (name, ' '.join(seen)))
        self.settle(name)
        self.double_click(x, y)

    def chart_point(self, screen):
        """A point on the chart of a screen: its middle across, a third
        of the way down, in window pixels."""
        report = figure_checks.Report(self.p.state())
        _, ax, ay, aw, ah = next(area for area in report.areas if area[0] == screen)
        return ax + aw // 2, ay + ah // 3

    def double_click(self, x, y):
        p = self.p
        geometry = p.geometry()
        p.move_pointer(int(geometry['X']) + x, int(geometry['Y']) + y)
        p.xdotool('click', '--repeat', '2', '--delay', '80', '1')

    def walk_chart_input(self, name, must_move):
        """A drag and the wheel on the chart of the shown page or tab; each
        step's figures are checked. `must_move`: a chart that pans (a K-line)
        must draw something else after the drag or the wheel. The CI form:
        the first chart of each kind (by the screen's name)."""
        if not self.once('chart ' + ((self.p.lines('analysis') or [''])[0] or name)):
            return
        x, y = self.page_middle(0.4)
        before = self.drawn()
        self.drag(x, y, DRAG_PX)
        self.wheel(x, y, True)
        after = self.drawn()
        self.wheel(x, y, False)
        if after == before:
            if must_move:
                self.faults.append('%s: nothing drawn changed after a drag and the wheel' % name)
            self.note('%s: nothing drawn changed after a drag and the wheel' % name)
        self.settle('%s dragged and wheeled' % name)

    # --- the stock list -----------------------------------------------------

    def list_rows(self):
        """The stock list's places (figure_checks.stock_places) top to bottom."""
        report = figure_checks.Report(self.fresh_state())
        places = [place for place in figure_checks.stock_places(report)
                  if place['code_text'].area == 'ViewStockUI']
        return sorted(places, key=lambda place: place['code_text'].y)

    def heading(self, caption):
        report = figure_checks.Report(self.p.state())
        return next((text for text in report.texts
                     if text.text.strip() == caption and text.area == 'ViewStockUI'), None)

    def walk_sorts(self, product):
        """Each sort heading of the watch-list page's stock list pressed
        three times: from the largest, from the smallest, the group's order
        again; where a row draws the heading's figure the rows come in its
        order (rows without a volume last). The CI form: one heading by the
        seed."""
        self.open_menu(0)
        self.must(lambda: len(self.list_rows()) >= 3, 'no stock list of three rows to sort', WINDOW_S)
        headings = [caption for caption in SORT_HEADINGS if self.heading(caption)]
        if not self.full and headings:
            headings = [headings[self.seed % len(headings)]]
        self.sort_stock_list('p%d' % product, headings, True)

    def walk_strategy_sorts(self, product, menu, page):
        """A strategy page's stock list sorted as the watch list's: in the
        full walk only, every heading on a product's first such page, one
        heading (turning with the page) on the others. Its third press
        gives back an order of the list's own (its signals' times), not
        read here."""
        if not self.full or not STRATEGY_PAGE.match(page) or 'ViewStockUI' not in self.p.lines('screens')[0].split():
            return
        if len(self.list_rows()) < 3:
            self.note('p%d menu %d %s: no stock list of three rows to sort' % (product, menu, page))
            return
        headings = [caption for caption in SORT_HEADINGS if self.heading(caption)]
        done = self.__dict__.setdefault('strategy_sorted', set())
        if product in done and headings:
            headings = [headings[(self.seed + menu) % len(headings)]]
        done.add(product)
        self.sort_stock_list('p%d menu %d %s' % (product, menu, page), headings, False)

    def sort_stock_list(self, where, headings, group_order):
        p = self.p
        for caption in headings:
            group = [place['code'] for place in self.list_rows()]
            back = 'in the group\'s order' if group_order else 'in the list\'s own order'
            for press, order in enumerate(('from the largest', 'from the smallest', back)):
                text = self.heading(caption)
                if text is None:
                    self.faults.append('%s sort %s: the heading is no longer drawn' % (where, caption))
                    break
                p.click_at(text.x + 8, text.y + 8)
                step = '%s sort %s %s' % (where, caption, order)
                self.settle(step)
                rows = self.list_rows()
                if press == 2:
                    if group_order and not self.speed and [place['code'] for place in rows] != group:
                        self.faults.append('%s: rows %s, not the group\'s %s' % (
                            step, ' '.join(place['code'] for place in rows), ' '.join(group)))
                    continue
                # On a running clock the figures move after the sort, which
                # the list keeps until the next press: the order is read on
                # the fixed clock only.
                key = None if self.speed else SORTED_BY.get(caption)
                if key:
                    self.note('%s: %s' % (step, ' '.join('%s %s' % (place['code'], place.get(key)) for place in rows)))
                fault = self.out_of_order(rows, key, press == 0)
                if fault:
                    self.faults.append('%s: %s' % (step, fault))
                    self.note('%s\n    FAULT %s' % (step, fault))

    @staticmethod
    def out_of_order(rows, key, largest_first):
        """Where rows sorted by `key` ('percent' or 'volume') break their
        order: a row with no volume above one with a volume, or two rows
        with a volume out of the key's order; None when in order (or no key)."""
        if key is None:
            return None
        traded = [(place['code'], place.get(key), place.get('volume')) for place in rows]
        seen_without = None
        previous = None
        for code, figure, volume in traded:
            if volume == 0 or volume is None:
                seen_without = seen_without or code
                continue
            if seen_without:
                return 'a row with a volume (%s) below one without (%s)' % (code, seen_without)
            if figure is None:
                continue
            if previous and (figure > previous[1] if largest_first else figure < previous[1]):
                return '%s %g after %s %g, sorted %s' % (code, figure, previous[0], previous[1],
                                                        'from the largest' if largest_first else 'from the smallest')
            previous = (code, figure)
        return None

    def walk_right_click(self, product):
        """A right-click on a row of the stock list: the list has no menu of
        its own, so nothing opens over it and the page still passes."""
        p = self.p
        self.open_menu(0)
        rows = p.rows()
        if len(rows) < 2:
            self.note('p%d right-click: fewer than two rows' % product)
            return
        screens = set(p.lines('screens')[0].split())
        code, x, y = rows[1]
        geometry = p.geometry()
        p.move_pointer(int(geometry['X']) + x, int(geometry['Y']) + y)
        p.xdotool('click', '3')
        self.settle('p%d right-click on %s' % (product, code))
        # A right-click picks the row as a click does: its stock loads (the
        # loading cover comes and goes) and nothing else opens.
        opened = set(self.fresh_state() and p.lines('screens')[0].split()) - screens - {'LoadingUI'}
        if opened:
            self.faults.append('p%d right-click on %s opened %s over the list' % (product, code, ' '.join(opened)))
            self.key('Escape')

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
        p.click_box_ok()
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

    def recovering(self, key, path):
        """Whether the place `key` takes its recovery step now (its first
        showing in the walk; the CI form: one place in three, by the seed):
        then its reply is armed to fail."""
        met = self.__dict__.setdefault('recovery_places_met', set())
        if key in met:
            return False
        met.add(key)
        if not self.full and (self.seed + len(met)) % 3:
            return False
        self.arm_fault(path, 'status500')
        return True

    def told_and_recovered(self, name):
        """After a place asked a reply armed to fail: one box, 確定; the
        caller's settle then finds the place filled with no further click
        (nothing loading, nothing saying it has nothing, no second box)."""
        p = self.p
        # The report that first shows the box: what the place drew as the
        # box came, before a retry under the box fills it.
        seen = []

        def told():
            state = p.state()
            if any(line.startswith('message: ') for line in state.splitlines()):
                seen.append(state)
                return True
            return False
        if not p.wait_for(told, RECOVERY_BOX_S):
            # A screen that asks again unasked and fills passes the settle
            # after this: the member saw no fault, only was not told.
            self.note('%s: no box told of the failed reply' % name)
        else:
            self.note('%s: %s' % (name, p.lines('message')[0]))
            report = figure_checks.Report(seen[-1])
            self.picture('%s told' % name)
            # The box covers the window, so a text's area does not tell it
            # is the box's; its own texts (its message, its buttons) tell
            # where its panel stands.
            own = {line[len('message: '):] for line in seen[-1].splitlines() if line.startswith('message: ')}
            own |= {caption for _, screen, items in report.label_lines if screen == 'CMessageBoxUI'
                    for _, caption in items}
            inside = [t for t in report.texts if t.text in own]
            box = [(min(t.x for t in inside) - BOX_MARGIN, min(t.y for t in inside) - BOX_MARGIN,
                    max(t.x for t in inside) - min(t.x for t in inside) + 3 * BOX_MARGIN,
                    max(t.y for t in inside) - min(t.y for t in inside) + 2 * BOX_MARGIN)] if inside else []
            shown = self.page_texts(report, box)
            p.click_box_ok()
            self.must(lambda: not p.lines('message'), '%s: the error box did not close' % name, WINDOW_S)
            # A list that stays empty says nothing: the place must draw
            # something else than it drew beside the box.
            if not p.wait_for(lambda: self.page_texts(figure_checks.Report(p.state()), box) != shown,
                              RECOVERY_FILL_S):
                fault = 'nothing else drawn beside the box in %d s after it' % RECOVERY_FILL_S
                self.faults.append('%s: %s' % (name, fault))
                self.note('%s\n    FAULT %s' % (name, fault))
        self.demo_faults('clear')

    @staticmethod
    def page_texts(report, covered):
        """The texts the shown page's screens draw outside the places
        `covered` ((x, y, w, h): a box over it), the frame, the index bar
        and boxes left out."""
        def under(text):
            return any(x <= text.x < x + w and y <= text.y < y + h for x, y, w, h in covered)
        return set(text.text for text in report.texts if text.area not in PAGE_FRAME and not under(text))

    def walk_inputs(self, product):
        """The input steps of this module but the K-line chart's (taken with
        the K-line views) on one product."""
        self.walk_search_escape()
        self.walk_sorts(product)
        # After the recovery steps: a right-click shows its row's stock,
        # which they must find not asked for yet.
        self.walk_recovery(product)
        self.walk_right_click(product)
        # Sizes only in the full walk: the pages at other sizes are still
        # being mended (a screen leaves the window at 1366x768).
        if self.full:
            self.walk_window_sizes(product)
