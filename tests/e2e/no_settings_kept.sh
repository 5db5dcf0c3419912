#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The editor keeps no settings between runs: a whole session with no platform theme (start,
# Open, Save, Item Editor, About, the walkthrough, Exit) leaves an empty home folder empty.
# A second run, whose home holds the file dialog history that Qt keeps for its programs,
# must neither read nor rewrite that file.
#
# Usage: no_settings_kept.sh /path/to/morvane
set -euo pipefail

morvane=${1:?usage: no_settings_kept.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
morvane=$(realpath "$morvane")  # it runs from another folder
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
for tool in dbus-run-session strace; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done

x_session_begin no-settings
mkdir -m 700 "$work/runtime"
mkdir "$work/session" "$work/home" "$work/home-old"
state="$work/session/session.st0"
make_state "$work/original.st0"

# Runs the program (behind the command in $2..., if any) from the session folder with home
# folder $1 and no desktop's settings, on a session bus of its own as on a desktop (without
# one, libdbus would start a bus itself and note its address under the home folder).
start_morvane() {
    (cd "$work/session" &&
        exec setsid env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
            -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
            -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
            HOME="$1" XDG_RUNTIME_DIR="$work/runtime" \
            dbus-run-session -- "${@:2}" "$morvane") >>"$work/morvane.log" 2>&1 &
    app_pid=$!
app_group=$app_pid
}

save_state() {
    focus "$main"
    key ctrl+s
    focus "$(wait_window "File Saved" 20)"
    key Return
    wait_gone "File Saved"
}

# Files and folders under $1, one a line, or nothing.
contents() {
    (cd "$1" && find . -mindepth 1 | sort)
}

# --- the whole session in an empty home --------------------------------------------------
home="$work/home"
cp "$work/original.st0" "$state"
start_morvane "$home"
main=$(wait_window Morvane 20)
focus "$main"

open_state "$state"
save_state
# Only the ending switch (OFF writes 0x0B) differs: the file was loaded, then saved.
expect_changes "$work/original.st0" "$state" 0x9E08=0x0B || fail "the save did not write the loaded file"

focus "$main"
key alt+e
key i
focus "$(wait_window "Item Editor" 20)"
key Escape
wait_gone "Item Editor"

focus "$main"
key alt+a
focus "$(wait_window "About Morvane" 20)"
key Tab    # from the emblem to OK
key space
wait_gone "About Morvane"

# Focus is back on the A button box; "Have Golden Leaves" is the 31st control after it.
focus "$main"
tab 31
key space
focus "$(wait_window "Slime Key Info" 20)"
key Return  # Yes
focus "$(wait_window "Golden Leaves to Slime Key Walkthrough Snipplet" 20)"
key Escape
focus "$(wait_window "Giving Credit" 20)"
key Return
wait_gone "Golden Leaves to Slime Key Walkthrough Snipplet"

# The tick is an unsaved edit: Exit asks first, and Close without Saving drops it.
focus "$main"
key ctrl+q
# The ticked option is an edit: the question before closing, answered Close without Saving.
focus "$(wait_window "Unsaved Changes" 20)"
key alt+w
wait_exit

left=$(contents "$home")
[[ -z $left ]] || fail "the session left files in its home folder:"$'\n'"$left"

# --- a home that holds Qt's file dialog history -----------------------------------------
# Qt keeps that history for every Qt program that shows its file dialog. The editor must
# neither read it (checked on the file calls the program makes) nor write it.
home="$work/home-old"
cp "$work/original.st0" "$state"
mkdir "$home/.config"
cat >"$home/.config/QtProject.conf" <<EOF
[FileDialog]
history=file://$work/elsewhere
lastVisited=file://$work/elsewhere
qtVersion=6.4.2
shortcuts=file://$work/elsewhere
viewMode=Detail
EOF
cp "$home/.config/QtProject.conf" "$work/QtProject.conf.before"
before=$(contents "$home")

# LeakSanitizer cannot run under ptrace; in a sanitizer build this session goes without it.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    start_morvane "$home" strace -f -e trace=%file -o "$work/file-calls.log"
main=$(wait_window Morvane 20)
focus "$main"
open_state "$state"
save_state
focus "$main"
key ctrl+q
wait_exit

expect_changes "$work/original.st0" "$state" 0x9E08=0x0B || fail "the save did not write the loaded file"
! grep -F "$home/.config/QtProject.conf" "$work/file-calls.log" ||
    fail "the program looked at the kept history (calls above, from $work/file-calls.log)"
cmp -s "$work/QtProject.conf.before" "$home/.config/QtProject.conf" ||
    fail "the kept history was rewritten: $(diff "$work/QtProject.conf.before" "$home/.config/QtProject.conf")"
[[ $(contents "$home") == "$before" ]] ||
    fail "the session changed the home folder: $(diff <(echo "$before") <(contents "$home"))"

passed=1
echo "PASS: a whole session kept nothing in the home folder and read no kept history"
