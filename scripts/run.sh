#!/usr/bin/env bash
# Sets up a fresh machine and runs the application: installs the packages, builds the
# plain (release) configuration, and starts Cadro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
exec build/release/Cadro/cadro "$@"
