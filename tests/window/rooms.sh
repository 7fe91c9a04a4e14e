#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rooms played at a distance, for real: a server, and windows under Xvfb
# that take seats with --host and --join and are played by real X events. At
# every checkpoint every window shows the picture that the room's recording
# (the server's ROOM.txt) replays to headless. Input out of turn changes
# nothing; a window killed with -9 comes back to its seat; a server killed
# with -9 and started again goes on with the room. Then a room made ready for
# an auction: the seller offers a ship and two seats bid, each from its own
# window, whatever it clicks. Given the browser build's site (and with
# Playwright in tests/browser), the auction's third seat is a page in
# headless Chromium, served by the same server.
#
# Usage: bash rooms.sh PATH_TO_sevantik PATH_TO_x_tool PATH_TO_sevantik-server PATH_TO_room_stage [SITE]
set -euo pipefail

game=${1:?usage: rooms.sh GAME X_TOOL SERVER ROOM_STAGE}
x_tool=${2:?}
server=${3:?}
stage=${4:?}
site=${5:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

. "$(dirname "$0")/x_server.sh"

window_test rooms server_pid
declare -A pid window
on_exit() {
    local name
    for name in "${!pid[@]}"; do [[ -z ${pid[$name]} ]] || stop "${pid[$name]}"; done
}
on_fail() {
    if [[ -n ${room:-} && -s $work/rooms/$room.txt ]]; then
        echo "--- the end of the room's recording:" >&2
        tail -n 40 "$work/rooms/$room.txt" | cut -c1-120 >&2
    fi
    echo "--- the server said:" >&2
    cat "$work/server.err" >&2 || true
    local name
    for name in "${!pid[@]}"; do
        echo "--- $name said:" >&2
        cat "$work/$name.err" >&2 || true
    done
}
start_x_server "$work" 2000x1700
export SDL_AUDIODRIVER=dummy
mkdir -p "$work/rooms"
: >"$work/server.err"

start_server() {
    : >"$work/server.out"
    local served=()
    [[ -z $site ]] || served=(--site "$site")
    "$server" --listen "127.0.0.1:${1:-0}" --state "$work/rooms" --hand-over-after 0 "${served[@]}" \
        >"$work/server.out" 2>>"$work/server.err" &
    server_pid=$!
    wait_for 10 grep -q "^sevantik-server: listening on " "$work/server.out" || fail "the server did not start"
    address=$(sed -n 's/^sevantik-server: listening on //p' "$work/server.out")
    port=${address##*:}
    port=${port%/}
}

# start_seat NAME X Y ARGS...: a window of its own state folder at (X, Y) of the screen.
start_seat() {
    local name=$1 x=$2 y=$3
    shift 3
    mkdir -p -m 700 "$work/$name"
    XDG_STATE_HOME="$work/$name" "$game" "$@" --mute >"$work/$name.out" 2>"$work/$name.err" &
    pid[$name]=$!
    local found="" tenths=150
    while [[ -z $found ]] && ((tenths-- > 0)); do
        found=$(xdotool search --onlyvisible --pid "${pid[$name]}" 2>/dev/null | head -n 1) || true
        [[ -n $found ]] || sleep 0.1
    done
    [[ -n $found ]] || fail "the window of $name did not appear"
    window[$name]=$found
    xdotool windowmove --sync "$found" "$x" "$y" || true
}
kill_seat() {
    kill -KILL "${pid[$1]}"
    wait "${pid[$1]}" 2>/dev/null || true
    pid[$1]=
}

# A page in headless Chromium as a seat: started with the address and the
# seat's token, asked through a pipe (tests/browser/page_seat.mjs).
start_page() {
    coproc PAGE { exec node "$source_dir/tests/browser/page_seat.mjs" "$1" "$2" 2>"$work/page.err"; }
    pid[page]=$PAGE_PID
    local answer
    read -r -t 40 answer <&"${PAGE[0]}" || fail "the page did not start: $(cat "$work/page.err")"
    [[ $answer == ready ]] || fail "the page: $answer"
}
ask_page() {
    echo "$*" >&"${PAGE[1]}"
    read -r -t 20 page_answer <&"${PAGE[0]}" || fail "the page did not answer $1: $(cat "$work/page.err")"
}

# Real X events, into a window that has the keyboard's focus.
keys() {
    local name=$1
    shift
    xdotool windowfocus --sync "${window[$name]}"
    xdotool key --delay 120 "$@"
}
typed() {
    xdotool windowfocus --sync "${window[$1]}"
    xdotool type --delay 120 "$2"
}
# click NAME X Y: a click at the picture's point (X, Y) in the window (or the page) of NAME.
click() {
    if [[ $1 == page ]]; then
        ask_page click "$2" "$3"
        return
    fi
    xdotool mousemove --window "${window[$1]}" $((3 * $2 + 1)) $((4 * $3 + 2))
    sleep 0.2
    xdotool click 1
}

# What the room's recording replays to: its screen as text, its picture in $work/room.png.
room_screen() {
    cp "$work/rooms/$room.txt" "$work/copy.txt"
    "$game" --headless --input "$work/copy.txt" --screenshot "$work/room.png" 2>"$work/replay.err"
}
wanted=
room_shows() { room_screen | grep -qF -- "$wanted"; }
until_room() {
    wanted=$1
    wait_for "${2:-20}" room_shows || fail "the room did not come to \"$1\"; it shows
$(room_screen)"
}
# Presses Return in the window of $1 until the room shows $2.
return_until() {
    local tries=12
    wanted=$2
    until room_shows; do
        ((tries-- > 0)) || fail "Return in $1's window did not bring the room to \"$2\": $(room_screen)"
        keys "$1" Return
        sleep 1
    done
}
input_lines() { grep -cE '^key ' "$work/rooms/$room.txt" || true; }

# Every seat in $seats shows the room's picture.
checkpoint() {
    local name differ=""
    room_screen >"$work/$1.txt" || fail "the room's recording does not replay at $1: $(cat "$work/replay.err")"
    cp "$work/room.png" "$work/$1.png"
    for name in $seats; do
        local tries=50
        while ((tries-- > 0)); do
            if [[ $name == page ]]; then
                ask_page differs "$work/$1.png"
                differ=$page_answer
                [[ $differ == 0 ]] && break
            else
                "$x_tool" grab "${window[$name]}" "$work/$1-$name.png" &&
                    differ=$("$x_tool" compare "$work/$1-$name.png" "$work/$1.png") && break
            fi
            sleep 0.2
        done
        ((tries >= 0)) || fail "$1: the window of $name differs from the room's replay in $differ pixels; the room shows
$(cat "$work/$1.txt")"
    done
    echo "rooms: $1: $(echo $seats | wc -w) windows show what the room's recording replays to"
}

# --- a room opened by the host and played by two seats --------------------
start_server
start_seat host 0 0 --host "$address"
wait_for 10 grep -q "^http" "$work/host.out" || fail "the host printed no address to join by"
join=$(grep -m1 "^http" "$work/host.out")
room=${join##*room=}
[[ $join == "http://127.0.0.1:$port/?room=$room" ]] || fail "the address to join by is $join"
start_seat guest 1000 0 --join "$join"
seats="host guest"
keys host x  # the notice with the address to join by takes the first key
checkpoint display-mode

keys guest Return
sleep 1
[[ $(input_lines) == 0 ]] || fail "input of a seat out of turn reached the room"
click host 100 100  # 16 colours
until_room "Mouseposition"
checkpoint mouse-question
keys host Return
until_room "Name        Firma" 25
checkpoint entry
typed host Ole
keys host Return
typed host Kiel
keys host Return
typed guest "Jan"
keys guest Return
typed guest Emden
keys guest Return
keys host Return Return Return Return  # rows 3 and 4 stay empty
until_room "Spielstufe"
keys host 2
sleep 0.5
keys host x
until_room "Computer-Reeder"
checkpoint computers-question
keys host Return
return_until host "Reeder Ole"
checkpoint first-turn
click host 265 140  # the turn ends
return_until guest "Reeder Jan"
checkpoint second-turn

# The guest's window dies at the guest's move: the host hands the seat to a
# computer shipowner with Ctrl+2 and ends the turn under way itself; the
# guest's window comes back to its seat by its token, and the shipowner is
# the guest's again.
kill_seat guest
twos=$(grep -c "^key 2$" "$work/rooms/$room.txt" || true)
xdotool windowfocus --sync "${window[host]}"
wait_for 10 eval 'xdotool key ctrl+2; sleep 0.3; grep -q "^stand-in 2 2$" "$work/rooms/$room.txt"' ||
    fail "Ctrl+2 in the host's window did not hand the seat to a computer shipowner"
[[ $(grep -c "^key 2$" "$work/rooms/$room.txt" || true) == "$twos" ]] || fail "the window's Ctrl+2 reached the game as a key"
seats="host"
checkpoint handed-over
click host 265 140  # the host ends the turn of the away player
start_seat guest 1000 0 --join "$join"
seats="host guest"
wait_for 10 grep -q "^stand-in 2 0$" "$work/rooms/$room.txt" || fail "the guest came back and the computer played on"
checkpoint guest-back

# The server dies; started again, it goes on with the room, and the seats come back by themselves.
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
start_server "$port"
return_until host "Reeder Ole"
checkpoint after-the-server-died
grep -q "room $room goes on" "$work/server.err" || fail "the server did not say that the room goes on"
echo "rooms: the room came through a window and the server killed with -9"
kill_seat host
kill_seat guest

# --- a room made ready for an auction: the seller and two bidders ----------
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
room=$(head -c 10 /dev/urandom | base32 | tr 'A-Z' 'a-z')
tokens=()
for n in 1 2 3; do tokens+=("$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"); done
"$stage" "$work/rooms" "$room" "${tokens[@]}" || fail "the auction's room could not be staged"
n=0
for name in host guest third; do
    mkdir -p -m 700 "$work/$name/sevantik/seats"
    echo "${tokens[n++]}" >"$work/$name/sevantik/seats/$room"
done
start_server "$port"
join="http://127.0.0.1:$port/?room=$room"
start_seat host 0 0 --join "$join"
start_seat guest 1000 0 --join "$join"
if [[ -n $site ]]; then
    third=page
    start_page "$join" "${tokens[2]}"
else
    third=third
    start_seat third 0 850 --join "$join"
fi
seats="host guest $third"
return_until host "Verm"
checkpoint seller-main-screen
click host 190 140  # the ship market
until_room "Schiffstyp"
# The marker follows the pointer a line at a time, from "zum Hauptmenu" up to the second ship.
for y in 130 120; do
    xdotool mousemove --window "${window[host]}" $((3 * 190 + 1)) $((4 * y + 2))
    sleep 0.5
done
xdotool click 1
until_room "zum ersten"
checkpoint auction-open
click guest 120 29  # the third's box: a bid of the guest's own all the same
sleep 0.5
click "$third" 300 190  # nowhere near a box: a bid of the third's own
sleep 0.5
click host 40 29  # the seller bids for nobody
until_room "Zuschlag" 40
checkpoint sold
grep -q "^mouse 40 29$" "$work/rooms/$room.txt" || fail "the guest's click did not bid in its own box"
grep -q "^mouse 120 29$" "$work/rooms/$room.txt" || fail "the third's click did not bid in its own box"
buyer=$(room_screen | grep -A1 "Zuschlag" | tail -n 1 | tr -cd 'A-Za-z0-9')
[[ $buyer == *Reeder2* || $buyer == *Reeder3* ]] || fail "the ship went to $buyer"
# Every seat played every turn as the room did: no digest differed.
! grep -q "differs" "$work/server.err" || fail "a seat's game differed from the room's"
echo "rooms: the auction: two seats bid from the guest's window and the $third's, each in its own box; the ship went to $buyer"

