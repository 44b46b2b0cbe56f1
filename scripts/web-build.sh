#!/usr/bin/env bash
# Builds the browser build into the given folder (default build-web): index.html with its .js, .wasm and
# .data for the page, and emberfront.js, the same game for node.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
jobs="${JOBS:-4}"
# Debian's compiler finds its JavaScript helpers among the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix="$(JOBS="$jobs" scripts/web-deps.sh)"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_UNITY_BUILD=ON -DEMBER_BENCH=OFF -DEMBER_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j "$jobs"
