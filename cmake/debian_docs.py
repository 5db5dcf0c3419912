#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The two documents Debian wants in usr/share/doc/morvane, made from the project's own.

  debian_docs.py changelog CHANGELOG.md PACKAGE MAINTAINER OUT
      CHANGELOG.md (Keep a Changelog) in Debian's changelog form, one entry per release
  debian_docs.py copyright LICENSE PACKAGE HOMEPAGE OUT
      LICENSE as a machine-readable (DEP-5) copyright file

The caller compresses the changelog (gzip -9n).
"""

import datetime
import re
import sys
import textwrap

WIDTH = 78  # Debian wants changelog lines shorter than 80 columns
RELEASE = re.compile(r"^## \[(?P<version>[^\]]+)\] - (?P<date>\d{4}-\d{2}-\d{2})\s*$")


def plain(text):
    """Markdown inline marks dropped: [text](link) becomes text, `code` becomes code."""
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)
    return text.replace("`", "")


def read_releases(path):
    """[(version, date, [(group, [item, ...]), ...]), ...], newest first, as in the file."""
    releases = []
    item = None
    with open(path, encoding="utf-8") as changelog:
        for line in changelog:
            line = line.rstrip()
            if match := RELEASE.match(line):
                releases.append((match["version"], match["date"], []))
                item = None
            elif not releases:
                continue
            elif line.startswith("### "):
                releases[-1][2].append((line[4:].strip(), []))
                item = None
            elif line.startswith("- ") and releases[-1][2]:
                item = [line[2:].strip()]
                releases[-1][2][-1][1].append(item)
            elif line.startswith("  ") and item is not None:
                item.append(line.strip())
            elif line:
                item = None
    if not releases:
        sys.exit(f"{path}: no release heading like '## [1.0] - 2026-01-31'")
    return releases


def debian_changelog(path, package, maintainer):
    releases = read_releases(path)
    entries = []
    for index, (version, date, groups) in enumerate(releases):
        # Releases of one day get later times the newer they are, so the dates keep rising.
        day = datetime.datetime.strptime(date, "%Y-%m-%d")
        stamp = day.replace(hour=12, tzinfo=datetime.timezone.utc) + datetime.timedelta(
            minutes=len(releases) - 1 - index)
        lines = [f"{package} ({version}) unstable; urgency=medium", ""]
        for group, items in groups:
            lines.append(f"  {group}:")
            for item in items:
                lines += textwrap.wrap(plain(" ".join(item)), WIDTH, initial_indent="  * ",
                                       subsequent_indent="    ", break_on_hyphens=False)
            lines.append("")
        lines.append(f" -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S +0000')}")
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def debian_copyright(path, package, homepage):
    with open(path, encoding="utf-8") as licence:
        text = licence.read().strip("\n").split("\n")
    name = text[0].strip()
    if not name.endswith(" License"):
        sys.exit(f"{path}: the first line should name the licence, like 'MIT License'")
    notices = [line.removeprefix("Copyright (c) ").strip()
               for line in text if line.startswith("Copyright")]
    if not notices:
        sys.exit(f"{path}: no Copyright line")
    body = "\n".join(" " + line if line.strip() else " ." for line in text[1:]).lstrip("\n")
    # The notice lines repeat in the licence text, as the licence asks.
    return (
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        f"Upstream-Name: {package}\n"
        f"Source: {homepage}\n"
        "\n"
        "Files: *\n"
        f"Copyright: {notices[0]}\n"
        + "".join(f"           {notice}\n" for notice in notices[1:])
        + f"License: {name.removesuffix(' License')}\n"
        + body.removeprefix(" .\n")
        + "\n"
    )


def main(argv):
    if len(argv) != 6 or argv[1] not in ("changelog", "copyright"):
        sys.exit(__doc__)
    kind, source, package, detail, out = argv[1:]
    text = (debian_changelog(source, package, detail) if kind == "changelog"
            else debian_copyright(source, package, detail))
    with open(out, "w", encoding="utf-8") as output:
        output.write(text)


if __name__ == "__main__":
    main(sys.argv)
