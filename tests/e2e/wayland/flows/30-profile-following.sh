# ---- the keyboard's profile follows the program in front, told by the compositor through
# wlr-foreign-toplevel-management: two small windows of two programs (copies of one Qt program
# under two names, each its own app id), a rule for each made with tessarinctl, each brought to
# the front in turn. The program keeps running; following is off again at the end.
wl_tool() {
    timeout 10 "${as_session_user[@]}" env -i "${session_env[@]}" XDG_CONFIG_HOME="$work/config" \
        "$bin/tessarinctl" "$@"
}
wl_focus_programs=(focus-editor focus-game)
wl_keyboard_profile() { kbdctl dump status | od -An -tu1 -j 10 -N1 | tr -d ' '; }
wl_keyboard_profile_is() { [ "$(wl_keyboard_profile)" = "$1" ]; }
# wl_within_ms MS COMMAND...: true as soon as the command is, false once MS milliseconds passed.
wl_within_ms() {
    local deadline=$(($(date +%s%3N) + $1))
    shift
    until "$@"; do
        [ "$(date +%s%3N)" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
wl_toplevel_mapped() { # wl_toplevel_mapped APP-ID
    swaymsg -t get_tree 2>/dev/null | jq -e --arg id "$1" '.. | objects | select(.app_id? == $id)' >/dev/null
}
wl_start_following() {
    local name
    for name in "${wl_focus_programs[@]}"; do
        cp "$bin/tessarin_toplevel_window" "$bin/$name" || return 1
    done
    wl_tool rules add --app-id focus-editor 2 && wl_tool rules add --app-id focus-game 3 &&
        wl_tool rules on || return 1
    wait_for_app 5 grep -q 'following on$' "$work/tessarin.log" ||
        { echo "# the program did not take the rules:"; grep following "$work/tessarin.log" | sed 's/^/#   /'; return 1; }
    for name in "${wl_focus_programs[@]}"; do
        "${as_session_user[@]}" env -i "${session_env[@]}" QT_QPA_PLATFORM=wayland \
            "$bin/$name" >"$work/$name.log" 2>&1 &
        started+=($!)
        wait_until 15 wl_toplevel_mapped "$name" || { echo "# $name shows no window"; return 1; }
    done
}
check "rules for two programs by app id, following on, and their windows open" wl_start_following

wl_follows_to() { # wl_follows_to APP-ID PROFILE
    swaymsg "[app_id=\"$1\"] focus" >/dev/null || return 1
    wl_within_ms 1000 wl_keyboard_profile_is "$(($2 - 1))" ||
        { echo "# the keyboard is on profile $(($(wl_keyboard_profile) + 1)) with $1 in front"; return 1; }
}
check "focus-editor in front puts the keyboard on profile 2 within a second" wl_follows_to focus-editor 2
check "focus-game in front puts the keyboard on profile 3 within a second" wl_follows_to focus-game 3
check "focus-editor again: profile 2" wl_follows_to focus-editor 2

wl_end_following() {
    wl_tool rules off || return 1
    pkill -u "$session_user" -x focus-editor
    pkill -u "$session_user" -x focus-game
    wait_until 10 eval '! wl_toplevel_mapped focus-editor && ! wl_toplevel_mapped focus-game' || return 1
    swaymsg "[pid=$app_pid] focus" >/dev/null
}
check "following off and the two windows closed" wl_end_following
