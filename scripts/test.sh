#!/usr/bin/env bash
# Installs what is missing, builds Tonmeld twice (plain and with the address and undefined
# sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests =="
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
