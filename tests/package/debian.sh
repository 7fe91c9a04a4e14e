#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages that tools/package.sh made in BUILD: the binary package
# declares what it needs, and lintian finds nothing to say of the source and
# binary packages, not even pedantically. As root, and when the game is not
# installed already, the package is installed with apt-get (which brings
# what it declares), the game is started from its menu entry on a private
# Xvfb server and answers a key, and the package is purged again, which must
# leave none of its files.
#
# Usage: bash debian.sh BUILD PATH_TO_x_tool
set -euo pipefail

build=$(realpath "${1:?usage: debian.sh BUILD PATH_TO_x_tool}")
x_tool=${2:?usage: debian.sh BUILD PATH_TO_x_tool}
changes=("$build"/sevantik_*_"$(dpkg --print-architecture)".changes)
debs=("$build"/sevantik_*.deb)
[[ -f ${changes[0]} && -f ${debs[0]} ]] || { echo "FAIL: no package in $build" >&2; exit 1; }
deb=${debs[0]}

. "$(dirname "$0")/../window/x_server.sh"

window_test package game_pid
installed=
on_exit() { if [[ -n $installed ]]; then apt-get purge -y -qq sevantik >/dev/null 2>&1 || true; fi; }

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
    [[ $depends == *"$library "* ]] || fail "the package declares $library: $depends"
done

# Everything lintian can say, of the source package and the binary ones the
# .changes names; what it would say for want of an ITP bug and of signed
# releases is overridden in debian/source/lintian-overrides.
lintian -I -E --pedantic "${changes[0]}" >"$work/lintian" 2>&1 || true
said=$(grep -v "^running with root" "$work/lintian" || true)
[[ -z $said ]] || fail "lintian -I -E --pedantic says of the packages: $said"

if (($(id -u) != 0)); then
    echo "debian.sh: not root, so the package is not installed and played"
    exit 0
fi
if dpkg-query -W -f='${Status}' sevantik 2>/dev/null | grep -q "install ok installed"; then
    echo "debian.sh: sevantik is installed already, so the package is not installed and played"
    exit 0
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    fail "apt-get cannot install the package: $(cat "$work/apt.log")"
installed=yes
dpkg -L sevantik >"$work/files"

# The menu entry's command, found in the PATH a user's session has, which
# has /usr/games (root's has not).
command=$(sed -n 's/^Exec=//p' /usr/share/applications/sevantik.desktop)
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[[ $(PATH=$user_path command -v "${command%% *}") == /usr/games/sevantik ]] ||
    fail "the menu entry's \"$command\" is not the installed game in a user's PATH ($user_path)"

start_x_server "$work"
mkdir "$work/state"
XDG_STATE_HOME="$work/state" PATH=$user_path $command >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^Sevantik\$" | head -n 1) ||
    fail "the game's window did not appear"
# Docks tie the window to its menu entry by its class, and show the installed icon.
said=$("$x_tool" icon "$window" /usr/share/icons/hicolor/64x64/apps/sevantik.png) ||
    fail "the window shows the installed icon: $said"
[[ ${said%%$'\n'*} == "sevantik sevantik" ]] || fail "the window's name and class are the menu entry's: $said"
xdotool windowfocus --sync "$window"
# A key takes the display-mode question's default, 4 colours; a click on
# "Ja" answers the mouse question (the window is 960 x 800, 3 x 4 window
# pixels a logical pixel). Then comes the title picture, which the window
# program reads from the installed pictures. Each step waits until the
# window's recording has it.
recording="$work/state/sevantik/current-game.txt"
recorded() { grep -q "^$1\$" "$recording" 2>/dev/null; }
xdotool key e
wait_for 5 recorded "key e" || fail "the key did not reach the game"
xdotool mousemove --window "$window" $((3 * 110 + 1)) $((4 * 100 + 2))
wait_for 5 recorded "mouse 110 100" || fail "the pointer did not reach the game"
xdotool click 1
wait_for 5 recorded "release left" || fail "the click did not reach the game"
# The window shows what the installed program shows when it plays the
# window's own recording headless.
/usr/games/sevantik --headless --input "$recording" --screenshot "$work/headless.png" >"$work/screen" 2>&1 ||
    fail "the window's recording does not play: $(cat "$work/screen")"
! grep -q "Mouse" "$work/screen" || fail "the game did not go on to the title: $(cat "$work/screen")"
as_replayed() { "$x_tool" grab "$window" "$work/window.png" && "$x_tool" compare "$work/window.png" "$work/headless.png" >/dev/null; }
wait_for 5 as_replayed ||
    fail "the window differs from its recording played headless in $("$x_tool" compare "$work/window.png" "$work/headless.png") pixels"
"$x_tool" close "$window"
wait_for 5 eval '! kill -0 "$game_pid" 2>/dev/null' || fail "the game did not end when its window was closed"
status=0
wait "$game_pid" || status=$?
game_pid=
((status == 0)) || fail "the game ended with status $status"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sevantik >"$work/apt.log" 2>&1 ||
    fail "apt-get cannot purge the package: $(cat "$work/apt.log")"
installed=
state=$(dpkg-query -W -f='${db:Status-Status}' sevantik 2>/dev/null || true)
[[ -z $state || $state == not-installed ]] || fail "after the purge the package is $state"
# What is left of the package's paths are folders that hold others' files or
# belong to other packages.
while IFS= read -r path; do
    if [[ -d $path && ! -L $path ]]; then
        [[ -n $(ls -A "$path") ]] || dpkg-query -S "$path" >/dev/null 2>&1 || fail "the purge left the empty folder $path"
    elif [[ -e $path || -L $path ]]; then
        fail "the purge left $path"
    fi
done <"$work/files"
echo "debian.sh: the package passes lintian, installs, plays from its menu entry and is purged without a trace"
