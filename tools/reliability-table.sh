#!/usr/bin/env bash
# Rewrites the table of docs/reliability.md (between its markers) from the summary lines the drills
# of a build wrote (BUILD_DIR/drills/*.txt: the soak's seeds, the kills, the store faults; the
# newest line of each seed, run and case counts) and the fuzz targets' lines of tools/fuzz.sh's
# output. tools/test.sh runs it after the fuzz stage.
# Usage: tools/reliability-table.sh [BUILD_DIR [FUZZ_LOG]]   (default: build/release build/fuzz.log)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
fuzz_log="${2:-build/fuzz.log}"
doc=docs/reliability.md
dir="$build/drills"
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<< " $2"; }

rows=""
if [ -f "$dir/soak.txt" ]; then
    # The newest line of each seed.
    while read -r line; do
        seed=$(field seed "$line")
        rows+="| soak, seed $seed | $(field actions "$line") actions, $(field restarts "$line") starts after the first ($(field kills "$line") after a kill), $(field played_h "$line") h played, $(field away_h "$line") h away; $(field grants "$line") balance changes counted, $(field checks "$line") checks | $(field lost "$line") | $(field result "$line") |"$'\n'
    done < <(tac "$dir/soak.txt" | awk '{ split($2, s, "="); if (!seen[s[2]]++) print }' | sort -t= -k2 -n)
fi
if [ -n "$rows" ]; then
    seeds=$(grep -c . <<< "$rows")
    hours=$(sed -n 's/.*, \([0-9.]*\) h played, \([0-9.]*\) h away.*/\1 \2/p' <<< "$rows" |
            awk '{ p += $1; a += $2 } END { printf "%.2f h played and %.1f h away", p, a }')
    rows+="| soak, all seeds | $seeds seeds: $hours | | |"$'\n'
fi
if [ -f "$dir/kill.txt" ]; then
    line=$(tail -n 1 "$dir/kill.txt")
    rows+="| kills of the game, seed $(field seed "$line") | $(field kills "$line") SIGKILLs: $(field during_start "$line") during start-up (content check, store open and its checkpoint, window), $(field while_playing "$line") while playing, $(field checked_against_live "$line") checked against a reader's view just before | $(field lost "$line") | $(field result "$line") |"$'\n'
fi
if [ -f "$dir/faults.txt" ]; then
    while read -r line; do
        if [ "$(field kind "$line")" = disk ]; then
            what="the game played on through it and told the player $(field told "$line") time(s) (once per run of failures); what was committed stayed, the waiting frames went out when it healed, a restart had them"
            title="store fault: $(field case "$line" | tr _ ' ')"
        else
            what="kept aside byte for byte with one warning; a new farm started, played and saved"
            title="damaged file: $(field case "$line" | tr _ ' ')"
        fi
        rows+="| $title | $what | $(field lost "$line") | $(field result "$line") |"$'\n'
    done < <(tac "$dir/faults.txt" | awk '{ if (!seen[$3]++) print }' | sort)
fi

if [ -f "$fuzz_log" ]; then
    fuzz_result=fail
    grep -q '^fuzz: every target passed' "$fuzz_log" && fuzz_result=pass
    while read -r line; do
        rows+="| fuzz target $(field target "$line") | $(field replayed "$line") corpus inputs replayed, then $(field runs "$line") inputs run in $(field seconds "$line") s ($(field found "$line") reached new code) | 0 | $fuzz_result |"$'\n'
    done < <(grep '^fuzz: target=' "$fuzz_log")
fi

stamp="$(date -u +%Y-%m-%d) ($(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(basename "$build"))"
table="<!-- drills:begin -->"$'\n'"Last run: $stamp"$'\n\n'"| drill | what was tried | lost | result |"$'\n'"|---|---|---|---|"$'\n'"$rows<!-- drills:end -->"
TABLE="$table" perl -0pi -e 's/<!-- drills:begin -->.*?<!-- drills:end -->/$ENV{TABLE}/s' "$doc"
echo "updated $doc"
