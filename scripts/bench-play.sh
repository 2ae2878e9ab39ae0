#!/usr/bin/env bash
# Plays a sound through the card driver into SDL's "disk" audio driver (a sound device that
# takes the sound at a real device's pace and writes it to /dev/null) while other processes
# keep every core busy, and reports the time from the play call to the first sample the
# device takes, the underruns, and the CPU the player uses (tonmeld-bench's
# BM_PlayThroughTheSoundDevice).
#
# Usage: scripts/bench-play.sh [SECONDS] [LOAD_PROCESSES]   (default: 60 s, one per core)
# Environment: BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
load=${2:-$(nproc)}
bench=${BUILD_DIR:-build}/tonmeld-bench
[ -x "$bench" ] || { echo "build first: $bench is missing"; exit 1; }

load_pids=()
cleanup() { for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
for ((i = 0; i < load; i++)); do
  yes >/dev/null &
  load_pids+=($!)
done

echo "playing ${seconds} s with ${load} busy processes beside it"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null TONMELD_PLAY_SECONDS="$seconds" \
  "$bench" --benchmark_filter=BM_PlayThroughTheSoundDevice
