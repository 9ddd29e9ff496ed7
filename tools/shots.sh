#!/usr/bin/env bash
# A tour of every screen for a person to look at: the farm and each registered panel opened with
# its sample contents, at 1280 x 720, 2400 x 1080 and 1024 x 768, in Vietnamese and English.
# Usage: tools/shots.sh [OUT_DIR] [BUILD_DIR]   (defaults: build/shots, build/release)
# PANELS="DialogShop DialogNhaKho" and SIZES="1280x720" LANGS="en" narrow the tour.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/shots}"
build="${2:-build/release}"
mkdir -p "$out"
panels=(DialogShop DialogNhaKho DialogNhaKho/dialogBan DialogNhaMay DialogHatGiong DialogLiem
        DialogTimeNS DialogTimeVatNuoi DialogTimeCayLauNam ttPhanbon btnFunction/0 DialogLenLV
        DialogDailyQuest DialogDailyQuest/Detail DialogMission DialogMoRongMap DialogDailyBonus
        DialogSetting dialogthoatgame DialogXemVideo)
[ -n "${PANELS:-}" ] && read -r -a panels <<< "$PANELS"
for size in ${SIZES:-1280x720 2400x1080 1024x768}; do
    for lang in ${LANGS:-vi en}; do
        script="$out/tour_${size}_${lang}.scn"
        {
            echo "screen $size"
            echo "lang $lang"
            echo "clock 2026-06-10T09:00:00"
            echo "start"
            echo "delete huongdan"
            echo "set level int 12"
            echo "set coin int 1234567"
            echo "set diamond int 4321"
            # Today's login gift taken, so the daily bonus does not open over the tour.
            echo "set bonus int 1"
            echo "set day int 161"
            echo "set received int 1"
            echo "restart"
            echo "wait 1"
            echo "shot $out/${size}_${lang}_farm.png"
            for p in "${panels[@]}"; do
                # A sub-panel is shot over its parent, as a player meets it.
                if [[ "$p" == */* && "$p" != btnFunction/0 ]]; then echo "open ${p%/*}"; fi
                echo "open $p"
                echo "wait 1"
                echo "shot $out/${size}_${lang}_${p//\//_}.png"
                echo "back"
                # A sub-panel's parent stays open; close it too (back with nothing open would
                # offer to quit).
                if [[ "$p" == */* && "$p" != btnFunction/0 ]]; then echo "back"; fi
                echo "wait 1"
            done
        } > "$script"
        "$build/farm" --headless --store "$out/tour_${size}_${lang}.db" --scenario "$script" >/dev/null
        rm -f "$out/tour_${size}_${lang}.db"*
    done
done
echo "shots in $out"
