#!/usr/bin/env bash
# Checks an installed Orva3D, one check per call:
#   installed_checks.sh CHECK PREFIX [ARGUMENTS]
# PREFIX is what `cmake --install --prefix` was given, or usr/ inside an
# unpacked Debian package. The checks run the installed files themselves,
# with the build and source trees out of the way.
set -euo pipefail
check=$1
prefix=$(realpath "$2")
shift 2
app_id=org.orva3d.orva3d
icon_sizes=(16 22 24 32 48 64 128 256)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Runs an installed program as from a desktop: in another directory, with
# nothing of the developer's environment but PATH.
run_installed() {
    (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" "$@")
}

# The places desktops and man look in, and icons of the sizes their folders
# name; nothing installed may point back into the source or build tree.
# Arguments: SOURCE_DIR
files_in_place() {
    local source=$1
    for program in orva3d orva3d-mix; do
        [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is missing or not executable"
    done
    for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
        share/man/man1/orva3d-mix.1.gz; do
        [ -f "$prefix/$file" ] || fail "$prefix/$file is missing"
    done
    for size in "${icon_sizes[@]}"; do
        local icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        [ -f "$icon" ] || fail "$icon is missing"
        file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
            fail "$icon is not a $size x $size RGBA PNG: $(file -b "$icon")"
    done
    if grep -rlF "$source" "$prefix"; then
        fail "the files above name the source tree $source"
    fi
}

# Arguments: VERSION SAMPLES_DIR BUILT_MIXER
mixer_runs() {
    local version=$1 samples=$2 built=$3
    local said
    said=$(run_installed "$prefix/bin/orva3d-mix" --version)
    [ "$said" = "orva3d-mix $version" ] || fail "--version says \"$said\", not \"orva3d-mix $version\""
    local options=(--mode colour --depth -4 --updown 2 --gamma 10)
    run_installed "$prefix/bin/orva3d-mix" "${options[@]}" "$samples/left.bmp" "$samples/right.bmp" \
        "$scratch/installed.bmp"
    "$built" "${options[@]}" "$samples/left.bmp" "$samples/right.bmp" "$scratch/built.bmp"
    cmp "$scratch/installed.bmp" "$scratch/built.bmp" ||
        fail "the installed mixer's result differs from the build's"
}

# Starts the installed desktop program on Qt's offscreen platform and ends
# it after three seconds: it must still be running then, and it must have
# opened the files it needs from other packages.
desktop_program_starts() {
    local status=0
    run_installed QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat -o "$scratch/opened" \
        timeout 3 "$prefix/bin/orva3d" 2>"$scratch/stderr" || status=$?
    [ "$status" -eq 124 ] ||
        fail "orva3d ended by itself with status $status: $(cat "$scratch/stderr")"
    opened_file qtbase_de.qm qt6-translations-l10n
    opened_file LiberationSans-Regular.ttf fonts-liberation
}

# Arguments: FILE_NAME PACKAGE_THAT_HAS_IT
opened_file() {
    grep -F "/$1\", O_RDONLY" "$scratch/opened" | grep -E '= [0-9]+$' ||
        fail "orva3d did not open $1, which the Debian package $2 provides"
}

# The validators, and the names that tie the entry, the icon, the metainfo
# and the program together.
desktop_entry_is_valid() {
    local entry="$prefix/share/applications/$app_id.desktop"
    local remarks
    remarks=$(desktop-file-validate "$entry") && [ -z "$remarks" ] ||
        fail "desktop-file-validate: $remarks"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$prefix/bin/$exec" ] || fail "Exec=$exec is not an installed program"
    [ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "Icon=$icon is not installed"
}

# Arguments: VERSION
metainfo_is_valid() {
    local version=$1
    local metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli reports the above"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [ "$newest" = "$version" ] ||
        fail "the newest release in the metainfo is $newest, the project's version $version"
}

# man's warnings, as Debian's lintian asks for them.
man_page_has_no_warnings() {
    local page="$prefix/share/man/man1/orva3d-mix.1.gz"
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
        >/dev/null 2>"$scratch/warnings"
    [ ! -s "$scratch/warnings" ] || fail "man warns: $(cat "$scratch/warnings")"
}

# The options --help lists (its first column) against those the man page
# names (the line after each .TP under OPTIONS).
man_page_lists_every_option() {
    run_installed "$prefix/bin/orva3d-mix" --help |
        sed -n 's/^ \{2,\}\(-[^ ].*\)/\1/p' | sed 's/  .*//' |
        grep -oE -- '--?[A-Za-z0-9][A-Za-z0-9-]*' | sort -u >"$scratch/help"
    zcat "$prefix/share/man/man1/orva3d-mix.1.gz" |
        sed -n '/^\.SH OPTIONS/,/^\.SH /{/^\.TP/{n;p}}' | sed 's/\\-/-/g' |
        grep -oE -- '--?[A-Za-z0-9][A-Za-z0-9-]*' | sort -u >"$scratch/man"
    [ -s "$scratch/help" ] || fail "found no options in --help"
    if ! cmp -s "$scratch/help" "$scratch/man"; then
        echo "only in --help:" $(comm -23 "$scratch/help" "$scratch/man") >&2
        echo "only in the man page:" $(comm -13 "$scratch/help" "$scratch/man") >&2
        fail "the man page's options differ from --help's; add an entry under OPTIONS in packaging/orva3d-mix.1.in"
    fi
}

# Every library the installed programs link comes from a package that
# Depends names, and so do the files the desktop program opens by name.
# Arguments: the folder that holds the one .deb
depends_cover_what_programs_need() {
    local package
    package=$(echo "$1"/*.deb)
    dpkg-deb --field "$package" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u \
        >"$scratch/depends"
    for name in qt6-translations-l10n fonts-liberation; do
        grep -qx "$name" "$scratch/depends" || fail "Depends lacks $name: $(cat "$scratch/depends")"
    done
    local libraries patterns=()
    libraries=$(for program in "$prefix"/bin/*; do
        objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'
    done | sort -u)
    for library in $libraries; do
        patterns+=("*/$library")
    done
    dpkg -S "${patterns[@]}" >"$scratch/owners" 2>/dev/null || true
    for library in $libraries; do
        grep -F "/$library" "$scratch/owners" | cut -d: -f1 | grep -xFf "$scratch/depends" >/dev/null ||
            fail "Depends names no package that has $library, which the programs need"
    done
}

"${check//-/_}" "$@"
