#!/usr/bin/env bash
# Installs what the game needs, builds it (release) and runs it. Arguments go to the game
# (try --help). Without a display it saves a screenshot of the running game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target farm -j"$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/farm "$@"
fi
mkdir -p out
echo "play: no display here; writing a screenshot of the game to out/farm.png instead"
build/release/farm --screenshot out/farm.png --frames 180 "$@"
echo "play: wrote out/farm.png"
