# Sourced by the bench scripts that measure the application as the README's run command
# (scripts/run.sh) starts it, on a private X server with a compositor
# (scripts/with-test-services.sh and xcompmgr).

# Outside the test services: the packages and the run command's own build, built here once
# so that no launch waits for it.
build_run_command() {
    bash scripts/install-deps.sh
    cmake -S . -B build/local -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCADRO_ALLOW_ENVIRONMENT_OVERRIDES=ON -DCADRO_BUILD_BENCH=OFF >/dev/null
    cmake --build build/local --target cadro cadro-local-service cadro-demo-sign-in >/dev/null
}

# Inside the test services: a scratch folder (`work`), the processes the clean-up stops
# (`pids`), the compositor, and the pointer resting away from the windows. Clean-up runs
# on exit; a caller with more to stop first sets a trap of its own that ends in it.
start_desktop() {
    unset QT_QPA_PLATFORM
    tick="$(getconf CLK_TCK)"
    work="$(mktemp -d)"
    pids=()
    run_pid=""
    app_pid=""
    trap cleanup_desktop EXIT
    xcompmgr & pids+=($!)
    xdotool mousemove 1270 790
}

cleanup_desktop() {
    stop_run
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}

# Starts the run command in the background, with the settings given (NAME=value ...) in
# its environment and its output in $work/run.log, and waits for its application:
# `run_pid` is the run command's, `app_pid` the application's.
start_run() {
    local pid=""
    env "$@" bash scripts/run.sh >"$work/run.log" 2>&1 &
    run_pid=$!
    for _ in $(seq 3000); do
        pid="$(pgrep -P "$run_pid" -x cadro || true)"
        [ -n "$pid" ] && break
        kill -0 "$run_pid" 2>/dev/null || { cat "$work/run.log" >&2; return 1; }
        sleep 0.01
    done
    [ -n "$pid" ] || { echo "The application did not start." >&2; return 1; }
    app_pid="$pid"
}

stop_run() {
    # The run command stops its service once the application has quit.
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$run_pid" ] || wait "$run_pid" 2>/dev/null || true
    run_pid=""
    app_pid=""
}

# Ticks of processor time the process has used, all its threads.
cpu_ticks() { local f; read -r -a f <"/proc/$1/stat"; echo $((f[13] + f[14])); }
# `ticks` of processor time over `seconds` as a share of one core, in percent.
percent() { awk -v t="$1" -v s="$2" -v hz="$tick" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
