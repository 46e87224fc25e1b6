#!/usr/bin/env bash
# Processor time of the capture path beside its anchor, all measured in one run on the
# test PipeWire daemon (scripts/with-test-services.sh), with a tone playing on the default
# output and on a virtual microphone (the default source) throughout:
#   cadro           bench_capture_live: both streams, conversion, echo cancellation, pairing;
#   cadro, no echo  the same without echo cancellation (the difference is the canceller's
#                   own cost);
#   pw-record pair  two pw-record processes, the microphone and the default output's
#                   monitor, 16 kHz s16 mono, --latency 100ms, writing to /dev/null;
#   feed only       nothing captures: what the daemon spends on the tone alone.
# Each figure is the share of one core used by the capturing processes and the PipeWire
# daemon together, from their threads' run time (/proc/<pid>/task/*/schedstat) over a
# window that starts after the capture has settled. The variants take turns in every
# round so that they share the machine's load, and the tone is one stream for the whole
# run, so no window holds a new stream. The medians come last, with the lowest and
# highest round, so the spread is stated beside each figure.
#   Usage: bench/capture-cpu.sh [rounds] [seconds]        (default 7 rounds of 20 s)
# Needs the release build's bench_capture_live (bash scripts/build.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."

bench=build/release/bench/bench_capture_live
if [ "${1:-}" != "--inside" ]; then
    [ -x "$bench" ] || { echo "$bench is missing: bash scripts/build.sh release" >&2; exit 1; }
    exec bash scripts/with-test-services.sh bash "$0" --inside "$@"
fi
shift
rounds="${1:-7}"
seconds="${2:-20}"
settle=4

# The daemon this session started (with-test-services.sh runs us beside it).
daemon="$(pgrep -P "$PPID" -x pipewire || true)"
[ -n "$daemon" ] || { echo "The test PipeWire daemon was not found." >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=bench/support/tone-feed.sh
source bench/support/tone-feed.sh
start_tone_feed

# Nanoseconds the threads of the given processes have run.
run_ns() {
    local total=0 p f ns rest
    for p in "$@"; do
        for f in /proc/"$p"/task/*/schedstat; do
            read -r ns rest <"$f" 2>/dev/null || continue
            total=$((total + ns))
        done
    done
    echo "$total"
}

# Share of one core, in percent, of the given processes and the daemon over the window.
measure() {
    local before after
    before="$(run_ns "$daemon" "$@")"
    sleep "$seconds"
    after="$(run_ns "$daemon" "$@")"
    awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.2f", 100 * ns / 1e9 / s }'
}

ours() {
    CADRO_CAPTURE_BENCH_ECHO="$1" CADRO_CAPTURE_BENCH_SECONDS=$((settle + seconds + 1)) \
        "$bench" >"$work/bench.log" 2>&1 &
    local pid=$!
    sleep "$settle"
    measure "$pid"
    wait "$pid" || { cat "$work/bench.log" >&2; return 1; }
    grep -q 'cpu_percent_of_one_core' "$work/bench.log" || { cat "$work/bench.log" >&2; return 1; }
}

pair() {
    local mic monitor
    pw-record --target bench_mic --rate 16000 --channels 1 --format s16 --latency 100ms \
        -P '{ node.name = bench_record_mic }' /dev/null & mic=$!
    pw-record --rate 16000 --channels 1 --format s16 --latency 100ms \
        -P '{ node.name = bench_record_monitor stream.capture.sink = true }' /dev/null & monitor=$!
    sleep "$settle"
    measure "$mic" "$monitor"
    kill "$mic" "$monitor"
    wait "$mic" "$monitor" 2>/dev/null || true
}

idle() {
    sleep "$settle"
    measure
}

names=("cadro" "cadro, no echo" "pw-record pair" "feed only")
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %-16s %-16s %-16s %s\n' round "${names[@]}"
for r in $(seq "$rounds"); do
    a="$(ours 1)"; b="$(ours 0)"; c="$(pair)"; d="$(idle)"
    printf '%-6s %-16s %-16s %-16s %s\n' "$r" "$a" "$b" "$c" "$d" | tee -a "$work/rows"
done
median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# "median (lowest to highest)" of one column of the rounds.
spread() {
    local values
    values="$(awk -v c="$1" '{ print $c }' "$work/rows" | sort -n)"
    printf '%s (%s to %s)' "$(median <<<"$values")" "$(head -n1 <<<"$values")" "$(tail -n1 <<<"$values")"
}
echo "median (lowest to highest round):"
for column in 2 3 4 5; do printf '  %-16s %s\n' "${names[column - 2]}" "$(spread "$column")"; done
echo "(% of one core: the capturing processes and the PipeWire daemon together)"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
