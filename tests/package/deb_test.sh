#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chromawell developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as a player meets it: built by dpkg-buildpackage from a
# copy of what a commit of the sources would hold (tracked and new files,
# nothing ignored, so no build tree), passed by lintian without an error or a
# warning (the source package as well as the binary), installed by apt-get,
# started from its menu entry in a private X server, where it takes a
# re-binding of the keys and quits, made to record a short game with a few
# key presses and to replay it, then purged: no file of it is left, nor
# anything it made under /usr or /etc, while the player's keys stay. The
# system's chromawell package belongs to this test: one installed before is
# replaced and purged.
# Usage: deb_test.sh <source tree> <version>
set -euo pipefail
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
source_tree="$1"
version="$2"

scratch="$(mktemp -d /tmp/chromawell-package.XXXXXX)"
xvfb=""
game=""
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    if installed; then
        apt_get purge chromawell >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$scratch/out" || -s "$scratch/err" ]]; then
        echo "the game's console:" >&2
        cat "$scratch/out" "$scratch/err" >&2
    fi
    exit 1
}

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}

installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' chromawell 2>/dev/null)" == installed ]]
}

# Polls a command for up to twenty seconds.
wait_for() {
    local what="$1"
    shift
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting for $what"
}

# Everything but /proc and friends that a package could write to.
system_paths() {
    find /usr /etc -xdev 2>/dev/null | LC_ALL=C sort
}

((EUID == 0)) || fail "installing a package needs root"

tree="$scratch/chromawell-$version"
mkdir "$tree"
git -C "$source_tree" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [[ -e "$source_tree/$file" ]]; then
            printf '%s\0' "$file"
        fi
    done |
    tar -C "$source_tree" --null -T - -cf - | tar -C "$tree" -xf -

echo "building the package"
if ! (cd "$tree" && nice dpkg-buildpackage -us -uc -j"$(nproc)") >"$scratch/build.log" 2>&1; then
    cat "$scratch/build.log" >&2
    fail "dpkg-buildpackage failed"
fi
if grep 'dpkg-shlibdeps: warning' "$scratch/build.log" >&2; then
    fail "the game links a library it does not use"
fi
compgen -G "$tree/obj-*/tests" >/dev/null && fail "the package built the test tree"

upload="$scratch/chromawell_${version}_$(dpkg --print-architecture)"
deb="$upload.deb"
[[ -f "$deb" ]] || fail "no package $deb"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] ||
    fail "debian/changelog says $(dpkg-deb -f "$deb" Version), the game $version"

echo "lintian"
nice lintian --display-info --fail-on error,warning "$upload.changes" ||
    fail "lintian found errors or warnings"

# Every dependency must be the package of a library the game links.
dpkg-deb -x "$deb" "$scratch/unpacked"
owners="$(readelf -d "$scratch/unpacked/usr/games/chromawell" |
    sed -n 's/.*Shared library: \[\(.*\)\]/*\/\1/p' |
    xargs -d '\n' dpkg-query -S | cut -d: -f1 | sort -u)" ||
    fail "a library the game links belongs to no package"
for dependency in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//;s/[ (|].*//'); do
    grep -qx "$dependency" <<<"$owners" || fail "depends on $dependency, which the game does not link"
done

if installed; then
    echo "purging the chromawell installed before"
    apt_get purge chromawell >/dev/null
fi
system_paths >"$scratch/before"
echo "installing"
apt_get install "$deb" >"$scratch/apt.log" 2>&1 || {
    cat "$scratch/apt.log" >&2
    fail "apt-get install failed"
}
answer="$(env -i /usr/games/chromawell --version)" || fail "--version failed"
[[ "$(head -n 1 <<<"$answer")" == "chromawell $version" ]] || fail "--version says '$answer'"

echo "playing from the menu entry"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" \
    >/dev/null 2>&1 &
xvfb=$!
wait_for "the X server" test -s "$scratch/display"
display=":$(cat "$scratch/display")"
export DISPLAY="$display"

