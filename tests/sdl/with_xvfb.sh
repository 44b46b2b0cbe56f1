#!/usr/bin/env bash
# Runs a command against a private Xvfb server with silent audio, then stops only that server.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi

xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_xvfb EXIT

# Starts Xvfb on display $1 and waits until its socket accepts connections; fails if the server dies
# (another run may have taken the same number a moment earlier).
start_on() {
  local n=$1
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      wait "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=""
      return 1
    fi
    if [ -S "/tmp/.X11-unix/X$n" ]; then
      return 0
    fi
    sleep 0.1
  done
  stop_xvfb
  xvfb_pid=""
  return 1
}

display=""
for n in $(seq 90 190); do
  if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then
    continue
  fi
  if start_on "$n"; then
    display=$n
    break
  fi
done
if [ -z "$display" ]; then
  echo "with_xvfb: could not start Xvfb on any free display between :90 and :190" >&2
  exit 1
fi

status=0
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@" || status=$?
exit "$status"
