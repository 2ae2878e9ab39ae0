#!/usr/bin/env bash
# CI's check of the Debian package on its disposable machine: builds it, installs it with
# apt-get, checks what it put in place (programs, data, menu entry, icon, file types,
# manual pages, completion), runs the installed programs, purges it and checks that
# nothing of it is left. It installs packages system-wide (as root, or through sudo), so
# it runs only where CI=true, or when asked with --on-this-machine (as .ci/run asks).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" != true ] && [ "${1:-}" != --on-this-machine ]; then
  echo "check-package: installs and removes the tonmeld package system-wide; run it on a"
  echo "disposable machine with CI=true or --on-this-machine"
  exit 2
fi
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

passes=0 failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # DESCRIPTION COMMAND...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  desktop-file-utils xdg-utils libfile-mimeinfo-perl shared-mime-info man-db bash-completion >/dev/null
scripts/build-deb.sh
deb=$(ls tonmeld_*.deb)
if command -v lintian >/dev/null; then
  check "lintian finds no errors in $deb" lintian --fail-on error "$deb"
fi

# Slim Debian images keep dpkg from unpacking manual pages (a path-exclude in
# /etc/dpkg/dpkg.cfg.d). On such a machine this package's own pages are let through, so
# that 'man -w' is checked against what the package really installs.
apt_options=()
if grep -qsh '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "note: this machine's dpkg excludes /usr/share/man; the package's pages are let through"
  apt_options=(-o "DPkg::Options::=--path-include=/usr/share/man/man1/tonmeld*")
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${apt_options[@]}" "./$deb" >/dev/null
mapfile -t installed < <(dpkg -L tonmeld)

# What is in place.
for program in tonmeld tonmeld-tool; do
  check "$program is on the PATH" test "$(command -v "$program")" = "/usr/bin/$program"
  check "man -w $program finds its page" test "$(man -w "$program")" = "/usr/share/man/man1/$program.1.gz"
done
check "the manual page reads without warnings" \
  test -z "$(MANWIDTH=80 man --warnings tonmeld-tool 2>&1 >/dev/null)"
check "the desktop entry is valid" desktop-file-validate /usr/share/applications/tonmeld.desktop
check "the icon is in the hicolor theme" test -s /usr/share/icons/hicolor/scalable/apps/tonmeld.svg \
  -a -s /usr/share/icons/hicolor/48x48/apps/tonmeld.png
check "bash-completion loads the completion for tonmeld-tool" \
  bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader tonmeld-tool
           complete -p tonmeld-tool | grep -q _tonmeld_tool'
check "the installed completion completes the installed tool" \
  tests/packaging/completion_test.sh /usr/share/bash-completion/completions/tonmeld-tool /usr/bin/tonmeld-tool
demo=$(printf '%s\n' "${installed[@]}" | grep '/DEMO\.VOC$' | head -n 1)
check "the demo sound is installed" test -s "$demo"

# A VOC file is audio/x-voc, whatever the case of its name, and opens in Tonmeld.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$demo" "$scratch/take.voc"
cp "$demo" "$scratch/TAKE2.VOC"
for name in take.voc TAKE2.VOC; do
  type=$(xdg-mime query filetype "$scratch/$name")
  check "$name is audio/x-voc (it is $type)" test "$type" = audio/x-voc
done
check "the desktop database offers tonmeld.desktop for audio/x-voc" \
  grep -qE '^audio/x-voc=(.*;)?tonmeld\.desktop;' /usr/share/applications/mimeinfo.cache
default=$(xdg-mime query default audio/x-voc)
check "xdg-mime opens audio/x-voc with tonmeld.desktop (it names '$default')" test "$default" = tonmeld.desktop

# The installed programs run: the tool reads the demo; the editor, given the file as a
# file manager gives it, opens it, plays it (Alt-P) into --audio-out and quits.
check "tonmeld-tool info reads the demo sound" \
  bash -c "tonmeld-tool info '$demo' | grep -q 'VOC'"
mkdir "$scratch/My Sounds" "$scratch/run"
cp "$demo" "$scratch/My Sounds/Demo Take.voc"
printf '%s\n' "wait 3000" "dump-text $scratch/screen.txt" "key alt+p" "wait 6000" "quit" >"$scratch/script.txt"
if (cd "$scratch/run" && tonmeld --headless --script "$scratch/script.txt" --audio-out "$scratch/out.wav" \
      "$scratch/My Sounds/Demo Take.voc" >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"); then
  pass "tonmeld --headless ran its script"
else
  fail "tonmeld --headless ran its script: $(cat "$scratch/stderr.txt")"
fi
check "the editor opened the file" grep -q "Editing File: DEMO TAKE.VOC" "$scratch/screen.txt"
peak=$(sox "$scratch/out.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
check "the sound was heard in --audio-out (peak ${peak:-none})" \
  awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.1) }'

# Purged, nothing of it is left.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tonmeld >/dev/null
check "the package is gone" bash -c '! dpkg-query -W -f="\${Status}" tonmeld 2>/dev/null | grep -q installed'
left=()
for path in "${installed[@]}"; do
  if [ -f "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done
check "none of its files is left (${left[*]:-none})" test ${#left[@]} -eq 0
check "the desktop database no longer names it" \
  bash -c '! grep -q "tonmeld\.desktop" /usr/share/applications/mimeinfo.cache'

echo "package-check: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
