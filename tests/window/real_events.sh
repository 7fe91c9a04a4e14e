#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sends real X events to the SDL window (keys, text input, clicks, a resize,
# the full-screen toggles) and checks the key texts and the logical pointer
# positions the game would read. Runs on a private Xvfb server, so that it
# neither depends on nor disturbs a desktop that happens to be there.
#
# Usage: bash real_events.sh PATH_TO_sdl_probe
set -euo pipefail

probe=${1:?usage: real_events.sh PATH_TO_sdl_probe}
title=sevantik-sdl-probe

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "real_events: $tool is missing (Debian packages xvfb and xdotool)" >&2
        exit 1
    fi
done

. "$(dirname "$0")/x_server.sh"

window_test real_events probe_pid
# What the probe printed tells what it read.
on_fail() { if [[ -s $work/out ]]; then echo "--- probe stdout:" >&2; cat "$work/out" >&2; fi; }

start_x_server "$work"
# No sound driver is named, so SDL probes for one and finds no device:
# the game must stay silent and print nothing about it.
unset SDL_AUDIODRIVER

# Starts the probe with the pointer outside where its window will be, so
# that no motion event arrives before the script moves the pointer.
start_probe() {
    xdotool mousemove 1279 1023
    : >"$work/out"
    : >"$work/err"
    "$probe" >"$work/out" 2>"$work/err" &
    probe_pid=$!
    window=$(find_window "$title") ||
        fail "the probe's window did not appear"
    wait_for 10 grep -qx ready "$work/out" || fail "the probe did not get ready"
}

# Waits for the probe to end and checks that it ended well and said nothing on stderr.
finish_probe() {
    local status=0
    wait_for 10 eval '! kill -0 "$probe_pid" 2>/dev/null' || fail "the probe did not end"
    wait "$probe_pid" || status=$?
    probe_pid=
    ((status == 0)) || fail "the probe ended with status $status"
    [[ ! -s $work/err ]] || fail "the probe wrote to stderr"
}

# Keys are buffered in order, so a short gap will do; the mouse is read as
# one reading of position and buttons, so each mouse event gets time to be
# read on its own before the next one comes.
# xdotool reads its text in the locale's encoding, so it gets UTF-8 whatever
# the caller's locale; the probe keeps the caller's, as a player's game would.
send() {
    LC_ALL=C.UTF-8 xdotool "$@"
    sleep 0.1
}
mouse() {
    xdotool "$@"
    sleep 0.25
}

# --- keys, text input and the mouse ------------------------------------
start_probe
# The letters typed below have keys of their own (x_server.sh).
bind_keys "adiaeresis Adiaeresis" "ssharp EuroSign" "udiaeresis Udiaeresis"
# The driver's reset put the real cursor in the middle of the picture, where
# the game's pointer is: at 960 x 800, window pixel (481, 402).
eval "$(xdotool getwindowgeometry --shell "$window")"
window_x=$X window_y=$Y
eval "$(xdotool getmouselocation --shell)"
((X == window_x + 481 && Y == window_y + 402)) ||
    fail "the reset left the cursor at ($X, $Y), not in the middle of the window at ($window_x, $window_y)"
xdotool windowfocus --sync "$window"

send key Up
send key Down
send key Left
send key Right
send key Return
send key BackSpace
send key a
send key K
send key space
send key Tab
send key KP_Enter
send key KP_Up           # the keypad without Num Lock is a second set of arrows
send key Home
send key End
send key Prior
send key Next
send key Insert
send key Delete
send key F1
send key F10
send type 'ä€ß'          # the euro sign is not in the code page: dropped
send key shift+Udiaeresis
# Held down, a key repeats (the server's auto-repeat starts after 660 ms).
xdotool keydown Left
sleep 1.5
send keyup Left

# At 960 x 800 a logical pixel is 3 x 4 window pixels.
mouse mousemove --window "$window" 483 402
mouse click 1
mouse mousemove --window "$window" 959 799
mouse click 3
mouse mousemove --window "$window" 0 0

# 1000 x 840 holds the picture at 3 x 4 window pixels a logical pixel: 960 x 800 at (20, 20).
xdotool windowsize --sync "$window" 1000 840
sleep 0.3
mouse mousemove --window "$window" 504 421
mouse mousemove --window "$window" 979 819    # the last pixel of the picture
mouse mousemove --window "$window" 22 25      # the first column, the second row
mouse mousemove --window "$window" 999 839    # below and right of the picture
mouse mousemove --window "$window" 5 5        # above and left of it
mouse click 1

send key F11
sleep 0.3
send key F11
sleep 0.3
send key alt+Return
sleep 0.3
send key alt+KP_Enter
sleep 0.3
send key Escape
finish_probe

expected=$(cat <<'EOF'
mouse 0 160 100
ready
key 0 72
key 0 80
key 0 75
key 0 77
key 13
key 8
key 97
key 75
key 32
key 9
key 13
key 0 72
key 0 71
key 0 79
key 0 73
key 0 81
key 0 82
key 0 83
key 0 59
key 0 68
key 132
key 225
key 154
key 0 75
(repeated)
mouse 0 161 100
mouse 1 161 100
mouse 0 161 100
mouse 0 319 199
mouse 2 319 199
mouse 0 319 199
mouse 0 0 0
mouse 0 161 100
mouse 0 319 199
mouse 0 0 1
mouse 0 319 199
mouse 0 0 0
mouse 1 0 0
mouse 0 0 0
fullscreen 1
fullscreen 0
fullscreen 1
fullscreen 0
key 27
EOF
)
# Entering and leaving full screen moves the window under the pointer; the
# motion that causes is the window system's business, not part of the check.
# A run of three or more equal lines (the held key) is shown once, followed
# by "(repeated)"; a pair stays a pair, so that a key delivered twice shows.
actual=$(awk '
    function flush() {
        if (run >= 3) { print prev; print "(repeated)" }
        else for (i = 0; i < run; ++i) print prev
    }
    /^fullscreen/ { full = 1 }
    full && /^mouse/ { next }
    $0 == prev { ++run; next }
    { flush(); prev = $0; run = 1 }
    END { flush() }
' "$work/out")
if [[ $actual != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the probe read other events than were sent (expected < > actual above)"
fi

# --- closing the window ends the waits ----------------------------------
# SDL turns a termination signal into the same quit event as the close button.
start_probe
kill -TERM "$probe_pid"
finish_probe
[[ $(tail -n 1 "$work/out") == quit ]] || fail "the probe did not see the window closed"

# --- the tone ----------------------------------------------------------
# SDL's disk driver writes what would be played to a file, in real time.
# The probe plays 2000 Hz for 5 ticks of 1/18.2 s at start: at 44100
# samples a second that is 12115 samples of a square wave, 549 periods.
sound="$work/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" start_probe
sleep 0.6
xdotool windowfocus --sync "$window"
send key Escape
finish_probe
[[ -s $sound ]] || fail "the disk sound driver wrote nothing"
read -r loud periods < <(od -An -v -td2 -w2 "$sound" | awk '
    $1 != 0 { ++loud }
    prev < 0 && $1 > 0 { ++periods }
    $1 != 0 { prev = $1 }
    END { print loud + 0, periods + 0 }')
# The first period starts high, so its rise is not counted.
((loud >= 12114 && loud <= 12116 && periods >= 547 && periods <= 549)) ||
    fail "the tone was $loud samples of $periods periods, not 12115 samples of 549"

echo "real_events: all events read as sent, the tone sounded as asked"
