# SPDX-License-Identifier: GPL-3.0-or-later
# What both proxy tests need, sourced by them: a throw-away folder, the
# processes they start (each ended by its id when the test ends), servers
# on free loopback ports, the proxy's package, and the shipped config as the
# docs show it.
#   source_dir server seats: the test's arguments
set -u
# Debian keeps the proxies in /usr/sbin, which a user's PATH may lack.
PATH="$PATH:/usr/sbin:/sbin"
source_dir="$1"
server="$2"
seats="$3"
dir="$(mktemp -d)"
started=()
stop_all() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$dir"
}
trap stop_all EXIT
# Ends one of them before the test does.
stop_one() {  # pid
    local i
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    for i in "${!started[@]}"; do [ "${started[$i]}" = "$1" ] && unset 'started[i]'; done
}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failure(s); the logs:"; tail -n 20 "$dir"/*.log; exit 1; }
    echo "passed"
    exit 0
}

# The program's version and its recordings', which a seat's hello must name.
version="$("$server" --version | awk '{ print $2 }')"
recording_version="$(sed -n 's/^constexpr int kRecordingVersion = \([0-9]*\);.*/\1/p' "$source_dir/platform/script.h")"
[ -n "$version" ] && [ -n "$recording_version" ] || { echo "FAIL: no version to greet the server with"; exit 1; }

# The proxy's Debian package; a test run without tools/test.sh installs it
# when it may. Exit 77: ctest counts the test as skipped.
need_package() {  # package command
    command -v "$2" >/dev/null && return 0
    # shellcheck source=../../tools/packages.sh
    . "$source_dir/tools/packages.sh"
    sevantik_install_package "$1" >"$dir/apt.log" 2>&1 || true
    command -v "$2" >/dev/null && return 0
    echo "SKIPPED: $2 is not installed and cannot be installed here ($(tail -n 1 "$dir/apt.log")); bash tools/test.sh installs Debian's $1"
    exit 77
}

# Starts sevantik-server NAME on a free loopback port; sets port_NAME and pid_NAME.
start_server() {  # name site
    local name=$1 site=$2 at="" i
    mkdir -p "$dir/state-$name"
    "$server" --listen 127.0.0.1:0 --state "$dir/state-$name" --site "$site" >"$dir/server-$name.out" 2>"$dir/server-$name.log" &
    started+=($!)
    printf -v "pid_$name" %s "$!"
    for ((i = 0; i < 300; i++)); do
        at=$(sed -n 's|^sevantik-server: listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$dir/server-$name.out")
        [ -n "$at" ] && break
        sleep 0.1
    done
    [ -n "$at" ] || { echo "FAIL: sevantik-server $name did not say where it listens"; cat "$dir/server-$name.log"; exit 1; }
    printf -v "port_$name" %s "$at"
}

# Starts a proxy on a port free just now, and again on another should one
# have taken it meanwhile; sets proxy_port. prepare_proxy PORT (the test's)
# writes its config; READY, with PORT in it, answers once it serves.
start_proxy() {  # log READY command...
    local log=$1 ready=$2 try i pid
    shift 2
    for ((try = 0; try < 5; try++)); do
        proxy_port=$("$seats" free-port)
        prepare_proxy "$proxy_port"
        "$@" >"$dir/$log" 2>&1 &
        pid=$!
        for ((i = 0; i < 100; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            if curl -s -o /dev/null --max-time 2 --cacert "$dir/cert.pem" "${ready//PORT/$proxy_port}"; then
                started+=("$pid")
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        grep -qi "address already in use" "$dir/$log" || break
    done
    echo "FAIL: the proxy did not start:"
    cat "$dir/$log"
    exit 1
}

# The config the docs show is the one tested: its lines, indented, are a block of docs/proxies.md.
shown_in_docs() {  # config
    local block doc
    block=$(sed 's/^./    &/' "$1")
    doc=$(cat "$source_dir/docs/proxies.md")
    [[ $doc == *"$block"* ]] || fail "docs/proxies.md does not show ${1#"$source_dir"/} as it is"
}

# A room's code of the seat's drawing: 16 letters of a-z and 2-7.
room_code() { tr -dc 'a-z2-7' </dev/urandom | head -c 16; }
