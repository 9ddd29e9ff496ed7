#!/usr/bin/env bash
# Installs what the game needs, builds it (release) and runs it. Arguments go to the game
# (try --help). Without a display it runs under Xvfb and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target farm -j"$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/src/app/farm "$@"
fi
mkdir -p out
echo "play: no display here; running under Xvfb and writing out/farm.png"
xvfb-run -a -s "-screen 0 1280x720x24" build/release/src/app/farm --screenshot out/farm.png --frames 180 "$@"
echo "play: wrote out/farm.png"
