#!/usr/bin/env bash
# Measures the application as a user meets it, started with the README's run command
# (scripts/run.sh: the local service, the demo user signed in, the application) on a
# private X server with a compositor (scripts/with-test-services.sh and xcompmgr):
#   to bar      from the start of the program to its bar window being mapped;
#   RSS, PSS    resident and proportional memory (smaps_rollup) after 10 s at rest with
#               the bar;
#   CPU bar     share of one core, all threads, over 30 s at rest with the bar;
#   CPU panel   the same with the main panel open, opened as a user does ("More", then
#               the page's row, clicked with the pointer), measured from 10 s after the click.
# The pointer rests away from the windows while it measures.
#   RSS panel   resident memory after those 30 s with the main panel open.
#   Usage: bench/desktop-footprint.sh [--bar] [--page PAGE] [launches] [VARIANT ...]
#   (default 3 launches). PAGE is the main panel's page that opens from the bar's menu:
#   Home (the default), Meetings, Practice, Templates or Settings.
# With --bar each launch stops after the memory at rest with the bar, and the script ends
# with the median time to bar of each variant (10 launches take about two minutes).
# A VARIANT is what the application's environment gets, settings (NAME=value) apart by
# spaces: QT_QUICK_BACKEND=software, "QSG_RHI_BACKEND=opengl QSG_RENDER_LOOP=basic", ...;
# "-" runs it as the user does. With several, each launch runs every variant in turn, so
# that their figures share the load of the machine. A first launch warms the caches and is
# not counted.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/support/run-command.sh
source bench/support/run-command.sh

usage() { echo "usage: bench/desktop-footprint.sh [--bar] [--page PAGE] [launches] [VARIANT ...]" >&2; exit 2; }

if [ "${1:-}" != "--inside" ]; then
    scope=all
    if [ "${1:-}" = --bar ]; then scope=bar; shift; fi
    page=Home
    if [ "${1:-}" = --page ]; then page="${2:-}"; shift 2 || usage; fi
    case "$page" in Home | Meetings | Practice | Templates | Settings) ;; *) usage ;; esac
    launches=3
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then launches="$1"; shift; fi
    for variant in "$@"; do
        [ "$variant" = - ] && continue
        for setting in $variant; do [[ "$setting" =~ ^[A-Z_][A-Z0-9_]*=[^\ ]*$ ]] || usage; done
    done
    build_run_command
    exec bash scripts/with-test-services.sh bash "$0" --inside "$scope" "$launches" "$page" "$@"
fi

shift
scope="$1"
launches="$2"
page="$3"
shift 3
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(-)
start_desktop

# Seconds since boot, as /proc counts a process's start, without starting a process.
uptime_s() { local up rest; read -r up rest </proc/uptime; echo "$up"; }

# Every window mapped on the screen, with the time it was mapped: "<uptime> <window id>".
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" & pids+=($!)
while read -r line; do
    if [[ "$line" == MapNotify* ]]; then
        now="$(uptime_s)"
        read -r line
        [[ "$line" =~ window\ (0x[0-9a-f]+) ]] && echo "$now $((BASH_REMATCH[1]))"
    fi
done <"$work/events" >"$work/maps" &
pids+=($!)

# Share of one core over `seconds` of rest, in percent.
cpu_share() {
    local pid="$1" seconds="$2" before after
    before="$(cpu_ticks "$pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$pid")"
    percent $((after - before)) "$seconds"
}
megabytes() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$2/smaps_rollup"; }

# The window under the pointer at a point of the screen (the bar's window takes the pointer
# only where it shows something: its input shape).
window_at() {
    xdotool mousemove "$1" "$2" getmouselocation --shell | awk -F= '$1 == "WINDOW" { print $2 }'
}

