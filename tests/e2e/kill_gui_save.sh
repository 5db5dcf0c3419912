#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane on its own Xvfb, killed at each system call of one File > Save: three fields
# typed (the A button, Max Hearts ticked, the sword level), then Ctrl+S with strace attached
# just before it, so that only the save's calls are counted. strace counts calls for each
# system call apart (`when=N` is the Nth call of that one); the calls of the save on the state
# file, its folder, its backup and the backup's hidden name are told apart from the window's
# with `-P` (which filters the injection too), and the calls on the backup's copy before it has
# any name (pwrite64, fchown, fchmod, fsync, which the window makes nowhere else) are counted
# without it. After each kill the state file must be whole, all as before or all as saved; NAME~
# the backup kept from an earlier session or a byte copy of the file as it was before; and
# nothing else in the folder but at most one hidden `.morvane-backup-*`, which the next backup
# of the file removes.
#
# Usage: kill_gui_save.sh /path/to/morvane
# Needs: strace besides what scripts/lib/x_session.sh needs.
set -euo pipefail

morvane=${1:?usage: kill_gui_save.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
command -v strace >/dev/null || { echo "missing tool: strace" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"

x_session_begin kill-gui-save
folder="$work/saves"  # the state file's folder holds nothing else, so anything left shows
mkdir "$folder"
state="$folder/castle.st0"
title_clean="castle.st0 — Morvane"
pattern_edited="castle\\.st0\\* — Morvane"
strace_pid=""
session_extra_cleanup() { stop "$strace_pid"; }
mkdir -p "$work/home"
mkdir -p -m 700 "$work/runtime"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DBUS_SESSION_BUS_ADDRESS

# The file before the save, with the ending switch as a save writes it when OFF, so that the
# save changes the typed values alone; and a backup from an earlier session that differs.
state_file make "$work/before.st0" 0x9E08=0x0B
state_file make "$work/earlier.st0" 0x9E08=0x0B 0x9DC1=7 0x9DB7=1 0x9E82=2
# All as saved: Bow on the A button, the three heart bytes, sword level 3.
cp "$work/before.st0" "$work/after.st0"
state_file poke "$work/after.st0" 0x9D74=5 0x9DCD=0x70 0x9DCE=0x14 0x9DCF=0 0x9DC1=3

fresh() {
    rm -rf "${folder:?}"/* "$folder"/.[!.]* 2>/dev/null || true
    cp "$work/before.st0" "$state"
    cp "$work/earlier.st0" "$state~"
}

others() {
    ls -A "$folder" | grep -v -x -e 'castle.st0' -e 'castle.st0~' || true
}

# check WHAT: after the save killed at WHAT, the file is whole, the backup is the earlier one or
# the file as it was, and nothing else is there but at most one hidden copy; the next backup of
# the file, a scripted edit of it as it was, removes that copy. Returns 0 when a copy was left.
check() {
    local what=$1 left
    if ! cmp -s "$work/before.st0" "$state" && ! cmp -s "$work/after.st0" "$state"; then
        fail "$what tore the state file; its bytes against all as before:
$(state_file compare "$work/before.st0" "$state")
and against all as saved:
$(state_file compare "$work/after.st0" "$state")"
    fi
    [[ -f $state~ && ! -L $state~ ]] || fail "$what left no backup file $state~ (the earlier one was there)"
    if ! cmp -s "$work/earlier.st0" "$state~" && ! cmp -s "$work/before.st0" "$state~"; then
        fail "$what left a backup that is neither the earlier one nor the file as it was:
$(state_file compare "$work/before.st0" "$state~")"
    fi
    left=$(others)
    [[ -n $left ]] || return 1
    [[ $left != *$'\n'* && $left == .morvane-backup-* ]] || fail "$what left in the folder: ${left//$'\n'/ }"
    cp "$work/before.st0" "$state"
    env -u DISPLAY "$morvane" --set "Sword Level=3" "$state" >/dev/null ||
        fail "the scripted edit after the save killed at $what ended with status $?"
    [[ -z $(others) ]] || fail "the next backup left $(others | tr '\n' ' '), left by the save killed at $what"
    cmp -s "$work/before.st0" "$state~" || fail "the next backup after $what is not the file as it was"
    return 0
}

# save_under_strace LOG STRACE_OPTION...: a fresh file, the program started on it and the three
# fields typed; strace attached with these options, then Ctrl+S. Returns once the program ended
# (0) or showed "File Saved" (1), at most 10 s after the key; strace and the program are gone.
save_under_strace() {
    local log=$1 i outcome=""
    shift
    fresh
    # Started as a plain command, so that its process id is the program's, for strace -p.
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$morvane" "$state" >>"$work/morvane.log" 2>&1 &
    app_pid=$!
    disown "$app_pid"  # killed on purpose: no job notice
    focus "$(wait_window "$title_clean" 20)"
    key ctrl+a
    type_text "Bow"                                    # the focus starts in the A button's box
    xdotool key --delay 20 $(printf 'Tab %.0s' {1..11}) # past the B button and nine options
    key space                                          # Max Hearts ticked
    key Tab ctrl+a
    type_text "3"                                      # the sword level
    wait_window "$pattern_edited" 5 >/dev/null
    strace -f -s 200 -o "$log" -p "$app_pid" "$@" 2>"$work/strace.err" &
    strace_pid=$!
    disown "$strace_pid"  # ends by the same signal as the program
    for i in $(seq 1 50); do
        grep -q 'attached' "$work/strace.err" && break
        sleep 0.1
    done
    grep -q 'attached' "$work/strace.err" || fail "strace did not attach within 5 s: $(cat "$work/strace.err")"
    key ctrl+s
    for i in $(seq 1 100); do
        kill -0 "$app_pid" 2>/dev/null || { outcome=0; break; }
        xdotool search --onlyvisible --name '^File Saved$' >/dev/null 2>&1 && { outcome=1; break; }
        sleep 0.1
    done
    [[ -n $outcome ]] || fail "the save under strace $* neither ended nor showed \"File Saved\" within 10 s"
    kill -KILL "$app_pid" 2>/dev/null || true
    for i in $(seq 1 50); do
        kill -0 "$app_pid" 2>/dev/null || kill -0 "$strace_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "morvane $app_pid did not end within 5 s of SIGKILL"
    kill -0 "$strace_pid" 2>/dev/null && fail "strace $strace_pid did not end within 5 s of its program"
    app_pid=""
    strace_pid=""
    return "$outcome"
}

# The calls of a log in order, one a line: the system call's name, its number among the calls
# of that name, and the line as strace wrote it (without the process id).
numbered_calls() {
    sed -E 's/^[0-9]+ +//' "$1" | grep -E '^[a-z_0-9]+\(' |
        awk '{ name = $0; sub(/\(.*/, "", name); print name "\t" ++count[name] "\t" $0 }'
}

