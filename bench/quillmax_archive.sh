#!/usr/bin/env bash
# Times quillmax on an archive: COUNT generated drawings of about ELEMENTS elements each
# (contour drawings and grids of every kind by turns, from build/tools/write_drawings), KALDEX
# to 2-D shape files with the example's job plan.
#   bench/quillmax_archive.sh [BUILD_FOLDER [COUNT [ELEMENTS]]]     (default: build 2000 200)
# Prints files per second
#   - of quillmax with -j N (N = the processors this shell may use, or $JOBS), against copying
#     the same files with the same parallelism: one cp per file, N at a time, as quillmax runs
#     one worker per file, and 100 files per cp;
#   - of quillmax with -j 1, 2, 4, ... N, each against -j 1 (the goal: at least 0.7 j times as
#     fast).
# Timings on a machine others are using vary; run it twice.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
count=${2:-2000}
elements=${3:-200}
cores=${JOBS:-$(nproc)}
quillmax=$build/bin/quillmax
[ -x "$quillmax" ] || { echo "quillmax_archive: no $quillmax (build first)" >&2; exit 2; }
[ -x "$build/tools/write_drawings" ] || { echo "quillmax_archive: no $build/tools/write_drawings (needs Google Benchmark)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillmax-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/archive"
"$build/tools/write_drawings" --archive "$count" "$elements" "$scratch/archive"
bytes=$(du -sb "$scratch/archive" | cut -f1)

now() { date +%s.%N; }
rate() { awk -v n="$count" -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", n / (b - a) }'; }

# Each run starts with nothing waiting to be written, so that the outputs' fsync does not pay
# for the files written before.
convert() { # JOBS: files per second of a whole run
  rm -rf "$scratch/shapes"
  sync
  local start end
  start=$(now)
  "$quillmax" convert --to sh2 --out-dir "$scratch/shapes" --jobplan "$source_dir/examples/mill.jsf" \
    -j "$1" "$scratch/archive"
  end=$(now)
  [ "$(find "$scratch/shapes" -name '*.sh2' | wc -l)" -eq "$count" ] || { echo "quillmax_archive: not every file converted" >&2; exit 1; }
  rate "$start" "$end"
}

copy() { # JOBS FILES_PER_CP: files per second of copying the archive, N cp at a time
  rm -rf "$scratch/copy" && mkdir "$scratch/copy"
  sync
  local start end
  start=$(now)
  find "$scratch/archive" -name '*.cam' -print0 | xargs -0 -P "$1" -n "$2" cp -t "$scratch/copy/"
  end=$(now)
  rate "$start" "$end"
}

echo "archive: $count drawings of about $elements elements, $bytes bytes; $cores processors"
echo "machine: $(nproc) processors online, load average $(cut -d' ' -f1-3 /proc/loadavg)"
q=$(convert "$cores")
c=$(copy "$cores" 1)
b=$(copy "$cores" 100)
ratio() { awk -v q="$1" -v c="$2" 'BEGIN { printf "%.2f", c / q }'; }
echo "quillmax -j $cores: $q files/s"
echo "  cp, one process per file, $cores at a time: $c files/s, $(ratio "$q" "$c") times quillmax (goal: at most 2)"
echo "  cp, 100 files per process, $cores at a time: $b files/s, $(ratio "$q" "$b") times quillmax"
one=$(convert 1)
echo "quillmax -j 1: $one files/s"
j=2
while :; do
  [ "$j" -gt "$cores" ] && j=$cores
  r=$(convert "$j")
  echo "quillmax -j $j: $r files/s, $(awk -v r="$r" -v o="$one" -v j="$j" 'BEGIN { printf "%.2f times -j 1 (goal: %.1f)", r / o, 0.7 * j }')"
  [ "$j" -eq "$cores" ] && break
  j=$((j * 2))
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
