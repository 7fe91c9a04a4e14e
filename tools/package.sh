#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian source and binary packages from debian/ in BUILD
# (build-deb unless given): the upstream tarball sevantik_VERSION.orig.tar.xz
# of the sources as they stand (what git tracks or would track, without
# debian/), unpacked in BUILD/sevantik-VERSION with debian/ beside it and
# built there by dpkg-buildpackage, which runs the tests that need no display
# unless DEB_BUILD_OPTIONS says nocheck. It installs the build dependencies
# first when any is missing. The build's output is kept in BUILD/build.log.
#
# The same sources give the same packages byte for byte, wherever BUILD is
# and whatever the umask: SOURCE_DATE_EPOCH, unless set, is the date of the
# newest entry of debian/changelog (or, without one, the last commit's), the
# tarball's members carry it and normalised owners and modes, and the
# sources are unpacked with normalised modes.
#   bash tools/package.sh [BUILD]
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES are dpkg-buildpackage's;
# parallel=N defaults to the processors.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build="${1:-build-deb}"
mkdir -p "$build"
build=$(cd "$build" && pwd)

. tools/packages.sh
sevantik_install_build_dependencies

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp 2>/dev/null || git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
upstream=${upstream#*:}
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] || export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"

# The sources: git's files when this is a clone, else all but the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_sources() { git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done; }
else
    list_sources() { find . -path ./debian -prune -o -path './build*' -prune -o -type f -printf '%P\0'; }
fi
rm -rf "$build/sevantik-$upstream" "$build"/sevantik_* "$build"/sevantik-dbgsym_*
# Nor debian/, which comes beside the tarball, nor BUILD when it lies in the sources.
inside=$(realpath --relative-to="$source_dir" "$build")
[[ $inside == ..* ]] && inside=debian
list_sources | grep -zv -e '^debian/' -e "^$inside/" | LC_ALL=C sort -z |
    tar --create --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode=u+rw,go=rX,a-s --transform="s,^,sevantik-$upstream/," --no-recursion --null --files-from=- |
    xz -6 -T1 >"$build/sevantik_$upstream.orig.tar.xz"
# Unpacked with the time of unpacking, so that make sees no file from the future.
tar -xJmf "$build/sevantik_$upstream.orig.tar.xz" -C "$build"
cp -R debian "$build/sevantik-$upstream/"
chmod -R u+rwX,go=rX,a-s "$build/sevantik-$upstream"

echo "tools/package.sh: building sevantik $version in $build/sevantik-$upstream"
(cd "$build/sevantik-$upstream" && dpkg-buildpackage -us -uc) >"$build/build.log" 2>&1 ||
    { tail -n 60 "$build/build.log" >&2; echo "tools/package.sh: the build failed ($build/build.log)" >&2; exit 1; }
cd "$build"
echo "tools/package.sh: made $(ls sevantik_"$version"*.dsc sevantik*_"$version"_*.deb | tr '\n' ' ')in $build"
