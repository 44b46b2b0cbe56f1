#!/usr/bin/env bash
# Runs every benchmark of a build folder, then prints the performance table: each figure beside its floor,
# measured in the same run. The window programs run under a private Xvfb; the two-core rows under taskset.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
xvfb="$here/tests/sdl/with_xvfb.sh"
output=$(mktemp)
trap 'rm -f "$output"' EXIT

for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done

# Runs a table program and shows everything it prints; its table rows are picked out at the end.
table_program() {
  echo "== $*"
  "$@" 2>&1 | tee -a "$output"
}

table_program "$build/bench/enemy_frames"
if [ -x "$build/bench/frametime" ]; then
  table_program "$xvfb" "$build/bench/frametime"
  if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
    table_program taskset -c 0,1 "$xvfb" "$build/bench/frametime" --label "two cores" --within 1.5
  fi
  table_program "$xvfb" "$build/bench/coldstart" "$build/emberfront" "$build/bench/bare_window"
fi

echo
echo "== performance table"
echo "| Figure | Ratio | Goal | Game | Floor |"
echo "|---|---|---|---|---|"
grep '^| ' "$output" || true
