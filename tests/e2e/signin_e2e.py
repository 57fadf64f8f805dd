#!/usr/bin/python3
"""The program end to end under a private Xvfb against the local demo
service (with its RabbitMQ broker): started as scripts/run starts it, the
demo account typed into the sign-in screen with real X input (xdotool), and
then the main frame with its first page; with a wrong password the sign-in
screen's message.

The program is watched through its state report (VC_STATE_REPORT, see
source/platform/linux/StateReport.h): the visible screens, the main frame's
shown page with its analysis screen and the text of every visible message
box, once a second.

Usage: signin_e2e.py --program build/main/source/platform/linux/app/stockclient
"""
import os
import sys
import time
import urllib.request
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
from e2e_common import (ACCOUNT, DESIGN_W, MEDIA, PASSWORD, SIGN_IN_S, WINDOW_S,  # noqa: E402
                        layout_rect, texts_of)

PRODUCT_TITLE = 'Zentrik Valdorim'
WRONG_PASSWORD = 'wrong-pass'
WRONG_PASSWORD_CODE = 9201
FEEDS_QUIET_S = 10  # after sign-out, no feed connects again meanwhile
# The sign-in screen's buttons with the screens they open and the layout of
# the last one's cancel button.
ACCOUNT_DIALOGS = (('ServiceButton', ('MailUI',), 'mailui.xml'),
                   ('ResetButton', ('ResetPasswordUI',), 'resetpasswordui.xml'),
                   ('RegisterButton', ('EULA_UI', 'RegisterUI'), 'registerui.xml'))
# The market page frame's pages open detached windows of types 3 to 8.
MARKET_FIRST_WINDOW = 3
MARKET_WINDOWS = ('MarketIndependentUI', 'MarketBigKIndependentUI', 'MarketBigKIndependentUI',
                  'MarketFutureBigKIndependentUI', 'MarketFutureAfterHoursBigKIndependentUI',
                  'MarketZorvaIndependentUI')
# The sign-out question's text id; the first product's intraday tab, whose
# page and stock list report a failing reply in error boxes of their own.
SIGN_OUT_QUESTION = 1013
INTRADAY_TAB = 'AnalyseVoxaRealtimeChartUI'
# Pages walked before signing out, the broker page (券商) last.
WALKED_PAGES = ((2, 'IndustryPageframeUI'), (3, 'ToplegalPageframeUI'), (31, 'NewsUI'), (32, 'EtfPageframeUI'),
                (33, 'MarketCalendarUI'), (34, 'SettingPageframeUI'), (13, 'PowerVoxaPageframeUI'),
                (4, 'BrokerPageframeUI'))


