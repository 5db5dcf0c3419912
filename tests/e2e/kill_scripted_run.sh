#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane binary killed at every system call of one scripted edit of three fields,
# `--set "Sword Level=3" --set "Shield Level=9" --tick "Max Hearts"`, one run for each call in
# turn. strace counts calls for each system call apart (`when=N` is the Nth call of that one), so
# the Nth call of the run is named by its system call and its number among the calls of that
# system call, read from an untouched run. After each kill the state file must be whole, all as
# before or all as asked; NAME~ the backup kept from an earlier session or a byte copy of the file
# as it was before; and nothing else in the folder but at most one hidden `.morvane-backup-*`,
# which the next backup of the file removes.
#
# The same again from the backup's first call on where the folder makes no unnamed files (strace
# answers EOPNOTSUPP to the O_TMPFILE open, as vfat would), so the copy has its hidden name the
# whole time: SIGKILL at each call, and SIGTERM and SIGINT at each call, which must leave no
# hidden file at all.
#
# Usage: kill_scripted_run.sh /path/to/morvane
# Needs: strace and python3.
set -euo pipefail

morvane=${1:?usage: kill_scripted_run.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in strace python3 cmp; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
lib=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
source "$lib/session.sh"

session_begin kill-scripted-run
folder="$work/saves"  # the state file's folder holds nothing else, so anything left shows
mkdir "$folder"
state="$folder/castle.st0"
edit=(--set "Sword Level=3" --set "Shield Level=9" --tick "Max Hearts")
state_file() { python3 "$lib/state_file.py" "$@"; }

# The file before the run, and a backup from an earlier session that differs from it.
state_file make "$work/before.st0"
state_file make "$work/earlier.st0" 0x9DC1=74 0x9DB7=1 0x9E82=2
# All as asked: sword, shield and the three heart bytes.
cp "$work/before.st0" "$work/after.st0"
state_file poke "$work/after.st0" 0x9DC1=3 0x9DB7=9 0x9DCD=0x70 0x9DCE=0x14 0x9DCF=0

# The program as a script runs it: no display of any kind.
headless() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}

# traced STRACE_ARG...: the program under strace, with no display, for at most 20 s (status
# 124 after that). LeakSanitizer cannot run under ptrace; in a sanitizer build these runs go
# without it.
traced() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        headless timeout 20 strace -f -qq "$@"
}

# fresh: the state file as before the run, its backup from the earlier session, nothing else.
fresh() {
    rm -rf "${folder:?}"/* "$folder"/.[!.]* 2>/dev/null || true
    cp "$work/before.st0" "$state"
    cp "$work/earlier.st0" "$state~"
}

# The folder's names other than the file and its backup, one a line.
others() {
    ls -A "$folder" | grep -v -x -e 'castle.st0' -e 'castle.st0~' || true
}

# check WHAT HIDDEN_ALLOWED: after the run killed at WHAT, the file is whole, the backup is the
# earlier one or the file as it was, and nothing else is there but, when HIDDEN_ALLOWED is 1, at
# most one hidden copy. Prints the hidden copy's name, if one was left.
check() {
    local what=$1 hidden_allowed=$2 left
    if ! cmp -s "$work/before.st0" "$state" && ! cmp -s "$work/after.st0" "$state"; then
        fail "$what tore the state file; its bytes against all as before:
$(state_file compare "$work/before.st0" "$state")
and against all as asked:
$(state_file compare "$work/after.st0" "$state")"
    fi
    if [[ ! -f $state~ || -L $state~ ]]; then
        fail "$what left no backup file $state~ (the earlier one was there)"
    fi
    if ! cmp -s "$work/earlier.st0" "$state~" && ! cmp -s "$work/before.st0" "$state~"; then
        fail "$what left a backup that is neither the earlier one nor the file as it was:
$(state_file compare "$work/before.st0" "$state~")"
    fi
    [[ $(stat -c %a "$state") == 644 ]] || fail "$what changed the file's mode"
    left=$(others)
    if [[ -n $left ]]; then
        if [[ $hidden_allowed != 1 || $left == *$'\n'* || $left != .morvane-backup-* ]]; then
            fail "$what left in the folder: ${left//$'\n'/ }"
        fi
        echo "$left"
    fi
}

# next_backup_removes HIDDEN WHAT: the next backup of the file, a plain run of the same edit on
# the file as it was, removes the hidden copy that the run killed at WHAT left.
next_backup_removes() {
    local hidden=$1 what=$2
    cp "$work/before.st0" "$state"
    headless "$morvane" "${edit[@]}" "$state" >/dev/null ||
        fail "the run after the one killed at $what ended with status $?"
    [[ ! -e $folder/$hidden ]] || fail "the next backup left $hidden, left by the run killed at $what"
    cmp -s "$work/before.st0" "$state~" || fail "the next backup after $what is not the file as it was"
    cmp -s "$work/after.st0" "$state" || fail "the run after the one killed at $what did not write the edit"
    [[ -z $(others) ]] || fail "the run after the one killed at $what left: $(others | tr '\n' ' ')"
}

# reference LOG [STRACE_OPTION...]: an untouched run of the edit, every call logged; it must end
# well, with every field as asked and the file as it was kept as the backup.
reference() {
    local log=$1
    shift
    fresh
    traced -s 4096 -o "$log" "$@" "$morvane" "${edit[@]}" "$state" >/dev/null ||
        fail "the untouched run under strace $* ended with status $?"
    cmp -s "$work/after.st0" "$state" || fail "the untouched run under strace $* did not write the edit"
    cmp -s "$work/before.st0" "$state~" || fail "the untouched run under strace $* kept no backup"
    [[ -z $(others) ]] || fail "the untouched run under strace $* left: $(others | tr '\n' ' ')"
}

# The calls of a log in order, one a line: the system call's name, its number among the calls
# of that name, and the line as strace wrote it (without the process id).
numbered_calls() {
    sed -E 's/^[0-9]+ +//' "$1" | grep -E '^[a-z_0-9]+\(' |
        awk '{ name = $0; sub(/\(.*/, "", name); print name "\t" ++count[name] "\t" $0 }'
}

