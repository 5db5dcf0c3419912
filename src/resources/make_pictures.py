#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Build Morvane's pictures and icons from the text pixel maps in pixelart/.

Run from anywhere:  python3 src/resources/make_pictures.py
Every output is rewritten; the same maps always give the same bytes.

Pixel map format (one file per picture, UTF-8 text):

    # comment lines start with '#'
    size W H
    transparent C          (optional: the one character that is see-through)
    colors
    C RRGGBB  free description
    ...
    pixels
    <H lines of exactly W characters, each a legend character>

The legend's order is the palette order of the indexed outputs.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_DIR = os.path.join(HERE, "pixelart")

APP_ID = "net.example.Morvane"
# The icon of the state file's type: the heart of the main window on a sheet of paper.
MIME_ICON = "application-x-rew-state"
COMPOSED = {"page+heart": ("page.txt", "heart.txt", 6, 9)}


class MapError(Exception):
    pass


class PixelMap:
    """A parsed pixel map: palette (list of RGB tuples), rows of palette indices."""

    def __init__(self, name, width, height, chars, colors, transparent, rows):
        self.name = name
        self.width = width
        self.height = height
        self.chars = chars            # legend characters in palette order
        self.colors = colors          # (r, g, b) per palette index
        self.transparent = transparent  # palette index or None
        self.rows = rows              # list of lists of palette indices


def parse_map(text, name="<map>"):
    width = height = None
    transparent_char = None
    chars, colors = [], []
    pixel_lines = []
    section = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip("\r")
        if section == "pixels":
            if line.strip() == "" or line.startswith("#"):
                continue
            pixel_lines.append((lineno, line))
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        words = stripped.split()
        if words[0] == "size" and section is None:
            if len(words) != 3:
                raise MapError(f"{name}:{lineno}: 'size W H' expected")
            width, height = int(words[1]), int(words[2])
        elif words[0] == "transparent" and section is None:
            if len(words) != 2 or len(words[1]) != 1:
                raise MapError(f"{name}:{lineno}: 'transparent C' expected")
            transparent_char = words[1]
        elif words[0] == "colors":
            section = "colors"
        elif words[0] == "pixels":
            section = "pixels"
        elif section == "colors":
            # The legend character is the line's first non-blank character,
            # so punctuation such as '.' works; only '#' is taken (comments).
            ch = line.lstrip()[0]
            rest = line.lstrip()[1:].split()
            if not rest or len(rest[0]) != 6:
                raise MapError(f"{name}:{lineno}: 'C RRGGBB' expected")
            try:
                rgb = tuple(int(rest[0][i:i + 2], 16) for i in (0, 2, 4))
            except ValueError:
                raise MapError(f"{name}:{lineno}: bad colour {rest[0]!r}")
            if ch in chars:
                raise MapError(f"{name}:{lineno}: character {ch!r} defined twice")
            chars.append(ch)
            colors.append(rgb)
        else:
            raise MapError(f"{name}:{lineno}: unexpected line {stripped!r}")

    if width is None:
        raise MapError(f"{name}: no 'size' line")
    if not chars:
        raise MapError(f"{name}: no colours")
    if len(chars) > 256:
        raise MapError(f"{name}: more than 256 colours")
    if len(pixel_lines) != height:
        raise MapError(f"{name}: {len(pixel_lines)} pixel rows, size says {height}")
    index = {ch: i for i, ch in enumerate(chars)}
    rows = []
    for lineno, line in pixel_lines:
        if len(line) != width:
            raise MapError(f"{name}:{lineno}: row is {len(line)} wide, size says {width}")
        try:
            rows.append([index[ch] for ch in line])
        except KeyError as e:
            raise MapError(f"{name}:{lineno}: character {e.args[0]!r} not in the legend")
    transparent = None
    if transparent_char is not None:
        if transparent_char not in index:
            raise MapError(f"{name}: transparent character {transparent_char!r} not in the legend")
        transparent = index[transparent_char]
    return PixelMap(name, width, height, chars, colors, transparent, rows)


def load_map(filename):
    path = os.path.join(MAP_DIR, filename)
    with open(path, encoding="utf-8") as f:
        return parse_map(f.read(), filename)


def scaled(pm, factor):
    """Nearest-neighbour enlargement by a whole factor."""
    if factor == 1:
        return pm
    rows = [[v for v in row for _ in range(factor)] for row in pm.rows for _ in range(factor)]
    return PixelMap(pm.name, pm.width * factor, pm.height * factor, pm.chars,
                    pm.colors, pm.transparent, rows)


def overlaid(base, top, left, upper):
    """`top` laid over `base` with its top-left corner at (left, upper); the see-through pixels
    of `top` show `base`. The palette is base's colours, then top's."""
    shift = len(base.colors)
    if shift + len(top.colors) > 256:
        raise MapError(f"{base.name} with {top.name}: more than 256 colours")
    rows = [list(row) for row in base.rows]
    for y, row in enumerate(top.rows):
        for x, value in enumerate(row):
            if value != top.transparent:
                rows[upper + y][left + x] = shift + value
    chars = [chr(0x100 + i) for i in range(shift + len(top.colors))]  # placeholders
    return PixelMap(f"{base.name}+{top.name}", base.width, base.height, chars,
                    base.colors + top.colors, base.transparent, rows)


# ---------------------------------------------------------------- GIF

