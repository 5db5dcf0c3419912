# SPDX-License-Identifier: MIT
# Shared pieces of the end-to-end scripts on X: a private Xvfb, a state file fixture, and
# keyboard driving with xdotool, on top of session.sh (work folder, fail, cleanup and its
# hooks). Source it after `set -euo pipefail`; the script then calls x_session_begin once and
# drives the program through the helpers below.
#
# Needs: Xvfb, xdotool, xdpyinfo (x11-utils), python3; ImageMagick's import for the screenshot
# on failure (optional).

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# On failure, a screenshot of the whole screen beside the logs.
session_snapshot() {
    [[ -n ${DISPLAY:-} ]] && command -v import >/dev/null || return 0
    import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null
}

# x_session_begin NAME: session_begin NAME and an Xvfb of our own on a display number that
# Xvfb picks itself among the free ones, so a stale lock of an earlier run or another test's
# server never gets in the way.
x_session_begin() {
    local tool tries n=""
    for tool in Xvfb xdotool xdpyinfo python3; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    session_begin "$1"

    # Made here, as the server's shell may open it only after the first look below.
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    server_pid=$!
    for tries in $(seq 1 50); do
        kill -0 "$server_pid" 2>/dev/null || { server_pid=""; fail "Xvfb did not start"; }
        # The background Xvfb may not have created the file yet.
        n=$(tr -d ' \n' 2>/dev/null <"$work/display" || true)
        if [[ -n $n ]] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
            export DISPLAY=":$n"
            export QT_QPA_PLATFORM=xcb
            # A bare X session: no desktop, so no platform theme of the tester's desktop (Qt
            # picks GTK's for GNOME or Xfce by itself) takes over the dialogs.
            unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb did not answer within 5 s"
}

# make_state PATH: 0x9E83 bytes of a known pattern, the size of a real state.
make_state() {
    python3 - "$1" <<'EOF'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(bytes((i * 7 + 3) & 0xFF for i in range(0x9E83)))
EOF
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
    python3 - "$@" <<'EOF'
import sys
original = open(sys.argv[1], "rb").read()
actual = open(sys.argv[2], "rb").read()
expected = bytearray(original)
for change in sys.argv[3:]:
    offset, value = change.split("=")
    expected[int(offset, 0)] = int(value, 0)
if len(actual) != len(expected):
    print(f"file length: expected {len(expected)}, actual {len(actual)}")
differences = [(i, expected[i], actual[i]) for i in range(min(len(actual), len(expected)))
               if expected[i] != actual[i]]
for offset, want, got in differences:
    print(f"0x{offset:04X}: expected 0x{want:02X}, actual 0x{got:02X}")
sys.exit(1 if differences or len(actual) != len(expected) else 0)
EOF
}
