#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game as a web page into build/web (index.html, the page's
# scripts and manifest, chromawell.js, chromawell.wasm, the icons, and the
# service worker that keeps the build for playing offline) with Debian's
# emscripten, in the tree build/web-tree. Builds only: scripts/web.sh serves
# the page, and the test command runs its browser tests on it. Expects what
# install-deps.sh installs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# emcc runs node, which finds Debian's JavaScript modules (the optimizer's
# parser among them) only when told where they are.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build/web-tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/web-tree" -j 2
"$root/scripts/stamp-web-page.sh" "$root/build/web"
