#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up answered by real X keys alone, with the mouse present and its
# cursor resting where the driver's reset put it, in the middle of the
# picture, on an option of every question: E at the display mode, N at the
# mouse position, Enter at the factor, J at the mouse position again, the
# right arrow and Enter at the computer shipowners, 4 at their strength (4 is
# also the key for left, and must still choose the master). The
# keys must choose what they say, whatever the cursor rests on: the window
# must show, and its recording must play, the game that clicks on those
# options play headless.
#
# Usage: bash start_keys.sh PATH_TO_sevantik PATH_TO_x_tool
set -euo pipefail

game=${1:?usage: start_keys.sh PATH_TO_sevantik PATH_TO_x_tool}
x_tool=${2:?usage: start_keys.sh PATH_TO_sevantik PATH_TO_x_tool}

. "$(dirname "$0")/x_server.sh"

window_test start_keys game_pid

start_x_server "$work"
unset SDL_AUDIODRIVER

key() {
    xdotool key "$1"
    sleep 0.3
}

# Outside where the window will be, so that only the driver's reset places the cursor.
xdotool mousemove 1279 1023
"$game" --seed 7 --record "$work/recording.txt" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_window Sevantik) || fail "the game's window did not appear"
xdotool windowfocus --sync "$window"
sleep 0.5

key e       # 16 colours, the cursor on " CGA "
key n       # the cursor on "Nein" too, which N chooses
key Return  # factor 1, the cursor on " 2 "
key j       # the cursor on "Nein"
sleep 11    # the title
LC_ALL=C.UTF-8 xdotool type --delay 80 Anna
key Return
LC_ALL=C.UTF-8 xdotool type --delay 80 Linie
key Return
for _ in 1 2 3 4 5 6; do key Return; done # no more shipowners
key 1
key x
key Right   # from none to one computer shipowner, the cursor on " 2 "
key Return
key 4       # their strength, the master, the cursor on " 2 "
sleep 0.7   # the quarter notice
"$x_tool" grab "$window" "$work/window.png" || fail "could not grab the window"
"$x_tool" close "$window"
wait_for 5 eval '! kill -0 "$game_pid" 2>/dev/null' || fail "the game did not end when its window was closed"
wait "$game_pid" || fail "the game ended with status $?"
game_pid=
[[ ! -s $work/err ]] || fail "the game wrote to stderr"
if grep -Eq '^(mouse|press|release)' "$work/recording.txt"; then
    fail "the pointer moved or a button was pressed: $(grep -E '^(mouse|press|release)' "$work/recording.txt" | head -n 3)"
fi

# The same answers by clicks on the options.
cat >"$work/clicks.txt" <<'SCRIPT'
click 100 100
click 170 100
click 100 100
click 110 100
wait 11000
type Anna
key Enter
type Linie
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key Enter
key 1
key x
click 124 100
click 236 100
SCRIPT
"$game" --headless --input "$work/clicks.txt" --seed 7 --screenshot "$work/clicks.png" --state >"$work/clicks.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/clicks.out")"
differ=$("$x_tool" compare "$work/window.png" "$work/clicks.png") ||
    fail "the window differs in $differ pixels from the game answered by clicks; headless screen:
$(head -n 25 "$work/clicks.out")"
"$game" --headless --input "$work/recording.txt" --state >"$work/replayed.out" 2>&1 ||
    fail "the recording does not play: $(cat "$work/replayed.out")"
tail -n 1 "$work/clicks.out" | grep -q '"computerCount":1' || fail "the clicks chose other than one computer shipowner"
if ! cmp -s <(tail -n 1 "$work/clicks.out") <(tail -n 1 "$work/replayed.out"); then
    fail "the keys played another game than the clicks: $(tail -n 1 "$work/replayed.out" | head -c 400)"
fi
