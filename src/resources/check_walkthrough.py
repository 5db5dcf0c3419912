#!/usr/bin/env python3
"""Print the layout figures of walkthrough.txt and check them.

Usage: python3 src/resources/check_walkthrough.py [FILE]
Exits with status 1 when the text breaks one of its layout rules.
"""

import os
import re
import sys

EXPECTED_BYTES = 583
EXPECTED_LINES = 16
EMPTY_LINE = 13          # 1-based; splits the two paragraphs
MAX_WIDTH = 41           # characters, line break not counted


def figures(data):
    problems = []
    if any(b > 0x7E or (b < 0x20 and b not in (0x0D, 0x0A)) for b in data):
        problems.append("non-ASCII or control bytes")
    text = data.decode("ascii", errors="replace")
    if not text.endswith("\r\n"):
        problems.append("last line does not end in CR LF")
    body = text[:-2] if text.endswith("\r\n") else text
    lines = body.split("\r\n")
    if any("\r" in line or "\n" in line for line in lines):
        problems.append("a line break other than CR LF")
    widths = [len(line) for line in lines]
    empty = [i for i, line in enumerate(lines, 1) if line == ""]
    ends_blank = sum(1 for line in lines if line.endswith(" ") and not line.endswith("  "))
    single_gap = sum(len(re.findall(r"[.!?)] (?=[A-Z])", line)) for line in lines)

    print(f"bytes:                   {len(data)}")
    print(f"lines:                   {len(lines)}")
    print(f"longest line:            {max(widths)} (line {widths.index(max(widths)) + 1})")
    print(f"empty lines:             {empty}")
    print(f"lines ending in a blank: {ends_blank} of {len(lines)}")

    if len(data) != EXPECTED_BYTES:
        problems.append(f"{len(data)} bytes, want {EXPECTED_BYTES}")
    if len(lines) != EXPECTED_LINES:
        problems.append(f"{len(lines)} lines, want {EXPECTED_LINES}")
    if empty != [EMPTY_LINE]:
        problems.append(f"empty lines {empty}, want only line {EMPTY_LINE}")
    if max(widths) > MAX_WIDTH:
        problems.append(f"a line of {max(widths)} characters, at most {MAX_WIDTH}")
    if ends_blank * 2 <= len(lines):
        problems.append("fewer than half of the lines end with one blank")
    if single_gap:
        problems.append(f"{single_gap} sentence gap(s) of one blank inside a line")
    return problems


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "walkthrough.txt")
    with open(path, "rb") as f:
        problems = figures(f.read())
    for p in problems:
        print(f"problem: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
