#!/usr/bin/env bash
# Runs the ThreadSanitizer build's tests (scripts/build.sh tsan); any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/tsan-tests.sh
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
for test in "${TSAN_TEST_PATHS[@]}"; do
    echo "ThreadSanitizer: $test"
    "build/tsan/$test"
done
