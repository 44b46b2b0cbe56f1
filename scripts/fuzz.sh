#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a bounded time, starting from the corpus kept in the
# repository; new inputs go to the build folder, a crashing one is reported and kept there.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-15}
for name in script ads_config; do
  found="$build/corpus-$name"
  mkdir -p "$found"
  echo "== ${name}_fuzzer for ${seconds} s"
  "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=1 "$found" "fuzz/corpus/$name" 2>&1 | grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units|==|SUMMARY|artifact)" || true
  if compgen -G "$build/crash-*" >/dev/null || compgen -G "$build/leak-*" >/dev/null; then
    echo "fuzz: ${name}_fuzzer found a fault; the input is in $build" >&2
    exit 1
  fi
done
