#!/usr/bin/python3
"""The terminal writer's bytes in independent terminal emulators.

For each terminal type, `writer_stream` makes random changes of a text
screen with a fixed seed and prints, frame by frame, the bytes the writer
sends and the screen that must show. The bytes go into pyte, frame by frame,
and after every frame the emulator must show the screen cell for cell
(glyph, colours, bold, blink, reverse) and the cursor where it stands.

pyte lacks a few things the terminal types have; this checker adds them to
its screen, as the terminals define them:
- REP (CSI n b, the `rep` string of xterm and xterm-256color): the last
  glyph drawn again n times;
- SU (CSI n S, the `indn` string): the scroll region scrolled up n rows;
- background colour erase (`bce` of xterm, xterm-256color, linux) for rows
  that come in by a scroll; pyte erases in the pen's colours already;
- blink (SGR 5 and 25), which pyte does not keep; it is kept here in the
  strikethrough flag, which nothing here uses;
- the bright foregrounds SGR 90-97, which pyte takes for bold;
- erasing the display (ED, in `clear`) in the pen's colours: pyte 0.8 gives
  the pen only to the cells already written on.

Because those come from this checker and not from pyte, byte streams of
the same changes are also played in tmux (capture-pane -p -e) at a few
frames for the types that use `rep` or `indn`. tmux's screen dump leaves out
cells erased in a colour, so there the writer takes the type for one
without background colour erase: background colour erase itself is checked
in pyte alone (its erases keep the pen's colours; the rows a scroll brings
in take them by this checker).

Each type is also played in pyte in the PC's colours (256 and 24-bit) and
in a terminal of 120x40, where nothing beside or below the 80x25 screen may
be painted.

    writer_in_emulator.py WRITER_STREAM [--frames N] [--seed S] [--term T ...]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Without pyte the test is skipped (77 tells ctest so), and says why; the
# editor's test in pyte, which imports this checker, is skipped the same way.
try:
    import pyte
    from pyte import graphics
except ImportError as missing:
    print("skipped: %s (Debian package python3-pyte)" % missing)
    sys.exit(77)

TERMS = ["xterm-256color", "tmux-256color", "screen-256color", "screen", "linux", "xterm",
         "vt220"]
NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


# The PC's 16 colours as the nearest of the 256 colours, and as 24-bit values.
NEAREST_256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
PC_RGB = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
          "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]


def pc_of_terminal(n):
    """The PC's number of a terminal colour: bits 0 and 2 swap."""
    return (n & 8) | ((n & 1) << 2) | (n & 2) | ((n & 4) >> 2)


def pyte_colour(n, palette="terminal"):
    if n < 0:
        return "default"
    if palette == "256":
        return graphics.FG_BG_256[NEAREST_256[pc_of_terminal(n)]]
    if palette == "exact":
        return PC_RGB[pc_of_terminal(n)]
    return NAMES[n] if n < 8 else "bright" + NAMES[n - 8]


class Screen(pyte.Screen):
    """pyte's screen with what the terminal types have and pyte lacks."""

    def __init__(self, columns, lines, bce):
        super().__init__(columns, lines)
        self.bce = bce
        self.last_glyph = None

    def draw(self, data):
        super().draw(data)
        if data:
            self.last_glyph = data[-1]

    def repeat(self, count=None, **kwargs):
        if self.last_glyph is not None:
            super().draw(self.last_glyph * (count or 1))

    def scroll_up(self, count=None, **kwargs):
        y, x = self.cursor.y, self.cursor.x
        top, bottom = self.margins or pyte.screens.Margins(0, self.lines - 1)
        self.cursor.y = bottom
        for _ in range(count or 1):
            self.index()
        self.cursor.y, self.cursor.x = y, x

    def index(self):
        top, bottom = self.margins or pyte.screens.Margins(0, self.lines - 1)
        at_bottom = self.cursor.y == bottom
        super().index()
        if at_bottom and self.bce:
            line = self.buffer[bottom]
            blank = self.cursor.attrs._replace(data=" ", bold=False, strikethrough=False,
                                               reverse=False)
            for x in range(self.columns):
                line[x] = blank

    def erase_in_display(self, how=0, *args, **kwargs):
        super().erase_in_display(how, *args, **kwargs)
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}
        for y in rows.get(how, range(self.lines)):
            line = self.buffer[y]
            for x in range(self.columns):
                line[x] = self.cursor.attrs

    def select_graphic_rendition(self, *attrs, **kwargs):
        attrs = list(attrs) or [0]
        i = 0
        while i < len(attrs):
            a = attrs[i]
            if a in (38, 48):
                # 38;5;n and 48;5;n take one number, 38;2;r;g;b three.
                length = 5 if i + 1 < len(attrs) and attrs[i + 1] == 2 else 3
                super().select_graphic_rendition(*attrs[i:i + length])
                i += length
                continue
            if a == 5 or a == 25:
                self.cursor.attrs = self.cursor.attrs._replace(strikethrough=a == 5)
            elif 90 <= a <= 97:
                self.cursor.attrs = self.cursor.attrs._replace(fg="bright" + NAMES[a - 90])
            elif 100 <= a <= 107:
                self.cursor.attrs = self.cursor.attrs._replace(bg="bright" + NAMES[a - 100])
            else:
                super().select_graphic_rendition(a)
            i += 1


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat", S="scroll_up")


