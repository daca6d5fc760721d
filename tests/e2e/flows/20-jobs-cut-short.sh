# ---- the window's jobs cut short: the key dialog open, Apply running, a restore from the button
# menu and a lighting write, each met by an unplug, by a keyboard that stops answering and by
# garbage answers. Each job ends with a clear message (beside the tray icon where the unplug
# hides the window, else a box), shows no failure as success, keeps the unapplied edits, and
# after the replug or the fault's end they reach the keyboard with nothing restarted.
# Starts an instance of its own (ending a running one with /Kill) and ends it with /Kill: the
# next file finds no program running.

jobs_log=$work/jobs.log
jobs_mark=0
jobs_set_mark() { jobs_mark=$(wc -l <"$jobs_log"); }
# jobs_traced PATTERN: a line of the trace since the mark is "tessarin: PATTERN" (extended).
jobs_traced() { tail -n +$((jobs_mark + 1)) "$jobs_log" | grep -qxE "tessarin: $1"; }
jobs_told() { tail -n +$((jobs_mark + 1)) "$jobs_log" | grep -E 'message' | sed 's/^/#   told: /'; }
jobs_profile() { kbdctl dump status | od -An -tu1 -j 10 -N1 | tr -d ' '; }
jobs_usage_position() { # the position of a keyboard usage in the keyboard's tables
    kbdctl dump defaults | od -An -v -tu1 -w3 |
        awk -v usage="$1" 'NF == 3 && $1 == 2 && $2 == 2 && $3 == usage { print NR - 1; exit }'
}

jobs_start() {
    if app_alive; then
        timeout 30 "${tessarin[@]}" /Kill >/dev/null 2>&1
        wait_until 15 app_ended
    fi
    kbdctl fault clear && kbdctl plug >/dev/null 2>&1
    "${tessarin[@]}" >"$jobs_log" 2>&1 &
    app_pid=$!
    started+=("$app_pid")
    wait_for_app 20 grep -q 'window shown$' "$jobs_log" && main_window="" &&
        wait_for_app 10 find_main_window && find_q_position &&
        jobs_profile=$(jobs_profile) && a_position=$(jobs_usage_position 4) && [ -n "$a_position" ]
}
check "the jobs flows start their own program with the keyboard present" jobs_start

