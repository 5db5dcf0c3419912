#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two scripted edits of one state file at once, in a folder that makes no unnamed files (strace
# answers EOPNOTSUPP to the O_TMPFILE open, as vfat would), so each run's copy has the file's one
# hidden name from its start. The first run is held (SIGSTOP) once its copy is whole; the second
# starts, takes the hidden name for its own copy and is killed at its first write into it; then
# the first goes on and renames what now has the hidden name over NAME~. A run killed while
# copying may leave its hidden copy, and the first run may refuse, having lost its own; but NAME~
# must stay the backup kept before or become the file as it was: never another run's unfinished
# copy.
#
# Usage: two_runs_one_backup.sh /path/to/morvane
# Needs: strace and python3.
set -euo pipefail

morvane=${1:?usage: two_runs_one_backup.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in strace python3 cmp; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
lib=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
source "$lib/session.sh"

session_begin two-runs-one-backup
folder="$work/saves"
mkdir "$folder"
state="$folder/castle.st0"
state_file() { python3 "$lib/state_file.py" "$@"; }
state_file make "$work/before.st0"
state_file make "$work/earlier.st0" 0x9DC1=7
cp "$work/before.st0" "$state"
chmod 644 "$state"  # the mode the held copy is known by
cp "$work/earlier.st0" "$state~"

# traced STRACE_ARG...: the program under strace with no display, for at most 30 s.
traced() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 strace -f -qq "$@"
}

# The O_TMPFILE open by its number among a run's openat calls, from an untouched dry look.
cp "$state" "$work/probe.st0"
traced -o "$work/probe.log" "$morvane" --set "Sword Level=3" "$work/probe.st0" >/dev/null ||
    fail "the probe run ended with status $?"
tmpfile_open=$(sed -E 's/^[0-9]+ +//' "$work/probe.log" |
    awk '/^openat\(/ { n++ } /^openat\(.*O_TMPFILE/ && !at { at = n } END { print at }')
[[ -n $tmpfile_open ]] || fail "the probe run made no O_TMPFILE open"
no_unnamed=(-e "inject=openat:error=EOPNOTSUPP:when=$tmpfile_open")

# The first run, held at its copy's fchmod: the copy is whole under the hidden name.
traced -o /dev/null -e trace=openat,fchmod "${no_unnamed[@]}" -e inject=fchmod:signal=SIGSTOP:when=1 \
    "$morvane" --set "Sword Level=3" "$state" >"$work/first.out" 2>&1 &
first_strace=$!
helper_pids+=("$first_strace")
# descendant ROOT NAME: the process id of ROOT's descendant whose command is NAME (from /proc).
descendant() {
    { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v root="$1" -v name="$2" '
        {
            close_at = index($0, ") ")
            command[$1] = substr($0, index($0, "(") + 1, close_at - index($0, "(") - 1)
            split(substr($0, close_at + 2), rest, " ")
            parent[$1] = rest[2]
        }
        END {
            for (pid in parent) {
                if (command[pid] != name) continue
                for (up = parent[pid]; up != "" && up != 0 && up != root; up = parent[up]) {}
                if (up == root) print pid
            }
        }'
}

# Held once its hidden copy is whole and has the file's mode: the fchmod went through and the
# SIGSTOP that came with it holds the run.
first="" hidden=""
for _ in $(seq 1 100); do
    hidden=$(ls -A "$folder" | grep -x '\.morvane-backup-[0-9a-f]*' || true)
    if [[ -n $hidden && $(stat -c '%s %a' "$folder/$hidden" 2>/dev/null) == "40579 644" ]]; then
        sleep 0.2
        first=$(descendant "$first_strace" morvane)
        [[ -n $first && $(awk '{ print $3 }' "/proc/$first/stat" 2>/dev/null) == [tT] ]] && break
    fi
    first=""
    sleep 0.1
done
[[ -n $first ]] || fail "the first run was not held with its whole hidden copy within 10 s: $(ls -lA "$folder")"

# The second run takes the hidden name and is killed at its first write into its copy.
status=0
traced -o /dev/null -e trace=openat,pwrite64 "${no_unnamed[@]}" -e inject=pwrite64:signal=SIGKILL:when=1 \
    "$morvane" --set "Shield Level=9" "$state" >/dev/null 2>&1 || status=$?
# It may also refuse, seeing the first run's copy in use.
[[ $status == 137 || $status == 1 ]] || fail "the second run ended with status $status"

kill -CONT "$first"
status=0
wait "$first_strace" || status=$?
# It may refuse, having lost its copy, but then it writes nothing.
if [[ $status == 0 ]]; then
    ! cmp -s "$work/before.st0" "$state" || fail "the first run said it wrote, but the file is as before"
elif [[ $status == 1 ]]; then
    cmp -s "$work/before.st0" "$state" || fail "the first run failed but wrote: $(cat "$work/first.out")"
else
    fail "the first run ended with status $status: $(cat "$work/first.out")"
fi

if ! cmp -s "$work/earlier.st0" "$state~" && ! cmp -s "$work/before.st0" "$state~"; then
    fail "after the first run NAME~ is neither the backup kept before nor the file as it was, but" \
        "$(stat -c '%s bytes, mode %a' "$state~"): the second run's unfinished copy"
fi

passed=1
echo "PASS: a run killed while copying never became the backup of another"
