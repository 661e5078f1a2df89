#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game as a web page and serves it on
# http://localhost:8000/ (PORT overrides the port) until interrupted. The
# page is static files: any static web server serves build/web as well.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${PORT:-8000}"

"$root/scripts/install-deps.sh"
"$root/scripts/build-web.sh"
echo "Play chromawell at http://localhost:$port/ (Ctrl+C stops the server)"
cd "$root/build/web"
exec python3 -m http.server "$port" --bind 127.0.0.1
