#!/usr/bin/env bash
# Installs what is missing, builds Tonmeld and starts the editor on the bundled demo sound.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/tonmeld "$@" data/DEMO.VOC
