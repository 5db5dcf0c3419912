#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under GTK's platform theme, File > Open shows the desktop's own chooser, GTK's: it lists a
# state file named in upper case (its filter matches either case) and hides other files, and
# a path typed into it loads the file: the real program under Xvfb, driven with the keyboard.
#
# Usage: gtk_file_chooser.sh /path/to/morvane
# Needs, besides scripts/lib/x_session.sh's tools: qt6-gtk-platformtheme, xprop (x11-utils) and
# dbus-run-session.
set -euo pipefail

morvane=${1:?usage: gtk_file_chooser.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
morvane=$(realpath "$morvane")  # it runs from another folder
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
for tool in xprop dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done

x_session_begin gtk-chooser
mkdir -m 700 "$work/runtime"
mkdir "$work/files" "$work/listed" "$work/home"
state="$work/files/road.st0"
make_state "$state"
cp "$state" "$work/original.st0"
# The folder the chooser opens first: one state file, in upper case, and one other file.
upper="$work/listed/UPPER.ST0"
cp "$state" "$upper"
echo notes >"$work/listed/notes.txt"

# GTK keeps its recent files and dconf settings in the home folder: give it one of its own.
(cd "$work/listed" &&
    exec setsid env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORMTHEME=gtk3 \
        dbus-run-session -- "$morvane") >"$work/morvane.log" 2>&1 &
app_pid=$!
app_group=$app_pid

save() {
    focus "$main"
    key ctrl+s
    focus "$(wait_window "File Saved" 20)"
    key Return
    wait_gone "File Saved"
}

main=$(wait_window Morvane 20)
focus "$main"
key ctrl+o
chooser=$(wait_window "Open Tavrel Rew Save State" 20)
xprop -id "$chooser" _GTK_THEME_VARIANT | grep -q '^_GTK_THEME_VARIANT(' ||
    fail "the open dialog is not GTK's chooser (is qt6-gtk-platformtheme installed?)"
# The chooser shows the program's folder with its first row selected: Return opens it when
# UPPER.ST0 is listed; with nothing listed it would stay open.
focus "$chooser"
key Return
wait_gone "Open Tavrel Rew Save State"
save
expect_changes "$work/original.st0" "$upper" 0x9E08=0x0B || fail "UPPER.ST0 was not listed, loaded and saved"

focus "$main"
key ctrl+o
focus "$(wait_window "Open Tavrel Rew Save State" 20)"
key ctrl+l  # the chooser's location field
type_text "$state"
key Return
wait_gone "Open Tavrel Rew Save State"
save

focus "$main"
key ctrl+q
wait_exit

# Only the ending switch (OFF writes 0x0B) differs: the chosen file was loaded, then saved.
expect_changes "$work/original.st0" "$state" 0x9E08=0x0B || fail "the chosen file was not loaded and saved"

passed=1
echo "PASS: GTK's chooser listed UPPER.ST0 and opened the typed path"
