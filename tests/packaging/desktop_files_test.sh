#!/usr/bin/env bash
# Installs the build into a scratch folder and validates what a desktop reads:
# the .desktop file, the AppStream metainfo (alone and with the installed tree
# it refers to) and the PNG icons at every hicolor size.
#   desktop_files_test.sh BUILD_FOLDER APPSTREAM_ID
source "$(dirname "$0")/common.sh"

DESTDIR="$scratch" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
share="$scratch/usr/share"

echo "== desktop-file-validate"
# It exits 0 for hints as well; they are printed, and counted as problems.
if report=$(desktop-file-validate "$share/applications/velmar-grille.desktop" 2>&1) &&
    [ -z "$report" ]; then
    echo "velmar-grille.desktop: no errors, no hints"
else
    fail "desktop-file-validate: $report"
fi
echo "== appstreamcli validate --no-net --pedantic"
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
echo "== appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$scratch" || fail "appstreamcli validate-tree"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/velmar-grille.png"
    if [ ! -f "$png" ]; then
        fail "no $size px icon"
        continue
    fi
    read -r signature < <(od -An -tx1 -N8 "$png" | tr -d ' ')
    [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the $size px icon is $width x $height"
done
[ -f "$share/icons/hicolor/scalable/apps/velmar-grille.svg" ] || fail "no scalable icon"

finish "the desktop files" "desktop files, metainfo and icons: valid"
