# ---- the dialog "Profiles for programs", used with the keyboard alone: opened from the main
# window's button menu, a rule made (the window class of the first focus program, profile 3),
# following turned on, OK; the tool then lists the rule and following on, and that program in
# front puts the keyboard on profile 3. Opened again from the tray menu, the rule is removed and
# following turned off. Starts its own program and ends it with /Kill.
rules_dialog_log=$work/rules-dialog.log
rules_dialog=""
find_rules_dialog() {
    rules_dialog=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Profiles for programs$' 2>/dev/null |
        head -n 1)
    [ -n "$rules_dialog" ]
}
rules_dialog_closed() { [ -n "$rules_dialog" ] && ! viewable "$rules_dialog"; }
open_rules_dialog() {
    tool rules off >/dev/null && tool rules remove "$focus_program_a" >/dev/null &&
        tool rules remove FOCUS-GAME >/dev/null || { echo "# the earlier rules could not be cleared"; return 1; }
    tool profile 1 >/dev/null || return 1
    "${tessarin[@]}" >"$rules_dialog_log" 2>&1 &
    app_pid=$!
    started+=("$app_pid")
    main_window=""
    wait_for_app 20 find_main_window || return 1
    # The edit the previous flow left unapplied is offered at start: Yes writes it.
    question=""
    if wait_for_app 3 find_question; then
        answer_question_yes || return 1
    fi
    click_skin CONTROL_MENU Main.ini "$main_window" || return 1
    popup_menu=""
    wait_for_app 5 find_popup_menu || { echo "# the button menu did not open"; return 1; }
    # The pointer leaves the menu so that no entry is under it; Up then takes the last entry.
    xdotool mousemove 5 760 && sleep 0.3 && xdotool key Up Return
    wait_for_app 10 find_rules_dialog || { echo "# no dialog \"Profiles for programs\""; return 1; }
}
check "the button menu opens \"Profiles for programs\"" open_rules_dialog

make_rule_in_dialog() {
    activate "$rules_dialog"
    sleep 0.3
    # Program, match by window class, profile 3, Set; following on; Enter is OK.
    xdotool key alt+p && xdotool type --delay 20 "$(basename "$focus_program_a")" &&
        xdotool key alt+b Home Down alt+i End alt+s alt+f && sleep 0.3 && xdotool key Return ||
        return 1
    wait_for_app 10 rules_dialog_closed || { echo "# the dialog stayed open"; return 1; }
    tool rules >"$work/rules.txt" || return 1
    grep -qx 'following: on' "$work/rules.txt" &&
        grep -qx "3 class $(basename "$focus_program_a")" "$work/rules.txt" ||
        { sed 's/^/#   /' "$work/rules.txt"; return 1; }
}
check "a rule made in the dialog with the keyboard alone is stored, with following on" make_rule_in_dialog

dialog_rule_follows() {
    wait_for_app 5 grep -q 'following on$' "$rules_dialog_log" || return 1
    activate "$focus_window_a" || return 1
    within_ms 1000 keyboard_profile_is 2 ||
        { echo "# the keyboard's profile byte is $(keyboard_profile), not 2"; return 1; }
}
check "the dialog's rule puts the keyboard on profile 3 with that program in front" dialog_rule_follows

# The tray menu's second entry (open, Profiles for programs, About, ...) opens it again; the
# rule chosen in the list is removed and following turned off.
remove_rule_in_dialog() {
    rules_dialog=""
    tray_icon=""
    menu_window=""
    wait_for_app 10 find_tray_icon || { echo "# no tray icon"; return 1; }
    open_tray_menu || { echo "# the tray menu did not open"; return 1; }
    xdotool mousemove 5 760 && sleep 0.3 && xdotool key Down Down Return || return 1
    wait_for_app 10 find_rules_dialog || { echo "# no dialog \"Profiles for programs\""; return 1; }
    activate "$rules_dialog"
    sleep 0.3
    # Following off; Tab to the list, its first rule, Remove; Enter is OK.
    xdotool key alt+f Tab Home alt+r && sleep 0.3 && xdotool key Return || return 1
    wait_for_app 10 rules_dialog_closed || { echo "# the dialog stayed open"; return 1; }
    tool rules >"$work/rules.txt" || return 1
    grep -qx 'following: off' "$work/rules.txt" && ! grep -q 'focus-editor' "$work/rules.txt" ||
        { sed 's/^/#   /' "$work/rules.txt"; return 1; }
}
check "from the tray menu, the rule is removed and following turned off in the dialog" \
    remove_rule_in_dialog

end_rules_dialog() {
    tool rules off >/dev/null
    timeout 30 "${tessarin[@]}" /Kill >/dev/null 2>&1
    wait_until 15 app_ended
}
check "/Kill ends it" end_rules_dialog
