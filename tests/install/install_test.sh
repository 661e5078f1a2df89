#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed game as a packager and a desktop see it: every file in its
# place and no other, the menu entry, the AppStream metainfo and the manual
# page passing their validators (warnings fail), the icons at their sizes,
# and the installed binary answering --version; where the board of best games
# is built, its server and its manual page, which names every option the
# server's --help names.
# Usage: install_test.sh <installed prefix> <version> [board]
set -euo pipefail
prefix="$1"
version="$2"
board="${3:-}"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expected_files=(
    bin/chromawell
    libexec/chromawell/chromawell-menu
    share/applications/chromawell.desktop
    share/icons/hicolor/128x128/apps/chromawell.png
    share/icons/hicolor/16x16/apps/chromawell.png
    share/icons/hicolor/256x256/apps/chromawell.png
    share/icons/hicolor/32x32/apps/chromawell.png
    share/icons/hicolor/48x48/apps/chromawell.png
    share/icons/hicolor/64x64/apps/chromawell.png
    share/icons/hicolor/scalable/apps/chromawell.svg
    share/man/man6/chromawell.6
    share/metainfo/io.github.chromawell.chromawell.metainfo.xml
)
if [[ "$board" == board ]]; then
    expected_files+=(bin/chromawell-board share/man/man1/chromawell-board.1)
fi
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
expected="$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)"
if [[ "$installed" != "$expected" ]]; then
    fail "installed files differ from the expected list:"
    diff <(echo "$expected") <(echo "$installed") >&2 || true
fi

# Validators that print warnings but exit 0 still fail the test.
quiet_or_fail() {
    local what="$1"
    shift
    local output
    if ! output="$("$@" 2>&1)" || [[ -n "$output" ]]; then
        fail "$what:"
        echo "$output" >&2
    fi
}
desktop="$prefix/share/applications/chromawell.desktop"
quiet_or_fail "desktop-file-validate" desktop-file-validate "$desktop"
metainfo="$prefix/share/metainfo/io.github.chromawell.chromawell.metainfo.xml"
if ! output="$(appstreamcli validate --no-net "$metainfo" 2>&1)" ||
    grep -qE '^(E|W):' <<<"$output"; then
    fail "appstreamcli validate:"
    echo "$output" >&2
fi
# A manual page read without warnings, with these sections.
check_manual() {
    local manual="$1"
    shift
    local warnings
    if ! warnings="$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)" ||
        [[ -n "$warnings" ]]; then
        fail "$manual warnings:"
        echo "$warnings" >&2
    fi
    local section
    for section in "$@"; do
        MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -qx "$section" ||
            fail "$manual lacks $section"
    done
}
check_manual "$prefix/share/man/man6/chromawell.6" \
    SYNOPSIS DESCRIPTION KEYS "KEY FILE" "EXIT STATUS" ENVIRONMENT FILES
if [[ "$board" == board ]]; then
    board_manual="$prefix/share/man/man1/chromawell-board.1"
    check_manual "$board_manual" SYNOPSIS DESCRIPTION OPTIONS API "EXIT STATUS" FILES
    options="$("$prefix/bin/chromawell-board" --help | grep -oE -- '--[a-z-]+' | LC_ALL=C sort -u)" ||
        fail "chromawell-board --help failed"
    documented="$(MANWIDTH=200 man -l "$board_manual" 2>/dev/null)"
    for option in $options; do
        grep -qE -- "^ +$option( |,|$)|, $option( |$)" <<<"$documented" ||
            fail "$board_manual does not describe $option"
    done
fi

# A PNG's width and height are big-endian words at bytes 16 and 20.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/chromawell.png"
    [[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
        fail "$icon is not a PNG"
    [[ "$(png_size "$icon")" == "${size}x${size}" ]] ||
        fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/chromawell.svg" ||
    fail "the scalable icon is no SVG"

# The game as large as the screen takes, keeping the best games, in a window,
# full screen, or with colour patterns; the launcher's path quoted, since a
# prefix may hold spaces (this one does).
launcher="$prefix/libexec/chromawell/chromawell-menu"
exec_lines="$(sed -n 's/^Exec=//p' "$desktop")"
[[ "$exec_lines" == "\"$launcher\" --scale auto --keep-best"$'\n'"\"$launcher\" --scale auto --fullscreen --keep-best"$'\n'"\"$launcher\" --scale auto --patterns --keep-best" ]] ||
    fail "the menu entry starts '$exec_lines'"
grep -qx 'Name=Play full screen' "$desktop" || fail "the menu entry offers no full screen"
grep -qx 'Name=Play with colour patterns' "$desktop" || fail "the menu entry offers no patterns"
[[ -x "$launcher" ]] || fail "the menu's launcher is not executable"

answer="$(env -i DISPLAY= "$prefix/bin/chromawell" --version)" || fail "--version failed"
[[ "$(head -n 1 <<<"$answer")" == "chromawell $version" ]] || fail "--version says '$answer'"
[[ "$(sed -n 2p <<<"$answer")" == "License GPL-3.0-or-later"* ]] || fail "--version says '$answer'"

((failures == 0)) && echo "installed tree in $prefix is complete and valid"
exit $((failures > 0))
