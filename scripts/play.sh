#!/usr/bin/env bash
# Starts the game in its window on the menu after `make play` has built it. Without a display it says so in
# one line, with the headless ways to play, and stops.
set -uo pipefail
game=${1:-build/emberfront}
shift || true
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset), so the game window cannot open; play headless with $game --headless --script FILE, or $game --headless --autoplay N."
  exit 1
fi
exec "$game" --scene Menu "$@"
