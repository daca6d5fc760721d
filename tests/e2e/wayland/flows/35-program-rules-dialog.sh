# ---- the dialog "Profiles for programs" with the keyboard alone: opened from the main window's
# button menu, a rule made for an app id (profile 3) and following turned on, OK; the tool lists
# them, and that program's window in front puts the keyboard on profile 3. Following is off and
# the window closed again at the end.
wl_rules_dialog=""
find_wl_rules_dialog() {
    wl_rules_dialog=$(swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$app_pid" '
        .. | objects | select(.pid? == $pid and .name? == "Profiles for programs") | .id' |
        head -n 1)
    [ -n "$wl_rules_dialog" ]
}
wl_rules_dialog_closed() { [ -n "$wl_rules_dialog" ] && ! mapped "$wl_rules_dialog"; }
wl_open_rules_dialog() {
    wl_tool rules remove focus-editor >/dev/null 2>&1
    wl_tool rules remove focus-game >/dev/null 2>&1
    swaymsg "[pid=$app_pid] focus" >/dev/null
    click_skin CONTROL_MENU Main.ini "$main_window" || return 1
    sleep 0.5
    # The pointer leaves the menu so that no entry is under it; Up then takes the last entry.
    pointer move 0 767 && sleep 0.3 && keyboard key Up Return || return 1
    wait_for_app 10 find_wl_rules_dialog || { echo "# no dialog \"Profiles for programs\""; return 1; }
}
check "the button menu opens \"Profiles for programs\"" wl_open_rules_dialog

wl_make_rule_in_dialog() {
    sleep 0.3
    # Program, match by Wayland app id (the last kind), profile 3, Set; following on; Enter is OK.
    keyboard key alt+p f o c u s minus e d i t o r alt+b End alt+i End alt+s alt+f &&
        sleep 0.3 && keyboard key Return || return 1
    wait_for_app 10 wl_rules_dialog_closed || { echo "# the dialog stayed open"; return 1; }
    wl_tool rules >"$work/rules.txt" || return 1
    grep -qx 'following: on' "$work/rules.txt" && grep -qx '3 app-id focus-editor' "$work/rules.txt" ||
        { sed 's/^/#   /' "$work/rules.txt"; return 1; }
}
check "a rule made in the dialog with the keyboard alone is stored, with following on" \
    wl_make_rule_in_dialog

wl_dialog_rule_follows() {
    wait_for_app 5 grep -q 'following on$' "$work/tessarin.log" || return 1
    "${as_session_user[@]}" env -i "${session_env[@]}" QT_QPA_PLATFORM=wayland \
        "$bin/focus-editor" >"$work/focus-editor.log" 2>&1 &
    started+=($!)
    wait_until 15 wl_toplevel_mapped focus-editor || { echo "# focus-editor shows no window"; return 1; }
    wl_follows_to focus-editor 3
}
check "the dialog's rule puts the keyboard on profile 3 with that program in front" \
    wl_dialog_rule_follows
check "following off and the window closed" wl_end_following
