#!/usr/bin/env bash
# Builds the Debian package of the application: build/package/cadro_<version>_amd64.deb.
#   scripts/package.sh [--api-base URL]
# The package talks to the production service of the build settings (cmake/CadroSettings.cmake);
# --api-base bakes another address in its place (the package check uses the local service).
# Only the application is built, optimised; the tests and the local service are not part of
# the package.
set -euo pipefail
cd "$(dirname "$0")/.."

settings=()
if [ "${1:-}" = "--api-base" ]; then
    [ $# -ge 2 ] || { echo "usage: scripts/package.sh [--api-base URL]" >&2; exit 2; }
    case "$2" in
        http://* | https://*) ;;
        *) echo "The service address must start with http:// or https://: $2" >&2; exit 2 ;;
    esac
    settings+=("-DCADRO_PRODUCTION_API_BASE=$2")
    shift 2
fi

bash scripts/install-deps.sh
# Installing must not build everything first (`all` holds the tests): only the program.
# Optimised without debug information, which the package would strip anyway.
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCADRO_BUILD_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${settings[@]}" >/dev/null
cmake --build build/package --target cadro
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/cadro_*.deb