# --- the save untouched, as the counts' reference ------------------------------------------------
# The calls only a save makes, on the backup's copy among others, wherever it is.
unnamed=(pwrite64 fchown fchmod fsync)
save_under_strace "$work/unnamed.log" -e trace="$(IFS=,; echo "${unnamed[*]}"),linkat" &&
    fail "the untouched save ended the program"
cmp -s "$work/after.st0" "$state" || fail "the untouched save wrote: $(state_file compare "$work/before.st0" "$state")"
cmp -s "$work/before.st0" "$state~" || fail "the untouched save kept no backup of the file as it was"
hidden=$(sed -n 's/.*linkat(.*"\([^"]*\.morvane-backup-[0-9a-f]*\)".*/\1/p' "$work/unnamed.log" | head -n 1)
[[ -n $hidden ]] || fail "the save never linked its copy in under a hidden name"
# Every call on the file, its folder, its backup and the hidden name.
paths=(-P "$state" -P "$state~" -P "$folder" -P "$folder/" -P "$hidden")
save_under_strace "$work/paths.log" "${paths[@]}" && fail "the untouched save ended the program"
cmp -s "$work/after.st0" "$state" || fail "the second untouched save wrote other bytes"

# The save ends at the state file's close after its one pwrite64; what comes after (the reload)
# no longer writes.
write_at=$(numbered_calls "$work/paths.log" | awk -F'\t' '$1 == "pwrite64" && !at { at = NR } END { print at }')
[[ -n $write_at ]] || fail "the save made no pwrite64 into the state file"
save_end=$(numbered_calls "$work/paths.log" | awk -F'\t' -v after="$write_at" 'NR > after && $1 == "close" && !at { at = NR } END { print at }')
[[ -n $save_end ]] || fail "the state file was not closed after its write"

# --- SIGKILL at each of them ---------------------------------------------------------------------
# kill_each LOG LAST [STRACE_OPTION...]: for each call of LOG up to the LAST whose name is
# not left out, a save killed at it.
kill_each() {
    local log=$1 last=$2 index=0 name n line what killed=0 hidden_left=0 names=""
    shift 2
    while IFS=$'\t' read -r name n line; do
        index=$((index + 1))
        ((index <= last)) || break
        # The calls on the unnamed copy are counted without -P, the others with it.
        if [[ " ${unnamed[*]} " == *" $name "* ]]; then
            [[ " $* " != *" -P "* ]] || continue
        else
            [[ " $* " == *" -P "* ]] || continue
        fi
        what="SIGKILL at call $index of the save, $name number $n (${line:0:100})"
        if save_under_strace "$work/kill.log" "$@" -e trace="$name" -e inject="$name:signal=SIGKILL:when=$n"; then
            killed=$((killed + 1))
            names+=" $name"
        else
            fail "$what: the save ran to \"File Saved\"; the kill never came"
        fi
        ! check "$what" || hidden_left=$((hidden_left + 1))
    done < <(numbered_calls "$log")
    echo "SIGKILL at each of $killed calls ($(echo $names | tr ' ' '\n' | uniq -c | xargs))" \
        "${*:+found with -P}: the file whole every time; $hidden_left left a hidden copy that the" \
        "next backup removed"
}

kill_each "$work/unnamed.log" 1000000
kill_each "$work/paths.log" "$save_end" "${paths[@]}"

passed=1
echo "PASS: a save killed at each of its system calls left the state file and its backup whole,"
echo "      and nothing but one hidden copy that the next backup removed"
