#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DPELMAR_TESTS=ON -DPELMAR_BENCHMARKS=ON
cd "${BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"${PELMAR_JOBS:-$(nproc)}" --timeout 300
