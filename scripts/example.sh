#!/usr/bin/env bash
# Converts the bundled example (examples/) both ways with batch runs of shapexlat, in a scratch
# folder that DOS_DRIVES maps as drive C:, for the 2-D and the 3-D variant:
#   From CAD: C:\DRAW\plate.cam + job plan C:\SHAPES\mill.jsf  ->  C:\SHAPES\plate.sh2
#   To CAD:   C:\SHAPES\plate.sh2                              ->  C:\DRAW\plateb.cam
# then prints what each file holds and, once, every file as DOS path and host path. Builds
# shapexlat in build/ first when needed (JOBS sets the build's parallel jobs, default: all
# processors), showing its progress. Ends non-zero when the build or a conversion fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc || echo 2)}

# The build, showing a line per compiled file; its whole output only when it fails.
build_log=$(mktemp "${TMPDIR:-/tmp}/shapexlat-build.XXXXXX")
if [ ! -f build/CMakeCache.txt ]; then
  echo "Configuring build/ (release) ..."
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > "$build_log" 2>&1 || { cat "$build_log" >&2; exit 1; }
fi
echo "Building shapexlat in build/ with $jobs jobs (the first build takes a while) ..."
set +e
cmake --build build -j "$jobs" --target shapexlat 2>&1 | tee "$build_log" |
  { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking)' | sed -u 's/^/  /'; true; }
build_status=${PIPESTATUS[0]}
set -e
if [ "$build_status" -ne 0 ]; then
  cat "$build_log" >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
program=$root/build/bin/shapexlat
echo "Built $program"
echo

scratch=$(mktemp -d "${TMPDIR:-/tmp}/shapexlat-example.XXXXXX")
mkdir "$scratch/DRAW" "$scratch/SHAPES"
cp examples/plate.cam examples/plate3d.cam "$scratch/DRAW/"
cp examples/mill.jsf "$scratch/SHAPES/"
# The remembered directories: CAD files in C:\DRAW, shape files and job plans in C:\SHAPES.
printf 'C:\\DRAW\\plate.cam\r\n' > "$scratch/campath.su"
printf 'C:\\SHAPES\\plate\r\n' > "$scratch/defpath.su"

# One batch run on drive C: = the scratch folder; a batch run ends with status 1. Standard
# input is empty, so a run that waited for a key would end with 130 instead.
shapexlat() {
  local status=0
  (cd "$scratch" && DOS_DRIVES="C=$scratch" "$program" "$@" < /dev/null) || status=$?
  if [ "$status" -ne 1 ]; then
    echo "shapexlat $* ended with status $status" >&2
    exit 1
  fi
}

# What a shape file holds: its header and its records, counted per kind and layer.
shape_summary() {
  if [ -z "$(command -v python3)" ]; then
    echo "    $(wc -c < "$1") bytes (python3 is needed for a closer look)"
    return
  fi
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
text = lambda off: data[off:data.index(b'\0', off)].decode('cp437')
ext = struct.unpack_from('<6f', data, 938)
kind3d = text(128).startswith('3d')
print(f"    {'3-D' if kind3d else '2-D'} shape file, version {text(128)}, {len(data)} bytes, job plan {text(144)}")
print(f"    extents x {ext[0]:g} to {ext[3]:g}, y {ext[1]:g} to {ext[4]:g}, z {ext[2]:g} to {ext[5]:g}")
sizes = {1: 44, 2: 68, 3: 102, 4: 120, 5: 94, 6: 94, 7: 118, 8: 105, 9: 102, 10: 98, 33: 130, 34: 130, 35: 130}
names = {1: 'points', 2: 'lines', 3: 'arcs', 7: 'ellipses', 8: 'pattern instances', 9: 'helices',
         10: 'polylines', 35: 'splines'}
pos, counts, extras, first = 1024, {}, [], True
def element(tag, counted=True):
    global pos, first
    rec = data[pos:pos + sizes[tag]]
    pos += sizes[tag]
    if tag == 10:
        n = struct.unpack_from('<H', rec, 92)[0]
        pos += (n & 0x7fff) * (48 if n & 0x8000 else 24)
    elif tag in (33, 34, 35):
        pos += ((struct.unpack_from('<H', rec, 124)[0] >> 4) & 0xff) * 24
    if first or not counted:
        first = False
        return
    layer = struct.unpack_from('<H', rec, 8)[0]
    where = f"tool {layer & 0x3fff}" if layer & 0x8000 else f"CAM layer {layer & 0x3fff}"
    what = names.get(tag, f'kind {tag}')
    if tag == 1 and rec[0] & 1:
        what = f"machined points, depth {struct.unpack_from('<f', rec, 12)[0]:g}"
    counts[(where, what)] = counts.get((where, what), 0) + 1
while pos < len(data):
    tag = data[pos]; pos += 1
    if tag in sizes:
        element(tag)
    elif tag == 103:
        extras.append(f"plane {text(pos + 164)}"); pos += 173
    elif tag == 102:
        extras.append("standard views"); pos += 1536
    elif tag == 40:
        count = struct.unpack_from('<h', data, pos + 9)[0]
        extras.append(f"pattern {text(pos)} of {count} elements"); pos += 15
        for _ in range(count):
            t = data[pos]; pos += 1; element(t, False)
    else:
        break
print("    the settings record, then:")
for (where, what), n in sorted(counts.items()):
    print(f"      {where:12} {n:3} {what}")
for e in extras:
    print(f"      {e}")
PY
}

