#!/usr/bin/env python3
"""End-to-end checks of the real bannerix binary in tmux.

Every scenario starts bannerix in a pane of its own (a private tmux server,
80x25, TERM=tmux-256color, LANG=C.UTF-8) in a scratch directory that holds
the help text (unless the scenario says otherwise) and stand-ins for the
print spooler's `lp` and `lpstat`. It types with send-keys and reads the
pane back with capture-pane: text, colours (from the SGR sequences) and the
cursor. Every wait polls the pane until it shows what is waited for, with a
bound; nothing relies on a fixed sleep.
Scenarios run side by side.

bannerix runs under a wrapper shell that reports its exit status, then
`stty -a`, in the same pane, so a scenario can check how it ended and that
the terminal was given back in its normal mode.

The probe.* scenarios run tests/e2e/terminal_probe instead of bannerix: it
draws a known screen through the terminal platform and writes the screen
model beside it, so the pane can be read back cell for cell against it.

Usage: run_e2e.py BANNERIX DATA_DIR [--probe TERMINAL_PROBE] [-k SUBSTRING] [-j JOBS]
                  [--keep] [--list]
"""

import argparse
import concurrent.futures
import itertools
import os
import re
import shlex
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from dataclasses import dataclass

PATIENCE = float(os.environ.get("BANNERIX_E2E_PATIENCE", "20"))  # seconds for one wait
POLL = 0.025
HELP_FILE = "$$$.$$$"
STATUS_LINE = "F1=restart, F2=save, F3=big/small/erase, F4=make box, F5=read file, F6=help."
SMALL_NOTICE = "BANNERIX needs a terminal of 80 x 25."
# A capture of an empty drawing area, so that the start-up reports later failures.
BLANK_CAPTURE = (b" " * 78 + b"\r\n") * 23
PASSED_THROUGH = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")

# PC colour numbers.
BLACK, BLUE, GREEN, BROWN, RED = 0, 1, 2, 6, 4
LIGHT_CYAN, LIGHT_RED, YELLOW, WHITE = 11, 12, 14, 15

GLYPH_A = ["  ███████  ", "  █     █  ", "  █▄▄▄▄▄█  ",
           "  █     █  ", "  █     █  ", " ███   ███ "]
GLYPH_B = [" ████████  ", "  █     █  ", "  █▄▄▄▄▄▌  ",
           "  █     █  ", "  █     █  ", " ████████  "]
SHADOWED_B = [" ████████░ ", "  █░    █░ ", "  █▄▄▄▄▄▌  ",
              "  █░    █░ ", "  █░    █░ ", " ████████░ "]


class Failure(Exception):
    pass


def terminal_colour(pc):
    """The terminal's number of a PC colour: bits 0 and 2 swap (PC blue is 1, red 4)."""
    return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2)


def banner(rows, advance, count, width=80):
    """The rows of `count` copies of a glyph drawn from column 1."""
    out = []
    for row in rows:
        line = [" "] * width
        for n in range(count):
            for i, ch in enumerate(row):
                if n * advance + i < width:
                    line[n * advance + i] = ch
        out.append("".join(line))
    return out


# ---------------------------------------------------------------- the pane

@dataclass(frozen=True)
class Shown:
    """One cell as capture-pane -e shows it; colours are terminal numbers, -1 the default."""
    ch: str
    fg: int = -1
    bg: int = -1
    bold: bool = False
    blink: bool = False
    reverse: bool = False

    def painted(self, fg, bg, blink=False):
        """Whether the cell shows PC colours fg on bg (backgrounds 8-15 show as 0-7)."""
        return (self.fg == terminal_colour(fg) and self.bg == terminal_colour(bg & 7)
                and self.blink == blink)


def apply_sgr(attrs, params):
    i = 0
    while i < len(params):
        v = params[i]
        if v == 0:
            attrs.update(fg=-1, bg=-1, bold=False, blink=False, reverse=False)
        elif v == 1:
            attrs["bold"] = True
        elif v == 5:
            attrs["blink"] = True
        elif v == 7:
            attrs["reverse"] = True
        elif v == 22:
            attrs["bold"] = False
        elif v == 25:
            attrs["blink"] = False
        elif v == 27:
            attrs["reverse"] = False
        elif 30 <= v <= 37:
            attrs["fg"] = v - 30
        elif v == 39:
            attrs["fg"] = -1
        elif 40 <= v <= 47:
            attrs["bg"] = v - 40
        elif v == 49:
            attrs["bg"] = -1
        elif 90 <= v <= 97:
            attrs["fg"] = v - 90 + 8
        elif 100 <= v <= 107:
            attrs["bg"] = v - 100 + 8
        elif v in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
            attrs["fg" if v == 38 else "bg"] = params[i + 2]
            i += 2
        i += 1


def parse_capture(lines):
    """Cells of captured lines, reading the SGR sequences as a terminal does
    (attributes run on from one line into the next)."""
    attrs = dict(fg=-1, bg=-1, bold=False, blink=False, reverse=False)
    rows = []
    for line in lines:
        row = []
        i = 0
        while i < len(line):
            if line.startswith("\x1b[", i):
                end = i + 2
                while end < len(line) and not line[end].isalpha():
                    end += 1
                if end < len(line) and line[end] == "m":
                    body = line[i + 2:end]
                    apply_sgr(attrs, [int(p) if p else 0 for p in body.split(";")] or [0])
                i = end + 1
                continue
            row.append(Shown(line[i], **attrs))
            i += 1
        rows.append(row)
    return rows


