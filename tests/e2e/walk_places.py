"""The walk's places within the menu pages: each page's own sub-pages and
tabs (the watch-list page's 技術分析, 個股瀏覽 and 多股同列, the market page's 大盤總覽 … 選股大盤 in the main window, 法人's
sub-pages, the broker tabs, 可轉債's 個股分析, the industry page's kinds,
資訊's tabs, the settings tabs), and within each the tabs of the screen it
shows (a second level: a market chart's periods, a sub-page's kinds),
clicked as a member does, each settled and checked like any step; a drag
and the wheel on the charts of the market and bond pages; a sort by each
heading of the lists they show (法人's rankings, the bond lists, 指數貢獻
and the stock futures from the market overview's 更多: the figures under
the heading in order after a press, the other way round after a second);
and 條件選股's filter editor, its kinds of condition opened and the editor
left with 取消.

PlaceSteps is mixed into the walk's steps (it needs `p`, `must`, `settle`,
`full` and `seed`).
"""
import re
import time

import figure_checks
import walk_input
from member_steps import parse_labels

# A page's buttons that show another part of it: (page class, its layout,
# the buttons in the order a member finds them). Only those the page shows
# are clicked.
SUB_PAGES = (
    # The watch-list page's own: 技術分析, 個股瀏覽 and 多股同列 (the K tiles)
    # take the page's place.
    ('ViewPageframeUI', 'viewpageframeui.xml', ['TechButton', 'BrowseButton', 'BlockButton']),
    ('MarketPageframeUI', 'marketpageframeui.xml', ['PageButton%d' % n for n in range(7)]),
    ('ToplegalPageframeUI', 'ToplegalPageframeUI.xml', ['PageButton%d' % n for n in range(5)]),
    ('BrokerPageframeUI', 'brokerpageframeui.xml', ['FuncButton%d' % n for n in range(6)]),
    ('IndustryPageframeUI', 'industrypageframeui.xml', ['TypeButton%d' % n for n in range(3)]),
    ('ConvertibleBondUI', 'convertibleui.xml', ['TypeButton1', 'TypeButton0']),
    ('ConvertibleBondBeforeUI', 'convertiblebeforeui.xml', ['FuncButton1', 'FuncButton2', 'FuncButton0']),
    ('SettingPageframeUI', 'settingpageframeui.xml', ['FuncButton0', 'FuncButton1', 'FuncButton3', 'FuncButton4']),
)
# Tabs a page draws by hand, by their captions.
DRAWN_TABS = (
    ('InformationUI', ['產業研究', '名師講堂', '影音教學', '盤前早報']),
)
# Pages the title bar's buttons open where a product has them (比較, 日報).
FRAME_PAGES = ('CompareButton', 'DailyButton')
# A click shows its part within this, or the part is the one shown.
PART_S = 3
# The tabs of a part's own screen (the `buttons:` line's): numbered buttons
# of a group that show another view in its place.
INNER_TAB = re.compile(r'^(?:Page|Type|Func|Filter|DateTime|Tab|Kind|Period|Sub|Option)Button\d+$')
# The filter editor's kinds of condition, each opening its list.
FILTER_KINDS = ('價格', '成交量', '法人', '基本面')
FILTER_TITLE = '選股策略設定'
# The pages whose parts draw charts a member drags and wheels.
CHART_PAGES = ('MarketPageframeUI', 'ConvertibleBondUI', 'ZWFuturesUI')
# A list's sort heading with its caption on a button (法人's rankings,
# 指數貢獻, the stock futures), by the button's name.
SORT_BUTTON = re.compile(r'^[A-Z]?SortButton\d+$')
# The market overview's 更多 beside a title: the screen it opens over the
# page or in its place (指數貢獻's lists, the stock futures' list).
MARKET_MORE = (('指數貢獻', 'ContributionUI'), ('個股期成交量', 'FuturesUI'))
# Screens whose sort buttons pick what a chart and its ranking show (金額,
# 比重, 漲跌幅 of the industry page), not a list's column.
NOT_SORT_HEADINGS = ('IndustryPageframeUI',)
# Lists whose headings are drawn by the list, under buttons without a
# caption: the headings of their columns of figures.
DRAWN_SORT_HEADINGS = {
    # Their sort buttons begin at 債價 (the before list's sort marks and
    # dates, not figures).
    'ConvertibleBondAfterUI': ('債價', '漲跌', '成交量', '轉換價值'),
    # The before list's tabs: their figures and dates (its V and X marks
    # are no order to read); 詢圈期間 sorts by its first day.
    'ConvertibleBondBeforeUI': ('債價', '收件日', '生效日', '轉換價', '掛牌日', '詢圈期間'),
    # The ETF page's companies, under the industries (scrolled to).
    'EtfPageframeUI': ('持股', '權重', '增減'),
    'ConvertibleBondASUI': ('債價', '轉換價', '平價', '溢價率', '標的收盤', '標的漲跌', '剩餘張數', '轉換比例'),
    'ConvertibleBondZWUI': ('債價', '漲跌', '成交量', '5日均量', '價差', '平價', '溢價率', '股價', '剩餘張數',
                            '轉換股數', '餘額比', '轉換價'),
    'ConvertibleBondZWStgUI': ('漲跌', '股價', '債價', '平價', '價差', '發行年期'),
    # (正價差 and 逆價差 head a column and title its list too.)
    'ZWFuturesUI': ('股價', '股票量', '期價', '期貨量', '比率'),
}
# Lists drawn below the first sight of their page, by the page: where its
# panel is (a fraction of the page's width and height) and a heading that
# says the list is in view. The wheel there brings them into view.
SCROLLED_SORTS = {'EtfPageframeUI': ((0.5, 0.6), '持股')}
# A wheel's turns per try, and the tries.
SCROLL_TURNS, SCROLL_TRIES = 3, 16
# Screens whose tabs each head their list with other columns: each tab's
# list is sorted.
TABBED_SORTS = ('ConvertibleBondBeforeUI',)
# Lists whose second press on a heading sorts by it the other way round.
SORTS_BACK = True
# The CI form sorts this many lists in all (its share of CI time).
CI_SORTED_LISTS = 2


