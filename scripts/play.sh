#!/usr/bin/env bash
# Starts the game after `make play` has built it. Without a display it says so and how to play headless.
set -uo pipefail
game=${1:-build/emberfront}
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open its window."
  echo "Play it headless instead, for example:"
  echo "  $game --headless --script tests/scenarios/menu_store_walk.efs --data-dir /tmp/emberfront"
  echo "  $game --headless --autoplay 3 --data-dir /tmp/emberfront"
  echo "Running the short built-in headless tour now."
  exec "$game" --headless
fi
exec "$game"
