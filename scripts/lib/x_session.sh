# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The X sessions of the end-to-end tests and the scripts that drive the real program: a private
# Xvfb (xvfb.sh), openbox when a test wants a window manager, a state file fixture, and keyboard
# driving with xdotool, on top of session.sh (work folder, fail, cleanup and its hooks). Source
# it after `set -euo pipefail`; the script then calls x_session_begin once and drives the
# program through the helpers below.
#
# Needs: Xvfb, xdotool, xdpyinfo (x11-utils), python3; openbox and xprop for openbox_begin;
# ImageMagick's import for the screenshot on failure (optional).

x_session_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$x_session_lib/session.sh"
source "$x_session_lib/xvfb.sh"

# On failure, a screenshot of the whole screen beside the logs.
session_snapshot() {
    [[ -n ${DISPLAY:-} ]] && command -v import >/dev/null || return 0
    import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null
}

# x_session_begin NAME: session_begin NAME and an Xvfb of our own (xvfb_start).
x_session_begin() {
    local tool
    for tool in Xvfb xdotool xdpyinfo python3; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    session_begin "$1"
    xvfb_start "$work" || fail "Xvfb did not start"
    export QT_QPA_PLATFORM=xcb
    # A bare X session: no desktop, so no platform theme of the tester's desktop (Qt picks
    # GTK's for GNOME or Xfce by itself) takes over the dialogs.
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
}

# run_clean COMMAND...: runs the command with a home folder and a runtime folder of the
# session's own ($work/home, $work/runtime; made here when missing) and without the desktop's
# settings, so that the user's openbox and Qt settings stay out of the run.
run_clean() {
    mkdir -p "$work/home"
    mkdir -p -m 700 "$work/runtime"
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u QT_QPA_PLATFORMTHEME \
        -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u DBUS_SESSION_BUS_ADDRESS \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$@"
}

# openbox_begin: openbox as the window manager (through run_clean), as on a desktop; returns
# once it has taken over the screen. The cleanup stops it.
openbox_begin() {
    local tool
    for tool in openbox xprop; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    local try
    for try in 1 2 3; do
        run_clean openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        helper_pids+=("$wm_pid")
        for _ in $(seq 1 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$wm_pid" 2>/dev/null && fail "openbox did not take over within 10 s"
        # Now and then openbox finds no display although the server answered just before:
        # start it again, at most three times in all, while the server still answers.
        cat "$work/openbox.log" >&2
        xdpyinfo >/dev/null 2>&1 || fail "openbox ended at start, and the display no longer answers"
        echo "openbox ended at start (try $try of 3)" >&2
        sleep 0.5
    done
    fail "openbox ended at start three times"
}

# Under openbox: the window the window manager made active, as a decimal id like xdotool's.
active_window() {
    local id
    id=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    echo $((${id:-0}))
}

# Waits (at most 10 seconds) until window $1, named $2, is the active one.
wait_active() {
    local i
    for i in $(seq 1 100); do
        [[ $(active_window) == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2 is not the active window (active: $(active_window), $2: $1)"
}

# state_file COMMAND ARGS...: makes, rewrites or compares state files (state_file.py).
state_file() {
    python3 "$x_session_lib/state_file.py" "$@"
}

# make_state PATH: 0x9E83 bytes of a known pattern, the size of a real state.
make_state() {
    state_file make "$1"
}

# Waits (at most $2 seconds) for a visible window titled exactly $1; prints its id.
wait_window() {
    local id
    id=$(timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n $id ]] || fail "no window titled '$1' within $2 s"
    echo "$id"
}

# Waits (at most 10 seconds) until no visible window is titled exactly $1.
wait_gone() {
    local i
    for i in $(seq 1 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' is still shown"
}

# There is no window manager, so keyboard focus is given to a window by hand.
focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.2
}

type_text() {
    xdotool type --delay 30 -- "$1"
    sleep 0.2
}

# open_state PATH: File > Open through Qt's dialog, with the main window focused: types the path,
# then Tab first: it closes the file-name completion list, which would otherwise outlive the
# dialog (nothing closes it on focus loss without a window manager) and swallow keys. Return on
# the next field then presses the default button, Open.
open_state() {
    key ctrl+o
    focus "$(wait_window "Open Tavrel Rew Save State" 20)"
    type_text "$1"
    key Tab
    key Return
    wait_gone "Open Tavrel Rew Save State"
}

tab() {
    local i
    for i in $(seq 1 "$1"); do key Tab; done
}

# Waits (at most $1 seconds, 5 if not given) for the program to end after Exit; fails unless
# it ended with 0.
wait_exit() {
    local i status=0 seconds=${1:-5}
    for i in $(seq 1 $((seconds * 10))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "morvane is still running $seconds s after Exit"
    wait "$app_pid" || status=$?
    app_pid=""
    [[ $status == 0 ]] || fail "morvane ended with status $status (log: $work/morvane.log)"
}

# expect_changes ORIGINAL ACTUAL OFFSET=VALUE...: the files differ in exactly these bytes.
expect_changes() {
    state_file compare "$@"
}
