#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on an example design.
# Without a display it runs under Xvfb and saves a picture of the window instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DPELMAR_TESTS=OFF -DPELMAR_BENCHMARKS=OFF
design="$PWD/examples/${1:-opamp.dsn}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${BUILD_DIR:-build}/app/pelmar" "$design"
fi
shot="$PWD/${BUILD_DIR:-build}/screenshot.png"
xvfb-run -a -s "-screen 0 1280x1024x24" "${BUILD_DIR:-build}/app/pelmar" --screenshot="$shot" "$design"
echo "No display: the editor ran under Xvfb; its window is saved in $shot"
