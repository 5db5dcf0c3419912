#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The two halves of scripts/bench-follow: rewriting the open state file as an emulator does,
and reading the program's `strace -f -ttt` trace afterwards.

Usage:
  follow_trace.py rewrite PATH COUNT
      COUNT times, one second apart: writes a new A button item and sword level into PATH in
      place, and prints the moment (seconds since the epoch) the file was closed again.
  follow_trace.py idle TRACE FROM TO
      prints how many system calls of every thread began from FROM to TO (epoch seconds).
  follow_trace.py latencies TRACE WRITES
      for each moment in the file WRITES, the milliseconds from it to the first write on the X
      connection after the program's next read of the fields (the flush of the repaint that
      shows the new values), one a line; a rewrite with no such read or write is left out.
"""
import re
import sys
import time

A_BUTTON, SWORD_LEVEL = 0x9D74, 0x9DC1
CALL = re.compile(r"(\d+)\s+(\d+\.\d+)\s+(\w+)\((\d*)")
X_CONNECT = re.compile(r"connect\((\d+), \{sa_family=AF_UNIX, sun_path=@?\"/tmp/\.X11-unix/X")


def rewrite(path, count):
    for i in range(count):
        with open(path, "r+b") as f:
            f.seek(A_BUTTON)
            f.write(bytes([1 + i % 13]))
            f.seek(SWORD_LEVEL)
            f.write(bytes([i % 200]))
        print(f"{time.time():.6f}", flush=True)
        time.sleep(1)


def calls_of(trace):
    """[(time, name, first argument)] of every call in the trace."""
    calls = []
    for line in open(trace):
        m = CALL.match(line)
        if m:
            calls.append((float(m.group(2)), m.group(3), m.group(4)))
    return calls


def idle(trace, begin, end):
    print(sum(1 for when, _, _ in calls_of(trace) if begin <= when <= end))


def latencies(trace, writes):
    calls = calls_of(trace)
    # The X connection: the descriptor of the first connect() to the X server's socket.
    x_fd = None
    for line in open(trace):
        m = X_CONNECT.search(line)
        if m:
            x_fd = m.group(1)
            break
    for written in map(float, open(writes)):
        read = next((c for c in calls if c[0] > written and c[1] == "pread64"), None)
        if not read:
            continue
        flush = next((c for c in calls if c[0] > read[0] and c[1] in ("writev", "sendmsg", "write")
                      and c[2] == x_fd), None)
        if flush:
            print(f"{(flush[0] - written) * 1000:.3f}")


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "rewrite" and len(argv) == 4:
        rewrite(argv[2], int(argv[3]))
    elif command == "idle" and len(argv) == 5:
        idle(argv[2], float(argv[3]), float(argv[4]))
    elif command == "latencies" and len(argv) == 4:
        latencies(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
