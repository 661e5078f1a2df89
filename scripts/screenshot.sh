#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Remakes docs/screenshot.png and docs/screenshot-patterns.png, the README's
# pictures: the real game in a private X server, played and recorded by the
# end-to-end tests' player until it has points and a stack, caught while the
# next piece falls; and that frame of the recording with colour patterns on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-test-tree.sh" chromawell_screenshot chromawell_frame_pictures
mkdir -p "$root/docs"
"$root/build/test/tests/chromawell_screenshot" "$root/docs/screenshot.png" \
    "$root/docs/screenshot-patterns.png"
