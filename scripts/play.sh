#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game for release and starts it in the
# current directory (where keyconfig.txt lives).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-deps.sh"
"$root/scripts/build-release.sh"
exec "$root/build/release/chromawell"
