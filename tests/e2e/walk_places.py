"""The walk's places within the menu pages: each page's own sub-pages and
tabs (the watch-list page's 技術分析, 個股瀏覽 and 多股同列, the market page's 大盤總覽 … 選股大盤 in the main window, 法人's
sub-pages, the broker tabs, 可轉債's 個股分析, the industry page's kinds,
資訊's tabs, the settings tabs), clicked as a member does, each settled and
checked like any step.

PlaceSteps is mixed into the walk's steps (it needs `p`, `must`, `settle`,
`full` and `seed`).
"""
import time

import figure_checks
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
            if not click():
                self.note('p%d %s: no %s to click' % (product, page, caption))
                continue
            start = time.monotonic()
            self.must(lambda: self.part_changed(before) or time.monotonic() - start > PART_S,
                      'p%d %s %s showed nothing' % (product, page, name))
            self.settle('p%d %s %s %s' % (product, page, name, caption))
            # A part may take the page's place (the K tiles) or cover it: back
            # to the page.
            if p.lines('message'):
                self.close_part(page)
            if p.lines('page') != [page]:
                self.open_menu(menu)
                self.must(lambda: p.lines('page') == [page], 'menu %d did not bring back %s' % (menu, page))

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
