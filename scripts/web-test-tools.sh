#!/usr/bin/env bash
# Installs the browser tests' node packages (exactly as locked) once into the web cache, outside the
# source tree, and prints the node_modules folder.
set -euo pipefail
tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
cache_root="${EMBER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/emberfront-web}"
stamp="$(sha256sum "$tests/package-lock.json" | cut -c1-16)"
folder="$cache_root/node-$stamp"
if [ ! -f "$folder/done" ]; then
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$tests/package.json" "$tests/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
  touch "$folder/done"
fi
echo "$folder/node_modules"
