# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# One command in a PID namespace of its own: its /proc holds only its own processes, while the
# display, the buses and the files stay shared. Orca 43 will not start while any other process
# named orca of this user runs (it asks pgrep), and a blind tester's own Orca is one; in a
# namespace of its own the test's Orca finds none, and the tester's is left alone. Only the
# command goes in, not the X server: an Xvfb there would take another server's lock for stale,
# as that server's pid is not seen, and could take over its display.
#
# Source it after scripts/lib/session.sh; call pid_namespace_start once, and pid_namespace_stop
# from the cleanup.
#
# Needs: unshare (util-linux); user namespaces when not run as root.

ns_pid=""
ns_own=0

# The namespace's first process runs the command and passes TERM and INT on to it: a signal
# from outside reaches the first process of a namespace only through a handler. Being first, it
# also reaps whatever the command leaves behind; it ends with the command's status.
# shellcheck disable=SC2016 # expanded by the first process, not here
ns_first='"$@" & child=$!
trap "kill -TERM \$child 2>/dev/null" TERM INT
wait $child; status=$?
while kill -0 $child 2>/dev/null; do wait $child; status=$?; done
exit $status'

# pid_namespace_start LOG COMMAND...: starts the command in the background in a PID namespace
# of its own, its output into LOG, and sets ns_pid to the process that holds it. Where no
# namespace can be made, the command runs as it is, with a note, unless another process of this
# user has the command's name: then it fails, as the command would not start beside it.
pid_namespace_start() {
    local log=$1 name
    shift
    name=$(basename "$1")
    local flags=(--pid --fork --mount-proc --kill-child)
    # Without root, a user namespace gives the right to make the others. The user keeps its own
    # uid there: the session bus refuses a caller that claims another uid than its socket shows.
    [[ $(id -u) == 0 ]] || flags=(--user --map-current-user "${flags[@]}")
    local why
    if why=$(unshare "${flags[@]}" true 2>&1); then
        unshare "${flags[@]}" bash -c "$ns_first" first "$@" >"$log" 2>&1 &
        ns_pid=$!
        ns_own=1
        return 0
    fi
    if pgrep -u "$(id -u)" -x "$name" >/dev/null; then
        fail "another $name of this user runs, and no PID namespace keeps this one apart: $why"
    fi
    echo "note: no PID namespace ($why); $name runs beside this user's processes" >&2
    "$@" >"$log" 2>&1 &
    ns_pid=$!
    ns_own=0
}

# pid_namespace_stop: TERM to the command, 5 s to end (Orca may hang on its way out), then KILL;
# a KILL to the namespace's first process ends everything in the namespace.
pid_namespace_stop() {
    [[ -n $ns_pid ]] || return 0
    local first=$ns_pid
    if [[ $ns_own == 1 ]]; then
        first=$(cat "/proc/$ns_pid/task/$ns_pid/children" 2>/dev/null || true)
        first=${first// /}
    fi
    if [[ -n $first ]] && kill -TERM "$first" 2>/dev/null; then
        for _ in $(seq 1 50); do
            kill -0 "$ns_pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    if kill -0 "$ns_pid" 2>/dev/null; then
        [[ -z $first ]] || kill -KILL "$first" 2>/dev/null || true
        # unshare passes its own end on to the first process (--kill-child).
        kill -KILL "$ns_pid" 2>/dev/null || true
    fi
    wait "$ns_pid" 2>/dev/null || true
    ns_pid=""
}
