# SPDX-License-Identifier: MIT
"""The rooms of src/ form layers: a file includes only from its own room and the rooms below.

Each room has a height; an include of a room at the same height other than its own, or higher,
is an arrow back up (or across), and fails the check with the file and the line.
"""
import pathlib
import re
import sys

# Lower rooms first. Rooms of one height know nothing of each other.
HEIGHTS = {
    "state": 0,
    "document": 1,
    "windows/look": 2,
    "windows/widgets": 3,
    "windows/open_dialog": 3,
    "windows/message_text_accessible": 3,
    "windows/user_dialogs": 4,
    "windows/announcer": 4,
    "windows/items": 5,
    "windows/info": 5,
    "windows/slots": 5,
    "windows/main": 6,
    "app": 7,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path: str) -> str:
    """The room of a path below src/, e.g. 'windows/look/fonts.hpp' -> 'windows/look'."""
    for room in sorted(HEIGHTS, key=len, reverse=True):
        if path == room + ".hpp" or path == room + ".cpp" or path.startswith(room + "/"):
            return room
    raise KeyError(path)


def main(src: pathlib.Path) -> int:
    faults = []
    for file in sorted(src.rglob("*.[ch]pp")):
        relative = file.relative_to(src).as_posix()
        try:
            own = room_of(relative)
        except KeyError:
            faults.append(f"{relative}: in no room")
            continue
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if "/" not in target:  # a file beside it, as "quit_on_terminate.hpp"
                target = str(pathlib.PurePosixPath(relative).parent / target)
            try:
                room = room_of(target)
            except KeyError:
                continue  # generated or outside src/ (moc files, config headers)
            if room != own and HEIGHTS[room] >= HEIGHTS[own]:
                faults.append(f"{relative}:{number}: {own} includes {target} of {room}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} arrows back up")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
