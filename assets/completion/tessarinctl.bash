# bash completion for tessarinctl. Commands and options are read from the tool's own help,
# so they stay in step with the tool.

_tessarinctl_commands() {
    "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p'
}

_tessarinctl_command_options() {
    "$1" "$2" --help 2>/dev/null | sed -n '1s/^Usage: //p' | grep -o '\[--[a-z-]*\]' | tr -d '[]'
}

_tessarinctl() {
    local cur prev words cword
    _init_completion -n = || return

    local tool=${words[0]} command="" command_index=0 i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --device) ((i++)) ;;
            -*) ;;
            *)
                command=${words[i]}
                command_index=$i
                break
                ;;
        esac
    done

    if [[ -z $command ]]; then
        case $prev in
            --device)
                COMPREPLY=($(compgen -W 'hidraw sim sim:' -- "$cur"))
                [[ $COMPREPLY == sim: ]] && compopt -o nospace
                return
                ;;
        esac
        if [[ $cur == sim:* ]]; then
            cur=${cur#sim:}
            _filedir
            return
        fi
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version --device --json' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_tessarinctl_commands "$tool")" -- "$cur"))
        fi
        return
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--help $(_tessarinctl_command_options "$tool" "$command")" -- "$cur"))
        return
    fi

    # The position among the command's arguments decides what is completed.
    local position=0
    for ((i = command_index + 1; i < cword; i++)); do
        [[ ${words[i]} == -* ]] || ((position++))
    done
    case $command in
        profile) COMPREPLY=($(compgen -W '1 2 3' -- "$cur")) ;;
        import)
            if ((position == 0)); then
                _filedir json
            else
                _filedir fwc
            fi
            ;;
        status | doctor) ;;
        *) _filedir fwc ;;
    esac
} &&
    complete -F _tessarinctl tessarinctl