# Without a notification service the tray's notification is a balloon of the program's own, a
# tooltip window, which a click closes.
jobs_balloon=""
find_balloon() {
    local window
    for window in $(program_windows); do
        if viewable "$window" && xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP &&
            [ "$(window_field "$window" Width)" -ge 200 ] 2>/dev/null; then
            jobs_balloon=$window
            return 0
        fi
    done
    return 1
}
balloon_gone() { ! viewable "$jobs_balloon"; }
close_balloon() {
    jobs_balloon=""
    wait_for_app 5 find_balloon || { echo "# no notification beside the tray icon"; return 1; }
    xdotool mousemove --window "$jobs_balloon" 20 20 click 1
    wait_for_app 5 balloon_gone || { echo "# the notification stayed"; return 1; }
}
# The unplug hid the window and told it beside the tray icon (KEY), with no box.
jobs_told_in_tray() {
    wait_for_app 20 jobs_traced "tray message $1" || { echo "# not told in the tray:"; jobs_told; return 1; }
    close_balloon || return 1
    wait_for_app 10 main_window_hidden || { echo "# the window did not hide"; return 1; }
    ! jobs_traced 'message .*' || { echo "# a box as well:"; jobs_told; return 1; }
}
# After the replug the window, shown again by a second start, asks about the kept edits; Yes
# writes them.
jobs_replug_and_write() {
    jobs_set_mark
    kbdctl plug || return 1
    wait_for_app 15 jobs_traced 'tray icon 141' || { echo "# the replug was not seen"; return 1; }
    jobs_show_again || return 1
    wait_for_app 10 jobs_traced 'message MAIN_PROMPT_UNAPPLIED(_ALL)?' ||
        { echo "# the kept edits were not offered"; jobs_told; return 1; }
    answer_question_yes || { echo "# the question could not be answered"; show_windows; return 1; }
}
# A second start shows the window again; a start that finds the program still busy with the
# arrival is made once more.
jobs_show_again() {
    local start
    main_window=""
    for start in 1 2; do
        timeout 30 "${tessarin[@]}" >>"$work/second.log" 2>&1 || return 1
        wait_for_app 10 find_main_window && return 0
        echo "# no window after second start $start"
    done
    show_windows
    tail -n 5 "$work/second.log" | sed 's/^/# second start: /'
    command -v gdb >/dev/null && timeout 60 gdb -p "$app_pid" -batch -ex 'thread 1' -ex 'bt 30' \
        2>/dev/null | grep '^#' | cut -c1-160 | sed 's/^/# /'
    return 1
}
# The program's viewable windows, for a failed check.
show_windows() {
    local window
    for window in $(program_windows); do
        viewable "$window" && echo "# window $window $(window_field "$window" Width)x$(window_field "$window" Height)"
    done
}
# An OK box closed by a click on its button (at its lower right).
jobs_close_box() {
    question=""
    wait_for_app 10 find_question || return 1
    xdotool mousemove --window "$question" $(($(window_field "$question" Width) - 45)) \
        $(($(window_field "$question" Height) - 20)) click 1
    wait_for_app 5 eval '! viewable "$question"'
}
# A box with KEY within 20 s of the mark while the window stays, closed.
jobs_told_in_box() {
    wait_for_app 20 jobs_traced "message $1" || { echo "# no box $1 within 20 s:"; jobs_told; return 1; }
    ! jobs_traced 'tray message .*' || { echo "# told in the tray as well"; return 1; }
    jobs_close_box || { echo "# the box could not be closed"; return 1; }
    viewable "$main_window" || { echo "# the window hid"; return 1; }
}

# Key dialog: Q gets J, confirmed; the dialog open again for A with X typed, then the unplug.
dialog_cut_by_unplug() {
    local q_before a_before
    q_before=$(key_record "$jobs_profile" "$q_position")
    a_before=$(key_record "$jobs_profile" "$a_position")
    [ "$q_before" != "2 2 13" ] || { echo "# Q holds J already"; return 1; }
    edit_q j || { echo "# Q could not be edited"; return 1; }
    click_skin KEY_01E Main.ini "$main_window" || return 1
    key_dialog=""
    wait_for_app 10 find_key_dialog || { echo "# no key dialog for A"; return 1; }
    focus_key_dialog
    xdotool key x
    sleep 0.3
    jobs_set_mark
    kbdctl unplug || return 1
    jobs_told_in_tray MAIN_TRAY_KEY_DIALOG_CUT || return 1
    key_dialog_closed || { echo "# the key dialog stayed open"; return 1; }
    key_record_is "$jobs_profile" "$q_position" "$q_before" || { echo "# Q written at the unplug"; return 1; }
    jobs_replug_and_write || return 1
    wait_for_app 15 key_record_is "$jobs_profile" "$q_position" "2 2 13" ||
        { echo "# Q holds $(key_record "$jobs_profile" "$q_position")"; return 1; }
    key_record_is "$jobs_profile" "$a_position" "$a_before" ||
        { echo "# A holds $(key_record "$jobs_profile" "$a_position"): the unconfirmed page was written"; return 1; }
}
check "an unplug while the key dialog is open closes it, is told in the tray, and the confirmed edit is written after the replug" \
    dialog_cut_by_unplug

# Apply: Q gets K; the keyboard goes after three reports of the Apply (busy frames running).
apply_cut_by_unplug() {
    edit_q k || { echo "# Q could not be edited"; return 1; }
    kbdctl fault unplug-after 3 || return 1
    jobs_set_mark
    click_skin CONTROL2_APPLY Main.ini "$main_window" || return 1
    jobs_told_in_tray MAIN_TRAY_APPLY_CUT || return 1
    key_record_is "$jobs_profile" "$q_position" "2 2 13" ||
        { echo "# Q holds $(key_record "$jobs_profile" "$q_position") after the cut Apply"; return 1; }
    kbdctl fault clear
    jobs_replug_and_write || return 1
    wait_for_app 15 key_record_is "$jobs_profile" "$q_position" "2 2 14" ||
        { echo "# Q holds $(key_record "$jobs_profile" "$q_position")"; return 1; }
}
check "an unplug during Apply is told in the tray, and the edit is written after the replug" \
    apply_cut_by_unplug

