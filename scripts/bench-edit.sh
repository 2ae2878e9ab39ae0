#!/usr/bin/env bash
# Times tonmeld-tool's streaming edits on a large mono 8-bit VOC file against cp (the
# floor: the bytes read and written once) and sox doing the same work on the same samples
# (given to it raw); prints wall and CPU seconds, MB/s and peak memory for each.
# Usage: scripts/bench-edit.sh [BUILD_DIR] [SIZE_MB]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-500}
tool="$build/tonmeld-tool"
[ -x "$tool" ] || { echo "build first: $tool is missing"; exit 1; }
command -v sox >/dev/null || { echo "sox is missing"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time)"; exit 1; }

scratch=$(mktemp -d "${PWD}/.bench-edit-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The tool's work files on the same file system as its output, so the result is renamed
# into place as it would be for most users.
mkdir "$scratch/tmp"
export TMPDIR="$scratch/tmp"

rate=11025
samples=$((megabytes * 1048576))
head -c "$samples" /dev/urandom >"$scratch/sound.raw"
{ "$tool" header --rate "$rate" --samples "$samples"; cat "$scratch/sound.raw"; printf '\0'; } >"$scratch/sound.voc"
bytes=$(stat -c %s "$scratch/sound.voc")
raw=(-t raw -r "$rate" -e unsigned -b 8 -c 1)
# Both inputs start in the page cache, as the first run would otherwise pay for the disk.
cat "$scratch/sound.voc" "$scratch/sound.raw" >/dev/null

# Wall time is best of RUNS (the machine may be busy with other work); CPU time is user +
# system of that run. sox is slower by far and runs once.
runs=3
printf '%-28s %8s %8s %10s %12s\n' "job ($megabytes MB)" wall-s cpu-s "MB/s" "peak RSS MB"
run() {
  local name=$1 output=$2 times=$3
  shift 3
  local best=""
  for ((i = 0; i < times; i++)); do
    rm -f "$output"
    sync
    /usr/bin/time -f '%e %U %S %M' -o "$scratch/time.txt" "$@" >/dev/null 2>"$scratch/err.txt" ||
      { echo "$name failed:"; cat "$scratch/err.txt"; exit 1; }
    read -r wall user system kilobytes <"$scratch/time.txt"
    if [ -z "$best" ] || awk -v w="$wall" -v b="$best" 'BEGIN { exit !(w < b) }'; then
      best=$wall cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') peak=$kilobytes
    fi
  done
  awk -v n="$name" -v w="$best" -v c="$cpu" -v b="$bytes" -v k="$peak" \
    'BEGIN { printf "%-28s %8.2f %8.2f %10.1f %12.1f\n", n, w, c, (w > 0 ? b / 1048576 / w : 0), k / 1024 }'
  rm -f "$output"
}

run "cp" "$scratch/copy.voc" $runs cp "$scratch/sound.voc" "$scratch/copy.voc"
# The same bytes moved in the program's 8192-byte chunks through user space.
run "dd bs=8192" "$scratch/copy.voc" $runs dd if="$scratch/sound.voc" of="$scratch/copy.voc" bs=8192 status=none
run "tonmeld-tool volume I 50" "$scratch/out.voc" $runs \
  "$tool" volume "$scratch/sound.voc" "$scratch/out.voc" --direction I --volume 50
run "sox vol 1.5" "$scratch/out.raw" 1 sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" vol 1.5
run "tonmeld-tool fade 5 s, 5 s" "$scratch/out.voc" $runs \
  "$tool" fade "$scratch/sound.voc" "$scratch/out.voc" --in 5 --out 5
run "sox fade 5 s, 5 s" "$scratch/out.raw" 1 \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" fade 5 -0 5
run "tonmeld-tool export WAV" "$scratch/out.wav" $runs "$tool" export "$scratch/sound.voc" "$scratch/out.wav"
run "sox to WAV" "$scratch/out.wav" 1 sox -V1 "${raw[@]}" "$scratch/sound.raw" "$scratch/out.wav"
