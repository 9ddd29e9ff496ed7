#!/usr/bin/env bash
# The fuzz targets (docs/fuzzing.md): builds the `fuzz` preset, replays the whole seed corpus of
# each target, then fuzzes each for its share of FARM_FUZZ_SECONDS (default 60 in all). An input
# that faults is copied into the target's corpus (tests/fuzz/corpus/<target>/) and the run fails;
# fix the fault, keep the input. The last lines are one per target:
#   fuzz: target=saved_state replayed=14 runs=512 corpus=14 found=40 seconds=24
# (replayed: seed inputs replayed, runs: inputs executed while fuzzing, corpus: seed inputs, found:
# new inputs that reached new code this run, kept under build/fuzz/work/ only).
# FARM_FUZZ_SEED is libFuzzer's seed (default 1: every run on the same code tries the same inputs,
# so whether a change lands rests as little as it can on luck; 0 lets libFuzzer pick one, for exploring longer).
# FARM_FUZZ_TARGETS picks targets (space separated); FARM_FUZZ_BUILD is the build folder (default
# build/fuzz); FARM_FUZZ_NO_BUILD=1 uses the build as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
budget="${FARM_FUZZ_SECONDS:-60}"
seed="${FARM_FUZZ_SEED:-1}"
targets=(${FARM_FUZZ_TARGETS:-saved_state content scenario_script options})
build="${FARM_FUZZ_BUILD:-build/fuzz}"
jobs="$(nproc)"

if [ "${FARM_FUZZ_NO_BUILD:-0}" != 1 ]; then
    cmake --preset fuzz -B "$build" >/dev/null
    cmake --build "$build" --target fuzz_targets -j"$jobs"
fi

# Each target's share of the budget, in percent: restoring a farm costs far more than parsing a line.
share() {
    case "$1" in
        saved_state) echo 50 ;;
        content) echo 30 ;;
        *) echo 10 ;;
    esac
}
# With the fixed seed, each target also stops after as many inputs as this machine's development
# box runs in its share (a slower machine stops earlier, at its time): CI then runs much the same
# inputs a local run of this script tried (not all of them: the saved-state target's coverage is
# not quite the same from run to run, so what it keeps, and mutates next, can differ a little).
most_runs() {
    [ "$seed" = 0 ] && { echo -1; return; }
    case "$1" in
        saved_state) echo 160 ;;
        content) echo 500 ;;
        *) echo 400000 ;;
    esac
}
extra() {
    case "$1" in
        # The whole length from the start: the seeds are the real files, not to be cut short.
        content) echo "-dict=tests/fuzz/content.dict -max_len=65536 -len_control=0" ;;
        saved_state) echo "-max_len=1024 -len_control=0" ;;
        *) echo "" ;;
    esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
summary=()
for t in "${targets[@]}"; do
    exe="$build/fuzz/fuzz_$t"
    seeds="tests/fuzz/corpus/$t"
    work="$build/work/$t"
    artifacts="$build/artifacts/$t"
    log="$build/fuzz-$t.log"
    rm -rf "$work" "$artifacts"
    mkdir -p "$work" "$artifacts" "$seeds"
    corpus=$(find "$seeds" -type f | wc -l)
    seconds=$(((budget * $(share "$t") + 99) / 100))

    # 1. Every seed, once.
    if ! "$exe" -runs=0 "$seeds" >"$log" 2>&1; then
        echo "fuzz: $t: a seed of $seeds faults (see $log):" >&2
        grep -aE "FAULT|ERROR|runtime error|SUMMARY|what\(\)" "$log" | head -5 | cat -v >&2
        status=1
        summary+=("fuzz: target=$t replayed=failed runs=0 corpus=$corpus found=0 seconds=0")
        continue
    fi
    replayed=$(grep -oE 'seed corpus: files: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)

    # 2. Fuzzing for its share; new inputs go to the work folder, the seeds are only read.
    # shellcheck disable=SC2046
    if "$exe" -max_total_time="$seconds" -seed="$seed" -runs="$(most_runs "$t")" -timeout=60 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        $(extra "$t") "$work" "$seeds" >>"$log" 2>&1; then
        fuzzed=ok
    else
        fuzzed=failed
    fi
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)
    found=$(find "$work" -type f | wc -l)

    # 3. What faulted joins the corpus.
    faults=0
    for a in "$artifacts"/*; do
        [ -f "$a" ] || continue
        cp "$a" "$seeds/$(basename "$a")"
        echo "fuzz: $t: a fault, input kept as $seeds/$(basename "$a") (see $log):" >&2
        # The input itself, so that a fault found on another machine can be replayed here.
        echo "fuzz: $t: the input, $(stat -c %s "$a") bytes, gzip and base64: $(gzip -9c "$a" | base64 -w0 | head -c 20000)" >&2
        faults=$((faults + 1))
    done
    if [ "$fuzzed" = failed ] || [ "$faults" -gt 0 ]; then
        # The report itself, from the first line that names the fault to the end of the log.
        # -a and cat -v: a report may quote the input, bytes that are not text included.
        first=$(grep -anE "FAULT|ERROR|runtime error|what\(\)|deadly signal|ALARM" "$log" | head -1 | cut -d: -f1 || true)
        if [ -n "$first" ]; then tail -n +"$first" "$log" | head -60 | cat -v >&2; else tail -40 "$log" | cat -v >&2; fi
        status=1
    fi
    summary+=("fuzz: target=$t replayed=$replayed runs=${runs:-0} corpus=$corpus found=$found seconds=$seconds")
done

for line in "${summary[@]}"; do echo "$line"; done
if [ $status = 0 ]; then echo "fuzz: every target passed"; else echo "fuzz: a target faulted" >&2; fi
exit $status
