#!/usr/bin/env bash
# Configures and builds into build/ (RelWithDebInfo, Ninja, in batches) in the one
# configuration the run script, the tests and CI share, so whichever of them builds
# first leaves the others only what it did not build. Extra arguments go to cmake;
# PELMAR_TARGETS (space-separated) builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
if [ "${CI:-}" = true ]; then
  # CI reads no debugger data: line tables are enough for a stack trace and make
  # compiling and linking much cheaper than full debug information.
  flags+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  # Nor does it run the benchmarks: it checks that their sources compile (scripts/compile-alone.py)
  # without building them.
  flags+=(-DPELMAR_BENCHMARKS_IN_ALL=OFF)
  # CI compiles everything once and changes nothing: batches twice as large compile each
  # template a batch uses in half as many copies (a quarter less processor time under the
  # sanitizers), where a person's build would recompile twice as much for each change.
  flags+=(-DCMAKE_UNITY_BUILD_BATCH_SIZE=32 -DPELMAR_TEST_UNITY_BATCH_SIZE=16)
fi
# Batches (a unity build) take about a quarter of the compile time of file by file;
# scripts/compile-alone.py proves that each file compiles without its batch-mates.
cmake -S . -B "${BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMAR_UNITY=ON \
  -DPELMAR_TESTS=ON -DPELMAR_BENCHMARKS=ON "${flags[@]}" "$@" >/dev/null
targets=()
for t in ${PELMAR_TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "${BUILD_DIR:-build}" -j"${PELMAR_JOBS:-$(nproc)}" "${targets[@]}"
