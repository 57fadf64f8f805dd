#!/usr/bin/python3
"""Frames and processor share of a still window: with the demo's feeds
paused (GET demo-feeds/pause), the sign-in screen with its caret in the
account field, then signed in the watch-list page's K-line tab and the
market overview, each left alone for `--seconds` once it drew nothing for a
moment (anchor: no frames but the caret's, and next to no processor).
`--time HH:MM` sets the program's clock within the demo's day (default the
demo's own, in trading hours).

Usage: still_frames.py --program build/asan/source/platform/linux/app/stockclient [--seconds 60] [--time 14:00]
"""
import argparse
import json
import os
import sys
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'e2e'))
import e2e_common  # noqa: E402
from signed_in_idle import processor_seconds, count  # noqa: E402

# Once it drew nothing for this long, what a click set going has ended.
QUIET_S = 2
SETTLE_LIMIT_S = 30


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--seconds', type=float, default=60)
    parser.add_argument('--time', help='the program\'s clock within the demo\'s day (HH:MM)')
    args = parser.parse_args()
    e2e_common.PROGRAM = os.path.abspath(args.program)
    world = e2e_common.World()
    program = None

    def demo(word):
        with urllib.request.urlopen('http://127.0.0.1:%d/demo-feeds/%s' % (world.port, word), timeout=60) as reply:
            return json.loads(reply.read().decode())

    def measure(what):
        deadline = time.monotonic() + SETTLE_LIMIT_S
        last = count(program, 'frames')
        while time.monotonic() < deadline:
            time.sleep(QUIET_S + 1.1)
            now = count(program, 'frames')
            if now == last:
                break
            last = now
        frames, pixels = count(program, 'frames'), count(program, 'pixels-shown')
        cpu = processor_seconds(program.process.pid)
        start = time.monotonic()
        time.sleep(args.seconds)
        used = processor_seconds(program.process.pid) - cpu
        elapsed = time.monotonic() - start
        time.sleep(1.1)  # the report is rewritten once a second
        drawn = count(program, 'frames') - frames
        pixels = count(program, 'pixels-shown') - pixels
        print('%s, still: %.2f%% of one core, %.1f frames a minute, %d pixels a frame'
              % (what, 100 * used / elapsed, 60 * drawn / elapsed, pixels // drawn if drawn else 0), flush=True)

    try:
        world.start()
        demo('pause')
        clock = world.clock.split()[0] + ' ' + args.time if args.time else None
        program = e2e_common.Program(world, 'still', clock=clock)
        if not program.find_window() or not program.wait_for(lambda: program.shows('LoginUI'), 30):
            print('no sign-in screen' + program.diagnosis())
            return 1
        program.xdotool('windowfocus', '--sync', program.window)
        program.click_control('loginui.xml', 'CodeEdit')
        program.move_pointer(0, 0)
        measure('the sign-in screen')
        program.sign_in(e2e_common.ACCOUNT, e2e_common.PASSWORD)
        if not program.wait_for(program.first_page_shown, 90):
            print('not signed in' + program.diagnosis())
            return 1
        program.xdotool('windowfocus', '--sync', program.window)
        if not program.wait_for(lambda: program.lines('tabs') and program.click_reported('tabs', 'AnalyseKlineUI'), 30):
            print('no K-line tab' + program.diagnosis())
            return 1
        program.wait_for(lambda: program.lines('analysis') == ['AnalyseKlineUI'], 30)
        program.move_pointer(0, 0)
        measure('the K-line tab')
        if not program.wait_for(lambda: program.click_reported('menu', 1), 30):
            print('no market menu button' + program.diagnosis())
            return 1
        program.wait_for(lambda: program.lines('analysis') == ['MarketUI'], 30)
        program.move_pointer(0, 0)
        measure('the market overview')
        return 0
    finally:
        if program:
            program.stop()
        world.stop()


if __name__ == '__main__':
    sys.exit(main())
