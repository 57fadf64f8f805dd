#!/usr/bin/python3
"""A still window draws no frames: signed in with the demo account, the
program draws a frame only when what it shows changes. With the demo's feeds
paused (GET demo-feeds/pause) the watch-list page, its K-line tab, a
message box over it and the market overview are held still for a while and
the frames the main window drew are counted on the state report's `frames`
line; with the feeds running again the frames must stay near the feed's
rounds (one change a second). Signed out, the sign-in screen's blinking caret
gives the window only its own tiles (`pixels-shown`).

Counts frames, not time or processor load, so a busy machine does not
change the outcome.

Usage: idle_e2e.py --program build/asan/source/platform/linux/app/stockclient
"""
import json
import os
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
from e2e_common import SIGN_IN_S, WINDOW_S  # noqa: E402

# How long a page is held still, and the frames it may draw meanwhile (a
# timer of a screen may ask the service again and draw what came back).
STILL_S = 10
STILL_FRAMES = 4
# A still page is counted once what a click or a pause set going has ended
# (fades, replies in flight): once the window drew nothing for QUIET_S, which
# a starved program's late replies may put off, for SETTLE_LIMIT_S at most.
QUIET_S = 2
SETTLE_LIMIT_S = 90
# Time for the feeds' rounds to come again after a resume before counting.
SETTLE_S = 3
# With the feeds running: frames beyond one per round that may come of other
# changes.
FEED_EXTRA_FRAMES = 6
# A caret's frame shows the boxes of the tiles (32 pixels a side) its line
# crosses: a few, against the window's thousand.
CARET_PIXELS = 4 * 32 * 4 * 32
# A paint that marks a redraw reports it (see graphics/display/Redraw.h).
PAINT_MARK_REPORT = 'a redraw was marked while painting'


