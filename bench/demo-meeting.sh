#!/usr/bin/env bash
# Measures the application through the local service's demo meeting, started with the
# README's run command (scripts/run.sh: the local service, the demo user signed in, the
# application) on a private X server with a compositor and the test PipeWire daemon
# (scripts/with-test-services.sh and xcompmgr), a tone playing on the default output and
# on the default microphone throughout:
#   at rest    share of one core (all threads) over 30 s with the bar, from 10 s after it
#              showed, and resident memory at its end;
#   meeting    the same over 60 s from the meeting's start ("Start a meeting", then "Start
#              meeting" in the notice): capture of both streams, the socket, the demo
#              meeting's events, the bar, its cards dropping, and the live panel expanded
#              (Ctrl+Shift+Space) 12 s in; resident memory at its end and its peak.
# The controls are found over the accessibility bus (tests/e2e/atspi_driver.py), so the
# application runs with accessibility on; the driver asks nothing while the processor is
# measured, and checks afterwards that the panel is open and the capture streams exist.
#   Usage: bench/demo-meeting.sh [launches]      (default 3; the medians come last)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/support/run-command.sh
source bench/support/run-command.sh

if [ "${1:-}" != "--inside" ]; then
    launches="${1:-3}"
    [[ "$launches" =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/demo-meeting.sh [launches]" >&2; exit 2; }
    build_run_command
    exec bash scripts/with-test-services.sh bash "$0" --inside "$launches"
fi

launches="$2"
rest_seconds=30
meeting_seconds=60
expand_after=12
stop_driver() {
    if [ -n "${DRIVER_PID:-}" ]; then
        exec {DRIVER[1]}>&- || true
        wait "$DRIVER_PID" 2>/dev/null || true
    fi
}
start_desktop
trap 'stop_driver; cleanup_desktop' EXIT
# shellcheck source=bench/support/tone-feed.sh
source bench/support/tone-feed.sh
start_tone_feed

status_mb() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$2/status"; }

# One question to the driver; fails with its answer unless it is "ok". The answer stays
# in `answer`.
answer=""
ask() {
    echo "$1" >&"${DRIVER[1]}"
    read -r -t 60 answer <&"${DRIVER[0]}" || answer="error no answer"
    [[ "$answer" == ok* ]] || { echo "\"$1\": $answer" >&2; return 1; }
}

# One launch: prints "<CPU at rest %> <RSS at rest MB> <CPU meeting %> <RSS meeting MB> <peak MB>".
launch() {
    local i="$1" pid
    # A configuration of its own, so that every launch meets the notice before a meeting.
    start_run XDG_CONFIG_HOME="$work/config-$i" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || return 1
    pid="$app_pid"
    coproc DRIVER { exec /usr/bin/python3 tests/e2e/atspi_driver.py "$pid" --timeout 20; }
    local ready
    read -r -t 30 ready <&"${DRIVER[0]}" && [ "$ready" = ready ] || { echo "The driver did not start." >&2; return 1; }
    ask "wait Start a meeting"

    sleep 10
    local before after rest_cpu rest_rss
    before="$(cpu_ticks "$pid")"
    sleep "$rest_seconds"
    after="$(cpu_ticks "$pid")"
    rest_cpu="$(percent $((after - before)) "$rest_seconds")"
    rest_rss="$(status_mb VmRSS "$pid")"

    ask "click Start a meeting"
    ask "wait Before you start"
    ask "click Start meeting"
    before="$(cpu_ticks "$pid")"
    sleep "$expand_after"
    xdotool key ctrl+shift+space
    sleep $((meeting_seconds - expand_after))
    after="$(cpu_ticks "$pid")"
    local meeting_cpu meeting_rss peak
    meeting_cpu="$(percent $((after - before)) "$meeting_seconds")"
    meeting_rss="$(status_mb VmRSS "$pid")"
    peak="$(status_mb VmHWM "$pid")"

    # What the figures stand for really happened: the panel is open with the meeting's
    # cards, and both capture streams run.
    ask "wait Live panel"
    ask "text Live panel"
    [[ "$answer" == *"onboarding slips past April"* ]] || { echo "No card in the panel: $answer" >&2; return 1; }
    pw-cli ls Node | grep -q cadro-microphone || { echo "The microphone was not captured." >&2; return 1; }
    pw-cli ls Node | grep -q cadro-meeting-audio || { echo "The meeting audio was not captured." >&2; return 1; }
    stop_driver
    stop_run
    echo "$rest_cpu $rest_rss $meeting_cpu $meeting_rss $peak"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
format='%-8s %-14s %-14s %-14s %-14s %s\n'
printf "$format" launch "CPU rest (%)" "RSS rest (MB)" "CPU meet (%)" "RSS meet (MB)" "peak RSS (MB)"
for i in $(seq "$launches"); do
    launch "$i" >"$work/figures"
    read -r a b c d e <"$work/figures"
    printf "$format" "$i" "$a" "$b" "$c" "$d" "$e"
    echo "$a $b $c $d $e" >>"$work/rows"
done
printf '%-8s' median
for column in 1 2 3 4 5; do printf ' %-14s' "$(awk -v c=$column '{ print $c }' "$work/rows" | median)"; done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
