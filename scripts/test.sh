#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (each GUI test process under an Xvfb of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
extra=()
if [ "${CI:-}" = true ]; then
  # CI reads no debugger data: line tables are enough for a stack trace and make
  # compiling and linking much cheaper than full debug information.
  extra+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
fi
# A whole build compiles in batches (unity build): about half the compile time.
bash scripts/build.sh -DPELMAR_UNITY=ON -DPELMAR_TESTS=ON -DPELMAR_BENCHMARKS=ON "${extra[@]}"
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
rm -rf "$dir/test-results"
rc=0
(cd "$dir" && ctest --output-on-failure -j"${PELMAR_JOBS:-$(nproc)}" --timeout 300) || rc=$?
python3 scripts/test-results.py "$dir"
if [ -n "$alongside" ] && ! wait "$alongside"; then
  echo "The sanitizer build beside the tests failed:"
  tail -n 50 "$log"
  rc=1
fi
exit "$rc"