class Pane:
    """bannerix in a pane of its own tmux server, in a fresh scratch directory."""

    _numbers = itertools.count()

    def __init__(self, suite, env=None, printer=True, redirect="", width=80, height=25,
                 files=None, program=None, limits="", binary=None, help_here=True, args=()):
        self.suite = suite
        self.socket = "bannerix-e2e-%d-%d" % (os.getpid(), next(Pane._numbers))
        self.socket_path = ""
        self.dir = tempfile.mkdtemp(prefix="bannerix-e2e-")
        if help_here:
            shutil.copy(os.path.join(suite.data_dir, HELP_FILE), self.dir)
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        self.tools = os.path.join(self.dir, "stand-in-bin")
        os.mkdir(self.tools)
        self._write_spooler()
        environment = {
            "PATH": (self.tools + ":" if printer else "") + "/usr/bin:/bin",
            "HOME": self.dir,
            "TERM": "tmux-256color",
            "LANG": "C.UTF-8",
            "SHELL": "/bin/sh",
            # The checks read the terminal's 16 colours; the PC's own
            # values are checked in pyte (tests/emulator/editor_in_pyte.py).
            "BANNERIX_PALETTE": "terminal",
        }
        for name in PASSED_THROUGH:
            if name in os.environ:
                environment[name] = os.environ[name]
        environment.update(env or {})
        assignments = " ".join(shlex.quote("%s=%s" % (k, v))
                               for k, v in environment.items() if v is not None)
        inner = "echo $$ > bannerix.pid; exec env -i %s %s" % (
            assignments, " ".join(shlex.quote(a) for a in (program or [binary or suite.binary]) + list(args)))
        script = "\n".join([
            "export PATH=/usr/bin:/bin",
            "cd %s || exit 99" % shlex.quote(self.dir),
            "ulimit -c 0" + ("; ulimit %s" % limits if limits else ""),
            "/bin/sh -c %s %s" % (shlex.quote(inner), redirect),
            'echo "EXIT=$?"',
            "echo STTY-BEGIN",
            "stty -a",
            "echo STTY-DONE",
            "exec sleep 600",
            "",
        ])
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write(script)
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height),
                  "/bin/sh", os.path.join(self.dir, "run.sh"))
        self.socket_path = self.tmux("display", "-p", "#{socket_path}").strip()

    def _write_spooler(self):
        lp = "#!/bin/sh\necho \"$@\" > %s\ncat > %s\n" % (
            shlex.quote(self.path("LP-ARGS")), shlex.quote(self.path("PRINTED")))
        lpstat = "#!/bin/sh\necho 'system default destination: e2e'\n"
        for name, text in (("lp", lp), ("lpstat", lpstat)):
            target = os.path.join(self.tools, name)
            with open(target, "w") as f:
                f.write(text)
            os.chmod(target, 0o755)

    def close(self):
        self.tmux("kill-server", check=False)
        if self.socket_path.endswith(self.socket) and os.path.exists(self.socket_path):
            os.unlink(self.socket_path)
        if not self.suite.keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- tmux

    def tmux(self, *args, check=True):
        argv = ["tmux", "-u", "-L", self.socket, "-f", "/dev/null"] + list(args)
        r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if check and r.returncode != 0:
            raise Failure("tmux %s failed: %s" % (args[0], r.stderr.decode(errors="replace")))
        return r.stdout.decode("utf-8", errors="replace")

    def send(self, *keys):
        """Keys by tmux name: F1, Escape, Enter, Up, C-c..."""
        self.tmux("send-keys", *keys)

    def type(self, text):
        self.tmux("send-keys", "-l", text)

    def resize(self, width, height):
        self.tmux("resize-window", "-x", str(width), "-y", str(height))

    def lines(self):
        """The pane's rows, padded with blanks to 80 columns (a terminal without
        colours leaves blanks at the end of a row unwritten)."""
        return [line.ljust(80) for line in
                self.tmux("capture-pane", "-p", "-N").split("\n")[:-1]]

    def escaped(self):
        return self.tmux("capture-pane", "-p", "-N", "-e").split("\n")[:-1]

    def cells(self):
        """The pane's cells, every row padded to the pane's width."""
        rows = parse_capture(self.escaped())
        width = max([80] + [len(r) for r in rows])
        return [r + [Shown(" ")] * (width - len(r)) for r in rows]

    def joined(self):
        """The pane's text with wrapped lines joined, for messages longer than a row."""
        return self.tmux("capture-pane", "-p", "-J")

    def row(self, n):
        lines = self.lines()
        return lines[n - 1] if n <= len(lines) else ""

    def row40(self, n):
        """A row of the 40-column screen: each cell is two terminal columns."""
        return self.row(n)[0::2]

    def cursor(self):
        """(row, column) from 1, and whether the cursor is shown."""
        y, x, flag = self.tmux("display", "-p", "#{cursor_y} #{cursor_x} #{cursor_flag}").split()
        return int(y) + 1, int(x) + 1, flag == "1"

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.path(name))

    # -- waiting

    def dump(self):
        return "\n".join("%2d|%s|" % (i + 1, line) for i, line in enumerate(self.lines()))

    def fail(self, message):
        raise Failure("%s\ncursor %s\n%s" % (message, self.cursor(), self.dump()))

    def check(self, condition, message):
        if not condition:
            self.fail(message)

    def expect(self, problems, what, timeout=None):
        """Polls until `problems()` finds nothing wrong; returns the time it took."""
        start = time.monotonic()
        deadline = start + (PATIENCE if timeout is None else timeout)
        while True:
            found = problems()
            if not found:
                return time.monotonic() - start
            if time.monotonic() >= deadline:
                self.fail("timed out waiting for %s: %s" % (what, "; ".join(found[:6])))
            time.sleep(POLL)

    def wait(self, condition, what, timeout=None):
        return self.expect(lambda: [] if condition() else ["not yet"], what, timeout)

    def wait_text(self, text, timeout=None):
        return self.wait(lambda: text in self.joined(), repr(text), timeout)

    def wait_row(self, n, text, start=1):
        """Waits until row n shows `text` from column `start`."""
        return self.wait(lambda: self.row(n)[start - 1:].startswith(text),
                         "row %d to show %r" % (n, text))

    def wait_cursor(self, row, col, visible=True):
        return self.wait(lambda: self.cursor() == (row, col, visible),
                         "the cursor at row %d, column %d, %s" % (
                             row, col, "shown" if visible else "hidden"))

    # -- common steps

    def wait_title(self):
        self.wait_text("BANNERIX version")

    def start_editing(self):
        """Past the title and the curtain, in the edit loop on an empty drawing area."""
        self.wait_title()
        self.send("Space")
        self.expect(lambda: edit_screen_problems(self), "the edit screen")

    def start_editing_plain(self):
        """As start_editing, on a terminal without colours."""
        self.wait_title()
        self.send("Space")
        self.wait_row(25, STATUS_LINE)

    def pid(self):
        self.wait(lambda: self.exists("bannerix.pid"), "the pid file")
        return int(self.read("bannerix.pid").decode().strip())

    def exit_status(self):
        """The status the wrapper reported once bannerix had ended."""
        self.wait_text("STTY-DONE")
        found = re.search(r"EXIT=(\d+)", self.joined())
        if not found:
            self.fail("no exit status shown")
        return int(found.group(1))

    def stty_flags(self):
        text = self.joined()
        body = text[text.index("STTY-BEGIN"):text.index("STTY-DONE")]
        return set(body.replace(";", " ").split())

    def expect_sane_terminal(self):
        """After the end: normal mode (canonical, echo, signals, output processing),
        the cursor shown and the normal screen."""
        self.exit_status()
        flags = self.stty_flags()
        for flag in ("icanon", "echo", "isig", "icrnl", "opost", "onlcr", "ixon", "iexten"):
            self.check(flag in flags and "-" + flag not in flags,
                       "stty -a shows %s off after the end" % flag)
        self.check(self.cursor()[2], "the cursor stays hidden after the end")
        self.check(self.tmux("display", "-p", "#{alternate_on}").strip() == "0",
                   "the alternate screen is still on after the end")
        exit_row = [r for r in self.cells() if "EXIT=" in "".join(c.ch for c in r)]
        self.check(exit_row and all(c.fg == -1 and c.bg == -1 and not c.reverse
                                    for c in exit_row[0] if c.ch != " "),
                   "the shell's text after the end is not in the terminal's own colours")


# ---------------------------------------------------------------- screens

def title_problems(p):
    cells = p.cells()
    if len(cells) < 25:
        return ["only %d rows" % len(cells)]
    found = []
    for col in range(80):
        for row in (0, 24):
            if not cells[row][col].painted(BLACK, RED):
                found.append("frame cell %d,%d not red" % (row + 1, col + 1))
    for row in range(1, 24):
        for col in (0, 1, 78, 79):
            if not cells[row][col].painted(BLACK, RED):
                found.append("frame cell %d,%d not red" % (row + 1, col + 1))
        if not cells[row][40].bg == terminal_colour(BROWN):
            found.append("row %d is not brown inside the frame" % (row + 1))
    for row in range(7, 13):
        art = [c for c in cells[row] if c.ch == "█"]
        if not art or not all(c.painted(YELLOW, BROWN) for c in art):
            found.append("art row %d not yellow block letters on brown" % (row + 1))
        if cells[row][74].ch != "░":
            found.append("art row %d does not end in a shadow at column 75" % (row + 1))
    credit = "".join(c.ch for c in cells[16][24:40])
    if credit != "BANNERIX version" or not cells[16][24].painted(BLACK, BROWN):
        found.append("credit line 1 is %r, not black on brown at column 25" % credit)
    return found


def edit_screen_problems(p, drawn=None):
    """The edit screen: the key summary on row 25 in bright white on red and the
    drawing area blank in bright white on blue, apart from `drawn` rows
    ({row: text from column 1})."""
    drawn = drawn or {}
    cells = p.cells()
    if len(cells) < 25:
        return ["only %d rows" % len(cells)]
    found = []
    status = "".join(c.ch for c in cells[24])
    if status != STATUS_LINE + "    ":
        found.append("row 25 is %r" % status.rstrip())
    elif not all(c.painted(WHITE, RED) for c in cells[24]):
        found.append("row 25 is not bright white on red")
    for row in range(1, 25):
        text = "".join(c.ch for c in cells[row - 1])
        want = drawn.get(row, "")
        if text[:len(want)] != want or text[len(want):].strip():
            found.append("row %d is %r" % (row, text.rstrip()))
        elif not all(c.painted(WHITE, BLUE) for c in cells[row - 1]):
            found.append("row %d is not bright white on blue" % row)
    return found


def band(rows, top):
    return {top + i: text for i, text in enumerate(rows)}


# ---------------------------------------------------------------- scenarios

SCENARIOS = []


def scenario(group):
    def register(fn):
        SCENARIOS.append(("%s.%s" % (group, fn.__name__), fn))
        return fn
    return register


@scenario("commands")
def title_and_curtain(suite):
    with Pane(suite) as p:
        p.expect(lambda: title_problems(p), "the title screen")
        p.check(not p.cursor()[2], "the cursor is shown at the title")
        p.send("Space")
        started = time.monotonic()

        # The wipe: blank columns in black on blue close in from both edges.
        def half_way():
            cells = p.cells()
            shut = [c for c in range(80) if all(cells[r][c].painted(BLACK, BLUE)
                                                for r in range(25))]
            left = len([c for c in shut if c < 40])
            right = len([c for c in shut if c >= 40])
            if not 3 <= left <= 30:
                return ["%d columns shut on the left" % left]
            if right not in (left, left + 1) or shut != list(range(left)) + list(
                    range(80 - right, 80)):
                return ["the edges are not even: columns %s" % shut]
            return []
        p.expect(half_way, "the curtain half way")
        p.type("Q")  # typed during the curtain: discarded
        p.expect(lambda: edit_screen_problems(p), "the edit screen")
        took = time.monotonic() - started
        p.check(took >= 1.8, "the curtain took only %.2f s" % took)
        p.wait_cursor(25, 1)
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(banner(GLYPH_A, 10, 1), 18)),
                 "the A drawn with no Q before it")


