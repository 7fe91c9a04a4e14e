# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the benchmark scripts: a private X server, the programs' windows,
# the way through the game's screens, and readings of a process's processor
# time, wake-ups and memory from /proc.
# Sourced; expects $work (a scratch folder) to be set.

xvfb_pid=
xvfb_pids=()
bench_pids=()
# The game keeps its games here, never in the player's own folder, and every
# start finds none to continue.
export XDG_STATE_HOME="$work/state"

bench_cleanup() {
    local pid
    for pid in "${bench_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${bench_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    for pid in $xvfb_pid "${xvfb_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# The window tests' private X server and wait.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/window/x_server.sh"
fail() {
    echo "bench: $*" >&2
    exit 1
}
start_xvfb() { start_x_server "$work"; }
# One more private X server, its files in $work/$1 (its screen $2, by default
# 1280x1024); points DISPLAY at it.
start_another_xvfb() {
    mkdir -p "$work/$1"
    start_x_server "$work/$1" "${2:-}"
    xvfb_pids+=("$xvfb_pid")
    xvfb_pid=
}

# start NAME_OF_WINDOW COMMAND...: starts the program with the pointer off
# its window and waits for the window; sets $pid and $window.
start() {
    local title=$1
    shift
    xdotool mousemove 1279 1023
    "$@" >"$work/program.out" 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    window=$(find_window "$title") || {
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

# The pointer to logical pixel ($1, $2) without a click.
point_at() { xdotool mousemove --window "$window" $(($1 * 3 + 1)) $(($2 * 4 + 2)); }
# A menu's marker steps one line a pass, whatever the distance: the pointer
# goes from logical row $2 by $3 pixels $4 times (at $1 across), each move a
# pass of its own.
marker_steps() {
    local x=$1 y=$2 i
    for ((i = 0; i < $4; ++i)); do
        y=$((y + $3))
        point_at "$x" "$y"
        sleep 0.25
    done
}
# A click where the pointer is.
click_here() {
    xdotool click 1
    sleep 0.8
}

# From the display-mode question of a new game to its first main screen:
# 16 colours, the mouse as it is, the title, one shipowner at level 1. Each
# step's function leaves the game waiting on the next screen.
through_choice() {
    click_at 100 100 # 16 colours
    sleep 0.6
    click_at 110 100 # the mouse position is fine: the title follows
    sleep 0.5
}
through_entry() {
    type_text Anna
    key Return
    type_text Reederei
    key Return
    for _ in 1 2 3 4 5 6; do key Return; done
    key 1
    key x
    sleep 0.3
    click_at 68 100 # no computer shipowners
    sleep 0.5
}
through_notices() {
    click_at 160 100 # the quarter notice
    sleep 0.5
    click_at 160 100 # the founding notice
    sleep 1
}

# The menus that follow the mouse, from the main screen and back to it. The
# pointer and the marker stand where the latency benchmark's rounds start.
# The share market's list of companies, the marker on the second.
to_shares() {
    click_at 118 55
    sleep 0.8
    point_at 100 68
    sleep 0.5
}
from_shares() {
    marker_steps 100 68 4 5 # down to "Hauptmenu"
    click_here
}
# The goods market's list, the marker on the sixth good.
to_goods() {
    click_at 45 140
    sleep 0.8
    point_at 100 68
    sleep 0.5
}
from_goods() {
    marker_steps 100 68 4 2 # down to "zum Hauptmenue"
    click_here
}
# The shipyard's configuration of a tanker, the marker on "mehr Laderaum".
to_shipyard() {
    click_at 193 55
    sleep 0.8
    click_at 40 25 # the tanker
    sleep 0.8
    point_at 100 100
    sleep 0.3
    marker_steps 100 100 -8 5 # up from "zum Hauptmenue"
    sleep 0.3
}
from_shipyard() {
    marker_steps 100 60 4 5 # down to "zum Hauptmenue"
    click_here
}
# The routes, the marker on the first ship's first leg.
to_routes() {
    click_at 45 55
    sleep 0.8
    point_at 45 120
    sleep 0.5
}
