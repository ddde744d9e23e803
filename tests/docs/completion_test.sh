#!/usr/bin/env bash
# The bash completion offers every command of velmar-grille-cli --help after
# the program's name, every option of each command's --help after the command,
# and the values of the options that take a fixed set.
#   completion_test.sh CLI COMPLETION_FILE
set -uo pipefail
cli=$1
source "$2"
source "$(dirname "$0")/help_texts.sh"
source "$(dirname "$0")/../check_report.sh"

# What completing the last word of the given command line offers. (The greps
# below read all of it: grep -q would stop early and fail the pipe.)
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _velmar_grille_cli
    printf '%s\n' "${COMPREPLY[@]}"
}

general_help=$("$cli" --help)
for command in $(help_commands <<<"$general_help"); do
    offers velmar-grille-cli "" | grep -xF "$command" >/dev/null ||
        fail "no '$command' after velmar-grille-cli"
    while read -r option; do
        offers velmar-grille-cli "$command" - | grep -xF -- "$option" >/dev/null ||
            fail "no $option after 'velmar-grille-cli $command' (from its --help)"
    done < <("$cli" "$command" --help | help_options)
done
while read -r option; do
    offers velmar-grille-cli - | grep -xF -- "$option" >/dev/null ||
        fail "no $option after velmar-grille-cli (from its --help)"
done < <(help_options <<<"$general_help")

# Values: the sizes, and an option's value is not taken for the command.
[ "$(offers velmar-grille-cli encrypt --size 1 | tr '\n' ' ')" = "10 11 12 13 14 15 " ] ||
    fail "--size 1 offers: $(offers velmar-grille-cli encrypt --size 1 | tr '\n' ' ')"
offers velmar-grille-cli --size 5 encrypt --s | grep -xF -- --seed >/dev/null ||
    fail "the value of --size before the command was taken for the command"

# The languages are the program's own: the completion runs the program it completes for,
# found as the shell would find it.
PATH="$(dirname "$cli"):$PATH"
languages=$({ echo auto; "$cli" crack --list-languages | cut -d' ' -f1; } | LC_ALL=C sort |
    tr '\n' ' ')
[ "$languages" != "auto " ] || fail "crack --list-languages lists nothing"
for values in "--notation b:bits" "--to :bits digits numbers" "--turn c:clockwise counterclockwise" \
    "--start :0 1 2 3" "--padding :nulls window x" "--language :${languages% }"; do
    option=${values%% *}
    rest=${values#* }
    prefix=${rest%%:*}
    expected=${rest#*:}
    found=$(offers velmar-grille-cli convert "$option" "$prefix" | LC_ALL=C sort | tr '\n' ' ')
    [ "$found" = "$expected " ] || fail "$option $prefix offers: $found"
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/grille.pdf" "$folder/board.SVG" "$folder/notes.txt"
mkdir "$folder/sheets"
found=$(cd "$folder" && offers velmar-grille-cli print --output "" | LC_ALL=C sort | tr '\n' ' ')
[ "$found" = "board.SVG grille.pdf sheets/ " ] || fail "--output offers: $found"
# language takes its action first, and its texts and model file may be any file.
[ "$(offers velmar-grille-cli language "" | tr '\n' ' ')" = "build list " ] ||
    fail "language offers: $(offers velmar-grille-cli language "" | tr '\n' ' ')"
found=$(cd "$folder" && offers velmar-grille-cli language build --name x "" | LC_ALL=C sort |
    tr '\n' ' ')
[ "$found" = "board.SVG grille.pdf notes.txt sheets " ] || fail "language build offers: $found"

finish "the completion" "completion: every command and option of the help texts offered"
