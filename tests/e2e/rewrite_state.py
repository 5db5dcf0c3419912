#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes single bytes into a state file in place, as the emulator does when it saves state.

Usage: rewrite_state.py FILE OFFSET=VALUE...   (offsets and values in C notation: 0x9DC1=7)
"""
import sys

if len(sys.argv) < 3:
    sys.exit(__doc__)
with open(sys.argv[1], "r+b") as f:
    for change in sys.argv[2:]:
        offset, value = change.split("=")
        f.seek(int(offset, 0))
        f.write(bytes([int(value, 0)]))