def frames_of(writer_stream, term, seed, count, *options):
    out = subprocess.run([writer_stream, term, str(seed), str(count), *options], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        kind, data, cursor, *cells = line.split(" ")
        row, col, visible = (int(v) for v in cursor.split(","))
        yield {
            "kind": kind,
            "bytes": b"" if data == "-" else bytes.fromhex(data),
            "cursor": (row, col, visible == 1),
            "cells": [tuple(int(v) for v in c.split(",")) for c in cells],
        }


def has_bce(term):
    out = subprocess.run(["infocmp", "-1", term], check=True, capture_output=True,
                         text=True).stdout
    return re.search(r"^\s*bce,", out, re.M) is not None


def capabilities_of(term):
    out = subprocess.run(["infocmp", "-1", term], check=True, capture_output=True,
                         text=True).stdout
    return {m.group(1) for m in re.finditer(r"^\s*([A-Za-z0-9]+)[,=#]", out, re.M)}


def pyte_difference(screen, frame, palette):
    row, col, visible = frame["cursor"]
    if (screen.cursor.y, screen.cursor.x, not screen.cursor.hidden) != (row, col, visible):
        return (f"cursor at {screen.cursor.y},{screen.cursor.x} hidden={screen.cursor.hidden}, "
                f"expected {row},{col} {'shown' if visible else 'hidden'}")
    for i, (glyph, fg, bg, bold, blink, reverse) in enumerate(frame["cells"]):
        y, x = divmod(i, 80)
        c = screen.buffer[y][x]
        want = (chr(glyph), pyte_colour(fg, palette), pyte_colour(bg, palette), bool(bold),
                bool(blink), bool(reverse))
        got = (c.data, c.fg, c.bg, c.bold, c.strikethrough, c.reverse)
        if got != want:
            return f"row {y + 1} column {x + 1}: shows {got}, expected {want}"
    # Beside and below the screen the terminal stays blank in its own colours.
    for y in range(screen.lines):
        for x in range(80 if y < 25 else 0, screen.columns):
            c = screen.buffer[y][x]
            if (c.data, c.fg, c.bg, c.reverse) != (" ", "default", "default", False):
                return f"row {y + 1} column {x + 1}, outside the screen, shows {c}"
    return None


def check_in_pyte(writer_stream, term, seed, count, palette="terminal", size=(80, 25)):
    screen = Screen(size[0], size[1], has_bce(term))
    stream = Stream(screen)
    sent = 0
    options = ([] if palette == "terminal" else [palette]) + ["%dx%d" % size]
    name = " ".join([term] + options)
    for n, frame in enumerate(frames_of(writer_stream, term, seed, count, *options)):
        stream.feed(frame["bytes"])
        sent += len(frame["bytes"])
        problem = pyte_difference(screen, frame, palette)
        if problem:
            return f"{name}: frame {n} ({frame['kind']}): {problem}"
    print(f"{name}: {count} frames, {sent} bytes, every frame shown in pyte")
    return None


# --- tmux ---------------------------------------------------------------

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def parse_tmux_row(text, pen):
    """(glyph, fg, bg, bold, blink, reverse) per column of a captured row;
    the pen goes on from the row before, as capture-pane sends it."""
    cells = []
    pos = 0
    for m in SGR.finditer(text):
        for ch in text[pos:m.start()]:
            cells.append((ch, *pen))
        pos = m.end()
        params = [int(p) if p else 0 for p in m.group(1).split(";")] if m.group(1) else [0]
        i = 0
        while i < len(params):
            p = params[i]
            if p == 0:
                pen[:] = [-1, -1, False, False, False]
            elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                pen[0 if p == 38 else 1] = params[i + 2]
                i += 2
            elif 30 <= p <= 37:
                pen[0] = p - 30
            elif 90 <= p <= 97:
                pen[0] = p - 90 + 8
            elif 40 <= p <= 47:
                pen[1] = p - 40
            elif 100 <= p <= 107:
                pen[1] = p - 100 + 8
            elif p == 39:
                pen[0] = -1
            elif p == 49:
                pen[1] = -1
            elif p == 1:
                pen[2] = True
            elif p == 5:
                pen[3] = True
            elif p == 7:
                pen[4] = True
            elif p == 22:
                pen[2] = False
            elif p == 25:
                pen[3] = False
            elif p == 27:
                pen[4] = False
            i += 1
    for ch in text[pos:]:
        cells.append((ch, *pen))
    return cells


def tmux_difference(rows, frame):
    for i, (glyph, fg, bg, bold, blink, reverse) in enumerate(frame["cells"]):
        y, x = divmod(i, 80)
        line = rows[y] if y < len(rows) else []
        got = line[x] if x < len(line) else (" ", -1, -1, False, False, False)
        want = (chr(glyph), fg, bg, bool(bold), bool(blink), bool(reverse))
        if got != want:
            return f"row {y + 1} column {x + 1}: shows {got}, expected {want}"
    return None


def played_in_tmux(socket, path):
    """What a tmux pane of 80x25 shows once the file has been written in it."""
    try:
        subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d",
                        "-x", "80", "-y", "25",
                        f"stty raw -echo -opost; cat '{path}'; touch '{path}.done'; "
                        "exec sleep 600"], check=True)
        deadline = time.monotonic() + 10
        while not os.path.exists(path + ".done") and time.monotonic() < deadline:
            time.sleep(0.02)
        time.sleep(0.05)
        return subprocess.run(["tmux", "-L", socket, "capture-pane", "-p", "-e", "-N"],
                              check=True, capture_output=True, text=True).stdout
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], check=False,
                       stderr=subprocess.DEVNULL)


