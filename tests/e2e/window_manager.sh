#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a real EWMH window manager (openbox), as on a desktop: the main
# window starts centred on the screen, the window manager offers neither maximize nor resize
# for it, and focus comes back to it by itself when the open dialog closes. The test never
# gives focus by hand: every key goes to whatever window the window manager made active.
#
# Usage: window_manager.sh /path/to/morvane
# Needs: openbox, xprop and xwininfo (x11-utils), besides what scripts/lib/x_session.sh needs.
set -euo pipefail

morvane=${1:?usage: window_manager.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in openbox xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/install-deps)" >&2; exit 2; }
done
source "$(dirname "$0")/../../scripts/lib/x_session.sh"

x_session_begin window-manager
state="$work/managed.st0"
make_state "$state"

# --- the window manager: openbox, with a home folder of our own (run_clean) ---------------
openbox_begin

# --- the main window as the window manager sees it ----------------------------------------
run_clean "$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window Morvane 20)
wait_active "$main" "the main window"

# Centred: the window manager kept the place the program asked for, the middle of the screen.
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')
read -r x y w h < <(xwininfo -id "$main" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
         /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
echo "screen ${screen_w}x$screen_h, main window ${w}x$h at $x,$y"
dx=$((2 * x + w - screen_w)) dy=$((2 * y + h - screen_h))
((${dx#-} <= 2 && ${dy#-} <= 2)) ||
    fail "the main window is not centred: ${w}x$h at $x,$y on a ${screen_w}x$screen_h screen"

# check_actions WINDOW NAME OFFERED... -- REFUSED...: what the window manager offers for it.
check_actions() {
    local window=$1 name=$2 allowed action offered=1
    shift 2
    allowed=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    echo "$name: $allowed"
    for action in "$@"; do
        if [[ $action == -- ]]; then offered=0; continue; fi
        if ((offered)); then
            grep -qw "_NET_WM_ACTION_$action" <<<"$allowed" || fail "$name does not offer $action"
        else
            ! grep -qw "_NET_WM_ACTION_$action" <<<"$allowed" || fail "$name offers $action"
        fi
    done
}
check_actions "$main" "the main window" CLOSE MINIMIZE -- MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE

# --- focus around the open dialog ----------------------------------------------------------
key ctrl+o
dialog=$(wait_window "Open Tavrel Rew Save State" 20)
wait_active "$dialog" "the open dialog"
type_text "$state"
# Tab closes the file-name completion list first; Return on the next field presses Open.
key Tab
key Return
wait_gone "Open Tavrel Rew Save State"
wait_active "$main" "the main window after the open dialog closed"

# The keys really reach it: Save finds the loaded file and says so.
key ctrl+s
saved=$(wait_window "File Saved" 20)
wait_active "$saved" "the File Saved message"
key Return
wait_gone "File Saved"
wait_active "$main" "the main window after the message closed"

# A close-only dialog: Editors > Item Editor, closed with Escape.
key alt+e
key i
items=$(wait_window "Item Editor" 20)
wait_active "$items" "the item editor"
# Openbox keeps minimize for every dialog whatever the hints say, so only these are checked.
check_actions "$items" "the item editor" CLOSE -- MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE
key Escape
wait_gone "Item Editor"
wait_active "$main" "the main window after the item editor closed"

key ctrl+q
wait_exit

passed=1
echo "PASS: under openbox the main window is centred, fixed, and active again after the dialog"
