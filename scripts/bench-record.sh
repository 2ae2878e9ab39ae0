#!/usr/bin/env bash
# Records from SDL's "disk" capture driver (it reads a file of raw 16-bit stereo at 44,100 Hz
# at a real device's pace) through the card driver, and reports the CPU the recorder uses and
# whether any input went missing (tonmeld-bench's BM_RecordFromTheCaptureDevice).
#
# Usage: scripts/bench-record.sh [SECONDS]   (default 60)
# Environment: BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bench=${BUILD_DIR:-build}/tonmeld-bench
[ -x "$bench" ] || { echo "build first: $bench is missing"; exit 1; }
input=$(mktemp /tmp/tonmeld-capture-XXXXXX.raw)
trap 'rm -f "$input"' EXIT
# A tone a little longer than the recording, so that the device never runs dry.
sox -n -r 44100 -c 2 -b 16 -e signed-integer -t raw "$input" synth "$((seconds + 5))" sine 440
echo "recording ${seconds} s from the disk capture driver"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$input" SDL_DISKAUDIOFILE=/dev/null TONMELD_RECORD_SECONDS="$seconds" \
  "$bench" --benchmark_filter=BM_RecordFromTheCaptureDevice