# Opens the main panel as a user does: "More" at the bar's right end, then the page's row
# (Home first, then Meetings, Practice, the templates and Settings). The bar is centred in
# its window, 18 below the window's top and 44 high; "More" is 30 wide, 6 inside the bar's
# right end; the menu opens 8 below it with rows 26 high after 5 of padding.
open_panel() {
    local window="$1" x y w right=""
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH)=')"
    x=$X; y=$Y; w=$WIDTH
    local bar_y=$((y + 18 + 22))
    for ((probe = x + w - 1; probe > x + w / 2; probe -= 2)); do
        if [ "$(window_at "$probe" "$bar_y")" = "$window" ]; then right=$probe; break; fi
    done
    [ -n "$right" ] || { echo "The bar was not found." >&2; return 1; }
    local more_x=$((right - 6 - 15))
    xdotool mousemove "$more_x" "$bar_y" click 1
    sleep 1
    local row
    case "$page" in Home) row=0 ;; Meetings) row=1 ;; Practice) row=2 ;; Templates) row=3 ;; Settings) row=4 ;; esac
    xdotool mousemove "$more_x" $((y + 18 + 7 + 30 + 8 + 5 + 13 + 26 * row)) click 1
    sleep 1
    xdotool mousemove 1270 790
    # The panel takes the pointer well below the bar.
    [ "$(window_at $((x + w / 2)) $((y + 18 + 44 + 200)))" = "$window" ] ||
        { echo "The panel did not open." >&2; return 1; }
    xdotool mousemove 1270 790
}

# One launch under a variant: prints "<ms to bar> <RSS MB> <PSS MB> <CPU bar %> <CPU panel %>
# <RSS panel MB>" ("-" for what the --bar scope skips); with "warm" as the second argument it
# stops once the bar shows.
launch() {
    local variant="$1" pid window="" candidate start mapped=""
    local -a environment=()
    [ "$variant" = - ] || read -r -a environment <<<"$variant"
    start_run "${environment[@]}" || return 1
    pid="$app_pid"
    local -a stat
    read -r -a stat <"/proc/$pid/stat"
    start="${stat[21]}"
    # The bar's window: of the application's visible windows, the one mapped on the screen
    # itself (the tray icon's is mapped inside the tray).
    for _ in $(seq 1200); do
        for candidate in $(xdotool search --all --onlyvisible --pid "$pid" --classname '^cadro$' 2>/dev/null || true); do
            mapped="$(awk -v w="$candidate" '$2 == w { t = $1 } END { print t }' "$work/maps")"
            if [ -n "$mapped" ]; then window="$candidate"; break 2; fi
        done
        sleep 0.05
    done
    [ -n "$window" ] || { echo "The bar did not show." >&2; return 1; }
    if [ "${2:-}" = warm ]; then stop_run; return 0; fi
    sleep 10
    local rss pss bar=- panel=- panel_rss=- ms
    rss="$(megabytes Rss "$pid")"
    pss="$(megabytes Pss "$pid")"
    if [ "$scope" = all ]; then
        bar="$(cpu_share "$pid" 30)"
        open_panel "$window" || return 1
        sleep 10
        panel="$(cpu_share "$pid" 30)"
        panel_rss="$(megabytes Rss "$pid")"
    fi
    stop_run
    ms="$(awk -v m="$mapped" -v s="$start" -v hz="$tick" 'BEGIN { printf "%d", (m - s / hz) * 1000 }')"
    echo "$ms $rss $pss $bar $panel $panel_rss"
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
launch "${variants[0]}" warm # warms the caches
printf '%-8s %-28s %-12s %-9s %-9s %-12s %-14s %s\n' launch variant "to bar (ms)" "RSS (MB)" "PSS (MB)" \
    "CPU bar (%)" "CPU panel (%)" "RSS panel (MB)"
for i in $(seq "$launches"); do
    for v in "${!variants[@]}"; do
        variant="${variants[$v]}"
        launch "$variant" >"$work/figures"
        read -r ms rss pss bar panel panel_rss <"$work/figures"
        echo "$ms" >>"$work/to-bar-$v"
        printf '%-8s %-28s %-12s %-9s %-9s %-12s %-14s %s\n' "$i" "${variant/#-/as run}" "$ms" "$rss" "$pss" "$bar" \
            "$panel" "$panel_rss"
    done
done
for v in "${!variants[@]}"; do
    echo "median to bar, ${variants[$v]/#-/as run}: $(sort -n "$work/to-bar-$v" |
        awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }') ms"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
