#!/usr/bin/env python3
"""build_times.py NINJA_LOG [SKIP]: where a build's time went.

Reads ninja's log of finished steps (after the first SKIP lines, which earlier
builds of the tree wrote) and prints the summed step time of test objects,
library objects and links, then the slowest units and links.
"""
import sys


def unit_name(output):
    """A unit's file name, after its target's for the numbered unity files."""
    name = output.rsplit("/", 1)[-1]
    if name.startswith("unity_") and ".dir/" in output:
        target = output.split(".dir/", 1)[0].rsplit("/", 1)[-1]
        return f"{target}/{name}"
    return name


def main():
    path = sys.argv[1]
    skip = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    steps = {}
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            for number, line in enumerate(log):
                if number < skip or line.startswith("#"):
                    continue
                cells = line.rstrip("\n").split("\t")
                if len(cells) < 4 or not cells[0].isdigit() or not cells[1].isdigit():
                    continue
                # A step run again keeps its last time only.
                steps[cells[3]] = (int(cells[1]) - int(cells[0])) / 1000.0
    except OSError as error:
        print(f"build times: {error}")
        return
    if not steps:
        print("build times: no steps ran")
        return
    kinds = {"test objects": [], "library objects": [], "links": [], "archives": [], "other": []}
    for output, seconds in steps.items():
        if output.endswith(".o"):
            kind = "test objects" if output.startswith(("tests/", "bench/")) else "library objects"
        elif output.endswith(".a"):
            kind = "archives"
        elif "." not in output.rsplit("/", 1)[-1] or output.endswith(".so"):
            kind = "links"
        else:
            kind = "other"
        kinds[kind].append((seconds, output))
    total = sum(steps.values())
    print(f"build times: {len(steps)} steps, {total / 60:.1f} min summed")
    for kind, items in kinds.items():
        if items:
            print(f"  {kind}: {len(items)} steps, {sum(s for s, _ in items) / 60:.1f} min")
    units = sorted(kinds["test objects"] + kinds["library objects"], reverse=True)[:5]
    print("  slowest units: " + ", ".join(f"{unit_name(o)} {s:.0f} s" for s, o in units))
    links = sorted(kinds["links"], reverse=True)[:5]
    print("  slowest links: " + ", ".join(f"{o.rsplit('/', 1)[-1]} {s:.0f} s" for s, o in links))


if __name__ == "__main__":
    main()
