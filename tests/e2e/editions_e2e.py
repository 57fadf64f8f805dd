#!/usr/bin/python3
"""The products of the service family end to end. A first start signs in to
the edition the settings name ("SignInEdition", 2 unless set), and the main
frame shows that edition's menu buttons; the title bar's product list
switches to another product without the sign-in screen. For each edition
other than 2 (which pages_e2e.py walks), the program is started with that
setting and signed in with real X input (xdotool); then every menu button of
the product opens its own page frame,
and every analysis tab of the watch-list page's first stock opens its own
screen, both checked on the state report (VC_STATE_REPORT, see
source/platform/linux/StateReport.h): shown by their own class, never a
stand-in, with no message box.

The editions share one demo service; each runs its own program in turn.

Usage: editions_e2e.py --program build/asan/source/platform/linux/app/stockclient
"""
import os
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
from e2e_common import ACCOUNT, PASSWORD, SIGN_IN_S, WINDOW_S  # noqa: E402

# A page's or screen's first data comes within this.
SCREEN_S = 45

# Menu buttons common to every edition: the stock lists, market, industry,
# institutional investors, brokers, news, ETF, market calendar, settings.
COMMON_MENUS = (0, 1, 2, 3, 4, 31, 32, 33, 34)

# Each edition's own menu buttons, with the page frame each opens.
EDITION_MENUS = {
    0: ((5, 'PoolPageframeUI'), (6, 'PowerPageframeUI')),
    1: ((7, 'PowerPlenPageframeUI'), (8, 'TreasurePageframeUI'), (9, 'AIPageframeUI'),
        (10, 'ConbinePageframeUI'), (11, 'ScoutPageframeUI'), (12, 'VolumePageframeUI')),
    3: ((15, 'ConvertibleBondUI'), (16, 'ConvertibleBondBeforeUI'), (17, 'ConvertibleBondAfterUI'),
        (18, 'ConvertibleBondASUI'), (19, 'PowerCBPageframeUI')),
    4: ((20, 'PowerKVPageframeUI'), (22, 'InformationUI'), (21, 'PowerKVViewPageframeUI')),
    5: ((23, 'ConvertibleBondZWUI'), (24, 'ConvertibleBondZWStgUI'), (25, 'ZWFuturesUI'),
        (22, 'InformationUI')),
    6: ((26, 'PowerQMPageframeUI'), (27, 'PowerQMFilterPageframeUI'), (28, 'PowerQMFivePageframeUI')),
}

# Deployment settings an edition's walk adds: with trading on, the watch-list
# page's buy and sell buttons open the order entry screen.
EDITION_SETTINGS = {
    1: {'TradingEnabled': '1'},
}

# A page a menu button opens whose "OpenButton" shows its item in a detached
# window of its own, with that window's type and screen.
DETACHING_PAGES = {
    'InformationUI': ('informationui.xml', 9, 'InformationFocusUI'),
}

# Title-bar buttons an edition adds, with the page each opens.
EDITION_FRAME_BUTTONS = {
    6: (('CompareButton', 'CompareUI'), ('DailyButton', 'DailyInformationUI')),
}


def texts_of_products():
    """The product names of the sign-in screen's list, by edition."""
    tree = ET.parse(os.path.join(e2e.MEDIA, 'loginui.xml'))
    for obj in tree.iter('Object'):
        if obj.findtext('Name') == 'SelectListBox':
            return obj.find('Property').findtext('Items').split('\n')
    return []