# Restore: a new profile file (Q back to Q) chosen from the button menu; the keyboard goes after
# twenty reports of the restore.
file_dialog=""
find_file_dialog() {
    local window
    for window in $(program_windows); do
        if [ "$window" != "$main_window" ] && [ "$window" != "$tray_icon" ] &&
            viewable "$window" && ! inside_tray "$window" &&
            [ "$(window_field "$window" Height)" -ge 300 ] 2>/dev/null &&
            [ "$(window_field "$window" Width)" -lt 900 ] 2>/dev/null; then
            file_dialog=$window
            return 0
        fi
    done
    return 1
}
# The button menu: a small viewable window of the program, neither the tray icon nor a box.
popup_menu=""
find_popup_menu() {
    local window
    for window in $(program_windows); do
        if [ "$window" != "$main_window" ] && [ "$window" != "$tray_icon" ] &&
            viewable "$window" && ! inside_tray "$window" &&
            [ "$(window_field "$window" Width)" -lt 400 ] 2>/dev/null &&
            [ "$(window_field "$window" Height)" -lt 80 ] 2>/dev/null; then
            popup_menu=$window
            return 0
        fi
    done
    return 1
}
# restore_from FILE: the button menu's restore with the file typed into the file dialog.
restore_from() {
    click_skin CONTROL_MENU Main.ini "$main_window" || return 1
    wait_for_app 5 find_popup_menu || { echo "# the button menu did not open"; show_windows; return 1; }
    xdotool key Down Return
    file_dialog=""
    wait_for_app 10 find_file_dialog || { echo "# no file dialog"; show_windows; return 1; }
    xdotool windowactivate --sync "$file_dialog" >/dev/null 2>&1
    sleep 0.3
    xdotool type --delay 10 "$1"
    jobs_set_mark
    xdotool key Return
}
restore_cut_by_unplug() {
    tool new "$work/jobs-default.fwc" >/dev/null || return 1
    kbdctl fault unplug-after 20 || return 1
    restore_from "$work/jobs-default.fwc" || return 1
    jobs_told_in_tray MAIN_TRAY_RESTORE_CUT || return 1
    kbdctl fault clear
    jobs_replug_and_write || return 1
    wait_for_app 15 key_record_is "$jobs_profile" "$q_position" "2 2 20" ||
        { echo "# Q holds $(key_record "$jobs_profile" "$q_position")"; return 1; }
}
check "an unplug during a restore from the button menu is told, and the restore is written after the replug" \
    restore_cut_by_unplug

# Lighting: a report-rate button other than the current one; the keyboard goes after the
# session's first report.
rate_offset() { echo $((jobs_profile * 42 + 15)); }
other_rate_button() { echo "FUNC_REPORT$((($(settings_byte "$(rate_offset)") + 1) % 4 + 1))"; }
lighting_cut_by_unplug() {
    local before button
    before=$(settings_byte "$(rate_offset)")
    button=$(other_rate_button)
    kbdctl fault unplug-after 1 || return 1
    jobs_set_mark
    click_skin_control "$button" || return 1
    jobs_told_in_tray MAIN_TRAY_LIGHTING_CUT || return 1
    kbdctl fault clear
    jobs_set_mark
    kbdctl plug || return 1
    wait_for_app 15 jobs_traced 'tray icon 141' || { echo "# the replug was not seen"; return 1; }
    settings_byte_is "$(rate_offset)" "$before" || { echo "# the rate changed at the unplug"; return 1; }
    jobs_show_again || return 1
    click_skin_control "$button" || return 1
    wait_for_app 10 settings_byte_is "$(rate_offset)" "$((${button#FUNC_REPORT} - 1))" ||
        { echo "# the rate is $(settings_byte "$(rate_offset)") after the replug"; return 1; }
}
check "an unplug during a lighting write is told in the tray, and the write works after the replug" \
    lighting_cut_by_unplug