@scenario("commands")
def typing_and_line_breaks(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "an A on the band")
        p.wait_cursor(25, 11)
        # Seven glyphs of advance 10 put the pen at column 71: the line breaks.
        p.type("AAAAAA")
        seven = band(banner(GLYPH_A, 10, 7), 11)
        p.expect(lambda: edit_screen_problems(p, seven), "the line of seven A moved up")
        p.wait_cursor(25, 1)
        p.type("A")
        p.wait_cursor(25, 11)
        p.send("BSpace")
        p.wait_cursor(25, 10)
        p.send("Enter")
        both = {**band(banner(GLYPH_A, 10, 7), 4), **band(GLYPH_A, 11)}
        p.expect(lambda: edit_screen_problems(p, both), "Enter scrolling seven more rows")
        p.wait_cursor(25, 1)
        cells = p.cells()
        p.check(all(c.painted(WHITE, BLUE) for c in cells[3] if c.ch == "█"),
                "the glyphs are not bright white on blue")


@scenario("commands")
def keypad_enter_breaks_the_line(suite):
    """tmux sends the keypad's Enter as ESC O M while the keypad is in its
    application mode; it breaks the line as Enter does."""
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.wait_cursor(25, 11)
        p.send("KPEnter")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 11)), "the A moved up a line")
        p.wait_cursor(25, 1)


@scenario("commands")
def small_text(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.send("F3")
        p.wait_cursor(24, 1)
        p.type("hi")
        p.wait_cursor(24, 3)
        p.send("Up")
        p.wait_cursor(23, 3)
        p.send("Up")
        p.wait_cursor(22, 3)
        p.type("X")
        p.expect(lambda: edit_screen_problems(p, {22: "  X", 24: "hi"}), "the small text")
        p.wait_cursor(22, 4)
        p.send("F3")
        p.wait_cursor(25, 1)
        p.type("B")
        drawn = band(GLYPH_B, 18)
        drawn[24] = "hi"
        p.expect(lambda: edit_screen_problems(p, drawn), "the B over the small text")


@scenario("commands")
def box(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.send("F3")
        p.wait_cursor(24, 1)
        for row in range(23, 13, -1):
            p.send("Up")
            p.wait_cursor(row, 1)
        p.send("F4")
        p.send("Right", "Right", "Right")
        p.expect(lambda: edit_screen_problems(p, {14: "═══"}), "the top edge")
        p.wait_cursor(14, 4)
        p.send("Down")
        p.wait_cursor(15, 4)
        p.send("Down")
        p.wait_cursor(16, 4)
        p.send("NPage")
        box_rows = {14: "═══║", 15: "   ║", 16: "   ╝"}
        p.expect(lambda: edit_screen_problems(p, box_rows), "the edge and the corner")
        p.wait_cursor(16, 4)  # back in small-text mode at the remembered position
        p.type("z")
        box_rows[16] = "   z"
        p.expect(lambda: edit_screen_problems(p, box_rows), "small text after the corner")


def send_in_one_write(p, data):
    """Hands the bytes to the program in a single write, as a paste or a fast
    key repeat delivers them."""
    p.tmux("set-buffer", "-b", "one-write", data)
    p.tmux("paste-buffer", "-d", "-r", "-b", "one-write")


@scenario("commands")
def box_keys_in_one_write(suite):
    right, left, up, down = "\033OC", "\033OD", "\033OA", "\033OB"
    with Pane(suite) as p:
        p.start_editing()
        p.send("F3")
        p.wait_cursor(24, 1)
        for row in range(23, 19, -1):
            p.send("Up")
            p.wait_cursor(row, 1)
        p.send("F4")
        p.send("Right")
        p.wait_cursor(20, 2)  # the tool has caught up: (20, 2) is its position
        # Each write's keys are read on consecutive passes, so the later keys
        # move from the position caught up before the write.
        cases = [(right + down, (21, 2)),       # "║" beside the "═", then down column 2
                 (right + right + up, (20, 2)),  # two "═", then up in column 2
                 (right + left, (20, 1))]        # "═", then left of column 2
        for keys, (row, col) in cases:
            send_in_one_write(p, keys)
            p.wait_cursor(row, col)
        p.expect(lambda: edit_screen_problems(p, {20: "══║", 21: " ══"}), "the edges drawn")


@scenario("commands")
def shadow(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("B")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_B, 18)), "the B")
        p.send("F9")
        p.expect(lambda: edit_screen_problems(p, band(SHADOWED_B, 18)), "the shadowed B")
        p.wait_cursor(25, 1)
        p.type("A")
        over = band(banner(GLYPH_A, 10, 1), 18)
        p.expect(lambda: edit_screen_problems(p, over), "the next glyph from column 1")


@scenario("commands")
def imported_figlet_letters(suite):
    """figlet's letters piped into `bannerix import` are the drawing the editor
    starts with, one row of figlet's on each screen row."""
    figlet = shutil.which("figlet", path="/usr/bin:/bin")
    if figlet:
        drawn = subprocess.run([figlet, "Hello"], capture_output=True, text=True, check=True).stdout
        make = "%s Hello" % shlex.quote(figlet)
    else:  # what figlet 2.2.5 draws
        drawn = (" _   _      _ _       \n| | | | ___| | | ___  \n| |_| |/ _ \\ | |/ _ \\ \n"
                 "|  _  |  __/ | | (_) |\n|_| |_|\\___|_|_|\\___/ \n")
        make = "printf %%s %s" % shlex.quote(drawn)
    binary = shlex.quote(suite.binary)
    shell = "%s | %s import && exec %s" % (make, binary, binary)
    with Pane(suite, program=["/bin/sh", "-c", shell]) as p:
        p.wait_title()
        p.send("Space")
        rows = {n + 1: row.rstrip() for n, row in enumerate(drawn.split("\n")) if row.strip()}
        p.expect(lambda: edit_screen_problems(p, rows), "figlet's letters on rows 1 to %d" % len(rows))
        p.check(p.exists("TEMP.SCR") and len(p.read("TEMP.SCR")) == 23 * 80,
                "TEMP.SCR is not 23 lines of 78 characters")


