#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# HAProxy with tools/proxies/haproxy.cfg in front of two sevantik-servers,
# each with a state folder of its own, all on loopback: two seats play a
# room through it, rooms spread over both servers and each lives on exactly
# one, a seat that comes later (through an HAProxy started again) reaches
# the server that holds its room, and the page comes from either.
# Usage: haproxy_shards.sh SOURCE_DIR SEVANTIK_SERVER ROOM_SEATS
. "$(dirname "$0")/proxy_lib.sh"
need_package haproxy haproxy
need_package curl curl
config="$source_dir/tools/proxies/haproxy.cfg"
shown_in_docs "$config"

for name in one two; do
    mkdir -p "$dir/site-$name"
    echo "<!doctype html><title>the page of server $name</title>" >"$dir/site-$name/index.html"
    start_server $name "$dir/site-$name"
done

# The shipped config with the test's addresses, after a global section of the test's.
prepare_proxy() {  # port
    sed -e "s|bind :80|bind 127.0.0.1:$1|" -e "s|192.0.2.1:7650|127.0.0.1:$port_one|" \
        -e "s|192.0.2.2:7650|127.0.0.1:$port_two|" "$config" >"$dir/sevantik.cfg"
    # The sample's addresses are no one's here: never sent a packet.
    if grep -q "192\.0\.2\." "$dir/sevantik.cfg"; then
        echo "FAIL: the sample's addresses are left in the config"
        exit 1
    fi
    printf 'global\n    maxconn 256\n' >"$dir/global.cfg"
}
start_haproxy() {
    start_proxy haproxy.log "http://127.0.0.1:PORT/" haproxy -db -f "$dir/global.cfg" -f "$dir/sevantik.cfg"
    haproxy_pid=${started[-1]}
    front="127.0.0.1:$proxy_port"
}
start_haproxy

# The page comes from either server.
pages=""
for i in 1 2 3 4; do pages+=$(curl -sS --max-time 10 "http://$front/" 2>&1); done
[[ $pages == *"page of server one"* && $pages == *"page of server two"* ]] ||
    fail "the page does not come from both servers: $pages"
# A seat's WebSocket without a room's code in its address reaches no server.
for target in /room "/room?room=NOT-A-CODE"; do
    status=$(curl -sS --max-time 10 -o /dev/null -w '%{http_code}' -H 'Connection: Upgrade' -H 'Upgrade: websocket' \
        -H 'Sec-WebSocket-Version: 13' -H 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==' "http://$front$target" 2>&1)
    [ "$status" = 400 ] || fail "$target without a room's code is answered $status, not 400"
done

# Where a room lives: the server whose folder holds its recording, and only one.
home_of() {  # code
    local found="" name
    for name in one two; do [ -f "$dir/state-$name/$1.txt" ] && found+="$name "; done
    echo "${found% }"
}
hello="send SEAT hello $version $recording_version"

# Two seats play a room a little through HAProxy.
room=$(room_code)
cat >"$dir/play.txt" <<EOF
open host ws://$front/room?room=$room
${hello/SEAT/host}
send host create en $room
expect host welcome
open guest ws://$front/room?room=$room
${hello/SEAT/guest}
send guest join $room
expect guest welcome
send host input click left 100 100
has host press left
send host input key Enter
has host key Enter
same guest host
save host $dir/told.txt
EOF
if "$seats" "$dir/play.txt" >"$dir/play.out" 2>"$dir/seats.log"; then
    grep -q "^guest: welcome $room 2 " "$dir/play.out" || fail "the guest did not take seat 2: $(cat "$dir/play.out")"
    home=$(home_of "$room")
    case "$home" in
        one | two)
            kept="$dir/state-$home/$room.txt"
            told_bytes=$(stat -c %s "$dir/told.txt")
            cmp -s -n "$told_bytes" "$dir/told.txt" "$kept" && [ "$(stat -c %s "$kept")" -ge "$told_bytes" ] ||
                fail "what the seats were told is not the start of $room.txt" ;;
        *) fail "the room played is kept by \"$home\", not by one server" ;;
    esac
