#!/bin/sh
# The checks scripts/kernel-test runs inside its machine (busybox sh, as root, udevd running):
# the virtual keyboard on /dev/uhid, the tool and the desktop program through the kernel's
# hidraw nodes. One line a check, "ok - ..." or "not ok - ..." with its output under it;
# "# figure: ..." lines are measurements. /opt/tessarin holds what the host made: full.fwc
# (eight macros that fill the 4,096-byte macro area, bound to F1 to F8) and the udev rule.

KBD_SOCKET=/run/kbd.sock
SIM_SOCKET=/run/sim.sock
USER_NAME=tester
FILES=/opt/tessarin
LATENCY_US=1000

check() { # check DESCRIPTION COMMAND...
    description=$1
    shift
    if "$@" >/tmp/out 2>&1; then
        echo "ok - $description"
    else
        echo "not ok - $description"
        sed 's/^/#   /' /tmp/out | tail -n 8
    fi
}
wait_for() { # wait_for SECONDS COMMAND...
    seconds=$1
    shift
    while [ "$seconds" -gt 0 ]; do
        "$@" && return 0
        sleep 1
        seconds=$((seconds - 1))
    done
    return 1
}
ctl() { tessarin-kbdsim ctl --socket "$KBD_SOCKET" "$@"; }
hidraw_node() { ls /dev/hidraw* >/dev/null 2>&1; }
no_hidraw_node() { ! hidraw_node; }
as_user() { su -s /bin/sh "$USER_NAME" -c "XDG_RUNTIME_DIR=/run/user/1000 $*"; }
logged() { grep -q "$1" /tmp/app.log; }
logged_last() { tail -n 4 /tmp/app.log | grep -q "$1"; }

serve_uhid() { # serve_uhid [OPTION...]: the virtual keyboard on uhid, until its nodes are there
    tessarin-kbdsim serve --uhid --socket "$KBD_SOCKET" --latency-us $LATENCY_US "$@" \
        >>/tmp/kbdsim.log 2>&1 &
    KBD_PID=$!
    wait_for 15 hidraw_node
}
stop_uhid() {
    kill "$KBD_PID" 2>/dev/null
    wait "$KBD_PID" 2>/dev/null
    rm -f "$KBD_SOCKET"
    wait_for 10 no_hidraw_node
}

# ---- the keyboard through the kernel, as root
status_shows_keyboard() {
    tessarinctl status >/tmp/status || return 1
    cat /tmp/status
    grep -q "Firmware version: 0x0107" /tmp/status && grep -q "Macro memory: 4096 bytes" /tmp/status &&
        grep -q "^  254 " /tmp/status
}
profile_2() { tessarinctl profile 2 && tessarinctl --json profile | grep -q '"active_profile": 2'; }
apply_cut_by_unplug() { # a clear failure within 20 s, never a success
    ctl fault unplug-after 4 || return 1
    timeout 20 tessarinctl apply "$FILES/full.fwc"
    code=$?
    ctl fault clear
    echo "exit code $code"
    [ "$code" -ne 0 ] && [ "$code" -ne 124 ]
}

check "the kernel offers /dev/uhid" test -c /dev/uhid
check "without a keyboard the tool's status fails" sh -c '! tessarinctl status'
check "the virtual keyboard on uhid gets hidraw nodes" serve_uhid
check "status through hidraw: firmware, macro memory, modes" status_shows_keyboard
check "profile 2" profile_2
check "lighting --mode 2 --brightness 3" tessarinctl lighting --mode 2 --brightness 3
check "backup" tessarinctl backup /tmp/backup.fwc
check "restore --verify of a file with a full macro area" tessarinctl restore --verify "$FILES/full.fwc"
check "apply --verify" tessarinctl apply --verify "$FILES/full.fwc"
check "verify" tessarinctl verify "$FILES/full.fwc"
check "restore --verify of the backup" tessarinctl restore --verify /tmp/backup.fwc
check "an unplug in the middle of an apply fails it within 20 s" apply_cut_by_unplug
check "a replug after the cut apply" ctl plug
check "status works again with nothing restarted" wait_for 10 tessarinctl status
check "unplug takes the hidraw nodes away" ctl unplug
check "the nodes are gone" wait_for 10 no_hidraw_node

# ---- the desktop program on the offscreen platform sees the keyboard arrive and leave
traced() { # traced PATTERN: the program's trace has the line, counted from the mark
    tail -n +"$MARK" /tmp/app.log | grep -q "^tessarin: $1\$" || ! tail -n 6 /tmp/app.log
}
mark() { MARK=$(($(wc -l </tmp/app.log) + 1)); }
ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
QT_QPA_PLATFORM=offscreen TESSARIN_TRACE=1 tessarin >/tmp/app.log 2>&1 &
APP_PID=$!
MARK=1
check "the desktop program starts without a keyboard" wait_for 30 traced 'ready'
mark
check "a replug gives the nodes back" ctl plug
check "the program sees the keyboard arrive (its tray icon)" wait_for 20 traced 'tray icon 141'
check "a second start opens the window" sh -c 'tessarin >/tmp/second.log 2>&1'
check "... where the window is shown" wait_for 20 traced 'window shown'
mark
check "the program sees the keyboard leave" ctl unplug
check "... its window hides and its tray icon changes" wait_for 20 sh -c \
    "tail -n +$MARK /tmp/app.log | grep -q '^tessarin: window hidden\$' &&
     tail -n +$MARK /tmp/app.log | grep -q '^tessarin: tray icon 128\$'"
