# The desktop flows in a headless Wayland session, for scripts/desktop-e2e --wayland (which sets
# build, build_first and screenshot, and sources this file after its own arguments).
#
# Sway on its headless backend (no Xwayland) with swaybar as the tray, a private session bus,
# the virtual keyboard and the program all run as one unprivileged user (tessarin-e2e, created
# when the script runs as root; the script's own user otherwise), from a private copy of the
# programs. Clicks and keys come from the project's own input clients (tests/e2e/wayland/): a
# virtual pointer and a virtual keyboard with the standard us keymap. What the program does is
# read back from the virtual keyboard's memory, as on X11.
#
# Each check prints "ok - ..." or "not ok - ..."; the last line is "N passed, M failed".
# shellcheck shell=bash

ensure_packages "${BUILD_PACKAGES[@]}" "${WAYLAND_E2E_PACKAGES[@]}" || exit 1
input_clients=(wayland_pointer wayland_keyboard)
# The tool and a small window of a program of its own, for the profile following.
flow_programs=(tessarinctl tessarin_toplevel_window)
if [ "$build_first" = yes ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        configure_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
    else
        # Once more: the input clients are only configured when their packages are there.
        configure_build "$build" || exit 1
    fi
    cmake --build "$build" -j "$JOBS" --target tessarin tessarin-kbdsim pellix \
        tessarin_language_files tessarin_skin_files "${input_clients[@]}" "${flow_programs[@]}" || exit 1
fi
built=$build/bin
passed=0
failed=0
for client in tessarin tessarin-kbdsim "${input_clients[@]}" "${flow_programs[@]}"; do
    if [ ! -x "$built/$client" ]; then
        echo "not ok - $built/$client is not built (build the target $client)"
        echo "0 passed, 1 failed"
        exit 1
    fi
done

# ---- the session's user and its private folders
if [ "$(id -u)" -eq 0 ]; then
    session_user=tessarin-e2e
    if ! id -u "$session_user" >/dev/null 2>&1; then
        useradd --system --user-group --create-home --shell /usr/sbin/nologin "$session_user" ||
            exit 1
    fi
    as_session_user=(setpriv --reuid="$session_user" --regid="$(id -g "$session_user")"
        --clear-groups)
else
    session_user=$(id -un)
    as_session_user=()
fi
work=$(mktemp -d /tmp/tessarin-wayland.XXXXXX) || exit 1
bin=$work/bin
run=$work/run
mkdir -p "$bin" "$run" "$work/home" "$work/config" "$work/data" "$work/cache" "$work/shots"
cp -r "$built/tessarin" "$built/tessarin-kbdsim" "$built/libpellix.so" "$built/Skins" \
    "$built/Help" "$built"/Lang*.ini "$built/wayland_pointer" "$built/wayland_keyboard" \
    "$built/tessarinctl" "$built/tessarin_toplevel_window" "$bin/" ||
    exit 1
session_env=(HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$run"
    LANG=C.UTF-8 LC_ALL=C.UTF-8)
# The sanitizers' options go along, their suppression files copied where the user reads them;
# the leak checker's gets the leaks of Qt's Wayland client on top.
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    value=${!name:-}
    [ -n "$value" ] || [ "$name" = LSAN_OPTIONS ] || continue
    if [[ $value =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
        cp "${BASH_REMATCH[1]}" "$bin/$name.supp"
        value=${value/"suppressions=${BASH_REMATCH[1]}"/"suppressions=$bin/$name.supp"}
    elif [ "$name" = LSAN_OPTIONS ]; then
        value="suppressions=$bin/$name.supp${value:+:$value}"
    fi
    [ "$name" = LSAN_OPTIONS ] && cat "$TOP/tests/e2e/wayland/lsan-wayland.supp" >>"$bin/$name.supp"
    session_env+=("$name=$value")
done
chown -R "$session_user:" "$work" && chmod 700 "$work" "$run" || exit 1
# as_user COMMAND...: the command as the session's user, with the session's environment only.
# started_as_user COMMAND... &: the same in the background, where $! is then the command's own id.
as_user() { "${as_session_user[@]}" env -i "${session_env[@]}" "$@"; }
started_as_user() { exec "${as_session_user[@]}" env -i "${session_env[@]}" "$@"; }

# ---- processes, stopped whatever happens; the program first, the compositor and bus last
started=()
app_pid=""
app_exit_code=""
pointer_in="" pointer_out="" keyboard_in="" keyboard_out=""
stop_session() {
    local pid i fd
    for fd in "$pointer_in" "$keyboard_in" "$pointer_out" "$keyboard_out"; do
        [ -n "$fd" ] && eval "exec $fd>&-"
    done
    pointer_in="" pointer_out="" keyboard_in="" keyboard_out=""
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    started=()
}
cleanup() {
    stop_session
    [ -n "${KEEP_E2E:-}" ] && rm -rf /tmp/e2e-wayland-kept && cp -r "$work" /tmp/e2e-wayland-kept
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---- the session bus and the compositor
as_user dbus-daemon --session --fork --address="unix:path=$run/bus" --print-address=1 \
    --print-pid=3 3>"$work/bus.pid" >"$work/bus.address" 2>"$work/bus.log"
if [ -s "$work/bus.pid" ]; then
    started+=("$(cat "$work/bus.pid")")
    session_env+=(DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus.address")")
fi
check "the session bus runs" test -s "$work/bus.address"

cat >"$work/sway.config" <<'EOF'
xwayland disable
output * resolution 1366x768 position 0 0
# Shortcuts of the compositor's own, for the key dialog to take while it captures.
bindsym Super_L nop
bindsym Print nop
bar {
    position top
    tray_output *
}
EOF
chown "$session_user:" "$work/sway.config"
started_as_user WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
started+=("$sway_pid")
compositor_ready() {
    local display socket
    display=$(find "$run" -maxdepth 1 -name 'wayland-[0-9]*' ! -name '*.lock' -printf '%f\n' |
        head -n 1)
    socket=$(find "$run" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
    [ -n "$display" ] && [ -n "$socket" ] || return 1
    as_user SWAYSOCK="$socket" swaymsg -t get_outputs >/dev/null 2>&1 || return 1
    session_env+=(WAYLAND_DISPLAY="$display" SWAYSOCK="$socket")
}
if ! wait_until 20 compositor_ready; then
    echo "not ok - sway did not start on its headless backend"
    sed 's/^/#   /' "$work/sway.log" | tail -n 20
    echo "$passed passed, $((failed + 1)) failed"
    exit 1
fi
check "sway runs headless as $session_user, without Xwayland" \
    eval '! pgrep -P "$sway_pid" -x Xwayland'

# ---- the input clients: one command a line in, "ok" a line out
mkfifo "$work/pointer.in" "$work/pointer.out" "$work/keyboard.in" "$work/keyboard.out"
started_as_user "$bin/wayland_pointer" <"$work/pointer.in" >"$work/pointer.out" \
    2>"$work/pointer.log" &
started+=($!)
exec {pointer_in}>"$work/pointer.in" {pointer_out}<"$work/pointer.out"
started_as_user "$bin/wayland_keyboard" <"$work/keyboard.in" >"$work/keyboard.out" \
    2>"$work/keyboard.log" &
started+=($!)
exec {keyboard_in}>"$work/keyboard.in" {keyboard_out}<"$work/keyboard.out"
# send_input IN OUT COMMAND...: one command to a client, true when it answers ok. (Written from
# a subshell: a client that has ended fails the command, not the script.)
send_input() {
    local answer
    [ -n "$1" ] && (echo "${*:3}" >&"$1") 2>/dev/null || return 1
    read -r -t 10 answer <&"$2" || return 1
    [ "$answer" = ok ] || { echo "# ${*:3}: $answer"; return 1; }
}
pointer() { send_input "$pointer_in" "$pointer_out" "$@"; }
keyboard() { send_input "$keyboard_in" "$keyboard_out" "$@"; }
swaymsg() { timeout 10 "${as_session_user[@]}" env -i "${session_env[@]}" swaymsg "$@"; }
# Both clients answer, and the keyboard is a device of the seat.
input_ready() {
    pointer move 0 767 && swaymsg -t get_seats 2>/dev/null |
        jq -e '.[0].devices | any(.type == "keyboard")' >/dev/null
}
check "the virtual pointer and keyboard are on the seat" wait_until 10 input_ready

started_as_user "$bin/tessarin-kbdsim" serve --socket "$run/kbd.sock" >"$work/kbdsim.log" 2>&1 &
started+=($!)
check "the virtual keyboard runs" wait_until 15 grep -q '^listening on ' "$work/kbdsim.log"
kbdctl() { timeout 10 "${as_session_user[@]}" env -i "${session_env[@]}" \
    "$bin/tessarin-kbdsim" ctl --socket "$run/kbd.sock" "$@"; }

# ---- the program
tessarin=("${as_session_user[@]}" env -i "${session_env[@]}" QT_QPA_PLATFORM=wayland
    TESSARIN_TRACE=1 TESSARIN_DEVICE="sim:$run/kbd.sock" XDG_CONFIG_HOME="$work/config"
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
    "$bin/tessarin")
"${tessarin[@]}" >"$work/tessarin.log" 2>&1 &
app_pid=$!
started+=("$app_pid")

# program_windows: one line a mapped window of the program: "id x y width height", its content's
# place in the compositor's space and the size the window asks for.
program_windows() {
    swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$app_pid" '
        .. | objects | select(.pid? == $pid and (.type == "con" or .type == "floating_con")) |
        "\(.id) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)" +
        " \(.geometry.width) \(.geometry.height)"'
}
# window_place ID: "x y width height" of a mapped window; nothing when it is not mapped.
window_place() { program_windows | awk -v id="$1" '$1 == id { print $2, $3, $4, $5 }'; }
mapped() { [ -n "$1" ] && [ -n "$(window_place "$1")" ]; }
# find_window VARIABLE MIN-WIDTH MAX-WIDTH MIN-HEIGHT [EXCEPT-ID...]: the id of the first window
# of that size into VARIABLE.
find_window() {
    local variable=$1 min_width=$2 max_width=$3 min_height=$4 found
    shift 4
    found=$(program_windows | awk -v w="$min_width" -v W="$max_width" -v h="$min_height" \
        -v except=" $* " '$4 >= w && $4 <= W && $5 >= h && index(except, " " $1 " ") == 0 {
            print $1; exit }')
    [ -n "$found" ] && printf -v "$variable" '%s' "$found"
}
main_window=""
find_main_window() { find_window main_window 900 100000 300; }
main_window_hidden() { [ -n "$main_window" ] && ! mapped "$main_window"; }
key_dialog=""
key_dialog_node="" # the compositor's node of the last key dialog opened
find_key_dialog() { find_window key_dialog 200 899 100 "$main_window"; }
key_dialog_closed() { [ -n "$key_dialog" ] && ! mapped "$key_dialog"; }
manager_window=""
find_manager() { find_window manager_window 460 899 300 "$main_window"; }

check "the main window opens by itself with a keyboard present" wait_for_app 30 find_main_window
main_window_floats() {
    swaymsg -t get_tree | jq -e --argjson id "$main_window" \
        '.. | objects | select(.id? == $id) | .type == "floating_con"' >/dev/null
}
check "the main window floats, a fixed-size dialog on a tiling compositor" main_window_floats

# The tray item: an item of the StatusNotifierWatcher (swaybar's) whose bus name is the program's.
bus_call() { timeout 10 "${as_session_user[@]}" env -i "${session_env[@]}" \
    dbus-send --session --print-reply=literal "$@" 2>/dev/null; }
tray_item_registered() {
    local item name pid
    for item in $(bus_call --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems | tr -s ' []' '\n'); do
        name=${item%%/*}
        [ -n "$name" ] || continue
        pid=$(bus_call --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" | awk '{ print $NF }')
        [ "$pid" = "$app_pid" ] && return 0
    done
    return 1
}
check "the tray item is registered with the StatusNotifierItem watcher" \
    wait_for_app 20 tray_item_registered

# ---- clicks on the skin's controls
# click_at X Y [BUTTON]: the pointer to X,Y of the output and a click.
click_at() { pointer move "$1" "$2" && pointer click "${3:-left}"; }
# click_skin KEY FILE WINDOW [X-IN-CONTROL]: a click inside the control's place in the window
# (its middle unless told).
click_skin() {
    local x y w h wx wy
    read -r x y w h < <(skin_rect "$1" "$2") || return 1
    read -r wx wy _ < <(window_place "$3") || return 1
    [ -n "$h" ] && [ -n "$wy" ] || return 1
    click_at $((wx + x + ${4:-w / 2})) $((wy + y + h / 2))
}

# ---- the screenshot: from the screen once the window is painted and has stopped changing
take_screenshot() {
    local x y w h
    pointer move 0 767 # no control lit by the pointer
    read -r x y w h < <(window_place "$main_window") || return 1
    [ -f "$work/shots/shot.png" ] && mv "$work/shots/shot.png" "$work/shots/previous.png"
    as_user grim -g "$x,$y ${w}x$h" "$work/shots/shot.png" 2>/dev/null || return 1
    # A painted window has many colours; an unpainted one a few.
    [ "$(identify -format %k "$work/shots/shot.png" 2>/dev/null)" -gt 64 ] 2>/dev/null || return 1
    if [ ! -f "$work/shots/previous.png" ] ||
        ! cmp -s "$work/shots/previous.png" "$work/shots/shot.png"; then
        sleep 0.4
        return 1
    fi
    mkdir -p "$(dirname "$screenshot")" && cp "$work/shots/shot.png" "$screenshot"
}
check "screenshot of the main window in $screenshot" wait_for_app 20 take_screenshot

# ---- a key of the picture remapped in the key dialog, OK, Apply; in the keyboard's table only
# that key's position then changes
dump_differs() {
    kbdctl dump "$@" >"$work/after.bin" && ! cmp -s "$work/before.bin" "$work/after.bin"
}
# remap_key SKIN-KEY KEY CHANGE: the key of the picture clicked, KEY pressed on the keyboard; the
# one changed record is "position: old -> new" ending in CHANGE.
remap_key() {
    kbdctl dump keytable 0 >"$work/before.bin" || return 1
    click_skin "$1" Main.ini "$main_window" || return 1
    key_dialog=""
    wait_for_app 10 find_key_dialog || { echo "# no key dialog"; return 1; }
    key_dialog_node=$(swaymsg -t get_tree |
        jq -c --argjson id "$key_dialog" '.. | objects | select(.id? == $id)')
    sleep 0.5
    keyboard key "$2" || return 1
    sleep 0.5
    click_skin CONTROL_OK Composite.ini "$key_dialog" || return 1
    wait_for_app 10 key_dialog_closed || { echo "# the key dialog stayed open"; return 1; }
    click_skin CONTROL2_APPLY Main.ini "$main_window" || return 1
    wait_for_app 15 dump_differs keytable 0 || { echo "# nothing reached the keyboard"; return 1; }
    changed_records "$work/before.bin" "$work/after.bin" >"$work/changed.txt"
    [ "$(wc -l <"$work/changed.txt")" -eq 1 ] && grep -q ": $3\$" "$work/changed.txt" ||
        { sed 's/^/# changed /' "$work/changed.txt"; return 1; }
}
# Keyboard usages: Q 0x14, B 0x05, W 0x1A, E 0x08, Print Screen 0x46; the left GUI key is bit 8 of
# the modifier keys (sub-class 1). Super and Print Screen are shortcuts of the compositor here:
# they reach the dialog only while it has the compositor pass its shortcuts through.
check "Q given B in the key dialog reaches the keyboard's key table" \
    remap_key KEY_010 b '2 2 20 -> 2 2 5'
# Placed by the compositor as a transient of the main window: floating, wholly on the output.
key_dialog_placed() {
    local output
    output=$(swaymsg -t get_outputs | jq -c '.[0].rect')
    jq -e --argjson output "$output" '.type == "floating_con" and .rect.x >= $output.x and
        .rect.y >= $output.y and .rect.x + .rect.width <= $output.x + $output.width and
        .rect.y + .rect.height <= $output.y + $output.height' <<<"$key_dialog_node" >/dev/null ||
        { echo "# key dialog: $(jq -c '{type, rect}' <<<"$key_dialog_node")"; return 1; }
}
check "the key dialog floats, placed by the compositor wholly on the output" key_dialog_placed
check "W given the Super key, a compositor shortcut, in the key dialog reaches the keyboard" \
    remap_key KEY_011 Super_L '2 2 26 -> 2 1 8'
check "E given Print Screen, a compositor shortcut, in the key dialog reaches the keyboard" \
    remap_key KEY_012 Print '2 2 8 -> 2 2 70'

# ---- a macro recorded on G9 through the macro button: the keyboard's macro area holds it, and
# G9's position of the key table plays the first macro
record_macro() {
    kbdctl dump keytable 0 >"$work/before.bin" || return 1
    click_skin FUNC_MACRO Main.ini "$main_window" || return 1
    key_dialog=""
    wait_for_app 10 find_key_dialog || { echo "# no key dialog"; return 1; }
    sleep 0.5
    click_skin FUNC_MACRO_ADD Composite.ini "$key_dialog" || return 1
    sleep 0.5
    click_skin FUNC_MACRO_RECORD Composite.ini "$key_dialog" || return 1
    sleep 0.5
    local key
    for key in h i j; do
        keyboard key "$key" || return 1
        sleep 0.12
    done
    sleep 0.5
    click_skin FUNC_MACRO_RECORD Composite.ini "$key_dialog" || return 1
    sleep 0.5
    click_skin CONTROL_OK Composite.ini "$key_dialog" || return 1
    wait_for_app 10 key_dialog_closed || { echo "# the key dialog stayed open"; return 1; }
    click_skin CONTROL2_APPLY Main.ini "$main_window" || return 1
    wait_for_app 15 dump_differs keytable 0 || { echo "# nothing reached the keyboard"; return 1; }
    changed_records "$work/before.bin" "$work/after.bin" >"$work/changed.txt"
    grep -q ': 6 162 9 -> 5 1 0$' "$work/changed.txt" ||
        { sed 's/^/# changed /' "$work/changed.txt"; return 1; }
    kbdctl dump macros >"$work/macros.bin" && check_macro_area "$work/macros.bin"
}
check "a macro recorded on the macro button reaches the keyboard" record_macro

# ---- the lighting view, a mode and a report rate, read back from the keyboard's settings
# (profile 1's record: byte 0 mode, 15 report rate)
settings_byte() { kbdctl dump settings 2>/dev/null | od -An -tu1 -j "$1" -N1 | tr -d ' '; }
settings_byte_is() { [ "$(settings_byte "$1")" = "$2" ]; }
check "the lighting view turns on" eval 'click_skin CONTROL_DengStaPic Main.ini "$main_window" &&
    wait_for_app 5 grep -qs "DengCheck=1" "$work/data/Vorlo/wskb.ini"'
# The list opens; the row below the current one (mode 1) is mode 2.
check "a lighting mode chosen from the list reaches the keyboard" eval \
    'click_skin CONTROL_XGcombox Main.ini "$main_window" && sleep 0.5 &&
        keyboard key Down Return && wait_for_app 5 settings_byte_is 0 2'
check "a report rate button writes its index" eval \
    'click_skin FUNC_REPORT3 Main.ini "$main_window" && wait_for_app 5 settings_byte_is 15 2'

# ---- a profile button switches the keyboard (status byte 10 is the active profile)
active_profile_is() { [ "$(kbdctl dump status | od -An -tu1 -j 10 -N1 | tr -d ' ')" = "$1" ]; }
shown_profile_is() {
    [ "$(grep -o 'active profile button [0-9]' "$work/tessarin.log" | tail -n 1)" = \
        "active profile button $1" ]
}
check "profile button 2 switches the keyboard to its second profile" eval \
    'click_skin FUNC_PROFILE2 Main.ini "$main_window" && wait_for_app 10 active_profile_is 1'

# ---- the profile manager: row 3 checked from the keyboard and OK put the keyboard and the window
# on profile 3
manager_ok() {
    local x y w h wx wy
    click_skin FUNC_PROFILES Main.ini "$main_window" || return 1
    manager_window=""
    wait_for_app 10 find_manager || { echo "# the profile manager did not open"; return 1; }
    sleep 0.5
    # The list takes the focus at a click below its rows.
    read -r x y w h < <(skin_rect PROGRAM_LIST Profile.ini) || return 1
    read -r wx wy _ < <(window_place "$manager_window") || return 1
    click_at $((wx + x + w - 20)) $((wy + y + h - 10)) || return 1
    keyboard key ctrl+Home Down Down space || return 1
    sleep 0.3
    click_skin CONTROL_OK Profile.ini "$manager_window" || return 1
    wait_for_app 10 active_profile_is 2 || { echo "# the keyboard is not on profile 3"; return 1; }
    wait_for_app 10 shown_profile_is 2 || { echo "# the window does not show profile 3"; return 1; }
}
check "the profile manager's OK on row 3 puts the keyboard on profile 3" manager_ok

# ---- the profile following the program in front (wlr-foreign-toplevel-management) goes here:
# its flows are files of tests/e2e/wayland/flows/, sourced in name order with everything above
# at hand (the session's windows, input and keyboard).
for flow in "$TOP"/tests/e2e/wayland/flows/*.sh; do
    [ -f "$flow" ] && source "$flow"
done

# ---- Cancel hides the window; a second start shows it again
check "Cancel hides the main window" eval \
    'click_skin CONTROL_CANCEL Main.ini "$main_window" && wait_for_app 10 main_window_hidden'
second_start() { timeout 30 "${tessarin[@]}" >"$work/second.log" 2>&1; }
check "a second start ends with exit code 0" second_start
main_window=""
check "the second start shows the running program's window again" wait_for_app 15 find_main_window

# ---- /Kill ends the program
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
kill_program() {
    timeout 30 "${tessarin[@]}" /Kill >"$work/kill.log" 2>&1 || return 1
    wait_until 15 app_ended || return 1
    wait "$app_pid"
    app_exit_code=$?
    [ "$app_exit_code" -eq 0 ]
}
check "/Kill ends the program with exit code 0" kill_program

# ---- nothing of the session is left once it is stopped
stop_session
# Every process of the session has its runtime folder (other runs may share the user).
session_processes() {
    grep -lsz "^XDG_RUNTIME_DIR=$run\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}
nothing_left() { [ -z "$(session_processes)" ]; }
check "nothing of the session is left running" eval 'wait_until 10 nothing_left ||
    { ps -o pid=,user=,args= -p "$(session_processes | paste -sd, -)" | sed "s/^/# left: /"
      false; }'

if [ "$failed" -gt 0 ]; then
    echo "# the program's output:"
    sed 's/^/#   /' "$work/tessarin.log" | tail -n 40
    [ -n "$app_exit_code" ] && echo "# its exit code: $app_exit_code"
    [ -s "$work/second.log" ] && sed 's/^/# second start: /' "$work/second.log" | tail -n 10
    for log in sway pointer keyboard; do
        [ -s "$work/$log.log" ] && sed "s/^/# $log: /" "$work/$log.log" | tail -n 10
    done
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
