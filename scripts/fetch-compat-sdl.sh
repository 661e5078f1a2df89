#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Unpacks Debian's SDL 1.2 compatibility layer (SDL 1.2 on top of SDL 2) into
# a private directory, so that the end-to-end tests can run the game on it
# through LD_LIBRARY_PATH while the classic SDL 1.2 stays installed for
# building. SDL 2 itself comes from install-deps.sh.
# Usage: fetch-compat-sdl.sh <directory>; the library lands in <directory>/lib.
set -euo pipefail
target="$1"

download="$(mktemp -d)"
trap 'rm -rf "$download"' EXIT
# Package lists older than the archive name a version it no longer has.
if ! (cd "$download" && apt-get download -qq libsdl1.2-compat 2>/dev/null); then
    apt-get update -qq
    (cd "$download" && apt-get download -qq libsdl1.2-compat 2>/dev/null)
fi

rm -rf "$target"
mkdir -p "$target/lib"
dpkg-deb -x "$download"/libsdl1.2-compat_*.deb "$target/package"
find "$target/package" -name 'libSDL-1.2.so*' -exec cp -a {} "$target/lib/" \;
test -e "$target/lib/libSDL-1.2.so.0"
