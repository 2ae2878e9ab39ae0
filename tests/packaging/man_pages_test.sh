#!/usr/bin/env bash
# The built manual pages: groff warns of nothing in them, and tonmeld-tool's page describes
# every command the tool's help lists, with its usage as the tool prints it.
#   man_pages_test.sh MAN_FOLDER TOOL
set -uo pipefail
folder=$1 tool=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8 MANWIDTH=300

for page in "$folder/tonmeld.1.gz" "$folder/tonmeld-tool.1.gz"; do
  [ -s "$page" ] || { fail "$page is missing"; continue; }
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

text=$(man -l "$folder/tonmeld-tool.1.gz" 2>/dev/null | col -b)
mapfile -t listed < <("$tool" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $1 }')
((${#listed[@]} > 20)) || fail "the tool's help lists only ${#listed[@]} commands"
for command in "${listed[@]}"; do
  usage=$("$tool" help "$command" | head -n 1)
  grep -qxF "   $command" <<<"$text" || fail "no section for $command"
  # The page fills the usage line: compare with the blanks squeezed.
  grep -qF -- "$(tr -s ' ' <<<"${usage#Usage: }")" <<<"$(tr -s ' ' <<<"$text")" || fail "no usage line for $command: ${usage#Usage: }"
done

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "manual pages: all checks pass"
