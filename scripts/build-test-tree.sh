#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing and builds the test tree in build/test: the given
# targets, or everything (plain, sanitized, fuzzing and benchmark targets).
# Everything takes in the build players get, made with g++ where the test
# tree is made with clang: the play command's game in build/release, on
# which the tree runs tests of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"

"$root/scripts/install-deps.sh"
if (($# == 0)); then
    "$root/scripts/build-release.sh"
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHROMAWELL_TESTS=ON -DCHROMAWELL_RELEASE_GAME="$root/build/release/chromawell" >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build" "${targets[@]}" -j "$(nproc)"
