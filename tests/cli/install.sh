#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix, other than the one it was
# configured for, and plays from there, started from another folder: the
# installed programs must find their pictures and each other by the install
# folders the build was given (SEVANTIK_INSTALL_BINDIR and the others, which
# ctest sets from the build's), relative to their own folder.
set -u
game="$1"
build="$(dirname "$game")"
source="$(cd "$(dirname "$0")/../.." && pwd)"
bindir=${SEVANTIK_INSTALL_BINDIR:-bin}
helperdir=${SEVANTIK_INSTALL_HELPERDIR:-libexec/sevantik}
datadir=${SEVANTIK_INSTALL_DATADIR:-share/sevantik}
datarootdir=${SEVANTIK_INSTALL_DATAROOTDIR:-share}
mandir=${SEVANTIK_INSTALL_MANDIR:-share/man}
docdir=${SEVANTIK_INSTALL_DOCDIR:-share/doc/sevantik}
for d in "$bindir" "$helperdir" "$datadir" "$datarootdir" "$mandir" "$docdir"; do
    [[ $d != /* ]] || { echo "install: $d is not under the prefix, so the install cannot be moved: not tested"; exit 77; }
done
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$dir/usr" >"$dir/install.log" 2>&1 || fail "cmake --install: $(cat "$dir/install.log")"
for f in "$bindir/sevantik" "$bindir/sevantik-pictures" "$helperdir/sevantik-window" "$datadir/pictures/APIC.ega" \
    "$datadir/pictures/w_karte.CGA" "$datarootdir/applications/sevantik.desktop" "$mandir/man6/sevantik.6" \
    "$mandir/man6/sevantik-pictures.6" "$docdir/README.md" "$docdir/NOTICES"; do
    [ -s "$dir/usr/$f" ] || fail "installed: $f"
done
# The README's pages and picture beside it, as its links expect.
for f in "$source"/docs/*.md "$source"/docs/*.png; do
    cmp -s "$f" "$dir/usr/$docdir/docs/${f##*/}" || fail "installed: $docdir/docs/${f##*/}"
done
# Every other language's pictures lie in its folder under the same names.
for f in "$dir/usr/$datadir"/pictures/*.[eEcC][gG][aA]; do
    [ -s "$dir/usr/$datadir/pictures/en/${f##*/}" ] || fail "installed: en/${f##*/}"
done
for size in 16 32 48 64 128 256; do
    icon="$dir/usr/$datarootdir/icons/hicolor/${size}x$size/apps/sevantik.png"
    [ "$(od -An -j16 -N8 -tx1 "$icon" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "the icon of ${size}x$size is a PNG of that size"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$dir/usr/$datarootdir/applications/sevantik.desktop" >"$dir/validate" 2>&1 ||
        fail "the desktop entry: $(cat "$dir/validate")"
fi
# The AppStream metadata: the installed tree as it was built, and the same
# with screenshots at an address, whose images must be the build's, English
# by default and German for German readers; none is installed.
metainfo=("$dir/usr/$datarootdir"/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -s "${metainfo[0]}" ] || fail "installed: one metainfo file"
version=$("$dir/usr/$bindir/sevantik" --version | cut -d' ' -f2)
# Its releases are those of NEWS, newest first, and the newest is this version.
releases=$(sed -n 's|^ *<release version="\([^"]*\)" date="\([^"]*\)">$|\1 \2|p' "${metainfo[0]}")
news=$(sed -n 's/^Sevantik \([0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$source/NEWS")
[ -n "$news" ] && [ "$releases" = "$news" ] || fail "the metainfo's releases are those of NEWS: $releases"
[ "${releases%% *}" = "$version" ] || fail "the metainfo's newest release is $version: $releases"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$dir" >"$dir/validate" 2>&1 || fail "the installed metainfo: $(cat "$dir/validate")"
    id=$(basename "${metainfo[0]}" .metainfo.xml)
    cmake -D METAINFO_TEMPLATE="$source/tools/install/sevantik.metainfo.xml.in" -D METAINFO_OUTPUT="$dir/$id.metainfo.xml" \
        -D SEVANTIK_APPSTREAM_ID="$id" -D SEVANTIK_SCREENSHOT_BASE_URL=https://example.org/sevantik/ \
        -P "$source/tools/install/metainfo.cmake" >"$dir/validate" 2>&1 &&
        appstreamcli validate --no-net "$dir/$id.metainfo.xml" >"$dir/validate" 2>&1 ||
        fail "the metainfo with screenshots: $(cat "$dir/validate")"
    shots=$(grep -c "<image " "$dir/$id.metainfo.xml")
    [ "$shots" -ge 6 ] || fail "the metainfo with screenshots lists them: $shots"
    sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)"\( xml:lang="de"\)*>https://example.org/sevantik/\(.*\)</image>|\1 \2 \3 \4|p' \
        "$dir/$id.metainfo.xml" >"$dir/shots"
    [ "$(wc -l <"$dir/shots")" -eq "$shots" ] || fail "every screenshot is a source image of a given size at the address"
    while read -r width height lang name; do
        if [ -z "$name" ]; then name=$lang lang=; fi
        case "$name" in de/*) [ -n "$lang" ] ;; *) [ -z "$lang" ] ;; esac ||
            fail "the screenshot $name is marked German if and only if it is in de/"
        png="$build/screenshots/$name"
        [ "$(od -An -j16 -N8 -tx1 "$png" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$width" "$height")" ] ||
            fail "the screenshot $name is the build's, $width x $height"
    done <"$dir/shots"
    cmp -s "$build/screenshots/main.png" "$build/screenshots/de/main.png" && fail "the English screenshots are not the German"
fi
[ -z "$(find "$dir/usr" -path "*screenshots*")" ] || fail "screenshots are installed: $(find "$dir/usr" -path "*screenshots*")"
if [ -e "$build/sevantik-server" ]; then
    for f in "$bindir/sevantik-server" "$mandir/man6/sevantik-server.6"; do
        [ -s "$dir/usr/$f" ] || fail "installed: $f"
    done
    # The installed server listens and says where.
    (cd / && exec timeout 10 "$dir/usr/$bindir/sevantik-server" --listen 127.0.0.1:0 --state "$dir/rooms") \
        >"$dir/server.out" 2>&1 &
    server=$!
    for _ in $(seq 100); do grep -q "^sevantik-server: listening on http://127.0.0.1:[0-9]*/$" "$dir/server.out" && break; sleep 0.1; done
    grep -q "^sevantik-server: listening on http://127.0.0.1:[0-9]*/$" "$dir/server.out" ||
        fail "the installed server listens: $(cat "$dir/server.out")"
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    pages="man6/sevantik-server.6"
fi
for page in man6/sevantik.6 man6/sevantik-pictures.6 ${pages:-}; do
    command -v man >/dev/null || break
    warnings=$(LC_ALL=C.UTF-8 man --warnings -l -Tutf8 "$dir/usr/$mandir/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page $page: $warnings"
done
grep -q "LGPL-3+" "$dir/usr/$docdir/NOTICES" || fail "the notices name the coastlines' licence"
# The licences' texts come from the sources, whatever the build machine has.
for text in LICENSE LICENSE.LGPL-3; do
    cmp -s "$source/$text" "$dir/usr/$docdir/$text" || fail "installed from the sources: $docdir/$text"
done
grep -q "<project_license>GPL-3.0-or-later</project_license>" "${metainfo[0]}" || fail "the metainfo names the GPL-3.0-or-later"
grep -q "^Exec=sevantik$" "$dir/usr/$datarootdir/applications/sevantik.desktop" || fail "the desktop entry starts the program"
[ "$(head -c 8 "$dir/usr/$datarootdir/icons/hicolor/64x64/apps/sevantik.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] ||
    fail "the icon is a PNG"

{
    printf 'key Enter\nwait 10000\ntype Anna\nkey Enter\ntype Reederei\nkey Enter\n'
    for _ in 1 2 3 4 5 6 7 8 9; do printf 'key Enter\n'; done
    printf 'key 1\nkey x\nkey 0\nkey Enter\nkey Enter\n'  # level 1, no computer shipowners, the two notices
} >"$dir/keys.txt"
(cd / && "$dir/usr/$bindir/sevantik" --headless --input "$dir/keys.txt" --no-mouse) >"$dir/out" 2>"$dir/err" ||
    fail "the installed program plays from /: $(cat "$dir/err")"
sed -n 2p "$dir/out" | grep -q "Reeder Anna" || fail "the installed program reaches the main screen: $(head -n 3 "$dir/out")"

# A headless run loads no display or sound library; a window run is handed
# to the window program, which here, without a display, says so.
if ldd "$dir/usr/$bindir/sevantik" | grep -q -i -E "sdl|x11|pulse|asound"; then fail "sevantik loads a display or sound library"; fi
(cd / && unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && XDG_STATE_HOME="$dir/state" "$dir/usr/$bindir/sevantik" --mute) \
    >"$dir/out" 2>"$dir/err"
grep -q "Fenster" "$dir/err" || fail "the installed program hands a window run to the window program: $(cat "$dir/err")"
# The window program, in its folder of its own, finds the pictures: SDL's
# offscreen driver, asked for, draws nowhere, and a recording of the first
# two answers brings the game to the title picture, where it waits.
printf 'recording 2\nseed 1\nstart 0 0\nstep 100\nkey e\nstep 100\nmouse 110 100\npress left\nrelease left\nstep 100\n' \
    >"$dir/title.txt"
status=0
(cd / && XDG_STATE_HOME="$dir/state" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    timeout 2 "$dir/usr/$bindir/sevantik" --mute --resume "$dir/title.txt") >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" -eq 124 ] || fail "the installed window program waits at the title picture (status $status): $(cat "$dir/err")"

[ "$failures" -eq 0 ] && echo "install: all passed"
exit "$failures"
