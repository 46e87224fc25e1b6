#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for a bounded time on its seed corpus
# (tests/fuzz/corpus/<target>, copied so that the seeds stay as committed). The seed of the
# mutations is fixed, so that a run on CI repeats what a run here does; leaks inside system
# libraries are judged by the same suppressions as the tests.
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
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 \
        || { tail -n 60 "$corpus.log"; rm -rf "$corpus" "$corpus.log"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
done
