# Shared by the desktop end-to-end runs (X11 and Wayland): counted checks, waiting for a
# condition, the skin's control places and the keyboard's memory read back. The caller sets
# bin (the program folder), app_pid, and passed and failed (both 0 at the start).
# shellcheck shell=bash

check() { # check DESCRIPTION COMMAND...: one line, counted
    local description=$1
    shift
    if "$@"; then
        echo "ok - $description"
        passed=$((passed + 1))
    else
        echo "not ok - $description"
        failed=$((failed + 1))
    fi
}

# wait_until SECONDS COMMAND...: true as soon as the command is, false after the time.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while true; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

app_alive() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }
# wait_for_app SECONDS COMMAND...: as wait_until, but gives up at once when the program is gone.
wait_for_app() {
    local deadline=$((SECONDS + $1))
    shift
    while app_alive; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
    return 1
}

# skin_rect KEY [FILE]: "x y width height" of the key in a skin file (default the main
# window's).
skin_rect() {
    tr -d '\r' <"$bin/Skins/${2:-Main.ini}" | awk -F= -v key="$1" '
        /^\[/ { inside = ($0 == "[BUTTONINFO]"); next }
        inside { name = $1; gsub(/[ \t]/, "", name); if (name == key) { print $2; exit } }' |
        tr ',' ' '
}

# records FILE: the key table dump as one "class sub-class code" line a key position.
records() { od -An -v -tu1 -w3 "$1" | awk 'NF == 3 { print $1, $2, $3 }'; }
# changed_records BEFORE AFTER: "position: old -> new" for each position that differs.
changed_records() {
    paste -d'|' <(records "$1") <(records "$2") |
        awk -F'|' '$1 != $2 { print NR - 1 ": " $1 " -> " $2 }'
}

u16_at() { od -An -tu2 -j "$2" -N 2 --endian=little "$1" | tr -d ' '; }
u8_at() { od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
new_macro_prefix() {
    tr -d '\r' <"$bin/Lang0409.ini" | sed -n 's/^MACRO_NEW_PREFIX=//p' | head -n 1 |
        sed 's/^"\(.*\)"$/\1/'
}
check_macro_area() {
    local area=$1 count record actions name_length name
    [ "$(u16_at "$area" 0)" = 21930 ] || return 1 # 0x55AA
    count=$(u16_at "$area" 4)
    [ "$count" = 1 ] || { echo "# macros in the keyboard: $count"; return 1; }
    record=$(u16_at "$area" 16)
    actions=$(u16_at "$area" "$record")
    name_length=$(u8_at "$area" $((record + 3)))
    name=$(dd if="$area" bs=1 skip=$((record + 4 + 4 * actions)) count=$((2 * name_length)) \
        2>/dev/null | iconv -f UTF-16LE -t UTF-8)
    echo "# recorded macro \"$name\" with $actions actions"
    [ "$actions" -ge 6 ] && [ "$name" = "$(new_macro_prefix)1" ]
}
