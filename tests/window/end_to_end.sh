#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window, driven by real X key and mouse events on
# a private Xvfb server: the display-mode question by click, the mouse
# question, the title, a name with an umlaut, the level, no computer
# shipowners, one turn ended with the hourglass, the next quarter's statements, Alt+Enter to full screen and
# back (the Enter must not reach the game), and closing the window, which
# ends the program with status 0. What the window shows is compared with the
# headless run of the same input, and the game's own recording of its input
# must play the same game headless; resumed from the recording, the window
# goes on from the same point and the recording grows with it.
#
# Usage: bash end_to_end.sh PATH_TO_sevantik PATH_TO_x_tool
# With E2E_KEEP=DIR a run leaves its pictures and screens in DIR.
set -euo pipefail

game=${1:?usage: end_to_end.sh PATH_TO_sevantik PATH_TO_x_tool}
x_tool=${2:?usage: end_to_end.sh PATH_TO_sevantik PATH_TO_x_tool}

. "$(dirname "$0")/x_server.sh"

window_test end_to_end game_pid
# With E2E_KEEP the run's pictures and screens stay there.
on_exit() { if [[ -n ${E2E_KEEP:-} && ! -e $E2E_KEEP ]]; then cp -r "$work" "$E2E_KEEP"; fi; }

start_x_server "$work"
unset SDL_AUDIODRIVER

# The same input as a headless script, step by step; `shot NAME` compares the
# window with the headless run of the script up to there.
script="$work/script.txt"
: >"$script"
step() { echo "$*" >>"$script"; }

# A click at a logical pixel: the window is 960 x 800, 3 window pixels a
# logical pixel across and 4 down.
click() {
    step "click $1 $2"
    xdotool mousemove --window "$window" $((3 * $1 + 1)) $((4 * $2 + 2))
    sleep 0.2
    xdotool click 1
    sleep 0.5
}
key() {
    step "key $1"
    xdotool key "$2"
    sleep 0.15
}
type_text() {
    step "type $1"
    LC_ALL=C.UTF-8 xdotool type --delay 80 "$1"
    sleep 0.2
}
shot() {
    sleep 0.5
    "$x_tool" grab "$window" "$work/$1-window.png" || fail "could not grab the window"
    "$game" --headless --input "$script" --seed 7 --screenshot "$work/$1-headless.png" >"$work/$1.txt" 2>&1 ||
        fail "the headless run failed: $(cat "$work/$1.txt")"
    differ=$("$x_tool" compare "$work/$1-window.png" "$work/$1-headless.png") ||
        fail "$1: the window differs from the headless run in $differ pixels; headless screen:
$(head -n 25 "$work/$1.txt")"
}

# Starts the game with its arguments and waits for its window.
start_game() {
    "$game" "$@" >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=$(find_window Sevantik) ||
        fail "the game's window did not appear ($*)"
    xdotool windowfocus --sync "$window"
}
# Closes the window as its close button does; the game must end with status 0 and say nothing.
close_game() {
    "$x_tool" close "$window"
    wait_for 5 eval '! kill -0 "$game_pid" 2>/dev/null' || fail "the game did not end when its window was closed"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    ((status == 0)) || fail "the game ended with status $status"
    [[ ! -s $work/err ]] || fail "the game wrote to stderr"
}
# The recording must play the same game as the script, headless.
same_game() {
    "$game" --headless --input "$work/recording.txt" --state >"$work/replayed.txt" 2>&1 ||
        fail "the recording does not play: $(cat "$work/replayed.txt")"
    "$game" --headless --input "$script" --seed 7 --state >"$work/scripted.txt" 2>&1
    if ! cmp -s "$work/replayed.txt" "$work/scripted.txt"; then
        diff "$work/scripted.txt" "$work/replayed.txt" >&2 || true
        fail "$1 (scripted < > replayed above)"
    fi
}

xdotool mousemove 1279 1023
start_game --seed 7 --record "$work/recording.txt"
# Docks tie the window to the menu entry, sevantik.desktop, by its class, and
# show its icon, the build's beside the program.
said=$("$x_tool" icon "$window" "$(dirname "$game")/pictures/sevantik-64.png") ||
    fail "the window shows the game's icon: $said"
[[ ${said%%$'\n'*} == "sevantik sevantik" ]] || fail "the window's name and class are the desktop entry's: $said"
bind_keys "odiaeresis Odiaeresis"  # typed below (x_server.sh)
sleep 0.5

click 100 100  # 16 colours
click 110 100  # the pointer is where it should be
shot question
step "wait 11000"
sleep 11  # the title
type_text "Jörg"
key Enter Return
type_text "Reederei"
key Enter Return
for _ in 1 2 3 4 5 6; do key Enter Return; done  # no more shipowners
key 1 1                                          # the level
key x x
shot entry
click 68 100   # no computer shipowners
click 160 100  # the quarter notice
click 160 100  # the founding notice
shot main
click 260 140  # the hourglass ends the turn
click 160 100  # the forecast
click 160 100  # the next quarter's notice
shot expenses
# Full screen and back: the Enter of Alt+Enter must not reach the game.
xdotool key alt+Return
sleep 1
xdotool key alt+Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
((WIDTH == 960 && HEIGHT == 800)) || fail "back from full screen the window is ${WIDTH}x$HEIGHT"
shot expenses-after-full-screen
click 160 100
shot income

close_game

# The recording plays the very game again without a window.
same_game "the recording played another game than the window"
grep -q "^seed 7$" "$work/recording.txt" || fail "the recording names its seed"

# Resumed, the recording plays at full speed and the game goes on live from
# where it stopped, appending to it.
start_game --resume "$work/recording.txt"
sleep 1
shot resumed-income
click 160 100  # the income statement, then the main screen of the next turn
shot resumed-main
close_game
same_game "the continued recording plays another game than the window and the resumed window"

