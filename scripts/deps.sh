#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when something is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ lld pkg-config libwxgtk3.2-dev libpango1.0-dev libx11-dev libxfixes-dev libpng-dev libjpeg-dev
      libsqlite3-dev mdbtools-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
      fonts-dejavu-core fonts-liberation2 ngspice pcb-rnd poppler-utils imagemagick python3
      openbox)  # a window manager, for the window tests that also run under one
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A Russian locale: the program's texts are Russian and the tests check that numbers in
# files never follow the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  if ! command -v localedef >/dev/null || [ ! -d /usr/share/i18n/locales ] || [ ! -f /usr/share/i18n/locales/ru_RU ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends locales
  fi
  localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || echo "warning: could not generate ru_RU.UTF-8"
fi
