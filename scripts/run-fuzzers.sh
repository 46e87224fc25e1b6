#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for a bounded time on its seed corpus
# (tests/fuzz/corpus/<target>, copied so that the seeds stay as committed).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shopt -s nullglob
for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="$(mktemp -d)"
    cp -r "tests/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 \
        || { tail -n 60 "$corpus.log"; rm -rf "$corpus" "$corpus.log"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
done
