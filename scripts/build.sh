#!/usr/bin/env bash
# Builds one configuration.  Usage: scripts/build.sh [release|asan|fuzz]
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
    fuzz)
        CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCADRO_FUZZ=ON >/dev/null
        cmake --build build/fuzz -j"$jobs" ;;
    *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
