#!/usr/bin/python3
"""The signed-in program left alone with its window focused, against the
demo service with its feeds live: processor share and frames drawn over
60 s (anchor: under 5% of one core; frames only when something changed).
Starts its own Xvfb and demo service the way the end-to-end test does, signs
in with the demo account, waits for a live quote, gives the window the focus
and then measures. `--edition N` signs in to that product (its first page);
VC_E2E_WINDOW=1920x1080 sets the window's size, as for the end-to-end tests.

Usage: signed_in_idle.py --program build/main/source/platform/linux/app/stockclient [--seconds 60] [--edition N]
"""
import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'e2e'))
import e2e_common  # noqa: E402


def processor_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    # utime and stime are the 12th and 13th fields after the command.
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def count(program, key):
    lines = program.lines(key)
    return int(lines[0]) if lines else -1


def frames(program):
    return count(program, 'frames')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--seconds', type=float, default=60)
    parser.add_argument('--edition', type=int, help='the product signed in to (the settings\' SignInEdition)')
    args = parser.parse_args()
    e2e_common.PROGRAM = os.path.abspath(args.program)
    world = e2e_common.World()
    program = None
    try:
        world.start()
        settings = world.settings_with(SignInEdition=str(args.edition)) if args.edition is not None else None
        program = e2e_common.Program(world, 'idle', settings=settings)
        if not program.find_window() or not program.wait_for(lambda: program.shows('LoginUI'), 30):
            print('no sign-in screen' + program.diagnosis())
            return 1
        program.sign_in(e2e_common.ACCOUNT, e2e_common.PASSWORD)

        def live_quote():
            quotes = program.lines('quote')
            return bool(quotes and quotes[0].endswith(' feed'))
        if not program.wait_for(live_quote, 90):
            print('no live quote' + program.diagnosis())
            return 1
        program.xdotool('windowfocus', '--sync', program.window)
        # Away from the window's controls, so nothing stays hovered.
        program.xdotool('mousemove', '0', '0')
        time.sleep(3)
        frames_before = frames(program)
        turns_before = count(program, 'turns')
        pixels_before = count(program, 'pixels-shown')
        cpu_before = processor_seconds(program.process.pid)
        start = time.monotonic()
        time.sleep(args.seconds)
        used = processor_seconds(program.process.pid) - cpu_before
        elapsed = time.monotonic() - start
        time.sleep(1.1)  # the report is rewritten once a second
        drawn = frames(program) - frames_before
        turns = count(program, 'turns') - turns_before
        pixels = count(program, 'pixels-shown') - pixels_before
        print('signed in, idle, focused, feeds live, %.0f s: %.2f%% of one core, %d frames drawn (%.2f a second), '
              '%d turns of the main loop (%.1f a second), %d pixels given to the window'
              % (elapsed, 100 * used / elapsed, drawn, drawn / elapsed, turns, turns / elapsed, pixels))
        # A sanitized program reports what it found as it shuts down.
        program.stop()
        report = program.sanitizer_report()
        if report:
            print('the program reported:\n' + report)
            return 1
        return 0
    finally:
        if program:
            program.stop()
        world.stop()


if __name__ == '__main__':
    sys.exit(main())
