#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the test tree (plain, sanitized, fuzzing and
# benchmark targets) and the web page the browser tests load, and runs every
# test through ctest. Each stage says how long it took, so that a slow run
# shows where its time went.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

timed() {
    local started=$SECONDS
    "$@"
    echo "test command: $(basename "$1") took $((SECONDS - started)) s"
}

timed "$root/scripts/build-test-tree.sh"
timed "$root/scripts/build-web.sh"
ctest --test-dir "$root/build/test" --output-on-failure -j "$(nproc)"
