#!/usr/bin/env bash
# Runs the real morvane binary under its own Xvfb, session bus and accessibility bus, and
# reads both windows the way a screen reader does (read_accessibility_tree.py): every
# control that takes focus is read out by its label or caption, every frame by its caption,
# and the ending switch says OFF, and ON after a click.
#
# Usage: screen_reader.sh /path/to/morvane
# Needs: Xvfb, xdotool, xdpyinfo (x11-utils), dbus-launch (dbus-x11), at-spi2-core and
# Debian's python3 with python3-pyatspi.
set -euo pipefail

morvane=${1:?usage: screen_reader.sh /path/to/morvane}
here=$(cd "$(dirname "$0")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own python3, which python3-pyatspi installs into.
python=/usr/bin/python3
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in Xvfb xdotool xdpyinfo dbus-launch "$bus_launcher" "$python"; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-a11y.XXXXXX")
xvfb_pid=""
session_bus_pid=""
launcher_pid=""
app_pid=""
passed=0

stop() {
    if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

cleanup() {
    local status=$?
    stop "$app_pid"
    stop "$launcher_pid"
    # The session bus is not our child: dbus-launch forked it away.
    [[ -n $session_bus_pid ]] && kill "$session_bus_pid" 2>/dev/null || true
    stop "$xvfb_pid"
    if [[ $passed == 1 ]]; then
        rm -rf "$work"
    else
        echo "FAILED; files kept in $work (morvane.log, xvfb.log, bus.log)" >&2
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- an X server of our own, from :91 up -------------------------------------------------
start_xvfb() {
    local n tries
    for n in $(seq 91 149); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 1 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || { xvfb_pid=""; break; }
            # The lock must name our server, not one that won the race for :$n.
            if xdpyinfo -display ":$n" >/dev/null 2>&1 &&
                [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        stop "$xvfb_pid"
        xvfb_pid=""
    done
    return 1
}
start_xvfb || fail "could not start Xvfb on any display from :91 to :149"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME

# --- a session bus and the accessibility bus on it ---------------------------------------
eval "$(dbus-launch --sh-syntax)"
session_bus_pid=$DBUS_SESSION_BUS_PID
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
launcher_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

read_tree() {
    timeout 60 "$python" "$here/read_accessibility_tree.py" "$@" || fail "reading: $*"
}

wait_window() {
    local id
    id=$(timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n $id ]] || fail "no window titled '$1' within $2 s"
    echo "$id"
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.2
}

# --- the main window ----------------------------------------------------------------------
"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window Morvane 20)
read_tree main OFF
read_tree click-switch
read_tree main ON

# --- the item editor, opened from the menu, over the main window --------------------------
# There is no window manager, so the main window is given the focus by hand.
xdotool windowfocus --sync "$main"
sleep 0.3
key alt+e
key i
items=$(wait_window "Item Editor" 20)
read_tree items
read_tree main ON

# --- close the item editor and quit -----------------------------------------------------------
xdotool windowfocus --sync "$items"
sleep 0.3
key Escape
xdotool windowfocus --sync "$main"
sleep 0.3
key ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "morvane did not end after Ctrl+Q"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status == 0 ]] || fail "morvane ended with status $status"

passed=1
echo "screen reader: both windows read as shown"
