#!/usr/bin/env bash
# Runs the local service in the foreground (Control+C stops it):
#   scripts/local-service.sh [--port N] [--data FILE] [--developer-password TEXT]
# Builds it first when needed (build/local). Its first line on standard output is its
# address, http://127.0.0.1:<port>; the links of the e-mails it "sends" (confirmation,
# password reset) follow on standard output. The data lives in FILE, by default
# $XDG_DATA_HOME/cadro/local-service.sqlite (~/.local/share/cadro/local-service.sqlite);
# removing that file resets the service to its demo account.
set -euo pipefail
cd "$(dirname "$0")/.."

args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --port | --data | --developer-password)
            [ $# -ge 2 ] || { echo "scripts/local-service.sh: $1 needs a value" >&2; exit 2; }
            args+=("$1" "$2")
            shift 2
            ;;
        *)
            echo "usage: scripts/local-service.sh [--port N] [--data FILE] [--developer-password TEXT]" >&2
            exit 2
            ;;
    esac
done

bash scripts/install-deps.sh
# Build output goes to standard error: standard output starts with the address.
{
    cmake -S . -B build/local -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCADRO_ALLOW_ENVIRONMENT_OVERRIDES=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
    cmake --build build/local --target cadro-local-service
} 1>&2
exec build/local/LocalService/cadro-local-service "${args[@]}"
