#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A bid in the ship auction, clicked in a real window with real X events
# during the countdown (a quick click and a held one), recorded; the
# recording replayed without a window ends in the same picture, the same bids
# and the same sale, the draws of the companies nobody plays included.
#
# Usage: bash auction.sh PATH_TO_auction_window PATH_TO_x_tool
set -euo pipefail

host=${1:?usage: auction.sh PATH_TO_auction_window PATH_TO_x_tool}
x_tool=${2:?usage: auction.sh PATH_TO_auction_window PATH_TO_x_tool}

. "$(dirname "$0")/x_server.sh"

window_test auction host_pid

start_x_server "$work"
export SDL_AUDIODRIVER=dummy

"$host" --record "$work/auction.txt" >"$work/live.txt" 2>"$work/err" &
host_pid=$!
window=$(find_window sevantik-auction) ||
    fail "the auction's window did not appear"
xdotool windowfocus --sync "$window"
at() { xdotool mousemove --window "$window" $((3 * $1 + 1)) $((4 * $2 + 2)); }
sleep 0.5
xdotool key Return
sleep 1.5
at 40 30                 # box 1: the second shipowner
sleep 1.2
xdotool click 1          # a quick click in the first stage
sleep 1.3
xdotool mousedown 1      # held: a bid in every poll while it is down
sleep 0.3
xdotool mouseup 1
sleep 16                 # every bid starts the countdown again; then it runs out
"$x_tool" grab "$window" "$work/window.png" || fail "could not grab the window"
cp "$work/auction.txt" "$work/at-grab.txt"
xdotool key Return
sleep 1
xdotool key Return
wait_for 5 eval '! kill -0 "$host_pid" 2>/dev/null' || fail "the auction did not end"
wait "$host_pid" || fail "the auction ended with an error"
host_pid=

grep -q '^press left$' "$work/auction.txt" || fail "no click reached the recording"
"$host" --replay "$work/at-grab.txt" "$work/replayed.png" >"$work/replayed.txt" 2>"$work/err" ||
    fail "the recording does not replay"
differ=$("$x_tool" compare "$work/window.png" "$work/replayed.png") ||
    fail "the window differs from the replay in $differ pixels; replayed:
$(head -n 25 "$work/replayed.txt")"
grep -q "Zuschlag" "$work/replayed.txt" || fail "the ship was not sold: $(sed -n 9,13p "$work/replayed.txt")"
# To its end, the replay sells to the same bidder at the same price.
"$host" --replay "$work/auction.txt" "$work/end.png" >"$work/end.txt" 2>"$work/err" || fail "the whole recording does not replay"
diff <(grep '^cash' "$work/live.txt") <(grep '^cash' "$work/end.txt") >&2 || fail "the replay ends with other cash than the window"
grep -q '^cash' "$work/live.txt" || fail "the window's auction printed no result"
echo "auction: the bids clicked in the window replay to the same end ($(grep -c "^press" "$work/auction.txt") presses; $(grep "^cash" "$work/live.txt" | tr "\n" " "))"
