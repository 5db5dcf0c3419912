#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane binary heard through the real Orca, as a blind player uses it: keyboard only,
# under its own Xvfb, session bus and accessibility bus. Orca runs with speech on but no speech
# server, and logs each utterance in its debug file; the checks read that log. Heard: a message
# box's text with its button, also right after the Open dialog closed (when Orca may have lost
# track of the active window); the number boxes by label, role and whole value; the tunic box by
# its name; an error box;
# a quiet reload, with its changed fields, while the focus is in a box that changes; the
# "(changed on disk)" flag as it appears; each listed line of "File Changed"; and the question
# before unsaved edits are lost. And nothing in it twice: the File menu opened by Alt+F and kept
# open, ten times right after start and ten times right after "File Saved" closed, with no key
# meant for it reaching the box that had the focus; Where Am I in a combo box by its label; the
# gem with its amount; the ending switch by its name and its state; the Item Editor by its first
# box, with no frame; About's words as it opens.
# Orca runs in a PID namespace of its own (lib/pid_namespace.sh), so the test passes beside the
# tester's own Orca, which it leaves running.
#
# Usage: heard_with_orca.sh /path/to/morvane
# Needs, besides what scripts/lib/x_session.sh and lib/a11y_bus.sh need: orca, and unshare
# (util-linux) with user namespaces when not run as root.
set -euo pipefail

