#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of scripts/setup.sh: the WebAssembly
# compiler, the browser the tests drive, the font subsetter and the tools that make SQLite's single
# source file. Does nothing when all are present.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
extra="emscripten chromium python3-fonttools tcl"
# A machine may have node and npm from elsewhere; Debian's come only when there are none.
command -v node >/dev/null || extra="$extra nodejs"
command -v npm >/dev/null || extra="$extra npm"
EMBER_EXTRA_PACKAGES="$extra" "$here/setup.sh"
