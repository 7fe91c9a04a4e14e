#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README and the pages under docs/ tell a player, a packager and a
# translator what to run; this fails when something they name is gone:
#
#   paths     every path in backticks or in a command block that starts in a
#             source folder (`bash tools/test.sh`, `tests/cli/`, `po/*.po`,
#             `rules/money.h`) exists, a pattern matches something
#   options   the game's options (the README's options table, and every
#             `--x` on a `sevantik` command line) are parsed by
#             app/command_line.cpp and, given the program, named by its
#             --help, and every option --help names is told on a page; any
#             other `--x` is spelt out by one of the project's own programs
#             or scripts, unless the command is an outside tool
#   targets   `--target NAME` is a CMake target
#   tests     a test named as `source.x`, `cli.x`, `window.x` or as a
#             GoogleTest `Suite.Name` exists, and so does what `ctest -R` picks
#   links     every relative link and picture ([text](docs/x.md#anchor))
#             leads to a file, and its anchor to a heading there (GitHub's
#             anchors); every page under docs/ is linked from the README
#   readers   the key table that tools/fuzz.sh reads is in docs/headless.md
#   picture   given the program, the README's screenshot is the one the
#             build plays today (build/screenshots/de/main.png, German as the
#             README names the screens)
#
# It then checks itself on a copy of the pages with one fault of each kind.
# Usage: bash tests/docs.sh SOURCE_DIR [GAME]      (GAME: build/sevantik)
#        bash tests/docs.sh --pages PAGES_DIR SOURCE_DIR [GAME]  (no self-test)
set -uo pipefail
script="$(realpath "$0")"

self_test=1
if [ "${1:-}" = --pages ]; then
    self_test=0
    pages="$(cd "$2" && pwd)"
    shift 2
fi
source_dir="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
game="${2:-}"
[ -z "$game" ] || game="$(realpath "$game")"
[ $self_test = 1 ] && pages="$source_dir"

# Files a reader makes by following the pages.
made_by_reader="po/fr.po"
# Outside tools: their options are theirs.
outside="apt-get sudo cmake ctest emcmake msgfmt msginit msgmerge xgettext python3 node npm appstreamcli man desktop-file-validate lintian"
folders="app server rules texts platform screen ui game accounts fleet markets computer tools tests bench web po docs debian .ci"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$pages" || exit 1
files=(README.md docs/*.md)
[ -f README.md ] || { echo "FAIL: no README.md in $pages"; exit 1; }

# One record a line: CODE place text, LINK place target, HEAD page anchor.
# Code is an inline span (which may run over lines) or a line of an indented
# block; links inside code are no links.
extract() {
    awk -v page="$1" '
    function emit(kind, where, text) { printf "%s\t%s\t%s\n", kind, where, text }
    function links(text, where,   t) {
        while (match(text, /\]\([^) ]+\)/)) {
            t = substr(text, RSTART + 2, RLENGTH - 3)
            emit("LINK", where, t)
            text = substr(text, RSTART + RLENGTH)
        }
    }
    /^    / && !open { sub(/^ +/, ""); emit("CODE", page ":" NR, $0); next }
    /^#+ / && !open {
        h = $0; sub(/^#+ +/, "", h); h = tolower(h)
        gsub(/[^a-z0-9 _-]/, "", h); gsub(/ /, "-", h)
        if (seen[h]++) h = h "-" (seen[h] - 1)
        emit("HEAD", page, h); next
    }
    {
        rest = $0
        while (rest != "") {
            i = index(rest, "`")
            if (open) {
                if (i == 0) { span = span rest " "; rest = "" }
                else { span = span substr(rest, 1, i - 1); emit("CODE", from, span); open = 0; rest = substr(rest, i + 1) }
            } else if (i == 0) { links(rest, page ":" NR); rest = "" }
            else { links(substr(rest, 1, i - 1), page ":" NR); open = 1; span = ""; from = page ":" NR; rest = substr(rest, i + 1) }
        }
    }' "$1"
}
records="$(for f in "${files[@]}"; do extract "$f"; done)"

# What the sources offer.
game_options=$(grep -o '"--[a-z-]*"' "$source_dir/app/command_line.cpp" | tr -d '"' | sort -u)
help_options=""
if [ -n "$game" ]; then
    help_options=$("$game" --help 2>&1 | grep -o -- '--[a-z-]*' | sort -u)
    [ -n "$help_options" ] || fail "$game --help names no options"
fi
targets=$(cat "$source_dir/CMakeLists.txt" "$source_dir"/web/*.cmake 2>/dev/null |
    grep -oE 'add_(executable|library|custom_target)\([A-Za-z0-9_-]+' | sed 's/.*(//' | sort -u)
tests=$( { grep -oE 'add_test\(NAME [A-Za-z0-9_.-]+' "$source_dir/CMakeLists.txt" | sed 's/.* //'
           for s in "$source_dir"/tests/cli/*.sh; do s=${s##*/}; echo "cli.${s%.sh}"; done; } | sort -u)
