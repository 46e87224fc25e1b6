#!/usr/bin/env bash
# Runs a command with the services the tests need, started for real and stopped by
# process id afterwards, whatever the command's outcome:
#   a fresh HOME and XDG_RUNTIME_DIR, Xvfb on a display it picks itself with a system tray
#   (trayer) on it, a D-Bus session
#   (dbus-run-session) with gnome-keyring unlocked by a throwaway password, and a
#   headless PipeWire with WirePlumber and the PulseAudio shim, and the AT-SPI bus.
set -euo pipefail

if [ "${CADRO_IN_TEST_SESSION:-}" != "1" ]; then
    WORK=$(mktemp -d /tmp/cadro-test.XXXXXX)
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"; mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
    export CADRO_TEST_LOGS="$WORK/logs"; mkdir -p "$CADRO_TEST_LOGS"

    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$WORK/display" 2>"$CADRO_TEST_LOGS/xvfb.log" &
    XVFB_PID=$!
    cleanup() { kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"; }
    trap cleanup EXIT
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; cat "$CADRO_TEST_LOGS/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(cat "$WORK/display")"

    # A system tray (XEmbed) in the top-right corner, so the tray icon has a host.
    trayer --edge top --align right --widthtype pixel --width 100 --height 24 \
        >"$CADRO_TEST_LOGS/trayer.log" 2>&1 &
    TRAYER_PID=$!
    cleanup() {
        kill "$TRAYER_PID" 2>/dev/null || true; wait "$TRAYER_PID" 2>/dev/null || true
        kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"
    }

    rc=0
    CADRO_IN_TEST_SESSION=1 dbus-run-session -- "$0" "$@" || rc=$?
    exit $rc
fi

# Inside the D-Bus session.
eval "$(printf 'cadro-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true

PIDS=()
stop_all() { for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done; }
trap stop_all EXIT

# The accessibility bus, for the tests that find controls by their names over AT-SPI.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$CADRO_TEST_LOGS/at-spi.log" 2>&1 & PIDS+=($!)

pipewire >"$CADRO_TEST_LOGS/pipewire.log" 2>&1 & PIDS+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || { echo "PipeWire did not start" >&2; cat "$CADRO_TEST_LOGS/pipewire.log" >&2; exit 1; }
wireplumber >"$CADRO_TEST_LOGS/wireplumber.log" 2>&1 & PIDS+=($!)
pipewire-pulse >"$CADRO_TEST_LOGS/pipewire-pulse.log" 2>&1 & PIDS+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "pipewire-pulse did not start" >&2; exit 1; }

rc=0
"$@" || rc=$?
exit $rc
