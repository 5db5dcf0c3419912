#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the Slots window over AT-SPI as a screen reader does: the list's rows, each cell as it
is read out, and which row has the focus.

Usage:
  read_slots.py rows      print each row's cells, as a screen reader reads them, separated by
                          " | ", a line each, the list's current row (the one with the focus
                          while the list has it) marked "(current)" at its end

Exits 1 when the window or its list is not there.
"""
import sys
import time

import pyatspi

from read_accessibility_tree import application

TITLE = "Slots"


def slots_list():
    for _ in range(100):
        for child in application():
            if child is not None and child.name == TITLE:
                tables = [acc for acc in walk(child) if acc.getRole() == pyatspi.ROLE_TABLE]
                if tables:
                    return tables[0]
        time.sleep(0.1)
    sys.exit(f"FAIL: no window named {TITLE!r} with a list on the accessibility bus")


def walk(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from walk(child)


def print_rows():
    table = slots_list()
    cells = table.queryTable()
    for row in range(cells.nRows):
        texts = [cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)]
        states = [cells.getAccessibleAt(row, column).getState() for column in range(cells.nColumns)]
        focused = any(state.contains(pyatspi.STATE_FOCUSED) for state in states)
        print(" | ".join(texts) + (" (current)" if focused else ""))


def main():
    if sys.argv[1:] == ["rows"]:
        print_rows()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
