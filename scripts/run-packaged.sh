#!/usr/bin/env bash
# Inside scripts/with-test-services.sh: starts the local service on the given port and the
# packaged program as a new user meets it, leaves the onboarding panel that a signed-out
# start opens and waits for the bar's "Sign in" over AT-SPI, saves the screen, and stops
# both by process id.
#   scripts/run-packaged.sh PROGRAM SERVICE PORT SNAPSHOT
set -euo pipefail
cd "$(dirname "$0")/.."
program="$1" service_program="$2" port="$3" snapshot="$4"

"$service_program" --port "$port" >/dev/null &
service=$!
app=""
stop() {
    [ -z "$app" ] || { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }
    kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true
}
trap stop EXIT

# As a desktop session starts it: its own platform choice, the accessibility bridge on
# because the check reads the screen over AT-SPI.
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$CADRO_TEST_LOGS/packaged.log" 2>&1 &
app=$!
# The driver says "ready" once attached, then answers the command.
# A signed-out start opens the onboarding panel; "Finish later" leaves it for the bar.
answer="$(printf 'click Finish later\nwait Sign in\n' | /usr/bin/python3 tests/e2e/atspi_driver.py "$app" --timeout 30 | tail -n 1)"
case "$answer" in
    ok*) ;;
    *) echo "The packaged program showed no bar: $answer" >&2; cat "$CADRO_TEST_LOGS/packaged.log" >&2; exit 1 ;;
esac
import -window root "$snapshot"
echo "The packaged program shows its bar ($snapshot)."
