#!/usr/bin/env bash
# Kills of the real game for longer than CI runs them: KILLS SIGKILLs at random moments (start-up
# included) of `farm` on the dummy video driver, checking the store after each.
# Usage: tools/kill-drill.sh [KILLS] [SEED] [BUILD_DIR]   (defaults: 200, the time, build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-200}"
seed="${2:-$(date +%s)}"
build="${3:-build/release}"
if [ ! -x "$build/farm_kill_drill" ] || [ ! -x "$build/farm" ]; then
    cmake --build "$build" -j"$(nproc)" --target farm farm_kill_drill
fi
mkdir -p "$build/drills"
exec "$build/farm_kill_drill" --farm "$build/farm" --kills "$kills" --seed "$seed" --summary "$build/drills/kill.txt"
