#!/usr/bin/env bash
# Installs a build folder into a scratch prefix and runs the examples of every installed manual
# page there as a user would type them: the command lines of the EXAMPLES section's displays
# (.EX/.EE, .nf/.fi), in order, in one shell per page, with the installed programs first on
# PATH and /usr/share/doc/quillmax read as the prefix's share/doc/quillmax. A page's commands
# run in a fresh folder of their own, with TMPDIR and HOME in the scratch folder; standard input
# holds one Esc, the key that leaves an interactive program (a user at the terminal).
#   scripts/manual_page_examples.sh BUILD_FOLDER
# A command must end with its program's status of success (shapexlat's batch runs: 1; anything
# else: 0), and every bold quoted text of the section (what the page says an example prints)
# must be in the page's output. Ends non-zero when a page's examples fail.
set -euo pipefail
build=$(cd "${1:?usage: scripts/manual_page_examples.sh BUILD_FOLDER}" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/manual-page-examples.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log" >&2
  echo "manual_page_examples: cmake --install failed" >&2
  exit 1
}

# The EXAMPLES section of a page, roff escapes of the displays undone.
examples_section() {
  awk '/^\.SH/ { in_section = ($2 == "EXAMPLES"); next } in_section' "$1"
}
unescape() {
  sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g' -e 's/\\&//g' -e 's/\\e/\\/g'
}
# The command lines of the displays, a line ending in a backslash joined with the next.
command_lines() {
  awk '/^\.(EX|nf)/ { display = 1; next } /^\.(EE|fi)/ { display = 0; next } display' |
    unescape | awk '{ line = line $0 } /\\$/ { sub(/\\$/, "", line); next } { print line; line = "" }'
}
# What the page says its examples print: the quoted texts of .B, .BR and .RB lines.
quoted_outputs() {
  grep -E '^\.(B|BR|RB) .*"' | sed -E 's/^[^"]*"([^"]*)".*/\1/' | unescape
}

# The status a command line's program ends with when it did its job.
success_status() {
  local word -
  set -f
  for word in $1; do
    case $word in
      [A-Za-z_]*=*) ;;                 # an assignment before the command
      shapexlat) echo 1; return ;;     # a batch run that did its job
      *) echo 0; return ;;
    esac
  done
  echo 0
}

failed=0
pages=0
for page in "$prefix"/share/man/man1/*.1; do
  name=$(basename "$page" .1)
  section=$scratch/$name.examples
  examples_section "$page" > "$section"
  script=$scratch/$name.sh
  {
    echo 'check() { [ "$1" -eq "$2" ] || { echo "status $1 (not $2): $3" >&2; exit 1; }; }'
    while IFS= read -r line; do
      line=${line//\/usr\/share\/doc\/quillmax/$prefix\/share\/doc\/quillmax}
      printf '%s\ncheck $? %s %q\n' "$line" "$(success_status "$line")" "$line"
    done < <(command_lines < "$section")
  } > "$script"
  if ! grep -q '^check ' "$script"; then
    echo "manual_page_examples: $name(1) has no examples"
    continue
  fi
  pages=$((pages + 1))
  run=$scratch/run-$name
  mkdir -p "$run" "$scratch/home" "$scratch/tmp"
  printf '\033' > "$scratch/input"
  status=0
  (cd "$run" && env -u DOS_DRIVES PATH="$prefix/bin:$PATH" TMPDIR="$scratch/tmp" HOME="$scratch/home" \
     bash "$script" < "$scratch/input" > "$scratch/$name.log" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "manual_page_examples: $name(1): the examples failed:"
    cat "$scratch/$name.log"
    failed=1
    continue
  fi
  while IFS= read -r text; do
    if ! grep -q -F -- "$text" "$scratch/$name.log"; then
      echo "manual_page_examples: $name(1): the examples do not print \"$text\":"
      cat "$scratch/$name.log"
      failed=1
    fi
  done < <(quoted_outputs < "$section")
done
[ "$failed" -eq 0 ] || exit 1
echo "manual_page_examples: the examples of $pages manual pages ran from the installation"
