# bash completion for tessarinctl. Commands and options are read from the tool's own help,
# so they stay in step with the tool.

_tessarinctl_commands() {
    "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p'
}

_tessarinctl_command_options() {
    "$1" "$2" --help 2>/dev/null | sed -n '1s/^Usage: //p' | grep -o '\[--[a-z-]*\]' | tr -d '[]'
}

# Folders, and files ending in one of the extensions given.
_tessarinctl_files() {
    local cur=$1 extension
    shift
    local IFS=$'\n'
    COMPREPLY=($(compgen -d -- "$cur"))
    for extension in "$@"; do
        COMPREPLY+=($(compgen -f -X "!*.$extension" -- "$cur"))
    done
    compopt -o filenames 2>/dev/null
}

_tessarinctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local tool=${COMP_WORDS[0]} command="" command_index=0 i
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --device) ((i++)) ;;
            -*) ;;
            *)
                command=${COMP_WORDS[i]}
                command_index=$i
                break
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $prev == --device ]]; then
            COMPREPLY=($(compgen -W 'hidraw sim sim:' -- "$cur"))
        elif [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version --device --json' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_tessarinctl_commands "$tool")" -- "$cur"))
        fi
        return 0
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--help $(_tessarinctl_command_options "$tool" "$command")" -- "$cur"))
        return 0
    fi

    # The position among the command's arguments decides what is completed.
    local position=0
    for ((i = command_index + 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -* ]] || ((position++))
    done
    case $command in
        profile) COMPREPLY=($(compgen -W '1 2 3' -- "$cur")) ;;
        import)
            if ((position == 0)); then
                _tessarinctl_files "$cur" json
            else
                _tessarinctl_files "$cur" fwc
            fi
            ;;
        new | check | show | export | backup | restore | apply) _tessarinctl_files "$cur" fwc ;;
        *) ;;
    esac
    return 0
}

complete -F _tessarinctl tessarinctl
