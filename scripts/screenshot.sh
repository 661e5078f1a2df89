#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture: the real game in a
# private X server, played by the end-to-end tests' player until it has
# points and a stack, caught while the next piece falls.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-test-tree.sh" chromawell_screenshot
mkdir -p "$root/docs"
"$root/build/test/tests/chromawell_screenshot" "$root/docs/screenshot.png"
