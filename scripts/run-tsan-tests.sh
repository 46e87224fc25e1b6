#!/usr/bin/env bash
# Runs the ThreadSanitizer build's tests (scripts/build.sh tsan); any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/tsan-tests.sh
export QT_QPA_PLATFORM=offscreen
# None of these tests plays through a daemon; the player's no-daemon test needs none to be
# reachable, whatever the machine runs.
export PIPEWIRE_REMOTE=cadro-no-such-daemon
# Qt is not built with ThreadSanitizer: its own threads (the network access manager's HTTP
# thread) synchronise through futexes the sanitizer cannot see, which it would report as
# races inside Qt. Accesses from uninstrumented libraries are ignored; ours are all checked
# (a lock taken out of the practice gate is still reported).
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
for test in "${TSAN_TEST_PATHS[@]}"; do
    echo "ThreadSanitizer: $test"
    "build/tsan/$test"
done
