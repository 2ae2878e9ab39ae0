#!/usr/bin/env bash
# Times tonmeld-tool's streaming commands on a large mono 8-bit sound against dd bs=1M
# copying the same input (the floor: every byte read and written once through user space)
# and, where it does the same work, sox (given the samples raw). Each command runs RUNS
# times alternating with dd on its own input; the figures are the medians, and the ratio is
# the median of the ratios of each pair, so a busy machine slows both sides of a pair.
# Peak memory is the largest resident set of the command's runs.
# Usage: scripts/bench-edit.sh [BUILD_DIR] [SIZE_MB] [RUNS] [ONLY]
# ONLY, a pattern (grep -E), keeps the rows whose job names match it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-300}
runs=${3:-5}
only=${4:-}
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
# A number as N little-endian bytes (4 unless given).
le() {
  local value=$1 count=${2:-4} text=""
  for ((k = 0; k < count; k++)); do text+=$(printf '\\x%02x' $((value >> 8 * k & 255))); done
  printf '%b' "$text"
}
head -c "$samples" /dev/urandom >"$scratch/sound.raw"
{ "$tool" header --rate "$rate" --samples "$samples"; cat "$scratch/sound.raw"; printf '\0'; } >"$scratch/sound.voc"
# The same samples as an 8-bit mono WAVE file, for the import.
{ printf RIFF; le $((samples + 36)); printf 'WAVEfmt '; le 16; le 1 2; le 1 2; le "$rate"; le "$rate"; le 1 2; le 8 2
  printf data; le "$samples"; cat "$scratch/sound.raw"; } >"$scratch/sound.wav"
# And as a VOC file of sound-data blocks of 4 MB each, for the flattening.
block=$((4 * 1048576))
{ "$tool" header --rate "$rate" --samples "$block" | head -c 32
  for ((at = 0; at < samples; at += block)); do
    piece=$((samples - at < block ? samples - at : block))
    ((at > 0)) && { printf '\x01'; le $((piece + 2)) 3; printf '\xa6\x00'; }
    dd if="$scratch/sound.raw" bs="$block" skip=$((at / block)) count=1 iflag=fullblock status=none
  done
  printf '\0'; } >"$scratch/multi.voc"
# The same bytes as interleaved stereo, for panning and the conversion to mono.
{ "$tool" header --rate "$rate" --samples "$samples" --channels 2; cat "$scratch/sound.raw"; printf '\0'; } \
  >"$scratch/stereo.voc"
