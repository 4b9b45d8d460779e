#!/usr/bin/env bash
# Installs what is missing, builds, checks that every source file compiles on its own,
# and runs every test (each GUI test process under an Xvfb of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
dir="${BUILD_DIR:-build}"
# PELMAR_SANITIZE_BUILD_ALONGSIDE=1 (CI): the sanitizer build runs at the lowest
# priority while these tests run, on the time the window tests spend waiting for
# their displays; scripts/test-sanitize.sh then finds it done.
alongside=
if [ "${PELMAR_SANITIZE_BUILD_ALONGSIDE:-}" = 1 ]; then
  mkdir -p "${SANITIZE_BUILD_DIR:-build-asan}"
  log="${SANITIZE_BUILD_DIR:-build-asan}/alongside-build.log"
  nice -n 19 bash scripts/test-sanitize.sh --build-only >"$log" 2>&1 &
  alongside=$!
fi
rc=0
# The build compiles in batches, where a file ahead in its batch can bring a header
# another file forgot: each file is compiled on its own too, syntax only.
# PELMAR_COMPILE_ALONE_LATER=1 (CI) leaves that to the caller.
if [ "${PELMAR_COMPILE_ALONE_LATER:-}" != 1 ]; then
  python3 scripts/compile-alone.py "$dir" || rc=1
fi
rm -rf "$dir/test-results"
# Each test process has a time limit of its own, by the files it runs (tests/CMakeLists.txt).
(cd "$dir" && ctest --output-on-failure -j"${PELMAR_JOBS:-$(nproc)}") || rc=$?
python3 scripts/test-results.py "$dir"
if [ -n "$alongside" ] && ! wait "$alongside"; then
  echo "The sanitizer build beside the tests failed:"
  tail -n 50 "$log"
  rc=1
fi
exit "$rc"