# The game kept without being asked, in the state folder, with input whose
# timing a script cannot repeat: a glide of the mouse over the share market's
# menu, a quick right click, a button held when the program is killed. The
# window must show what the headless replay of its own recording shows.
export XDG_STATE_HOME="$work/state"
kept="$XDG_STATE_HOME/sevantik/current-game.txt"
previous="$XDG_STATE_HOME/sevantik/previous-game.txt"
glide_to() { xdotool mousemove --window "$window" $((3 * $1 + 1)) $((4 * $2 + 2)); }
at() {  # the pointer there, in time for the game to see it before a click
    glide_to "$1" "$2"
    sleep 0.25
}
tap() {  # a click where the pointer is, by button
    xdotool click "$1"
    sleep "${2:-0.5}"
}
as_recorded() {
    sleep 0.7
    "$x_tool" grab "$window" "$work/$1-window.png" || fail "could not grab the window"
    "$game" --headless --input "$kept" --screenshot "$work/$1-replayed.png" >"$work/$1.txt" 2>&1 ||
        fail "the kept game does not replay: $(cat "$work/$1.txt")"
    differ=$("$x_tool" compare "$work/$1-window.png" "$work/$1-replayed.png") ||
        fail "$1: the window differs from the replay of its recording in $differ pixels; replayed screen:
$(head -n 25 "$work/$1.txt")"
}

start_game --seed 1
sleep 0.5
at 100 100; tap 1; at 110 100; tap 1
sleep 11
for text in Anna Linie Bert Reederei; do
    LC_ALL=C.UTF-8 xdotool type --delay 60 "$text"
    xdotool key Return
done
for _ in 1 2 3 4; do xdotool key Return; sleep 0.1; done
xdotool key 1 x
sleep 0.3
at 100 100; tap 1                        # no computer shipowners
at 160 100; tap 1; tap 1                 # the quarter notice, the founding notice
at 118 55; tap 1                         # the share market
for y in 56 60 64 68 72 76 80 84; do     # a glide down the companies
    glide_to 100 "$y"
    sleep 0.03
done
as_recorded glide
# F1 shows the screen's help over it; the key that ends it, like F1, never reaches the game.
xdotool key F1
sleep 0.6
"$x_tool" grab "$window" "$work/help.png"
"$x_tool" compare "$work/help.png" "$work/glide-replayed.png" >/dev/null && fail "F1 showed no help"
xdotool key x
as_recorded after-help
grep -q '^key F1$' "$kept" && fail "F1 reached the game"
tap 1 0.4                                # the marked line
tap 3 0.4                                # a quick right click
xdotool type --delay 60 1000
xdotool key Return
as_recorded quick-right-click
for y in 60 64 68 72 76 80 84 88 92 93 94 95; do  # slowly down to the main menu
    glide_to 100 "$y"
    sleep 0.15
done
as_recorded main-menu-marked
tap 1
at 45 55; tap 1                          # the freight offer, if the game is there
xdotool mousedown 3
sleep 0.8
as_recorded right-button-held
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
xdotool mouseup 3
cp "$kept" "$work/kept-at-kill.txt"

# Started again, the game asks first whether to go on, outside either game.
start_game
sleep 0.8
"$x_tool" grab "$window" "$work/question.png" || fail "could not grab the window"
at 110 100; tap 1 1                      # Ja
as_recorded continued
"$x_tool" grab "$window" "$work/continued-later.png"
sleep 1
"$x_tool" grab "$window" "$work/continued-later-2.png"
"$x_tool" compare "$work/continued-later.png" "$work/continued-later-2.png" >/dev/null ||
    fail "the continued game changes by itself (a button held from before the kill?)"
grep -q '^reset$' "$kept" || fail "the recording says where the devices were let go of"
close_game
cmp -s -n "$(stat -c %s "$work/kept-at-kill.txt")" "$work/kept-at-kill.txt" "$kept" ||
    fail "going on with the game changed what was recorded before"
cp "$kept" "$work/kept-before.txt"

# A tail cut short, as a crash leaves it: the game goes on from its last
# whole wait, the file cut back to it, and the window says so first.
printf 'key Ent' >>"$kept"
start_game
sleep 0.8
cmp -s "$work/kept-before.txt" "$kept" || fail "the damaged tail is not cut back to the last whole wait"
"$x_tool" grab "$window" "$work/damaged-notice.png"
"$x_tool" compare "$work/damaged-notice.png" "$work/question.png" >/dev/null &&
    fail "the window does not say that the recording's end was damaged"
xdotool key space                        # the notice goes; the question stays
sleep 0.5
"$x_tool" grab "$window" "$work/question-after-notice.png"
"$x_tool" compare "$work/question-after-notice.png" "$work/question.png" >/dev/null ||
    fail "after the notice the window does not ask whether to go on"

# Nein keeps it as the previous game and starts a new one.
at 180 100; tap 1 1                      # Nein
cmp -s "$work/kept-before.txt" "$previous" || fail "Nein keeps the game as the previous one"
grep -q '^recording [0-9][0-9]*$' "$kept" || fail "the new game is recorded"
"$x_tool" grab "$window" "$work/new.png"
"$game" --headless --input "$kept" --screenshot "$work/new-replayed.png" >"$work/new.txt" 2>&1
grep -q "Welche Aufl" "$work/new.txt" || fail "a new game begins with the display-mode question: $(cat "$work/new.txt")"
close_game
echo "end_to_end: the window played as the headless run, closed cleanly, its recording plays it again, a resumed game goes on, and the game kept in the state folder replays as it was played and continues after a kill"
