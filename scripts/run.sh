#!/usr/bin/env bash
# Installs what is missing, builds a program and starts it:
#   bash scripts/run.sh                     the encryptor, velmar-grille
#   bash scripts/run.sh workbench [FILE]    the workbench, velmar-grille-workbench,
#                                           with a work file to open
#   bash scripts/run.sh web                 the static page: builds it and opens
#                                           build/web/site/index.html in a browser
#                                           when there is a display, else prints its path
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = web ]; then
    if [ $# -gt 1 ]; then
        echo "usage: bash scripts/run.sh web (the page takes no file)" >&2
        exit 2
    fi
    bash scripts/install-deps.sh
    bash scripts/build-web.sh
    page="$PWD/build/web/site/index.html"
    [ -f "$page" ] || { echo "run.sh: no page built at $page" >&2; exit 1; }
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        if command -v xdg-open >/dev/null; then
            exec xdg-open "file://$page"
        elif command -v chromium >/dev/null; then
            exec chromium "file://$page"
        fi
    fi
    echo "The page is built; open it in a browser: file://$page"
    exit 0
fi

case ${1:-velmar-grille} in
velmar-grille | encryptor) target=velmar-grille ;;
velmar-grille-workbench | workbench) target=velmar-grille-workbench ;;
*)
    echo "usage: bash scripts/run.sh [workbench [FILE] | web] (not '$1')" >&2
    exit 2
    ;;
esac
[ $# -eq 0 ] || shift
if [ "$target" = velmar-grille ] && [ $# -gt 0 ]; then
    echo "usage: bash scripts/run.sh [workbench [FILE]] (the encryptor takes no file)" >&2
    exit 2
fi
# A file is named from where the script was started, before it changed folder.
if [ $# -gt 0 ]; then
    file=$1
    [[ $file == /* ]] || file="$OLDPWD/$file"
    set -- "$file" "${@:2}"
fi

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMAR_BUILD_BENCH=OFF
cmake --build "$build" --parallel --target "$target"
# The program is built in its own source folder's counterpart: window/ or workbench/window/.
program=$(find "$build" -path "$build/CMakeFiles" -prune -o -type f -name "$target" -perm -u+x \
    -print -quit)
[ -n "$program" ] || { echo "run.sh: no $target built in $build" >&2; exit 1; }
exec "$program" "$@"