class SignInEndToEnd(e2e.EndToEnd):
    def test_account_dialogs_open_from_the_sign_in_screen(self):
        # 聯絡客服, 忘記密碼？ and 註冊新帳號 (through the agreement) open their
        # dialogs over the sign-in screen; 取消 closes each again.
        program = self.start_program('dialogs')
        self.open_and_cancel_account_dialogs(program)

    def open_and_cancel_account_dialogs(self, program):
        """Each account button of the sign-in screen opens its dialog (the
        registration through the agreement); 取消 closes it again."""
        for button, screens, layout in ACCOUNT_DIALOGS:
            with self.subTest(button=button):
                program.click_control('loginui.xml', button)
                if screens[0] == 'EULA_UI':
                    self.assertTrue(program.wait_for(lambda: program.shows('EULA_UI'), WINDOW_S),
                                    'no agreement' + program.diagnosis())
                    program.click_control('eulaui.xml', 'OkButton')
                screen = screens[-1]
                self.assertTrue(program.wait_for(lambda: program.shows(screen), WINDOW_S),
                                '%s did not open %s' % (button, screen) + program.diagnosis())
                program.click_control(layout, 'CancelButton')
                self.assertTrue(program.wait_for(lambda: not program.shows(screen) and program.shows('LoginUI'),
                                                 WINDOW_S), '%s did not close' % screen + program.diagnosis())
                print('%s -> %s' % (button, ' -> '.join(screens)), file=sys.stderr)
        self.assertEqual(program.lines('message'), [], program.diagnosis())

    def test_demo_account_reaches_the_main_frame_and_its_first_page(self):
        program = self.start_program('right')
        self.assertEqual(program.window_title(), PRODUCT_TITLE)
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        self.assertEqual(program.lines('message'), [], program.diagnosis())
        # The window's title says what the frame shows: the watch-list page.
        self.assertTrue(program.wait_for(lambda: program.window_title() == PRODUCT_TITLE + ' - 自選股', WINDOW_S),
                        'title %r' % program.window_title() + program.diagnosis())

        # The page shows one analysis screen under its tabs, named as the
        # visible screens name it ("placeholder:" before one not built yet).
        def analysis_shown():
            names = program.lines('analysis')
            return len(names) == 1 and program.shows(names[0])
        self.assertTrue(program.wait_for(analysis_shown, SIGN_IN_S), 'no analysis screen' + program.diagnosis())
        # The menu and the tabs are where a member can click them.
        self.assertTrue(program.lines('menu') and ' 0@' in ' ' + program.lines('menu')[0], program.diagnosis())
        self.assertTrue(program.lines('tabs'), program.diagnosis())

        # A live quote: the first page's current stock with its last match,
        # which came over the stock's feed subscription (the report marks it
        # "feed"), not only from the start-up snapshot. The demo runs on a
        # fixed clock, so the price need not move meanwhile.
        def live_quote():
            codes, quotes = program.lines('code'), program.lines('quote')
            return bool(codes and codes[0] and quotes and quotes[0].endswith(' feed'))
        self.assertTrue(program.wait_for(live_quote, SIGN_IN_S), 'no live quote' + program.diagnosis())

        # The first group's rows are drawn where a member can click them,
        # at the window's first size.
        first = [code for code, _, _ in self.wait_for_rows(program)]
        self.assertEqual(program.lines('code'), [first[0]], program.diagnosis())

        # The group selector's arrow opens the group list over the stock
        # list; its second row is the demo's second group.
        program.click_page_control('viewpageframeui.xml', 'GroupOpenButton')
        time.sleep(0.5)
        left, top, width, _ = layout_rect('viewpageframeui.xml', 'GroupListBox')
        row_h = int(ET.parse(os.path.join(MEDIA, 'viewpageframeui.xml')).find(
            ".//Object[Name='GroupListBox']/Property/ItemHeight").text)
        sx, sy, _, _ = e2e.layout_scales(program.geometry())
        ox, oy = (int(v) for v in program.lines('origin')[0].split())
        program.click_at(int(ox + (left + width / 2) * sx), int(oy + (top + row_h * 1.5) * sy))
        second = self.wait_for_rows(program, unlike=first)
        self.assertTrue(set(code for code, _, _ in second).isdisjoint(first), program.diagnosis())

        # A click on the group's last row picks that stock.
        code, x, y = second[-1]
        program.click_at(x, y)
        self.assertTrue(program.wait_for(lambda: program.lines('code') == [code], SIGN_IN_S),
                        'the clicked row was not picked' + program.diagnosis())

        # Signing out (登出, then 確定) comes back to the sign-in screen; the
        # feeds are closed and stay closed there.
        program.click_control('mainframeui.xml', 'LogoutButton')
        self.assertTrue(program.wait_for(lambda: program.lines('message'), WINDOW_S),
                        'no sign-out question' + program.diagnosis())
        program.click_box_ok()
        back = program.wait_for(lambda: program.shows('LoginUI') and not program.shows('MainFrameUI'), WINDOW_S)
        self.assertTrue(back, 'not back at the sign-in screen' + program.diagnosis())
        connects = program.feed_connects()
        time.sleep(FEEDS_QUIET_S)
        self.assertEqual(program.feed_connects(), connects, 'feeds opened again after sign-out' + program.diagnosis())
        self.assertTrue(program.shows('LoginUI'))

        # The account stands filled in: the password alone signs in again.
        program.type_password(PASSWORD)
        self.wait_for_first_page(program)
        self.wait_for_rows(program)

        # The title bar's look-at button opens the browse screen on the
        # page's stocks in a detached window of its own.
        program.click_control('mainframeui.xml', 'LookAtButton')
        def browsing():
            return any(line.split()[:1] == ['1'] and 'ViewBrowseIndependentUI' in line.split()
                       for line in program.lines('detached'))
        self.assertTrue(program.wait_for(browsing, WINDOW_S), 'no detached browse window' + program.diagnosis())
        program.move_other_windows_below()  # out of the way of the clicks below

        # The "K線" tab opens the K-line screen with five prices; its
        # "TechButton" opens the technical view of the same stock in a
        # detached window of type 10.
        self.assertTrue(program.click_reported('tabs', 'AnalyseKlineUI'), 'no K-line tab' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.lines('analysis') == ['AnalyseKlineUI'], WINDOW_S),
                        'no K-line screen' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.click_reported('buttons', 'TechButton'), WINDOW_S),
                        'no technical-view button' + program.diagnosis())

        def technical():
            return any(line.split()[:1] == ['10'] and 'ViewIndependentTechUI' in line.split()
                       for line in program.lines('detached'))
        self.assertTrue(program.wait_for(technical, WINDOW_S), 'no detached technical view' + program.diagnosis())
        program.move_other_windows_below()

        # Menu button 1 opens the market page frame; its first page is the
        # overview itself, under the index header; neither is a stand-in.
        self.assertTrue(program.click_reported('menu', 1), 'no menu button 1' + program.diagnosis())

        def market_shown():
            return (program.lines('page') == ['MarketPageframeUI'] and program.shows('MarketUI')
                    and program.shows('ViewExponentUI'))
        self.assertTrue(program.wait_for(market_shown, SIGN_IN_S), 'no market page frame' + program.diagnosis())
        # Its second tab is the market K-line screen of the TSE index.
        program.click_page_control('marketpageframeui.xml', 'PageButton1')
        self.assertTrue(program.wait_for(lambda: program.shows('MarketBigKUI'), WINDOW_S),
                        'no market K-line page' + program.diagnosis())

        # Signing out with it open closes it and keeps the program running.
        program.click_control('mainframeui.xml', 'LogoutButton')
        self.assertTrue(program.wait_for(lambda: program.lines('message'), WINDOW_S),
                        'no sign-out question' + program.diagnosis())
        program.click_box_ok()
        back = program.wait_for(lambda: program.shows('LoginUI') and not program.lines('detached'), WINDOW_S)
        self.assertTrue(back, 'the detached window outlived the sign-out' + program.diagnosis())
        self.assertIsNone(program.process.poll(), program.diagnosis())

    def test_signing_in_again_after_pages_and_detached_windows(self):
        # A long session: pages walked, each kind of detached window opened
        # and closed by the member; then signed out from the broker page and
        # in again with the password and Return. The member lands on the main
        # frame (the data token was fetched: nothing of it is asked without
        # one), and the sign-in screen still opens its dialogs afterwards.
        program = self.start_program('again')
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        self.wait_for_rows(program)

        def open_and_close(kind, screen, press):
            press()
            self.assertTrue(program.wait_for(lambda: program.detached(kind, screen), WINDOW_S),
                            'no detached window %d %s' % (kind, screen) + program.diagnosis())
            program.close_other_windows()
            self.assertTrue(program.wait_for(lambda: not program.lines('detached') and not program.other_windows(),
                                             WINDOW_S), 'detached window %d did not close' % kind + program.diagnosis())
            print('detached %d %s opened and closed' % (kind, screen), file=sys.stderr)

        open_and_close(1, 'ViewBrowseIndependentUI', lambda: program.click_control('mainframeui.xml', 'LookAtButton'))
        open_and_close(2, 'ViewIndependentBlockUI', lambda: program.click_reported('frame', 'ExitButton'))
        self.assertTrue(program.click_reported('tabs', 'AnalyseKlineUI'), 'no K-line tab' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.lines('analysis') == ['AnalyseKlineUI'], WINDOW_S),
                        'no K-line screen' + program.diagnosis())
        open_and_close(10, 'ViewIndependentTechUI',
                       lambda: program.wait_for(lambda: program.click_reported('buttons', 'TechButton'), WINDOW_S))

        # The market page frame's six pages, each in a window of its own.
        self.assertTrue(program.click_reported('menu', 1), 'no menu button 1' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.lines('page') == ['MarketPageframeUI'], SIGN_IN_S),
                        'no market page frame' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.window_title() == PRODUCT_TITLE + ' - 大盤', WINDOW_S),
                        'title %r' % program.window_title() + program.diagnosis())
        for page, screen in enumerate(MARKET_WINDOWS):
            program.click_page_control('marketpageframeui.xml', 'PageButton%d' % page)
            open_and_close(MARKET_FIRST_WINDOW + page, screen,
                           lambda: program.click_page_control('marketpageframeui.xml', 'ViewButton'))

        # More pages, the broker page last: the sign-out starts there.
        for menu, page in WALKED_PAGES:
            self.assertTrue(program.wait_for(lambda: program.click_reported('menu', menu), WINDOW_S),
                            'no menu button %d' % menu + program.diagnosis())
            self.assertTrue(program.wait_for(lambda: program.lines('page') == [page], SIGN_IN_S),
                            'menu %d did not open %s' % (menu, page) + program.diagnosis())
        self.assertEqual(program.lines('message'), [], program.diagnosis())

        def sign_out():
            program.click_control('mainframeui.xml', 'LogoutButton')
            self.assertTrue(program.wait_for(lambda: program.lines('message'), WINDOW_S),
                            'no sign-out question' + program.diagnosis())
            program.click_box_ok()
            self.assertTrue(program.wait_for(lambda: program.shows('LoginUI') and not program.shows('MainFrameUI'),
                                             WINDOW_S), 'not back at the sign-in screen' + program.diagnosis())

        sign_out()
        program.type_password(PASSWORD)
        self.wait_for_first_page(program)
        self.wait_for_rows(program)

        # Signed out once more, the sign-in screen's buttons open their
        # dialogs.
        sign_out()
        self.open_and_cancel_account_dialogs(program)

    def test_error_boxes_over_the_sign_out_question_close_by_escape(self):
        # The question opens, then the failing replies' error boxes come over
        # it: Escape closes them (the page under them must not take it) and
        # the question's own 確定 then signs out.
        program = self.start_program('stacked')
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        self.assertTrue(program.wait_for(lambda: program.lines('tabs'), SIGN_IN_S), program.diagnosis())
        question = texts_of(SIGN_OUT_QUESTION)
        self.assertTrue(question)

        def fault(path):
            urllib.request.urlopen('http://127.0.0.1:%d/demo-faults/%s' % (self.world.port, path), timeout=10).read()

        def asked():
            return any(m in question for m in program.lines('message'))

        def errors():
            return [m for m in program.lines('message') if m not in question]

        # The strategy replies and the trade details are told once a run of
        # failures and asked again with a backoff: their boxes come before
        # the question.
        fault('keep/voxaApi/empty')
        fault('keep/nydra2-api/api/stock/matchDetailsTag/status500')
        # The demo serves the file's later tests too: a failure here must not
        # leave them the kept fault.
        self.addCleanup(fault, 'clear')
        self.assertTrue(program.wait_for(lambda: program.click_reported('tabs', INTRADAY_TAB), WINDOW_S))
        self.assertTrue(program.wait_for(errors, WINDOW_S), 'no error box' + program.diagnosis())
        # The errors so far closed (by a click on their lone 確定, centred on
        # the box), the question asked. The failing replies keep coming: one
        # that lands once the question is up puts its box over it, and is
        # closed the same way until the question shows alone.
        left, top, width, height = layout_rect('messageboxui.xml', 'OkButton')
        deadline = time.monotonic() + SIGN_IN_S
        while not (asked() and not errors()) and time.monotonic() < deadline:
            if errors():
                program.click_design(DESIGN_W / 2, top + height / 2)
            elif not asked():
                program.click_control('mainframeui.xml', 'LogoutButton')
            time.sleep(1)
        self.assertTrue(asked() and not errors(), 'no sign-out question alone' + program.diagnosis())
        # The page asks the estimated volume once a minute in the session: the
        # first of those failing from now on is told over the question.
        fault('keep/nydra2-api/api/strategy/estimate/volume/status500')
        self.assertTrue(program.wait_for(errors, SIGN_IN_S), 'no error box over the question' + program.diagnosis())
        fault('clear')
        for _ in range(10):
            if not errors():
                break
            count = len(program.lines('message'))
            program.xdotool('key', 'Escape')
            program.wait_for(lambda: len(program.lines('message')) < count, 5)
        self.assertEqual(errors(), [], 'Escape did not close the error boxes' + program.diagnosis())
        self.assertTrue(asked(), 'the question went with the error boxes' + program.diagnosis())
        # The question's 確定 (left of its two buttons) signs out.
        program.click_design(left + width / 2, top + height / 2)
        self.assertTrue(program.wait_for(lambda: program.shows('LoginUI') and not program.shows('MainFrameUI'),
                                         WINDOW_S), 'not back at the sign-in screen' + program.diagnosis())

    def test_the_settings_example_signs_in_to_the_demo(self):
        # The README's recipe: the example settings copied as they stand (but
        # for the demo's port, which here is not 8080) sign in to the demo.
        with open(os.path.join(MEDIA, 'settings.example.xml'), encoding='utf-8') as f:
            example = f.read().replace('127.0.0.1:8080', '127.0.0.1:%d' % self.world.port)
        path = os.path.join(self.world.work, 'example_settings.xml')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(example)
        program = e2e.Program(self.world, 'example', settings=path)
        self.addCleanup(program.stop)
        self.assertTrue(program.find_window(), 'no program window' + program.diagnosis())
        self.assertTrue(program.wait_for(lambda: program.shows('LoginUI'), e2e.START_S),
                        'the sign-in screen did not show' + program.diagnosis())
        program.sign_in(ACCOUNT, PASSWORD)
        self.wait_for_first_page(program)
        self.assertEqual(program.lines('message'), [], program.diagnosis())

    def test_wrong_password_shows_the_message(self):
        program = self.start_program('wrong')
        program.sign_in(ACCOUNT, WRONG_PASSWORD)
        wordings = texts_of(WRONG_PASSWORD_CODE)
        self.assertTrue(wordings)

        def refused():
            return any('(%d)' % WRONG_PASSWORD_CODE in m and any(w in m for w in wordings)
                       for m in program.lines('message'))
        self.assertTrue(program.wait_for(refused, SIGN_IN_S), 'no refusal message' + program.diagnosis())
        self.assertTrue(program.shows('LoginUI'))
        self.assertFalse(program.shows('MainFrameUI'))
        for m in program.lines('message'):
            self.assertNotIn(WRONG_PASSWORD, m)

        # Once the message is closed, the right password and a click on 登入
        # (not Return) sign in.
        program.click_box_ok()
        self.assertTrue(program.wait_for(lambda: not program.lines('message'), WINDOW_S),
                        'the message did not close' + program.diagnosis())
        program.click_control('loginui.xml', 'ClearButton1')
        program.click_control('loginui.xml', 'CodeEdit')
        time.sleep(0.3)
        program.xdotool('type', '--delay', '40', PASSWORD, timeout=30)
        program.click_control('loginui.xml', 'ConfirmButton')
        self.wait_for_first_page(program)


if __name__ == '__main__':
    e2e.run_main()
