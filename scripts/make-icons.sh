#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Remakes the icons in data/icons (the desktop's theme and the web page's)
# from the game's own block drawing. Run it after a change to the blocks'
# look and commit the pictures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-test-tree.sh" chromawell_icons
"$root/build/test/tools/chromawell_icons" "$root/data/icons/hicolor" "$root/data/icons/page"
