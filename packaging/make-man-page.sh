#!/usr/bin/env bash
# Writes the manual page of a built program from its own --help text, with help2man:
#   make-man-page.sh PROGRAM VERSION INCLUDE.h2m OUT.1
# The include file adds the name line, a description and SEE ALSO. For tonmeld-tool, each
# command's own help ('tonmeld-tool help COMMAND') becomes a section of the page as well,
# so the page says what the program says.
set -euo pipefail
program=$1 version=$2 include=$3 out=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Help text as roff: backslashes and hyphens kept literal, no line read as a request,
# indented lines (option lists) kept as they stand, the rest filled.
help_as_roff() {
  local line filled=1
  while IFS= read -r line; do
    line=${line//\\/\\e}
    line=${line//-/\\-}
    if [ -z "$line" ]; then
      [ $filled = 1 ] || { echo ".fi"; filled=1; }
      echo ".PP"
    elif [ "${line:0:1}" = " " ]; then
      [ $filled = 0 ] || { echo ".nf"; filled=0; }
      echo "\\&$line"
    else
      [ $filled = 1 ] || { echo ".fi"; filled=1; }
      echo "\\&$line"
    fi
  done
  [ $filled = 1 ] || echo ".fi"
}

cp "$include" "$work/include.h2m"
if [ "$(basename "$program")" = tonmeld-tool ]; then
  {
    echo "[COMMANDS IN DETAIL]"
    "$program" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' | while read -r command; do
      echo ".SS $command"
      # The first line is the usage; the help proper follows a blank line.
      "$program" help "$command" | {
        IFS= read -r usage
        echo ".B ${usage#Usage: }" | sed 's/-/\\-/g'
        help_as_roff
      }
    done
  } >>"$work/include.h2m"
fi
help2man --no-info --version-string="$version" --include="$work/include.h2m" --output="$out" "$program"