@scenario("commands")
def save_and_restore(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("F2")
        p.wait_text("Enter to resume...")
        p.check("The name of this new ASCII file is TEMP.SCR" in p.joined(),
                "no closing message")
        capture = p.read("TEMP.SCR")
        p.check(len(capture) == 23 * 80, "TEMP.SCR holds %d bytes" % len(capture))
        rows = capture.split(b"\r\n")
        p.check(rows[-1] == b"" and all(len(r) == 78 for r in rows[:-1]),
                "TEMP.SCR is not 23 lines of 78 characters")
        p.check(rows[17][:11].decode("cp437") == GLYPH_A[0], "row 18 of TEMP.SCR is %r" % rows[17])
        p.check(rows[0] == b" " * 78, "row 1 of TEMP.SCR is not blank")
        basic = p.read("TEMP-C.BAS").split(b"\r\n")
        p.check(basic[17] == b'?"' + rows[17] + b'"', "TEMP-C.BAS line 18 is %r" % basic[17])
        p.check(p.read("TEMP-I.BAS").startswith(b' 1 ?"'), "TEMP-I.BAS has no line numbers")
        check_saved_files(p, band(GLYPH_A, 18))
        p.send("Enter")
        p.wait_title()
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the restored drawing")
        p.wait_cursor(25, 1)


@scenario("commands")
def print_to_the_spooler(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("F8")
        p.wait_text("Start Printer...   Press Enter when printer stops...")
        p.check(p.read("LP-ARGS") == b"-s -t BANNERIX -\n", "lp got %r" % p.read("LP-ARGS"))
        job = p.read("PRINTED").decode("utf-8")
        lines = job.split("\r\n")
        # The form feed fits after the last line; the one line end follows it.
        p.check(len(lines) == 24 and lines[22].endswith("\f") and lines[23] == "",
                "the job is not 23 lines, a form feed and a line end: %r" % job[-200:])
        lines[22] = lines[22][:-1]
        p.check(all(len(line) == 78 for line in lines[:23]), "the printed lines are not 78 wide")
        p.check(lines[17].startswith(GLYPH_A[0]), "printed line 18 is %r" % lines[17])
        p.send("Enter")  # the key stays waiting and the title takes it
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the restart")


def running(pid_file):
    """Whether the process named in the file still runs (a zombie does not)."""
    try:
        with open("/proc/%d/stat" % int(open(pid_file).read().split()[0])) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, ValueError, IndexError):
        return False


@scenario("commands")
def print_with_a_spooler_that_leaves_a_program_behind(suite):
    # Each stand-in ends but leaves a program holding its output pipe: the
    # print goes on at once and nothing of it is left running.
    with Pane(suite, files={"TEMP.SCR": BLANK_CAPTURE}) as p:
        for name, body in (("lp", "cat >/dev/null"),
                           ("lpstat", "echo 'system default destination: e2e'")):
            with open(os.path.join(p.tools, name), "w") as f:
                f.write("#!/bin/sh\n%s\n(sleep 1000 & echo $! > %s)\nexit 0\n" % (
                    body, shlex.quote(p.path(name.upper() + "-LEFT"))))
        p.start_editing()
        p.send("F8")
        p.wait_text("Start Printer...   Press Enter when printer stops...", timeout=5)
        for name in ("LP-LEFT", "LPSTAT-LEFT"):
            p.check(p.exists(name), "the stand-in %s did not run" % name)
            p.wait(lambda: not running(p.path(name)), "the program %s left to be ended" % name,
                   timeout=2)
        p.send("Enter")
        p.expect(lambda: edit_screen_problems(p), "the restart")


@scenario("commands")
def save_into_a_pipe_nobody_reads(suite):
    # The save neither waits for a reader nor replaces the pipe: the open fails
    # as a device that is not ready.
    with Pane(suite, files={"TEMP.SCR": BLANK_CAPTURE}) as p:
        p.start_editing()
        os.unlink(p.path("TEMP.SCR"))
        os.mkfifo(p.path("TEMP.SCR"))
        p.send("F2")
        p.wait_text("BASIC ERROR # 71", timeout=5)
        p.check(p.exit_status() == 0, "the program did not end normally")
        p.check(stat.S_ISFIFO(os.lstat(p.path("TEMP.SCR")).st_mode), "the pipe was replaced")
        p.expect_sane_terminal()


@scenario("commands")
def print_without_a_printer(suite):
    with Pane(suite, printer=False) as p:
        p.start_editing()
        p.send("F8")
        message = "Printer not on line!   Enter to continue..."
        p.wait_row(24, message)
        cells = p.cells()[23]
        p.check(all(c.painted(LIGHT_RED, BLUE, blink=True) for c in cells[:20]),
                "the message is not blinking light red on blue")
        p.check(not p.exists("PRINTED"), "something was printed")
        p.send("Escape")  # taken by the title of the restart: the program ends
        p.check(p.exit_status() == 0, "the exit status is not 0")


@scenario("commands")
def copy(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("F7")
        p.wait_text("Enter NEW name of file or Enter for TEMP.BAK_")
        # The name is one argument of the copy: the shell never runs what it holds.
        p.type("NEW;touch HACKED")
        p.send("Enter")
        p.wait_text("cp -- TEMP.SCR 'NEW;touch HACKED'")
        status = p.exit_status()
        p.check(status == 0, "the exit status is %d" % status)
        p.check(p.exists("NEW;touch HACKED"), "the copy was not made")
        p.check(p.read("NEW;touch HACKED") == p.read("TEMP.SCR"), "the copy differs")
        p.check(not p.exists("HACKED"), "the name ran as a command")
        p.expect_sane_terminal()


@scenario("commands")
def copy_that_fails_shows_why(suite):
    # The interpreter's message stays below the command line during the pause.
    with Pane(suite) as p:
        p.start_editing()
        p.send("F7")
        p.wait_text("Enter NEW name of file or Enter for TEMP.BAK_")
        p.type("nodir/x")
        p.send("Enter")
        p.wait_row(23, "cp: ")
        p.check("'nodir/x': No such file or directory" in p.row(23), "the message is %r" % p.row(23))
        p.check(p.row(22).startswith("cp -- TEMP.SCR 'nodir/x'"), "no command line above it")
        shown = time.monotonic()
        p.wait(lambda: "No such file" not in p.row(23), "the end of the pause", timeout=5)
        p.check(time.monotonic() - shown >= 1.5, "the message went before the pause was over")
        p.check(p.exit_status() == 0, "the program did not end normally")
        p.expect_sane_terminal()


@scenario("commands")
def read_file(suite):
    with Pane(suite, files={"PLAY.TXT": b"AA"}) as p:
        p.start_editing()
        p.send("F5")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\"), "the directory prompt")
        p.check(p.row40(22).startswith("Default directory = ROOT."), "no default directory")
        p.type(p.dir.lstrip("/"))
        p.send("Enter")
        p.wait(lambda: any(r.startswith("Enter filename.  \\") for r in
                           (p.row40(n) for n in range(1, 25))), "the file name prompt")
        listing = "\n".join(p.row40(n) for n in range(1, 25))
        p.check("PLAY    .TXT" in listing, "the listing lacks PLAY.TXT:\n" + listing)
        p.type("PLAY.TXT")
        p.send("Enter")
        p.wait_row(23, " End of file ")
        path = "\\" + p.dir.lstrip("/") + "\\PLAY.TXT"
        hint = " Space bar to pause    >>>  " + path
        p.check(p.row(25).startswith(hint[:80]), "row 25 is %r" % p.row(25))
        cells = p.cells()
        for row in range(16, 22):
            text = "".join(c.ch for c in cells[row - 1])
            p.check(text == banner(GLYPH_A, 10, 2)[row - 16],
                    "row %d of the banner is %r" % (row, text))
            p.check(all(c.painted(YELLOW, BLUE) for c in cells[row - 1][:21]),
                    "row %d of the banner is not yellow on blue" % row)
        p.check(not p.cursor()[2], "the cursor is shown while the file plays")
        p.send("Enter")
        p.expect(lambda: edit_screen_problems(p), "the restart")


@scenario("commands")
def help_viewer(suite):
    saved = (b" SAVED" + b" " * 72 + b"\r\n") + (b" " * 78 + b"\r\n") * 22
    with Pane(suite, files={"TEMP.SCR": saved}) as p:
        p.wait_title()
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p, {1: " SAVED"}), "the saved drawing")
        p.type("A")  # not saved: the viewer's restore shows the capture again
        p.wait_cursor(25, 11)
        p.send("F6")
        p.wait_row(1, " [HELP] ", start=35)
        with open(os.path.join(suite.data_dir, HELP_FILE), "rb") as f:
            help_lines = f.read().decode("cp437").split("\r\n")
        p.wait_row(2, help_lines[0][:74], start=4)
        cells = p.cells()
        p.check(all(c.painted(YELLOW, BLACK) for c in cells[0][34:42]), "the title is not yellow on black")
        p.check(all(cells[r][c].painted(RED, RED) for r in range(24) for c in (0, 1, 78, 79)),
                "the frame is not red")
        p.check(all(c.painted(WHITE, GREEN) for c in cells[1][2:78]), "the text is not white on green")
        check_help_band(p)
        p.check(p.row(25).startswith("    ESC key to exit, any other key to scroll..."),
                "no hint on row 25")
        # The help text itself quotes the end message: the real one blinks.
        def at_the_end():
            return any("".join(c.ch for c in row[3:24]) == "===> End of file <==="
                       and row[3].painted(LIGHT_RED, GREEN, blink=True) for row in p.cells())
        if help_lines and help_lines[-1] == "":
            help_lines.pop()  # after the last line end

        # At a pause the last line printed stands on row 23: line 22, then
        # every 21 lines.
        def paused_after(last):
            return all(p.row(row)[3:].startswith(help_lines[line - 1][:74])
                       for row, line in ((23, last), (22, last - 1)))
        last = 22
        while last < len(help_lines):
            p.wait(lambda: paused_after(last), "the pause after line %d" % last)
            p.send("Space")
            last += 21
        p.wait(at_the_end, "the end message in blinking light red")
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p, {1: " SAVED"}), "the restored capture")
        p.wait_cursor(25, 11)  # the pen stayed where it was



@scenario("errortrap")
def first_run_failures_are_reported(suite):
    """No TEMP.SCR: the start is silent, the failures after it are not. A
    missing directory fails on the 40-column screen and is shown there."""
    with Pane(suite) as p:
        p.start_editing()
        p.send("F5")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\"), "the directory prompt")
        p.type("nosuchdir")
        p.send("Enter")
        p.wait(lambda: p.row40(24).startswith("File or path not found!"),
               "the message on the 40-column screen")
        p.wait_title()
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p), "the edit screen after the restart")
        p.send("F5")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\"), "the directory prompt")
        p.type(p.dir.lstrip("/"))
        p.send("Enter")
        p.wait(lambda: any(p.row40(n).startswith("Enter filename.  \\") for n in range(1, 25)),
               "the file name prompt")
        p.type("NOSUCHFILE.TXT")
        p.send("Enter")
        p.wait_row(24, "File or path not found!")
        p.wait_title()


@scenario("errortrap")
def shadow_on_a_help_page(suite):
    """F9 on a help page shades the help screen, row 1 included, and editing
    goes on: the program does not end."""
    with Pane(suite) as p:
        p.start_editing()
        p.send("F6")
        p.wait_row(1, " [HELP] ", start=35)
        p.send("F9")
        p.send("Space")
        p.wait_row(1, " [HELP]\u2591", start=35)
        p.type("A")
        p.wait(lambda: all(p.row(18 + i)[:11] == GLYPH_A[i] for i in range(6)),
               "the A drawn on the band")
        p.check("BASIC ERROR" not in p.joined(), "an error was shown")

def shell_prompt_shown(p):
    return any(line.rstrip() in ("$", "#") for line in p.lines())


@scenario("commands")
def shell(suite):
    with Pane(suite, env={"COMSPEC": None}) as p:
        p.start_editing()
        p.send("F10")
        p.wait(lambda: shell_prompt_shown(p), "the prompt of SHELL (/bin/sh)")
        p.type("stty -a > STTY.TXT; exit")
        p.send("Enter")
        p.expect(lambda: title_problems(p), "the title after the shell")
        flags = set(p.read("STTY.TXT").decode().replace(";", " ").split())
        p.check("icanon" in flags and "echo" in flags and "-icanon" not in flags,
                "the shell ran without a normal terminal mode")
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p), "the edit screen after the restart")


