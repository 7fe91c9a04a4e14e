#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages that tools/package.sh made twice from the same sources
# (in other folders, with other umasks) are the same byte for byte. When they
# are not, says which members of their data differ.
#
# Usage: bash same.sh BUILD_A BUILD_B
set -euo pipefail
a=${1:?usage: same.sh BUILD_A BUILD_B} b=${2:?usage: same.sh BUILD_A BUILD_B}

failures=0
found=0
for deb in "$a"/*.deb; do
    name=${deb##*/}
    found=$((found + 1))
    if [[ ! -f $b/$name ]]; then
        echo "FAIL: $b has no $name"
        failures=$((failures + 1))
    elif cmp -s "$deb" "$b/$name"; then
        echo "same.sh: $name is the same in both, $(stat -c %s "$deb") bytes"
    else
        failures=$((failures + 1))
        echo "FAIL: $name differs between $a and $b"
        work=$(mktemp -d)
        for side in a b; do
            from=$a
            [[ $side == b ]] && from=$b
            mkdir "$work/$side"
            dpkg-deb --raw-extract "$from/$name" "$work/$side"
            dpkg-deb --contents "$from/$name" >"$work/$side.list"
        done
        diff "$work/a.list" "$work/b.list" || true
        diff -r "$work/a" "$work/b" | head -n 20 || true
        rm -rf "$work"
    fi
done
((found > 0)) || { echo "FAIL: no package in $a"; exit 1; }
exit "$failures"
