#!/usr/bin/env bash
# Compares what two versions of shapexlat write: the program built from a given commit and the
# one built from the working tree. Both run the same batch conversions, each in a scratch folder
# of its own mapped as drive C:
#   the bundled example (plate.cam, plate3d.cam) and the benchmarks' generated drawings
#   (grid.cam: every kind of element, contours.cam: shuffled closed contours, 10000 elements each),
#   with the 2-D and with the 3-D settings of the example:
#   From CAD: C:\DRAW\NAME.cam + C:\SHAPES\mill.jsf -> C:\SHAPES\NAME.sh2 or .sh3
#   To CAD:   that shape file                        -> C:\DRAW\NAMEB.cam (NAME cut to 7)
# and every file the runs leave (shape files, drawings, the remembered paths) is compared byte
# for byte. Prints one line per run and ends non-zero when any file differs.
#
# usage: scripts/compare_outputs.sh COMMIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -ne 1 ]; then
  echo "usage: scripts/compare_outputs.sh COMMIT" >&2
  exit 2
fi
base=$(git rev-parse --verify "$1^{commit}")
jobs=$(nproc 2>/dev/null || echo 2)

work=$(mktemp -d "${TMPDIR:-/tmp}/compare-outputs.XXXXXX")
trap 'git -C "$root" worktree remove --force "$work/base-tree" > /dev/null 2>&1 || true; rm -rf "$work"' EXIT

echo "building shapexlat at ${base:0:12} and at the working tree ..."
git worktree add --detach "$work/base-tree" "$base" > /dev/null 2>&1
cmake -S "$work/base-tree" -B "$work/base-build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/base-build" -j "$jobs" --target shapexlat message_file > /dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs" --target shapexlat message_file write_drawings > /dev/null

mkdir "$work/drawings"
cp examples/plate.cam examples/plate3d.cam "$work/drawings/"
build/tools/write_drawings "$work/drawings"

# One batch run of a program on drive C: = a folder; a batch run that did its job ends with 1.
run() {
  local program=$1 folder=$2 status=0
  shift 2
  (cd "$folder" && DOS_DRIVES="C=$folder" "$program" "$@" < /dev/null > /dev/null 2>&1) || status=$?
  echo "$status"
}

# Both conversions of one drawing with one settings file, in a fresh folder for one program.
convert() {
  local program=$1 folder=$2 drawing=$3 settings=$4
  mkdir -p "$folder/DRAW" "$folder/SHAPES"
  cp "$work/drawings/$drawing.cam" "$folder/DRAW/"
  cp examples/mill.jsf "$folder/SHAPES/"
  cp "examples/$settings" "$folder/dsKALDEX.csu"
  printf 'C:\\DRAW\\%s.cam\r\n' "$drawing" > "$folder/campath.su"
  printf 'C:\\SHAPES\\%s\r\n' "$drawing" > "$folder/defpath.su"
  local from to
  from=$(run "$program" "$folder" -A "-S$drawing.cam" "-D$drawing" -Jmill)
  to=$(run "$program" "$folder" -B "-S$drawing" "-D${drawing:0:7}b.cam")
  echo "$from/$to"
}

different=0
printf '%-10s %-12s %-12s %s\n' drawing settings "exit codes" result
for drawing in plate plate3d grid contours; do
  for settings in plate2d.csu plate3d.csu; do
    case=$drawing-${settings%.csu}
    base_status=$(convert "$work/base-build/bin/shapexlat" "$work/base/$case" "$drawing" "$settings")
    head_status=$(convert "$root/build/bin/shapexlat" "$work/head/$case" "$drawing" "$settings")
    result="identical"
    if [ "$base_status" != "$head_status" ]; then
      result="exit codes differ: $base_status at the commit, $head_status now"
    elif ! diff -r "$work/base/$case" "$work/head/$case" > "$work/diff.txt"; then
      result="files differ: $(tr '\n' ' ' < "$work/diff.txt" | cut -c1-200)"
    fi
    files=$(find "$work/head/$case" -type f | wc -l)
    bytes=$(find "$work/head/$case" -type f \( -name '*.sh?' -o -name '*b.cam' \) -exec cat {} + | wc -c)
    [ "$result" = identical ] && result="identical ($files files; shape file and drawing $bytes bytes)" || different=1
    printf '%-10s %-12s %-12s %s\n' "$drawing" "$settings" "$head_status" "$result"
  done
done
if [ "$different" -ne 0 ]; then
  echo "the outputs differ" >&2
  exit 1
fi
echo "every output is byte for byte the same at ${base:0:12} and in the working tree"
