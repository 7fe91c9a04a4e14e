#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture drawn evenly: in a window the size of screens of several sizes
# (a window dragged to 1200 x 700 among them) and in full screen without a
# window manager, every logical pixel is a block
# of the same whole number of screen pixels, their ratio near the old 1.2
# (1 : 1 with square pixels), the picture centred; sharp scaling fills the
# old shape and shows the same picture.
#
# Usage: bash scaling.sh PATH_TO_sevantik PATH_TO_x_tool
set -euo pipefail

game=${1:?usage: scaling.sh PATH_TO_sevantik PATH_TO_x_tool}
x_tool=${2:?usage: scaling.sh PATH_TO_sevantik PATH_TO_x_tool}

. "$(dirname "$0")/x_server.sh"

window_test scaling game_pid
export SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"

# The first screen, the display-mode question, as the headless run shows it.
: >"$work/empty.txt"
"$game" --headless --input "$work/empty.txt" --screenshot "$work/question.png" >/dev/null

start_game() {
    "$game" --new --mute "$@" >/dev/null 2>"$work/err" &
    game_pid=$!
    window=$(find_window Sevantik) ||
        fail "the window did not appear ($*)"
    sleep 1
}
end_game() {
    stop "$game_pid"
    game_pid=
}
# The window's blocks must be $1 x $2 screen pixels; $3 says where.
blocks() {
    local said
    said=$("$x_tool" blocks "$window" "$1" "$2") || fail "$3: $said"
    echo "scaling: $3: $said"
}

start_x_server "$work" 1920x1080
# The window sized as screens of several sizes are: full screen draws the same way.
sized() {
    xdotool windowmove --sync "$window" 0 0  # all of it on the screen, for reading it back
    xdotool windowsize --sync "$window" "$1" "$2"
    sleep 0.5
}
for case in "1280 1024 4 5 4" "1920 1080 4 5 5" "1024 768 3 3 3" "800 600 2 3 2" "1200 700 3 3 3"; do
    read -r width height across down square <<<"$case"
    start_game
    sized "$width" "$height"
    blocks "$across" "$down" "${width}x$height"
    "$x_tool" grab "$window" "$work/shown.png"
    "$x_tool" compare "$work/shown.png" "$work/question.png" >/dev/null || fail "${width}x$height shows another picture"
    end_game
    start_game --square-pixels
    sized "$width" "$height"
    blocks "$square" "$square" "square pixels at ${width}x$height"
    end_game
done

# Full screen, with no window manager to do it, covers the whole screen
# (1920 x 1080 here) and shows the whole picture; F11 brings the window back.
start_game --fullscreen
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y ${WIDTH}x$HEIGHT" == "0,0 1920x1080" ]] || fail "full screen is ${WIDTH}x$HEIGHT at $X,$Y"
blocks 4 5 "full screen on 1920x1080"
xdotool windowfocus --sync "$window"
xdotool key F11
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "${WIDTH}x$HEIGHT" == "960x800" ]] || fail "out of full screen the window is ${WIDTH}x$HEIGHT"
end_game

# Sharp scaling fills the old shape (1280 x 960 in 1280 x 1024) with the same picture.
start_game --scaling sharp
sized 1280 1024
"$x_tool" grab-sharp "$window" "$work/sharp.png"
differ=$("$x_tool" compare "$work/sharp.png" "$work/question.png") ||
    fail "sharp scaling shows another picture ($differ logical pixels differ at their centres)"
end_game
echo "scaling: every pixel drawn evenly"