def check_in_tmux(writer_stream, term, seed, count, checkpoints):
    frames = list(frames_of(writer_stream, term, seed, count, "nobce"))
    scratch = tempfile.mkdtemp(prefix="bannerix-writer-")
    try:
        marks = sorted({min(len(frames) - 1, (k + 1) * len(frames) // checkpoints)
                        for k in range(checkpoints)})
        for mark in marks:
            # A server of its own for each: a new one on a socket whose server
            # is still ending can fail to start.
            socket = f"bannerix-writer-{os.getpid()}-{mark}"
            path = os.path.join(scratch, f"upto{mark}")
            with open(path, "wb") as f:
                for frame in frames[:mark + 1]:
                    f.write(frame["bytes"])
            captured = played_in_tmux(socket, path)
            pen = [-1, -1, False, False, False]
            rows = [parse_tmux_row(r, pen) for r in captured.split("\n")[:25]]
            problem = tmux_difference(rows, frames[mark])
            if problem:
                return f"{term} in tmux: frame {mark}: {problem}"
        print(f"{term}: frames {marks} shown in tmux")
        return None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("writer_stream")
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--term", action="append")
    parser.add_argument("--tmux-checkpoints", type=int, default=6)
    args = parser.parse_args()
    problems = []
    if not shutil.which("tmux"):
        print("tmux is not installed: the streams are checked in pyte alone")
    for term in args.term or TERMS:
        problem = check_in_pyte(args.writer_stream, term, args.seed, args.frames)
        if problem:
            problems.append(problem)
        # What the checker adds to pyte is checked against tmux for the types that use it.
        uses = capabilities_of(term) & {"rep", "indn"}
        if uses and shutil.which("tmux"):
            problem = check_in_tmux(args.writer_stream, term, args.seed, args.frames,
                                    args.tmux_checkpoints)
            if problem:
                problems.append(problem)
    # The PC's colours, and a terminal larger than the screen.
    for term, palette, size in (("xterm-256color", "256", (80, 25)),
                                ("xterm-256color", "exact", (80, 25)),
                                ("xterm-256color", "256", (120, 40)),
                                ("xterm", "terminal", (120, 40)),
                                ("linux", "terminal", (120, 40)),
                                ("screen", "terminal", (120, 40))):
        if args.term and term not in args.term:
            continue
        problem = check_in_pyte(args.writer_stream, term, args.seed, args.frames, palette, size)
        if problem:
            problems.append(problem)
    for p in problems:
        print("FAILED", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