else
    fail "the seats did not play through HAProxy: $(tail -n 3 "$dir/seats.log")"
fi
token=$(sed -n "s/^host: welcome $room 1 \([0-9a-f]*\) .*/\1/p" "$dir/play.out")

# More rooms, opened one seat each: they spread over both servers. The codes
# are fixed, so that where they go is the same in every run.
codes="aaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbb cccccccccccccccc dddddddddddddddd eeeeeeeeeeeeeeee ffffffffffffffff
       gggggggggggggggg hhhhhhhhhhhhhhhh 2222222222222222 3333333333333333 4444444444444444 7777777777777777"
: >"$dir/open.txt"
for code in $codes; do
    printf 'open s ws://%s/room?room=%s\n%s\nsend s create en %s\nexpect s welcome\nclose s\n' \
        "$front" "$code" "${hello/SEAT/s}" "$code" >>"$dir/open.txt"
done
"$seats" "$dir/open.txt" >"$dir/open.out" 2>>"$dir/seats.log" || fail "rooms did not open: $(tail -n 3 "$dir/seats.log")"
declare -A held=([one]=0 [two]=0)
for code in $codes; do
    home=$(home_of "$code")
    case "$home" in
        one | two) held[$home]=$((held[$home] + 1)) ;;
        *) fail "room $code is kept by \"$home\", not by one server" ;;
    esac
done
echo "rooms on server one: ${held[one]}, on server two: ${held[two]}"
[ "${held[one]}" -gt 0 ] && [ "${held[two]}" -gt 0 ] || fail "the rooms do not spread over both servers"

# Later, through an HAProxy started again, which keeps nothing of before:
# a new seat of each room, and the host of the room played taking its seat
# back, reach the server that holds the room (the other refuses it).
stop_one "$haproxy_pid"
start_haproxy
: >"$dir/later.txt"
for code in $room $codes; do
    printf 'open s ws://%s/room?room=%s\n%s\nsend s join %s\nexpect s welcome\nhas s start\nclose s\n' \
        "$front" "$code" "${hello/SEAT/s}" "$code" >>"$dir/later.txt"
done
printf 'open host ws://%s/room?room=%s\n%s\nsend host join %s %s 0\nexpect host welcome\nhas host key Enter\n' \
    "$front" "$room" "${hello/SEAT/host}" "$room" "$token" >>"$dir/later.txt"
other=$([ "$(home_of "$room")" = one ] && echo "$port_two" || echo "$port_one")
printf 'open x ws://127.0.0.1:%s/room?room=%s\n%s\nsend x join %s\nexpect x refused\n' \
    "$other" "$room" "${hello/SEAT/x}" "$room" >>"$dir/later.txt"
"$seats" "$dir/later.txt" >"$dir/later.out" 2>>"$dir/seats.log" ||
    fail "seats coming later did not reach their rooms: $(tail -n 3 "$dir/seats.log")"
[ "$(grep -c '^s: welcome ' "$dir/later.out")" -eq 13 ] || fail "not every room took a seat later: $(cat "$dir/later.out")"
grep -q "^host: welcome $room 1 $token " "$dir/later.out" || fail "the host did not take seat 1 back: $(cat "$dir/later.out")"
grep -q "^x: refused room" "$dir/later.out" || fail "the server without the room did not refuse it: $(cat "$dir/later.out")"

# A server down: its rooms' seats get no connection, to try again later,
# and are not sent to the other server, which would refuse them for good.
stop_one "$pid_two"
for code in $codes; do [ "$(home_of "$code")" = two ] && break; done
status=$(curl -sS --max-time 10 -o /dev/null -w '%{http_code}' -H 'Connection: Upgrade' -H 'Upgrade: websocket' \
    -H 'Sec-WebSocket-Version: 13' -H 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==' "http://$front/room?room=$code" 2>&1)
[ "$status" = 503 ] || fail "a seat of room $code, whose server is down, is answered $status, not 503"
finish
