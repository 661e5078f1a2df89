#!/usr/bin/env bash
# Remakes the icons in data/icons from the game's own block drawing. Run it
# after a change to the blocks' look and commit the pictures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"

"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHROMAWELL_TESTS=ON >/dev/null
cmake --build "$build" --target chromawell_icons -j "$(nproc)"
"$build/tools/chromawell_icons" "$root/data/icons/hicolor"
