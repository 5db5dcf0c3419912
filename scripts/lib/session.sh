# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The frame every end-to-end test and every script that runs the real program shares, whatever
# its display: a work folder, fail, and a cleanup on exit that stops the program, the script's
# own helpers and then the display server. Source it after `set -euo pipefail` and call
# session_begin once.
#
# The script sets server_pid to its display server (Xvfb, weston) and app_pid to the program,
# adds the pids of helpers it starts in the background (a window manager) to helper_pids, and
# may define these functions, which the cleanup calls when they exist:
#   session_snapshot       on failure, while everything still runs: keep a picture in $work
#   session_extra_cleanup  stop what the script started besides the program and the server

work=""
server_pid=""
app_pid=""
# A program started through `setsid` leads a process group of its own; set app_group to its pid
# and the cleanup ends that whole group, so a helper it started (a private D-Bus daemon under
# dbus-run-session) cannot outlive a failed run.
app_group=""
helper_pids=()
passed=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# stop PID: ends the child PID, if there is one and it still runs.
stop() {
    if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

session_cleanup() {
    local status=$?
    if [[ $passed != 1 && -n $server_pid ]] && declare -F session_snapshot >/dev/null; then
        session_snapshot || true
    fi
    stop "$app_pid"
    [[ -z $app_group ]] || kill -- "-$app_group" 2>/dev/null || true
    local helper
    for helper in "${helper_pids[@]}"; do stop "$helper"; done
    if declare -F session_extra_cleanup >/dev/null; then
        session_extra_cleanup || true
    fi
    stop "$server_pid"
    if [[ $passed == 1 ]]; then
        rm -rf "$work"
    else
        echo "FAILED; files kept in $work ($(cd "$work" && ls -m -w 0))" >&2
    fi
    exit "$status"
}

# session_begin NAME: the work folder and the cleanup trap.
session_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-$1.XXXXXX")
    trap session_cleanup EXIT
    trap 'exit 130' INT TERM
}
