#!/usr/bin/env bash
# Measures the CPU that the editor's window uses while nothing happens: starts it (under a
# virtual X server when there is no display), lets it sit, and reads its CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
binary=build/tonmeld
[ -x "$binary" ] || { echo "build first (scripts/build.sh)"; exit 1; }

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)"; exit 1; }
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$binary" data/DEMO.VOC >/dev/null 2>&1 &
pid=$!
sleep 2  # let it start up
ticks=$(getconf CLK_TCK)
read_cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(read_cpu)
sleep "$seconds"
after=$(read_cpu)
kill -TERM "$pid"
wait "$pid" || true
awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.2f %% of one core over %d s\n", (a - b) / t / s * 100, s }'
