# SPDX-License-Identifier: MIT
# A session bus and the accessibility bus on it, for reading the program as a screen reader
# does (read_accessibility_tree.py). Source it after scripts/lib/x_session.sh; call
# a11y_bus_begin once after x_session_begin, then read_tree ARGS... to run the reader.
#
# Needs: dbus-launch (dbus-x11), at-spi2-core and Debian's python3 with python3-pyatspi.

a11y_here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own python3, which python3-pyatspi installs into.
a11y_python=/usr/bin/python3
for tool in dbus-launch "$bus_launcher" "$a11y_python"; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
"$a11y_python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 2; }

session_bus_pid=""
launcher_pid=""
session_extra_cleanup() {
    stop "$launcher_pid"
    # The session bus is not our child: dbus-launch forked it away.
    [[ -z $session_bus_pid ]] || kill "$session_bus_pid" 2>/dev/null || true
}

a11y_bus_begin() {
    eval "$(dbus-launch --sh-syntax)"
    session_bus_pid=$DBUS_SESSION_BUS_PID
    "$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
    launcher_pid=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

read_tree() {
    timeout 60 "$a11y_python" "$a11y_here/read_accessibility_tree.py" "$@" || fail "reading: $*"
}
