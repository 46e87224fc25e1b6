#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: installs the packages, checks that the
# modules depend on each other one way (scripts/check-layers.sh), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs ctest with the real services
# (Xvfb, D-Bus, gnome-keyring, PipeWire), runs the thread-racing tests under
# ThreadSanitizer, then runs each fuzz target for a bounded time. Between them it builds the
# Debian package and checks it (scripts/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/build.sh asan
bash scripts/build.sh tsan
bash scripts/build.sh fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

bash scripts/with-test-services.sh \
    ctest --test-dir build/asan --output-on-failure --timeout 120 -j"$(nproc)" "$@"

bash scripts/check-package.sh

bash scripts/run-tsan-tests.sh

bash scripts/run-fuzzers.sh "${CADRO_FUZZ_SECONDS:-10}"
echo "All tests passed."
