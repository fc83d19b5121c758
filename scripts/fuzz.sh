#!/usr/bin/env bash
# The longer fuzzing run (not part of the test command): builds the sanitize
# configuration and runs every libFuzzer target for SECONDS each (default
# 600), with a corpus kept in build/fuzz-corpus/<target> between runs.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"

fuzzers=$(ctest --test-dir build/sanitize -L fuzz -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$fuzzers" ] || { echo "no fuzz targets found" >&2; exit 1; }
for name in $fuzzers; do
  program=$(find build/sanitize -type f -name "$name" -perm -u+x | head -n 1)
  corpus="build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  printf '\n==== %s for %s s\n' "$name" "$seconds"
  # libFuzzer stops by itself at max_total_time; the outer timeout only
  # guards against a hang that its own per-input timeout would not catch.
  log="build/fuzz-corpus/$name.log"
  status=0
  timeout $((seconds + 120)) "$program" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' "$log" || true
  [ "$status" -eq 0 ] || { echo "$name failed (status $status); see $log" >&2; exit 1; }
done
printf '\n==== fuzzing finished without findings\n'
