#!/usr/bin/python3
"""The closing figures of the speed goals, each beside its anchor, from one
interleaved run: every round runs each goal's bench once, in turn, so the
host's load falls on all of them alike; a figure is the median of its rounds.
Builds nothing: give it a release build directory whose bench targets are
built. The GL benches need an X display (run under xvfb-run or with DISPLAY
set). `--cpu N` pins every bench (and what it starts) to that core with
taskset; the still-window goals below are never pinned.

The two still-window goals run a demo world each and take minutes; they run
once after the rounds when asked: `--still SECONDS` (the still sign-in
screen, K-line tab and market overview, still_frames.py) and
`--idle PRODUCTS` (signed in with live quotes at 1920x1080, for each product
given as 4,5,6, signed_in_idle.py, `--idle-seconds` each).

Usage: bench/run_goals.py build/release [--rounds 3] [--cpu 3] [--still 20] [--idle 4,5,6]
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Goals:
    def __init__(self, build, cpu):
        self.build = build
        self.cpu = cpu
        self.samples = {}  # (goal, figure name) -> list of values
        self.errors = []

    def command(self, args):
        return (['taskset', '-c', str(self.cpu)] if self.cpu is not None else []) + args

    def bench(self, path, flt, extra=()):
        """The runs of a Google Benchmark program by name, or None."""
        program = os.path.join(self.build, path)
        if not os.access(program, os.X_OK):
            self.errors.append('%s: not built' % path)
            return None
        with tempfile.NamedTemporaryFile(suffix='.json') as out:
            args = self.command([program, '--benchmark_filter=' + flt, '--benchmark_out=' + out.name,
                                 '--benchmark_out_format=json'] + list(extra))
            done = subprocess.run(args, capture_output=True, text=True, cwd=ROOT)
            try:
                with open(out.name) as f:
                    report = json.load(f)
            except ValueError:
                self.errors.append('%s %s: no report (exit %d) %s' % (path, flt, done.returncode,
                                                                     (done.stdout + done.stderr)[-300:]))
                return None
        runs = {}
        for run in report.get('benchmarks', []):
            if run.get('error_occurred'):
                self.errors.append('%s: %s' % (run['name'], run.get('error_message')))
                continue
            if run.get('run_type') == 'aggregate':
                continue
            runs.setdefault(run['name'], []).append(run)
        return runs

    def add(self, key, value):
        if value is not None:
            self.samples.setdefault(key, []).append(value)

    def median(self, key):
        values = self.samples.get(key)
        return statistics.median(values) if values else None


def real_ms(run):
    scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1, 's': 1e3}[run.get('time_unit', 'ns')]
    return run['real_time'] * scale


def first(runs, name):
    """The first run of the case `name`, whatever the bench appends to it (/min_time:..., /real_time)."""
    for full, found in (runs or {}).items():
        if full == name or full.startswith(name + '/'):
            return found[0]
    return None


def round_of(g):
    # 1: the quote store, messages a second, beside the same bytes through the JSON reader alone.
    runs = g.bench('bench/net/quote_store_bench', 'BM_(Dispatch|JsonReader)(Quotes|FivePrices)/')
    for kind in ('Quotes', 'FivePrices'):
        for symbols in (2000, 20000):
            store = first(runs, 'BM_Dispatch%s/%d' % (kind, symbols))
            reader = first(runs, 'BM_JsonReader%s/%d' % (kind, symbols))
            g.add(('1', '%s, %d symbols' % (kind, symbols)), store and store.get('messages/s'))
            g.add(('1a', '%s, %d symbols' % (kind, symbols)), reader and reader.get('messages/s'))
    # 2: the indicators over 2,500 bars.
    runs = g.bench('bench/chart/chart_indicators_bench', 'BM_(FullRecompute|LastBarUpdate)$')
    full, last = first(runs, 'BM_FullRecompute'), first(runs, 'BM_LastBarUpdate')
    g.add(('2', 'full set, us'), full and real_ms(full) * 1e3)
    g.add(('2', 'last bar, ns'), last and real_ms(last) * 1e6)
    # 5: the JSON reader on the mixed 5 MB reply beside RapidJSON's DOM.
    runs = g.bench('bench/engine/node_parse_bench', '(NodeParse|RapidJsonDom)/1/')
    # The median of the bench's own repetitions, each round.
    for prefix, name in (('NodeParse/1/', 'node ms'), ('RapidJsonDom/1/', 'rapidjson ms')):
        times = [real_ms(r) for n, rs in (runs or {}).items() if n.startswith(prefix) for r in rs]
        g.add(('5', name), statistics.median(times) if times else None)
    # 6: start to first frame beside a bare SDL2 + GL window (eleven of each, alternating).
    runs = g.bench('bench/platform/linux/program_bench', 'BM_StartToFirstFrame')
    start = first(runs, 'BM_StartToFirstFrame')
    g.add(('6', 'program ms'), start and start.get('program_ms'))
    g.add(('6', 'bare window ms'), start and start.get('bare_window_ms'))
    # 7: the technical chart's frame at 2,000 and 8,000 bars.
    runs = g.bench('bench/screens/techchart/techchart_bench', 'DockedFrame/')
    for bars in (2000, 8000):
        frame = first(runs, 'DockedFrame/bars:%d' % bars)
        g.add(('7', 'calls %d' % bars), frame and frame.get('draw_calls'))
    # 8: the frame thread's worst HTTP pump at 500 us frames, wall and its own time.
    runs = g.bench('bench/net/net_http_bench', 'BM_HundredConcurrent/https:[01]/frame_us:500/')
    for secure in (0, 1):
        pump = first(runs, 'BM_HundredConcurrent/https:%d/frame_us:500' % secure)
        g.add(('8', 'wall ms, https %d' % secure), pump and pump.get('pump_ms_max'))
        g.add(('8', 'own ms, https %d' % secure), pump and pump.get('pump_cpu_ms_max'))
        for counter in ('worst_pump_cpu_ms', 'worst_pump_waits', 'worst_pump_preempted', 'pump_ms_p50',
                        'pump_ms_p99', 'pump_ms_p999'):
            g.add(('8', '%s, https %d' % (counter, secure)), pump and pump.get(counter))


def still(g, seconds):
    script = os.path.join(ROOT, 'bench', 'platform', 'linux', 'still_frames.py')
    program = os.path.join(g.build, 'source', 'platform', 'linux', 'app', 'stockclient')
    # Never pinned: the demo service and the program's display share the core otherwise.
    done = subprocess.run(['/usr/bin/python3', script, '--program', program, '--seconds', str(seconds)],
                          capture_output=True, text=True, cwd=ROOT)
    found = re.findall(r'^(.*), still: ([\d.]+)% of one core, ([\d.]+) frames a minute', done.stdout, re.M)
    if not found:
        g.errors.append('still_frames.py: ' + (done.stdout + done.stderr)[-300:])
    return found


def idle(g, products, seconds):
    script = os.path.join(ROOT, 'bench', 'platform', 'linux', 'signed_in_idle.py')
    program = os.path.join(g.build, 'source', 'platform', 'linux', 'app', 'stockclient')
    env = dict(os.environ, VC_E2E_WINDOW='1920x1080')
    found = []
    for product in products:
        done = subprocess.run(['/usr/bin/python3', script, '--program', program, '--seconds', str(seconds),
                               '--edition', str(product)],
                              capture_output=True, text=True, cwd=ROOT, env=env)
        share = re.search(r'([\d.]+)% of one core', done.stdout)
        if share:
            found.append((product, float(share.group(1))))
        else:
            g.errors.append('signed_in_idle.py product %d: %s' % (product, (done.stdout + done.stderr)[-300:]))
    return found


def fmt(value, digits=2):
    if value is None:
        return '—'
    if abs(value) >= 10000:
        return '{:,.0f}'.format(value)
    return '%.*f' % (digits, value)


def table(g, still_rows, idle_rows):
    rows = []

    def row(item, figure, value, anchor, ratio, goal, met):
        rows.append((item, figure, fmt(value), fmt(anchor), fmt(ratio), goal,
                     '—' if met is None else ('met' if met else 'short')))

    for kind in ('Quotes', 'FivePrices'):
        for symbols in (2000, 20000):
            name = '%s, %d symbols' % (kind, symbols)
            store, reader = g.median(('1', name)), g.median(('1a', name))
            row('1', 'quote store msg/s, %s' % name, store, reader, store / reader if store and reader else None,
                '>= 1,000,000 msg/s', store >= 1e6 if store else None)
    full, last = g.median(('2', 'full set, us')), g.median(('2', 'last bar, ns'))
    row('2', 'indicators full set, us', full, 300, full / 300 if full else None, '< 300 us (anchor)',
        full < 300 if full else None)
    row('2', 'indicators last bar, ns', last, 1000, last / 1000 if last else None, '< 1,000 ns (anchor)',
        last < 1000 if last else None)
    for product, share in idle_rows:
        row('3', 'at rest, live quotes, product %d, %% core' % product, share, 2, share / 2, '< 2% (anchor)',
            share < 2)
    for screen, share, frames in still_rows:
        row('4', 'still %s, frames/min' % screen, float(frames), None, None, 'caret only', None)
    node, rapid = g.median(('5', 'node ms')), g.median(('5', 'rapidjson ms'))
    row('5', 'JSON mixed 5 MB, ms', node, rapid, rapid / node if node and rapid else None,
        '>= 1.2x RapidJSON (ratio = its time / ours)', rapid / node >= 1.2 if node and rapid else None)
    program, bare = g.median(('6', 'program ms')), g.median(('6', 'bare window ms'))
    row('6', 'start to first frame, ms', program, bare, program / bare if program and bare else None,
        '<= 1.2x bare SDL2+GL window', program / bare <= 1.2 if program and bare else None)
    c2, c8 = g.median(('7', 'calls 2000')), g.median(('7', 'calls 8000'))
    row('7', 'tech chart draw calls, 8,000 bars', c8, c2, c8 / c2 if c8 and c2 else None,
        'as many as at 2,000 (anchor)', c8 <= c2 if c8 and c2 else None)
    for secure in (0, 1):
        wall, own = g.median(('8', 'wall ms, https %d' % secure)), g.median(('8', 'own ms, https %d' % secure))
        scheme = 'https' if secure else 'http'
        row('8', 'worst pump at 500 us frames, %s, wall ms' % scheme, wall, 1, wall if wall is not None else None,
            '< 1 ms (anchor)', wall < 1 if wall is not None else None)
        row('8', 'worst pump at 500 us frames, %s, own ms' % scheme, own, 1, own if own is not None else None,
            '< 1 ms (anchor)', own < 1 if own is not None else None)
    heads = ('item', 'figure', 'median', 'anchor', 'ratio', 'goal', '')
    widths = [max(len(str(r[i])) for r in rows + [heads]) for i in range(len(heads))]
    for r in [heads] + rows:
        print('  '.join(str(c).ljust(w) if i < 2 or i == 5 else str(c).rjust(w)
                        for i, (c, w) in enumerate(zip(r, widths))).rstrip())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build', help='a release build directory with the benches built')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--cpu', type=int, help='the core every bench is pinned to')
    parser.add_argument('--still', type=float, metavar='SECONDS', help='also the still windows, this long each')
    parser.add_argument('--idle', metavar='PRODUCTS', help='also each product at rest with live quotes: 4,5,6')
    parser.add_argument('--idle-seconds', type=float, default=30)
    args = parser.parse_args()
    if not os.environ.get('DISPLAY'):
        sys.exit('no X display: run under xvfb-run or set DISPLAY')
    g = Goals(os.path.abspath(args.build), args.cpu)
    began = time.time()
    print('load average at the start: %.1f %.1f %.1f on %d cores' % (os.getloadavg() + (os.cpu_count(),)))
    for r in range(args.rounds):
        round_of(g)
        print('round %d of %d done, %.0f s, load %.1f' % (r + 1, args.rounds, time.time() - began,
                                                         os.getloadavg()[0]), flush=True)
    still_rows = still(g, args.still) if args.still else []
    idle_rows = idle(g, [int(p) for p in args.idle.split(',')], args.idle_seconds) if args.idle else []
    print('load average at the end: %.1f %.1f %.1f; pinned to core %s' % (os.getloadavg() + (
        'none' if args.cpu is None else args.cpu,)))
    table(g, still_rows, idle_rows)
    for secure in (0, 1):
        figure = lambda counter, digits=3: fmt(g.median(('8', '%s, https %d' % (counter, secure))), digits)
        print('8: the worst wall pump, %s: its own %s ms, waits %s, preempted %s; pumps at the median %s ms, '
              '99th %s ms, 99.9th %s ms (medians of the rounds)' % (
                  'https' if secure else 'http', figure('worst_pump_cpu_ms'), figure('worst_pump_waits', 0),
                  figure('worst_pump_preempted', 0), figure('pump_ms_p50'), figure('pump_ms_p99'),
                  figure('pump_ms_p999')))
    for error in g.errors:
        print('error: ' + error)
    return 1 if g.errors else 0


if __name__ == '__main__':
    sys.exit(main())
