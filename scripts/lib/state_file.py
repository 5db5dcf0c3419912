#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""State files for the end-to-end tests and the benchmarks: made, rewritten as an emulator
rewrites them, and compared byte by byte.

Usage (each CHANGE is OFFSET=VALUE, both in any base Python reads: 0x9D74=5):
  state_file.py make PATH [CHANGE...]     a 40,579-byte file of a known pattern, then the changes
  state_file.py blank PATH [CHANGE...]    the same size, all zero but the changes
  state_file.py poke PATH CHANGE...       each byte written alone, in place
  state_file.py rewrite PATH CHANGE...    the whole file written again in place, changes and all
  state_file.py replace PATH CHANGE...    a new file with the changes renamed over PATH
  state_file.py compare ORIGINAL ACTUAL [CHANGE...]
                                          exit 1, listing each difference, unless ACTUAL is
                                          ORIGINAL with exactly these changes
"""
import os
import sys

STATE_SIZE = 0x9E83  # a real state's size: every field and nothing more


def parse_changes(changes):
    """[(offset, value)] from OFFSET=VALUE texts."""
    parsed = []
    for change in changes:
        offset, value = change.split("=")
        parsed.append((int(offset, 0), int(value, 0)))
    return parsed


def pattern():
    return bytearray((i * 7 + 3) & 0xFF for i in range(STATE_SIZE))


def with_changes(data, changes):
    data = bytearray(data)
    for offset, value in changes:
        data[offset] = value
    return data


def write_new(path, data):
    with open(path, "wb") as f:
        f.write(data)


def poke(path, changes):
    with open(path, "r+b") as f:
        for offset, value in changes:
            f.seek(offset)
            f.write(bytes([value]))


def rewrite(path, changes):
    data = with_changes(open(path, "rb").read(), changes)
    with open(path, "r+b") as f:
        f.write(data)


def replace(path, changes):
    data = with_changes(open(path, "rb").read(), changes)
    write_new(path + ".tmp", data)
    os.rename(path + ".tmp", path)


def compare(original_path, actual_path, changes):
    expected = with_changes(open(original_path, "rb").read(), changes)
    actual = open(actual_path, "rb").read()
    if len(actual) != len(expected):
        print(f"file length: expected {len(expected)}, actual {len(actual)}")
    differences = [(i, expected[i], actual[i]) for i in range(min(len(actual), len(expected)))
                   if expected[i] != actual[i]]
    for offset, want, got in differences:
        print(f"0x{offset:04X}: expected 0x{want:02X}, actual 0x{got:02X}")
    return 1 if differences or len(actual) != len(expected) else 0


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    command, path = argv[1], argv[2]
    if command == "compare":
        if len(argv) < 4:
            sys.exit(__doc__)
        return compare(path, argv[3], parse_changes(argv[4:]))
    changes = parse_changes(argv[3:])
    if command == "make":
        write_new(path, with_changes(pattern(), changes))
    elif command == "blank":
        write_new(path, with_changes(bytes(STATE_SIZE), changes))
    elif command == "poke":
        poke(path, changes)
    elif command == "rewrite":
        rewrite(path, changes)
    elif command == "replace":
        replace(path, changes)
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
