#!/usr/bin/env bash
# Drives the real morvane binary under its own Xvfb with the keyboard only, the way a
# person would: open a state file, tab through the main window changing a few values
# and ticking a few options, let "the emulator" rewrite the file, decline the save's
# question and then confirm it, quit, then compare the file byte by byte.
#
# Usage: keyboard_road.sh /path/to/morvane
# Needs: Xvfb, xdotool, xdpyinfo (x11-utils), python3; ImageMagick's import for the
# screenshot on failure (optional).
set -euo pipefail

morvane=${1:?usage: keyboard_road.sh /path/to/morvane}
[[ -x $morvane ]] || { echo "not an executable: $morvane" >&2; exit 2; }
for tool in Xvfb xdotool xdpyinfo python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-e2e.XXXXXX")
xvfb_pid=""
app_pid=""
passed=0

cleanup() {
    local status=$?
    if [[ $passed != 1 && -n $xvfb_pid && -n ${DISPLAY:-} ]] && command -v import >/dev/null; then
        import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null || true
    fi
    if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [[ $passed == 1 ]]; then
        rm -rf "$work"
    else
        echo "FAILED; files kept in $work (morvane.log, xvfb.log, failure.png)" >&2
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- an X server of our own ---------------------------------------------------------
# Try displays from a high range; another run may grab the same number between our
# check and Xvfb's start, so a display whose server dies at once, or that another
# server holds, is skipped.
start_xvfb() {
    local n tries
    for n in $(seq 150 250); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 1 50); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then
                wait "$xvfb_pid" 2>/dev/null || true
                xvfb_pid=""
                break
            fi
            # The lock must name our server, not one that won the race for :$n.
            if xdpyinfo -display ":$n" >/dev/null 2>&1 &&
                [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        if [[ -n $xvfb_pid ]]; then
            kill "$xvfb_pid" 2>/dev/null || true
            wait "$xvfb_pid" 2>/dev/null || true
            xvfb_pid=""
        fi
    done
    return 1
}
start_xvfb || fail "could not start Xvfb on any display from :150 to :250"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# --- the state file: 0x9E83 bytes of a known pattern ------------------------------------
state="$work/road.st0"
python3 - "$state" <<'EOF'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(bytes((i * 7 + 3) & 0xFF for i in range(0x9E83)))
EOF
cp "$state" "$work/original.st0"

# --- helpers -----------------------------------------------------------------------------
# Waits (at most $2 seconds) for a visible window titled exactly $1; prints its id.
wait_window() {
    local id
    id=$(timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n $id ]] || fail "no window titled '$1' within $2 s"
    echo "$id"
}

# Waits (at most 10 seconds) until no visible window is titled exactly $1.
wait_gone() {
    local i
    for i in $(seq 1 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' is still shown"
}

# There is no window manager, so keyboard focus is given to a window by hand.
focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.2
}

type_text() {
    xdotool type --delay 30 -- "$1"
    sleep 0.2
}

tab() {
    local i
    for i in $(seq 1 "$1"); do key Tab; done
}

# --- the road -----------------------------------------------------------------------------
"$morvane" >"$work/morvane.log" 2>&1 &
app_pid=$!

main=$(wait_window Morvane 20)
focus "$main"

key ctrl+o
dialog=$(wait_window "Open Tavrel Rew Save State" 20)
focus "$dialog"
type_text "$state"
# Tab first: it closes the file-name completion list, which would otherwise outlive the
# dialog (nothing closes it on focus loss without a window manager) and swallow keys.
# Return on the next field then presses the default button, Open.
key Tab
key Return
wait_gone "Open Tavrel Rew Save State"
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
python3 - "$state" <<'EOF'
import sys
with open(sys.argv[1], "r+b") as f:
    for offset, value in ((0x9D75, 0x0C), (0x0010, 0xEE)):
        f.seek(offset)
        f.write(bytes([value]))
EOF
cp "$state" "$work/rewritten.st0"

# Save asks first; Enter answers No, the default, and nothing is written.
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

# Asked again, Alt+Y writes the values shown over the newer ones.
focus "$main"
key ctrl+s
changed=$(wait_window "File Changed" 20)
focus "$changed"
key alt+y
wait_gone "File Changed"
saved=$(wait_window "File Saved" 20)
focus "$saved"
key Return
wait_gone "File Saved"

focus "$main"
key ctrl+q
for i in $(seq 1 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "morvane is still running 5 s after Ctrl+Q"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=""
[[ $app_status == 0 ]] || fail "morvane ended with status $app_status (log: $work/morvane.log)"

# --- the file: exactly the bytes the road changes ----------------------------------------
# Every save also writes the other value fields from what the load put into the controls;
# the pattern's bytes there round-trip (as names or as decimal text) to the same values.
python3 - "$work/original.st0" "$state" <<'EOF'
import sys
original = open(sys.argv[1], "rb").read()
actual = open(sys.argv[2], "rb").read()
expected = bytearray(original)
changes = {
    0x0010: 0xEE,  # the emulator's own byte, which no save writes, survives
    0x9D74: 5,     # A button: Bow
    0x9D73: 7,     # B button: typed 7
    0x9DD8: 0x02,  # Have Full Moon Cello
    0x9DD0: 0x09,  # Max Rupees
    0x9DD1: 0x99,
    0x9DC1: 3,     # sword level
    0x9DB6: 9,     # bracelet level
    0x9E43: 4,     # small keys
    0x9E82: 2,     # Blue Tunic
    0x9D82: 0x20,  # Have Max Shells
    0x9E08: 0x01,  # ending sequence ON
}
for offset, value in changes.items():
    expected[offset] = value
if len(actual) != len(expected):
    print(f"file length: expected {len(expected)}, actual {len(actual)}")
differences = [(i, expected[i], actual[i]) for i in range(min(len(actual), len(expected)))
               if expected[i] != actual[i]]
for offset, want, got in differences:
    print(f"0x{offset:04X}: expected 0x{want:02X}, actual 0x{got:02X}")
sys.exit(1 if differences or len(actual) != len(expected) else 0)
EOF

passed=1
echo "PASS: keyboard road wrote exactly the expected bytes"