check "the program ends at /Kill" tessarin /Kill
check "... within 20 s" wait_for 20 ended
grep -v '^tessarin: ' /tmp/app.log | tail -n 5 | sed 's/^/#   program: /'
check "status works again after the replug" sh -c \
    "tessarin-kbdsim ctl --socket $KBD_SOCKET plug && sleep 1 && tessarinctl status"

# ---- an unprivileged user: no access without the rule, the user's node with it
refused_with_access_error() {
    as_user tessarinctl status >/tmp/user.out 2>&1
    code=$?
    cat /tmp/user.out
    [ "$code" -ne 0 ] && grep -q 'may not open its device file /dev/hidraw' /tmp/user.out
}
doctor_says() { # doctor_says PATTERN...: the user's doctor prints every pattern's line
    as_user tessarinctl doctor >/tmp/doctor.out 2>&1
    cat /tmp/doctor.out
    for pattern in "$@"; do
        grep -q "$pattern" /tmp/doctor.out || return 1
    done
}
take_rule() {
    cp "$FILES/70-tessarin.rules" /etc/udev/rules.d/ && udevadm control --reload &&
        udevadm trigger --subsystem-match=hidraw --action=add && udevadm settle --timeout=10
}
replugged_is_users() { ctl unplug && wait_for 10 no_hidraw_node && ctl plug && wait_for 10 as_user tessarinctl status; }

mkdir -p /run/user/1000 && chown 1000:1000 /run/user/1000
check "without the rule the user gets the access error" refused_with_access_error
check "and the doctor's problem lines" doctor_says \
    '^problem  access: /dev/hidraw[0-9]*: no read and write access' '^problem  udev-rule: '
check "the rule is taken (udevadm control --reload, trigger)" take_rule
check "with the rule the node is the user's: status as the user" as_user tessarinctl status
check "the doctor finds the rule and the access" doctor_says \
    '^ok       access: /dev/hidraw' '^ok       udev-rule: '
check "a replugged keyboard is the user's at once" replugged_is_users

# ---- a full macro area through uhid and hidraw beside the same through the socket
now_ms() { echo $(($(/usr/bin/date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
timed_apply() { # timed_apply DEVICE: milliseconds of one apply of the full macro area
    start=$(now_ms)
    tessarinctl --device "$1" apply "$FILES/full.fwc" >/dev/null 2>&1 || return 1
    echo $(($(now_ms) - start))
}
compare_paths() {
    tessarin-kbdsim serve --socket "$SIM_SOCKET" --latency-us $LATENCY_US >/tmp/sim.log 2>&1 &
    sim=$!
    sleep 1
    : >/tmp/kernel.ms
    : >/tmp/socket.ms
    for run in 1 2 3 4 5 6 7; do
        timed_apply hidraw >>/tmp/kernel.ms || return 1
        timed_apply "sim:$SIM_SOCKET" >>/tmp/socket.ms || return 1
    done
    kill "$sim"
    kernel=$(median </tmp/kernel.ms)
    socket=$(median </tmp/socket.ms)
    echo "# figure: apply of a full macro area, median of 7: kernel (uhid, hidraw) $kernel ms," \
        "socket $socket ms, ratio $(awk "BEGIN { printf \"%.2f\", $kernel / $socket }")" >/tmp/figure
}
check "applies of a full macro area through the kernel and through the socket" compare_paths
cat /tmp/figure 2>/dev/null

# ---- the same sequence through the kernel and through the socket leaves the same memory
run_sequence() { # run_sequence DEVICE
    tessarinctl --device "$1" restore "$FILES/full.fwc" &&
        tessarinctl --device "$1" profile 3 &&
        tessarinctl --device "$1" lighting --mode 4 --brightness 2 &&
        tessarinctl --device "$1" apply /tmp/backup.fwc
}
dump_memory() { # dump_memory SOCKET FILE
    for part in status settings colours macros defaults "keytable 0" "keytable 1" "keytable 2"; do
        # shellcheck disable=SC2086
        tessarin-kbdsim ctl --socket "$1" dump $part || return 1
    done >"$2"
}
same_memory_both_ways() {
    stop_uhid && serve_uhid || return 1
    tessarin-kbdsim serve --socket "$SIM_SOCKET" >/tmp/sim.log 2>&1 &
    sim=$!
    sleep 1
    run_sequence hidraw && run_sequence "sim:$SIM_SOCKET" &&
        dump_memory "$KBD_SOCKET" /tmp/kernel.dump && dump_memory "$SIM_SOCKET" /tmp/socket.dump
    code=$?
    kill "$sim"
    [ "$code" -eq 0 ] && cmp /tmp/kernel.dump /tmp/socket.dump && wc -c </tmp/kernel.dump
}
check "a sequence through the kernel leaves the memory it leaves through the socket" \
    same_memory_both_ways

# ---- the other report layouts, each interface a uhid device of its own
layout_works() {
    stop_uhid || return 1
    serve_uhid --layout "$1" || return 1
    wait_for 10 tessarinctl status && tessarinctl apply --verify "$FILES/full.fwc" ||
        ! dmesg | grep -i hid | tail -n 4
}
check "layout split: status and apply --verify" layout_works split
check "layout numbered-feature: status and apply --verify" layout_works numbered-feature
stop_uhid
