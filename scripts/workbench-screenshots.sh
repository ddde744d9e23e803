#!/usr/bin/env bash
# Builds what is missing, starts the real workbench window under Xvfb through its screenshot
# tool and saves the README's three pictures into a folder (default docs/):
#   workbench-diagnosis.png  a faulty key diagnosed on the board
#   workbench-crack.png      the solver at work, with the live plot
#   workbench-solved.png     the cryptogram read, with the other readings
# The tool, velmar-grille-workbench-screenshot FOLDER, drives the window and writes them.
# The screen is 1280 x 800, the smallest laptop screen the window is made for;
# QT_SCALE_FACTOR=2 SCREEN=2560x1600x24 gives high-DPI pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

output=${1:-docs}
[[ $output == /* ]] || output="$OLDPWD/$output"

bash scripts/install-deps.sh

build=${BUILD_DIR:-build/screenshot}
tool=velmar-grille-workbench-screenshot
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_BENCH=OFF
cmake --build "$build" --parallel --target "$tool"
program=$(find "$build" -path "$build/CMakeFiles" -prune -o -type f -name "$tool" -perm -u+x \
    -print -quit)
[ -n "$program" ] || { echo "workbench-screenshots.sh: no $tool built in $build" >&2; exit 1; }

mkdir -p "$output"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# Pictures older than this mark are from an earlier run, not written by this one.
mark=$(mktemp)
trap 'rm -f "$mark"' EXIT
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${SCREEN:-1280x800x24}" "$program" "$output"
for picture in workbench-diagnosis workbench-crack workbench-solved; do
    [ -s "$output/$picture.png" ] && [ ! "$output/$picture.png" -ot "$mark" ] ||
        { echo "workbench-screenshots.sh: $tool wrote no $picture.png" >&2; exit 1; }
    echo "Saved $output/$picture.png"
done
