# Sourced by the bench scripts that run beside the test PipeWire daemon
# (scripts/with-test-services.sh): a meeting's output and a microphone, both made the
# defaults and both playing one unbroken tone for as long as the script runs, set up as
# the capture tests do (a null sink, and a pw-loopback pair whose source side is the
# microphone).
# The caller has `pids` (processes its clean-up stops).
start_tone_feed() {
    pactl load-module module-null-sink sink_name=bench_meeting >/dev/null
    pw-loopback -n bench_mic_pair \
        --capture-props='media.class=Audio/Sink node.name=bench_mic_feed audio.position=[MONO]' \
        --playback-props='media.class=Audio/Source node.name=bench_mic audio.position=[MONO]' &
    pids+=($!)
    local _
    for _ in $(seq 100); do pactl list short sources | grep -q bench_mic && break; sleep 0.1; done
    pactl list short sources | grep -q bench_mic || { echo "The microphone did not appear." >&2; return 1; }
    # Without the type the session manager ignores the value.
    pw-metadata 0 default.configured.audio.sink '{ "name": "bench_meeting" }' Spa:String:JSON >/dev/null
    pactl set-default-source bench_mic
    tone_stream bench_meeting
    tone_stream bench_mic_feed
    sleep 1
}

# Plays an endless tone into a node as one stream. A file played again and again would
# open a new stream every time it ends, and each new stream moves the daemon's own cost:
# a measured window must not contain one. `pids` gets the player; when it stops, the
# generator's next write fails and it ends too.
tone_stream() {
    sox -n -t wav -r 48000 -c 2 -b 16 - synth sine 440 vol 0.5 2>/dev/null |
        pw-cat --playback --target "$1" - &
    pids+=($!)
}
