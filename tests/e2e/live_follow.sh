#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane binary beside "an emulator": a script rewrites the open state file the ways
# an emulator does, in place and by a rename over it. The shown values are read over AT-SPI, as
# a screen reader reads them: the new ones while nothing is edited, the typed ones once something
# is, with the title saying that the file changed. Then each answer of Save's question, and the
# bytes it leaves in the file.
#
# Usage: live_follow.sh /path/to/morvane
# Needs: what scripts/lib/x_session.sh and lib/a11y_bus.sh need.
set -euo pipefail

morvane=${1:?usage: live_follow.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin live-follow
a11y_bus_begin
state="$work/follow.st0"
make_state "$state"
title_clean="follow.st0 — Morvane"
# Whenever the file changed under edits, the view has edits, which the title marks too.
title_flagged="follow.st0* (changed on disk) — Morvane"

# emulator rewrite|replace OFFSET=VALUE...: writes the bytes into the state file, the whole file
# again in place, or into a new file renamed over it.
emulator() {
    state_file "$1" "$state" "${@:2}"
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

answer_question() {
    local changed
    changed=$(wait_window "File Changed" 20)
    focus "$changed"
    key "$1"
    wait_gone "File Changed"
}

"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window Morvane 20)
focus "$main"
open_state "$state"
# The pattern puts item 47 (no name) on the A button and sword level 74.
expect_shown "$title_clean" 47 74

# --- nothing edited: the view follows the file, in place and by rename ------------------------
emulator rewrite 0x9D74=9 0x9DC1=3
expect_shown "$title_clean" Ocarina 3
emulator replace 0x9D74=10 0x9DC1=4
expect_shown "$title_clean" Feather 4

# --- edited: the typed value stays, and the title says the file changed ------------------------
focus "$main"
key ctrl+a
type_text "Bow"  # focus starts at the A button box
emulator rewrite 0x9DC1=5
expect_shown "$title_flagged" Bow 4
cp "$state" "$work/rewritten.st0"

# Cancel, the default: nothing written, nothing changed.
key ctrl+s
answer_question Return
expect_shown "$title_flagged" Bow 4
cmp -s "$work/rewritten.st0" "$state" || fail "Cancel wrote into the file"

# Reload: the file's values, the edit gone, nothing written.
focus "$main"
key ctrl+s
answer_question alt+r
expect_shown "$title_clean" Feather 5
cmp -s "$work/rewritten.st0" "$state" || fail "Reload wrote into the file"

# Save: the values shown go over the emulator's newer ones.
focus "$main"
key ctrl+a
type_text "Bow"
emulator replace 0x9DC1=6 0x0010=0xEE
expect_shown "$title_flagged" Bow 5
cp "$state" "$work/rewritten.st0"
key ctrl+s
first=$(wait_window "File Changed" 20)
# The emulator saves again while the question is open: the answer Save stands only for what the
# question showed, so Save looks again and asks anew, naming the new sword level.
emulator replace 0x9DC1=7 0x0010=0xEE
focus "$first"
key alt+s
second=""
for _ in $(seq 1 100); do
    second=$(xdotool search --onlyvisible --name "^File Changed\$" 2>/dev/null | grep -vx "$first" | head -n 1) || true
    [[ -n $second ]] && break
    sleep 0.1
done
[[ -n $second ]] || fail "Save wrote without asking again about the emulator's second save"
cmp -s "$work/rewritten.st0" "$state" && fail "the emulator's second save is not in the file"
focus "$second"
key alt+s
wait_gone "File Changed"
saved=$(wait_window "File Saved" 20)
focus "$saved"
key Return
wait_gone "File Saved"
expect_shown "$title_clean" Bow 5

focus "$main"
key ctrl+q
wait_exit 10

# The A button and the sword as shown, the ending switch OFF as every save writes it, and the
# emulator's byte that no save writes kept; the other value fields round-trip to their bytes.
expect_changes "$work/rewritten.st0" "$state" 0x9D74=5 0x9DC1=5 0x9E08=0x0B ||
    fail "the saved file differs in the bytes above"

passed=1
echo "PASS: the view followed the file and each answer did what it says"
