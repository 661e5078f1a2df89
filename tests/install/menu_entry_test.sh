#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The menu entry and its launcher written for a prefix that holds every
# character the entry's Exec lines or the launcher's shell would take as
# their own: the Exec lines quote and escape the launcher's path exactly as
# desktops read it, and the launcher starts the binary under that prefix.
# Usage: menu_entry_test.sh <source dir>
set -euo pipefail
source_dir="$1"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
odd='odd "quoted" $HOME `date` 100% it'\''s'
prefix="$scratch/$odd"
cmake -DCHROMAWELL_SOURCE_DIR="$source_dir" -DCHROMAWELL_STAGING_DIR="$scratch/staging" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCHROMAWELL_BINDIR=bin \
    -DCHROMAWELL_LAUNCHER_DIR=libexec/chromawell -DCHROMAWELL_DATADIR=share \
    -P "$source_dir/cmake/install_menu_entry.cmake" >/dev/null

desktop="$prefix/share/applications/chromawell.desktop"
if ! output="$(desktop-file-validate "$desktop" 2>&1)" || [[ -n "$output" ]]; then
    fail "desktop-file-validate:"
    echo "$output" >&2
fi
# Inside the quotes a backslash escapes ", ` and $, and is itself escaped for
# the value; a percent sign is doubled.
program='"'"$scratch"'/odd \\"quoted\\" \\$HOME \\`date\\` 100%% it'\''s/libexec/chromawell/chromawell-menu"'
exec_lines="$(sed -n 's/^Exec=//p' "$desktop")"
[[ "$exec_lines" == "$program --scale auto --keep-best"$'\n'"$program --scale auto --fullscreen --keep-best"$'\n'"$program --scale auto --patterns --keep-best" ]] ||
    fail "the menu entry starts '$exec_lines'"

# A stand-in for the game that says where it runs and what it was given.
mkdir -p "$prefix/bin"
printf '#!/bin/sh\necho "$PWD" "$@"\n' >"$prefix/bin/chromawell"
chmod +x "$prefix/bin/chromawell"
started="$(env -i HOME="$scratch/home" "$prefix/libexec/chromawell/chromawell-menu" --scale auto --keep-best)" ||
    fail "the launcher failed"
[[ "$started" == "$scratch/home/.config/chromawell --scale auto --keep-best" ]] ||
    fail "the launcher started '$started'"

((failures == 0)) && echo "the menu entry names the launcher under '$odd' as desktops read it"
exit $((failures > 0))
