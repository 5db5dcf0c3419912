#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program started with standard descriptors closed, as a launcher or a shell may start
# it. `morvane missing.st0 2>&-` once gave number 2 to its X connection, wrote the error line
# into the X stream and never showed its window. Now each closed one is /dev/null from the
# start: the window and "Open Failed" show, and Ctrl+Q ends the program with status 0. The same
# with all three closed and a file that opens.
#
# Usage: closed_descriptors.sh /path/to/morvane
# Needs: what scripts/lib/x_session.sh needs.
set -euo pipefail

morvane=${1:?usage: closed_descriptors.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"

x_session_begin closed-descriptors
state="$work/castle.st0"
make_state "$state"
cp "$state" "$work/original.st0"

# expect_dev_null FD...: each descriptor of the running program is /dev/null (waits at most 5 s
# for the shell to become the program).
# expect_dev_null FD...: each descriptor of the running program is /dev/null, at the latest 5 s
# after its window showed (the program opens them first thing, before its window).
expect_dev_null() {
    local fd target _
    for fd in "$@"; do
        for _ in $(seq 1 50); do
            target=$(readlink "/proc/$app_pid/fd/$fd" 2>/dev/null || echo closed)
            [[ $target == /dev/null ]] && break
            sleep 0.1
        done
        [[ $target == /dev/null ]] || fail "descriptor $fd of morvane is $target, not /dev/null"
    done
}

(exec "$morvane" "$work/missing.st0" 2>&-) >"$work/morvane.log" &
app_pid=$!
main=$(wait_window Morvane 20)
expect_dev_null 2
failed=$(wait_window "Open Failed" 20)
focus "$failed"
key Return
wait_gone "Open Failed"
focus "$main"
key ctrl+q
wait_exit 10
[[ ! -s $work/morvane.log ]] || fail "morvane wrote to standard output: $(cat "$work/morvane.log")"
[[ ! -e $work/missing.st0 ]] || fail "missing.st0 was made"

# --- all three closed, a file that opens ----------------------------------------------------
(exec "$morvane" "$state" 0<&- 1>&- 2>&-) &
app_pid=$!
main=$(wait_window "castle.st0 — Morvane" 20)
expect_dev_null 0 1 2
focus "$main"
key ctrl+q
wait_exit 10
cmp -s "$work/original.st0" "$state" || fail "the file changed"

passed=1
echo "PASS: with 2 closed, and with 0, 1 and 2 closed, the window shows and Ctrl+Q ends it with 0"
