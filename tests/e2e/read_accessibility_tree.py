#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running editor's windows over AT-SPI as a screen reader does and checks that
every control that takes focus is read out by its on-screen label or caption, that every
frame is named by its own caption, and that the ending switch, named by its frame, says OFF or
ON.

Usage:
  read_accessibility_tree.py main OFF|ON   check the main window; the switch reads OFF or ON
  read_accessibility_tree.py click-switch  click the ending switch with xdotool and wait for
                                           the screen reader to be told its new state
  read_accessibility_tree.py items         check the item editor
  read_accessibility_tree.py values LABEL...
                                           print the main window's title, then the text each
                                           labelled box of the main window shows, a line each
  read_accessibility_tree.py box TITLE     print the text of the message box titled TITLE as
                                           a screen reader reads it, then its buttons in the
                                           tree's order, a line each, the one with the focus
                                           marked "(focused)"

Exits 1 with a list of the differences when a check fails.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Morvane"

INSTRUMENTS = ["Have Full Moon Cello", "Have Conch Horn", "Have Sea Lily Bell", "Have Surf Harp",
               "Have Wind Marima", "Have Coral Triangle", "Have Organ of Evening Calm",
               "Have Thunder Drum"]

# What a screen reader says for each control of the main window that takes focus, the way a
# sighted user reads it off the screen. The tunic box has a label only screen readers meet, the
# name its messages use. The pictures have no caption and carry names of their own.
MAIN_CONTROLS = (
    ["A Button Slot", "B Button Slot", "Tunic",
     "Have Flippers", "Have Crazy Tracey's Special Potion",
     "Max Hearts", "Max Rupees"]
    + INSTRUMENTS
    + ["Sword Level", "Shield Level", "Bracelet Level",
       "Max Arrows", "Max Bombs", "Max Magic Powder", "Max Ocarina Songs",
       "Have Map", "Have Compass", "Have Stone Beak", "Have Nightmare Key", "Small Keys",
       "Have Tail Key", "Have Angler Key", "Have Face Key", "Have Bird Key",
       "Have Golden Leaves", "Have Max Shells", "Rupees, 0",
       "See Ending Sequence"]
    + [f"Heart {i}" for i in range(1, 15)])

MAIN_FRAMES = ["On Hand Items", "Tunics/Special Items", "Hearts/Rupees", "Instruments",
               "Levels/Quantities", "Dungeon Only Items", "Misc.", "See Ending Sequence"]

ITEM_CONTROLS = ["Trade Item"] + [f"Position {i}" for i in range(1, 11)]

SWITCH_FRAME = "See Ending Sequence"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name == APP:
                return app
        time.sleep(0.1)
    sys.exit(f"FAIL: no application named {APP!r} on the accessibility bus")


def window(title, roles):
    for _ in range(100):
        for child in application():
            if child is not None and child.name == title and child.getRole() in roles:
                return child
        time.sleep(0.1)
    sys.exit(f"FAIL: no window named {title!r} on the accessibility bus")


def main_window():
    """Titled "Morvane" until a file is loaded, then by the file: "castle.st0 — Morvane"."""
    for _ in range(100):
        for child in application():
            if (child is not None and child.getRole() == pyatspi.ROLE_FRAME and
                    (child.name == APP or child.name.endswith(" \u2014 " + APP))):
                return child
        time.sleep(0.1)
    sys.exit(f"FAIL: no main window on the accessibility bus")


def item_editor():
    return window("Item Editor", (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME))


def labels_of(acc):
    """The names of the objects that label `acc`, in the order the toolkit gives them."""
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def encloses(outer, acc):
    up = acc.parent
    while up is not None:
        if up == outer:
            return True
        up = up.parent
    return False


def spoken_name(acc):
    """A combo box is read out by its current text; its name is that of its first label that is
    not a frame around it (Orca leaves those out, as it read them on the way in)."""
    if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in acc.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    if not encloses(relation.getTarget(i), acc):
                        return relation.getTarget(i).name
        return ""
    return acc.name


def walk(acc):
    """Every object under `acc`, skipping the parts of a combo box (its list and its text
    field belong to the box and are read out with it)."""
    for child in acc:
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from walk(child)


def focusable_controls(win):
    return [acc for acc in walk(win) if acc.getState().contains(pyatspi.STATE_FOCUSABLE)]


def frames(win):
    return [acc for acc in walk(win) if acc.getRole() == pyatspi.ROLE_PANEL]


def ending_switch(win):
    """The switch is a push button named by its frame; its caption is its description."""
    switches = [acc for acc in walk(win) if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                acc.name == SWITCH_FRAME]
    if len(switches) != 1:
        sys.exit(f"FAIL: expected one ending switch in the main window, found {len(switches)}")
    return switches[0]


