#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game as the play command gives it to players, and the board's
# server beside it: the system's own
# compiler (g++ on Debian, as for the package), Release, in build/release.
# The test command builds it the same way and runs tests on it. Expects what
# install-deps.sh installs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target chromawell chromawell-board -j "$(nproc)"