@scenario("commands")
def shell_starts_below_its_message(suite):
    with Pane(suite, env={"COMSPEC": None}) as p:
        p.start_editing()
        p.send("F10")
        p.wait(lambda: shell_prompt_shown(p), "the prompt of SHELL (/bin/sh)")
        p.check(p.row(1).startswith("Type EXIT to return to BANNERIX..."),
                "the message is not on the screen the shell runs on")
        p.check(p.cells()[0][0].painted(LIGHT_CYAN, BLACK),
                "the message is not light cyan on black")
        p.check(shell_prompt_shown(p) and p.row(2).rstrip() in ("$", "#"),
                "the shell does not start below the message")
        p.type("exit")
        p.send("Enter")
        p.expect(lambda: title_problems(p), "the title after the shell")


@scenario("commands")
def restart(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("F1")
        p.expect(lambda: title_problems(p), "the title after F1")
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p), "an empty drawing (nothing was saved)")
        p.wait_cursor(25, 1)
        p.send("F1")
        p.expect(lambda: title_problems(p), "the title after the second F1")
        p.send("Escape")
        p.check(p.exit_status() == 0, "Escape at the title does not end with status 0")
        p.expect_sane_terminal()


@scenario("commands")
def escape(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("Escape")
        status = p.exit_status()
        p.check(status == 0, "Escape ends with status %d" % status)
        p.check(not p.exists("TEMP.SCR"), "Escape saved the drawing")
        p.expect_sane_terminal()


@scenario("commands")
def no_alternate_screen_left_in_the_terminals_colours(suite):
    # linux has no screen of the program's own: after the end every cell is
    # in the terminal's own colours, none in the exit's bright cyan on black.
    with Pane(suite, env={"TERM": "linux"}) as p:
        p.start_editing_plain()
        p.send("Escape")
        p.check(p.exit_status() == 0, "Escape does not end with status 0")
        coloured = [(r + 1, c + 1) for r, row in enumerate(p.cells()) for c, cell in enumerate(row)
                    if cell.fg != -1 or cell.bg != -1 or cell.bold or cell.reverse]
        p.check(not coloured, "cells in the program's colours after the end at %s" % coloured[:5])


@scenario("commands")
def escape_leaves_the_screen_cleared(suite):
    # vt100 has no alternate screen: what the program drew last stays visible.
    with Pane(suite, env={"TERM": "vt100"}) as p:
        p.start_editing_plain()
        p.type("A")
        p.wait_row(23, GLYPH_A[5])
        p.send("Escape")
        p.exit_status()
        text = p.joined()
        p.check("F2=save" not in text and "█" not in text,
                "the exit did not clear the screen before the program ended")


# -- the terminal is given back however the program ends

def signal_scenario(sig, in_edit_loop=False):
    def run(suite):
        with Pane(suite) as p:
            if in_edit_loop:
                p.start_editing()
            else:
                p.expect(lambda: title_problems(p), "the title")  # the cursor is hidden there
            os.kill(p.pid(), sig)
            status = p.exit_status()
            p.check(status == 128 + sig, "%s: the wrapper saw status %d" % (sig.name, status))
            p.expect_sane_terminal()
    run.__name__ = sig.name.lower() + ("_while_editing" if in_edit_loop else "_at_the_title")
    return run


for _sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGSEGV,
             signal.SIGABRT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM,
             signal.SIGPROF, signal.SIGXCPU, signal.SIGTRAP, signal.SIGSYS, signal.SIGBUS,
             signal.SIGFPE, signal.SIGILL):
    scenario("signals")(signal_scenario(_sig))
scenario("signals")(signal_scenario(signal.SIGTERM, in_edit_loop=True))


@scenario("signals")
def save_past_the_file_size_limit(suite):
    # The save fails with the disk-full code instead of the limit's signal
    # ending the program, and the terminal is given back.
    with Pane(suite, files={"TEMP.SCR": BLANK_CAPTURE}, limits="-f 1") as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.send("F2")
        p.wait_text("BASIC ERROR # 61")
        status = p.exit_status()
        p.check(status == 0, "the program ended with status %d" % status)
        p.check(p.read("TEMP.SCR") == BLANK_CAPTURE, "the old capture was not kept")
        p.expect_sane_terminal()


def at_the_directory_prompt(p):
    p.start_editing()
    p.send("F5")
    p.wait(lambda: p.row40(23).startswith("Enter directory.  \\"), "the directory prompt")


@scenario("signals")
def ctrl_c_at_a_prompt(suite):
    with Pane(suite) as p:
        at_the_directory_prompt(p)
        p.type("abc")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\abc"), "the typed text")
        p.send("C-c")
        status = p.exit_status()
        p.check(status == 0, "Ctrl+C at the prompt ends with status %d" % status)
        p.expect_sane_terminal()


@scenario("signals")
def sigterm_at_a_prompt(suite):
    with Pane(suite) as p:
        at_the_directory_prompt(p)
        os.kill(p.pid(), signal.SIGTERM)
        p.check(p.exit_status() == 128 + signal.SIGTERM, "not ended by SIGTERM")
        p.expect_sane_terminal()


# -- start-up problems

def refused(name, env, redirect, message):
    def run(suite):
        with Pane(suite, env=env, redirect=redirect) as p:
            status = p.exit_status()
            text = " ".join(p.joined().split())
            p.check(message in text, "no message %r" % message)
            p.check("start BANNERIX again" in text or "Start it directly" in text,
                    "the message does not say what to do")
            p.check(status != 0, "a refused start ends with status 0")
            p.expect_sane_terminal()
    run.__name__ = name
    return run


for _case in (
        ("stdin_not_a_terminal", {}, "< /dev/null", "must run in a terminal"),
        ("stdout_not_a_terminal", {}, "> OUT.TXT", "must run in a terminal"),
        ("term_unset", {"TERM": None}, "", "TERM is not set"),
        ("term_dumb", {"TERM": "dumb"}, "", "TERM=dumb cannot show a full screen"),
        ("term_unknown", {"TERM": "unknown-xyz"}, "", "TERM=unknown-xyz is not known here")):
    scenario("startup")(refused(*_case))


def runs_with_locale(name, env):
    def run(suite):
        with Pane(suite, env=env) as p:
            p.expect(lambda: title_problems(p), "the title in UTF-8")
            p.send("Space")
            p.expect(lambda: edit_screen_problems(p), "the edit screen")
            p.type("A")
            p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
            p.send("Escape")
            p.check(p.exit_status() == 0, "the run does not end with status 0")
    run.__name__ = name
    return run


scenario("startup")(runs_with_locale("lang_c_switches_to_utf8", {"LANG": "C"}))
scenario("startup")(runs_with_locale("lc_all_c_switches_to_utf8", {"LANG": "C", "LC_ALL": "C"}))


@scenario("startup")
def monochrome_vt100(suite):
    with Pane(suite, env={"TERM": "vt100"}) as p:
        def title():
            cells = p.cells()
            found = []
            if not all(c.reverse and c.fg == -1 and c.bg == -1 for c in cells[0]):
                found.append("the frame is not in reverse video without colours")
            art = [c for c in cells[7] if c.ch == "█"]
            if not art or not all(c.reverse and c.bold for c in art):
                found.append("the art is not bold in reverse video")
            return found
        p.expect(title, "the title in monochrome")
        p.start_editing_plain()
        p.type("A")
        p.wait_row(23, GLYPH_A[5])

        def edit():
            cells = p.cells()
            found = []
            if not all(c.reverse and c.bold for c in cells[24]):
                found.append("the key summary is not bold in reverse video")
            if any(c.reverse or c.fg != -1 or c.bg != -1 for r in cells[:24] for c in r):
                found.append("the blue drawing area is not plain")
            if not all(c.bold for c in cells[17] if c.ch == "█"):
                found.append("the bright white glyph is not bold")
            return found
        p.expect(edit, "the edit screen in monochrome")
        p.send("Escape")
        p.check(p.exit_status() == 0, "the run does not end with status 0")


# -- resize at any moment

def shrink_and_grow(p):
    """Shrinks the window below 80x25 and grows it back; the screen and the
    cursor must come back exactly as they were."""
    before = (p.escaped(), p.cursor())
    p.resize(60, 20)
    p.wait_text(SMALL_NOTICE)
    p.wait_text("This one is 60 x 20: please make it larger.")
    p.resize(80, 25)
    p.wait(lambda: (p.escaped(), p.cursor()) == before, "the screen back as it was")


@scenario("resize")
def at_the_title(suite):
    with Pane(suite) as p:
        p.expect(lambda: title_problems(p), "the title")
        shrink_and_grow(p)
        p.send("Space")
        p.expect(lambda: edit_screen_problems(p), "the edit screen")