def compare(what, found, expected, problems):
    missing = sorted(set(expected) - set(found))
    unexpected = sorted(set(found) - set(expected))
    if sorted(found) != sorted(expected):
        problems.append(f"{what}: missing {missing}, unexpected {unexpected}, "
                        f"found {sorted(found)}")


def check_focusable(win, expected, problems):
    """Every control of `win` that takes focus speaks a name, and the names are `expected`."""
    controls = focusable_controls(win)
    for acc in controls:
        if not spoken_name(acc).strip():
            problems.append(f"a {acc.getRoleName()} that takes focus has no name")
    compare("controls that take focus", [spoken_name(acc) for acc in controls], expected,
            problems)
    return controls


def check_main(caption):
    win = main_window()
    problems = []
    controls = check_focusable(win, MAIN_CONTROLS, problems)
    compare("frames", [acc.name for acc in frames(win)], MAIN_FRAMES, problems)

    switch = ending_switch(win)
    if switch.description != caption:
        problems.append(f"the ending switch tells {switch.description!r}, not {caption!r}")
    if switch.getState().contains(pyatspi.STATE_CHECKABLE):
        problems.append("the ending switch is a box to tick, not a switch")
    if SWITCH_FRAME not in labels_of(switch):
        problems.append(f"the ending switch is not labelled by its frame {SWITCH_FRAME!r} "
                        f"(labels: {labels_of(switch)})")
    # A text box and its label tell the same name.
    for acc in controls:
        if acc.getRole() == pyatspi.ROLE_TEXT and (not labels_of(acc) or
                                                   labels_of(acc)[0] != acc.name):
            problems.append(f"text box {acc.name!r} is labelled by {labels_of(acc)}")
    return problems


def check_items():
    problems = []
    check_focusable(item_editor(), ITEM_CONTROLS, problems)
    return problems


def click_switch():
    """Clicks the switch where it is on screen and waits until the screen reader is told its
    new state, ON, as a notification, and the switch tells ON."""
    switch = ending_switch(main_window())
    # Screen coordinates: Qt 6.4 gets window-relative extents wrong.
    box = switch.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    told = []

    def on_change(event):
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
            told.append(event.source.name)
            pyatspi.Registry.stop()

    def click():
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    events = ("object:state-changed:showing",)
    pyatspi.Registry.registerEventListener(on_change, *events)
    GLib.timeout_add(300, click)
    GLib.timeout_add(10000, give_up)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_change, *events)
    if told != ["ON"] or switch.description != "ON":
        return [f"no change to 'ON' was announced after the click at ({x}, {y}) "
                f"(announced: {told}; the switch now tells {switch.description!r})"]
    return []


def shown_text(acc):
    """The text a box shows: a text box's own, or that of an editable combo box's text field."""
    if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
        fields = [child for child in acc if child is not None and
                  child.getRole() == pyatspi.ROLE_TEXT]
        if fields:
            acc = fields[0]
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def print_values(labels):
    win = main_window()
    boxes = {spoken_name(acc): acc for acc in focusable_controls(win)
             if acc.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT)}
    print(win.name)
    for label in labels:
        if label not in boxes:
            sys.exit(f"FAIL: no box labelled {label!r} (boxes: {sorted(boxes)})")
        print(shown_text(boxes[label]))
    return []


def print_box(title):
    """A message box: its text, then its buttons in the order of the tree, with the focus."""
    box = window(title, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FRAME))
    accs = list(walk(box))
    texts = [acc.name for acc in accs if acc.getRole() == pyatspi.ROLE_LABEL and acc.name]
    if len(texts) != 1:
        sys.exit(f"FAIL: expected one text in the box {title!r}, found {texts}")
    print(texts[0])
    for acc in accs:
        if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            focused = acc.getState().contains(pyatspi.STATE_FOCUSED)
            print(f"button: {acc.name}{' (focused)' if focused else ''}")
    return []


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "main" and sys.argv[2] in ("OFF", "ON"):
        problems = check_main(sys.argv[2])
    elif sys.argv[1:] == ["click-switch"]:
        problems = click_switch()
    elif sys.argv[1:] == ["items"]:
        problems = check_items()
    elif len(sys.argv) > 2 and sys.argv[1] == "values":
        print_values(sys.argv[2:])
        return
    elif len(sys.argv) == 3 and sys.argv[1] == "box":
        print_box(sys.argv[2])
        return
    else:
        sys.exit(__doc__)
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"ok: {' '.join(sys.argv[1:])}")


if __name__ == "__main__":
    main()
