#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (benchmarks off) and runs them like scripts/test.sh: any finding fails its test.
# With --build-only it builds and stops: scripts/test.sh starts it that way beside its own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${SANITIZE_BUILD_DIR:-build-asan}"
bash scripts/deps.sh
# -O1 and line tables only: the sanitizers need no more, and CI's two cores build it in
# about half the time of a full optimised build with debug information.
BUILD_DIR="$dir" bash scripts/build.sh -DPELMAR_UNITY=ON -DPELMAR_SANITIZE=ON -DPELMAR_TESTS=ON -DPELMAR_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
if [ "${1:-}" = --build-only ]; then
  exit 0
fi
root="$PWD"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-system-libraries.supp}"
rm -rf "$dir/test-results"
rc=0
(cd "$dir" && ctest --output-on-failure -j"${PELMAR_JOBS:-$(nproc)}") || rc=$?
python3 scripts/test-results.py "$dir"
exit "$rc"
