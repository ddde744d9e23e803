#!/usr/bin/env bash
# Installs the build into a scratch folder and validates what a desktop reads
# for each program, the encryptor and the workbench: the .desktop file, the
# AppStream metainfo (alone, and then with the installed tree it refers to) and
# the PNG icons at every hicolor size.
#   desktop_files_test.sh BUILD_FOLDER APPSTREAM_ID WORKBENCH_APPSTREAM_ID
source "$(dirname "$0")/common.sh"

DESTDIR="$scratch" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
share="$scratch/usr/share"
[ -n "$workbench_id" ] ||
    fail "no workbench AppStream id: the build did not include workbench/desktop_files.cmake"

# check_program NAME APPSTREAM_ID: the name is the .desktop file's and the icon's.
check_program() {
    local name=$1 component=$2 report size png signature width height
    echo "== $name: desktop-file-validate"
    # It exits 0 for hints as well; they are printed, and counted as problems.
    if [ ! -f "$share/applications/$name.desktop" ]; then
        fail "no $name.desktop installed"
    elif report=$(desktop-file-validate "$share/applications/$name.desktop" 2>&1) &&
        [ -z "$report" ]; then
        echo "$name.desktop: no errors, no hints"
    else
        fail "desktop-file-validate: $report"
    fi
    echo "== $name: appstreamcli validate --no-net --pedantic"
    if [ -z "$component" ] || [ ! -f "$share/metainfo/$component.metainfo.xml" ]; then
        fail "no metainfo for $name installed ('$component.metainfo.xml')"
    else
        appstreamcli validate --no-net --pedantic "$share/metainfo/$component.metainfo.xml" ||
            fail "appstreamcli validate ($name)"
    fi

    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    for size in 16 22 24 32 48 64 128 256; do
        png="$share/icons/hicolor/${size}x${size}/apps/$name.png"
        if [ ! -f "$png" ]; then
            fail "no $size px icon for $name"
            continue
        fi
        read -r signature < <(od -An -tx1 -N8 "$png" | tr -d ' ')
        [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
        read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
        [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
            fail "the $size px icon of $name is $width x $height"
    done
    [ -f "$share/icons/hicolor/scalable/apps/$name.svg" ] || fail "no scalable icon for $name"
}

check_program velmar-grille "$id"
check_program velmar-grille-workbench "$workbench_id"

# Each component's launchable, icon and binary must be in the tree.
echo "== appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$scratch" || fail "appstreamcli validate-tree"

finish "the desktop files" "desktop files, metainfo and icons of both programs: valid"
