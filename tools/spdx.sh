#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++, JavaScript, shell and CMake source names its licence in its
# first comment line, an SPDX identifier: GPL-3.0-or-later, but the
# coastline table, which stays under the LGPL-3.0-or-later of the data it was
# reduced from. Without --check, writes the line into every source that
# lacks it (run it again after a merge brings new files); with --check,
# only names the sources whose first comment line is not theirs, and fails.
#   bash tools/spdx.sh [--check] [SOURCE_DIR]
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then
    check=1
    shift
fi
cd "${1:-$(dirname "$0")/..}"

licence_of() {
    case $1 in
    tools/pictures/coastline_data.cpp) echo LGPL-3.0-or-later ;;
    *) echo GPL-3.0-or-later ;;
    esac
}

# The sources: git's files in a clone, else every file but the build folders'.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . \( -name .git -o -name 'build*' -o -name 'obj-*' -o -name node_modules \) -prune -o -type f -printf '%P\n'
    fi | LC_ALL=C sort | while IFS= read -r f; do
        [[ -f $f ]] || continue
        case ${f##*/} in
        *.cpp | *.h | *.js | *.mjs | *.sh | *.cmake | CMakeLists.txt) echo "$f" ;;
        *.*) ;;
        *) head -n 1 "$f" | grep -q '^#!.*\b\(ba\)\?sh\b' && echo "$f" ;;
        esac
    done
}

wrong=0
while IFS= read -r f; do
    case $f in
    *.cpp | *.h | *.js | *.mjs) comment=// ;;
    *) comment='#' ;;
    esac
    line="$comment SPDX-License-Identifier: $(licence_of "$f")"
    # The first comment line is the first line, or the one after a #! line.
    at=1
    head -n 1 "$f" | grep -q '^#!' && at=2
    [[ $(sed -n "${at}p" "$f") == "$line" ]] && continue
    if ((check)); then
        echo "$f: its line $at is not \"$line\""
        wrong=$((wrong + 1))
    elif sed -n "${at}p" "$f" | grep -q "SPDX-License-Identifier:"; then
        sed -i "${at}s|.*|$line|" "$f"
    elif (($(wc -l <"$f") < at)); then
        printf '%s\n' "$line" >>"$f"
    else
        sed -i "${at}i\\$line" "$f"
    fi
done < <(sources)
((wrong == 0)) || { echo "spdx.sh: $wrong sources lack their SPDX line; bash tools/spdx.sh writes it"; exit 1; }
((check)) && echo "spdx.sh: every source names its licence"
exit 0
