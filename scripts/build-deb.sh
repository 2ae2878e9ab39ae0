#!/usr/bin/env bash
# Builds the Debian package tonmeld_VERSION-1_ARCH.deb into the checkout's top folder, from
# the plain build in build/ (built first where it is not yet). Install it with
#   sudo apt-get install ./tonmeld_*.deb
# and remove it with 'sudo apt-get remove tonmeld'.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
for page in tonmeld tonmeld-tool; do
  [ -s "build/man/$page.1.gz" ] || { echo "build-deb: build/man/$page.1.gz was not made (is help2man installed?)"; exit 1; }
done
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >build/package.log 2>&1 || { cat build/package.log; exit 1; }
rm -f tonmeld_*.deb
mv build/package/tonmeld_*.deb .
ls tonmeld_*.deb
