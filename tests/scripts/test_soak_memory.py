"""scripts/soak judges memory against a sample of the same phase: the end
after its sign-out against one taken just after a sign-in, the end before
it and the windows' samples against ones taken with the pages made. A
sign-out frees the pages, so the old comparison of the signed-out end with
minute 10 hid a growth as large as what it frees."""
import argparse
import contextlib
import io
import unittest

from test_soak_keep import load_soak


class SameMoments(unittest.TestCase):
    @staticmethod
    def samples_of(s):
        # A 95-minute run's samples: the minute-10 one with the pages and the
        # windows' market pages made, the minute-60 one just after the
        # hourly sign-in.
        return [
            {'minute': 5.0, 'rss_mb': 150, 'phase': s.WINDOWS},
            {'minute': 10.0, 'rss_mb': 221, 'phase': s.WINDOWS},
            {'minute': 11.0, 'rss_mb': 225, 'phase': s.WINDOWS},
            {'minute': 60.0, 'rss_mb': 184, 'phase': s.SIGNED_IN},
            {'minute': 65.0, 'rss_mb': 200, 'phase': s.PAGES},
            {'minute': 66.0, 'rss_mb': 260, 'phase': s.PAGES},
        ]

    def setUp(self):
        self.soak = load_soak()
        self.samples = self.samples_of(self.soak)

    def test_each_phase_has_its_first_sample_from_the_judged_minute(self):
        bases = self.soak.memory_bases(self.samples, 10)
        self.assertEqual({phase: b['minute'] for phase, b in bases.items()},
                         {self.soak.WINDOWS: 10.0, self.soak.SIGNED_IN: 60.0, self.soak.PAGES: 65.0})

    def test_an_end_is_judged_only_against_its_own_phase(self):
        s = self.soak
        bases = s.memory_bases(self.samples, 10)
        cases = [
            # (phase, resident MB at the end, a fault?)
            (s.SIGNED_IN, 190, False),   # 3% over the signed-in minute 60
            # 20% over minute 60 (the old judgement, against minute 10's
            # 221 MB with the pages made, passed it as 0% growth)
            (s.SIGNED_IN, 221, True),
            (s.WINDOWS, 240, False),     # 8.6% over minute 10
            (s.WINDOWS, 250, True),      # 13% over minute 10
            (s.PAGES, 225, True),        # 12.5% over minute 65, not minute 66's 260
        ]
        for phase, rss, faulted in cases:
            with self.subTest(phase=phase, rss=rss):
                text, fault = s.judge_memory(bases, phase, rss)
                self.assertIn(phase, text)
                self.assertEqual(fault is not None, faulted, text)

    def test_a_phase_without_a_sample_is_not_judged(self):
        bases = self.soak.memory_bases(self.samples[:3], 10)
        self.assertEqual(self.soak.judge_memory(bases, self.soak.SIGNED_IN, 999), (None, None))


class EndOfRun(unittest.TestCase):
    """The report judges the end twice, each against its own phase."""

    def report(self, before_sign_out, after_sign_out):
        soak = load_soak()
        run = soak.Soak(argparse.Namespace(minutes=95, program='-', stop_early=False, keep=False, wrap=''))
        run.memory_from = 600
        run.samples = SameMoments.samples_of(soak)
        run.baseline = (150, 40, 20)
        run.end_session = (soak.WINDOWS, before_sign_out)
        with contextlib.redirect_stdout(io.StringIO()) as printed:
            run.report((after_sign_out, 40, 20))
        return run.faults, printed.getvalue()

    def test_growth_with_the_pages_made_is_found_though_the_sign_out_freed_them(self):
        # The run of the issue: 221 MB at minute 10, 184 after the last
        # sign-out; the pages made before it now hold 30% more.
        faults, printed = self.report(288, 184)
        self.assertEqual(len(faults), 1, printed)
        self.assertIn('pages and windows', faults[0])
        self.assertIn('FAILED', printed)

    def test_ends_like_their_samples_pass(self):
        faults, printed = self.report(230, 190)
        self.assertEqual(faults, [], printed)
        self.assertIn('since minute 10 (pages and windows)', printed)
        self.assertIn('since minute 60 (signed in)', printed)


if __name__ == '__main__':
    unittest.main()