class IdleEndToEnd(e2e.SignedInEndToEnd):
    program_name = 'idle'
    # After the close of the demo's day: in trading hours the K-line tab
    # asks for its bars again every minute, with the busy indicator turning
    # meanwhile, which is a change and not rest.
    program_time = '14:00'

    def tearDown(self):
        self.demo('resume')

    def demo(self, word):
        with urllib.request.urlopen('http://127.0.0.1:%d/demo-feeds/%s' % (self.world.port, word),
                                    timeout=60) as reply:
            return json.loads(reply.read().decode())

    def frames(self):
        """The frames the main window drew, from a report written after
        this call (the report is rewritten about once a second)."""
        p = self.program

        def written():
            try:
                return os.stat(p.report).st_mtime_ns
            except OSError:
                return 0
        before = written()
        self.assertTrue(p.wait_for(lambda: written() != before, WINDOW_S), 'no fresh state report' + p.diagnosis())
        lines = p.lines('frames')
        self.assertTrue(lines, 'no frames line' + p.diagnosis())
        return int(lines[0])

    def pixels_shown(self):
        lines = self.program.lines('pixels-shown')
        self.assertTrue(lines, 'no pixels-shown line' + self.program.diagnosis())
        return int(lines[0])

    def expect(self, condition, what, seconds=WINDOW_S):
        self.assertTrue(self.program.wait_for(condition, seconds), what + self.program.diagnosis())

    def paint_mark_reports(self):
        with open(os.path.join(self.program.home, 'program.log'), encoding='utf-8', errors='replace') as f:
            return [line for line in f if PAINT_MARK_REPORT in line]

    def settle(self, what):
        """Waits until the window draws nothing for QUIET_S and returns its
        frame count then; a window that never rests fails here."""
        deadline = time.monotonic() + SETTLE_LIMIT_S
        last = self.frames()
        while True:
            time.sleep(QUIET_S)
            now = self.frames()
            if now == last:
                return now
            self.assertLess(time.monotonic(), deadline, '%s never drew nothing for %d s in %d s'
                            % (what, QUIET_S, SETTLE_LIMIT_S) + self.program.diagnosis())
            last = now

    def assert_still(self, what):
        """With the feeds paused, the window draws at most a few frames
        while nothing happens."""
        self.demo('pause')
        first = self.settle(what)
        time.sleep(STILL_S)
        drawn = self.frames() - first
        print('%s, still for %d s: %d frames' % (what, STILL_S, drawn), file=sys.stderr)
        self.assertLessEqual(drawn, STILL_FRAMES, '%s drew %d frames in %d s while still' % (what, drawn, STILL_S)
                             + self.program.diagnosis())

    def test_1_watch_list_page(self):
        p = self.program
        self.expect(lambda: p.rows() and p.lines('tabs'), 'no rows or tabs on the watch-list page', SIGN_IN_S)
        self.assert_still('the watch-list page')

    def test_2_feed_changes(self):
        """With the feeds running the window draws about once per round."""
        self.demo('resume')
        time.sleep(SETTLE_S)
        rounds = self.demo('state')['rounds']
        first = self.frames()
        time.sleep(STILL_S)
        drawn = self.frames() - first
        rounds = self.demo('state')['rounds'] - rounds
        print('the watch-list page with the feeds running for %d s: %d rounds, %d frames' % (STILL_S, rounds, drawn),
              file=sys.stderr)
        self.assertGreater(rounds, 0)
        self.assertLessEqual(drawn, rounds + FEED_EXTRA_FRAMES, self.program.diagnosis())

    def test_3_kline_tab(self):
        p = self.program
        self.expect(lambda: p.click_reported('tabs', 'AnalyseKlineUI'), 'no K-line tab')
        self.expect(lambda: p.lines('analysis') == ['AnalyseKlineUI'] and p.shows('AnalyseKlineUI'),
                    'the K-line tab did not show its screen', SIGN_IN_S)
        self.assert_still('the K-line tab')

    def test_4_message_box(self):
        p = self.program
        p.click_control('mainframeui.xml', 'LogoutButton')
        self.expect(lambda: p.lines('message'), 'no sign-out question')
        self.assert_still('a message box')
        p.click_control('messageboxui.xml', 'CancelButton')
        self.expect(lambda: not p.lines('message') and p.shows('MainFrameUI'), 'the question did not close')

    def test_5_market_overview(self):
        """The market page's overview fills its lists again every second
        from what it holds: the same cells are no frame."""
        p = self.program
        self.expect(lambda: p.click_reported('menu', 1), 'no market menu button')
        self.expect(lambda: p.lines('analysis') == ['MarketUI'] and p.shows('MarketUI'),
                    'the market menu did not show its overview', SIGN_IN_S)
        self.assert_still('the market overview')

    def test_6_sign_in_screen_caret(self):
        """Signed out, the sign-in screen's edit holds a blinking caret: its
        frames give the window the caret's few tiles, not the window."""
        p = self.program
        p.click_control('mainframeui.xml', 'LogoutButton')
        self.expect(lambda: p.lines('message'), 'no sign-out question')
        p.click_box_ok()
        self.expect(lambda: p.shows('LoginUI') and not p.shows('MainFrameUI'), 'not back at the sign-in screen')
        p.xdotool('windowfocus', '--sync', p.window)
        p.click_control('loginui.xml', 'CodeEdit')
        p.move_pointer(0, 0)
        time.sleep(QUIET_S)
        first, shown = self.frames(), self.pixels_shown()
        time.sleep(STILL_S)
        drawn, shown = self.frames() - first, self.pixels_shown() - shown
        print('the sign-in screen, still for %d s: %d frames, %d pixels shown' % (STILL_S, drawn, shown),
              file=sys.stderr)
        self.assertGreater(drawn, 0, 'the caret did not blink' + p.diagnosis())
        self.assertLessEqual(shown, drawn * CARET_PIXELS, 'the caret frames gave the window %d pixels each'
                             % (shown // drawn) + p.diagnosis())

    def test_7_no_redraw_marked_while_painting(self):
        self.assertEqual(self.paint_mark_reports(), [], self.program.diagnosis())


if __name__ == '__main__':
    e2e.run_main()
