#!/usr/bin/env bash
# Installs what is needed, builds the programs the installation holds (in the folder the tests
# use too), lays out the installation folder in dist/ and starts the program.
# KIV_DIST: the installation folder (default dist, beside this script's folder).
set -euo pipefail
trap 'echo "run.sh: this step failed: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
dist=${KIV_DIST:-dist}
./scripts/install-deps.sh
./scripts/build.sh build RelWithDebInfo kiv_installation
rm -rf "$dist/kiv/wkiv"
cmake --install build --prefix "$dist" >/dev/null
# First run only: the first user (its generated password is printed once) and an empty data set.
"$dist/kiv/kivadmin" --install
exec "$dist/kiv/wkiv" "$@"
