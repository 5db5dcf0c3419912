#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane under openbox, keyboard only: typed edits are never dropped without a
# question, and the first save keeps a backup that File > Restore Backup brings back. The title
# and the questions' texts are read over AT-SPI, as a screen reader reads them, and the state
# file and its backup are checked byte for byte.
#
# Usage: safety_net.sh /path/to/morvane
# Needs: openbox and xprop besides what scripts/lib/x_session.sh and lib/a11y_bus.sh need.
set -euo pipefail

morvane=${1:?usage: safety_net.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin safety-net
openbox_begin
a11y_bus_begin
state="$work/castle.st0"
backup="$state~"
# The known pattern, with the ending switch's byte as a save writes it when OFF: a save then
# changes the typed values alone.
state_file make "$state" 0x9E08=0x0B
cp "$state" "$work/original.st0"
# The title as X and AT-SPI show it; xdotool takes the name as a pattern, hence the escapes.
title_clean="castle.st0 — Morvane"
title_edited="castle.st0* — Morvane"
pattern_edited="castle\\.st0\\* — Morvane"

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

# expect_box TITLE LINE...: the message box titled TITLE is the active window and reads, over
# AT-SPI, exactly these lines: its text, then its buttons, the default one with the focus.
# Prints the box's id.
expect_box() {
    local title=$1 id want got
    shift
    id=$(wait_window "$title" 10)
    wait_active "$id" "the \"$title\" box"
    want=$(printf '%s\n' "$@")
    got=$(read_tree box "$title")
    [[ $got == "$want" ]] || fail "the \"$title\" box reads:
$got
expected:
$want"
    echo "$id"
}

# unchanged WHEN: the state file holds its first bytes, and no backup was made.
unchanged() {
    cmp -s "$work/original.st0" "$state" || fail "the file was written $1"
    [[ ! -e $backup && ! -L $backup ]] || fail "a backup was made $1"
}

start() {
    run_clean env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        "$morvane" "$state" >>"$work/morvane.log" 2>&1 &
    app_pid=$!
    main=$(wait_window "$title_clean" 20)
    wait_active "$main" "the main window"
    expect_shown "$title_clean" 47 74  # the pattern: item 47 (no name), sword level 74
}

# --- edits are never dropped without a question ---------------------------------------------
start
key ctrl+a
type_text "Bow"                    # the focus starts in the A button's box
tab 12; key ctrl+a; type_text "3"  # past the B button, nine options and the hearts: the sword
wait_window "$pattern_edited" 5 >/dev/null
expect_shown "$title_edited" Bow 3
question=(
    "Save changes to \"castle.st0\" before closing?"
    ""
    "Your changes to A Button Slot and Sword Level will be lost."
)

# Ctrl+Q asks; Escape is Cancel: the program stays with the edits, and nothing is written.
key ctrl+q
expect_box "Unsaved Changes" "${question[@]}" \
    "button: Save (focused)" "button: Cancel" "button: Close without Saving" >/dev/null
key Escape
wait_gone "Unsaved Changes"
kill -0 "$app_pid" 2>/dev/null || fail "morvane ended on Cancel"
wait_active "$main" "the main window after Cancel"
expect_shown "$title_edited" Bow 3
unchanged "after Cancel"

# Alt+F4, the window manager's close, asks the same; Close without Saving ends the program.
key alt+F4
expect_box "Unsaved Changes" "${question[@]}" \
    "button: Save (focused)" "button: Cancel" "button: Close without Saving" >/dev/null
key alt+w
wait_exit 10
unchanged "after Close without Saving"

# --- the first save keeps a backup; Restore Backup brings its values back -------------------
start
key ctrl+a
type_text "Bow"
expect_shown "$title_edited" Bow 74
key ctrl+s
saved=$(wait_window "File Saved" 10)
wait_active "$saved" "the File Saved message"
key Return
wait_gone "File Saved"
[[ -f $backup && ! -L $backup ]] || fail "no backup $backup after the first save"
cmp -s "$work/original.st0" "$backup" || fail "the backup is not the file as it was before the save"
expect_changes "$work/original.st0" "$state" 0x9D74=5 || fail "the saved file's bytes"
[[ $(stat -c %a "$backup") == "$(stat -c %a "$state")" ]] || fail "the backup's mode differs"
wait_active "$main" "the main window after the save"
expect_shown "$title_clean" Bow 74

key alt+f
key r
expect_box "Restore Backup" \
    "Restore the values of \"castle.st0\" from its backup \"castle.st0~\"?" \
    "A Button Slot: 47 in the backup, Bow now" \
    "" \
    "Restore writes the backup's values back into the file; everything else in it stays as it is now." \
    "button: Cancel (focused)" "button: Restore" >/dev/null
key alt+r
wait_gone "Restore Backup"
expect_shown "$title_clean" 47 74
cmp -s "$backup" "$state" || fail "the restored file differs from its backup"
cmp -s "$work/original.st0" "$backup" || fail "Restore changed the backup"

wait_active "$main" "the main window after the restore"
key ctrl+q  # nothing edited: no question
wait_exit 10
[[ $(ls -A "$work" | grep -c '^\.castle') == 0 ]] || fail "a temporary file was left: $(ls -A "$work")"

passed=1
echo "PASS: edits were asked about before closing, the first save kept the file as it was, and"
echo "      Restore Backup wrote its values back"
