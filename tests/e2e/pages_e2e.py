#!/usr/bin/python3
"""The program's pages end to end, as a member reaches them with real X input
(xdotool) after one sign-in with the demo account: the watch-list page's
analysis tabs, an emerging-board stock picked through the search dialog, the
add-to-groups dialog, the market page frame's K-line pages with their own
windows, the stock-futures list and the market calendar's intraday tab.

The program signs in to one product (edition 2): its sign-in screen fixes the
product and the title bar's product list takes no clicks, so the tabs and
pages of the other editions (the calculator of edition 6, the ZW futures page
of edition 5) are not reached here.

Each screen is checked on the state report (VC_STATE_REPORT, see
source/platform/linux/StateReport.h): shown by its own class, not a stand-in,
with no message box. The tests run in order on one program.

Usage: pages_e2e.py --program build/asan/source/platform/linux/app/stockclient
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
from e2e_common import (MEDIA, SIGN_IN_S, WINDOW_S,  # noqa: E402
                        layout_rect)

# A screen's first data comes within this (its layout loads at once).
SCREEN_S = 45

# The watch-list tabs of a listed stock in every edition, by caption.
LISTED_TABS = (('走勢', 'AnalyseVoxaRealtimeChartUI'), ('歸納', 'AnalyseVoxaInductionUI'), ('波段', 'AnalyseVoxaWavebandUI'), ('K線', 'AnalyseKlineUI'), ('價量', 'AnalysePriceUI'), ('河流圖', 'AnalyseFluidUI'),
               ('融資券', 'AnalyseMarginUI'), ('當沖', 'AnalyseDaytradeUI'), ('主力', 'AnalyseMainforceUI'),
               ('籌碼', 'AnalyseChipsUI'), ('法人', 'AnalyseLegalUI'), ('財報', 'AnalyseReportUI'),
               ('董監', 'AnalyseSupervisorUI'), ('股權', 'AnalyseShareholderUI'))
# An emerging-board stock and its own chart tabs.
EMERGING_CODE = '7402'
EMERGING_TABS = (('走勢', 'AnalyseUnlistedChartUI'), ('K線', 'AnalyseUnlistedKlineUI'))
# The main frame's menu button of the market calendar, whose tabs hold the
# intraday chart page in every edition.
CALENDAR_MENU = 33


def layout_property(layout, name, key):
    tree = ET.parse(os.path.join(MEDIA, layout))
    for obj in tree.iter('Object'):
        if obj.findtext('Name') == name:
            return obj.find('Property').findtext(key)
    raise KeyError(name)


def tab_caption(class_name):
    """The caption of the watch-list page's tab that opens a class (the tab
    buttons name their screen in their hint)."""
    tree = ET.parse(os.path.join(MEDIA, 'viewpageframeui.xml'))
    for obj in tree.iter('Object'):
        prop = obj.find('Property')
        if prop is not None and prop.findtext('Hint') == class_name:
            return prop.findtext('Caption')
    return None


class PagesEndToEnd(e2e.SignedInEndToEnd):
    program_name = 'pages'

    def setUp(self):
        self.assertIsNone(self.program.process.poll(), 'the program ended' + self.program.diagnosis())

    # Helpers.

    def expect(self, condition, what, seconds=SCREEN_S):
        self.assertTrue(self.program.wait_for(condition, seconds), what + self.program.diagnosis())

    def no_message(self):
        self.assertEqual(self.program.lines('message'), [], self.program.diagnosis())

    def scales(self):
        return e2e.layout_scales(self.program.geometry())[:2]

    def open_watch_list(self):
        """Menu button 0: the watch-list page with its rows drawn."""
        p = self.program
        self.expect(lambda: p.click_reported('menu', 0), 'no menu button 0', WINDOW_S)
        self.expect(p.first_page_shown, 'no watch-list page', SIGN_IN_S)
        self.expect(lambda: p.rows() and p.lines('tabs'), 'no rows or tabs on the watch-list page', SIGN_IN_S)

    def open_tab(self, caption, class_name):
        """A click on the watch-list tab of that caption shows its screen."""
        p = self.program
        self.assertEqual(tab_caption(class_name), caption)
        self.expect(lambda: p.click_reported('tabs', class_name), 'no "%s" tab' % caption)
        self.expect(lambda: p.lines('analysis') == [class_name] and p.shows(class_name),
                    '"%s" did not show %s' % (caption, class_name))
        self.no_message()
        print('"%s" -> %s' % (caption, class_name), file=sys.stderr)

    def close_with_escape(self, screen):
        """Escape closes a dialog; a question it asks first is answered 確定."""
        p = self.program
        p.xdotool('windowfocus', '--sync', p.window)
        p.xdotool('key', 'Escape')
        self.expect(lambda: not p.shows(screen) or p.lines('message'), '%s did not answer Escape' % screen)
        if p.shows(screen):
            p.click_box_ok()
        self.expect(lambda: not p.shows(screen) and not p.lines('message'), '%s did not close' % screen)

    def open_market_page(self, button, screen):
        p = self.program
        p.click_page_control('marketpageframeui.xml', button)
        self.expect(lambda: p.lines('analysis') == [screen] and p.shows(screen),
                    '%s did not show %s' % (button, screen))

    # The tests, in order.

    def test_1_listed_stock_tabs(self):
        self.open_watch_list()
        for caption, class_name in LISTED_TABS:
            with self.subTest(tab=caption):
                self.open_tab(caption, class_name)

    def test_1a_detail_page(self):
        # The K-line tab's detail button opens the stock's detail page in
        # place of the watch-list page.
        p = self.program
        self.open_watch_list()
        self.open_tab('K線', 'AnalyseKlineUI')
        self.expect(lambda: p.click_reported('buttons', 'DetailButton'), 'no "DetailButton" on the K-line tab',
                    WINDOW_S)
        self.expect(lambda: p.lines('page') == ['ViewDetailUI'] and p.shows('ViewDetailUI'),
                    '"DetailButton" did not open ViewDetailUI')
        self.no_message()
        print('"K線" DetailButton -> ViewDetailUI', file=sys.stderr)

    def test_2_add_stock_and_search(self):
        p = self.program
        self.open_watch_list()
        # The "＋" left of the first tab opens the add-to-groups dialog for the
        # page's stock; the page moves it there, so it is found from the
        # leftmost tab the report places.
        tabs = [item.split('@') for item in p.lines('tabs')[0].split()]
        x, y = min((int(point.split(',')[0]), int(point.split(',')[1])) for _, point in tabs)
        _, _, tab_w, _ = layout_rect('viewpageframeui.xml', 'PageButton0')
        _, _, plus_w, _ = layout_rect('viewpageframeui.xml', 'PlusButton')
        p.click_at(int(x - (tab_w / 2 + plus_w) * self.scales()[0]), y)
        self.expect(lambda: p.shows('AddStockUI'), 'the "＋" button did not open AddStockUI')
        self.no_message()
        print('"＋" -> AddStockUI', file=sys.stderr)
        p.click_control('addstockui.xml', 'CancelButton')
        self.expect(lambda: not p.shows('AddStockUI'), 'AddStockUI did not close')

        # The title bar's search opens the search dialog; a code typed and
        # Return show that stock on the page.
        self.expect(lambda: p.click_reported('frame', 'SearchButton'), 'no search button', WINDOW_S)
        self.expect(lambda: p.shows('SearchUI'), '"SearchButton" did not open SearchUI')
        print('"搜尋" -> SearchUI', file=sys.stderr)
        p.xdotool('windowfocus', '--sync', p.window)
        p.click_control('searchui.xml', 'StockEdit')
        p.xdotool('type', '--delay', '40', EMERGING_CODE, timeout=30)
        p.xdotool('key', 'Return')
        self.expect(lambda: not p.shows('SearchUI') and p.lines('code') == [EMERGING_CODE],
                    'the searched stock was not shown')
        # An emerging-board stock: its own chart tabs.
        for caption, class_name in EMERGING_TABS:
            with self.subTest(tab=caption):
                self.open_tab(caption, class_name)

        # The stock now heads the search history; its row's "＋ 自選" opens
        # the add-to-groups dialog over the search dialog.
        self.expect(lambda: p.click_reported('frame', 'SearchButton'), 'no search button', WINDOW_S)
        self.expect(lambda: p.shows('SearchUI'), '"SearchButton" did not open SearchUI again')
        p.click_control('searchui.xml', 'AddPanel')
        self.expect(lambda: p.shows('AddStockUI') and p.shows('SearchUI'),
                    'the history row did not open AddStockUI')
        self.no_message()
        print('search-history row "＋ 自選" -> AddStockUI', file=sys.stderr)
        p.click_control('addstockui.xml', 'CancelButton')
        self.expect(lambda: not p.shows('AddStockUI') and p.shows('SearchUI'), 'AddStockUI did not close')
        # A click beside the dialog's board closes it.
        left, top, _, _ = layout_rect('searchui.xml', 'BoardPanel')
        p.click_design(left / 2, top / 2)
        self.expect(lambda: not p.shows('SearchUI'), 'SearchUI did not close')
        self.assertEqual(p.lines('code'), [EMERGING_CODE], p.diagnosis())

        # The group selector's edit button opens the group editor. Escape
        # closes it, after asking whether to drop what would be written (the
        # demo's groups are numbered so that the editor would renumber them).
        p.click_page_control('viewpageframeui.xml', 'EditButton')
        self.expect(lambda: p.shows('GroupEditUI'), '"EditButton" did not open GroupEditUI')
        self.no_message()
        print('"EditButton" -> GroupEditUI', file=sys.stderr)
        self.close_with_escape('GroupEditUI')

        # The title bar's detach button opens the tile grid of the member's
        # groups in a window of its own (detached type 2).
        self.expect(lambda: p.click_reported('frame', 'ExitButton'), 'no detach button', WINDOW_S)

        def tile_grid():
            return any(line.split()[:1] == ['2'] and 'ViewIndependentBlockUI' in line.split()
                       for line in p.lines('detached'))
        self.expect(tile_grid, 'no detached tile grid')
        self.no_message()
        print('"ExitButton" -> ViewIndependentBlockUI', file=sys.stderr)
        p.move_other_windows_below()

    def test_3_market_pages(self):
        p = self.program
        self.expect(lambda: p.click_reported('menu', 1), 'no menu button 1', WINDOW_S)
        self.expect(lambda: p.lines('page') == ['MarketPageframeUI'] and p.lines('analysis') == ['MarketUI'],
                    'no market page frame with its overview', SIGN_IN_S)

        # The OTC K-line page: a sub-chart kind and the enlarged intraday view.
        self.open_market_page('PageButton2', 'MarketBigKUI')
        self.expect(lambda: p.click_reported('buttons', 'FuncButton1'), 'no KD sub-chart button')
        self.expect(lambda: p.click_reported('buttons', 'FullRealButton0'), 'no intraday-view button')

        def intraday():
            names = [item.split('@')[0] for line in p.lines('buttons')[:1] for item in line.split()]
            return 'NormalButton' in names and 'FullRealButton0' not in names
        self.expect(intraday, 'the intraday view did not open')
        self.assertTrue(p.shows('MarketBigKUI'))
        self.no_message()
        self.expect(lambda: p.click_reported('buttons', 'NormalButton'), 'no way back from the intraday view')
        print('market page 2 -> MarketBigKUI (KD sub-chart, intraday view)', file=sys.stderr)

        # The two TXF K-line pages, each in a window of its own as well.
        for button, screen, kind, detached in (('PageButton3', 'MarketFutureBigKUI', 6,
                                                'MarketFutureBigKIndependentUI'),
                                               ('PageButton4', 'MarketFutureAfterHoursBigKUI', 7,
                                                'MarketFutureAfterHoursBigKIndependentUI')):
            with self.subTest(page=screen):
                self.open_market_page(button, screen)
                self.no_message()
                p.click_page_control('marketpageframeui.xml', 'ViewButton')
                self.expect(lambda: p.detached(kind, detached), 'no detached window %d' % kind, WINDOW_S)
                p.move_other_windows_below()
                print('market %s -> %s; ViewButton -> detached %d %s' % (button, screen, kind, detached),
                      file=sys.stderr)

        # The Zorva page shows the selected index's induction summary beside
        # its column, with its chart data come in.
        self.open_market_page('PageButton5', 'MarketZorvaUI')
        self.expect(lambda: p.shows('MarketInductionUI'), 'the Zorva page shows no index summary', SIGN_IN_S)
        self.no_message()
        # A click low in the index column, on the TXF row, shows TXF's summary.
        height = int(p.geometry()['HEIGHT'])
        self.assertTrue(p.press_until(lambda: p.click_at(60, height - 80), lambda: p.shows('MarketTxfInductionUI'),
                                      SIGN_IN_S), 'a click on the TXF row did not show its summary')
        self.no_message()
        print('market PageButton5 -> MarketZorvaUI with MarketInductionUI; TXF row -> MarketTxfInductionUI',
              file=sys.stderr)

        # The overview's futures "更多" opens the stock-futures list page.
        self.open_market_page('PageButton0', 'MarketUI')
        self.expect(lambda: p.click_reported('buttons', 'ViewFutureButton'), 'no futures button on the overview')
        self.expect(lambda: p.lines('page') == ['FuturesUI'] and p.shows('FuturesUI'),
                    'the futures button did not open FuturesUI')
        self.no_message()
        print('overview ViewFutureButton -> FuturesUI', file=sys.stderr)

    def test_4_market_calendar_intraday(self):
        p = self.program
        self.assertEqual(layout_property('mainframeui.xml', 'MenuButton%d' % CALENDAR_MENU, 'Caption'), '行事曆')
        self.expect(lambda: p.click_reported('menu', CALENDAR_MENU), 'no menu button 33', WINDOW_S)
        self.expect(lambda: p.lines('page') == ['MarketCalendarUI'] and p.lines('tabs'), 'no market calendar page')
        self.open_tab('走勢', 'AnalyseRealtimeChartUI')
        # The calendar shows the page's "AddButton" on the strip under its
        # list: every listed code of the page into groups in one dialog.
        # The strip sits on the main window's bottom bar.
        left, _, width, _ = layout_rect('marketcalendarui.xml', 'AddButton')
        _, _, _, strip_h = layout_rect('marketcalendarui.xml', 'AddPanel')
        _, bar_top, _, _ = layout_rect('mainframeui.xml', 'BottomPanel')
        ox, _ = (int(v) for v in p.lines('origin')[0].split())
        sx, sy = self.scales()
        p.click_at(int(ox + (left + width / 2) * sx), int((bar_top - strip_h / 2) * sy))
        self.expect(lambda: p.shows('AddStockBatchUI'), '"AddButton" did not open AddStockBatchUI')
        self.no_message()
        print('calendar "AddButton" -> AddStockBatchUI', file=sys.stderr)
        self.close_with_escape('AddStockBatchUI')

    def test_5_institutional_pages(self):
        # Menu button 3 opens the institutional-investor page frame; its
        # second page button shows the rankings.
        p = self.program
        self.expect(lambda: p.click_reported('menu', 3), 'no menu button 3', WINDOW_S)
        self.expect(lambda: p.lines('page') == ['ToplegalPageframeUI'], 'no institutional page frame')
        self.expect(lambda: p.shows('ToplegalChipsUI'), 'the frame did not open on its futures chips page')
        p.click_page_control('ToplegalPageframeUI.xml', 'PageButton1')
        self.expect(lambda: p.shows('TopLegalUI'), 'PageButton1 did not show TopLegalUI')
        self.no_message()
        print('menu 3 -> ToplegalPageframeUI, PageButton1 -> TopLegalUI', file=sys.stderr)

    def test_6_voxa_pages(self):
        # The strategy menu buttons of edition 2 open the Voxa page frames.
        p = self.program
        for menu, page in ((13, 'PowerVoxaPageframeUI'), (14, 'PoolVoxaPageframeUI'),
                           (29, 'ConditionVoxaPageframeUI'), (30, 'ConbineVOXAPageframeUI')):
            with self.subTest(page=page):
                self.expect(lambda: p.click_reported('menu', menu), 'no menu button %d' % menu, WINDOW_S)
                self.expect(lambda: p.lines('page') == [page] and p.shows(page), 'menu %d did not open %s' % (menu, page))
                self.no_message()
                print('menu %d -> %s' % (menu, page), file=sys.stderr)

    def test_7_industry_page(self):
        # Menu button 2 opens the industry page in every edition.
        p = self.program
        self.expect(lambda: p.click_reported('menu', 2), 'no menu button 2', WINDOW_S)
        self.expect(lambda: p.lines('page') == ['IndustryPageframeUI'] and p.shows('IndustryPageframeUI'),
                    'menu 2 did not open IndustryPageframeUI')
        self.no_message()
        print('menu 2 -> IndustryPageframeUI', file=sys.stderr)

    def test_8_broker_news_etf_and_settings_pages(self):
        # Menu button 4 opens the broker page with its branch chart, 31 the
        # news lists, 32 the ETF page and 34 the settings page on its
        # password tab.
        p = self.program
        for menu, page, screen in ((4, 'BrokerPageframeUI', 'AnalyseBrokerUI'),
                                   (31, 'NewsUI', 'NewsUI'),
                                   (32, 'EtfPageframeUI', 'EtfPageframeUI'),
                                   (34, 'SettingPageframeUI', 'ChangePasswordUI')):
            with self.subTest(page=page):
                self.expect(lambda: p.click_reported('menu', menu), 'no menu button %d' % menu, WINDOW_S)
                self.expect(lambda: p.lines('page') == [page] and p.shows(page) and p.shows(screen),
                            'menu %d did not open %s with %s' % (menu, page, screen))
                self.no_message()
                print('menu %d -> %s, %s' % (menu, page, screen), file=sys.stderr)

    def test_9_clean_exit(self):
        """The program ends on its own shut-down with every screen above
        visited, without a sanitizer report."""
        p = self.program
        p.stop()
        self.assertEqual(p.sanitizer_report(), '')
        self.assertEqual(p.process.returncode, 0, p.diagnosis())


if __name__ == '__main__':
    e2e.run_main()
