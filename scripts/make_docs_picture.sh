#!/usr/bin/env bash
# Regenerates the README's picture of the bundled example: docs/example.svg, made by shapeview
# from examples/plate.cam as a From CAD run converts it (settings plate2d.csu, job plan
# mill.jsf), and docs/example.png from it when Chromium is there (the PNG is not committed).
# Builds shapeview in build/ when needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mkdir -p build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > build/configure.log
cmake --build build -j 2 --target shapeview > build/shapeview-build.log
mkdir -p docs
build/bin/shapeview --settings examples/plate2d.csu --jobplan examples/mill.jsf \
  --svg docs/example.svg examples/plate.cam
echo "make_docs_picture: docs/example.svg"

browser=""
for candidate in chromium chromium-browser google-chrome; do
  if [ -n "$(command -v "$candidate")" ]; then browser=$(command -v "$candidate"); break; fi
done
if [ -z "$browser" ]; then
  echo "make_docs_picture: no chromium found, no PNG made"
  exit 0
fi
profile=$(mktemp -d "${TMPDIR:-/tmp}/shapeview-docs.XXXXXX")
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars)
if [ "$(id -u)" = 0 ]; then flags+=(--no-sandbox); fi
size=$(sed -n 's/.*<svg [^>]*width="\([0-9]*\)[^"]*" height="\([0-9]*\)[^"]*".*/\1,\2/p' docs/example.svg | head -n 1)
"$browser" "${flags[@]}" --window-size="$size" --screenshot="$root/docs/example.png" \
  "file://$root/docs/example.svg" > "$profile/browser.log" 2>&1 || true
if [ -s docs/example.png ]; then
  echo "make_docs_picture: docs/example.png"
else
  echo "make_docs_picture: chromium made no PNG" >&2
  exit 1
fi
