#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix and makes it read-only, and
# runs the installed programs from a folder outside the source tree: the editor must find
# its icon library, card driver and help file in share/tonmeld, open the installed demo
# sound, and keep the players' configuration in $XDG_CONFIG_HOME/tonmeld, where the next
# start reads it back; nothing may be written into the prefix.
#   tests/install_layout_test.sh BUILD_DIR [CMAKE]
set -euo pipefail
build=$(cd "$1" && pwd)
cmake=${2:-cmake}
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
contains() {  # FILE TEXT WHAT
  grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$3: \"$2\" missing"; }
}

"$cmake" --install "$build" --prefix "$tmp/stage" >/dev/null
# The data folder is found from the program's own folder, so a moved prefix still works.
mv "$tmp/stage" "$tmp/prefix"
prefix=$tmp/prefix
data=$prefix/share/tonmeld
for file in bin/tonmeld bin/tonmeld-tool share/tonmeld/TONMELD.ICN share/tonmeld/TONMELD.DRV \
  share/tonmeld/TONMELD.D15 share/tonmeld/TONMELD.D20 share/tonmeld/TONMELD.HLP share/tonmeld/DEMO.VOC; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
chmod -R a-w "$prefix"
mkdir -p "$tmp/work" "$tmp/home" "$tmp/config"
touch -d '-1 minute' "$tmp/work" "$tmp/home" "$tmp/config"
touch "$tmp/before"
cd "$tmp/work"
# Runs the installed editor headless on the script given, with only the settings made here.
editor() {
  local script=$1
  shift
  printf '%s\n' "$script" >"$tmp/script.txt"
  local status=0
  env -u TONMELD_DRIVES -u TONMELD_CARD -u BLASTER -u TMPORT -u TMDEFS -u TONMELD_BUSY_IRQ -u TONMELD_CD \
    HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
    "$prefix/bin/tonmeld" --headless --script "$tmp/script.txt" --audio-out "$tmp/out.wav" "$@" \
    >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" || status=$?
  [ "$status" = 0 ] || { cat "$tmp/stderr.txt" >&2; fail "the editor ended with status $status"; }
}

# The card answers with its driver loaded, the editor opens the installed demo sound (with
# the icon library, without which it does not start) and the help window shows its text.
editor "wait 5000
dump-text $tmp/editor.txt
move 600 5
wait 300
clickcell 76 1
wait 500
dump-text $tmp/help.txt
key esc
wait 300" "$data/DEMO.VOC"
contains "$tmp/stdout.txt" "Base Address: 220" "the card"
if grep -q "Driver" "$tmp/stdout.txt"; then
  cat "$tmp/stdout.txt" >&2
  fail "the driver file was not found"
fi
contains "$tmp/editor.txt" "Editing File: DEMO.VOC" "the editor"
contains "$tmp/help.txt" "HELP SCREEN" "the help window"
contains "$tmp/help.txt" "MAIN MENUS" "the help text"

# The players' configuration is saved into the user's configuration folder, which the
# save makes, and read back on the next start.
editor "wait 5000
key alt+b
wait 300
type aplay %F
wait 500
clickcell 6 12
wait 500"
config=$tmp/config/tonmeld/TONMELD.CFG
[ -f "$config" ] || fail "no $config"
[ "$(stat -c %s "$config")" = 208 ] || fail "$config is not 208 bytes long"
[ "$(head -c 40 "$config" | tail -c 8)" = "aplay %F" ] || fail "$config does not hold the template"
editor "wait 5000
key alt+b
wait 300
dump-text $tmp/config.txt
key esc
wait 300"
contains "$tmp/config.txt" "External WAV Player Path aplay %F" "the template read back"

written=$(find "$prefix" "$tmp/home" -newer "$tmp/before")
[ -z "$written" ] || fail "written outside the configuration folder: $written"
leftover=$(find "$tmp/work" -mindepth 1 ! -name '*.txt')
[ -z "$leftover" ] || fail "left in the working folder: $leftover"

# The tool runs installed too.
"$prefix/bin/tonmeld-tool" info "$data/DEMO.VOC" >"$tmp/info.txt" || fail "tonmeld-tool info failed"
contains "$tmp/info.txt" "11111" "the tool's info"
echo "installed layout: ok"