def lzw_encode(pixels, min_code_size):
    """Variable-length LZW as GIF wants it; returns the packed code stream."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buf = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buf, bit_count
        bit_buf |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buf & 0xFF)
            bit_buf >>= 8
            bit_count -= 8

    def reset():
        return {}, end + 1, min_code_size + 1

    table, next_code, code_size = reset()
    emit(clear, code_size)
    if not pixels:
        emit(end, code_size)
    else:
        prefix = pixels[0]
        for px in pixels[1:]:
            key = (prefix, px)
            found = table.get(key)
            if found is not None:
                prefix = found
                continue
            emit(prefix, code_size)
            if next_code < 4096:
                table[key] = next_code
                next_code += 1
                # The decoder adds its entries one code later than we do,
                # so widen only once the newest code no longer fits.
                if next_code > (1 << code_size) and code_size < 12:
                    code_size += 1
            else:
                emit(clear, code_size)
                table, next_code, code_size = reset()
            prefix = px
        emit(prefix, code_size)
        emit(end, code_size)
    if bit_count:
        out.append(bit_buf & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif_bytes(pm, version):
    """One-frame GIF with a full 256-entry global palette.

    The transparent index travels in a Graphic Control Extension; readers
    honour it also behind a GIF87a header.
    """
    assert version in (b"GIF87a", b"GIF89a")
    palette = list(pm.colors) + [(0, 0, 0)] * (256 - len(pm.colors))
    background = pm.transparent if pm.transparent is not None else 0
    out = bytearray(version)
    # global colour table present, 8 bits per primary, not sorted, 2^(7+1) entries
    out += struct.pack("<HHBBB", pm.width, pm.height, 0xF7, background, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    if pm.transparent is not None:
        out += bytes((0x21, 0xF9, 4, 0x01, 0, 0, pm.transparent, 0))
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, pm.width, pm.height, 0)
    out.append(8)
    flat = [v for row in pm.rows for v in row]
    out += sub_blocks(lzw_encode(flat, 8))
    out.append(0x3B)
    return bytes(out)


# ---------------------------------------------------------------- PNG

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(pm, mode):
    """mode 'rgb': 24-bit truecolour, no alpha.
    mode 'indexed': 8-bit palette, with tRNS when the map has a transparent colour."""
    if mode == "rgb":
        color_type = 2
        raw = b"".join(b"\x00" + b"".join(bytes(pm.colors[v]) for v in row) for row in pm.rows)
    elif mode == "indexed":
        color_type = 3
        raw = b"".join(b"\x00" + bytes(row) for row in pm.rows)
    else:
        raise ValueError(mode)
    out = bytearray(b"\x89PNG\r\n\x1a\n")
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", pm.width, pm.height, 8, color_type, 0, 0, 0))
    if mode == "indexed":
        out += png_chunk(b"PLTE", b"".join(bytes(c) for c in pm.colors))
        if pm.transparent is not None:
            alpha = bytes(0 if i == pm.transparent else 255 for i in range(pm.transparent + 1))
            out += png_chunk(b"tRNS", alpha)
    out += png_chunk(b"IDAT", zlib.compress(raw, 9))
    out += png_chunk(b"IEND", b"")
    return bytes(out)


# ---------------------------------------------------------------- outputs

# (output path relative to this folder, map file, scale, format)
OUTPUTS = [
    ("heart.gif", "heart.txt", 1, "gif87a"),
    ("gem.gif", "gem.txt", 1, "gif87a"),
    ("emblem.gif", "emblem.txt", 1, "gif89a"),
    ("icon_main_32.png", "emblem.txt", 1, "png-rgb"),
    ("icon_items_16.png", "chest.txt", 1, "png-indexed"),
    ("icon_about_32.png", "info.txt", 1, "png-indexed"),
    (f"hicolor/16x16/{APP_ID}.png", "emblem16.txt", 1, "png-rgb"),
    (f"hicolor/32x32/{APP_ID}.png", "emblem.txt", 1, "png-rgb"),
    (f"hicolor/48x48/{APP_ID}.png", "emblem24.txt", 2, "png-rgb"),
    (f"hicolor/64x64/{APP_ID}.png", "emblem.txt", 2, "png-rgb"),
    (f"hicolor/128x128/{APP_ID}.png", "emblem.txt", 4, "png-rgb"),
    (f"hicolor/32x32/mimetypes/{MIME_ICON}.png", "page+heart", 1, "png-indexed"),
    (f"hicolor/64x64/mimetypes/{MIME_ICON}.png", "page+heart", 2, "png-indexed"),
    (f"hicolor/128x128/mimetypes/{MIME_ICON}.png", "page+heart", 4, "png-indexed"),
]


def load_picture(name):
    """A pixel map by file name, or one of COMPOSED by its name."""
    if name in COMPOSED:
        base, top, left, upper = COMPOSED[name]
        return overlaid(load_map(base), load_map(top), left, upper)
    return load_map(name)


def render(pm, fmt):
    if fmt == "gif87a":
        return gif_bytes(pm, b"GIF87a")
    if fmt == "gif89a":
        return gif_bytes(pm, b"GIF89a")
    if fmt == "png-rgb":
        return png_bytes(pm, "rgb")
    if fmt == "png-indexed":
        return png_bytes(pm, "indexed")
    raise ValueError(fmt)


def main():
    maps = {}
    for out_name, map_name, factor, fmt in OUTPUTS:
        if map_name not in maps:
            maps[map_name] = load_picture(map_name)
        data = render(scaled(maps[map_name], factor), fmt)
        path = os.path.join(HERE, out_name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print(f"{out_name}: {len(data)} bytes")


if __name__ == "__main__":
    try:
        main()
    except MapError as e:
        sys.exit(f"make_pictures: {e}")
