#!/usr/bin/env bash
# Installs what is needed, builds and runs every test; ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build RelWithDebInfo
export QT_QPA_PLATFORM=offscreen TZ=Europe/Prague
ctest --test-dir build --output-on-failure -j "$(nproc)"