@scenario("resize")
def during_the_curtain(suite):
    with Pane(suite) as p:
        p.expect(lambda: title_problems(p), "the title")
        p.send("Space")
        p.wait(lambda: p.cells()[12][0].painted(BLACK, BLUE), "the curtain under way")
        p.resize(60, 20)
        p.wait_text(SMALL_NOTICE)
        p.resize(80, 25)
        p.expect(lambda: edit_screen_problems(p), "the edit screen whole")
        p.wait_cursor(25, 1)


@scenario("resize")
def while_typing(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A")
        p.wait_cursor(25, 11)
        shrink_and_grow(p)
        # Keys typed while the window is too small would edit the drawing
        # blind: they are dropped, each read of them with a bell.
        p.resize(60, 20)
        p.wait_text(SMALL_NOTICE)
        p.check(p.cursor() == (1, 1, False), "the notice's cursor is at %s" % (p.cursor(),))
        p.check(p.tmux("display", "-p", "#{window_bell_flag}").strip() == "0",
                "a bell before any key")
        p.type("B")
        p.wait(lambda: p.tmux("display", "-p", "#{window_bell_flag}").strip() == "1",
               "the bell of the dropped key")
        p.resize(80, 25)
        p.expect(lambda: edit_screen_problems(p, band(GLYPH_A, 18)), "the A alone")
        p.wait_cursor(25, 11)
        p.type("A")
        p.expect(lambda: edit_screen_problems(p, band(banner(GLYPH_A, 10, 2), 18)),
                 "the A typed once the screen is whole")


@scenario("resize")
def escape_after_shrink_and_grow_brings_the_shell_back(suite):
    """The shell's screen comes back at the end after the window was made
    smaller and larger again; while the screen's cursor is hidden (the
    title), the terminal's waits at the top left, where a terminal made
    smaller scrolls nothing out to keep it in view."""
    with Pane(suite, program=["/bin/sh", "-c", 'echo SHELL-SCREEN; exec "$0"', suite.binary]) as p:
        p.expect(lambda: title_problems(p), "the title")
        p.check(p.cursor() == (1, 1, False), "the title's hidden cursor is at %s" % (p.cursor(),))
        shrink_and_grow(p)
        p.send("Escape")
        p.check(p.exit_status() == 0, "Escape does not end with status 0")
        p.check(p.row(1).startswith("SHELL-SCREEN"), "the shell's screen is not back: %r" % p.row(1))
        p.expect_sane_terminal()


@scenario("resize")
def notice_wrapped_in_a_narrow_window(suite):
    with Pane(suite, width=40, height=12) as p:
        p.wait_text("This one is 40 x 12: please make it")
        lines = [line.strip() for line in p.lines()]
        p.check(lines[4:7] == [SMALL_NOTICE, "This one is 40 x 12: please make it", "larger."],
                "the notice shows %r" % lines)


@scenario("resize")
def lines_and_columns_from_the_environment(suite):
    # As the terminal library has it, LINES and COLUMNS stand for the size.
    with Pane(suite, width=100, height=30, env={"COLUMNS": "70"}) as p:
        p.wait_text("This one is 70 x 30: please make it larger.")
        p.resize(110, 40)
        p.wait_text("This one is 70 x 40: please make it larger.")
    # Values that are no size are passed over.
    with Pane(suite, width=60, height=20, env={"COLUMNS": "wide", "LINES": "0"}) as p:
        p.wait_text("This one is 60 x 20: please make it larger.")


@scenario("resize")
def in_the_help_viewer(suite):
    with Pane(suite) as p:
        p.start_editing()
        p.send("F6")
        p.wait_row(1, " [HELP] ", start=35)
        p.wait_row(23, "", start=4)
        p.wait(lambda: "ESC key to exit" in p.row(25), "the hint")
        shrink_and_grow(p)
        p.send("Escape")
        p.expect(lambda: edit_screen_problems(p), "the edit screen after the viewer")


@scenario("install")
def help_of_an_installed_copy(suite):
    """An installed copy (bin/ and share/bannerix/ under some prefix) started where
    there is no help text shows its own on F6."""
    prefix = tempfile.mkdtemp(prefix="bannerix-e2e-prefix-")
    try:
        os.makedirs(os.path.join(prefix, "bin"))
        os.makedirs(os.path.join(prefix, "share", "bannerix"))
        binary = shutil.copy(suite.binary, os.path.join(prefix, "bin", "bannerix"))
        shutil.copy(os.path.join(suite.data_dir, HELP_FILE), os.path.join(prefix, "share", "bannerix"))
        with open(os.path.join(suite.data_dir, HELP_FILE), "rb") as f:
            first_line = f.read().decode("cp437").split("\r\n")[0]
        with Pane(suite, binary=binary, help_here=False) as p:
            p.check(not p.exists(HELP_FILE), "the pane's directory holds a help text")
            p.start_editing()
            p.send("F6")
            p.wait_row(1, " [HELP] ", start=35)
            p.wait_row(2, first_line[:74], start=4)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


@scenario("resize")
def at_a_line_editor_prompt(suite):
    with Pane(suite) as p:
        at_the_directory_prompt(p)
        p.type("some/dir")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\some/dir"), "the typed text")
        shrink_and_grow(p)
        p.type("x")
        p.wait(lambda: p.row40(23).startswith("Enter directory.  \\some/dirx"), "the line kept")


# -- what F2 writes, byte for byte

def check_saved_files(p, drawn):
    """TEMP.SCR and its two BASIC listings against the drawing area `drawn`
    ({row: text from column 1}): 23 rows of 78 code page 437 characters."""
    rows = [drawn.get(row, "").ljust(78).encode("cp437") for row in range(1, 24)]
    want = {
        "TEMP.SCR": b"".join(r + b"\r\n" for r in rows),
        "TEMP-C.BAS": b"".join(b'?"' + r + b'"\r\n' for r in rows),
        "TEMP-I.BAS": b"".join(b' %d ?"' % n + r + b'"\r\n' for n, r in enumerate(rows, 1)),
    }
    found = []
    for name, data in want.items():
        got = p.read(name)
        if got != data:
            at = next((i for i, (a, b) in enumerate(zip(got, data)) if a != b),
                      min(len(got), len(data)))
            found.append("%s (%d bytes, %d wanted) differs from byte %d: %r, wanted %r" % (
                name, len(got), len(data), at, got[at:at + 16], data[at:at + 16]))
    p.check(not found, "; ".join(found))


# -- sound

SAMPLE_RATE = 48000


def bursts_of(samples):
    """The tones in played samples, as (length, half periods): runs of non-zero
    samples of a square wave. A tone that runs to the very end (still being
    written) is left out."""
    bursts = []
    previous = 0
    for s in samples:
        if s != 0:
            if previous == 0:
                bursts.append([0, 1])
            elif (s > 0) != (previous > 0):
                bursts[-1][1] += 1
            bursts[-1][0] += 1
        previous = s
    if previous != 0:
        bursts.pop()
    return bursts


def played_bursts(p, name):
    if not p.exists(name):
        return []
    data = p.read(name)
    return bursts_of(struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2]))


@scenario("sound")
def curtain_ticks_then_high_tone(suite):
    # The title's 300 Hz tone, the curtain's forty 50 Hz ticks and its closing
    # 900 Hz tone, then the restore's 500 Hz tone, sent to a file.
    with Pane(suite, env={"BANNERIX_ALSA_DEVICE": "file:'tones.raw',raw"}) as p:
        p.wait_title()
        p.type("x")
        p.wait_text("F1=restart")
        bursts = []

        def all_played():
            bursts[:] = played_bursts(p, "tones.raw")
            return len(bursts) >= 43
        p.wait(all_played, "43 tones in tones.raw")
        p.check(len(bursts) == 43, "%d tones, not 300 Hz, 40 ticks, 900 Hz, 500 Hz" % len(bursts))
        want = [300] + [50] * 40 + [900, 500]
        for i, ((length, halves), hz) in enumerate(zip(bursts, want)):
            shown = halves * SAMPLE_RATE / (2.0 * length)
            p.check(abs(shown - hz) < hz * 0.05, "tone %d is %.1f Hz, not %d" % (i + 1, shown, hz))


# -- the viewers, further

