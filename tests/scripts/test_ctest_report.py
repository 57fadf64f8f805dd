"""scripts/lib/ctest_report.py over a real ctest run of a throwaway project
with --repeat until-pass:2: a test that passes only on its second run is
named with the cases that failed first, and still counts as passed."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPORT = os.path.join(HERE, "..", "..", "scripts", "lib", "ctest_report.py")
CMAKE = os.environ.get("VC_CMAKE", "cmake")
CTEST = os.environ.get("VC_CTEST", "ctest")

# "flaky" fails the first time (a marker file remembers it) with a
# GoogleTest-like failure line, and passes the second time.
PROJECT = r"""
cmake_minimum_required(VERSION 3.20)
project(Rerun NONE)
enable_testing()
add_test(NAME flaky COMMAND sh -c "if [ -f marker ]; then echo fine; else touch marker; echo '[  FAILED  ] Feed.Reconnects (20 ms)'; exit 1; fi")
add_test(NAME steady COMMAND sh -c "echo ok")
add_test(NAME broken COMMAND sh -c "echo bad; exit 1")
"""


class RerunReport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="vc-ctest-report-")
        self.root = self.dir.name
        with open(os.path.join(self.root, "CMakeLists.txt"), "w") as f:
            f.write(PROJECT)
        self.build = os.path.join(self.root, "build")
        subprocess.run([CMAKE, "-S", self.root, "-B", self.build], check=True, stdout=subprocess.DEVNULL)
        self.junit = os.path.join(self.root, "junit.xml")
        subprocess.run([CTEST, "--test-dir", self.build, "--repeat", "until-pass:2", "--output-junit", self.junit],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.log = os.path.join(self.build, "Testing", "Temporary", "LastTest.log")

    def tearDown(self):
        self.dir.cleanup()

    def report(self, log):
        counts = os.path.join(self.root, "counts")
        reruns = os.path.join(self.root, "reruns")
        out = subprocess.run([sys.executable, REPORT, self.junit, counts, "--log", log, "--reruns", reruns],
                             check=True, capture_output=True, text=True).stdout
        with open(counts) as f, open(reruns) as g:
            return out, f.read().split(), g.read().splitlines()

    def test_a_test_that_passed_on_its_rerun_is_named_and_counts_as_passed(self):
        out, counts, reruns = self.report(self.log)
        self.assertEqual(reruns, ["flaky [Feed.Reconnects]"])
        self.assertIn("passed on rerun: flaky [Feed.Reconnects]", out)
        # flaky and steady passed; broken failed twice and is no rerun.
        self.assertEqual(counts, ["2", "1", "0"])

    def test_without_the_log_the_run_fails_rather_than_hide_a_rerun(self):
        out, counts, reruns = self.report(os.path.join(self.root, "missing.log"))
        self.assertEqual(reruns, [])
        self.assertEqual(counts, ["2", "2", "0"])
        self.assertIn("FAILED: no ctest log", out)


if __name__ == "__main__":
    unittest.main()
