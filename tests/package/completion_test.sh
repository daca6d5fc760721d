#!/usr/bin/env bash
# The bash completion of tessarinctl against the built tool: commands from its help, a
# command's options, .fwc files and folders. Usage: completion_test.sh COMPLETION TOOL
set -u
completion=$1
tool=$2
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && mkdir folder && touch a.fwc b.json c.txt

failed=0
# expect "WORDS..." "EXPECTED COMPLETIONS (sorted, space-separated)"
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_WORDS[0]=$tool
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _tessarinctl
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" = "$2" ]; then
        echo "ok - '$1' -> $got"
    else
        echo "not ok - '$1': expected '$2', got '$got'"
        failed=1
    fi
}

expect "tessarinctl st" "status"
expect "tessarinctl d" "doctor"
expect "tessarinctl --device s" "sim sim:"
expect "tessarinctl --device sim pro" "profile"
expect "tessarinctl status --" "--help --json"
expect "tessarinctl profile " "1 2 3"
expect "tessarinctl check " "a.fwc folder"
expect "tessarinctl import " "b.json folder"
expect "tessarinctl import b.json " "a.fwc folder"
exit $failed
