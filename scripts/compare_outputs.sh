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
# for byte. Then the tools around it, built from the same two trees, run on the same inputs
# (the drawings above and the shape files the commit's shapexlat wrote of them):
#   shapeview: the listing, the SVG picture and the HTML page of every shape file and drawing
#     (drawings also raw), and the error line of a missing file and of an unknown extension;
#   cam2dxf (DXF 2000 and R12) of every drawing, and dxf2cam of the DXF files the commit's
#     cam2dxf wrote (only when dxflib is installed); the value of each group code 340 (a
#     handle) is left out of DXF files, as the dimension style's text style handle that dxflib
#     writes differs from run to run of the same program;
# each with its standard output, standard error and exit status. Prints one line per run and
# ends non-zero when any file differs.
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

echo "building shapexlat and the tools at ${base:0:12} and at the working tree ..."
git worktree add --detach "$work/base-tree" "$base" > /dev/null 2>&1
cmake -S "$work/base-tree" -B "$work/base-build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/base-build" -j "$jobs" --target shapexlat message_file shapeview > /dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs" --target shapexlat message_file write_drawings shapeview > /dev/null
bridge=0 # the DXF bridge is built only where dxflib is installed
if cmake --build "$work/base-build" -j "$jobs" --target dxf2cam cam2dxf > /dev/null 2>&1 &&
   cmake --build build -j "$jobs" --target dxf2cam cam2dxf > /dev/null 2>&1; then
  bridge=1
fi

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

# One run of a tool in a folder of its own: its output files there, and beside them what it
# wrote on standard output and standard error and its exit status.
tool() {
  local bin=$1 folder=$2 program=$3 status=0
  shift 3
  mkdir -p "$folder"
  (cd "$folder" && "$bin/$program" "$@" < /dev/null > stdout.txt 2> stderr.txt) || status=$?
  echo "$status" > "$folder/status.txt"
  for dxf in "$folder"/*.dxf; do
    [ -e "$dxf" ] || continue
    awk 'skip { print "(handle)"; skip = 0; next } { print } $0 == "340" { skip = 1 }' "$dxf" > "$dxf.compared"
  done
}

# The same tool run with the commit's and the working tree's build; one line for it.
compare_tool() {
  local name=$1 program=$2 result
  shift 2
  tool "$work/base-build/bin" "$work/tools-base/$name" "$program" "$@"
  tool "$root/build/bin" "$work/tools-head/$name" "$program" "$@"
  result="identical"
  if ! diff -r -x '*.dxf' "$work/tools-base/$name" "$work/tools-head/$name" > "$work/diff.txt"; then
    result="files differ: $(tr '\n' ' ' < "$work/diff.txt" | cut -c1-200)"
    different=1
  fi
  printf '%-28s %-6s %s\n' "$name" "$(cat "$work/tools-head/$name/status.txt")" "$result"
}

inputs=$work/inputs
mkdir "$inputs"
cp "$work/drawings/"*.cam examples/mill.jsf examples/plate2d.csu examples/plate3d.csu "$inputs/"
for case in "$work/base/"*; do
  for shape in "$case/SHAPES/"*.sh?; do cp "$shape" "$inputs/$(basename "$case").${shape##*.}"; done
done
echo
printf '%-28s %-6s %s\n' "tool run" status result
for shape in "$inputs/"*.sh?; do
  name=$(basename "$shape")
  compare_tool "shapeview-$name" shapeview --list --svg out.svg --html out.html "$shape"
done
for drawing in plate plate3d grid contours; do
  for settings in plate2d plate3d; do
    compare_tool "shapeview-$drawing-$settings" shapeview --list --svg out.svg --html out.html \
      --settings "$inputs/$settings.csu" --jobplan "$inputs/mill.jsf" "$inputs/$drawing.cam"
  done
  compare_tool "shapeview-$drawing-raw" shapeview --list --raw "$inputs/$drawing.cam"
done
compare_tool shapeview-missing shapeview "$inputs/nosuch.sh2"
compare_tool shapeview-unknown shapeview "$inputs/mill.jsf"
if [ "$bridge" -eq 1 ]; then
  for drawing in plate plate3d grid contours; do
    for version in 2000 R12; do
      compare_tool "cam2dxf-$drawing-$version" cam2dxf --dxf-version "$version" "$inputs/$drawing.cam" out.dxf
      compare_tool "dxf2cam-$drawing-$version" dxf2cam "$work/tools-base/cam2dxf-$drawing-$version/out.dxf" out.cam
    done
  done
else
  echo "dxf2cam and cam2dxf not compared: dxflib is not installed"
fi

if [ "$different" -ne 0 ]; then
  echo "the outputs differ" >&2
  exit 1
fi
echo "every output is byte for byte the same at ${base:0:12} and in the working tree"
