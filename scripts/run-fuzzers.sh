#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for a bounded time on its seed corpus
# (tests/fuzz/corpus/<target>, copied so that the seeds stay as committed). The seed of the
# mutations is fixed, so that a run on CI repeats what a run here does; leaks inside system
# libraries are judged by the same suppressions as the tests. Each target runs on one core:
# as many run at once as there are cores, so the stage takes its time bound a few times
# over, not once per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
jobs="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# fuzz_one <target>: its log is kept in $work/<name>.log and its exit status in
# $work/<name>.status.
fuzz_one() {
    local target="$1" name corpus
    name="$(basename "$target")"
    corpus="$work/$name.corpus"
    mkdir -p "$corpus"
    cp -r "tests/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
    local status=0
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        "$corpus" >"$work/$name.log" 2>&1 || status=$?
    echo "$status" >"$work/$name.status"
}

shopt -s nullglob
targets=()
for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
running=0
for target in "${targets[@]}"; do
    echo "fuzzing $(basename "$target") for ${seconds}s"
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    if [ "$(cat "$work/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
        echo "$name found a fault:"
        tail -n 60 "$work/$name.log"
        failed=1
    fi
done
exit "$failed"
