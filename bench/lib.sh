# Shared by the benchmark scripts: a private X server, the programs' windows,
# and readings of a process's processor time, wake-ups and memory from /proc.
# Sourced; expects $work (a scratch folder) to be set.

xvfb_pid=
bench_pids=()

bench_cleanup() {
    local pid
    for pid in "${bench_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${bench_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [[ -n $xvfb_pid ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}

# The window tests' private X server and wait.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/window/x_server.sh"
fail() {
    echo "bench: $*" >&2
    exit 1
}
start_xvfb() { start_x_server "$work"; }

# start NAME_OF_WINDOW COMMAND...: starts the program with the pointer off
# its window and waits for the window; sets $pid and $window.
start() {
    local title=$1
    shift
    xdotool mousemove 1279 1023
    "$@" >"$work/program.out" 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || {
        echo "bench: the window $title did not appear: $(cat "$work/program.out")" >&2
        exit 1
    }
    xdotool windowfocus --sync "$window"
}

# Ends the program started last and waits for it.
finish() {
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# One line a thread of process $1: "TID RUN_NS VOLUNTARY_SWITCHES" (each such
# switch is a sleep, so one wake-up).
threads() {
    # One reader for all of them, so that the reading itself takes little time.
    awk 'FILENAME ~ /schedstat$/ { split(FILENAME, p, "/"); ns[p[5]] = $1; next }
         /^voluntary_ctxt_switches/ { split(FILENAME, p, "/"); w[p[5]] = $2 }
         END { for (t in ns) print t, ns[t], w[t] + 0 }' /proc/"$1"/task/*/schedstat /proc/"$1"/task/*/status 2>/dev/null
}
# utime + stime in clock ticks, as the kernel counts them for the whole process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# idle PID SECONDS: waits SECONDS and prints "PERCENT_OF_A_CORE WAKEUPS_PER_SECOND TICK_PERCENT",
# summed over the threads alive at the end (a thread started meanwhile counts from nothing).
idle() {
    local p=$1 seconds=$2 t0 t1 hz
    hz=$(getconf CLK_TCK)
    threads "$p" >"$work/threads.0"
    t0=$(ticks "$p")
    sleep "$seconds"
    threads "$p" >"$work/threads.1"
    t1=$(ticks "$p")
    awk -v t="$((t1 - t0))" -v s="$seconds" -v hz="$hz" '
        FNR == NR { ns[$1] = $2; w[$1] = $3; next }
        { dn += $2 - ns[$1]; dw += $3 - w[$1] }
        END { printf "%.3f %.1f %.2f\n", dn / (s * 1e7), dw / s, t * 100 / (hz * s) }' "$work/threads.0" "$work/threads.1"
}

# Peak resident memory of process $1 in kB.
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }

# At the window's default size of 960 x 800 a logical pixel is 3 x 4
# window pixels; this is the window pixel of logical pixel ($1, $2).
click_at() {
    xdotool mousemove --window "$window" $(($1 * 3 + 1)) $(($2 * 4 + 2))
    sleep 0.05
    xdotool click 1
}
# Real key events (through the XTest extension) go to the focused window.
key() { LC_ALL=C.UTF-8 xdotool key "$@"; }
type_text() { LC_ALL=C.UTF-8 xdotool type --delay 30 "$1"; }