class PlaceSteps:

    def page_labels(self, page):
        for (window, screen), items in parse_labels(self.p.state()).items():
            if window == 'main' and screen == page:
                return dict(items)
        return {}

    def walk_places(self, product, menu, page):
        """The parts of the page shown: every one in the full walk, half of
        them by the seed in the CI form."""
        p = self.p
        steps = []
        for shown, layout, buttons in SUB_PAGES:
            if shown == page:
                labels = self.page_labels(page)
                steps += [(name, labels[name], lambda layout=layout, name=name: p.click_page_control(layout, name) or True)
                          for name in buttons if name in labels]
        for shown, captions in DRAWN_TABS:
            if shown == page:
                steps += [('Tab%d' % number, caption, lambda caption=caption: self.click_drawn(page, caption))
                          for number, caption in enumerate(captions)]
        for index, (name, caption, click) in enumerate(steps):
            if not (self.full or (index + self.seed) % 2 == 0):
                continue
            before = p.state()
            path = walk_input.RECOVERY_PARTS.get((page, name))
            armed = path is not None and self.recovering((page, name), path)
            if not click():
                self.note('p%d %s: no %s to click' % (product, page, caption))
                continue
            if armed:
                self.told_and_recovered('p%d %s %s %s 500' % (product, page, name, caption))
            start = time.monotonic()
            self.must(lambda: self.part_changed(before) or time.monotonic() - start > PART_S,
                      'p%d %s %s showed nothing' % (product, page, name))
            where = 'p%d %s %s %s' % (product, page, name, caption)
            self.settle(where)
            if p.lines('page') == [page] and not p.lines('message'):
                self.walk_list_sorts(where)
                self.walk_market_more(where, menu, page)
                self.walk_inner_tabs(where, index)
                if page in CHART_PAGES and (self.full or (index + self.seed) % 4 == 0):
                    self.walk_chart_input(where, False)
            # A part may take the page's place (the K tiles) or cover it: back
            # to the page.
            if p.lines('message'):
                self.close_part(page)
            if p.lines('page') != [page]:
                self.open_menu(menu)
                self.must(lambda: p.lines('page') == [page], 'menu %d did not bring back %s' % (menu, page))

    def walk_inner_tabs(self, where, part):
        """The tabs of the screen a part shows, each clicked and settled,
        then the first again (the CI form: one tab of a third of the parts,
        by the seed)."""
        p = self.p
        screen = (p.lines('analysis') or [''])[0]
        names = [item.split('@')[0] for line in p.lines('buttons')[:1] for item in line.split()]
        tabs = [name for name in names if INNER_TAB.match(name)]
        if len(tabs) < 2 or not (self.full or (self.seed + part) % 3 == 0):
            return
        # The CI form: one tab by the seed, the part left on it (the next
        # part's click shows another view anyway).
        chosen = tabs[1:] + [tabs[0]] if self.full else [tabs[1 + (self.seed + part) % (len(tabs) - 1)]]
        for name in chosen:
            if not p.click_reported('buttons', name):
                self.note('%s: %s no longer offered' % (where, name))
                continue
            caption = self.label(screen, name) or ''
            self.settle('%s / %s %s' % (where, name, caption))
            if p.lines('message'):
                self.close_part(screen)

    def walk_market_more(self, where, menu, page):
        """The market overview's 更多 of 指數貢獻 and of the stock futures:
        each screen settled and its lists sorted, then the page again (the
        CI form: one of them, the first time)."""
        p = self.p
        if (p.lines('analysis') or [''])[0] != 'MarketUI':
            return
        steps = list(MARKET_MORE)
        if not self.full:
            if self.speed or not self.once('market more'):
                return
            steps = [steps[self.seed % len(steps)]]
        for title, screen in steps:
            report = figure_checks.Report(p.state())
            heading = next((t for t in report.texts if t.text.strip() == title and t.area == 'MarketUI'), None)
            more = heading and min((t for t in report.texts if t.text.strip() == '更多' and t.x > heading.x
                                    and abs(t.y - heading.y) <= report.dy(8)), key=lambda t: t.x, default=None)
            if more is None:
                self.note('%s: no 更多 beside %s' % (where, title))
                continue
            p.click_at(more.x + 8, more.y + 8)
            self.must(lambda: p.shows(screen), '%s: 更多 beside %s did not open %s' % (where, title, screen))
            step = '%s %s' % (where, screen)
            self.settle(step)
            self.walk_list_sorts(step)
            if p.lines('page') == [page]:
                # A cover over the page: its ✕.
                report = self.on_top(figure_checks.Report(p.state()), screen)
                close = next((t for t in report.texts if t.area == screen and t.text.strip() == '✕'), None)
                if close:
                    p.click_at(close.x + 6, close.y + 6)
            else:
                self.open_menu(menu)
            self.must(lambda: p.lines('page') == [page] and not p.shows(screen),
                      '%s: %s did not close' % (where, screen))

    @staticmethod
    def on_top(report, screen):
        """The report with every text within the screen's place read as the
        screen's when it is the topmost screen (a cover larger than the
        page under it, whose texts would read as the page's)."""
        if not report.areas or report.areas[-1][0] != screen:
            return report
        # The cover draws after the page: from the first of its own texts
        # (a caption of its labels no other screen shows).
        others = set(caption for _, name, items in report.label_lines if name != screen for _, caption in items)
        own = set(caption for _, name, items in report.label_lines if name == screen
                  for _, caption in items) - others
        _, x, y, w, h = report.areas[-1]
        inside = [t for t in report.texts if x <= t.x < x + w and y <= t.y < y + h]
        first = min((t.order for t in inside if t.text in own), default=None)
        for text in inside:
            if first is not None and text.order >= first:
                text.area = screen
        return report

    def sort_headings(self, report):
        """(screen, caption, n, (x, y)): each sort heading of the lists
        shown whose column holds two figures or more, as the n-th drawing
        of its caption in the screen, at x, y."""
        captions = {}
        for window, screen, items in report.label_lines:
            if window == 'main' and screen not in NOT_SORT_HEADINGS:
                captions.setdefault(screen, []).extend(caption.strip() for name, caption in items
                                                       if SORT_BUTTON.match(name) and caption.strip())
        for screen, drawn in DRAWN_SORT_HEADINGS.items():
            captions.setdefault(screen, []).extend(drawn)
        found = []
        for screen, words in captions.items():
            self.on_top(report, screen)
            for caption in dict.fromkeys(words):
                # A frame drawn in two passes draws each heading twice: one
                # heading a place.
                texts = list({(t.x, t.y): t for t in report.texts
                              if t.area == screen and t.text.strip() == caption}.values())
                for n, text in enumerate(texts):
                    if len(set(f for f, _ in figure_checks.sorted_column(report, text))) >= 2:
                        found.append((screen, caption, n, (text.x, text.y)))
        return found

    def sort_heading(self, screen, caption, at):
        """The heading drawn nearest where it stood (a sort mark beside it
        may move it a little)."""
        report = self.on_top(figure_checks.Report(self.p.state()), screen)
        texts = [t for t in report.texts if t.area == screen and t.text.strip() == caption
                 and abs(t.x - at[0]) <= 20 and abs(t.y - at[1]) <= 8]
        return report, min(texts, key=lambda t: abs(t.x - at[0]) + abs(t.y - at[1]), default=None)

    def walk_list_sorts(self, where):
        """Each sort heading of the lists the part shows pressed twice:
        after each press the figures under it come in order, the second
        press the other way round (on the fixed clock: a running one moves
        the figures under a sorted list). Each list once in the walk; the
        CI form: CI_SORTED_LISTS lists, one heading each by the seed."""
        done = self.__dict__.setdefault('sorted_lists', set())
        # The CI form's running clock reads no order: it sorts nothing.
        if not self.full and (len(done) >= CI_SORTED_LISTS or self.speed):
            return
        page = (self.p.lines('page') or [''])[0]
        if self.full and page in SCROLLED_SORTS:
            self.scroll_to_list(where, page)
        product = where.split(' ')[0]

        def key(screen, captions):
            return (product, screen) + (tuple(captions) if screen in TABBED_SORTS else ())
        headings = self.sort_headings(figure_checks.Report(self.fresh_state()))
        for screen in dict.fromkeys(h[0] for h in headings):
            if not self.full and len(done) >= CI_SORTED_LISTS:
                return
            own = [h for h in headings if h[0] == screen]
            if key(screen, [h[1] for h in own]) in done:
                continue
            done.add(key(screen, [h[1] for h in own]))
            if not self.full:
                own = [own[self.seed % len(own)]]
            for _, caption, n, at in own:
                self.sort_by_heading(where, screen, caption, n, at)

    def scroll_to_list(self, where, page):
        """The wheel over the page's panel until the list's heading stands in
        the panel's upper half with figures under it (rows to sort)."""
        (fx, fy), caption = SCROLLED_SORTS[page]
        report = figure_checks.Report(self.p.state())
        area = next((a for a in report.areas if a[0] == page), None)
        if area is None:
            return
        _, x, y, w, h = area

        def heading_at(report):
            return next((at for s, c, _, at in self.sort_headings(report) if s == page and c == caption), None)
        at = heading_at(report)
        for _ in range(SCROLL_TRIES):
            if at and at[1] <= y + h / 2:
                return
            # A turn at a time once the heading shows, so that it stays.
            self.wheel(int(x + w * fx), int(y + h * fy), False, 1 if at else SCROLL_TURNS)
            self.settle('%s scrolled to %s' % (where, caption))
            report = figure_checks.Report(self.fresh_state())
            shown = heading_at(report)
            if at and shown is None:
                self.wheel(int(x + w * fx), int(y + h * fy), True, 1)
                self.settle('%s scrolled back to %s' % (where, caption))
                return
            at = shown
        if at is None:
            self.note('%s: no %s with figures under it after the wheel' % (where, caption))

    def sort_by_heading(self, where, screen, caption, n, at):
        first = None
        presses = [1, 2]
        for press in presses:
            report, text = self.sort_heading(screen, caption, at)
            if text is None:
                self.faults.append('%s sort %s: the heading is no longer drawn' % (where, caption))
                return
            self.p.click_at(text.x + 8, text.y + 8)
            step = '%s sort %s%s %s' % (where, caption, ' %d' % (n + 1) if n else '',
                                        {1: '', 2: 'again', 3: 'a third time'}[press])
            self.settle(step.strip())
            if self.speed:
                continue
            report, text = self.sort_heading(screen, caption, at)
            column = figure_checks.sorted_column(report, text) if text else []
            figures = [f for f, _ in column]
            order = figure_checks.sort_order(figures)
            if order is None or press == 2 and order == first:
                # A cover's frame may draw the page's own texts after its
                # first: a list out of order is read once more.
                self.fresh_state()
                report, text = self.sort_heading(screen, caption, at)
                column = figure_checks.sorted_column(report, text) if text else []
                figures = [f for f, _ in column]
                order = figure_checks.sort_order(figures)
            self.note('%s: %s' % (step, ' '.join('%g' % f for f in figures)))
            fault = None
            if order is None:
                fault = 'the figures under %s come in no order: %s' % (caption, ' '.join(t.text.strip() for _, t in column))
            elif press == 2 and SORTS_BACK and first and order == first:
                # A list that opens sorted by this heading steps from its
                # sort to the other way and then to the reply's own order,
                # which may be the same: a third press must sort it back.
                presses.append(3)
                continue
            elif press == 3 and order == first:
                fault = 'neither a second nor a third press sorted %s the other way: %s' % (
                    caption, ' '.join(t.text.strip() for _, t in column))
            first = order if press == 1 else first
            if fault:
                self.faults.append('%s: %s' % (step, fault))
                self.note('%s\n    FAULT %s' % (step, fault))

    def walk_filter_editor(self, product, page):
        """條件選股's 編輯: the filter editor opens over the page, each kind
        of condition opens its list (the editor draws something else), 取消
        closes it and the page shows again."""
        p = self.p
        if page != 'PowerQMFilterPageframeUI' or 'EditButton' not in self.page_labels(page):
            return
        p.click_page_control('powerqmfilterpageframeui.xml', 'EditButton')
        self.must(lambda: p.shows('FilterEditUI'), 'p%d 編輯 did not open the filter editor' % product)
        self.settle('p%d filter editor' % product)
        # The shown tactic's conditions, for its picks on the page.
        conditions = figure_checks.tactic_conditions(figure_checks.Report(p.state()))
        # Each kind of condition opened (the CI form: one by the seed), its
        # conditions listed under it.
        kinds = [kind for kind in FILTER_KINDS if self.editor_text(kind)]
        if not self.full and kinds:
            kinds = [kinds[self.seed % len(kinds)]]
        for kind in kinds:
            step = 'p%d filter editor %s' % (product, kind)

            def click(kind=kind):
                text = self.editor_text(kind)
                if text:
                    p.click_at(text.x + 8, text.y + 8)
            self.expect_change(step, self.drawn(), click)
            self.settle(step)
            if p.lines('message'):
                self.close_part(page)
        p.click_control('filtereditui.xml', 'CancelButton')
        if p.lines('message'):
            # A question whether to leave the edits: leave them.
            self.settle('p%d filter editor 取消 asked' % product, expect_message=True)
            p.click_box_ok()
        self.must(lambda: not p.shows('FilterEditUI') and not p.lines('message'),
                  'p%d 取消 did not close the filter editor' % product)
        self.must(lambda: p.lines('page') == [page], 'p%d the filter editor left %s' % (product, page))
        self.settle('p%d filter editor closed' % product)
        for fault in figure_checks.picks_meeting(figure_checks.Report(p.state()), conditions):
            self.faults.append('p%d filter editor closed: figures: %s' % (product, fault))
            self.note('p%d filter editor closed\n    FAULT figures: %s' % (product, fault))

    def walk_frame_pages(self, product):
        """The pages the title bar opens in this product, each settled, then
        back to the watch-list page."""
        p = self.p
        for name in FRAME_PAGES:
            before = p.lines('page')
            if not p.click_reported('frame', name):
                continue
            self.must(lambda: p.lines('page') != before, 'the title bar\'s %s opened no page' % name)
            self.settle('p%d %s %s' % (product, name, p.lines('page')[0]))
            self.open_menu(0)

    def part_changed(self, before):
        p = self.p
        now = p.state()

        def line(state, key):
            return [l for l in state.splitlines() if l.startswith(key + ': ')]
        return any(line(now, key) != line(before, key) for key in ('screens', 'analysis', 'page'))

    def editor_text(self, caption):
        """A text the filter editor drew: after its title in the frame (it
        covers the page, whose screens are smaller than it)."""
        texts = figure_checks.Report(self.p.state()).texts
        title = next((text for text in texts if text.text.strip() == FILTER_TITLE), None)
        return title and next((text for text in texts[title.order + 1:] if text.text.strip() == caption), None)

    def click_drawn(self, screen, caption):
        """A click on a text the screen drew (its tab captions): True when it
        was drawn."""
        report = figure_checks.Report(self.p.state())
        for text in report.texts:
            if text.text.strip() == caption and text.area == screen:
                self.p.click_at(text.x + 8, text.y + 8)
                return True
        return False

    def close_part(self, page):
        p = self.p
        p.xdotool('windowfocus', '--sync', p.window)
        p.xdotool('key', 'Escape')
        self.must(lambda: not p.lines('message'), 'Escape did not close the box over %s' % page)