# first_call LOG TEXT: the place in LOG's calls of the first one whose line holds TEXT.
first_call() {
    numbered_calls "$1" | awk -v text="$2" 'found == "" && index($0, text) { found = NR } END { print found }'
}

# kill_each FIRST STEP SIGNAL LOG HIDDEN_ALLOWED [STRACE_OPTION...]: for each call of LOG from
# the FIRST on, and every STEP-th call before it (none if STEP is 0), skipping openat when an
# openat is tampered with already: a run with SIGNAL sent at that call's entry, then check. Exits
# with its message naming the call on the first fault.
kill_each() {
    local first=$1 step=$2 signal=$3 log=$4 hidden_allowed=$5 index=0 name n line status what left
    shift 5
    local killed=0 ended=0 hidden=0
    while IFS=$'\t' read -r name n line; do
        index=$((index + 1))
        ((index >= first || (step > 0 && index % step == 1))) || continue
        [[ $name == openat && " $* " == *"inject=openat"* ]] && continue
        what="$signal at call $index of the run, $name number $n (${line:0:100})"
        fresh
        status=0
        traced -o /dev/null "$@" \
            -e inject="$name:signal=$signal:when=$n" \
            "$morvane" "${edit[@]}" "$state" >/dev/null 2>&1 || status=$?
        [[ $status != 124 ]] || fail "$what: the run did not end within 20 s"
        # The run ends by the signal, unless it came once the edit was done (the last calls).
        [[ $status == $((128 + $(kill -l "$signal"))) || $status == 0 ]] ||
            fail "$what: the run ended with status $status"
        [[ $status == 0 ]] || ended=$((ended + 1))
        left=$(check "$what" "$hidden_allowed")
        if [[ -n $left ]]; then
            next_backup_removes "$left" "$what"
            hidden=$((hidden + 1))
        fi
        killed=$((killed + 1))
    done < <(numbered_calls "$log")
    ((killed > 0)) || fail "no call to send $signal at in $log"
    echo "$signal at each of $killed calls${*:+ (with $*)}: the file whole every time;" \
        "$ended runs ended by it, $hidden left a hidden copy that the next backup removed"
}

# --- SIGKILL at every call of the run ----------------------------------------------------------
# Every call from the first that names the state file on. The hundreds before it are the loader's
# and Qt's start, which cannot reach a file not yet opened: every 20th of them, to show that.
reference "$work/run.log"
first_open=$(first_call "$work/run.log" "openat(AT_FDCWD, \"$state\"")
[[ -n $first_open ]] || fail "the run never named $state"
kill_each "$first_open" 20 SIGKILL "$work/run.log" 1

# --- no unnamed files in the folder: the copy has its hidden name the whole time ---------------
# The open that asks for an unnamed file, by its number among the run's openat calls.
tmpfile_open=$(numbered_calls "$work/run.log" | awk -F'\t' '$1 == "openat" && /O_TMPFILE/ && !n { n = $2 } END { print n }')
[[ -n $tmpfile_open ]] || fail "the run made no unnamed file for the backup (no O_TMPFILE openat)"
no_unnamed=(-e "inject=openat:error=EOPNOTSUPP:when=$tmpfile_open")
reference "$work/hidden.log" "${no_unnamed[@]}"
grep -q 'O_CREAT|O_EXCL' "$work/hidden.log" ||
    fail "without unnamed files the backup made no hidden copy (no exclusive openat)"
# From the failed unnamed open on: the calls before it are those of the run above.
backup_start=$(first_call "$work/hidden.log" O_TMPFILE)
kill_each "$backup_start" 0 SIGKILL "$work/hidden.log" 1 "${no_unnamed[@]}"
# A signal that can be caught leaves no hidden copy at all.
kill_each "$backup_start" 0 SIGTERM "$work/hidden.log" 0 "${no_unnamed[@]}"
kill_each "$backup_start" 0 SIGINT "$work/hidden.log" 0 "${no_unnamed[@]}"

passed=1
echo "PASS: killed at every call of a scripted edit, the state file was whole, the backup whole,"
echo "      and nothing was left but one hidden copy that the next backup removed"
