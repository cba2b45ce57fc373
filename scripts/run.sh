#!/usr/bin/env bash
# Installs what is needed, builds the program (only its own targets, in the folder the tests
# use too), lays out the installation folder in dist/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build RelWithDebInfo wkiv kivadmin
rm -rf dist/kiv/wkiv
cmake --install build --prefix dist >/dev/null
# First run only: the first user (its generated password is printed once) and an empty data set.
dist/kiv/kivadmin --install
exec dist/kiv/wkiv "$@"