@scenario("commands")
def read_file_typed_the_dos_way(suite):
    # A short directory of its own, so the whole hint row fits in 80 columns.
    folder = tempfile.mkdtemp(prefix="bx-")
    try:
        with open(os.path.join(folder, "HI.TXT"), "wb") as f:
            f.write(b"HI\r\n")
        typed = folder.lstrip("/").replace("/", "\\")
        with Pane(suite) as p:
            p.start_editing()
            p.send("F5")
            p.wait(lambda: p.row40(23).startswith("Enter directory.  \\"), "the directory prompt")
            p.type(typed)
            p.send("Enter")
            p.wait(lambda: any(p.row40(n).startswith("Enter filename.  \\") for n in range(1, 25)),
                   "the file name prompt")
            # The listing is headed by the current directory, the editor's own.
            here = "C:" + p.dir.replace("/", "\\")
            p.check(p.row40(1).startswith(here), "row 1 is %r, not %r" % (p.row40(1), here))
            p.check(any("HI      .TXT" in p.row40(n) for n in range(2, 25)), "HI.TXT not listed")
            p.type("HI.TXT")
            p.send("Enter")
            p.wait_text(" End of file ")
            hint = " Space bar to pause    >>>  \\%s\\HI.TXT   >>>  speed (+  -  *) " % typed
            p.check(p.row(25).startswith(hint), "row 25 is %r" % p.row(25))
            # H and I, moved up by the CR LF break and the end message's two line ends.
            for row in (9, 14):
                p.check(p.row(row).startswith(" ███   ███ "), "row %d is %r" % (row, p.row(row)))
            cells = p.cells()
            p.check(cells[8][1].painted(YELLOW, BLUE), "the glyphs are not yellow on blue")
            p.check(cells[24][0].bg == terminal_colour(RED), "the hint row is not red")
            p.type("x")  # taken by the title of the restart
            p.expect(lambda: edit_screen_problems(p), "the restart")
    finally:
        if not suite.keep:
            shutil.rmtree(folder, ignore_errors=True)


def check_help_band(p):
    """The help viewer's first page: row 1 red either side of its label, the
    text rows 2 to 23 on green inside the frame."""
    cells = p.cells()
    p.check(all(c.bg == terminal_colour(RED) for c in cells[0][:34] + cells[0][42:80]),
            "row 1 of the help viewer is not red beside the label")
    p.check(all(c.bg == terminal_colour(GREEN) for row in cells[1:23] for c in row[2:78]),
            "the help text is not on green")


# ---------------------------------------------------------------- the terminal platform alone

# Through tests/e2e/terminal_probe: it writes its screen model to MODEL_FILE
# before each frame and stamps row 25 with the frame, its pid and the answer
# of its last interpreter run.
MODEL_FILE = "screen.txt"
MONO, EIGHT, SIXTEEN = "mono", "eight", "sixteen"


@dataclass(frozen=True)
class ModelCell:
    code: int
    fg: int
    bg: int
    blink: bool
    glyph: str


def read_model(p):
    """(frame, width, rows of ModelCell) as the probe last wrote them, or None."""
    if not p.exists(MODEL_FILE):
        return None
    words = p.read(MODEL_FILE).decode().split()
    if len(words) < 8:
        return None
    frame, width = int(words[1]), int(words[3])
    cells = []
    for item in words[8:]:
        code, fg, bg, blink, glyph = item.split(",")
        cells.append(ModelCell(int(code), int(fg), int(bg), blink == "1",
                               bytes.fromhex(glyph).decode()))
    if len(cells) != 25 * width:
        return None
    return frame, width, [cells[r * width:(r + 1) * width] for r in range(25)]


def expected_look(cell, depth):
    """How a model cell must show in tmux on a terminal of the given colour depth."""
    if depth == SIXTEEN:
        return Shown(cell.glyph, terminal_colour(cell.fg), terminal_colour(cell.bg & 7),
                     blink=cell.blink)
    if depth == EIGHT:
        return Shown(cell.glyph, terminal_colour(cell.fg & 7), terminal_colour(cell.bg & 7),
                     bold=cell.fg >= 8, blink=cell.blink)
    return Shown(" " if cell.fg == cell.bg else cell.glyph, bold=cell.fg >= 8, blink=cell.blink,
                 reverse=cell.bg not in (0, 1))


def colour_matches(shown, expected, plain, depth):
    # On an 8-colour terminal light grey on black is drawn in the terminal's
    # own colours, which tmux shows as its default.
    return shown == expected or (depth == EIGHT and expected == plain and shown == -1)


def cell_matches(shown, want, check_glyph, depth):
    return ((not check_glyph or shown.ch == want.ch) and shown.bold == want.bold
            and shown.blink == want.blink and shown.reverse == want.reverse
            and colour_matches(shown.fg, want.fg, 7, depth)
            and colour_matches(shown.bg, want.bg, 0, depth))


def model_problems(p, frame, depth):
    """The first difference between the pane and frame `frame` of the model."""
    model = read_model(p)
    if model is None or model[0] != frame:
        return ["frame %d not written yet" % frame]
    _, width, rows = model
    shown = p.cells()
    if len(shown) < 25:
        return ["only %d rows" % len(shown)]
    span = 80 // width
    for r in range(25):
        for c, cell in enumerate(rows[r]):
            want = expected_look(cell, depth)
            for half in range(span):
                # The second column of a wide cell is checked where its glyph is known.
                check_glyph = half == 0 and cell.code not in (221, 222)
                got = shown[r][c * span + half]
                if not cell_matches(got, want, check_glyph, depth):
                    return ["row %d cell %d (code %d) shows %s, expected %s" % (
                        r + 1, c + 1, cell.code, got, want)]
    return []


def expect_frame(p, frame, depth=SIXTEEN):
    p.expect(lambda: model_problems(p, frame, depth), "frame %d shown cell for cell" % frame)


def probe_pane(suite, mode, env=None, prefix=(), width=80):
    args = [suite.probe, mode] + ([MODEL_FILE] if mode == "screen" else [])
    return Pane(suite, env=env, width=width, program=list(prefix) + args)


def probe_pid(p):
    found = re.search(r"\bPID (\d+)", p.row(25))
    if not found:
        p.fail("no PID on row 25")
    return int(found.group(1))


def pane_words(p):
    return set(p.joined().replace(";", " ").split())


def screen_cell_for_cell(term, locale, depth):
    def run(suite):
        with probe_pane(suite, "screen", env={"TERM": term, **locale}) as p:
            # All 256 codes, every colour pair, blink and the cursor in a
            # pending line end, which shows in column 80 of row 20.
            expect_frame(p, 1, depth)
            p.check(p.cursor() == (20, 80, True), "the cursor is at %s" % (p.cursor(),))
            p.send("c")  # a few changed cells
            expect_frame(p, 2, depth)
            p.check(read_model(p)[2][0][0].code == 219, "the probe did not change cell 1,1")
            p.send("w")  # 40 columns
            expect_frame(p, 3, depth)
            # Each cell is two columns: blocks fill both, half blocks their half,
            # double lines go on to the right, letters leave a blank.
            p.check(p.row(1).rstrip() == "W 4 0   ██══╔═█  █▒▒  a b", "row 1 is %r" % p.row(1))
            p.check(p.cursor() == (5, 13, True), "the cursor is at %s" % (p.cursor(),))
    run.__name__ = "screen_cell_for_cell_" + term.replace("-", "_")
    return run


for _case in (
        # LC_ALL=C also shows that a locale without UTF-8 falls back to C.UTF-8.
        ("tmux-256color", {"LANG": "C", "LC_ALL": "C"}, SIXTEEN),
        ("screen", {}, EIGHT),
        ("vt100", {}, MONO)):
    scenario("probe")(screen_cell_for_cell(*_case))


KEY_TEXTS = [
    ("F1", "00 3B"), ("F2", "00 3C"), ("F3", "00 3D"), ("F4", "00 3E"), ("F5", "00 3F"),
    ("F6", "00 40"), ("F7", "00 41"), ("F8", "00 42"), ("F9", "00 43"), ("F10", "00 44"),
    ("F11", "00 85"), ("F12", "00 86"), ("Up", "00 48"), ("Down", "00 50"), ("Left", "00 4B"),
    ("Right", "00 4D"), ("Home", "00 47"), ("End", "00 4F"), ("PPage", "00 49"),
    ("NPage", "00 51"), ("IC", "00 52"), ("DC", "00 53"), ("C-Left", "00 73"),
    ("C-Right", "00 74"), ("C-End", "00 75"), ("BSpace", "08"), ("C-h", "08"), ("Escape", "1B"),
    ("Enter", "0D"), ("Tab", "09"), ("a", "61"), ("C-c", "03"), ("C-z", "1A"), ("C-s", "13"),
    ("C-q", "11"), ("M-x", "00 2D"),
]


def keys_decoded(term):
    def run(suite):
        with probe_pane(suite, "keys", env={"TERM": term}) as p:
            counter = itertools.count(1)

            def decoded(name, hex_text):
                """Waits for the next key text, which must be `hex_text`."""
                counted = "KEYS %d" % next(counter)
                p.wait(lambda: p.row(1).rstrip() == counted, "a key text for " + name)
                p.check(p.row(2).rstrip() == "LAST " + hex_text,
                        "%s gave %r, not %s" % (name, p.row(2).rstrip(), hex_text))
            p.wait(lambda: p.row(1).rstrip() == "KEYS 0", "the key probe")
            for name, hex_text in KEY_TEXTS:
                p.send(name)  # every key alone and waited for, so a lone Escape stays a key
                decoded(name, hex_text)
            p.type("é")  # typed Unicode comes back as its code page 437 code
            decoded("é", "82")
            # A key the terminal description does not know is no key at all,
            # never an Escape followed by typed text: the next key is the next text.
            p.type("\x1b[99~")
            p.send("M-Up")
            p.send("b")
            decoded("b", "62")
    run.__name__ = "keys_decoded_" + term.replace("-", "_")
    return run


