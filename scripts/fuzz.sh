#!/usr/bin/env bash
# The longer fuzzing run (not part of the test command): builds the sanitize
# configuration in build/fuzz with MIRROWIN_FUZZ_SECONDS=SECONDS (default
# 600) and runs every libFuzzer target for that long, with a corpus kept in
# build/fuzz-corpus/<target> between runs.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
case "$seconds" in
  ''|*[!0-9]*|0) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset fuzz -DMIRROWIN_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# ctest runs the fuzz targets one after the other, each bounded by its
# timeout (twice its time plus a minute); only libFuzzer's summary lines and
# findings are shown.
log=build/fuzz-corpus/fuzz.log
mkdir -p build/fuzz-corpus
status=0
ctest --preset fuzz >"$log" 2>&1 || status=$?
grep -E '(Test +#[0-9]+: |Start +[0-9]+: |#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' "$log" || true
[ "$status" -eq 0 ] || { echo "fuzzing found a fault (ctest status $status); see $log" >&2; exit 1; }
printf '\n==== fuzzing finished without findings\n'
