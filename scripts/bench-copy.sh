#!/usr/bin/env bash
# Times copying a 200 MB file with cp against CopyFiles (through tonmeld-bench), and the
# handle reads and writes in 8192-byte chunks on the same file; prints MB/s for each.
# Usage: scripts/bench-copy.sh [BUILD_DIR] [SIZE_MB]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-200}
bench="$build/tonmeld-bench"
[ -x "$bench" ] || { echo "build first: $bench is missing"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
head -c "$((megabytes * 1048576))" /dev/urandom >"$scratch/source.dat"
bytes=$(stat -c %s "$scratch/source.dat")

best=""
for _ in 1 2 3; do
  start=$(date +%s.%N)
  cp "$scratch/source.dat" "$scratch/copy.dat"
  end=$(date +%s.%N)
  rm -f "$scratch/copy.dat"
  best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
done
awk -v b="$bytes" -v t="$best" 'BEGIN { printf "%-22s %8.1f MB/s\n", "cp", b / 1048576 / t }'

TONMELD_BENCH_FILE="$scratch/source.dat" "$bench" \
  --benchmark_filter='BM_CopyFiles|BM_HandleReadChunks|BM_HandleWriteChunks' \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"BM_/ { gsub(/"/, "", $1); sub(/\/real_time/, "", $1); printf "%-22s %8.1f MB/s\n", $1, $6 / 1048576 }'
