#!/usr/bin/env python3
"""Compiles every source file of a build on its own, syntax only.

The build puts each target's files together in batches, so a file that forgets
an include still compiles there as long as a file ahead of it in its batch
brings the header. Here each file of every batch is compiled alone, with its
target's own flags (its precompiled header too, which every build of the target
puts in front of each of its files); -fsyntax-only makes that a fraction of a
real compile. The build must have been built, so that the precompiled headers
and the generated tables exist. In a build in batches, a file the build
compiled with nothing ahead of it (the first of its batch, or one left out of
the batches) has passed this check already, and is not compiled again unless
it is named. A build file by file (no batches at all) has every file checked:
pointed at one without precompiled headers, this compiles each file with
nothing at all in front of it, whatever the build has compiled since.

Usage: compile-alone.py BUILD_DIR [FILE...]  (only the files named, when any are;
PELMAR_JOBS compiles so many at a time, all the cores by default)
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

BATCH = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
BATCH_MEMBER = re.compile(r'^#include "(.+)"$', re.M)


def files_and_commands(entries):
    """(directory, source file, compile arguments, whether the build compiled it alone) for every
    file the build compiles, batches taken apart. Without batches, no file counts as done."""
    batched = any(BATCH.search(entry["file"]) for entry in entries)
    for entry in entries:
        args = shlex.split(entry["command"])
        if "c++-header" in args:
            continue  # the precompiled header itself
        if BATCH.search(entry["file"]):
            with open(entry["file"], encoding="utf-8") as f:
                members = BATCH_MEMBER.findall(f.read())
        else:
            members = [entry["file"]]
        # The build compiled the first file with nothing ahead of it, when it built the object
        # after the file's last change.
        built = False
        if batched and "-o" in args and members:
            target = os.path.join(entry["directory"], args[args.index("-o") + 1])
            built = os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(members[0])
        for place, member in enumerate(members):
            yield entry["directory"], member, syntax_only(args, entry["file"], member), built and place == 0


def syntax_only(args, compiled, member):
    """The compile of `compiled` turned into a syntax check of `member`."""
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg == "-c":
            out.append("-fsyntax-only")
        elif arg == compiled:
            out.append(member)
        else:
            out.append(arg)
    return out


def main():
    build = os.path.abspath(sys.argv[1])
    only = {os.path.abspath(p) for p in sys.argv[2:]}
    jobs = int(os.environ.get("PELMAR_JOBS") or len(os.sched_getaffinity(0)))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    every = list(files_and_commands(entries))
    if only:
        work = [w for w in every if w[1] in only]
    else:
        work = [w for w in every if not w[3]]

    def compile_one(item):
        directory, path, args, _ = item
        run = subprocess.run(args, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        # A precompiled header that no longer fits the flags is skipped with a warning;
        # the file would then be checked without it, which is no failure but worth knowing.
        return path, run.returncode, run.stdout

    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, rc, output in pool.map(compile_one, work):
            if rc != 0:
                failed.append(path)
                sys.stdout.write(output)
            elif "-Winvalid-pch" in output:
                sys.stdout.write(output)
    if failed:
        print(f"{len(failed)} of {len(work)} source files do not compile on their own:")
        for path in failed:
            print("  " + os.path.relpath(path))
        return 1
    if only or len(work) == len(every):
        print(f"All {len(work)} source files compile on their own.")
    else:
        print(f"All {len(every)} source files compile on their own ({len(every) - len(work)} of them, "
              "first in their batch or in none, as the build compiled them).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
