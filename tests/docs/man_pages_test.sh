#!/usr/bin/env bash
# Every program's manual page renders without a warning, and the command-line page names
# every command and every option that the program's --help texts show.
#   man_pages_test.sh CLI MAN_FOLDER
set -uo pipefail
cli=$1
pages=$2
source "$(dirname "$0")/../check_report.sh"
source "$(dirname "$0")/help_texts.sh"

# Each program has its page; a page missing would not be rendered below.
for program in velmar-grille velmar-grille-cli velmar-grille-workbench; do
    [ -f "$pages/$program.1" ] || fail "no manual page $program.1"
done
for page in "$pages"/*.1; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
done

# The page's words as a reader sees them: roff's escaped dashes as dashes,
# font changes gone.
cli_page="$pages/velmar-grille-cli.1"
page_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\f(\(..\)//g' "$cli_page")

check_options() {
    local help_call=$1 help_text=$2 option
    while read -r option; do
        [ -n "$option" ] || continue
        grep -Eq -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" <<<"$page_text" ||
            fail "$(basename "$cli_page") lacks $option (in '$help_call')"
    done < <(help_options <<<"$help_text")
}

general_help=$("$cli" --help) || fail "'velmar-grille-cli --help' failed"
check_options "velmar-grille-cli --help" "$general_help"
commands=$(help_commands <<<"$general_help")
[ -n "$commands" ] || fail "no commands found under 'Commands:' in 'velmar-grille-cli --help'"
for command in $commands; do
    grep -q -- "velmar-grille-cli $command" <<<"$page_text" ||
        fail "$(basename "$cli_page") has no synopsis line for '$command'"
    command_help=$("$cli" "$command" --help) || fail "'velmar-grille-cli $command --help' failed"
    check_options "velmar-grille-cli $command --help" "$command_help"
done

# The synopsis of each command is the one the general help derives from its options.
synopsis_text=$(MANWIDTH=1000 LC_ALL=C.UTF-8 man -E UTF-8 -l "$cli_page" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | tr -s ' \n' '  ')
while read -r synopsis; do
    grep -qF -- "velmar-grille-cli $synopsis " <<<"$synopsis_text " ||
        fail "$(basename "$cli_page") lacks the synopsis 'velmar-grille-cli $synopsis'"
done < <(sed -n '/^Commands:/,/^$/p' <<<"$general_help" | sed -n 's/^  \([a-z].*\)$/\1/p')

# Every language crack reads is named where the page speaks of --language.
while read -r code name; do
    grep -qw -- "$code" <<<"$page_text" || fail "$(basename "$cli_page") lacks the language $code"
    grep -qw -- "$name" <<<"$page_text" || fail "$(basename "$cli_page") lacks $name"
done < <("$cli" crack --list-languages)

finish "the manual pages" "manual pages: rendered without warnings; commands checked: $(echo $commands)"
