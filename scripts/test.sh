#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: installs the packages, checks that the
# modules depend on each other one way (scripts/check-layers.sh), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs ctest with the real services
# (Xvfb, D-Bus, gnome-keyring, PipeWire), runs the thread-racing tests under
# ThreadSanitizer, then runs each fuzz target for a bounded time. Between them it builds the
# Debian package and checks it (scripts/check-package.sh). At its end (or where a stage
# fails) it prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

stages=()
stage_times=()
running=""
report() {
    local status=$?
    [ ${#stages[@]} -gt 0 ] || return 0
    if [ -n "$running" ]; then
        stage_times[${#stage_times[@]} - 1]=$((SECONDS - running))
        stages[${#stages[@]} - 1]+=" (failed)"
    fi
    echo "Stage times:"
    local i total=0
    for i in "${!stages[@]}"; do
        printf '  %-24s %6d s\n' "${stages[$i]}" "${stage_times[$i]}"
        total=$((total + stage_times[i]))
    done
    printf '  %-24s %6d s\n' "total" "$total"
    return "$status"
}
trap report EXIT
# stage <name> <command...>: runs the command and keeps its time for the report.
stage() {
    local name="$1"
    shift
    stages+=("$name")
    stage_times+=(0)
    running=$SECONDS
    "$@"
    stage_times[${#stage_times[@]} - 1]=$((SECONDS - running))
    running=""
}

stage install bash scripts/install-deps.sh
stage check-layers bash scripts/check-layers.sh
stage "build asan" bash scripts/build.sh asan
stage "build tsan" bash scripts/build.sh tsan
stage "build fuzz" bash scripts/build.sh fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

stage "ctest (asan)" bash scripts/with-test-services.sh \
    ctest --test-dir build/asan --output-on-failure --timeout 120 -j"$(nproc)" "$@"

stage package bash scripts/check-package.sh

stage "tsan tests" bash scripts/run-tsan-tests.sh

stage fuzzing bash scripts/run-fuzzers.sh "${CADRO_FUZZ_SECONDS:-10}"
echo "All tests passed."
