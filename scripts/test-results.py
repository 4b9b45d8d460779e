#!/usr/bin/env python3
"""Sums up the gtest result files the test processes left in <build>/test-results/.

ctest counts processes (one per test executable or shard); this counts the cases
they ran, so a run that quietly lost cases shows it.
Usage: test-results.py <build dir>
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET


def main() -> int:
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "build", "test-results")
    files = sorted(glob.glob(os.path.join(folder, "*.xml")))
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    per_file = []
    for name in files:
        try:
            root = ET.parse(name).getroot()
        except ET.ParseError as error:  # a process that died mid-write
            print(f"{os.path.basename(name)}: unreadable ({error})")
            continue
        mine = {"passed": 0, "failed": 0, "skipped": 0}
        for case in root.iter("testcase"):
            if case.get("result") == "skipped" or case.find("skipped") is not None:
                mine["skipped"] += 1
            elif case.find("failure") is not None or case.find("error") is not None:
                mine["failed"] += 1
            elif case.get("status", "run") == "run":
                mine["passed"] += 1
        per_file.append((os.path.basename(name), mine))
        for key in counts:
            counts[key] += mine[key]
    for name, mine in per_file:
        print(f"  {name}: {sum(mine.values())} cases", end="")
        print("".join(f", {mine[k]} {k}" for k in ("skipped", "failed") if mine[k]))
    total = sum(counts.values())
    print(f"gtest cases: {total} run in {len(files)} processes: "
          f"{counts['passed']} passed, {counts['skipped']} skipped, {counts['failed']} failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
