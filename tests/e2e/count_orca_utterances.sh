#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How many utterances the real Orca makes for one scripted keyboard job with the real program,
# to compare releases (the README's accessibility section gives the figures). Not a test: it
# checks nothing, it counts. The job: open a file from the command line, Where Am I, back to the
# gem and the ending switch, turn it on and off, Where Am I, Tab round to the combo boxes and on,
# the Item Editor and one Tab in it, Save, Alt+F and Escape, About and its OK.
#
# Usage: count_orca_utterances.sh /path/to/morvane
# Prints the utterances, one a line, then their number. Needs what heard_with_orca.sh needs.
set -euo pipefail

morvane=${1:?usage: count_orca_utterances.sh /path/to/morvane}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/x_session.sh"
source "$here/lib/a11y_bus.sh"
source "$here/lib/pid_namespace.sh"
command -v orca >/dev/null || { echo "missing tool: orca" >&2; exit 2; }

x_session_begin orca-count
a11y_bus_begin
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
speech="$work/orca-debug.log"
"$a11y_python" "$here/orca_speech.py" settings "$work/orca"
session_extra_cleanup() {
    pid_namespace_stop
    stop "$launcher_pid"
    [[ -z $session_bus_pid ]] || kill "$session_bus_pid" 2>/dev/null || true
}
settled() { "$a11y_python" "$here/orca_speech.py" settled "$speech" >/dev/null; }

pid_namespace_start "$work/orca.log" orca -u "$work/orca" --debug-file "$speech"
"$a11y_python" "$here/orca_speech.py" expect "$speech" 0 20 'Screen reader on\.' || exit 1
start=$("$a11y_python" "$here/orca_speech.py" count "$speech")

state="$work/castle.st0"
make_state "$state"
"$morvane" "$state" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window 'castle.st0 — Morvane' 20)
focus "$main"
# Each step once Orca has caught up with the one before.
step() { settled; "$@"; }
step key KP_Enter
step key shift+Tab
step key shift+Tab
key shift+Tab
key shift+Tab
key shift+Tab
step key space
step key space
step key KP_Enter
step tab 6
step key Tab
step key Tab
step key alt+e
key Return
step key Tab
step key Escape
wait_gone "Item Editor"
focus "$main"
step key ctrl+s
step key Return
wait_gone "File Saved"
focus "$main"
step key alt+f
step key Escape
key Escape
step key alt+a
step key Tab
step key Return
wait_gone "About Morvane"
settled

said=$("$a11y_python" "$here/orca_speech.py" said "$speech" | tail -n +"$((start + 1))")
echo "$said"
echo "utterances: $(grep -c . <<<"$said")"
stop "$app_pid"
app_pid=""
passed=1
