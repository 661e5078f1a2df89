#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture: the real game in a
# private X server, played by the end-to-end tests' player until it has
# points and a stack, caught while the next piece falls.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"

"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHROMAWELL_TESTS=ON >/dev/null
cmake --build "$build" --target chromawell_screenshot -j "$(nproc)"
mkdir -p "$root/docs"
"$build/tests/chromawell_screenshot" "$root/docs/screenshot.png"
