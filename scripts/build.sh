#!/usr/bin/env bash
# Configures and builds into the given folder (default: build); further arguments after the
# build type name the targets to build (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
type=${2:-RelWithDebInfo}
shift $(($# > 2 ? 2 : $#))
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
launcher=()
# A compiler cache, where the machine has one, makes rebuilds of several checkouts cheap.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" >/dev/null
fi
cmake --build "$dir" -j "${KIV_JOBS:-$(nproc)}" "${targets[@]}"
