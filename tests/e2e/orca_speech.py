#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Sets up Orca for a test and reads what it said from its debug file.

Usage:
  orca_speech.py settings DIR
      Writes Orca's settings into DIR (Orca's -u folder): speech on with no speech server, so
      nothing needs a sound device and each utterance is only logged; braille off; no echo of
      keys, so the log holds what Orca says of the program alone.
  orca_speech.py count LOG
      Prints how many utterances LOG holds so far.
  orca_speech.py said LOG
      Prints every utterance in LOG, one a line.
  orca_speech.py settled LOG
      Waits until Orca has caught up (LOG has not grown for a second, at most 20 s), then
      prints how many utterances it holds. Orca handles keys one by one and may still be
      speaking of the last of a run of Tabs when the keys have long been sent.
  orca_speech.py absent LOG FROM PATTERN
      Once Orca has caught up (as settled), exits 1 with what Orca said after the first FROM
      utterances when any of them matches the regular expression PATTERN.
  orca_speech.py times LOG FROM N PATTERN
      Once Orca has caught up, exits 1 with what Orca said after the first FROM utterances
      unless exactly N of them match PATTERN.
  orca_speech.py expect LOG FROM SECONDS PATTERN...
      Waits at most SECONDS until the utterances after the first FROM, joined by " / ", match
      each regular expression PATTERN in turn, each after the end of the one before. Exits 1
      with what Orca said after FROM when they do not.
"""
import json
import os
import re
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'", re.S)


def write_settings(folder):
    os.makedirs(folder, exist_ok=True)
    profile = ["Default", "default"]
    general = {
        "firstStart": False,
        "enableSpeech": True,
        # No speech server: Orca then only logs what it would say.
        "speechServerFactory": "",
        "speechFactoryModules": [],
        "enableBraille": False,
        "enableBrailleMonitor": False,
        "enableKeyEcho": False,
        "enableEchoByCharacter": False,
        "enableEchoByWord": False,
        "enableEchoBySentence": False,
        "enableSound": False,
        "profile": profile,
        "activeProfile": profile,
        "startingProfile": profile,
    }
    settings = {"general": general, "pronunciations": {}, "keybindings": {},
                "profiles": {"default": {"profile": profile}}}
    with open(os.path.join(folder, "user-settings.conf"), "w") as f:
        json.dump(settings, f, indent=4)
    shutil.copy(os.path.join(HERE, "orca", "orca-customizations.py"), folder)


def utterances(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in UTTERANCE.finditer(f.read())]
    except FileNotFoundError:
        return []


def settled(log, quiet=1.0, seconds=20.0):
    deadline = time.monotonic() + seconds
    size, since = -1, time.monotonic()
    while time.monotonic() < deadline:
        now = os.path.getsize(log) if os.path.exists(log) else 0
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
        time.sleep(0.05)
    return len(utterances(log))


def expect(log, start, seconds, patterns):
    deadline = time.monotonic() + seconds
    while True:
        said = " / ".join(utterances(log)[start:])
        position, missing = 0, None
        for pattern in patterns:
            found = re.compile(pattern, re.S).search(said, position)
            if not found:
                missing = pattern
                break
            position = found.end()
        if missing is None:
            return
        if time.monotonic() > deadline:
            excerpt = "\n".join("    " + line for line in utterances(log)[start:][-40:])
            sys.exit(f"FAIL: within {seconds} s Orca did not say /{missing}/; after the mark "
                     f"it said:\n{excerpt or '    (nothing)'}")
        time.sleep(0.1)


def count_matching(log, start, pattern):
    settled(log)
    said = utterances(log)[start:]
    matching = [line for line in said if re.search(pattern, line, re.S)]
    return len(matching), said


def fail_with(said, message):
    excerpt = "\n".join("    " + line for line in said[-40:])
    sys.exit(f"FAIL: {message}; after the mark Orca said:\n{excerpt or '    (nothing)'}")


def main(args):
    if len(args) == 2 and args[0] == "settings":
        write_settings(args[1])
    elif len(args) == 2 and args[0] == "count":
        print(len(utterances(args[1])))
    elif len(args) == 2 and args[0] == "said":
        print("\n".join(utterances(args[1])))
    elif len(args) == 2 and args[0] == "settled":
        print(settled(args[1]))
    elif len(args) == 4 and args[0] == "absent":
        found, said = count_matching(args[1], int(args[2]), args[3])
        if found:
            fail_with(said, f"Orca said /{args[3]}/")
    elif len(args) == 5 and args[0] == "times":
        found, said = count_matching(args[1], int(args[2]), args[4])
        if found != int(args[3]):
            fail_with(said, f"Orca said /{args[4]}/ {found} times, not {args[3]}")
    elif len(args) >= 5 and args[0] == "expect":
        expect(args[1], int(args[2]), float(args[3]), args[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
