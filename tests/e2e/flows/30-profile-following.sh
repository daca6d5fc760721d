# ---- the keyboard's profile follows the program in front: two small windows of two programs
# (copies of one X program under two names), a rule for each made with tessarinctl, each
# brought to the front in turn; with an unapplied edit in the main window nothing switches
following_log=$work/following.log
focus_program_a=$work/focus-editor
focus_program_b=$work/focus-game
focus_window_a=""
focus_window_b=""
keyboard_profile() { kbdctl dump status | od -An -tu1 -j 10 -N1 | tr -d ' '; }
keyboard_profile_is() { [ "$(keyboard_profile)" = "$1" ]; }
# within_ms MS COMMAND...: true as soon as the command is, false once MS milliseconds passed.
within_ms() {
    local deadline=$(($(date +%s%3N) + $1))
    shift
    while true; do
        "$@" && return 0
        [ "$(date +%s%3N)" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
# start_focus_window PROGRAM: starts it and prints its window id.
start_focus_window() {
    "$1" >"$1.out" 2>&1 &
    started+=($!)
    wait_until 10 grep -qs '^window ' "$1.out" || return 1
    sed -n 's/^window //p' "$1.out"
}
start_following() {
    # A program left by an earlier flow ends first: by /Kill, else by its process id.
    if app_alive; then
        timeout 30 "${tessarin[@]}" /Kill >/dev/null 2>&1
        wait_until 15 app_ended || { kill "$app_pid"; wait_until 5 app_ended || kill -9 "$app_pid"; }
        wait "$app_pid" 2>/dev/null
    fi
    [ -x "$bin/tessarin_focus_window" ] || { echo "# $bin/tessarin_focus_window is not built"; return 1; }
    cp "$bin/tessarin_focus_window" "$focus_program_a" &&
        cp "$bin/tessarin_focus_window" "$focus_program_b" || return 1
    # A keyboard left unplugged or with faults by an earlier flow is put right first.
    kbdctl fault clear >/dev/null 2>&1
    kbdctl plug >/dev/null 2>&1
    wait_until 10 eval 'tool profile 1 >/dev/null 2>&1' ||
        { echo "# the keyboard does not take profile 1"; return 1; }
    # One rule by the executable's path, one by the window class; following is off until on.
    tool rules add "$focus_program_a" 2 && tool rules add --class FOCUS-GAME 3 && tool rules on ||
        return 1
    "${tessarin[@]}" /Start >"$following_log" 2>&1 &
    app_pid=$!
    started+=("$app_pid")
    wait_for_app 20 grep -q 'following available$' "$following_log" &&
        wait_for_app 20 grep -q 'ready$' "$following_log" ||
        { sed 's/^/#   /' "$following_log" | tail -n 5; return 1; }
    focus_window_a=$(start_focus_window "$focus_program_a") &&
        focus_window_b=$(start_focus_window "$focus_program_b") &&
        [ -n "$focus_window_a" ] && [ -n "$focus_window_b" ]
}
check "the program starts with rules for two programs and following on" start_following

# activate WINDOW: brings it to the front through the window manager (_NET_ACTIVE_WINDOW).
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1; }
follows_to() { # follows_to WINDOW STATUS-BYTE
    activate "$1" || { echo "# $1 could not be activated"; return 1; }
    within_ms 1000 keyboard_profile_is "$2" ||
        { echo "# the keyboard's profile byte is $(keyboard_profile), not $2"; tail -n 5 "$following_log" | sed 's/^/#   /'; return 1; }
}
check "the first program in front switches the keyboard to profile 2 within a second" \
    follows_to "$focus_window_a" 1
check "the second program in front switches the keyboard to profile 3 within a second" \
    follows_to "$focus_window_b" 2
check "back to the first program, profile 2 again" follows_to "$focus_window_a" 1

# An unapplied edit in the main window: A gets C in the key dialog, without Apply.
unapplied_edit_keeps_profile() {
    activate "$focus_window_b" && within_ms 1000 keyboard_profile_is 2 || return 1
    timeout 30 "${tessarin[@]}" >/dev/null 2>&1
    main_window=""
    wait_for_app 15 find_main_window || { echo "# the main window did not open"; return 1; }
    click_skin KEY_01E Main.ini "$main_window" || return 1
    key_dialog=""
    wait_for_app 10 find_key_dialog || { echo "# no key dialog"; return 1; }
    focus_key_dialog
    xdotool key c
    sleep 0.5
    click_skin CONTROL_OK Composite.ini "$key_dialog" || return 1
    wait_for_app 10 key_dialog_closed || return 1
    local switches
    switches=$(grep -c 'following switch' "$following_log")
    activate "$focus_window_a" || return 1
    # Nothing to wait for: the 300 ms pass three times over and the profile must not move.
    sleep 1
    keyboard_profile_is 2 || { echo "# the keyboard switched to byte $(keyboard_profile)"; return 1; }
    [ "$(grep -c 'following switch' "$following_log")" = "$switches" ]
}
check "with an unapplied edit in the main window the keyboard stays on its profile" \
    unapplied_edit_keeps_profile
end_following() {
    timeout 30 "${tessarin[@]}" /Kill >/dev/null 2>&1
    wait_until 15 app_ended
}
check "/Kill ends it" end_following
