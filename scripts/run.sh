#!/usr/bin/env bash
# Installs what is needed, builds, lays out the installation folder in dist/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build RelWithDebInfo
rm -rf dist/kiv/wkiv
cmake --install build --prefix dist >/dev/null
# First run only: the first user (its generated password is printed once) and an empty data set.
dist/kiv/kivadmin --install
exec dist/kiv/wkiv "$@"
