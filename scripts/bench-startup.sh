#!/usr/bin/env bash
# Times the editor's start in a real window: from the moment the program is started to the
# moment its first picture is on the screen, as the X server holds it.
#
# The script starts its own Xvfb with a black root (and openbox when it is installed, as on
# a desktop), its framebuffer in a file. For each run it notes the time, starts the editor
# in an empty folder and watches a few pixels near the middle of the screen, where the
# program's window is centred (the pointer is parked in a corner): they stay black while the
# window is still missing or empty and turn to the program's colours with its first
# picture. The program is then ended and the next run waits until the screen is black
# again. The watch takes one short read of the framebuffer about every 2 ms, so each figure
# is late by 0 to about 3 ms.
#
# Usage: scripts/bench-startup.sh [RUNS] [-- PROGRAM ARGUMENTS]   (default: 15 runs, /I)
# Environment: BUILD_DIR (default build), BENCH_DISPLAY (default :18); SDL_* variables pass
# through to the program, e.g. SDL_AUDIODRIVER=dummy to leave the sound device out.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=15
if [ $# -gt 0 ] && [ "$1" != "--" ]; then runs=$1; shift; fi
[ "${1:-}" = "--" ] && shift
arguments=("$@")
[ ${#arguments[@]} -eq 0 ] && arguments=(/I)
binary=$(realpath "${BUILD_DIR:-build}/tonmeld")
[ -x "$binary" ] || { echo "build first: $binary is missing"; exit 1; }
display=${BENCH_DISPLAY:-:18}
width=1280 height=800
for tool in Xvfb xdotool od; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool coreutils)"; exit 1; }
done
if [ -e "/tmp/.X${display#:}-lock" ]; then
  echo "display $display is in use; choose another with BENCH_DISPLAY"
  exit 1
fi

scratch=$(mktemp -d)
xvfb_pid="" wm_pid="" program_pid=""
cleanup() {
  for pid in $program_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir "$scratch/fb" "$scratch/folder"
Xvfb "$display" -screen 0 "${width}x${height}x24" -br -nolisten tcp -fbdir "$scratch/fb" \
  >/dev/null 2>&1 &
xvfb_pid=$!
framebuffer="$scratch/fb/Xvfb_screen0"
exec {pause_fd}<> <(:)
pause() { read -r -t "$1" -u "$pause_fd" || true; }
for _ in $(seq 500); do [ -s "$framebuffer" ] && break; pause 0.01; done
[ -s "$framebuffer" ] || { echo "Xvfb did not start on $display"; exit 1; }
export DISPLAY=$display
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  pause 1
fi

# The framebuffer file is an XWD dump: a header, then 4 bytes a pixel (blue, green, red and
# a byte that is not shown), row by row. Watched: 16 pixels left of and above the middle.
header=$(($(stat -c %s "$framebuffer") - width * height * 4))
watched=$((header + ((height / 2 - 60) * width + width / 2 - 120) * 4))
screen_is_black() {
  local pixel
  for pixel in $(od -An -v -tu4 -j "$watched" -N 64 "$framebuffer"); do
    ((pixel & 0xFFFFFF)) && return 1
  done
  return 0
}
wait_for_black() {
  xdotool mousemove "$((width - 1))" "$((height - 1))"
  for _ in $(seq 1000); do screen_is_black && return 0; pause 0.005; done
  echo "the middle of the screen is not black: is another window open on $display?"
  exit 1
}

figures=()
for run in $(seq "$runs"); do
  wait_for_black
  cd "$scratch/folder"
  start=$EPOCHREALTIME
  "$binary" "${arguments[@]}" >/dev/null 2>&1 &
  program_pid=$!
  while screen_is_black; do
    kill -0 "$program_pid" 2>/dev/null || { echo "run $run: the program ended without a picture"; exit 1; }
    pause 0.002
  done
  shown=$EPOCHREALTIME
  cd - >/dev/null
  kill -TERM "$program_pid"
  wait "$program_pid" || true
  program_pid=""
  rm -f "$scratch/folder"/*
  figure=$(awk -v s="$start" -v e="$shown" 'BEGIN { printf "%.1f", (e - s) * 1000 }')
  figures+=("$figure")
  printf 'run %2d: %7s ms\n' "$run" "$figure"
done

printf '%s\n' "${figures[@]}" | sort -n | awk '
  { v[NR] = $1 }
  END {
    median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "start to first picture: median %.1f ms, fastest %.1f ms, slowest %.1f ms (%d runs)\n",
           median, v[1], v[NR], NR
  }'