# A keyboard that stops answering (its answers dropped) and one that answers garbage (another
# command echoed), each met by the key dialog with Apply, a restore and a lighting write. Each
# fails with a box within 20 s while the window stays, the keyboard keeps what it held, and once
# the fault ends Apply (still offered) writes what was kept.
apply_writes() { # apply_writes RECORD: Apply puts the record at Q's position
    click_skin CONTROL2_APPLY Main.ini "$main_window" || return 1
    wait_for_app 15 key_record_is "$jobs_profile" "$q_position" "$1" ||
        { echo "# Q holds $(key_record "$jobs_profile" "$q_position") after the fault"; return 1; }
}
faulty_jobs() { # faulty_jobs FAULT LETTER USAGE
    local fault="$1 1000000" letter=$2 usage=$3 before button
    # The key dialog open when the fault comes; its confirmed edit, then Apply.
    click_skin KEY_010 Main.ini "$main_window" || return 1
    key_dialog=""
    wait_for_app 10 find_key_dialog || { echo "# no key dialog"; return 1; }
    kbdctl fault $fault || return 1
    focus_key_dialog
    xdotool key "$letter"
    sleep 0.3
    click_skin CONTROL_OK Composite.ini "$key_dialog" || return 1
    wait_for_app 10 key_dialog_closed || { echo "# the key dialog stayed open"; return 1; }
    before=$(key_record "$jobs_profile" "$q_position")
    jobs_set_mark
    click_skin CONTROL2_APPLY Main.ini "$main_window" || return 1
    jobs_told_in_box MAIN_PROMPT_APPLY_FAILED || return 1
    key_record_is "$jobs_profile" "$q_position" "$before" || { echo "# Q changed"; return 1; }
    kbdctl fault clear && apply_writes "2 2 $usage" || return 1
    # A restore from the button menu (Q back to Q).
    [ -f "$work/jobs-default.fwc" ] || tool new "$work/jobs-default.fwc" >/dev/null || return 1
    kbdctl fault $fault || return 1
    restore_from "$work/jobs-default.fwc" || return 1
    jobs_told_in_box MAIN_PROMPT_APPLY_FAILED || return 1
    key_record_is "$jobs_profile" "$q_position" "2 2 $usage" || { echo "# Q changed by the restore"; return 1; }
    kbdctl fault clear && apply_writes "2 2 20" || return 1
    # A lighting write.
    before=$(settings_byte "$(rate_offset)")
    button=$(other_rate_button)
    kbdctl fault $fault || return 1
    jobs_set_mark
    click_skin_control "$button" || return 1
    jobs_told_in_box MAIN_PROMPT_LIGHTING_FAILED || return 1
    settings_byte_is "$(rate_offset)" "$before" || { echo "# the rate changed"; return 1; }
    kbdctl fault clear || return 1
    click_skin_control "$button" || return 1
    wait_for_app 10 settings_byte_is "$(rate_offset)" "$((${button#FUNC_REPORT} - 1))" ||
        { echo "# the rate is $(settings_byte "$(rate_offset)") after the fault"; return 1; }
}
check "a keyboard that stops answering fails the key dialog's Apply, a restore and a lighting write with boxes, and they work after it" \
    faulty_jobs drop d 7
check "garbage answers fail the key dialog's Apply, a restore and a lighting write with boxes, and they work after them" \
    faulty_jobs echo e 8

jobs_end() {
    timeout 30 "${tessarin[@]}" /Kill >/dev/null 2>&1
    wait_until 15 app_ended
}
check "/Kill ends the jobs flows' program" jobs_end
if [ "$failed" -gt 0 ]; then
    sed 's/^/#   jobs: /' "$jobs_log" | tail -n 30
fi
