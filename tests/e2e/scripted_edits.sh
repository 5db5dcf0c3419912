#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane binary edits a state file from a script, with no display, while another
# Morvane has the same file open on its own Xvfb: the window follows the script's writes as it
# follows the emulator's, reloading while nothing is edited and flagging the title once something
# is. Then one slot's --print --json applied to another makes --print of both agree.
#
# Usage: scripted_edits.sh /path/to/morvane
# Needs: what scripts/lib/x_session.sh and lib/a11y_bus.sh need.
set -euo pipefail

morvane=${1:?usage: scripted_edits.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin scripted-edits
a11y_bus_begin
state="$work/slot1.st0"
make_state "$state"
title_clean="slot1.st0 — Morvane"
# An edited view marks the name with "*".
title_flagged="slot1.st0* (changed on disk) — Morvane"

# The program as a script runs it: no display of any kind.
headless() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$morvane" "$@"
}

# expect_shown TITLE A-BUTTON SWORD: waits (at most 5 s) until the main window shows these.
expect_shown() {
    local want got i
    want=$(printf '%s\n' "$@")
    for i in $(seq 1 25); do
        got=$(read_tree values "A Button Slot" "Sword Level")
        [[ $got == "$want" ]] && return 0
        sleep 0.2
    done
    fail "shown: $(echo $got), expected: $(echo $want)"
}

# --- no display: exactly the named bytes, and the file as it was kept beside it ----------------
# The pattern puts item 47 (no name) on the A button and sword level 74.
cp "$state" "$work/before.st0"
out=$(headless --set "sword level=3" --set "A Button Slot=hookshot" --tick "max hearts" "$state") ||
    fail "--set ended with status $?"
[[ $out == $'A Button Slot: 47 → Hookshot\nSword Level: 74 → 3\nMax Hearts: ticked' ]] ||
    fail "--set said: $out"
expect_changes "$work/before.st0" "$state" 0x9D74=6 0x9DC1=3 0x9DCD=0x70 0x9DCE=0x14 0x9DCF=0 ||
    fail "--set changed other bytes than those above"
cmp -s "$work/before.st0" "$state~" || fail "the backup is not the file as it was"

# A refusal writes nothing.
cp "$state" "$work/before.st0"
status=0
err=$(headless --set "Sword Level=9" --set "B Button Slot=hookshott" "$state" 2>&1) || status=$?
[[ $status == 1 ]] || fail "a value that does not fit ended with status $status"
[[ $err == 'morvane: B Button Slot: "hookshott" is neither a name from its list nor a whole number from 0 to 255' ]] ||
    fail "the refusal said: $err"
cmp -s "$work/before.st0" "$state" || fail "a refused run wrote into the file"

# --- a window on the same file -----------------------------------------------------------------
"$morvane" "$state" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window "$title_clean" 20)
expect_shown "$title_clean" Hookshot 3

# Nothing edited: the view reloads.
headless --set "Sword Level=4" --set "A Button Slot=Ocarina" "$state" >/dev/null ||
    fail "--set beside the window ended with status $?"
expect_shown "$title_clean" Ocarina 4

# Edited: the typed value stays, and the title says the file changed.
focus "$main"
key ctrl+a
type_text "Bow"  # the focus starts in the A button box
headless --set "Sword Level=5" "$state" >/dev/null || fail "--set on an edited view ended with $?"
expect_shown "$title_flagged" Bow 4

# --- one slot's values applied to another ------------------------------------------------------
other="$work/slot2.st0"
state_file blank "$other"
headless --print --json "$state" >"$work/slot1.json"
headless --apply "$work/slot1.json" "$other" >"$work/apply.out" || fail "--apply ended with $?"
grep -qx 'Sword Level: 0 → 5' "$work/apply.out" || fail "--apply said: $(cat "$work/apply.out")"
diff <(headless --print "$state") <(headless --print "$other") >&2 ||
    fail "--print of the two slots differs after --apply"

passed=1
echo "PASS: the script's edits wrote the named bytes and the window followed them"