morvane=${1:?usage: heard_with_orca.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/x_session.sh"
source "$here/lib/a11y_bus.sh"
source "$here/lib/pid_namespace.sh"
command -v orca >/dev/null || { echo "missing tool: orca" >&2; exit 2; }

x_session_begin orca
a11y_bus_begin
# Orca keeps its settings and its own files in a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
speech="$work/orca-debug.log"
"$a11y_python" "$here/orca_speech.py" settings "$work/orca"

session_extra_cleanup() {
    pid_namespace_stop
    stop "$launcher_pid"
    [[ -z $session_bus_pid ]] || kill "$session_bus_pid" 2>/dev/null || true
}

# mark: the number of utterances so far; settled: the same once Orca has caught up with the keys
# sent before, so that a check anchored at the mark sees nothing said of an earlier stop;
# heard MARK PATTERN...: Orca says, after MARK, what matches each pattern in turn, within 20 s
# (Orca reads a burst of changes slowly); unheard MARK PATTERN: once Orca has caught up, nothing
# it said after MARK matches PATTERN; heard_times MARK N PATTERN: exactly N of the utterances
# after MARK match PATTERN, once Orca has caught up.
mark() { "$a11y_python" "$here/orca_speech.py" count "$speech"; }
settled() { "$a11y_python" "$here/orca_speech.py" settled "$speech"; }
heard() {
    local from=$1
    shift
    "$a11y_python" "$here/orca_speech.py" expect "$speech" "$from" 20 "$@" || exit 1
}
unheard() { "$a11y_python" "$here/orca_speech.py" absent "$speech" "$1" "$2" || exit 1; }
heard_times() { "$a11y_python" "$here/orca_speech.py" times "$speech" "$1" "$2" "$3" || exit 1; }

# Whether a menu of the program is open: Qt shows it as a window that no window manager handles.
menu_open() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^morvane$' 2>/dev/null); do
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

# alt_f TIMES: Alt+F opens the File menu, which Orca reads from its first item, Open; it is still
# open a moment later, takes Down (to Save), and Escape closes it, and another leaves the menu bar. Orca keeps track of keys
# through the accessibility bridge, which hands them on late: the menu closing at once on that
# late Alt, and the Down reaching the box, is what this looks for.
alt_f() {
    local i at
    for i in $(seq 1 "$1"); do
        at=$(mark)
        key alt+f
        heard "$at" 'Open\.'
        sleep 0.3
        menu_open || fail "Alt+F, try $i: the File menu closed by itself"
        at=$(mark)
        key Down
        heard "$at" 'Save\.'
        key Escape
        for _ in $(seq 1 50); do menu_open || break; sleep 0.1; done
        if menu_open; then fail "Alt+F, try $i: Escape left the File menu open"; fi
        # A second Escape leaves the menu bar, for the box that had the focus.
        at=$(mark)
        key Escape
        heard "$at" 'A Button Slot editable combo box\.'
    done
}

# Not --replace, which would end every other Orca of this user, a blind tester's own included;
# the test's Orca, in a namespace of its own, sees none of them.
other_orcas=$(pgrep -u "$(id -u)" -x orca || true)
pid_namespace_start "$work/orca.log" orca -u "$work/orca" --debug-file "$speech"
heard 0 'Screen reader on\.'

state="$work/castle.st0"
make_state "$state"
# Sword Level 3, Shield Level 255 (wider than its box), Small Keys 2.
rewrite() { state_file poke "$state" "$@"; }
rewrite 0x9DC1=3 0x9DB7=255 0x9E43=2

"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window Morvane 20)
at=$(mark)
focus "$main"
heard "$at" 'Morvane frame' 'A Button Slot editable combo box\. / Nothing\.'

# --- Where Am I in a combo box: its label, its kind and its value ------------------------------
at=$(settled)
key KP_Enter
heard "$at" 'A Button Slot editable combo box\. / Nothing\.'

# --- the File menu by Alt+F, right after start ------------------------------------------------
alt_f 10
got=$(read_tree values "A Button Slot")
[[ ${got##*$'\n'} == Nothing ]] || fail "a key meant for the menu changed A Button Slot: ${got##*$'\n'}"

# --- the gem with its amount, and the ending switch by its name and state ---------------------
# Back from A Button Slot: the gem, the three hearts shown, then the switch.
at=$(settled)
key shift+Tab
heard "$at" 'Rupees, 0 image\.'
key shift+Tab
key shift+Tab
key shift+Tab
at=$(settled)
key shift+Tab
heard "$at" 'See Ending Sequence push button\. / OFF\.'
unheard "$at" 'check box'
at=$(settled)
key space
heard "$at" '^notification ON\.$'
heard_times "$at" 1 '\bON\b'
at=$(settled)
key space
heard "$at" '^notification OFF\.$'
heard_times "$at" 1 '\bOFF\b'

# --- the Item Editor: its first box is the first heard, and no frame -------------------------
at=$(mark)
key alt+e
key Return
heard "$at" 'Item Editor dialog\. / Position 10 editable combo box\.'
unheard "$at" 'frame'
focus "$(wait_window "Item Editor" 20)"
key Escape
wait_gone "Item Editor"

# --- About: its words as it opens ---------------------------------------------------------------
focus "$main"
at=$(mark)
key alt+a
heard "$at" 'Morvane emblem image\. / Morvane, Created by Brenwick \(brenwick@example\.net\)'
focus "$(wait_window "About Morvane" 20)"
key Tab
key Return
wait_gone "About Morvane"
focus "$main"
# From the switch, where the focus stayed, on past the hearts and the gem to A Button Slot.
at=$(settled)
tab 5
heard "$at" 'A Button Slot editable combo box\.'

# --- "File Saved" right after the Open dialog closed ---------------------------------------
open_state "$state"
focus "$main"  # as a window manager gives the focus back
at=$(mark)
key ctrl+s
heard "$at" 'OK push button\. / File Saved Successfully!'
key Return
wait_gone "File Saved"
heard_times "$at" 1 'File Saved Successfully!'

# --- "File Saved" heard once, then the File menu by Alt+F right after the box closed, ten times
for i in $(seq 1 10); do
    focus "$main"  # as a window manager gives the focus back
    at=$(mark)
    key ctrl+s
    heard "$at" 'OK push button\. / File Saved Successfully!'
    key Return
    wait_gone "File Saved"
    focus "$main"
    heard_times "$at" 1 'File Saved Successfully!'
    alt_f 1
done
[[ $(xdotool getwindowname "$main") == "castle.st0 — Morvane" ]] ||
    fail "a key meant for the menu made an edit: $(xdotool getwindowname "$main")"

# --- the number boxes: label, role and the whole value, nothing of it before -----------------
# The focus is back on the A button box; the Sword Level box is 12 stops on. The whole value
# that Tab selects is said once, as the value, and leaving a box says nothing of its selection.
focus "$main"
tab 11
at=$(settled)
key Tab
heard "$at" '^(Levels/Quantities panel\. / )?Sword Level text\. / 3\.$'
at=$(settled)
key Tab
heard "$at" '^Shield Level text\. / 255\.$'
tab 9
at=$(settled)
key Tab
heard "$at" '^(Dungeon Only Items panel\. / )?Small Keys text\. / 2\.$'

# --- a quiet reload while the focus is in a box that changes ---------------------------------
at=$(mark)
rewrite 0x9DC1=7 0x9E43=5
heard "$at" 'castle\.st0 reloaded: Sword Level 7, Small Keys 5'

# --- the tunic box: by its name, not its value, though it has no label on screen --------------
# Three stops on, past the potion and the flippers.
tab 2
at=$(settled)
key Tab
heard "$at" '^Tunic editable combo box\. / 145\.$'

# --- an error box -----------------------------------------------------------------------------
# The tunic box takes a number too large.
key ctrl+a
type_text 300
at=$(mark)
key ctrl+s
heard "$at" 'OK push button\. / Tunic: "300" is not a value from 0 to 255\.'
key Return
wait_gone "Save Failed"

# --- the flag, then each listed line of "File Changed" ----------------------------------------
focus "$main"
key ctrl+a
type_text "Blue Tunic"  # an edit: the view no longer follows the file
at=$(mark)
rewrite 0x9DC1=6 0x9DB7=1
heard "$at" 'castle\.st0 changed on disk'
at=$(mark)
key ctrl+s
heard "$at" 'Cancel push button' 'Sword Level: 6 on disk, 7 here' 'Shield Level: 1 on disk, 255 here'
key Escape
wait_gone "File Changed"

# --- the question before edits are lost, its whole text with its default button --------------
focus "$main"
at=$(mark)
key ctrl+q
heard "$at" 'Save push button\. / Save changes to "castle\.st0" before closing\?\s+Your changes to Tunic will be lost\.'
focus "$(wait_window "Unsaved Changes" 20)"
key alt+w
wait_exit 10

for pid in $other_orcas; do
    [[ $(ps -o comm= -p "$pid") == orca ]] || fail "the Orca that ran beside the test ($pid) has gone"
done

echo "What Orca said:"
"$a11y_python" "$here/orca_speech.py" said "$speech" | sed 's/^/    /'
passed=1
echo "PASS: Orca said each message, value and change"
