#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds chromawell-board and the web page, and
# serves both on http://localhost:8000/ (PORT overrides the port) until
# interrupted, with the board in board.sqlite in the working directory.
# Further options go to chromawell-board (its --help lists them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${PORT:-8000}"

"$root/scripts/install-deps.sh"
"$root/scripts/build-release.sh"
"$root/scripts/build-web.sh"
echo "The board of best games at http://localhost:$port/ (Ctrl+C stops the server)"
exec "$root/build/release/chromawell-board" --port "$port" --database "$PWD/board.sqlite" \
    --web "$root/build/web" "$@"
