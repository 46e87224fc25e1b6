#!/usr/bin/env bash
# Measures the application as a user meets it, both figures from the same launches:
#   launch to bar   from starting the program to its bar window being mapped, on a warm
#                   start (a first launch fills the caches and is not counted);
#   resident memory VmRSS after 10 s idle with the bar shown.
# Runs on a private X server with a compositor (scripts/with-test-services.sh and
# xcompmgr), with Qt Quick's software renderer, against the local service, using the
# build for local use that scripts/run.sh makes.
#   Usage: bench/desktop-footprint.sh [launches]      (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
    launches="${1:-5}"
    case "$launches" in '' | *[!0-9]*) echo "usage: bench/desktop-footprint.sh [launches]" >&2; exit 2 ;; esac
    bash scripts/install-deps.sh
    cmake -S . -B build/local -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCADRO_ALLOW_ENVIRONMENT_OVERRIDES=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
    cmake --build build/local --target cadro cadro-fake-service >/dev/null
    exec bash scripts/with-test-services.sh bash "$0" --inside "$launches"
fi

launches="$2"
unset QT_QPA_PLATFORM
export QT_QUICK_BACKEND=software
app=build/local/Cadro/cadro
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

xcompmgr & pids+=($!)
build/local/tests/support/fake/cadro-fake-service --port 0 >"$work/address" & pids+=($!)
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.1; done
address="$(head -n 1 "$work/address")"
[ -n "$address" ] || { echo "The local service did not start." >&2; exit 1; }

# Microseconds, without starting a process (which takes long on a loaded machine).
now_us() { local t="$EPOCHREALTIME"; echo "${t/./}"; }

# The X server's map notices, read as they come: the first after a launch is the bar's.
mkfifo "$work/maps"
xev -root -event substructure >"$work/maps" & pids+=($!)
exec 3<"$work/maps"

# One launch: prints "<ms to the bar mapped> <resident kB after 10 s>".
launch() {
    local start pid mapped rss line
    start="$(now_us)"
    "$app" -CadroAPIBase "$address" >/dev/null 2>&1 &
    pid=$!
    while read -r -u 3 line; do [[ "$line" == MapNotify* ]] && break; done
    mapped="$(now_us)"
    xdotool search --all --onlyvisible --pid "$pid" --name '^Cadro$' >/dev/null ||
        { echo "What was mapped is not the bar." >&2; exit 1; }
    sleep 10
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((mapped - start) / 1000)) $rss"
}

launch >/dev/null # warms the caches
printf '%-8s %-16s %s\n' launch "to bar (ms)" "resident (MB)"
for i in $(seq "$launches"); do
    read -r ms kb < <(launch)
    printf '%-8s %-16s %s\n' "$i" "$ms" "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
done
