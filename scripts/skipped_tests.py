#!/usr/bin/env python3
"""Reports the skipped tests of a run and decides whether the run may count as passed.

Reads either CTest's JUnit file (ctest --output-junit) or the plain output of the test binary
(for runs of the binary itself, such as the shuffled one). Prints how many tests were skipped
and, for each, its reason. With --strict, exits 1 when a skip's reason does not start with
"no <device>" for one of the devices named in --lacks (devices this machine does not have),
so that a test quietly skipping on a machine that could run it fails the run.
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET

SKIP_LINE = re.compile(r":\d+: Skipped\n(.*)")
RUN_LINE = re.compile(r"^\[ RUN      \] (\S+)$")
SKIPPED_LINE = re.compile(r"^\[  SKIPPED \] (\S+) \(")


def from_junit(path):
    skips = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") not in ("notrun", "disabled") and case.find("skipped") is None:
            continue
        out = case.findtext("system-out") or ""
        found = SKIP_LINE.search(out)
        skips[case.get("name")] = found.group(1).strip() if found else ""
    return skips


def from_gtest_output(path):
    skips, current, reason = {}, None, ""
    lines = open(path, encoding="utf-8", errors="replace").read().split("\n")
    for i, line in enumerate(lines):
        run = RUN_LINE.match(line)
        if run:
            current, reason = run.group(1), ""
        elif line.endswith(": Skipped") and i + 1 < len(lines):
            reason = lines[i + 1].strip()
        else:
            skipped = SKIPPED_LINE.match(line)
            if skipped and skipped.group(1) == current:
                skips[current] = reason
    return skips


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("results", help="CTest JUnit file (.xml) or the test binary's output")
    parser.add_argument("--strict", action="store_true", help="fail on a skip that names no missing device")
    parser.add_argument("--lacks", action="append", default=[], help="a device this machine lacks")
    args = parser.parse_args()

    skips = from_junit(args.results) if args.results.endswith(".xml") else from_gtest_output(args.results)
    print(f"{len(skips)} test{'s' if len(skips) != 1 else ''} skipped")
    refused = 0
    for name, reason in sorted(skips.items()):
        excused = any(reason.startswith("no " + device) for device in args.lacks)
        if args.strict and not excused:
            refused += 1
        print(f"  {name}: {reason or '(no reason given)'}" + ("" if excused or not args.strict else "  <- not allowed here"))
    if refused:
        print(f"{refused} skipped {'test names' if refused == 1 else 'tests name'} no device this machine lacks; "
              "a skip like that counts as a failure", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
