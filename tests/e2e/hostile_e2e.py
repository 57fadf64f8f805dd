#!/usr/bin/python3
"""A short walk of the running program with hostile numbers in every reply
that carries prices or volumes and in every feed body (the demo's
"hostilenumbers" fault, kept on every service and on the feeds: NaN,
infinities, 1e308, values past 32 bits, negative volumes and prices).

The program signs in, shows the first product's menu pages and a share of
the first page's analysis tabs, and each step fails on a
sanitizer report, an error box or error text, or a garbage number on the
screen: NaN or inf text, a number in exponent form or beyond sane bounds,
a negative volume, a price far outside the day's range. A value that cannot
be drawn shows as "—" or its row is left out; a list that is left empty or
a chart with nothing to draw is no fault here.

The extreme kinds of the demo ("extreme-past31", "-past53", "-negative",
"-zero", "-nonfinite") put one class of figure no market has in every third
number of every reply and feed body, the cells hit moving on with each reply,
so each column of a row meets it beside real figures. --extremes walks each
class in another product (the CI form); --full walks every kind in every
product (by hand: 42 walks); --walks KIND:PRODUCT,... names them.

Usage: hostile_e2e.py --program PATH [--pictures DIR] [--extremes | --full | --walks KIND:N,...]
"""
import os
import re
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_common as e2e  # noqa: E402
import walk_e2e  # noqa: E402
from member_steps import FIRST_PRODUCT, parse_labels  # noqa: E402
from walk_e2e import drawn_texts, faults_in, loading_labels  # noqa: E402

# Every service whose replies hold prices or volumes, and the feeds.
HOSTILE_PATHS = ('nydra2-api', 'setharyApi', 'PlendorApi', 'voxaApi', 'MarlowenApi', 'KortivaApi', 'pelmoroApi',
                 'AltavoApi', 'HarvelixApi', 'TorvaneApi', 'trade', 'feeds')
# The faults of the walk's checks that count under hostile numbers; a list
# left empty or still loading is the program skipping what it cannot show.
COUNTED = ('message box', 'placeholder shown', 'error drawn', 'error shown', 'not a number', 'negative volume',
           'price out of', 'garbage number', 'printed on standard output', 'sanitizer report', 'the program ended')
# Pages that still draw garbage numbers under hostile numbers, printed as
# known rather than failed on (a sanitizer report, an error box or the
# program ending fails everywhere). None is left: the readers tell a value
# they cannot read, and the pages show "—" or leave its row out.
KNOWN_GARBAGE_PAGES = ()
GARBAGE_KINDS = ('not a number', 'garbage number')
# The kinds a walk arms, and the products each is walked in by --extremes:
# every class of extreme figure once, each in another product beside the
# mixed walk of the first product.
MIXED = 'hostilenumbers'
EXTREMES = ('extreme-past31', 'extreme-past53', 'extreme-negative', 'extreme-zero', 'extreme-nonfinite')
EXTREME_WALKS = tuple(zip(EXTREMES, (0, 1, 3, 4, 5))) + (('extreme-nonfinite', 6),)
PRODUCTS = 7
# At most this long for a screen's data to come.
SETTLE_S = 4
# The share of the first page's analysis tabs walked (every TAB_SHARE-th).
TAB_SHARE = 3
# A number drawn in exponent form, or with more digits than any price,
# volume or amount of the market has.
EXPONENT = re.compile(r'\d(?:\.\d+)?e[+-]?\d+', re.IGNORECASE)
DIGITS = re.compile(r'\d[\d,]*(?:\.\d+)?')
MOST_DIGITS = 15
# What a 32-bit count wrapped by a cast or clamped by a reader shows.
WRAPPED = re.compile(r'(?<![\d,.])-?2,?147,?483,?64[78](?![\d,])')


def garbage_in(text):
    """Why `text` is a garbage number, or None."""
    if EXPONENT.search(text):
        return 'exponent form'
    for found in DIGITS.findall(text):
        if len(found.split('.')[0].replace(',', '')) > MOST_DIGITS:
            return 'beyond sane bounds'
    if WRAPPED.search(text):
        return 'a wrapped 32-bit count'
    return None


def garbage_faults(state):
    faults = []
    for text in drawn_texts(state):
        why = garbage_in(text)
        if why:
            faults.append('garbage number drawn (%s): %s' % (why, text))
    for (window, screen), items in parse_labels(state).items():
        for name, caption in items:
            why = garbage_in(caption)
            if why:
                faults.append('garbage number (%s): %s %s %s=%s' % (why, window, screen, name, caption))
    return faults


