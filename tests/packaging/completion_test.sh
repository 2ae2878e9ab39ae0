#!/usr/bin/env bash
# The bash completion of tonmeld-tool against the built tool:
#   completion_test.sh COMPLETION_FILE TOOL
set -uo pipefail
completion=$1 tool=$2
source "$completion"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
touch "My Song.wav" other.voc

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Completes the line (words separated by blanks; a trailing blank starts a new word) and
# prints the offers, one a line.
complete_line() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$tool
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _tonmeld_tool 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}"
}

offers_all() {  # LINE WORD...: every WORD is offered
  local line=$1 offers word
  shift
  offers=$(complete_line "$line")
  for word; do grep -qxF -- "$word" <<<"$offers" || fail "'$line' does not offer '$word' (offers: ${offers//$'\n'/ })"; done
}
offers_none() {  # LINE WORD...: no WORD is offered
  local line=$1 offers word
  shift
  offers=$(complete_line "$line")
  for word; do grep -qxF -- "$word" <<<"$offers" && fail "'$line' offers '$word'"; done
}

# Every command the tool's help lists (the first word of each entry of its Commands list,
# whatever the layout of the entry's lines), and each one the tool accepts.
mapfile -t listed < <("$tool" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $1 }')
((${#listed[@]} > 20)) || fail "the tool's help lists only ${#listed[@]} commands"
offers_all "tonmeld-tool " "${listed[@]}" help --help --version
for command in $(complete_line "tonmeld-tool "); do
  [[ $command == -* || $command == help ]] && continue
  "$tool" help "$command" >/dev/null 2>&1 || fail "offered '$command' is no command of the tool"
done
offers_all "tonmeld-tool vo" volume vocals
offers_none "tonmeld-tool vo" info
offers_all "tonmeld-tool help he" header

# Options of the command at hand only, and the choices an option's usage names. Each case:
# the line, then what it offers and what it does not, words apart by commas.
cases=(
  "tonmeld-tool volume in.voc out.voc --|--direction,--volume,--mark-a,--mark-b,--force,--help|--rate,--bits"
  "tonmeld-tool volume in.voc out.voc --dir|--direction|--volume"
  "tonmeld-tool volume in.voc out.voc --direction |I,D|"
  "tonmeld-tool pan in.voc out.voc --direction |left-to-right,right-to-left|I,D"
  "tonmeld-tool pack in.voc out.voc --bits |4,2.6,2|"
  "tonmeld-tool header --channels |1,2|mix"
  "tonmeld-tool mono in.voc out.voc --channels |mix,left,right|1,2"
  "tonmeld-tool echo in.voc out.voc --fi|--finite|--force"
  "tonmeld-tool import My|My Song.wav|other.voc"
  "tonmeld-tool insert in.voc out.voc --file o|other.voc|"
  "tonmeld-tool echo in.voc out.voc --finite o|other.voc|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r line offered absent <<<"$c"
  IFS=',' read -r -a words <<<"$offered"
  offers_all "$line" "${words[@]}"
  IFS=',' read -r -a words <<<"$absent"
  ((${#words[@]})) && offers_none "$line" "${words[@]}"
done
# A number or a time has nothing to offer.
offered=$(complete_line "tonmeld-tool volume in.voc out.voc --volume ")
[[ -z $offered ]] || fail "'--volume ' offers: $offered"

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "completion of tonmeld-tool: all cases pass"
