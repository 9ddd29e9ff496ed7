#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need: one apt-get update, then only
# what is missing. Safe to run again; does nothing when everything is there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache mold git
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libsqlite3-dev sqlite3 nlohmann-json3-dev
    fonts-noto-core fonts-noto-color-emoji
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang-format clang libclang-rt-14-dev
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: every package is installed"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
