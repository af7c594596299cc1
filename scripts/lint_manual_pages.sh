#!/usr/bin/env bash
# Lints manual pages with every linter present (mandoc -Tlint, groff -ww -man -z) and prints
# whatever they report; checks that each page's SEE ALSO names every other page given.
#   scripts/lint_manual_pages.sh PAGE...
# Ends 0 when every page is clean, 1 when a linter or the SEE ALSO check reported something, 77
# (skipped) when neither linter is installed and the SEE ALSO check passed.
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/lint_manual_pages.sh PAGE..." >&2
  exit 2
fi
status=0
for page in "$@"; do
  see_also=$(awk '/^\.SH/ { in_section = ($0 ~ /SEE ALSO/); next } in_section' "$page")
  for other in "$@"; do
    name=$(basename "$other" .1)
    if [ "$other" != "$page" ] && ! grep -q "^\.BR $name (1)" <<< "$see_also"; then
      echo "$page: SEE ALSO does not name $name(1)"
      status=1
    fi
  done
done

linters=()
[ -n "$(command -v mandoc)" ] && linters+=("mandoc -Tlint")
[ -n "$(command -v groff)" ] && linters+=("groff -ww -man -z")
if [ ${#linters[@]} -eq 0 ]; then
  [ "$status" -eq 0 ] || exit 1
  echo "lint_manual_pages: skipped: neither mandoc nor groff is installed" >&2
  exit 77
fi
for linter in "${linters[@]}"; do
  for page in "$@"; do
    report=$($linter "$page" 2>&1)
    if [ -n "$report" ]; then
      echo "$linter $page:"
      echo "$report"
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "lint_manual_pages: $# pages clean under $(printf "%s, " "${linters[@]}" | sed "s/, $//")"
exit "$status"