home="$scratch/home"
menu="$scratch/menu"
mkdir "$home" "$menu"
# Starts a game as a desktop session would, without XDG_CONFIG_HOME, in the
# given directory, and waits for its main loop.
# Usage: start_game <directory> <command...>
start_game() {
    local directory="$1"
    shift
    (cd "$directory" && exec env -i HOME="$home" DISPLAY="$display" \
        PATH=/usr/local/bin:/usr/bin:/bin "$@") >"$scratch/out" 2>"$scratch/err" &
    game=$!
    wait_for "the game's window" grep -qs 'Entering main loop' "$scratch/out"
}
exited() { [[ ! -e /proc/$game/stat || "$(sed 's/.*) //' "/proc/$game/stat")" == Z* ]]; }
# Escape, and the game must quit cleanly.
quit_game() {
    xdotool key Escape
    wait_for "the game to quit" exited
    local status=0
    wait "$game" || status=$?
    game=""
    ((status == 0)) || fail "the game quit with status $status"
    grep -q 'Exited cleanly' "$scratch/out" || fail "the game did not say it exited cleanly"
}

exec_line="$(awk '/^\[/ { group = $0 } group == "[Desktop Entry]" && sub(/^Exec=/, "") { print }' \
    /usr/share/applications/chromawell.desktop)"
# The launcher's path is quoted, as it is for any prefix.
launcher=/usr/libexec/chromawell/chromawell-menu
[[ "$exec_line" == "\"$launcher\" --scale auto --keep-best" ]] || fail "the menu entry starts '$exec_line'"
start_game "$menu" "$launcher" --scale auto --keep-best
xdotool mousemove 320 320
prompts() { (($(grep -aos 'Enter key for' "$scratch/err" | wc -l) >= $1)); }
xdotool key Return
presses=0
for key in j d w s l p space; do
    wait_for "prompt $((presses + 1)) of the re-binding" prompts $((presses + 1))
    xdotool key "$key"
    presses=$((presses + 1))
done
keys="$home/.config/chromawell/keyconfig.txt"
wait_for "the key file" test -s "$keys"
quit_game
[[ "$(cat "$keys")" == $'106\n100\n119\n115\n108\n112\n32' ]] || fail "the key file holds $(cat "$keys")"
[[ "$(stat -c %a "$home/.config/chromawell")" == 700 ]] || fail "the key directory is not the player's alone"
[[ ! -e "$menu/keyconfig.txt" ]] || fail "the key file went where the menu runs programs"

# The package is built with g++, where the tests' game is built with clang:
# its own recordings must replay in it, key presses and all, as they do in
# the tests' build.
echo "recording a game and replaying it"
recorded="$scratch/recorded"
mkdir "$recorded"
start_game "$recorded" /usr/games/chromawell --record game.cwr
# The first piece comes in after twenty frames of 41 ms; then it is moved,
# turned and dropped with the default keys.
sleep 1.5
for key in a p d l s w; do
    xdotool key "$key"
    sleep 0.2
done
quit_game
mv "$scratch/out" "$recorded/console"
(cd "$recorded" && env -i /usr/games/chromawell --replay game.cwr --headless --fast) \
    >"$scratch/out" 2>"$scratch/err" || fail "the installed game did not replay its recording"
cmp -s "$scratch/out" "$recorded/console" || fail "the replay printed another console"
kill "$xvfb"
xvfb=""

echo "purging"
dpkg -L chromawell | grep -vx '/\.' >"$scratch/listed"
apt_get purge chromawell >"$scratch/apt.log" 2>&1 || {
    cat "$scratch/apt.log" >&2
    fail "apt-get purge failed"
}
installed && fail "chromawell is still installed"
left=()
while IFS= read -r path; do
    # A directory another package owns stays, of course.
    if [[ -e "$path" ]] && ! { [[ -d "$path" ]] && dpkg-query -S "$path" >/dev/null 2>&1; }; then
        left+=("$path")
    fi
done <"$scratch/listed"
((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
# Whatever appeared since the installation and belongs to no package is the
# package's too: something its scripts made and did not take away.
system_paths >"$scratch/after"
new="$(LC_ALL=C comm -13 "$scratch/before" "$scratch/after" |
    while IFS= read -r path; do dpkg-query -S "$path" >/dev/null 2>&1 || echo "$path"; done)"
[[ -z "$new" ]] || fail "left behind: $new"
gone="$(LC_ALL=C comm -23 "$scratch/before" "$scratch/after")"
[[ -z "$gone" ]] || fail "took away what was there before: $gone"
[[ -s "$keys" ]] || fail "the player's keys went with the package"

echo "the package builds, passes lintian, installs, plays, replays and purges cleanly"