for _term in ("tmux-256color", "xterm", "screen"):
    scenario("probe")(keys_decoded(_term))


@scenario("probe")
def resize_notice_and_back_whole(suite):
    # Smaller than 80x25 a notice asks for more room; larger, the screen sits at
    # the top left with the rest blank; back at 80x25 it is whole again. The
    # program is not told: it draws no new frame.
    with probe_pane(suite, "screen") as p:
        expect_frame(p, 1)
        p.resize(60, 20)
        p.wait_text(SMALL_NOTICE)
        p.wait_text("This one is 60 x 20: please make it larger.")
        p.check(not p.cursor()[2], "the cursor is shown with the notice")
        p.resize(100, 30)
        expect_frame(p, 1)
        cells = p.cells()
        p.check(len(cells) == 30, "%d rows in a pane of 30" % len(cells))
        # A capture leaves out the blanks at a row's end: a cell not there is blank.
        stray = [(r + 1, c + 1) for r in range(30) for c in range(80 if r < 25 else 0, 100)
                 if c < len(cells[r]) and cells[r][c].ch != " "]
        p.check(not stray, "text beside or below the screen at %s" % stray[:5])
        p.resize(80, 25)
        expect_frame(p, 1)
        p.check(read_model(p)[0] == 1, "the program drew a new frame for a resize")


@scenario("probe")
def interpreter_gets_the_terminal_in_its_normal_mode(suite):
    # The shell runs on the same terminal in its normal mode, below what the
    # screen shows; SIGINT sent to the program meanwhile does not end it;
    # afterwards the screen is back whole.
    with probe_pane(suite, "screen") as p:
        expect_frame(p, 1)
        pid = probe_pid(p)
        p.send("i")
        p.wait_text("HANDED-OVER")
        words = pane_words(p)
        for flag in ("icanon", "echo", "isig", "ixon"):
            p.check(flag in words and "-" + flag not in words, "the shell runs with %s off" % flag)
        p.check("BRIGHT WHITE ON RED" in p.joined(), "the screen is gone under the shell")
        p.check(p.cursor()[2], "the cursor is hidden in the shell")
        os.kill(pid, signal.SIGINT)
        p.send("Enter")
        expect_frame(p, 2)
        p.check(p.row(25).rstrip().endswith("RUN 0"), "row 25 is %r" % p.row(25))
        p.send("I")  # a program that does not exist
        expect_frame(p, 3)
        p.check(p.row(25).rstrip().endswith("RUN 5"), "row 25 is %r" % p.row(25))


def processor_ticks(pid):
    """Processor time of a process so far, in clock ticks (user and system)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


@scenario("probe")
def waiting_for_a_key_uses_no_processor(suite):
    with probe_pane(suite, "screen") as p:
        expect_frame(p, 1)
        pid = probe_pid(p)
        before = processor_ticks(pid)
        time.sleep(1)  # a measurement over one second, not a wait for the pane
        used = processor_ticks(pid) - before
        p.check(used <= 5, "%d ticks of 100 used in a second of waiting" % used)


def ended(pid):
    """Whether the process has ended (gone, or a zombie nobody has reaped yet)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return True
    return state in ("Z", "X")


@scenario("probe")
def terminal_gone_without_a_hangup_ends_the_program(suite):
    # In a session of its own the program is not the terminal's controlling
    # process, so no SIGHUP comes when the terminal goes: it must still end
    # rather than read an endless end of file.
    with probe_pane(suite, "screen", prefix=["setsid", "-w"]) as p:
        expect_frame(p, 1)
        pid = probe_pid(p)
        p.tmux("kill-server")
        deadline = time.monotonic() + PATIENCE
        while not ended(pid) and time.monotonic() < deadline:
            time.sleep(POLL)
        if not ended(pid):
            os.kill(pid, signal.SIGKILL)
            raise Failure("the program still runs after its terminal went away")


@scenario("probe")
def uncaught_exception_restores_the_terminal(suite):
    with probe_pane(suite, "screen") as p:
        expect_frame(p, 1)
        p.send("T")
        p.check(p.exit_status() != 0, "an uncaught exception ends with status 0")
        p.expect_sane_terminal()


@scenario("probe")
def normal_end_restores_an_8_colour_terminal(suite):
    with probe_pane(suite, "screen", env={"TERM": "screen"}) as p:
        expect_frame(p, 1, EIGHT)
        p.send("q")
        p.check(p.exit_status() == 0, "q does not end with status 0")
        p.expect_sane_terminal()


# ---------------------------------------------------------------- runner

class Suite:
    def __init__(self, binary, data_dir, keep, probe=None):
        self.binary = os.path.abspath(binary)
        self.data_dir = os.path.abspath(data_dir)
        self.keep = keep
        self.probe = os.path.abspath(probe) if probe else None


def run_one(suite, name, fn):
    start = time.monotonic()
    try:
        fn(suite)
        return name, None, time.monotonic() - start
    except Failure as failure:
        return name, str(failure), time.monotonic() - start
    except Exception:  # a fault of the suite itself is reported like a failure
        return name, traceback.format_exc(), time.monotonic() - start


@scenario("command-line")
def render_on_a_terminal(suite):
    """render on a 40-column terminal: colours by default, the terminal's
    width, and the terminal left as it was."""
    with Pane(suite, width=40, height=50, args=["render", "HELLO"]) as p:
        p.check(p.exit_status() == 0, "render did not end with status 0")
        rows = p.cells()
        hell = "".join(c.ch for c in rows[0]).rstrip()
        p.check(hell == " ███   ███  ███████   █       █", "row 1 shows %r" % hell)
        o = "".join(c.ch for c in rows[7]).rstrip()
        p.check(o == "  ███████", "the O is not on the second banner line: %r" % o)
        p.check(all(c.painted(WHITE, BLUE) for c in rows[0][:30]),
                "the banner is not bright white on blue")
        p.expect_sane_terminal()


@scenario("command-line")
def export_a_saved_drawing(suite):
    """A drawing saved with F2 comes out of export as the editor shows it."""
    with Pane(suite) as p:
        p.start_editing()
        p.type("AB")
        p.send("F2")
        p.wait_text("Enter to resume...")
        exported = subprocess.run([suite.binary, "export", "-f", "cp437"], cwd=p.dir,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        p.check(exported.returncode == 0 and exported.stderr == b"",
                "export failed: %r" % exported.stderr)
        rows = exported.stdout.split(b"\r\n")
        saved = p.read("TEMP.SCR").split(b"\r\n")
        p.check(len(rows) == 24 and rows[-1] == b"", "export wrote %d rows" % (len(rows) - 1))
        p.check(all(r == s.rstrip(b" ") for r, s in zip(rows, saved[:23])),
                "export's rows are not those of TEMP.SCR")
        p.check(rows[17].decode("cp437") == (GLYPH_A[0][:10] + GLYPH_B[0]).rstrip(),
                "row 18 is %r" % rows[17])


# The exit status that tells ctest the suite was skipped.
SKIPPED = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("data_dir")
    parser.add_argument("-k", dest="only", default="", help="run scenarios whose name holds this")
    parser.add_argument("-j", dest="jobs", type=int, default=min(8, (os.cpu_count() or 2)))
    parser.add_argument("--keep", action="store_true", help="keep the scratch directories")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--probe", help="the terminal_probe program, for the probe.* scenarios")
    parser.add_argument("--no-sound", action="store_true",
                        help="the editor is built without sound: leave out the sound.* scenarios")
    args = parser.parse_args()
    chosen = [(n, f) for n, f in SCENARIOS if args.only in n]
    if args.no_sound and any(n.startswith("sound.") for n, _ in chosen):
        print("sound.* scenarios left out: the editor is built without sound (no ALSA)", file=sys.stderr)
        chosen = [(n, f) for n, f in chosen if not n.startswith("sound.")]
    if not args.probe and any(n.startswith("probe.") for n, _ in chosen):
        print("probe.* scenarios left out: no --probe given", file=sys.stderr)
        chosen = [(n, f) for n, f in chosen if not n.startswith("probe.")]
    if args.list:
        print("\n".join(n for n, _ in chosen))
        return 0
    if shutil.which("tmux") is None:
        print("skipped: tmux is not installed (Debian package tmux), the end-to-end suite cannot run")
        return SKIPPED
    suite = Suite(args.binary, args.data_dir, args.keep, args.probe)
    lock = threading.Lock()
    failed = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_one, suite, n, f) for n, f in chosen]
        for future in concurrent.futures.as_completed(futures):
            name, error, took = future.result()
            with lock:
                print("%s %s (%.1f s)" % ("FAIL" if error else "ok  ", name, took), flush=True)
                if error:
                    failed.append(name)
                    print("    " + error.replace("\n", "\n    "), flush=True)
    print("%d scenarios, %d failed, %.1f s" % (len(chosen), len(failed),
                                               time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
