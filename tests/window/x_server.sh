# SPDX-License-Identifier: GPL-3.0-or-later
# What the window tests share: their frame, ending a process, waiting for a
# condition, and a private Xvfb server, so that a test neither depends on nor
# disturbs a desktop that happens to be there. Sourced.

# The frame of a window test named $1: a scratch folder $work, removed at the
# end after the X server ($xvfb_pid) and the process whose id the variable
# named $2 holds are stopped. A test may define on_exit, called before the
# folder goes, and on_fail, called by fail() before it ends the test.
window_test() {
    test_name=$1
    test_pid_var=$2
    work=$(mktemp -d)
    xvfb_pid=
    printf -v "$test_pid_var" '%s' ''
    trap window_test_end EXIT
}
window_test_end() {
    local pid=${!test_pid_var}
    if [[ -n $pid ]]; then stop "$pid"; fi
    if [[ -n $xvfb_pid ]]; then stop "$xvfb_pid"; fi
    if declare -F on_exit >/dev/null; then on_exit; fi
    rm -rf "$work"
}
# Says why the test failed, with what the program under test wrote to $work/err.
fail() {
    echo "$test_name: $*" >&2
    if declare -F on_fail >/dev/null; then on_fail; fi
    if [[ -s $work/err ]]; then
        echo "--- stderr:" >&2
        cat "$work/err" >&2
    fi
    exit 1
}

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

# Prints the id of the visible window titled exactly $1, waiting up to 10
# seconds for it. xdotool's own wait gives up when a window goes away while it
# looks at the windows, as SDL's short-lived first windows do; so it is asked
# again until it finds one.
find_window() {
    local tenths=100 found
    while ((tenths-- > 0)); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [[ -n $found ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts Xvfb with its files in $1 (and a screen of $2, by default
# 1280x1024) and points DISPLAY and SDL at it; sets xvfb_pid.
# The server picks a free display number itself and writes it to fd 3.
start_x_server() {
    rm -f "$1/display"
    # Without -noreset the server starts afresh whenever its last client
    # leaves, and a program that connects meanwhile finds no display.
    Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    wait_for 10 test -s "$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
    export DISPLAY=":$(cat "$1/display")"
    export SDL_VIDEODRIVER=x11
    # The window speaks the user's language; the tests play the German game,
    # as the headless runs they are compared with do.
    export LANGUAGE=de
}

# A letter the keyboard lacks is typed by xdotool on a spare key that it binds
# for the moment and unbinds at once; a busy program that looks the key up
# only after that finds nothing there, and the letter is lost in the sending.
# bind_keys "SYM SHIFTED_SYM"... gives each pair a spare key of its own, so
# that xdotool finds the letters on the keyboard.
bind_keys() {
    local spare pair sym count=0
    spare=($(xmodmap -pke | awk '$3 == "=" && NF == 3 { print $2 }'))
    ((${#spare[@]} >= $#)) || fail "the keyboard has too few spare keys for $# pairs of letters"
    for pair in "$@"; do
        xmodmap -e "keycode ${spare[count++]} = $pair" || fail "xmodmap did not bind $pair"
    done
    local keyboard
    keyboard=$(xmodmap -pke)
    for pair in "$@"; do
        for sym in $pair; do
            grep -qw "$sym" <<<"$keyboard" || fail "the keyboard did not take $sym"
        done
    done
}
