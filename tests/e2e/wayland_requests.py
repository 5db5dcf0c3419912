#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the requests the program sent on Wayland (its WAYLAND_DEBUG=1 log) and checks that the
top-level window titled "Morvane" asked for a fixed size (minimum size = maximum size) before it
attached its first buffer.

Usage: wayland_requests.py LOG
Exits with a message when a check fails.
"""
import re, sys
toplevels = {}     # xdg_toplevel id -> wl_surface id
surfaces = {}      # xdg_surface id -> wl_surface id
title, sizes, surface, buffered = None, {}, None, False
for line in open(sys.argv[1], errors="replace"):
    if m := re.search(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
        surfaces[m[1]] = m[2]
    elif m := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        toplevels[m[2]] = surfaces[m[1]]
    elif m := re.search(r'-> xdg_toplevel@(\d+)\.set_title\("Morvane"\)', line):
        title, surface = m[1], toplevels[m[1]]
    elif m := re.search(r"-> xdg_toplevel@(\d+)\.set_(min|max)_size\((\d+), (\d+)\)", line):
        if m[1] == title or title is None:
            sizes.setdefault(m[1], {})[m[2]] = (int(m[3]), int(m[4]))
    elif surface and re.search(rf"-> wl_surface@{surface}\.attach\(wl_buffer@\d+", line):
        buffered = True
        break
if title is None:
    sys.exit("no xdg_toplevel got the title \"Morvane\"")
if not buffered:
    sys.exit("the Morvane window attached no buffer")
size = sizes.get(title, {})
print(f"xdg_toplevel@{title}: min {size.get('min')}, max {size.get('max')}")
if "min" not in size or size.get("min") != size.get("max") or size["min"][0] <= 0:
    sys.exit("the Morvane window can change its size: minimum and maximum differ")
