#!/usr/bin/env bash
# Installs a build folder into a scratch prefix and uses the installed programs as a user
# would: a batch conversion of the bundled example both ways from a folder without a message
# file (shapexlat finds the installed one), the helper module loaded by the installed host,
# zorsetup on a kernel-like file, and every manual page shown by man -l.
#   scripts/install_check.sh BUILD_FOLDER PROGRAM...
# PROGRAM... are the programs that may be installed in bin/. Ends non-zero on the first failure.
set -euo pipefail
build=$(cd "${1:?usage: scripts/install_check.sh BUILD_FOLDER PROGRAM...}" && pwd)
shift
programs=" $* "
source_dir=$(cd "$(dirname "$0")/.." && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/install-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "install_check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || {
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
}

for file in bin/shapexlat bin/zorsetup bin/ioauxhost lib/quillmax/ioaux.so \
            share/quillmax/ioms450.ovl share/doc/quillmax/README.md \
            share/doc/quillmax/examples/plate.cam share/doc/quillmax/examples/mill.jsf; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for page in "$source_dir"/man/*.1; do
  [ -f "$prefix/share/man/man1/$(basename "$page")" ] || fail "manual page $(basename "$page") is not installed"
done
# Nothing but programs in bin/: no tests, benchmarks or build tools.
for file in "$prefix"/bin/*; do
  case $programs in
    *" $(basename "$file") "*) ;;
    *) fail "bin/$(basename "$file") should not be installed" ;;
  esac
done

# A drive C: the way a user keeps a job: drawings in C:\DRAW, shape files and job plans in
# C:\SHAPES, no message file anywhere on it.
work=$scratch/work
examples=$prefix/share/doc/quillmax/examples
mkdir -p "$work/DRAW" "$work/SHAPES"
cp "$examples/plate.cam" "$work/DRAW/"
cp "$examples/mill.jsf" "$work/SHAPES/"
cp "$examples/plate2d.csu" "$work/dsKALDEX.csu"
printf 'C:\\DRAW\\plate.cam\r\n' > "$work/campath.su"
printf 'C:\\SHAPES\\plate\r\n' > "$work/defpath.su"

# A batch run ends with status 1; 130 would mean it waited for a key (a message).
batch() {
  local status=0
  (cd "$work" && DOS_DRIVES="C=$work" "$prefix/bin/shapexlat" "$@" < /dev/null > "$scratch/run.log" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "installed shapexlat $* ended with status $status: $(cat "$scratch/run.log")"
}
batch -A -Splate.cam -Dplate -Jmill
[ -s "$work/SHAPES/plate.sh2" ] || fail "installed shapexlat wrote no C:\\SHAPES\\plate.sh2"
batch -B -Splate -Dplateb.cam
[ -s "$work/DRAW/plateb.cam" ] || fail "installed shapexlat wrote no C:\\DRAW\\plateb.cam"
grep -q '^LINE' "$work/DRAW/plateb.cam" || fail "C:\\DRAW\\plateb.cam holds no LINE record"

# The same conversion by the build's own program gives the same shape file.
reference=$scratch/reference
mkdir -p "$reference/DRAW" "$reference/SHAPES"
cp "$work/DRAW/plate.cam" "$reference/DRAW/"
cp "$work/SHAPES/mill.jsf" "$reference/SHAPES/"
cp "$work/dsKALDEX.csu" "$work/campath.su" "$work/defpath.su" "$reference/"
(cd "$reference" && DOS_DRIVES="C=$reference" "$build/bin/shapexlat" -A -Splate.cam -Dplate -Jmill < /dev/null > "$scratch/reference.log" 2>&1) || true
cmp -s "$reference/SHAPES/plate.sh2" "$work/SHAPES/plate.sh2" ||
  fail "the installed shapexlat and the built one give different shape files"

# The installed host loads the installed module.
output=$(cd "$scratch" && "$prefix/bin/ioauxhost" --screen 3 0x70 10 5 AB 4)
case $output in
  "service 3: word1 = 0"*"service 4: word1 = 0"*AB*) ;;
  *) fail "installed ioauxhost: $output" ;;
esac

# zorsetup changes a kernel-like file (made by the build's mkkernel, a test aid not installed).
DOS_DRIVES="C=$work" "$build/bin/mkkernel" --vm 'C:\ZORAKVM.EXE' > "$scratch/mkkernel.log"
output=$(DOS_DRIVES="C=$work" "$prefix/bin/zorsetup" 'k=C:\ZORAKVM.EXE' KILOS=4096)
case $output in
  *'zorsetup: kernel file C:\ZORAKVM.EXE updated'*) ;;
  *) fail "installed zorsetup: $output" ;;
esac

# The installed quillmax converts the example with host paths from anywhere, and its bash
# completion is installed where bash-completion looks for it.
if [ -x "$prefix/bin/quillmax" ]; then
  [ -f "$prefix/share/bash-completion/completions/quillmax" ] || fail "the bash completion of quillmax is not installed"
  mkdir -p "$scratch/q part"
  (cd "$scratch/q part" && "$prefix/bin/quillmax" convert --settings "$examples/plate2d.csu" --jobplan "$examples/mill.jsf" \
      "$examples/plate.cam" "mounting plate.sh2" < /dev/null > "$scratch/run.log" 2>&1) ||
    fail "installed quillmax convert: $(cat "$scratch/run.log")"
  cmp -s "$scratch/q part/mounting plate.sh2" "$work/SHAPES/plate.sh2" ||
    fail "installed quillmax and shapexlat give different shape files"
fi

# Every installed page is shown by man -l (when man is there).
if [ -n "$(command -v man)" ]; then
  for page in "$prefix"/share/man/man1/*.1; do
    MANWIDTH=80 man -l "$page" > "$scratch/man.txt" 2> "$scratch/man.log" || fail "man -l $page: $(cat "$scratch/man.log")"
  done
fi
echo "install_check: installed into a scratch prefix; shapexlat, ioauxhost, zorsetup and quillmax work there"
