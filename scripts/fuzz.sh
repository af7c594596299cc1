#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS, at most FUZZ_PARALLEL (default 6) at once. Each
# target starts from its seeds and kept findings in fuzz/corpus/NAME and grows its own corpus
# in build-fuzz/corpus/NAME; what it finds goes to build-fuzz/findings/NAME/. Prints a summary
# (executions, corpus size, findings) and ends non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
case "$1" in --help|-h) echo "usage: scripts/fuzz.sh SECONDS [TARGET...]"; exit 0 ;; esac
seconds=$1
shift
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || usage
parallel=${FUZZ_PARALLEL:-6}

[ -n "$(command -v clang++)" ] || { echo "fuzz.sh: clang++ is not installed" >&2; exit 1; }
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for name in "${targets[@]}"; do
  [ -d fuzz/corpus/"$name" ] || { echo "fuzz.sh: no target $name" >&2; exit 2; }
done

mkdir -p build-fuzz
cmake -S . -B build-fuzz -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ > build-fuzz/configure.log
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}" > build-fuzz/build.log

run_target() {
  local name=$1
  local corpus=build-fuzz/corpus/$name findings=build-fuzz/findings/$name tmp=build-fuzz/tmp/$name
  rm -rf "$findings" "$tmp"
  mkdir -p "$corpus" "$findings" "$tmp"
  # The targets' drive folders go to a folder of their own, removed afterwards even when a
  # crash left them behind.
  TMPDIR=$PWD/$tmp build-fuzz/fuzz/fuzz_"$name" "$corpus" fuzz/corpus/"$name" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings"/ >build-fuzz/logs/"$name".log 2>&1 || true
  rm -rf "$tmp"
}

mkdir -p build-fuzz/logs
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-24s %12s %8s %9s\n' target executions corpus findings
for name in "${targets[@]}"; do
  log=build-fuzz/logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find build-fuzz/corpus/"$name" fuzz/corpus/"$name" -type f | wc -l)
  found=$(find build-fuzz/findings/"$name" -type f | wc -l)
  printf '%-24s %12s %8s %9s\n' "$name" "${execs:-?}" "$corpus" "$found"
  if [ "$found" -gt 0 ] || [ -z "$execs" ]; then status=1; fi
done
[ "$status" -eq 0 ] || echo "fuzz.sh: findings in build-fuzz/findings/, logs in build-fuzz/logs/" >&2
exit "$status"
