#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# nginx with tools/proxies/nginx.conf in front of a sevantik-server, with a
# throw-away certificate, all on loopback: the page comes over https://,
# plain HTTP is sent there, and two seats play a room over wss://, told the
# recording that the server keeps.
# The game's window takes a seat over https:// too, the certificate checked.
# Usage: nginx_tls.sh SOURCE_DIR SEVANTIK_SERVER ROOM_SEATS [SEVANTIK]
. "$(dirname "$0")/proxy_lib.sh"
need_package nginx nginx
need_package curl curl
need_package openssl openssl
config="$source_dir/tools/proxies/nginx.conf"
shown_in_docs "$config"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost \
    -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>"$dir/openssl.log" ||
    { echo "FAIL: no certificate"; cat "$dir/openssl.log"; exit 1; }
mkdir -p "$dir/site"
echo '<!doctype html><title>the page behind nginx</title>' >"$dir/site/index.html"
start_server one "$dir/site"

# The shipped config with the test's ports and certificate, in an nginx of
# the test's own: its logs, its pid and its temporary files in the folder.
prepare_proxy() {  # port
    http_port=$("$seats" free-port)
    sed -e "s|listen 443 ssl;|listen 127.0.0.1:$1 ssl;|" -e "s|listen 80;|listen 127.0.0.1:$http_port;|" \
        -e "s|server 127.0.0.1:7650;|server 127.0.0.1:$port_one;|" \
        -e "s|ssl_certificate .*;|ssl_certificate $dir/cert.pem;|" -e "s|ssl_certificate_key .*;|ssl_certificate_key $dir/key.pem;|" \
        "$config" >"$dir/sevantik.conf"
    mkdir -p "$dir/nginx"
    cat >"$dir/nginx.conf" <<EOF
daemon off;
worker_processes 1;
pid $dir/nginx.pid;
error_log $dir/nginx-error.log info;
events { worker_connections 64; }
http {
    access_log $dir/nginx-access.log;
    client_body_temp_path $dir/nginx/body;
    proxy_temp_path $dir/nginx/proxy;
    fastcgi_temp_path $dir/nginx/fastcgi;
    uwsgi_temp_path $dir/nginx/uwsgi;
    scgi_temp_path $dir/nginx/scgi;
    include $dir/sevantik.conf;
}
EOF
}
start_proxy nginx.log "https://localhost:PORT/" nginx -p "$dir/nginx" -c "$dir/nginx.conf" -e "$dir/nginx-error.log"
https="https://localhost:$proxy_port"

# The page, over TLS with the certificate checked, with a room's query too.
for path in / "/?room=$(room_code)"; do
    page=$(curl -sS --max-time 10 --cacert "$dir/cert.pem" "$https$path" 2>&1)
    [[ $page == *"the page behind nginx"* ]] || fail "$https$path is not the page: $page"
done
redirect=$(curl -sS --max-time 10 -o /dev/null -w '%{http_code} %{redirect_url}' "http://localhost:$http_port/?room=x" 2>&1)
[[ $redirect == "301 https://localhost/?room=x" ]] || fail "plain HTTP is not sent to https:// but answers $redirect"

# Two seats over wss://: the host opens the room and answers the display
# mode and the mouse, the second joins; both are told the same recording,
# the one in the server's folder.
code=$(room_code)
cat >"$dir/play.txt" <<EOF
open host wss://localhost:$proxy_port/room?room=$code
send host hello $version $recording_version
send host create en $code
expect host welcome
has host start
open guest wss://localhost:$proxy_port/room?room=$code
send guest hello $version $recording_version
send guest join $code
expect guest welcome
send host input click left 100 100
has host press left
send host input key Enter
has host key Enter
same guest host
save host $dir/told.txt
EOF
if "$seats" --ca "$dir/cert.pem" "$dir/play.txt" >"$dir/play.out" 2>"$dir/seats.log"; then
    grep -q "^host: welcome $code 1 " "$dir/play.out" || fail "the host did not take seat 1: $(cat "$dir/play.out")"
    grep -q "^guest: welcome $code 2 " "$dir/play.out" || fail "the guest did not take seat 2: $(cat "$dir/play.out")"
    kept="$dir/state-one/$code.txt"
    told_bytes=$(stat -c %s "$dir/told.txt")
    [ -f "$kept" ] && cmp -s -n "$told_bytes" "$dir/told.txt" "$kept" && [ "$(stat -c %s "$kept")" -ge "$told_bytes" ] ||
        fail "what the seats were told is not the start of the server's $code.txt"
else
    fail "the seats over wss:// did not play: $(tail -n 3 "$dir/seats.log")"
fi

# The window's own client over TLS: --join https://, trusting the test's certificate alone.
game="${4:-}"
if [ -n "$game" ] && [ -x "$(dirname "$game")/sevantik-window" ] && command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    started+=($!)
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    mkdir -p -m 700 "$dir/window"
    DISPLAY=":$(cat "$dir/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SSL_CERT_FILE="$dir/cert.pem" \
        XDG_STATE_HOME="$dir/window" "$game" --join "https://localhost:$proxy_port/?room=$code" --mute \
        >"$dir/window.log" 2>&1 &
    window_pid=$!
    started+=($window_pid)
    for _ in $(seq 150); do grep -q "^3 " "$dir/state-one/$code.seats" 2>/dev/null && break; sleep 0.1; done
    grep -q "^3 " "$dir/state-one/$code.seats" || fail "the window did not take a seat over https://: $(cat "$dir/window.log")"
    # The window keeps its token once the server's welcome has reached it, a moment after the server noted the seat.
    for _ in $(seq 50); do [ -s "$dir/window/sevantik/seats/$code" ] && break; sleep 0.1; done
    [ -s "$dir/window/sevantik/seats/$code" ] || fail "the window kept no token for the room"
    kill -0 "$window_pid" 2>/dev/null || fail "the window ended: $(cat "$dir/window.log")"
    stop_one "$window_pid"
else
    echo "the window's own client over https:// is not checked: no window program or no Xvfb"
fi
finish
