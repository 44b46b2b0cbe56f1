#!/usr/bin/env bash
# Runs the Chromium tests on a browser build: the walk through the page with mouse, keyboard and a tap,
# then play with a gamepad and on a touch screen. Each prints its own "N passed, N failed".
#   tests/web/run_browser_test.sh BUILD_FOLDER [PICTURES_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
modules="$("$here/../../scripts/web-test-tools.sh")"
pictures="${2:-$1/browser-pictures}"
status=0
node "$here/browser.test.mjs" "$1" "$modules" "$pictures" || status=1
node "$here/controls.test.mjs" "$1" "$modules" "$pictures/controls" || status=1
exit "$status"
