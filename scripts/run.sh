#!/usr/bin/env bash
# Sets up a fresh machine and runs the application.
#   scripts/run.sh [--fresh] [--api-base URL] [application arguments...]
# The service's address comes from --api-base, else from CADRO_API_BASE. With neither,
# the local service (LocalService/, with a demo account) starts on a free loopback port
# with its data in $XDG_DATA_HOME/cadro/local-service.sqlite, the application runs against
# it, and the service stops when the application quits; the links of the e-mails it sends
# show in the terminal. CADRO_DEVELOPER_PASSWORD, when set, is the password of its
# developer unlock. Builds only the application and the local service (build/local: a
# build for local use, which takes the address from its launch arguments).
# --fresh starts as a new user would: a settings file of its own and a local service on a
# throwaway database (both in a temporary folder, removed afterwards), no demo sign-in,
# and the stored session and onboarding reset.
set -euo pipefail
cd "$(dirname "$0")/.."

fresh=""
if [ "${1:-}" = "--fresh" ]; then
    fresh=1
    shift
fi
address="${CADRO_API_BASE:-}"
if [ "${1:-}" = "--api-base" ]; then
    [ $# -ge 2 ] || { echo "usage: scripts/run.sh [--api-base URL] [arguments...]" >&2; exit 2; }
    address="$2"
    shift 2
fi
case "$address" in
    "" | http://* | https://*) ;;
    *) echo "The service address must start with http:// or https://: $address" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake -S . -B build/local -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCADRO_ALLOW_ENVIRONMENT_OVERRIDES=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
cmake --build build/local --target cadro cadro-local-service cadro-demo-sign-in

service_pid=""
echo_pid=""
work=""
stop_service() {
    [ -z "$echo_pid" ] || kill "$echo_pid" 2>/dev/null || true
    if [ -n "$service_pid" ]; then
        kill "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
    [ -z "$work" ] || rm -rf "$work"
}
trap stop_service EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

work="$(mktemp -d)"
if [ -z "$address" ]; then
    service_args=(--port 0)
    [ -z "$fresh" ] || service_args+=(--data "$work/local-service.sqlite")
    [ -z "${CADRO_DEVELOPER_PASSWORD:-}" ] || service_args+=(--developer-password "$CADRO_DEVELOPER_PASSWORD")
    build/local/LocalService/cadro-local-service "${service_args[@]}" >"$work/service.out" &
    service_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/service.out" ] && break
        kill -0 "$service_pid" 2>/dev/null || { echo "The local service did not start." >&2; exit 1; }
        sleep 0.1
    done
    address="$(head -n 1 "$work/service.out")"
    [ -n "$address" ] || { echo "The local service did not start." >&2; exit 1; }
    echo "Local service on $address (demo account: demo@cadro.local, password cadro-demo)"
    # What the service prints after its address (the e-mails' links) shows here.
    tail -n +2 -f "$work/service.out" &
    echo_pid=$!
    # The demo user starts signed in, unless the run is fresh: the session goes to the
    # keyring, where the application's restore looks. Without a keyring the application
    # starts signed out; a keyring that does not answer is given up after a few seconds
    # (the tool says so).
    [ -z "$fresh" ] || echo "A fresh start: sign up on the local service, or sign in with the demo account."
    status=0
    [ -n "$fresh" ] || printf '%s\n' cadro-demo | build/local/tests/support/demo-sign-in/cadro-demo-sign-in \
        --api-base "$address" --email demo@cadro.local || status=$?
    case "$status" in
        0 | 3) ;;
        *) echo "The demo sign-in failed; sign in with the demo account in Cadro." >&2 ;;
    esac
fi

# Not exec: the trap stops the local service once the application has quit.
if [ -n "$fresh" ]; then
    # Settings of its own; the reset argument signs out at start (the keyring's stored
    # session is dropped) and starts onboarding on its first page.
    XDG_CONFIG_HOME="$work/config" build/local/Cadro/cadro -CadroAPIBase "$address" -CadroResetOnboarding "$@"
else
    build/local/Cadro/cadro -CadroAPIBase "$address" "$@"
fi
