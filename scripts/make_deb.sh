#!/usr/bin/env bash
# Makes the Debian package of a build folder the way Debian's own tools make one: the build
# installed under /usr in a staging folder, the programs and the module stripped (symbols, the
# .comment and .note sections), the manual pages and the changelog compressed, the copyright
# file added, and the control file written from packaging/control with the version of
# packaging/changelog and the dependencies dpkg-shlibdeps finds. The package puts no library in
# the linker's path, so it has no maintainer scripts.
#   scripts/make_deb.sh BUILD_FOLDER [OUTPUT_FOLDER]
# Writes OUTPUT_FOLDER/NAME_VERSION_ARCH.deb (OUTPUT_FOLDER: the build folder) and prints its
# path. Ends non-zero when a step fails.
set -euo pipefail
usage="usage: scripts/make_deb.sh BUILD_FOLDER [OUTPUT_FOLDER]"
build=$(cd "${1:?$usage}" && pwd)
out=$(cd "${2:-$build}" && pwd)
packaging=$(cd "$(dirname "$0")/../packaging" && pwd)
fail() { echo "make_deb: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog readelf strip gzip; do
  [ -n "$(command -v "$tool")" ] || fail "$tool is needed (apt-get install dpkg-dev binutils)"
done

name=$(sed -n 's/^Package: //p' "$packaging/control")
version=$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$out/${name}_${version}_${arch}.deb

scratch=$(mktemp -d "${TMPDIR:-/tmp}/make-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr > "$scratch/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$scratch/install.log")"

# Modes as Debian expects them, whatever the umask was: programs 0755, everything else 0644.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*

# Strip every ELF file as dh_strip does; a shared object keeps what its relocations need.
elf_files=()
while IFS= read -r -d '' file; do
  readelf -h "$file" > "$scratch/elf.log" 2>&1 || continue
  elf_files+=("$file")
  case $file in
    "$root"/usr/bin/*) strip --remove-section=.comment --remove-section=.note "$file" ;;
    *) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file" ;;
  esac
done < <(find "$root" -type f -print0)

find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
doc=$root/usr/share/doc/$name
gzip -9n -c "$packaging/changelog" > "$doc/changelog.gz"
cp "$packaging/copyright" "$doc/copyright"
chmod 0644 "$doc/changelog.gz" "$doc/copyright"

# dpkg-shlibdeps works in a source tree: a minimal debian/control is all it reads there.
mkdir -p "$scratch/source/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$scratch/source/debian/control"
depends=$(cd "$scratch/source" && dpkg-shlibdeps -O --warnings=0 "${elf_files[@]}" 2> "$scratch/shlibdeps.log") ||
  fail "dpkg-shlibdeps failed: $(cat "$scratch/shlibdeps.log")"
depends=${depends#shlibs:Depends=}

# dxflib is linked into the DXF bridge statically: Built-Using names the source it came from.
built_using=""
dxflib=$(sed -n 's/^DXFLIB_LIBRARY:FILEPATH=//p' "$build/CMakeCache.txt")
if [ -e "$root/usr/bin/dxf2cam" ] && [[ $dxflib == *.a ]] &&
   owner=$(dpkg-query -S "$(readlink -f "$dxflib")" 2> "$scratch/dpkg-query.log"); then
  built_using=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "${owner%%:*}")
fi

mkdir "$root/DEBIAN"
{
  sed '/^Description:/,$d' "$packaging/control"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Installed-Size: $(du -sk "$root/usr" | cut -f1)"
  echo "Depends: $depends"
  [ -z "$built_using" ] || echo "Built-Using: $built_using"
  sed -n '/^Description:/,$p' "$packaging/control"
} > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

dpkg-deb --root-owner-group --build "$root" "$deb" > "$scratch/dpkg-deb.log" 2>&1 ||
  fail "dpkg-deb failed: $(cat "$scratch/dpkg-deb.log")"
echo "$deb"
