#!/usr/bin/env bash
# Configures and builds into build/ (RelWithDebInfo, Ninja). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "${BUILD_DIR:-build}" -j"${PELMAR_JOBS:-$(nproc)}"
