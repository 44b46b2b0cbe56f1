#!/usr/bin/env bash
# Runs the Chromium test on a browser build: tests/web/run_browser_test.sh BUILD_FOLDER [PICTURES_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
modules="$("$here/../../scripts/web-test-tools.sh")"
exec node "$here/browser.test.mjs" "$1" "$modules" "${2:-$1/browser-pictures}"
