#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on a design: the one
# given (any path, relative to where the script is started, or absolute), else
# examples/opamp.dsn. Without a display it runs under Xvfb and saves a picture
# of the window instead.
set -euo pipefail
design="${1:-}"
if [ -n "$design" ]; then
  case "$design" in
    /*) ;;
    *) design="$PWD/$design" ;;
  esac
fi
cd "$(dirname "$0")/.."
design="${design:-$PWD/examples/opamp.dsn}"
bash scripts/deps.sh
# The tests' own configuration, building only the program: the tests built later
# reuse every library compiled here.
PELMAR_TARGETS=pelmar bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${BUILD_DIR:-build}/app/pelmar" "$design"
fi
shot="$PWD/${BUILD_DIR:-build}/screenshot.png"
# The run answers every message on standard error, so it always ends; the
# time limit only guards against the unforeseen.
rm -f "$shot"
timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" "${BUILD_DIR:-build}/app/pelmar" --screenshot="$shot" "$design"
if [ ! -s "$shot" ]; then
  echo "No display: the editor ran under Xvfb but saved no picture of its window in $shot" >&2
  exit 1
fi
echo "No display: the editor ran under Xvfb; its window is saved in $shot"