class HostileWalk(walk_e2e.WalkSteps):
    walks = ((MIXED, FIRST_PRODUCT),)

    def demo_faults(self, what):
        url = 'http://127.0.0.1:%d/demo-faults/%s' % (self.world.port, what)
        urllib.request.urlopen(url, timeout=10).read()

    def sign_in(self):
        # The watch list may be left empty: rows that cannot be shown are
        # left out.
        p = self.p
        self.must(lambda: p.shows('LoginUI'), 'no sign-in screen', e2e.START_S)
        p.sign_in(e2e.ACCOUNT, e2e.PASSWORD)
        self.must(p.first_page_shown, 'no first page after signing in', e2e.SIGN_IN_S)
        if self.product == FIRST_PRODUCT:
            self.must(lambda: p.lines('tabs'), 'no tabs on the first page', e2e.SIGN_IN_S)

    def settle(self, name, expect_message=False):
        """The screen's data come (at most SETTLE_S); what counts as wrong
        under hostile numbers is recorded."""
        p = self.p
        deadline = time.monotonic() + SETTLE_S
        state = self.fresh_state()
        while loading_labels(state) and time.monotonic() < deadline and p.process.poll() is None:
            time.sleep(0.5)
            state = p.state()
        picture = self.picture(name)
        faults = faults_in(state, expect_message) + garbage_faults(state)
        out = p.stdout_text()
        if out:
            faults.append('printed on standard output: %r' % out[:300])
        report = p.sanitizer_report()
        if report:
            faults.append('sanitizer report:\n%s' % report)
        if p.process.poll() is not None:
            faults.append('the program ended (%s)' % p.process.returncode)
        faults = [f for f in faults if f.startswith(COUNTED) and not self.known(f)]
        known = [f for f in faults if f.startswith(GARBAGE_KINDS) and any(
            page in name.split() for page in KNOWN_GARBAGE_PAGES)]
        faults = [f for f in faults if f not in known]
        if known:
            self.note('%s: known: %d garbage numbers, first: %s' % (name, len(known), known[0]))
        for fault in faults:
            self.faults.append('%s: %s  [%s]' % (name, fault, picture))
        self.note('%s%s' % (name, ''.join('\n    FAULT ' + f for f in faults)))
        return not faults

    def walk_first_page_tabs(self, at=''):
        """A share of the analysis tabs of the watch list's page, as the
        first page shows them."""
        p = self.p
        self.open_menu(0)
        if not p.wait_for(lambda: p.lines('tabs'), e2e.WINDOW_S):
            return  # a product whose first page has no analysis tabs
        tabs = [item.split('@')[0] for item in p.lines('tabs')[0].split()]
        for index, screen in enumerate(tabs):
            if index % TAB_SHARE:
                continue
            self.must(lambda: p.click_reported('tabs', screen), 'no tab %s' % screen, e2e.WINDOW_S)
            self.must(lambda: p.lines('analysis') and p.lines('analysis')[0].endswith(screen),
                      'the tab did not show %s' % screen)
            self.settle(at + 'tab %s' % screen)

    def test_garbage_numbers_are_told(self):
        for text, why in (('1.0e+308', 'exponent form'), ('成交量 -nan', None), ('1' * 16, 'beyond sane bounds'),
                          ('-2,147,483,648', 'a wrapped 32-bit count'), ('2147483647張', 'a wrapped 32-bit count'),
                          ('593.00', None), ('1,234,567,890', None), ('—', None), ('20240506', None)):
            with self.subTest(text=text):
                self.assertEqual(garbage_in(text), why)

    def walk_one(self, kind, product):
        """Signs in to `product` with `kind` kept on every service and feed,
        and walks its menu pages and a share of its first page's tabs."""
        self.demo_faults('clear')
        for path in HOSTILE_PATHS:
            self.demo_faults('keep/%s/%s' % (path, kind))
        self.product = product
        p = e2e.Program(self.world, 'hostile-%s-%d' % (kind, product),
                        settings=self.world.settings_with(SignInEdition=str(product)), stdout_apart=True)
        self.p = p
        at = '%s product %d: ' % (kind, product)
        try:
            self.assertTrue(p.find_window(), 'no program window' + p.diagnosis())
            self.sign_in()
            self.settle(at + 'signed in')
            for menu in self.menus():
                page = self.open_menu(menu)
                self.settle(at + 'menu %d %s' % (menu, page))
            self.walk_first_page_tabs(at)
        except AssertionError as stopped:
            # A step that could not go on (the program ended, a page did not
            # come): the next walk still runs, and this one fails at the end.
            self.faults.append(at + 'the walk stopped: %s' % str(stopped).split('\nso far:')[0])
        finally:
            p.stop()
        report = p.sanitizer_report()
        if report:
            self.faults.append('%s product %d: sanitizer report at the end:\n%s' % (kind, product, report))
        if p.process.returncode != 0:
            self.faults.append('%s product %d: the program ended with %s' % (kind, product, p.process.returncode))

    def test_hostile_walk(self):
        for kind, product in self.walks:
            self.walk_one(kind, product)
        self.note('hostile walks %s: %d steps, pictures in %s' % (
            ' '.join('%s:%d' % w for w in self.walks), self.steps, walk_e2e.PICTURES))
        self.assertEqual(self.faults, [], 'the walks saw %d faults under hostile numbers:\n%s'
                         % (len(self.faults), '\n'.join(self.faults)))


def main():
    walk_e2e.PICTURES = os.path.join(e2e.ROOT, 'build', 'hostile')
    args = sys.argv[1:]
    if '--pictures' in args[:-1]:
        at = args.index('--pictures')
        walk_e2e.PICTURES = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if '--extremes' in args:
        args.remove('--extremes')
        HostileWalk.walks = EXTREME_WALKS
    if '--full' in args:
        args.remove('--full')
        HostileWalk.walks = tuple((kind, n) for kind in (MIXED,) + EXTREMES for n in range(PRODUCTS))
    if '--walks' in args[:-1]:
        at = args.index('--walks')
        HostileWalk.walks = tuple((w.split(':')[0], int(w.split(':')[1])) for w in args[at + 1].split(','))
        del args[at:at + 2]
    sys.argv[1:] = args
    e2e.run_main()

if __name__ == '__main__':
    main()
