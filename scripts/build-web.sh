#!/usr/bin/env bash
# Builds the WebAssembly core (build/web, emscripten) and assembles the static site in
# build/web/site/: web/ without the core's C++ (web/core), the core as js/core/velmar-core.js
# (the WebAssembly embedded) and each language of data/languages as languages/<code>.js, a
# classic script that stores its model and word files, base64, in
# self.VelmarLanguageData[code]. Prints the sizes as name=value lines.
#   VELMAR_NATIVE_CLI=path  the native command line, for the web tests to compare against
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten runs its JavaScript tools with node and finds their packages (acorn)
# in Debian's node folder, which a node not from Debian does not search by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_WERROR=ON)
[ -n "${VELMAR_NATIVE_CLI:-}" ] && configure+=("-DVELMAR_NATIVE_CLI=$VELMAR_NATIVE_CLI")
emcmake cmake -S . -B build/web "${configure[@]}"
cmake --build build/web --parallel 3

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
# The page's own files; the core's C++ stays out.
(cd web && find . -path ./core -prune -o -type f -print0) |
    while IFS= read -r -d '' file; do
        mkdir -p "$site/$(dirname "$file")"
        cp "web/$file" "$site/$file"
    done
mkdir -p "$site/js/core" "$site/languages"
cp build/web/web/core/velmar-core.js "$site/js/core/velmar-core.js"

while read -r code; do
    [ -n "$code" ] || continue
    {
        printf '// The %s language: its model (%s.vlm) and word file (%s.vlw), base64.\n' \
            "$code" "$code" "$code"
        printf 'self.VelmarLanguageData = self.VelmarLanguageData || {};\n'
        printf 'self.VelmarLanguageData.%s = {\n  model: "' "$code"
        base64 -w 0 "data/languages/$code.vlm"
        printf '",\n  words: "'
        base64 -w 0 "data/languages/$code.vlw"
        printf '",\n};\n'
    } >"$site/languages/$code.js"
done <data/languages/languages.txt

size_of() { stat -c %s "$1"; }
core_bytes=$(size_of "$site/js/core/velmar-core.js")
page_bytes=$(find "$site" -path "$site/languages" -prune -o -type f -print0 | du -cb --files0-from=- | tail -1 | cut -f1)
language_bytes=$(du -cb "$site"/languages/*.js | tail -1 | cut -f1)
echo "velmar_core_bytes=$core_bytes"
echo "site_without_languages_bytes=$page_bytes"
echo "languages_bytes=$language_bytes"
