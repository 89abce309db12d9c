#!/usr/bin/env python3
"""CPU per key of the editor beside the bare program, the plainest glyph
program and the editors a user would pick instead, interleaved in one run.

Every program runs on a pseudo-terminal of its own (80x25) for the whole
run. A round gives each program in turn a block of keys, one every GAP
seconds (after its answer has rested), so that each key finds its program
rested for the same time and every program meets the same machine: the load
of the machine moves all of them alike, and the ratios between them, taken
round by round, are the figures to read. The CPU of a key is the whole
process's (all threads, user and system, from the kernel's per-process CPU
clock) from the key to the rest of its answer; the latency is the time to
the answer's first byte. The figure is the median over all rounds.

    interleaved_cpu.py --editor build-bench/bannerix --bare build-bench/bench/bannerix_bare_frame \\
        --least-glyph build-bench/bench/bannerix_least_glyph [--peer mg --peer nano --peer vim]
        [--before OTHER_BUILD_OF_THE_EDITOR]
        [--gap 0.02 --gap 0.1] [--rounds 12]

The editor types lines of "BANNER" (each glyph a key, Enter a line break)
and, in small-text mode after F3, characters; a peer types letters and
Enter in a scratch file; the bare program answers each key with the bytes
of the editor's typed glyph.
"""

import argparse
import os
import select
import shutil
import statistics
import sys
import tempfile
import time

from pty_child import finish, spawn

ANSWER_REST = 0.005  # an answer has ended after this long without output
START_REST = 0.5
BLOCK = 6           # keys a program gets in a row, one a gap apart

GLYPH_FRAME = (b"\x1b[19;1H\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\x1b[20;1H\xe2\x96\x88"
               b"  \xe2\x96\x88\x1b[21;1H\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88")


def process_cpu(pid):
    """The process's CPU time in seconds, all threads."""
    return time.clock_gettime(((~pid) << 3) | 2)


class Program:
    """One program on a pseudo-terminal, and the keys it is given."""

    def __init__(self, name, argv, start, keys, term):
        self.name, self.keys = name, keys
        self.pid, self.fd, self.directory = spawn(argv, term, "bannerix-interleaved-")
        self.rest(START_REST)
        for key in start:
            os.write(self.fd, key)
            self.rest(START_REST)
        self.turn = 0
        self.cpu = {}
        self.latency = []

    def rest(self, quiet):
        """Reads until nothing comes for `quiet` seconds; the time of the first byte."""
        first = None
        while True:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                return first
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                raise RuntimeError(f"{self.name} ended")
            first = first or time.monotonic()

    def one_key(self):
        kind, key = self.keys[self.turn % len(self.keys)]
        self.turn += 1
        before = process_cpu(self.pid)
        sent = time.monotonic()
        os.write(self.fd, key)
        first = self.rest(ANSWER_REST)
        cpu = process_cpu(self.pid) - before
        self.cpu.setdefault(kind, []).append(cpu)
        if first is not None and kind in ("typed glyph", "typed letter", "key"):
            self.latency.append(first - sent)

    def finish(self):
        finish(self.pid, self.fd, self.directory)

def typing(letters, enter=b"\r"):
    return [("typed glyph", c.encode()) for c in letters] + [("line break", enter)]


def programs(args, frame_path):
    made = [Program("bare", [os.path.abspath(args.bare), frame_path], [], [("key", b"a")], args.term)]
    if args.least_glyph:
        made.append(Program("plainest glyph", [os.path.abspath(args.least_glyph)], [],
                            [("key", b"a")], args.term))
    editors = [("BANNERIX", args.editor)] + ([("BANNERIX before", args.before)] if args.before else [])
    for name, editor in editors:
        made.append(Program(name, [os.path.abspath(editor)], [b" "], typing("BANNER"), args.term))
        made.append(Program(name, [os.path.abspath(editor)], [b" ", b"\x1bOR"],
                            [("F3 character", b"x")], args.term))
    peers = {"mg": (["mg", "-n", "scratch.txt"], []),
             "nano": (["nano", "--ignorercfiles", "scratch.txt"], []),
             "vim": (["vim", "-u", "NONE", "-i", "NONE", "-N", "scratch.txt"], [b"i"])}
    for name in args.peer:
        if not shutil.which(name):
            print(f"{name}: not installed, left out")
            continue
        argv, start = peers[name]
        keys = [("typed letter", c.encode()) for c in "banner"] + [("line break", b"\r")]
        made.append(Program(name, argv, start, keys, args.term))
    return made


def run(args, gap, frame_path):
    made = programs(args, frame_path)
    try:
        for _ in range(args.rounds):
            for program in made:
                for _ in range(BLOCK):
                    time.sleep(gap)
                    program.one_key()
    finally:
        for program in made:
            program.finish()
    return made


def report(made, gap):
    bare = statistics.median(made[0].cpu["key"])
    print(f"\nkeys {gap * 1000:.0f} ms apart; CPU per key in µs (median), x the bare program; "
          f"latency to the first byte")
    for program in made:
        for kind, cpus in program.cpu.items():
            cpu = statistics.median(cpus)
            latency = (f"{1000 * statistics.median(program.latency):.3f} ms"
                       if program.latency and kind in ("typed glyph", "typed letter", "key") else "")
            print(f"{program.name + ' ' + kind:<36} {1e6 * cpu:8.1f} µs {cpu / bare:6.2f}x  {latency}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--before", help="another build of the editor, measured beside it")
    parser.add_argument("--bare", required=True)
    parser.add_argument("--least-glyph")
    parser.add_argument("--peer", action="append", default=[], choices=["mg", "nano", "vim"])
    parser.add_argument("--gap", action="append", type=float)
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--term", default="xterm-256color")
    args = parser.parse_args()
    with tempfile.NamedTemporaryFile(prefix="bannerix-frame-", delete=False) as f:
        f.write(GLYPH_FRAME)
        frame_path = f.name
    try:
        print(f"load average {os.getloadavg()[0]:.2f}, {args.rounds} rounds of {BLOCK} keys a program")
        for gap in args.gap or [0.02, 0.1]:
            report(run(args, gap, frame_path), gap)
    finally:
        os.unlink(frame_path)


if __name__ == "__main__":
    main()
