#!/usr/bin/env bash
# Lints manual pages with every linter present (mandoc -Tlint, groff -ww -man -z) and prints
# whatever they report.
#   scripts/lint_manual_pages.sh PAGE...
# Ends 0 when every page is clean, 1 when a linter reported something, 77 (skipped) when
# neither linter is installed.
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/lint_manual_pages.sh PAGE..." >&2
  exit 2
fi
linters=()
command -v mandoc > /dev/null && linters+=("mandoc -Tlint")
command -v groff > /dev/null && linters+=("groff -ww -man -z")
if [ ${#linters[@]} -eq 0 ]; then
  echo "lint_manual_pages: skipped: neither mandoc nor groff is installed" >&2
  exit 77
fi
status=0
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
