#!/usr/bin/env bash
# Builds one configuration.  Usage: scripts/build.sh [release|asan|tsan|fuzz]
# tsan builds only the tests that race threads on purpose (listed in scripts/tsan-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
jobs="$(nproc)"
case "$kind" in
    release)
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build build/release -j"$jobs" ;;
    asan)
        cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCADRO_SANITIZE=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
        cmake --build build/asan -j"$jobs" ;;
    tsan)
        cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCADRO_TSAN=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
        # shellcheck source=scripts/tsan-tests.sh
        source scripts/tsan-tests.sh
        cmake --build build/tsan -j"$jobs" --target "${TSAN_TESTS[@]}" ;;
    fuzz)
        CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCADRO_FUZZ=ON >/dev/null
        cmake --build build/fuzz -j"$jobs" ;;
    *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
