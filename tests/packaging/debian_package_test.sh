#!/usr/bin/env bash
# Makes the Debian package with CPack into a scratch folder and checks it
# without installing it: its name and version, its exact file list, the
# dependencies dpkg-shlibdeps found, and lintian without errors.
#   debian_package_test.sh BUILD_FOLDER APPSTREAM_ID WORKBENCH_APPSTREAM_ID
source "$(dirname "$0")/common.sh"
[ -n "$workbench_id" ] ||
    fail "no workbench AppStream id: the build did not include workbench/desktop_files.cmake"

cpack -G DEB -B "$scratch" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; exit 1; }
architecture=$(dpkg --print-architecture)
package="$scratch/velmar-grille_3.0.0.0_${architecture}.deb"
[ -f "$package" ] || { fail "no $(basename "$package") in: $(ls "$scratch")"; exit 1; }

for field in Package:velmar-grille Version:3.0.0.0 Architecture:"$architecture"; do
    value=$(dpkg-deb -f "$package" "${field%%:*}")
    [ "$value" = "${field#*:}" ] || fail "${field%%:*} is '$value', not '${field#*:}'"
done

expected="./usr/bin/velmar-grille
./usr/bin/velmar-grille-cli
./usr/bin/velmar-grille-workbench
./usr/share/applications/velmar-grille-workbench.desktop
./usr/share/applications/velmar-grille.desktop
./usr/share/bash-completion/completions/velmar-grille-cli
./usr/share/doc/velmar-grille/changelog.gz
./usr/share/doc/velmar-grille/copyright
./usr/share/man/man1/velmar-grille-cli.1.gz
./usr/share/man/man1/velmar-grille-workbench.1.gz
./usr/share/man/man1/velmar-grille.1.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/metainfo/$workbench_id.metainfo.xml"
# Both programs with a window bring their icon at every hicolor size.
for icon in velmar-grille velmar-grille-workbench; do
    for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
        expected+=$'\n'"./usr/share/icons/hicolor/$size/apps/$icon.png"
    done
    expected+=$'\n'"./usr/share/icons/hicolor/scalable/apps/$icon.svg"
done
# Each language of the solver's list brings its table and its word file.
while read -r code; do
    expected+=$'\n'"./usr/share/velmar-grille/languages/$code.vlm"
    expected+=$'\n'"./usr/share/velmar-grille/languages/$code.vlw"
done <"$(dirname "$0")/../../data/languages/languages.txt"
# Files only; the folders follow from them.
actual=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    fail "the file list differs (< expected, > in the package):"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual")
fi

# The programs are executable, and stripped of their symbols.
dpkg-deb -x "$package" "$scratch/tree"
for program in velmar-grille velmar-grille-cli velmar-grille-workbench; do
    mode=$(dpkg-deb -c "$package" | awk -v p="./usr/bin/$program" '$6 == p { print $1 }')
    [ "$mode" = "-rwxr-xr-x" ] || fail "$program has mode '$mode'"
    kind=$(file -b "$scratch/tree/usr/bin/$program")
    [[ $kind == *", stripped"* ]] || fail "$program is not stripped: $kind"
done

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 \
    qt6-qpa-plugins fonts-dejavu-core; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library"
done
# dpkg-shlibdeps gives versions, not bare names.
grep -Eq "libqt6core6 \(>= [0-9.]+\)" <<<"$depends" || fail "libqt6core6 has no version bound"

echo "== lintian"
lintian --fail-on error --display-level ">=info" "$package" 2>&1 |
    grep -v "running with root privileges" | tee "$scratch/lintian.log"
if grep -q '^E:' "$scratch/lintian.log"; then fail "lintian reports errors"; fi

finish "the package" "package $(basename "$package"): file list, dependencies and lintian checked"
