#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks for make_pictures.py.

Run:  python3 src/resources/test_make_pictures.py
The comparison of the written files with their maps uses ImageMagick's
`convert` as an independent decoder and is skipped where it is missing.
"""

import os
import random
import shutil
import struct
import subprocess
import sys
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures as mp  # noqa: E402


def lzw_decode(data, min_code_size):
    """Plain GIF LZW decoder, written separately from the encoder."""
    clear = 1 << min_code_size
    end = clear + 1
    pos = 0  # bit position

    def read(size):
        nonlocal pos
        value = 0
        for i in range(size):
            byte = data[(pos + i) // 8]
            value |= ((byte >> ((pos + i) % 8)) & 1) << i
        pos += size
        return value

    out = []
    size = min_code_size + 1
    table = None
    prev = None
    while True:
        code = read(size)
        if code == clear:
            table = [[i] for i in range(clear)] + [None, None]
            size = min_code_size + 1
            prev = None
            continue
        if code == end:
            return out
        if prev is None:
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(prev + [entry[0]])
        elif code == len(table):
            entry = prev + [prev[0]]
            table.append(entry)
        else:
            raise ValueError(f"code {code} beyond table of {len(table)}")
        out.extend(entry)
        prev = entry
        if len(table) >= (1 << size) and size < 12:
            size += 1


def join_sub_blocks(data, start):
    out = bytearray()
    i = start
    while data[i]:
        out += data[i + 1:i + 1 + data[i]]
        i += 1 + data[i]
    return bytes(out), i + 1


class LzwRoundTrip(unittest.TestCase):
    def test_round_trip(self):
        rnd = random.Random(7)
        cases = [
            ("single pixel", [5]),
            ("two pixels", [0, 255]),
            ("one long run", [3] * 5000),
            # Many distinct pairs fill the table past 4096 codes, forcing
            # every code width and the reset on a full table.
            ("random bytes", [rnd.randrange(256) for _ in range(20000)]),
            ("few colours", [rnd.randrange(4) for _ in range(30000)]),
        ]
        for name, pixels in cases:
            with self.subTest(name):
                self.assertEqual(lzw_decode(mp.lzw_encode(pixels, 8), 8), pixels)


class MapParsing(unittest.TestCase):
    GOOD = "size 2 1\ntransparent .\ncolors\n. ff00ff see-through\nK 000000 black\npixels\n.K\n"

    def test_good_map(self):
        pm = mp.parse_map(self.GOOD)
        self.assertEqual((pm.width, pm.height), (2, 1))
        self.assertEqual(pm.rows, [[0, 1]])
        self.assertEqual(pm.transparent, 0)
        self.assertEqual(pm.colors[1], (0, 0, 0))

    def test_rejected_maps(self):
        cases = [
            ("row too short", self.GOOD.replace("\n.K\n", "\n.\n")),
            ("row too long", self.GOOD.replace("\n.K\n", "\n.KK\n")),
            ("missing row", self.GOOD.replace("size 2 1", "size 2 2")),
            ("unknown character", self.GOOD.replace("\n.K\n", "\n.X\n")),
            ("bad colour", self.GOOD.replace("000000", "00zz00")),
            ("colour defined twice", self.GOOD.replace("K 000000", ". 000000")),
            ("transparent not in legend", self.GOOD.replace("transparent .", "transparent Z")),
            ("no size", self.GOOD.replace("size 2 1\n", "")),
        ]
        for name, text in cases:
            with self.subTest(name):
                with self.assertRaises(mp.MapError):
                    mp.parse_map(text)


class FileStructure(unittest.TestCase):
    def setUp(self):
        self.pm = mp.parse_map(MapParsing.GOOD)

    def test_gif_layout(self):
        for version in (b"GIF87a", b"GIF89a"):
            with self.subTest(version):
                data = mp.gif_bytes(self.pm, version)
                self.assertEqual(data[:6], version)
                w, h, packed, bg, _ = struct.unpack("<HHBBB", data[6:13])
                self.assertEqual((w, h, packed & 0x87), (2, 1, 0x87))  # 256-entry global table
                gce = data[13 + 768:13 + 768 + 8]
                self.assertEqual(gce[:4], bytes((0x21, 0xF9, 4, 1)))
                self.assertEqual(gce[6], 0)  # transparent index
                self.assertEqual(data[-1], 0x3B)
                img = 13 + 768 + 8
                self.assertEqual(data[img], 0x2C)
                codes, _ = join_sub_blocks(data, img + 11)
                self.assertEqual(lzw_decode(codes, data[img + 10]), [0, 1])

    def test_png_chunks_and_crc(self):
        for mode, color_type in (("rgb", 2), ("indexed", 3)):
            with self.subTest(mode):
                data = mp.png_bytes(self.pm, mode)
                self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                pos, kinds = 8, []
                while pos < len(data):
                    (length,) = struct.unpack(">I", data[pos:pos + 4])
                    kind = data[pos + 4:pos + 8]
                    body = data[pos + 8:pos + 8 + length]
                    (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
                    self.assertEqual(crc, zlib.crc32(kind + body) & 0xFFFFFFFF, kind)
                    if kind == b"IHDR":
                        self.assertEqual(body[9], color_type)
                    kinds.append(kind)
                    pos += 12 + length
                expected = [b"IHDR", b"IDAT", b"IEND"]
                if mode == "indexed":
                    expected[1:1] = [b"PLTE", b"tRNS"]
                self.assertEqual(kinds, expected)


class Overlay(unittest.TestCase):
    def test_top_covers_base_but_where_see_through(self):
        base = mp.parse_map("size 3 2\ntransparent .\ncolors\n. ff00ff\nW ffffff\npixels\n.WW\nWWW\n")
        top = mp.parse_map("size 2 1\ntransparent .\ncolors\n. 000000\nR ff0000\npixels\nR.\n")
        both = mp.overlaid(base, top, 1, 1)
        self.assertEqual(both.rows, [[0, 1, 1], [1, 3, 1]])
        self.assertEqual(both.colors[3], (255, 0, 0))
        self.assertEqual(both.transparent, 0)

    def test_top_outside_the_base_is_refused(self):
        base = mp.parse_map("size 1 1\ncolors\nW ffffff\npixels\nW\n")
        with self.assertRaises(IndexError):
            mp.overlaid(base, base, 1, 0)


@unittest.skipUnless(shutil.which("convert"), "ImageMagick convert not installed")
class WrittenFilesMatchMaps(unittest.TestCase):
    """Decode every generated file with ImageMagick and compare with its map."""

    def test_outputs(self):
        for out_name, map_name, factor, fmt in mp.OUTPUTS:
            with self.subTest(out_name):
                path = os.path.join(mp.HERE, out_name)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), mp.render(mp.scaled(mp.load_picture(map_name), factor), fmt),
                                     "file is stale: run make_pictures.py")
                pm = mp.scaled(mp.load_picture(map_name), factor)
                raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                                     check=True, capture_output=True).stdout
                self.assertEqual(len(raw), pm.width * pm.height * 4)
                has_alpha = fmt != "png-rgb"
                for y, row in enumerate(pm.rows):
                    for x, v in enumerate(row):
                        px = raw[(y * pm.width + x) * 4:(y * pm.width + x) * 4 + 4]
                        if has_alpha and v == pm.transparent:
                            self.assertEqual(px[3], 0, (x, y))
                        else:
                            self.assertEqual(tuple(px), pm.colors[v] + (255,), (x, y))


if __name__ == "__main__":
    unittest.main()
