# Sourced by the bench scripts that run beside the test PipeWire daemon
# (scripts/with-test-services.sh): a meeting's output and a microphone, both made the
# defaults and both playing a tone for as long as the script runs, as the capture tests set
# them up (a null sink, and a pw-loopback pair whose source side is the microphone).
# The caller has `work` (a scratch folder) and `pids` (processes its clean-up stops).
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
    sox -n -r 48000 -c 2 -b 16 "$work/tone.wav" synth 30 sine 440 vol 0.5
    tone_loop bench_meeting & pids+=($!)
    tone_loop bench_mic_feed & pids+=($!)
    sleep 1
}

# Plays the tone into a node again and again; `timeout` bounds a player that nothing links.
tone_loop() {
    trap 'kill "$player" 2>/dev/null; exit 0' TERM
    local player
    while true; do
        timeout 40 pw-play --target "$1" "$work/tone.wav" & player=$!
        wait "$player" || sleep 0.2
    done
}