# What a KALDEX drawing holds: its records, counted per layer.
drawing_summary() {
  awk '
    { sub(/\r$/, "") }
    /^(SCALE|DIM)/ { next }
    $1 == "LAY" { layer = $2; next }
    $1 == "PATDEF" { name = $2; members = 0; next }
    $1 == "ENDDEF" { print "      pattern definition " name " of " members " elements"; name = ""; next }
    $1 ~ /^(LINE|ARC|POINT|ELLIPSE|SPLINE|HELIX|PATTERN)$/ { if (name != "") members++; else n[layer " " $1]++ }
    END { for (k in n) { split(k, p, " "); printf "      %-12s %3d %s\n", p[1], n[k], p[2] } }
  ' "$1" | sort
}

echo "Drive C: is $scratch (DOS_DRIVES=C=$scratch)"
for variant in 2d 3d; do
  if [ "$variant" = 2d ]; then drawing=plate; shape=plate.sh2; back=plateb; else drawing=plate3d; shape=plate3d.sh3; back=plate3db; fi
  cp "examples/plate$variant.csu" "$scratch/dsKALDEX.csu"  # the default settings file
  shapexlat -A "-S$drawing.cam" "-D$drawing" -Jmill
  shapexlat -B "-S$drawing" "-D$back.cam"
  shapexlat -A "-S$back.cam" "-Dround" -Jmill
  round=${shape/$drawing/round}
  same=no
  cmp -s "$scratch/SHAPES/$shape" "$scratch/SHAPES/$round" && same=yes

  echo
  echo "== ${variant/d/-D} variant (settings examples/plate$variant.csu as C:\\dsKALDEX.csu)"
  echo "  shapexlat -A -S$drawing.cam -D$drawing -Jmill   From CAD: C:\\DRAW\\$drawing.cam -> C:\\SHAPES\\$shape"
  shape_summary "$scratch/SHAPES/$shape"
  echo "  shapexlat -B -S$drawing -D$back.cam   To CAD: C:\\SHAPES\\$shape -> C:\\DRAW\\$back.cam"
  echo "    $(wc -l < "$scratch/DRAW/$back.cam") lines of KALDEX records:"
  drawing_summary "$scratch/DRAW/$back.cam"
  echo "  From CAD of C:\\DRAW\\$back.cam gives the same shape file: $same"
  rm -f "$scratch/SHAPES/$round"
done

# Every file on drive C:, once, as DOS path and host path.
echo
echo "The files (DOS path, host path):"
host_width=$(( ${#scratch} + 20 ))
file_line() { printf "  %-22s %-${host_width}s %s\n" "C:\\$1" "$scratch/${1//\\//}" "$2"; }
file_line 'DRAW\plate.cam' "2-D drawing (examples/plate.cam)"
file_line 'DRAW\plate3d.cam' "3-D drawing (examples/plate3d.cam)"
file_line 'SHAPES\mill.jsf' "job plan (examples/mill.jsf)"
file_line 'SHAPES\plate.sh2' "2-D shape file, From CAD"
file_line 'SHAPES\plate3d.sh3' "3-D shape file, From CAD"
file_line 'DRAW\plateb.cam' "drawing of plate.sh2, To CAD"
file_line 'DRAW\plate3db.cam' "drawing of plate3d.sh3, To CAD"
file_line 'dsKALDEX.csu' "default settings (the 3-D variant's, last copied)"
file_line 'campath.su' "remembered CAD directory and drawing"
file_line 'defpath.su' "remembered shape directory and name"
file_line 'defsmf.su' "remembered SMF path (written by To CAD)"
file_line 'deffont.su' "remembered font directory and name (written by To CAD)"
echo "The scratch folder is left for a closer look."
