#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Slots window of the real morvane under openbox, keyboard only, read over AT-SPI as a
# screen reader reads it: Ctrl+L lists the folder's slots with their values; a slot that "the
# emulator" writes shows its new value without a key press; Compare with the open file; Copy
# Values to Open File, then Ctrl+S, with the file's bytes checked; Enter opens the selected slot.
#
# Usage: slots.sh /path/to/morvane
# Needs: openbox and xprop besides what scripts/lib/x_session.sh and lib/a11y_bus.sh need.
set -euo pipefail

morvane=${1:?usage: slots.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin slots
openbox_begin
a11y_bus_begin
saves="$work/saves"
mkdir "$saves"
# Three slots: castle.st0 the open one, castle.st1 with the Hookshot and sword level 3, and
# castle.st10, which comes last in natural order. Every other value is 0; the switch is OFF.
state_file blank "$saves/castle.st0" 0x9D74=1 0x9DC1=1 0x9E08=0x0B
state_file blank "$saves/castle.st1" 0x9D74=6 0x9DC1=3 0x9D78=8 0x9E82=2 0x9E08=0x0B
state_file blank "$saves/castle.st10" 0x9D74=2 0x9DC1=2 0x9E08=0x0B
state_file make "$saves/castle.st0~"   # a backup: never listed
cp "$saves/castle.st0" "$work/original.st0"

# expect_rows LINE...: waits (at most 5 s) until the list reads exactly these rows, each time
# read as TIME once it is the time of today that a clock shows ("14:03", "2:03 PM").
expect_rows() {
    local want got i
    want=$(printf '%s\n' "$@")
    for i in $(seq 1 25); do
        got=$(timeout 60 "$a11y_python" "$a11y_here/read_slots.py" rows |
            sed -E 's/^([^|]*) \| [0-9]{1,2}:[0-9]{2}(:[0-9]{2})?( [AP]M)? \| /\1 | TIME | /')
        [[ $got == "$want" ]] && return 0
        sleep 0.2
    done
    fail "the list reads:
$got
expected:
$want"
}

row() {  # row NAME A SWORD TUNIC: a row as read, values after their labels
    echo "$1 | TIME | A Button Slot: $2 | B Button Slot: Nothing | Sword Level: $3 | Shield Level: 0 | Bracelet Level: 0 | Tunic: $4 | Small Keys: 0 | Trade Item: Nothing${5:-}"
}

run_clean env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    "$morvane" "$saves/castle.st0" >>"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window "castle.st0 — Morvane" 20)
wait_active "$main" "the main window"

# --- Ctrl+L: the folder's slots, the open one marked and focused ------------------------------
key ctrl+l
slots=$(wait_window Slots 10)
wait_active "$slots" "the Slots window"
expect_rows "$(row "castle.st0 (open)" Sword 1 "Green Tunic" " (current)")" \
    "$(row castle.st1 Hookshot 3 "Blue Tunic")" \
    "$(row castle.st10 Bombs 2 "Green Tunic")"

# --- the emulator writes a slot: the row shows it, no key pressed, the focus where it was -----
state_file replace "$saves/castle.st10" 0x9DC1=4
expect_rows "$(row "castle.st0 (open)" Sword 1 "Green Tunic" " (current)")" \
    "$(row castle.st1 Hookshot 3 "Blue Tunic")" \
    "$(row castle.st10 Bombs 4 "Green Tunic")"

# --- Compare the next slot with the open file --------------------------------------------------
key Down
expect_rows "$(row "castle.st0 (open)" Sword 1 "Green Tunic")" \
    "$(row castle.st1 Hookshot 3 "Blue Tunic" " (current)")" \
    "$(row castle.st10 Bombs 4 "Green Tunic")"
key alt+c
compare=$(wait_window Compare 10)
wait_active "$compare" "the Compare box"
got=$(read_tree box Compare)
want='"castle.st1" and "castle.st0" differ in 4 fields:
A Button Slot: Hookshot in castle.st1, Sword in castle.st0
Sword Level: 3 in castle.st1, 1 in castle.st0
Tunic: Blue Tunic in castle.st1, Green Tunic in castle.st0
Position 4: Boots in castle.st1, Nothing in castle.st0
button: OK (focused)'
[[ $got == "$want" ]] || fail "the Compare box reads:
$got
expected:
$want"
key Return
wait_gone Compare
wait_active "$slots" "the Slots window"

# --- Copy Values to Open File, then Ctrl+S in the main window ---------------------------------
key ctrl+shift+c
wait_window "castle\\.st0\\* — Morvane" 10 >/dev/null
wait_active "$main" "the main window"
got=$(read_tree values "A Button Slot" "Sword Level")
[[ $got == $'castle.st0* — Morvane\nHookshot\n3' ]] || fail "after Copy Values the main window shows: $got"
key ctrl+s
saved=$(wait_window "File Saved" 10)
wait_active "$saved" "the File Saved box"
key Return
wait_gone "File Saved"
wait_window "castle.st0 — Morvane" 10 >/dev/null
# The slot's values, and the switch as the window's OFF writes it; nothing else.
expect_changes "$work/original.st0" "$saves/castle.st0" 0x9D74=6 0x9DC1=3 0x9D78=8 0x9E82=2 ||
    fail "the saved file differs in the bytes above"
cmp -s "$work/original.st0" "$saves/castle.st0~" || fail "the backup is not the file before the save"
# Morvane's own save shows in the list too.
expect_rows "$(row "castle.st0 (open)" Hookshot 3 "Blue Tunic")" \
    "$(row castle.st1 Hookshot 3 "Blue Tunic" " (current)")" \
    "$(row castle.st10 Bombs 4 "Green Tunic")"

# --- Enter opens the selected slot -------------------------------------------------------------
key ctrl+l
wait_active "$slots" "the Slots window"
key Down
key Return
wait_window "castle.st10 — Morvane" 10 >/dev/null
got=$(read_tree values "A Button Slot" "Sword Level")
[[ $got == $'castle.st10 — Morvane\nBombs\n4' ]] || fail "after Enter the main window shows: $got"
expect_rows "$(row castle.st0 Hookshot 3 "Blue Tunic")" \
    "$(row castle.st1 Hookshot 3 "Blue Tunic")" \
    "$(row "castle.st10 (open)" Bombs 4 "Green Tunic" " (current)")"

focus "$main"
key ctrl+q
wait_exit 10
passed=1
echo "PASS: the slots were listed, followed, compared, copied, saved and opened by keyboard"
