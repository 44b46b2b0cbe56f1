#!/usr/bin/env bash
# Runs a command against a private Xvfb server with silent audio, then stops only that server.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi

xvfb_pid=""
number_file=$(mktemp)
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$number_file"
}
trap stop_xvfb EXIT

# Xvfb picks a free display number itself and writes it out once it accepts connections, so runs that
# start at the same moment never share a server.
# EMBER_XVFB_SCREEN gives a larger screen for windows of other shapes (WIDTHxHEIGHTxDEPTH).
Xvfb -displayfd 3 -screen 0 "${EMBER_XVFB_SCREEN:-1280x800x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 200); do
  display=$(tr -dc '0-9' <"$number_file")
  [ -n "$display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    xvfb_pid=""
    break
  fi
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  exit 1
fi

status=0
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@" || status=$?
exit "$status"
