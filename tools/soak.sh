#!/usr/bin/env bash
# The random-play soak for longer than CI plays it: seeds from FIRST on, each ACTIONS actions.
# A failing seed prints the rule that broke and the shortest script that still breaks it, and
# writes that script to soak-seed-N.scn in the build's drills folder (replay it with
# `farm_soak --script FILE`, or play it with `farm --headless --scenario FILE`).
# Usage: tools/soak.sh [FIRST] [SEEDS] [ACTIONS] [BUILD_DIR]   (defaults: 100 4 5000 build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
first="${1:-100}"
seeds="${2:-4}"
actions="${3:-5000}"
build="${4:-build/release}"
if [ ! -x "$build/farm_soak" ]; then
    cmake --build "$build" -j"$(nproc)" --target farm_soak
fi
mkdir -p "$build/drills"
cd "$build/drills"
exec ../farm_soak --seed "$first" --seeds "$seeds" --actions "$actions" --summary soak.txt
