# bash completion for velmar-grille-cli: its commands, each command's options,
# and the values they take (sizes, sides, centre rules, notations, directions, start positions,
# paddings, languages, the files print writes). Needs nothing of the
# bash-completion package.
# The languages come from the program itself (crack --list-languages), so that a
# language added to the solver is offered without a change here; "auto", crack's default,
# tells the language from the cryptogram.

_velmar_grille_cli() {
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="encrypt decrypt check convert crib crack print language"
    local general="--help --help-all --version -h -v"

    # The command is the first word after the program that is not an option
    # or an option's value.
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --size | --side | --centre | --seed | --key | --notation | --to | --turn | --start | --plaintext | \
                --limit | --language | --threads | --time-limit | --crib | --output | --cell | \
                --cryptogram | --padding | --language-file | --name | --alphabet) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    # language takes an action, the word after it.
    local action=""
    if [[ $command == language ]]; then
        for ((i++; i < COMP_CWORD; i++)); do
            case ${COMP_WORDS[i]} in
                --name | --alphabet | --output) ((i++)) ;;
                -*) ;;
                *) action=${COMP_WORDS[i]}; break ;;
            esac
        done
    fi

    case $previous in
        --size)
            local sizes="2 3 4 5 6 7 8 9 10 11 12 13 14 15"
            [[ $command == crib || $command == crack ]] && sizes="1 $sizes"
            COMPREPLY=($(compgen -W "$sizes" -- "$current"))
            return ;;
        --side)
            COMPREPLY=($(compgen -W "$(seq -s ' ' 2 30)" -- "$current"))
            return ;;
        --centre)
            COMPREPLY=($(compgen -W "first last" -- "$current"))
            return ;;
        --notation | --to)
            COMPREPLY=($(compgen -W "bits numbers digits" -- "$current"))
            return ;;
        --turn)
            COMPREPLY=($(compgen -W "clockwise counterclockwise" -- "$current"))
            return ;;
        --start)
            COMPREPLY=($(compgen -W "0 1 2 3" -- "$current"))
            return ;;
        --padding)
            COMPREPLY=($(compgen -W "nulls x window" -- "$current"))
            return ;;
        --language)
            local languages
            languages=$("${COMP_WORDS[0]}" crack --list-languages 2>/dev/null | cut -d' ' -f1)
            COMPREPLY=($(compgen -W "auto $languages" -- "$current"))
            return ;;
        --language-file)
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$current"))
            compopt -o filenames 2>/dev/null
            return ;;
        --cell)
            COMPREPLY=($(compgen -W "5 7.5 10 15 20" -- "$current"))
            return ;;
        --output)
            if [[ $command == language ]]; then
                local IFS=$'\n'
                COMPREPLY=($(compgen -f -- "$current"))
                compopt -o filenames 2>/dev/null
                return
            fi
            # Folders to go on, and the two kinds of file print writes.
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -S / -- "$current")
                $(compgen -f -X '!*.[pP][dD][fF]' -- "$current")
                $(compgen -f -X '!*.[sS][vV][gG]' -- "$current"))
            compopt -o nospace -o filenames 2>/dev/null
            return ;;
        --seed | --key | --plaintext | --limit | --threads | --time-limit | --crib | --cryptogram | \
            --name | --alphabet)
            return ;;
    esac

    local convention="--turn --start --reverse"
    local options
    case $command in
        encrypt)
            options="--size --side --key --notation $convention --centre --no-centre --letters
                --padding --seed --json" ;;
        decrypt) options="--key --notation --side $convention --centre --json" ;;
        check) options="--key --notation --side --turn --centre --plaintext --json" ;;
        convert) options="--key --notation --side --to --start --turn --centre --json" ;;
        crib) options="--plaintext --turn --reverse --size --side --centre --limit --json" ;;
        crack)
            options="--language --language-file --turn --reverse --auto --size --side --centre
                --threads
                --time-limit --seed --crib --json --list-languages" ;;
        language)
            case $action in
                build)
                    if [[ $current != -* ]]; then
                        # The texts to count.
                        local IFS=$'\n'
                        COMPREPLY=($(compgen -f -- "$current"))
                        compopt -o filenames 2>/dev/null
                        return
                    fi
                    options="--name --alphabet --output" ;;
                list) options="" ;;
                *)
                    if [[ $current != -* ]]; then
                        COMPREPLY=($(compgen -W "build list" -- "$current"))
                        return
                    fi
                    options="--name --alphabet --output" ;;
            esac ;;
        print)
            options="--key --notation --side --turn --start --centre --output --cell
                --cryptogram" ;;
        "")
            if [[ $current != -* ]]; then
                COMPREPLY=($(compgen -W "$commands" -- "$current"))
                return
            fi
            options="--size --side --centre --no-centre --seed --key --notation --to
                $convention --plaintext --limit --json
                --language --language-file --auto --threads --time-limit --crib --output --cell
                --cryptogram --list-languages --letters --padding --name --alphabet" ;;
        *) return ;;
    esac
    [[ $current == -* ]] && COMPREPLY=($(compgen -W "$options $general" -- "$current"))
}

complete -F _velmar_grille_cli velmar-grille-cli
