#!/usr/bin/env bash
# Installs what the tests need, checks formatting, builds and runs every test: the release build
# (unit tests, scenarios, the window under Xvfb) and the sanitizer build (AddressSanitizer +
# UndefinedBehaviorSanitizer) of the same tests; then the fuzz targets (tools/fuzz.sh: the seed
# corpus replayed, each target fuzzed for its share of FARM_FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs="$(nproc)"

echo "== formatting"
tools/check-format.sh

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs" 2>&1 | tee build/release/ctest.log | grep -E '^[0-9]+% tests passed|tests failed|Total Test time|\*\*\*|Failed|Not Run' || true
release_ok=0
grep -q '100% tests passed' build/release/ctest.log && release_ok=1

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs" 2>&1 | tee build/asan/ctest.log | grep -E '^[0-9]+% tests passed|tests failed|Total Test time|\*\*\*|Failed|Not Run' || true
asan_ok=0
grep -q '100% tests passed' build/asan/ctest.log && asan_ok=1

echo "== fuzz"
fuzz_ok=0
tools/fuzz.sh 2>&1 | tee build/fuzz.log | grep -E '^fuzz' || true
grep -q '^fuzz: every target passed' build/fuzz.log && fuzz_ok=1
# The drills' and the fuzz targets' figures of this run into docs/reliability.md.
tools/reliability-table.sh build/release build/fuzz.log || true

echo "== summary"
echo "release: $(grep -E 'tests passed' build/release/ctest.log)"
echo "asan:    $(grep -E 'tests passed' build/asan/ctest.log)"
echo "fuzz:    $(grep -cE '^fuzz: target=' build/fuzz.log) targets, $(grep -q '^fuzz: every target passed' build/fuzz.log && echo passed || echo FAILED)"
if [ $release_ok = 1 ] && [ $asan_ok = 1 ] && [ $fuzz_ok = 1 ]; then
    echo "all tests passed"
    exit 0
fi
echo "some tests failed: see build/release/ctest.log, build/asan/ctest.log and build/fuzz.log" >&2
exit 1
