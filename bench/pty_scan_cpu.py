#!/usr/bin/env python3
"""F9 over an already shadowed drawing area: the real editor's CPU per scan.

Starts the editor on a pseudo-terminal of 80x25 (as pty_bytes.py does), types
three lines of glyphs, shadows them once with F9, and then presses F9 again
and again: every further scan visits every cell of rows 1 to 24 and changes
nothing on the screen. Reports the median CPU time of the whole process (all
threads) per scan, over several editors, and the target it is held to.
Given several builds (--editor more than once), it starts them in turn in
every run, so that all of them meet the same load on the machine.

Only the standard library is used.
"""

import argparse
import os
import statistics
import sys

from pty_bytes import Editor, key_sequence, process_cpu

TYPED = b"BANNER\rBANNER\rBANNER"
QUIET = 0.2  # a scan ends with two tones of a tick each; its output rests well within this
TARGET_US = 250.0


def scan_costs(binary, term, sound, scans, keys):
    editor = Editor(binary, term, sound)
    costs = []
    try:
        editor.step()
        editor.step(b" ", quiet=0.5)
        for key in TYPED:
            editor.step(bytes([key]), quiet=0.05)
        editor.step(keys["f9"], quiet=QUIET)  # the first scan draws the shadows
        for _ in range(scans):
            before = process_cpu(editor.pid)
            editor.step(keys["f9"], quiet=QUIET)
            costs.append(process_cpu(editor.pid) - before)
        if editor.ended:
            raise RuntimeError("the editor ended early")
    finally:
        editor.finish(keys["escape"])
    return costs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--editor", required=True, action="append",
                        help="the bannerix binary; given more than once, the builds are compared")
    parser.add_argument("--runs", type=int, default=5, help="editors started (of each build)")
    parser.add_argument("--scans", type=int, default=20, help="measured scans per editor")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--sound", default="",
                        help="the ALSA device for the tones (BANNERIX_ALSA_DEVICE); "
                             "the editor's default when not given")
    args = parser.parse_args()
    keys = {"f9": key_sequence(args.term, "kf9", b"\x1b[20~"), "escape": b"\x1b"}
    medians = {editor: [] for editor in args.editor}
    for _ in range(args.runs):
        for editor in args.editor:
            costs = scan_costs(os.path.abspath(editor), args.term, args.sound, args.scans, keys)
            medians[editor].append(1e6 * statistics.median(costs))
    print(f"pseudo-terminal 80x25, TERM={args.term}, sound device {args.sound or 'default'}")
    for editor, runs in medians.items():
        cpu = statistics.median(runs)
        name = f" {editor}" if len(args.editor) > 1 else ""
        print(f"CPU per F9 over a shadowed area, whole process{name}: {cpu:.0f} us "
              f"(median of {args.runs} editors, {args.scans} scans each; "
              f"per editor {', '.join(f'{m:.0f}' for m in runs)})")
        print(f"{'met   ' if cpu < TARGET_US else 'MISSED'}  F9 under {TARGET_US:.0f} us")
    return 0


if __name__ == "__main__":
    sys.exit(main())
