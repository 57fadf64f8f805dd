#!/usr/bin/env python3
"""Counts one ctest run from its JUnit file (ctest --output-junit).

  ctest_report.py JUNIT_XML COUNTS_OUT [TEST_COUNTS_DIR]

A ctest test that runs a GoogleTest suite or program files the counts of its
own tests in TEST_COUNTS_DIR (tests/support/TestMain.cpp); those count one by
one. A ctest test without such a file counts as one test.

Prints each skipped test with the reason it gave, and writes
"PASSED FAILED SKIPPED" to COUNTS_OUT. Failed counts every test that did not
pass or skip (failures, time-outs, crashes, programs that could not start),
and every forbidden skip: one without a reason, or one whose reason says that
something is not installed (scripts/packages.txt installs what the tests
need, so a missing tool is a fault of the machine, not a reason to skip).
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

# What ctest writes as the skip message of a test it counts as skipped: the
# test's SKIP_REGULAR_EXPRESSION matched (GoogleTest's GTEST_SKIP), or it
# exited with its SKIP_RETURN_CODE.
SKIPPED_BY_TEST = re.compile(r"SKIP_(REGULAR_EXPRESSION_MATCHED|RETURN_CODE)")
FORBIDDEN_REASON = re.compile(r"install|missing|not found|cannot find|no such", re.IGNORECASE)


def skip_reason(output):
    """The text GoogleTest prints after "file:line: Skipped", up to the blank line."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.rstrip().endswith(": Skipped"):
            reason = []
            for follow in lines[i + 1:]:
                if not follow.strip() or follow.startswith("[  SKIPPED ]"):
                    break
                reason.append(follow.strip())
            return " ".join(reason)
    return ""


def test_counts(folder, name):
    """The (passed, failed, skipped) a GoogleTest program filed for the ctest test, or None."""
    if not folder:
        return None
    path = os.path.join(folder, re.sub(r"[/:]", "_", name) + ".counts")
    try:
        with open(path) as f:
            p, f_, s = (int(v) for v in f.read().split()[:3])
        return p, f_, s
    except (OSError, ValueError):
        return None


def main():
    junit, counts_out = sys.argv[1], sys.argv[2]
    folder = sys.argv[3] if len(sys.argv) > 3 else ""
    passed = failed = skipped = 0
    try:
        cases = ET.parse(junit).getroot().iter("testcase")
    except (OSError, ET.ParseError) as error:
        print("no test results (%s)" % error)
        cases = []
    for case in cases:
        name = case.get("name", "?")
        status = case.get("status", "")
        skip = case.find("skipped")
        output = case.findtext("system-out") or ""
        counts = test_counts(folder, name)
        p, f, s = counts if counts else (0, 0, 0)
        if status == "run":
            if counts is None:
                passed += 1
            elif p + f + s == 0:
                print("FAILED (ran no test): %s" % name)
                failed += 1
            else:
                passed += p
                failed += f
                skipped += s
        elif skip is not None and SKIPPED_BY_TEST.search(skip.get("message", "")):
            reason = skip_reason(output)
            skips = max(s, 1)
            passed += p
            if not reason:
                print("FORBIDDEN SKIP (no reason given): %s" % name)
                failed += skips
            elif FORBIDDEN_REASON.search(reason):
                print("FORBIDDEN SKIP (install what scripts/packages.txt lists): %s: %s" % (name, reason))
                failed += skips
            else:
                print("skipped: %s: %s" % (name, reason))
                skipped += skips
        elif status == "disabled":
            print("skipped: %s: disabled" % name)
            skipped += 1
        else:
            # Failed, timed out or crashed: every test it filed counts, and
            # it is one failure at least (a crash after the last test).
            passed += p
            skipped += s
            failed += max(f, 1)
    with open(counts_out, "w") as f:
        f.write("%d %d %d\n" % (passed, failed, skipped))


if __name__ == "__main__":
    main()