own_sources=()
for d in $folders CMakeLists.txt; do
    [ "$d" = docs ] || [ ! -e "$source_dir/$d" ] || own_sources+=("$source_dir/$d")
done

game_option() {  # where, option
    grep -qx -- "$2" <<<"$game_options" || fail "$1: $2 is no option of app/command_line.cpp"
    [ -z "$game" ] || grep -qx -- "$2" <<<"$help_options" || fail "$1: $2 is not in sevantik --help"
}

# Paths, options, targets and tests named in code.
on_game_line='[ /]sevantik '
table_rows=$(grep -n '^| `--' README.md | sed 's/:.*//; s/^/README.md:/' | tr '\n' ' ')
ctest_pick='ctest.*-R ([A-Za-z0-9_.]+)'
declare -A own=()
own_option() {
    [ -n "${own[$1]:-}" ] || { grep -rqw --exclude=docs.sh -- "$1" "${own_sources[@]}" && own[$1]=yes || own[$1]=no; }
    [ "${own[$1]}" = yes ]
}
while IFS=$'\t' read -r kind where text; do
    [ "$kind" = CODE ] || continue
    text=${text//\\|/|}
    for word in $(sed 's/[][ =(),;|&]/\n/g' <<<"$text"); do
        word=${word%[.:]}
        case "$word" in
            */*) ;;
            CMakeLists.txt) ;;
            *) continue ;;
        esac
        top=${word%%/*}
        [ "$word" = CMakeLists.txt ] || [[ " $folders " == *" $top "* ]] || continue
        [[ " $made_by_reader " == *" $word "* ]] && continue
        # A name in capitals stands for the reader's own (rules/NAME.h, po/CODE.po).
        [[ $word =~ (^|/)[A-Z]+[._/] ]] && continue
        (cd "$source_dir" && compgen -G "$word" >/dev/null) || fail "$where: $word does not exist"
    done
    first=${text%% *}
    if [[ " $table_rows " == *" $where "* ]]; then
        :  # the options table is checked below, as a whole
    elif [[ " $text " =~ $on_game_line ]]; then
        for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$text"); do game_option "$where" "$option"; done
    elif [[ " $outside " != *" $first "* ]]; then
        for option in $(grep -o -- '--[a-z][a-z0-9-]*' <<<"$text"); do
            own_option "$option" || fail "$where: $option is no option of the project's programs"
        done
    fi
    if [[ "$text" =~ --target\ ([A-Za-z0-9_-]+) ]]; then
        grep -qx -- "${BASH_REMATCH[1]}" <<<"$targets" || fail "$where: --target ${BASH_REMATCH[1]} is no CMake target"
    fi
    if [[ "$text" =~ $ctest_pick ]]; then
        pick=${BASH_REMATCH[1]}
        grep -q -- "$pick" <<<"$tests" || grep -rqE "(TEST(_F|_P)?|INSTANTIATE_TEST_SUITE_P)\( *$pick|TEST(_F|_P)?\(\w+, *$pick" "$source_dir/tests" ||
            fail "$where: ctest -R $pick picks no test"
    fi
    if [[ "$text" =~ ^(source|cli|window)\.[a-z_]+$ ]]; then
        grep -qx -- "$text" <<<"$tests" || fail "$where: no test $text"
    elif [[ "$text" =~ ^([A-Z][A-Za-z]+)\.([A-Z][A-Za-z0-9]+)$ ]]; then
        grep -rqE "TEST(_F|_P)?\(${BASH_REMATCH[1]}, *${BASH_REMATCH[2]}\)" "$source_dir/tests" || fail "$where: no test $text"
    fi
done <<<"$records"

# The README's options table.
while IFS= read -r row; do
    cell=${row#| }; cell=${cell%% |*}
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$cell"); do game_option "README.md options table" "$option"; done
done < <(grep '^| `--' README.md)
[ -n "$(grep '^| `--' README.md)" ] || fail "README.md has no options table"
# and the other way round: what --help offers, the pages tell.
# Read from a string, not a pipe: under pipefail a grep -q that stops at the
# first match would fail the pipe through the writer's SIGPIPE, now and then.
code_texts=$(grep -E "^CODE"$'\t' <<<"$records" | cut -f3)
for option in $help_options; do
    grep -qE -- "(^|[ [])$option([] =]|$)" <<<"$code_texts" || fail "$option, named by sevantik --help, is told on no page"
done

# Links and pictures.
while IFS=$'\t' read -r kind where target; do
    [ "$kind" = LINK ] || continue
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    page=${where%:*}
    file=${target%%#*}
    anchor=""
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    if [ -z "$file" ]; then
        file=$page
    else
        file=$(realpath -m --relative-to=. "$(dirname "$page")/$file")
    fi
    # A link into the sources (docs/architecture.md names files) leads
    # there whichever copy of the pages is read.
    [ -f "$file" ] || [ ! -f "$source_dir/$file" ] || continue
    if [ ! -f "$file" ]; then
        fail "$where: the link $target leads to no file"
        continue
    fi
    if [ -n "$anchor" ]; then
        if [[ "$file" != *.md ]] || ! grep -qxF "HEAD"$'\t'"$file"$'\t'"$anchor" <<<"$records"; then
            fail "$where: the link $target leads to no heading"
        fi
    fi
done <<<"$records"
for f in docs/*.md; do
    grep -qE "^LINK"$'\t'"README.md:[0-9]+"$'\t'"$f(#.*)?$" <<<"$records" || fail "README.md does not link to $f"
done

grep -q '^| `key NAME`' docs/headless.md || fail "docs/headless.md lost the key table that tools/fuzz.sh reads"

if [ -n "$game" ]; then
    made="$(dirname "$game")/screenshots/de/main.png"
    cmp -s docs/main-screen.png "$made" ||
        fail "docs/main-screen.png is not what the build plays ($made): cp $made docs/main-screen.png"
fi

# The check itself: a copy of the pages with one fault of each kind must
# fail with each of them named.
if [ $self_test = 1 ]; then
    dir="$(mktemp -d)"
    trap 'rm -rf "$dir"' EXIT
    mkdir "$dir/docs"
    cp README.md "$dir/"
    cp docs/*.md docs/*.png "$dir/docs/"
    cat >>"$dir/docs/playing.md" <<'PAGE'

## Faults

Run `bash tools/gone.sh`, then `build/sevantik --gone`, `bench/run.sh --nowhere-at-all`,
`cmake --build build --target gone`, `ctest -R NoSuchTest`, `window.gone`, `Gone.Test`;
see [gone](gone.md), [no heading](testing.md#gone) and [no heading here](#gone).
PAGE
    sed -i 's/^| `--mute` |/| `--muted` |/' "$dir/README.md"
    sed -i 's/^| `key NAME`/| `press KEY`/' "$dir/docs/headless.md"
    printf '# Orphan\n' >"$dir/docs/orphan.md"
    out=$(bash "$script" --pages "$dir" "$source_dir" $game 2>&1) && fail "the check passes pages with faults"
    for wanted in "tools/gone.sh does not exist" "--gone is no option of app/command_line.cpp" \
        "--nowhere-at-all is no option of the project" "--target gone is no CMake target" \
        "ctest -R NoSuchTest picks no test" "no test window.gone" "no test Gone.Test" \
        "the link gone.md leads to no file" "the link testing.md#gone leads to no heading" \
        "the link #gone leads to no heading" "options table: --muted is no option" \
        "does not link to docs/orphan.md" "lost the key table"; do
        grep -qF -- "$wanted" <<<"$out" || fail "the check does not find: $wanted"
    done
    if [ -n "$game" ]; then
        grep -qF -- "--muted is not in sevantik --help" <<<"$out" || fail "the check does not find: --muted not in --help"
        grep -qF -- "--mute, named by sevantik --help, is told on no page" <<<"$out" || fail "the check does not find: --mute untold"
    fi
    n=$(grep -c '^FAIL' <<<"$out")
    expected=13
    [ -z "$game" ] || expected=16
    [ "$n" -eq $expected ] || fail "the faulty pages give $n failures, not one a fault:
$out"
fi

[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
[ $self_test = 0 ] || echo "README.md and docs/ name only what exists; the check finds each of its faults"
