#!/usr/bin/env bash
# Opens the HTML page that shapeview makes of the bundled example drawing in headless Chromium,
# checks through the page's DOM that its script ran to the end (it marks the body with
# data-viewer="ready" and fills in the status line), and takes a screenshot.
#
#   scripts/view_in_browser.sh [SCREENSHOT.png]     (default build/shapeview-example.png)
#
# Builds shapeview in build/ when needed. Without a Chromium it says so and ends with status 0
# (the check is skipped); a failed check ends with status 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

browser=""
for candidate in chromium chromium-browser google-chrome; do
  if [ -n "$(command -v "$candidate")" ]; then browser=$(command -v "$candidate"); break; fi
done
if [ -z "$browser" ]; then
  echo "view_in_browser: skipped, no chromium found (apt-get install -y chromium)"
  exit 0
fi

if [ ! -x build/bin/shapeview ]; then
  mkdir -p build
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > build/configure.log
  cmake --build build -j 2 --target shapeview > build/shapeview-build.log
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/shapeview-browser.XXXXXX")
trap 'rm -rf "$work"' EXIT
screenshot=${1:-$root/build/shapeview-example.png}
case $screenshot in /*) ;; *) screenshot=$PWD/$screenshot ;; esac

build/bin/shapeview --settings examples/plate2d.csu --jobplan examples/mill.jsf \
  --html "$work/plate.html" examples/plate.cam

flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
if [ "$(id -u)" = 0 ]; then flags+=(--no-sandbox); fi
url="file://$work/plate.html"

"$browser" "${flags[@]}" --dump-dom "$url" > "$work/dom.html" 2> "$work/browser.log" || true
if ! grep -q 'data-viewer="ready"' "$work/dom.html"; then
  echo "view_in_browser: the page's script did not run to its end" >&2
  cat "$work/browser.log" >&2
  exit 1
fi
status=$(sed -n 's/.*<span id="status">\([^<]*\)<.*/\1/p' "$work/dom.html" | head -n 1)
echo "view_in_browser: the script ran: $status"

"$browser" "${flags[@]}" --window-size=1280,800 --screenshot="$screenshot" "$url" \
  >> "$work/browser.log" 2>&1 || true
if [ ! -s "$screenshot" ]; then
  echo "view_in_browser: no screenshot was taken" >&2
  cat "$work/browser.log" >&2
  exit 1
fi
echo "view_in_browser: screenshot $screenshot"
