#!/usr/bin/env bash
# Installs what is needed, builds, lays out the installation folder in dist/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build RelWithDebInfo
rm -rf dist/kiv/wkiv
cmake --install build --prefix dist >/dev/null
exec dist/kiv/wkiv "$@"
