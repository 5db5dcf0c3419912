#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real morvane reached from the file, as a desktop reaches it: its desktop entry and file
# type installed in a private data folder, `gio open castle.st0` starts it with the file loaded,
# a second `gio open` starts a second one, and `morvane "odd name.st0"` from a shell does the
# same as the first; a name that reads as a URL, and a URL with a raw byte that is not UTF-8,
# save into the file they name alone. The titles are read from the X server and the values over
# AT-SPI, as a screen reader reads them. A file that cannot be opened still opens the window and
# says why.
#
# Usage: from_the_file.sh /path/to/morvane
# Needs: what lib/x_session.sh and lib/a11y_bus.sh need, gio (libglib2.0-bin),
# update-mime-database (shared-mime-info) and update-desktop-database (desktop-file-utils).
set -euo pipefail

morvane=${1:?usage: from_the_file.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
resources=$(cd "$(dirname "$0")/../../src/resources" && pwd)
for tool in gio update-mime-database update-desktop-database; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/lib/a11y_bus.sh"

x_session_begin from-the-file
a11y_bus_begin
second_pid=""
session_extra_cleanup() {
    stop "$second_pid"
    stop "$launcher_pid"
    [[ -z $session_bus_pid ]] || kill "$session_bus_pid" 2>/dev/null || true
}

# A desktop of our own: the file type and the desktop entry in a fresh data folder, their caches
# made as Debian's triggers make them, and morvane on PATH as the entry's Exec wants it.
data=$work/data
mkdir -p "$data/mime/packages" "$data/applications" "$work/bin" "$work/home/.config"
mkdir -m 700 "$work/runtime"
cp "$resources/net.example.Morvane.xml" "$data/mime/packages/"
cp "$resources/net.example.Morvane.desktop" "$data/applications/"
ln -s "$morvane" "$work/bin/morvane"
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share \
    XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" GIO_USE_VFS=local
update-mime-database "$data/mime"
update-desktop-database "$data/applications"

# state PATH OFFSET=VALUE...: a state file of the known pattern with these bytes set.
state() { state_file make "$@"; }

# expect_values LINE...: the main window's title and its A button and sword, over AT-SPI.
expect_values() {
    local want got
    want=$(printf '%s\n' "$@")
    got=$(read_tree values "A Button Slot" "Sword Level")
    [[ $got == "$want" ]] || fail "shown: $(echo $got), expected: $(echo $want)"
}

# The pid of the program that shows window ID; gio starts it, so it is no child of ours.
pid_of_window() { xdotool getwindowpid "$1"; }

# save_into_only OPENED OTHER WINDOW: File > Save in WINDOW, whose file holds what it shows,
# writes the ending switch (OFF) into OPENED and leaves OTHER as it was.
save_into_only() {
    local opened=$1 other=$2 saved
    cp "$opened" "$work/opened.before"
    cp "$other" "$work/other.before"
    focus "$3"
    key ctrl+s
    saved=$(wait_window "File Saved" 20)  # no question: the file holds what is shown
    focus "$saved"
    key Return
    wait_gone "File Saved"
    expect_changes "$work/opened.before" "$opened" 0x9E08=0x0B || fail "the bytes of $opened"
    cmp -s "$work/other.before" "$other" || fail "Save wrote into $other"
}

# --- gio open: the file manager's double-click ---------------------------------------------
state "$work/castle.st0" 0x9D74=9 0x9DC1=3
[[ $(gio info -a standard::content-type "$work/castle.st0") == *"content-type: application/x-rew-state"* ]] ||
    fail "castle.st0 is not of the type application/x-rew-state"
gio open "$work/castle.st0"
window=$(wait_window "castle.st0 — Morvane" 30)
app_pid=$(pid_of_window "$window")
expect_values "castle.st0 — Morvane" Ocarina 3

# A second file opened meanwhile starts a second Morvane with its own file.
state "$work/CAVE.ST1" 0x9D74=10 0x9DC1=1
gio open "$work/CAVE.ST1"
second=$(wait_window "CAVE.ST1 — Morvane" 30)
second_pid=$(pid_of_window "$second")
[[ $second_pid != "$app_pid" ]] || fail "the second file opened in the first Morvane"
xdotool search --onlyvisible --name "^castle.st0 — Morvane\$" >/dev/null ||
    fail "the first Morvane no longer shows castle.st0"
stop "$second_pid"
second_pid=""
stop "$app_pid"
app_pid=""
wait_gone "castle.st0 — Morvane"

# --- from a shell: a relative name with a blank ---------------------------------------------
state "$work/odd name.st0" 0x9D74=12 0x9DC1=2
(cd "$work" && exec morvane "odd name.st0") >"$work/morvane.log" 2>&1 &
app_pid=$!
wait_window "odd name.st0 — Morvane" 30 >/dev/null
expect_values "odd name.st0 — Morvane" "Magic Powder" 2
[[ ! -s $work/morvane.log ]] || fail "morvane said: $(cat "$work/morvane.log")"
stop "$app_pid"
app_pid=""

# --- a name that reads as a URL is that name: file:slot.st0 beside slot.st0 -----------------
state "$work/slot.st0" 0x9D74=10 0x9DC1=1
state "$work/file:slot.st0" 0x9D74=12 0x9DC1=2
(cd "$work" && exec morvane file:slot.st0) >"$work/morvane.log" 2>&1 &
app_pid=$!
window=$(wait_window "file:slot.st0 — Morvane" 30)
expect_values "file:slot.st0 — Morvane" "Magic Powder" 2
save_into_only "$work/file:slot.st0" "$work/slot.st0" "$window"
[[ ! -s $work/morvane.log ]] || fail "morvane said: $(cat "$work/morvane.log")"
stop "$app_pid"
app_pid=""

# --- a name that is not UTF-8, beside names that read the same ------------------------------
# The argument's bytes are the file: a rewrite is followed and Save writes there, not into
# "caf\xe8.st0", which reads the same, nor into a new "caf\xef\xbf\xbd.st0" (UTF-8 for how both read).
opened=$work/$'caf\xe9.st0'
sibling=$work/$'caf\xe8.st0'
shown=$'caf\xef\xbf\xbd.st0 \xe2\x80\x94 Morvane'
state "$opened" 0x9D74=9 0x9DC1=3
(cd "$work" && exec morvane $'caf\xe9.st0') >"$work/morvane.log" 2>&1 &
app_pid=$!
window=$(wait_window "$shown" 30)
expect_values "$shown" Ocarina 3
state "$sibling" 0x9D74=10 0x9DC1=1
cp "$sibling" "$work/sibling.before"
state_file replace "$opened" 0x9D74=9 0x9DC1=4  # the emulator saves the opened file
expect_values "$shown" Ocarina 4
cp "$opened" "$work/opened.before"
focus "$window"
key ctrl+s
saved=$(wait_window "File Saved" 20)  # no question: the file holds what is shown
focus "$saved"
key Return
wait_gone "File Saved"
expect_changes "$work/opened.before" "$opened" 0x9E08=0x0B || fail "the opened file's bytes"
cmp -s "$work/sibling.before" "$sibling" || fail "Save wrote into the name that reads the same"
[[ ! -e $work/$'caf\xef\xbf\xbd.st0' ]] || fail "Save made a third file"
stop "$app_pid"
app_pid=""

# A file:// URL that holds the raw byte, as a file manager may pass it, names that byte: it opens
# and saves "caf\xe9.st0", not "caf\xef\xbf\xbd.st0" beside it (UTF-8 for how the byte reads).
lookalike=$work/$'caf\xef\xbf\xbd.st0'
state "$opened" 0x9D74=12 0x9DC1=2
state "$lookalike" 0x9D74=10 0x9DC1=1
morvane "file://$work/"$'caf\xe9.st0' >"$work/morvane.log" 2>&1 &
app_pid=$!
window=$(wait_window "$shown" 30)
expect_values "$shown" "Magic Powder" 2
save_into_only "$opened" "$lookalike" "$window"
[[ ! -s $work/morvane.log ]] || fail "morvane said: $(cat "$work/morvane.log")"
stop "$app_pid"
app_pid=""

# --- a file that cannot be opened: the window, the box and one line on standard error --------
(cd "$work" && exec morvane missing.st0) >"$work/missing.log" 2>&1 &
app_pid=$!
wait_window "Morvane" 30 >/dev/null
wait_window "Open Failed" 30 >/dev/null
expected='morvane: Cannot open "missing.st0": No such file or directory'  # as given
[[ $(cat "$work/missing.log") == "$expected" ]] ||
    fail "standard error: $(cat "$work/missing.log"), expected: $expected"
[[ ! -e $work/missing.st0 ]] || fail "missing.st0 was made"

passed=1
echo "PASS: gio open and morvane FILE open the file; a second file starts a second Morvane;"
echo "      a name that is not UTF-8 is followed and saved, never one that reads the same;"
echo "      file:slot.st0 and a URL with a raw byte save into the file they name alone"
