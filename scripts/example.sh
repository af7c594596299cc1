#!/usr/bin/env bash
# Builds the suite and starts the translator on the bundled example folder as drive C:, in
# memory mode (standard input and output are not a terminal), then prints the main screen it
# draws. Ends non-zero when the build or the program fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j 2 > /dev/null

export DOS_DRIVES="C=$root/example"

# shapexlat draws its main screen and waits for a key: give it one (Enter) on standard input.
status=0
printf '\r' | build/bin/shapexlat > /dev/null || status=$?
echo "shapexlat on drive C: = example/ ended with status $status"
[ "$status" -eq 0 ]

# The same start-up, with the memory screen printed instead of waiting for the key.
echo "Its main screen:"
build/tools/show_screen < /dev/null | cat
