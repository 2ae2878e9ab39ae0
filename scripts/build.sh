#!/usr/bin/env bash
# Builds Tonmeld into build/ (and, with --sanitize, an address/undefined sanitizer build
# into build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTONMELD_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j "$jobs"
fi