class EditionsEndToEnd(e2e.EndToEnd):

    def expect(self, program, condition, what, seconds=SCREEN_S):
        self.assertTrue(program.wait_for(condition, seconds), what + program.diagnosis())

    def no_message(self, program):
        self.assertEqual(program.lines('message'), [], program.diagnosis())

    def menu_indexes(self, program):
        return sorted(int(item.split('@')[0]) for line in program.lines('menu')[:1] for item in line.split())

    def walk_edition(self, edition):
        world = self.world
        settings = world.settings_with(SignInEdition=str(edition), **EDITION_SETTINGS.get(edition, {}))
        program = e2e.Program(world, 'edition%d' % edition, settings=settings)
        self.addCleanup(program.stop)
        self.assertTrue(program.find_window(), 'no program window' + program.diagnosis())
        self.expect(program, lambda: program.shows('LoginUI'), 'no sign-in screen', e2e.START_S)
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)

        # The title bar names the product and offers its menu.
        own = EDITION_MENUS[edition]
        expected = sorted(COMMON_MENUS + tuple(menu for menu, _ in own))
        self.expect(program, lambda: self.menu_indexes(program) == expected,
                    'edition %d: menu buttons %s, not %s' % (edition, self.menu_indexes(program), expected), WINDOW_S)
        self.no_message(program)

        # Every analysis tab of the first stock opens its own screen.
        self.expect(program, lambda: program.rows() and program.lines('tabs'), 'no rows or tabs', SIGN_IN_S)
        tabs = [item.split('@')[0] for item in program.lines('tabs')[0].split()]
        self.assertTrue(tabs, program.diagnosis())
        for screen in tabs:
            with self.subTest(edition=edition, tab=screen):
                self.expect(program, lambda: program.click_reported('tabs', screen), 'no tab %s' % screen, WINDOW_S)
                self.expect(program, lambda: program.lines('analysis') == [screen] and program.shows(screen),
                            'edition %d: the tab did not show %s' % (edition, screen))
                self.no_message(program)
                print('edition %d: tab -> %s' % (edition, screen), file=sys.stderr)

        if edition == 1:
            self.walk_plen_signals(program)

        # With trading on, buy and sell open the order entry screen for the
        # shown stock; its close button hides it again.
        if EDITION_SETTINGS.get(edition, {}).get('TradingEnabled') == '1':
            for side in ('BuyButton', 'SellButton'):
                with self.subTest(edition=edition, button=side):
                    program.click_page_control('viewpageframeui.xml', side)
                    self.expect(program, lambda: program.shows('TransactionUI'),
                                'edition %d: %s did not open TransactionUI' % (edition, side))
                    self.no_message(program)
                    self.assertTrue(program.press_until(
                        lambda: program.click_control('TransactionUI.xml', 'CloseButton'),
                        lambda: not program.shows('TransactionUI'), WINDOW_S),
                        'edition %d: the order entry screen did not close' % edition + program.diagnosis())
                    print('edition %d: %s -> TransactionUI' % (edition, side), file=sys.stderr)

        # Every menu button of the product opens its own page.
        for menu, page in own:
            with self.subTest(edition=edition, menu=menu):
                self.expect(program, lambda: program.click_reported('menu', menu), 'no menu button %d' % menu,
                            WINDOW_S)
                self.expect(program, lambda: program.lines('page') == [page] and program.shows(page),
                            'edition %d: menu %d did not open %s' % (edition, menu, page))
                self.no_message(program)
                print('edition %d: menu %d -> %s' % (edition, menu, page), file=sys.stderr)
                if page in DETACHING_PAGES:
                    layout, kind, screen = DETACHING_PAGES[page]
                    # The button opens the item the page opened first, once
                    # its list came: pressed again until the window shows.
                    self.assertTrue(program.press_until(
                        lambda: program.click_page_control(layout, 'OpenButton'),
                        lambda: program.detached(kind, screen), SCREEN_S),
                        'edition %d: %s did not open detached window %d with %s' % (edition, page, kind, screen)
                        + program.diagnosis())
                    program.move_other_windows_below()
                    self.no_message(program)
                    print('edition %d: %s OpenButton -> detached %d %s' % (edition, page, kind, screen),
                          file=sys.stderr)

        # And every title-bar button the product adds.
        for button, page in EDITION_FRAME_BUTTONS.get(edition, ()):
            with self.subTest(edition=edition, button=button):
                self.expect(program, lambda: program.click_reported('frame', button), 'no %s' % button, WINDOW_S)
                self.expect(program, lambda: program.lines('page') == [page] and program.shows(page),
                            'edition %d: %s did not open %s' % (edition, button, page))
                self.no_message(program)
                print('edition %d: %s -> %s' % (edition, button, page), file=sys.stderr)

        program.stop()
        self.assertEqual(program.sanitizer_report(), '')
        self.assertEqual(program.process.returncode, 0, program.diagnosis())

    def walk_plen_signals(self, program):
        """The partner induction tab with real input: its signal list fills
        from the demo (topics, alerts and surges), a signal family and its
        strategy picker filter it, the wheel zooms the chart and a tap on the
        function strip picks the lower indicator."""
        screen = 'AnalysePlenInductionUI'

        def state():
            words = (program.lines('analysis-state') or [''])[0].split()
            return dict(word.split('=', 1) for word in words if '=' in word)

        def button(name):
            for item in (program.lines('buttons') or [''])[0].split():
                label, point = item.split('@')
                if label == name:
                    return tuple(int(v) for v in point.split(','))
            return None

        geometry = program.geometry()
        sx, sy, _, _ = e2e.layout_scales(geometry)
        self.expect(program, lambda: program.click_reported('tabs', screen), 'no tab %s' % screen, WINDOW_S)
        self.expect(program, lambda: program.lines('analysis') == [screen] and int(state().get('bars', 0)) > 0
                    and int(state().get('signals', 0)) > 0, 'edition 1: no bars or signal rows on %s' % screen)
        everything = int(state()['signals'])

        # Family 1 picks its first strategy; the picker's second row another.
        self.expect(program, lambda: program.click_reported('buttons', 'LogButton1'), 'no LogButton1', WINDOW_S)
        self.expect(program, lambda: state().get('family') == '1' and state().get('filter') == '1'
                    and button('StrategyButton'), 'edition 1: family 1 did not choose its first strategy')
        x, y = button('StrategyButton')
        program.click_at(x, y)
        program.click_at(x, int(y + (38 / 2 + 40 * 1.5) * sy))
        self.expect(program, lambda: state().get('filter') == '2', 'edition 1: the picker did not choose strategy 2')
        self.assertLessEqual(int(state()['signals']), everything)
        self.expect(program, lambda: program.click_reported('buttons', 'LogButton0'), 'no LogButton0', WINDOW_S)
        self.expect(program, lambda: state().get('filter') == '0' and int(state()['signals']) >= everything,
                    'edition 1: family 0 did not list everything again')

        # The wheel over the chart (above the enlarge button) zooms in.
        shown = state().get('shown')
        fx, fy = button('FullButton')
        program.move_pointer(int(geometry['X']) + fx + int(300 * sx), int(geometry['Y']) + fy - int(150 * sy))
        for _ in range(3):
            program.xdotool('click', '4')
        self.expect(program, lambda: state().get('shown') != shown, 'edition 1: the wheel did not zoom the chart')

        # A tap on the function strip, left of its right arrow, picks a kind.
        kind = state().get('kind')
        self.expect(program, lambda: button('RightButton1'), 'edition 1: the function strip shows no right arrow')
        rx, ry = button('RightButton1')
        program.click_at(rx - int(200 * sx), ry)
        self.expect(program, lambda: state().get('kind') != kind, 'edition 1: a tap on the strip picked no kind')
        self.no_message(program)
        print('edition 1: %s signals %d, picker, wheel and strip' % (screen, everything), file=sys.stderr)

    def test_the_title_bar_switches_products(self):
        """A click on the product's name opens the list; another product's
        row signs out and in again with the stored account, never showing
        the sign-in screen, and the program comes back with that product's
        menu and first page; the choice is kept in the profile."""
        program = self.start_program('switch')
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        expected = sorted(COMMON_MENUS + tuple(menu for menu, _ in EDITION_MENUS[5]))
        button_x, button_y, button_w, button_h = e2e.layout_rect('mainframeui.xml', 'PluginButton')
        list_x, list_y, list_w, _ = e2e.layout_rect('mainframeui.xml', 'PluginListBox')
        row_h = 40
        self.expect(program, lambda: program.click_reported('frame', 'PluginButton'), 'no PluginButton', WINDOW_S)
        sx, sy, _, _ = e2e.layout_scales(program.geometry())
        point = [item.split('@')[1] for item in program.lines('frame')[0].split() if item.startswith('PluginButton@')]
        bx, by = (int(v) for v in point[0].split(','))
        # The row of product 5, placed from the button the report gives.
        dx = (list_x + list_w / 2) - (button_x + button_w / 2)
        dy = (list_y + row_h * 5 + row_h / 2) - (button_y + button_h / 2)
        time.sleep(0.5)
        program.click_at(int(bx + dx * sx), int(by + dy * sy))
        sign_in_seen = []

        def switched():
            if program.shows('LoginUI'):
                sign_in_seen.append(True)
            return self.menu_indexes(program) == expected and program.first_page_shown()
        self.assertTrue(program.wait_for(switched, SIGN_IN_S),
                        'the list did not switch to product 5' + program.diagnosis())
        self.assertEqual(sign_in_seen, [], 'the sign-in screen showed' + program.diagnosis())
        self.no_message(program)
        profile = ET.parse(os.path.join(program.home, 'documents', 'user_profile.xml'))
        self.assertEqual(profile.getroot().findtext('LastShowProduct'), '5')
        print('title bar: product 2 -> 5', file=sys.stderr)
        program.stop()
        self.assertEqual(program.sanitizer_report(), '')
        self.assertEqual(program.process.returncode, 0, program.diagnosis())

    def test_products_are_named_on_the_sign_in_list(self):
        self.assertEqual(len(texts_of_products()), 7)

    def test_edition_0(self):
        self.walk_edition(0)

    def test_edition_1(self):
        self.walk_edition(1)

    def test_edition_3(self):
        self.walk_edition(3)

    def test_edition_4(self):
        self.walk_edition(4)

    def test_edition_5(self):
        self.walk_edition(5)

    def test_edition_6(self):
        self.walk_edition(6)


if __name__ == '__main__':
    e2e.run_main()
