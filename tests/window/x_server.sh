# What the window tests share: ending a process, waiting for a condition, and
# a private Xvfb server, so that a test neither depends on nor disturbs a
# desktop that happens to be there. Sourced; the caller defines fail().

# Asks a process to end, and makes it end if it has not after three seconds.
stop() {
    kill -TERM "$1" 2>/dev/null || return 0
    local tenths=30
    while kill -0 "$1" 2>/dev/null && ((tenths-- > 0)); do sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    while ! "$@"; do
        tenths=$((tenths - 1))
        ((tenths > 0)) || return 1
        sleep 0.1
    done
}

# Starts Xvfb with its files in $1 (and a screen of $2, by default
# 1280x1024) and points DISPLAY and SDL at it; sets xvfb_pid.
# The server picks a free display number itself and writes it to fd 3.
start_x_server() {
    rm -f "$1/display"
    Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    wait_for 10 test -s "$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
    export DISPLAY=":$(cat "$1/display")"
    export SDL_VIDEODRIVER=x11
}