expected=$((32 + samples + 6 * ((samples - 1) / block) + 1))
[ "$(stat -c %s "$scratch/multi.voc")" -eq "$expected" ] || { echo "could not make the multi-block file"; exit 1; }
raw=(-t raw -r "$rate" -e unsigned -b 8 -c 1)
raw2=(-t raw -r "$rate" -e unsigned -b 8 -c 2)
# Every input starts in the page cache, as the first run would otherwise pay for the disk.
cat "$scratch"/*.voc "$scratch"/*.raw "$scratch"/*.wav >/dev/null

# One timed run: wall seconds into $wall, user + system seconds into $cpu, peak resident kB
# into $peak.
timed() {
  local output=$1
  shift
  rm -f "$output"
  sync
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M %U %S' -o "$scratch/time.txt" "$@" >/dev/null 2>"$scratch/err.txt" ||
    { echo "failed: $*"; cat "$scratch/err.txt"; exit 1; }
  local end=$EPOCHREALTIME
  wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
  local user system
  read -r peak user system <"$scratch/time.txt"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
  rm -f "$output"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# CPU seconds are what the machine spent on the job alone; on a machine busy with other
# work they are the steadier comparison.
printf '%-34s %7s %7s %8s %7s %7s %8s %8s %8s\n' "job ($megabytes MB, $runs runs)" wall-s dd-s "x dd" \
  cpu-s "dd cpu" "x dd cpu" "MB/s" "peak MB"
wanted() { [ -z "$only" ] || grep -qE "$only" <<<"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > 0 ? a / b : 0) }'; }
# NAME INPUT OUTPUT COMMAND...: the command against dd bs=1M copying INPUT.
compare() {
  local name=$1 input=$2 output=$3
  shift 3
  wanted "$name" || return 0
  local walls=() dds=() ratios=() cpus=() ddcpus=() cpuratios=() most=0
  for ((i = 0; i < runs; i++)); do
    timed "$scratch/copy" dd if="$input" of="$scratch/copy" bs=1M status=none
    local dd=$wall ddcpu=$cpu
    timed "$output" "$@"
    walls+=("$wall") dds+=("$dd") ratios+=("$(ratio "$wall" "$dd")")
    cpus+=("$cpu") ddcpus+=("$ddcpu") cpuratios+=("$(ratio "$cpu" "$ddcpu")")
    ((peak > most)) && most=$peak
  done
  awk -v n="$name" -v w="$(printf '%s\n' "${walls[@]}" | median)" -v d="$(printf '%s\n' "${dds[@]}" | median)" \
    -v r="$(printf '%s\n' "${ratios[@]}" | median)" -v c="$(printf '%s\n' "${cpus[@]}" | median)" \
    -v dc="$(printf '%s\n' "${ddcpus[@]}" | median)" -v cr="$(printf '%s\n' "${cpuratios[@]}" | median)" \
    -v b="$(stat -c %s "$input")" -v k="$most" \
    'BEGIN { printf "%-34s %7.3f %7.3f %8.2f %7.3f %7.3f %8.2f %8.1f %8.1f\n", n, w, d, r, c, dc, cr, b / 1048576 / w, k / 1024 }'
}
# NAME INPUT OUTPUT COMMAND...: sox, slower by far, once.
once() {
  local name=$1 input=$2 output=$3
  shift 3
  wanted "$name" || return 0
  timed "$output" "$@"
  awk -v n="$name" -v w="$wall" -v c="$cpu" -v b="$(stat -c %s "$input")" -v k="$peak" \
    'BEGIN { printf "%-34s %7.3f %7s %8s %7.3f %7s %8s %8.1f %8.1f\n", n, w, "", "", c, "", "", b / 1048576 / w, k / 1024 }'
}

voc=$scratch/sound.voc
middle=$((samples / 2))
compare "tonmeld-tool volume I 50" "$voc" "$scratch/out.voc" \
  "$tool" volume "$voc" "$scratch/out.voc" --direction I --volume 50
once "sox vol 1.5" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" vol 1.5
compare "tonmeld-tool fade 5 s, 5 s" "$voc" "$scratch/out.voc" \
  "$tool" fade "$voc" "$scratch/out.voc" --in 5 --out 5
once "sox fade 5 s, 5 s" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" fade 5 -0 5
compare "tonmeld-tool fast 2.0" "$voc" "$scratch/out.voc" "$tool" fast "$voc" "$scratch/out.voc" --speed 2.0
once "sox tempo 2" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" tempo 2
compare "tonmeld-tool slow 2.0" "$voc" "$scratch/out.voc" "$tool" slow "$voc" "$scratch/out.voc" --speed 2.0
compare "tonmeld-tool echo 100 ms 50 %" "$voc" "$scratch/out.voc" \
  "$tool" echo "$voc" "$scratch/out.voc" --delay 100 --volume 50
once "sox echo 100 ms 0.5" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" echo 1 1 100 0.5
compare "tonmeld-tool rate to 22050" "$voc" "$scratch/out.voc" \
  "$tool" rate "$voc" "$scratch/out.voc" --new-rate 22050
once "sox rate 22050" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" -t raw -e unsigned -b 8 -c 1 "$scratch/out.raw" rate 22050
compare "tonmeld-tool pitch to 8000 Hz" "$voc" "$scratch/out.voc" \
  "$tool" pitch "$voc" "$scratch/out.voc" --rate 8000
compare "tonmeld-tool insert itself, middle" "$voc" "$scratch/out.voc" \
  "$tool" insert "$voc" "$scratch/out.voc" --file "$voc" --point "$middle"
compare "tonmeld-tool mix itself 50 %, middle" "$voc" "$scratch/out.voc" \
  "$tool" mix "$voc" "$scratch/out.voc" --file "$voc" --point "$middle" --volume 50
once "sox -m itself, -v 0.5" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 -m "${raw[@]}" "$scratch/sound.raw" -v 0.5 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw"
compare "tonmeld-tool silence 60 s, middle" "$voc" "$scratch/out.voc" \
  "$tool" silence "$voc" "$scratch/out.voc" --point "$middle" --seconds 60
compare "tonmeld-tool export WAV" "$voc" "$scratch/out.wav" "$tool" export "$voc" "$scratch/out.wav"
once "sox to WAV" "$scratch/sound.raw" "$scratch/out.wav" sox -V1 "${raw[@]}" "$scratch/sound.raw" "$scratch/out.wav"
compare "tonmeld-tool import WAV" "$scratch/sound.wav" "$scratch/out.voc" \
  "$tool" import "$scratch/sound.wav" "$scratch/out.voc"
once "sox WAV to VOC" "$scratch/sound.wav" "$scratch/out.voc" sox -V1 "$scratch/sound.wav" "$scratch/out.voc"
compare "tonmeld-tool flatten (4 MB blocks)" "$scratch/multi.voc" "$scratch/out.voc" \
  "$tool" flatten "$scratch/multi.voc" "$scratch/out.voc"
compare "tonmeld-tool volume, a block" "$voc" "$scratch/out.voc" \
  "$tool" volume "$voc" "$scratch/out.voc" --direction D --volume 50 --mark-a "$middle" --mark-b $((middle + 1048576))
compare "tonmeld-tool echo, half" "$voc" "$scratch/out.voc" \
  "$tool" echo "$voc" "$scratch/out.voc" --delay 100 --volume 50 --mark-a "$middle" --mark-b "$samples"
compare "tonmeld-tool mute, half" "$voc" "$scratch/out.voc" \
  "$tool" mute "$voc" "$scratch/out.voc" --mark-a "$middle" --mark-b "$samples"
compare "tonmeld-tool decelerate, half" "$voc" "$scratch/out.voc" \
  "$tool" decelerate "$voc" "$scratch/out.voc" --mark-a "$middle" --mark-b "$samples"
compare "tonmeld-tool cut, 1 MB" "$voc" "$scratch/out.voc" \
  "$tool" cut "$voc" "$scratch/out.voc" --mark-a "$middle" --mark-b $((middle + 1048576))
compare "tonmeld-tool reverse" "$voc" "$scratch/out.voc" "$tool" reverse "$voc" "$scratch/out.voc"
once "sox reverse" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" reverse
compare "tonmeld-tool loop 1 MB x 4" "$voc" "$scratch/out.voc" \
  "$tool" loop "$voc" "$scratch/out.voc" --loops 4 --mark-a "$middle" --mark-b $((middle + 1048576))
compare "tonmeld-tool move 1 MB to start" "$voc" "$scratch/out.voc" \
  "$tool" move "$voc" "$scratch/out.voc" --target 40 --mark-a "$middle" --mark-b $((middle + 1048576))
# Packing weighs each code three samples ahead, in stretches on every core (its CPU time is
# all threads'). Speech, where the samples stay near the decoder's, mostly takes the tables'
# short cut; noise mostly needs the search. Unpacking reads
# a file packed here, half the size of the sound it writes.
speech=$scratch/speech.voc
if command -v espeak-ng >/dev/null; then
  espeak-ng -w "$scratch/phrase.wav" "Packing sound to four bits, two point six bits and two bits. The quick brown fox jumps over the lazy dog."
  sox -V1 "$scratch/phrase.wav" -r "$rate" -b 8 -e unsigned -c 1 -t raw "$scratch/speech.raw"
  # Doubled until long enough, then cut, so no pipe ends early.
  while (($(stat -c %s "$scratch/speech.raw") < samples)); do
    cat "$scratch/speech.raw" "$scratch/speech.raw" >"$scratch/twice.raw"
    mv "$scratch/twice.raw" "$scratch/speech.raw"
  done
  { "$tool" header --rate "$rate" --samples "$samples"; head -c "$samples" "$scratch/speech.raw"; printf '\0'; } >"$speech"
  rm "$scratch/speech.raw"
  cat "$speech" >/dev/null
else
  echo "espeak-ng is missing: packing is timed on noise alone"
  speech=""
fi
for input in "$voc" $speech; do
  what=$([ "$input" = "$voc" ] && echo noise || echo speech)
  for bits in 4 2.6 2; do
    compare "tonmeld-tool pack $bits bits, $what" "$input" "$scratch/out.voc" \
      "$tool" pack "$input" "$scratch/out.voc" --bits "$bits"
  done
  if wanted "unpack 4 bits, $what"; then
    "$tool" pack "$input" "$scratch/packed.voc" --bits 4 --force 2>/dev/null
    compare "tonmeld-tool unpack 4 bits, $what" "$scratch/packed.voc" "$scratch/out.voc" \
      "$tool" unpack "$scratch/packed.voc" "$scratch/out.voc"
    once "sox decode packed 4 bits, $what" "$scratch/packed.voc" "$scratch/out.raw" \
      sox -V1 "$scratch/packed.voc" "${raw[@]}" "$scratch/out.raw"
  fi
done
# Panning ramps the gains in ten steps; sox remix with fixed gains does the same work per
# sample. The mono conversions write half the bytes they read.
stereo=$scratch/stereo.voc
compare "tonmeld-tool pan" "$stereo" "$scratch/out.voc" \
  "$tool" pan "$stereo" "$scratch/out.voc" --direction left-to-right
once "sox remix 1v0.5 2v1.1" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw2[@]}" "$scratch/sound.raw" "${raw2[@]}" "$scratch/out.raw" remix 1v0.5 2v1.1
compare "tonmeld-tool mono mix" "$stereo" "$scratch/out.voc" \
  "$tool" mono "$stereo" "$scratch/out.voc" --channels mix
once "sox remix 1,2" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw2[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" remix 1,2
compare "tonmeld-tool vocals" "$stereo" "$scratch/out.voc" "$tool" vocals "$stereo" "$scratch/out.voc"
once "sox remix 1v-1,2" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw2[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" remix 1v-1,2
# sox has no gate of quiet runs; compand with a step at -40 dB is its nearest per-sample
# silencer of quiet sound.
compare "tonmeld-tool gate 12" "$voc" "$scratch/out.voc" "$tool" gate "$voc" "$scratch/out.voc" --threshold 12
once "sox compand (gate at -40 dB)" "$scratch/sound.raw" "$scratch/out.raw" \
  sox -V1 "${raw[@]}" "$scratch/sound.raw" "${raw[@]}" "$scratch/out.raw" \
  compand 0.001,0.001 -inf,-inf,-40.1,-inf,-40,-40 0 -90 0.001
compare "tonmeld-tool octave 50 down" "$voc" "$scratch/out.voc" \
  "$tool" octave "$voc" "$scratch/out.voc" --volume 50
compare "tonmeld-tool octave 50 up" "$voc" "$scratch/out.voc" \
  "$tool" octave "$voc" "$scratch/out.voc" --volume 50 --up
