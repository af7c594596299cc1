#!/usr/bin/env bash
# Makes the Debian package of a release build folder in a scratch folder and lets lintian judge
# it, printing everything lintian says (info tags too).
#   scripts/lint_package.sh BUILD_FOLDER
# Ends 1 on any error or warning, and on the info tags of a binary left unhardened or unstripped;
# 77 (skipped) when lintian or dpkg-deb is not installed.
set -euo pipefail
build=${1:?usage: scripts/lint_package.sh BUILD_FOLDER}
for tool in lintian dpkg-deb; do
  if [ -z "$(command -v "$tool")" ]; then
    echo "lint_package: skipped: $tool is not installed (apt-get install $tool)" >&2
    exit 77
  fi
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lint-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

deb=$(bash "$(dirname "$0")/make_deb.sh" "$build" "$scratch")
status=0
lintian --fail-on error,warning --info --display-info "$deb" > "$scratch/lintian.log" 2>&1 || status=1
grep -v '^running with root privileges' "$scratch/lintian.log" || true
# The helper module calls no checked function: each of its calls that fortification could check
# is either proven safe when compiled or writes into a buffer whose size only its caller knows.
if grep -E '^I: .*(hardening-|binary-has-unneeded-section)' "$scratch/lintian.log" |
   grep -v -F 'hardening-no-fortify-functions [usr/lib/quillmax/ioaux.so]' > "$scratch/tags.log"; then
  echo "lint_package: a binary is not hardened or not stripped as a release build should be" >&2
  status=1
fi
[ "$status" -ne 0 ] || echo "lint_package: lintian accepts $(basename "$deb") (no error, no warning)"
exit "$status"
