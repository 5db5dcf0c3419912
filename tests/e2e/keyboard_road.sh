#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real morvane binary under its own Xvfb with the keyboard only, the way a
# person would: open a state file, tab through the main window changing a few values
# and ticking a few options, let "the emulator" rewrite the file, cancel the save's
# question and then confirm it, quit, then compare the file byte by byte.
#
# Usage: keyboard_road.sh /path/to/morvane
# Needs: what scripts/lib/x_session.sh needs.
set -euo pipefail

morvane=${1:?usage: keyboard_road.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"

x_session_begin keyboard-road
state="$work/road.st0"
make_state "$state"
cp "$state" "$work/original.st0"

# --- the road -----------------------------------------------------------------------------
"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!

main=$(wait_window Morvane 20)
focus "$main"

open_state "$state"
focus "$main"

# Focus starts at the A button box after the load.
key ctrl+a
type_text "Bow"                   # cmbA -> 5
tab 1; key ctrl+a; type_text "7"  # cmbB -> 7
tab 1; key space                  # chkCello ticked
tab 8; key space                  # past the other seven instruments to chkRupees, ticked
tab 2; key ctrl+a; type_text "3"  # chkHearts left alone; txtSword -> 3
tab 2; key ctrl+a; type_text "9"  # txtShield left alone; txtBracelet -> 9
tab 9; key ctrl+a; type_text "4"  # past the four Max and four dungeon options; txtSmallKeys -> 4
tab 3; key ctrl+a; type_text "Blue Tunic"  # past potion and flippers; cmbTunic -> 2
tab 6; key space                  # past tail, face, angler, bird and leaves; chkShells ticked
tab 1; key space                  # Command1: OFF -> ON

# Meanwhile the emulator saves state into the same file: a newer first inventory position and
# a byte that no save writes.
state_file poke "$state" 0x9D75=0x0C 0x0010=0xEE
cp "$state" "$work/rewritten.st0"

# Save asks first; Enter answers Cancel, the default, and nothing is written.
key ctrl+s
changed=$(wait_window "File Changed" 20)
focus "$changed"
key Return
wait_gone "File Changed"
sleep 0.5
for title in "File Saved" "Save Failed"; do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && fail "'$title' shown after No"
done
cmp -s "$work/rewritten.st0" "$state" || fail "the file changed although the save was declined"

# Asked again, Alt+S (Save) writes the values shown over the newer ones.
focus "$main"
key ctrl+s
changed=$(wait_window "File Changed" 20)
focus "$changed"
key alt+s
wait_gone "File Changed"
saved=$(wait_window "File Saved" 20)
focus "$saved"
key Return
wait_gone "File Saved"

focus "$main"
key ctrl+q
wait_exit

# --- the file: exactly the bytes the road changes ----------------------------------------
# Every save also writes the other value fields from what the load put into the controls;
# the pattern's bytes there round-trip (as names or as decimal text) to the same values.
changes=(
    0x0010=0xEE  # the emulator's own byte, which no save writes, survives
    0x9D74=5     # A button: Bow
    0x9D73=7     # B button: typed 7
    0x9DD8=0x02  # Have Full Moon Cello
    0x9DD0=0x09  # Max Rupees
    0x9DD1=0x99
    0x9DC1=3     # sword level
    0x9DB6=9     # bracelet level
    0x9E43=4     # small keys
    0x9E82=2     # Blue Tunic
    0x9D82=0x20  # Have Max Shells
    0x9E08=0x01  # ending sequence ON
)
expect_changes "$work/original.st0" "$state" "${changes[@]}" || fail "the saved file differs in the bytes above"

passed=1
echo "PASS: keyboard road wrote exactly the expected bytes"
