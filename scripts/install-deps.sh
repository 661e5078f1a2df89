#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the game, its tests and its benchmarks need,
# the board of best games (its HTTP server, JSON, embedded database, client
# of PostgreSQL and the PostgreSQL its tests start, and the desktop game's
# client of it),
# and those that build, check and play the game's Debian package. Does
# nothing when they are all there already. SDL 2 is only run, never built
# against: the tests play the game on the SDL 1.2 compatibility layer over it
# (fetch-compat-sdl.sh), and it does not touch the classic SDL 1.2 the game
# is built with. The web page is built with Debian's emscripten and tested
# in Debian's chromium, driven from node by an npm package: npm comes from
# Debian only where no npm is installed yet, since a node from elsewhere
# brings its own.
set -euo pipefail

packages=(
    cmake g++ clang libclang-rt-14-dev pkg-config
    libsdl1.2-dev portaudio19-dev libasound2-dev libjack-jackd2-dev
    libgtest-dev libbenchmark-dev
    xvfb x11-utils libx11-dev libxext-dev libxtst-dev
    libsdl2-2.0-0 zlib1g-dev desktop-file-utils appstream man-db
    git build-essential debhelper lintian reuse xdotool
    libxfixes-dev weston xwayland
    emscripten chromium python3
    libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev postgresql
    libcurl4-openssl-dev
)
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The browser tests' driver, puppeteer-core as tests/web/package-lock.json
# pins it: it drives the installed chromium and fetches no browser of its
# own. Installed again whenever the lock file changes.
web_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
