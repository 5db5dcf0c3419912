#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real morvane binary under its own Xvfb, session bus and accessibility bus, and
# reads both windows the way a screen reader does (read_accessibility_tree.py): every
# control that takes focus is read out by its label or caption, every frame by its caption,
# and the ending switch is named by its frame and tells OFF, and ON after a click.
#
# Usage: screen_reader.sh /path/to/morvane
# Needs, besides scripts/lib/x_session.sh's tools: dbus-launch (dbus-x11), at-spi2-core and Debian's
# python3 with python3-pyatspi.
set -euo pipefail

morvane=${1:?usage: screen_reader.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin a11y
unset QT_QPA_PLATFORMTHEME
a11y_bus_begin

# --- the main window ----------------------------------------------------------------------
"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!
main=$(wait_window Morvane 20)
read_tree main OFF
read_tree click-switch
read_tree main ON

# --- the item editor, opened from the menu, over the main window --------------------------
# There is no window manager, so the main window is given the focus by hand.
focus "$main"
key alt+e
key i
items=$(wait_window "Item Editor" 20)
read_tree items
read_tree main ON

# --- close the item editor and quit -----------------------------------------------------------
focus "$items"
key Escape
focus "$main"
key ctrl+q
wait_exit 10

passed=1
echo "screen reader: both windows read as shown"
