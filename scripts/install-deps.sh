#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need.
# Does nothing when they are all there already.
set -euo pipefail

packages=(
    cmake g++ clang libclang-rt-14-dev pkg-config
    libsdl1.2-dev portaudio19-dev libasound2-dev libjack-jackd2-dev
    libgtest-dev libbenchmark-dev
    xvfb x11-utils libx11-dev libxext-dev libxtst-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
