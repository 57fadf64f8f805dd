#!/usr/bin/env python3
"""Counts one ctest run from its JUnit file (ctest --output-junit).

  ctest_report.py JUNIT_XML COUNTS_OUT [TEST_COUNTS_DIR] [--log LAST_TEST_LOG --reruns RERUNS_OUT]
                  [--why WHY_OUT]

A ctest test that runs a GoogleTest suite or program files the counts of its
own tests in TEST_COUNTS_DIR (tests/support/TestMain.cpp); those count one by
one. A ctest test without such a file counts as one test.

Prints each skipped test with the reason it gave, and writes
"PASSED FAILED SKIPPED" to COUNTS_OUT. Failed counts every test that did not
pass or skip (failures, time-outs, crashes, programs that could not start),
and every forbidden skip: one without a reason, or one whose reason says that
something is not installed (scripts/packages.txt installs what the tests
need, so a missing tool is a fault of the machine, not a reason to skip).

With --log (ctest's Testing/Temporary/LastTest.log of the same run, which
holds every run of a test while the JUnit file holds only its last), every
test that passed only when run again (ctest --repeat until-pass:N) is printed
with the GoogleTest cases that failed before, and written one a line to
RERUNS_OUT: a rerun keeps the run green, but the flaky test is named.

With --why, each failed test's lines that say why (a fault, an assertion, a
failed case, a sanitizer report's first line) go to WHY_OUT, a few a test:
a long run's output is cut in the middle when shown, and these lines are
printed again at its end.
"""
import argparse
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


# LastTest.log: each run of a test starts with "N/M Testing: NAME" and its
# output lies between the two lines below.
RUN_START = re.compile(r"^\d+/\d+ Testing: (.+)$")
OUTPUT_START = "Output:"
OUTPUT_END = "<end of output>"
FAILED_CASE = re.compile(r"^\[  FAILED  \] (\S+\.\S+)")
# A line of a failed test's output that says why it failed.
WHY_LINE = re.compile(r"FAULT|Failure|FAILED|Error|error:|AssertionError|ERROR: \w+Sanitizer|runtime error|"
                      r"Timeout|timed out|the walk stopped|differs", re.IGNORECASE)
WHY_LINES = 12


def why_lines(output):
    """The lines of a failed test's output that say why, WHY_LINES at most."""
    lines = [line.strip() for line in output.splitlines() if WHY_LINE.search(line)]
    return [line[:400] for line in lines[:WHY_LINES]] or [line[:400] for line in output.splitlines()[-5:]]


def runs_of(log):
    """{test name: [output of each run, in order]} from ctest's LastTest.log."""
    runs = {}
    name = None
    output = None
    with open(log, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if output is not None:
                if line == OUTPUT_END:
                    runs[name][-1] = "\n".join(output[1:])  # past the dashes
                    output = None
                else:
                    output.append(line)
                continue
            start = RUN_START.match(line)
            if start:
                name = start.group(1)
                runs.setdefault(name, []).append("")
            elif name and line == OUTPUT_START:
                output = []
    return runs


def rerun_line(name, outputs):
    """NAME, with the GoogleTest cases its failed runs reported."""
    cases = []
    for output in outputs[:-1]:
        for line in output.splitlines():
            case = FAILED_CASE.match(line)
            if case and case.group(1) not in cases:
                cases.append(case.group(1))
    return "%s [%s]" % (name, ", ".join(cases)) if cases else name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("junit")
    parser.add_argument("counts_out")
    parser.add_argument("folder", nargs="?", default="")
    parser.add_argument("--log", default="")
    parser.add_argument("--reruns", default="")
    parser.add_argument("--why", default="")
    args = parser.parse_args()
    junit, counts_out, folder = args.junit, args.counts_out, args.folder
    passed = failed = skipped = 0
    passed_names = []
    why = []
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
            passed_names.append(name)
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
            why += ["%s: %s" % (name, line) for line in why_lines(output)]
    reruns = []
    if args.reruns and passed_names:
        try:
            runs = runs_of(args.log) if args.log else {}
            reruns = [rerun_line(n, runs[n]) for n in passed_names if len(runs.get(n, [])) > 1]
        except OSError as error:
            # Without the log a flaky test would pass unnamed.
            print("FAILED: no ctest log to find the tests run again in (%s)" % error)
            failed += 1
        for line in reruns:
            print("passed on rerun: %s" % line)
    if args.reruns:
        with open(args.reruns, "w") as f:
            f.writelines(line + "\n" for line in reruns)
    if args.why:
        with open(args.why, "w") as f:
            f.writelines(line + "\n" for line in why)
    with open(counts_out, "w") as f:
        f.write("%d %d %d\n" % (passed, failed, skipped))


if __name__ == "__main__":
    main()
