#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the test tree (plain, sanitized, fuzzing and
# benchmark targets) and the web page the browser tests load, and runs every
# test through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-test-tree.sh"
"$root/scripts/build-web.sh"
ctest --test-dir "$root/build/test" --output-on-failure -j "$(nproc)"
