#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page's service worker into a built page's folder (build/web by
# default): web/worker/service_worker.js with the names of the folder's files
# and the build's name, a hash of those files' names and contents. A build
# that changes any file is a new worker, which browsers fetch whole into a
# cache of its own. scripts/build-web.sh runs it after every build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
page="${1:-$root/build/web}"
worker=service_worker.js

cd "$page"
mapfile -t files < <(find . -type f ! -name "$worker" -printf '%P\n' | LC_ALL=C sort)
build="$(sha256sum -- "${files[@]}" | sha256sum | cut -c1-16)"
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|${files[*]}|" \
    "$root/web/worker/$worker" >"$worker.new"
mv "$worker.new" "$worker"
