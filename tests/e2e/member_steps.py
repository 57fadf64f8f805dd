"""Steps a member takes that both the walk (walk_e2e.py) and the soak run
(scripts/soak) take: a menu page, the title bar's product list, and the
detached windows opened and closed.

MemberSteps is mixed into a class that has `p` (the running e2e_common
Program) and says what a step does when its screen does not come and what
is looked at once it came:
  - must(condition, what, seconds): waits for the condition; when it does
    not come, ends the step (raises);
  - step_failed(what): ends the step (raises);
  - settle(name): the screen came; checks and records it.
"""
import time

import e2e_common as e2e
from e2e_common import SIGN_IN_S, WINDOW_S, layout_rect

# A screen comes within this after its click.
SHOW_S = 45
# The product both sign in to (the settings' "SignInEdition"); its own
# windows are opened there.
FIRST_PRODUCT = 2
# The product whose information page opens a window of its own (menu 22).
INFORMATION_PRODUCT = 4
INFORMATION_MENU = 22
# Detached window types.
STOCK_WINDOW, TILE_WINDOW, MARKET_WINDOW, INFORMATION_WINDOW, TECH_WINDOW = 0, 2, 3, 9, 10
MARKET_PAGES = 6
# A row of the title bar's product list, in design pixels.
PRODUCT_ROW_H = 40


def parse_labels(state):
    """(window, screen) -> [(name, caption)] from the report's label lines."""
    screens = {}
    for line in state.splitlines():
        if not line.startswith('labels: '):
            continue
        parts = line[len('labels: '):].split('\t')
        head = parts[0].split(' ')
        if len(head) < 2:
            continue
        items = []
        for part in parts[1:]:
            name, _, caption = part.partition('=')
            items.append((name, caption))
        screens[(head[0], head[1])] = items
    return screens


class MemberSteps:

    def label(self, screen, name):
        """The caption of a control of a screen in the main window."""
        for (window, shown), items in parse_labels(self.p.state()).items():
            if window == 'main' and shown == screen:
                for item, caption in items:
                    if item == name:
                        return caption
        return None

    def menus(self):
        return sorted(int(item.split('@')[0]) for line in self.p.lines('menu')[:1] for item in line.split())

    def open_menu(self, menu):
        """A menu button; the page it opened."""
        p = self.p
        before = p.lines('page')
        self.must(lambda: p.click_reported('menu', menu), 'no menu button %d' % menu, WINDOW_S)
        start = time.monotonic()

        def opened():
            page = p.lines('page')
            if not page or page == ['']:
                return False
            # A page of the same class as the last one shows no change.
            return page != before or time.monotonic() - start > 3
        self.must(opened, 'menu %d opened no page' % menu, SHOW_S)
        return p.lines('page')[0]

    def switch_product(self, product, names):
        """The title bar's product list: a click on the product's name, then
        on the product's row; the program signs in again silently."""
        p = self.p
        button_x, button_y, button_w, button_h = layout_rect('mainframeui.xml', 'PluginButton')
        list_x, list_y, list_w, _ = layout_rect('mainframeui.xml', 'PluginListBox')
        self.must(lambda: p.click_reported('frame', 'PluginButton'), 'no PluginButton', WINDOW_S)
        sx, sy, _, _ = e2e.layout_scales(p.geometry())
        point = [item.split('@')[1] for item in p.lines('frame')[0].split() if item.startswith('PluginButton@')]
        bx, by = (int(v) for v in point[0].split(','))
        dx = (list_x + list_w / 2) - (button_x + button_w / 2)
        dy = (list_y + PRODUCT_ROW_H * product + PRODUCT_ROW_H / 2) - (button_y + button_h / 2)
        time.sleep(0.5)
        p.click_at(int(bx + dx * sx), int(by + dy * sy))
        self.must(lambda: self.label('MainFrameUI', 'PluginButton') == names[product] and p.first_page_shown()
                  and p.rows() and p.lines('tabs'), 'the list did not switch to product %d' % product, SIGN_IN_S)

    def detached_types(self):
        return {int(line.split()[0]) for line in self.p.lines('detached')}

    def open_and_close_window(self, kind, open_it, name):
        """Opens a detached window of that type, checks it and closes it as
        a member does (the window manager's close request)."""
        p = self.p
        if not p.press_until(open_it, lambda: kind in self.detached_types(), SHOW_S):
            self.step_failed('no detached window %d (%s)' % (kind, name))
        p.move_other_windows_below()
        self.settle('window %d %s' % (kind, name))
        p.close_other_windows()
        self.must(lambda: not self.detached_types(), 'detached window %d did not close' % kind, WINDOW_S)

    def walk_windows(self, product, market_pages=range(MARKET_PAGES)):
        """Every detached window type a member opens in this product: in the
        first product the stock page, the technical chart, the tile grid and
        the market pages given (those whose page offers a window); the
        information window where the product has its page."""
        p = self.p
        if product == FIRST_PRODUCT:
            self.open_menu(0)
            self.open_and_close_window(STOCK_WINDOW,
                                       lambda: p.click_page_control('viewpageframeui.xml', 'ViewButton'),
                                       'stock page')
            self.must(lambda: p.click_reported('tabs', 'AnalyseKlineUI'), 'no K-line tab', WINDOW_S)
            self.must(lambda: p.lines('analysis') == ['AnalyseKlineUI'], 'no K-line tab shown', SHOW_S)
            self.open_and_close_window(TECH_WINDOW, lambda: p.click_reported('buttons', 'TechButton'),
                                       'technical chart')
            self.open_and_close_window(TILE_WINDOW, lambda: p.click_reported('frame', 'ExitButton'), 'tile grid')
            self.open_menu(1)
            for page in market_pages:
                p.click_page_control('marketpageframeui.xml', 'PageButton%d' % page)
                time.sleep(1.5)
                if self.label('MarketPageframeUI', 'ViewButton') is None:
                    continue
                self.open_and_close_window(
                    MARKET_WINDOW + page, lambda: p.click_page_control('marketpageframeui.xml', 'ViewButton'),
                    'market page %d' % page)
        if INFORMATION_MENU in self.menus() and product == INFORMATION_PRODUCT:
            self.open_menu(INFORMATION_MENU)
            self.open_and_close_window(INFORMATION_WINDOW,
                                       lambda: p.click_page_control('informationui.xml', 'OpenButton'),
                                       'information')
