#!/usr/bin/env python3
"""Distinct 64-byte lines of memory a program touches per key: an exact count.

Runs a program on a pseudo-terminal of 80x25 under valgrind's lackey tool,
which reports every instruction fetched and every load and store in user
space, as it runs, on a pipe. The driver waits until the program rests (no
output on the terminal, nothing on the pipe), sends one key, and takes all
that lackey reports until the program rests again: the key's whole work, from
the wake-up that reads it to the wait for the next. The figure is the number
of distinct 64-byte lines those accesses touch (code and data, an access that
spans two lines counting both), the median over the keys sent. Unlike a time,
it does not change with the load of the machine, with one caveat: lackey
runs the program some fifty times slower, so a part paced by the clock (the
look at the terminal spared within a millisecond of a read, the frame
interval) can take its other path on a key, which then counts about 200
lines more; the count of every key goes to standard error, and the median
takes the common path.

    lines_touched.py --editor build-bench/bannerix [--peer mg --peer nano --peer vim]
                     [--bare build-bench/bannerix_bare_frame] [--least-glyph ...]

The editor is brought to its edit screen first (a key past the title and the
curtain); a peer gets its own start (a scratch file in mg, nano and vim).
"""

import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from pty_child import finish, spawn

LINE = 64
KEPT_TRACE = None  # where --keep-trace puts each key's accesses
REST = 0.6          # seconds of silence on both the terminal and the pipe
ACCESS = re.compile(rb"^ ?([ILSM]) +([0-9a-f]+),([0-9]+)", re.M)


class Traced:
    """A program on a pseudo-terminal of its own, its accesses on a pipe."""

    def __init__(self, argv, term="xterm-256color"):
        self.argv = argv
        trace_read, trace_write = os.pipe()
        command = ["valgrind", "--tool=lackey", "--trace-mem=yes", f"--log-fd={trace_write}"] + argv
        self.pid, self.fd, self.directory = spawn(command, term, "bannerix-lines-", inherit=(trace_write,))
        os.close(trace_write)
        self.trace = trace_read

    def rest(self, keep, limit=120.0):
        """Reads the terminal and the pipe until both are quiet for REST
        seconds; returns the pipe's bytes when keep, else drops them."""
        kept = []
        give_up = time.monotonic() + limit
        while time.monotonic() < give_up:
            ready, _, _ = select.select([self.fd, self.trace], [], [], REST)
            if not ready:
                break
            for fd in ready:
                try:
                    chunk = os.read(fd, 1 << 20)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise RuntimeError(f"{self.argv[0]} ended early")
                if fd == self.trace and keep:
                    kept.append(chunk)
        return b"".join(kept)

    def key_lines(self, key):
        """The distinct lines touched from the key to the next rest."""
        self.rest(keep=False)
        os.write(self.fd, key)
        trace = self.rest(keep=True)
        if KEPT_TRACE:
            with open(f"{KEPT_TRACE}.{key.hex()}", "wb") as f:
                f.write(trace)
        return distinct_lines(trace)

    def finish(self):
        os.close(self.trace)
        finish(self.pid, self.fd, self.directory)

def distinct_lines(trace):
    lines = set()
    for _kind, address, size in ACCESS.findall(trace):
        first = int(address, 16)
        last = first + int(size) - 1
        lines.update(range(first // LINE, last // LINE + 1))
    return len(lines)


def measure(argv, start, keys, term):
    """Median lines per key for each kind of key, after the start keys."""
    program = Traced(argv, term)
    try:
        program.rest(keep=False)
        for key in start:
            print(f"{argv[0]}: start key {key!r}: {program.key_lines(key)} lines", file=sys.stderr)
        result = {}
        for name, key, count in keys:
            each = [program.key_lines(key) for _ in range(count)]
            print(f"{argv[0]}: {name}: {each}", file=sys.stderr)
            result[name] = statistics.median(each)
        return result
    finally:
        program.finish()


GLYPHS = [("typed glyph", b"A", 5)]


def editor_keys():
    return GLYPHS + [("line break", b"\r", 3), ("F3", b"\x1bOR", 1), ("F3 character", b"x", 5)]


def peer_argv(name):
    """A peer editor on a scratch file, as a user would start it."""
    return {"mg": ["mg", "-n", "scratch.txt"],
            "nano": ["nano", "--ignorercfiles", "scratch.txt"],
            "vim": ["vim", "-u", "NONE", "-i", "NONE", "-N", "scratch.txt"]}[name]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--bare", help="bannerix_bare_frame, answering with a glyph's bytes")
    parser.add_argument("--least-glyph", help="bannerix_least_glyph")
    parser.add_argument("--peer", action="append", default=[], choices=["mg", "nano", "vim"])
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--keep-trace", metavar="PREFIX",
                        help="keep the editor's accesses of the last key of each kind in PREFIX.<key in hex>")
    args = parser.parse_args()
    global KEPT_TRACE
    KEPT_TRACE = args.keep_trace
    if not shutil.which("valgrind"):
        sys.exit("needs valgrind (Debian package valgrind)")

    rows = []
    editor = measure([os.path.abspath(args.editor)], [b" "], editor_keys(), args.term)
    rows += [(f"BANNERIX {name}", lines) for name, lines in editor.items()]
    KEPT_TRACE = None
    if args.bare:
        frame = tempfile.NamedTemporaryFile(prefix="bannerix-frame-", delete=False)
        frame.write(b"A" * 144)
        frame.close()
        try:
            bare = measure([os.path.abspath(args.bare), frame.name], [], [("key", b"a", 5)], args.term)
        finally:
            os.unlink(frame.name)
        rows.append(("bare program, key", bare["key"]))
    if args.least_glyph:
        least = measure([os.path.abspath(args.least_glyph)], [], [("glyph", b"a", 5)], args.term)
        rows.append(("plainest glyph program", least["glyph"]))
    for peer in args.peer:
        if not shutil.which(peer):
            print(f"{peer}: not installed, left out")
            continue
        got = measure(peer_argv(peer), [], [("typed letter", b"a", 5), ("line break", b"\r", 3)], args.term)
        rows += [(f"{peer} {name}", lines) for name, lines in got.items()]

    print(f"distinct 64-byte lines touched per key (valgrind lackey, TERM={args.term}, median)")
    for name, lines in rows:
        print(f"{name:<32} {lines:>8.0f}")


if __name__ == "__main__":
    main()
