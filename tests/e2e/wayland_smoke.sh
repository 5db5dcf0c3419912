#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real morvane binary natively on Wayland, under a headless weston of its own:
# the compositor maps a top-level window titled "Morvane" from it, the window asks for a
# size that cannot change (xdg_toplevel minimum size = maximum size, which is how Wayland
# says "no maximize, no resize"), and the program ends on request with nothing logged.
#
# Usage: wayland_smoke.sh /path/to/morvane
# Needs: weston (with weston-debug and weston-screenshooter), qt6-wayland, python3.
set -euo pipefail

morvane=${1:?usage: wayland_smoke.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in weston weston-debug python3 timeout; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/install-deps)" >&2; exit 2; }
done

source "$(dirname "$0")/../../scripts/lib/session.sh"

# On failure, the compositor's picture of the screen.
session_snapshot() {
    command -v weston-screenshooter >/dev/null || return 0
    (cd "$work" && timeout 5 weston-screenshooter >/dev/null 2>&1)
}

session_begin wayland

# --- a compositor of our own ---------------------------------------------------------------
# Wayland sockets live in XDG_RUNTIME_DIR, which must be private to its user.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=morvane-wl-$$-$RANDOM
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --socket="$socket" --no-config \
    --width=1280 --height=1024 --idle-time=0 --debug --log="$work/weston.log" \
    >"$work/weston.out" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/weston.out" >&2; fail "weston ended at start"; }
    sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston made no socket $socket within 10 s"
export WAYLAND_DISPLAY=$socket

# --- the program ---------------------------------------------------------------------------
# WAYLAND_DEBUG=1 logs every request the program sends, one line each starting with "[".
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!

# The compositor's own scene graph lists a window once it is mapped, that is once its first
# buffer has been committed; the title comes from the program.
mapped=""
for _ in $(seq 1 200); do
    kill -0 "$app_pid" 2>/dev/null || fail "morvane ended at start (log: $work/morvane.log)"
    if timeout 5 weston-debug scene-graph 2>/dev/null >"$work/scene.txt" &&
        grep -q "role xdg_toplevel, PID $app_pid, .*top-level window 'Morvane' of " "$work/scene.txt"; then
        mapped=1
        break
    fi
    sleep 0.1
done
[[ -n $mapped ]] || fail "weston shows no top-level window 'Morvane' within 20 s"
grep -A4 "top-level window 'Morvane'" "$work/scene.txt"

# The window's requests: its title, and a fixed size before its first buffer.
python3 "$(dirname "$0")/wayland_requests.py" "$work/morvane.log"

# --- the end -------------------------------------------------------------------------------
# With no input device on the headless compositor the program is asked to end by SIGTERM, as
# a desktop does at logout: it must still be running, quit cleanly through Qt (status 0, as
# after File > Exit), and have logged nothing but the protocol lines (no Qt warning, no
# "Wayland connection broke").
kill -0 "$app_pid" 2>/dev/null || fail "morvane ended on its own"
kill -TERM "$app_pid"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=""
[[ $app_status == 0 ]] || fail "morvane ended with status $app_status after SIGTERM, not by quitting"
if grep -v '^\[' "$work/morvane.log" | grep -q .; then
    grep -v '^\[' "$work/morvane.log" >&2
    fail "morvane logged messages on Wayland"
fi

kill -0 "$server_pid" 2>/dev/null || fail "weston ended during the run"
stop "$server_pid"
server_pid=""
passed=1
echo "PASS: morvane opened its fixed-size window on Wayland and ended cleanly"
