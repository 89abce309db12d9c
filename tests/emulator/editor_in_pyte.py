#!/usr/bin/python3
"""The real editor on a pseudo-terminal, its output replayed into pyte.

Each case starts bannerix on a pseudo-terminal of its own size and
environment, in a scratch directory, types keys, and reads what it sent
into pyte (with the additions of writer_in_emulator's screen), then checks
what a user would see:
- the colours: the title's brown in the PC's own value where the terminal
  can show it (the 256-colour entry 130 or 24-bit #aa5500), the terminal's
  theme colour 3 where the user asks for the terminal's palette;
- a window larger than 80x25: after the title, the curtain and typing,
  nothing outside the 80x25 screen was ever painted or written.

    editor_in_pyte.py BANNERIX DATA_DIR
"""

import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import fcntl
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from writer_in_emulator import Screen, Stream  # noqa: E402

BROWN_256 = "af5f00"  # entry 130 of the 256 colours, the nearest to the PC's brown
BROWN_EXACT = "aa5500"
BLUE_256, BLUE_EXACT = "0000af", "0000aa"
BROWN_THEME = "brown"  # pyte's name of the terminal's colour 3


class Editor:
    """bannerix on a pseudo-terminal of the given size; everything it writes
    is fed to a pyte screen of that size."""

    def __init__(self, binary, data_dir, columns, lines, env):
        self.dir = tempfile.mkdtemp(prefix="bannerix-pyte-")
        shutil.copy(os.path.join(data_dir, "$$$.$$$"), self.dir)
        self.screen = Screen(columns, lines, bce=True)
        self.stream = Stream(self.screen)
        self.sent = b""
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))
        environment = {"PATH": "/usr/bin:/bin", "HOME": self.dir, "LANG": "C.UTF-8",
                       "SHELL": "/bin/sh"}
        environment.update(env)
        self.process = subprocess.Popen([binary], cwd=self.dir, stdin=slave, stdout=slave,
                                        stderr=slave, env=environment, start_new_session=True)
        os.close(slave)
        self.master = master

    def read_until(self, condition, what, timeout=15):
        deadline = time.monotonic() + timeout
        while True:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    data = b""
                self.sent += data
                self.stream.feed(data)
            elif condition():
                return
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + what)

    def text(self):
        return "\n".join(self.screen.display)

    def type(self, keys):
        os.write(self.master, keys)

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=10)
        os.close(self.master)
        shutil.rmtree(self.dir, ignore_errors=True)


def title_brown(binary, data_dir, env, brown, name):
    """The title's brown inside its red frame, as the terminal is to show it."""
    e = Editor(binary, data_dir, 80, 25, env)
    try:
        e.read_until(lambda: "BANNERIX version" in e.text(), "the title")
        cell = e.screen.buffer[10][40]
        art = [e.screen.buffer[8][c] for c in range(80) if e.screen.buffer[8][c].data == "█"]
        problems = []
        if cell.bg != brown:
            problems.append("the title's background is %s, not %s" % (cell.bg, brown))
        if not art or any(c.bg != brown for c in art):
            problems.append("the block letters are not on %s" % brown)
        return ["%s: %s" % (name, p) for p in problems]
    finally:
        e.close()


def outside_untouched(screen, columns, lines):
    """Cells beside and below the 80x25 screen that are not a default blank."""
    stray = []
    for y in range(lines):
        for x in range(columns):
            if y < 25 and x < 80:
                continue
            c = screen.buffer[y][x]
            if c.data != " " or c.fg != "default" or c.bg != "default" or c.reverse:
                stray.append((y + 1, x + 1, c.data, c.fg, c.bg))
    return stray


def larger_window(binary, data_dir, term, columns=120, lines=40):
    """At 120x40 the title, the curtain, the edit screen, glyphs and line
    breaks paint the 80x25 screen only."""
    e = Editor(binary, data_dir, columns, lines, {"TERM": term})
    try:
        problems = []

        def check(when):
            stray = outside_untouched(e.screen, columns, lines)
            if stray:
                problems.append("%s at %dx%d: %s: painted outside 80x25 at %s" % (
                    term, columns, lines, when, stray[:3]))

        e.read_until(lambda: "BANNERIX version" in e.text(), "the title")
        check("the title")
        e.type(b" ")
        status = "F1=restart, F2=save"
        e.read_until(lambda: e.screen.display[24].startswith(status), "the edit screen")
        check("the edit screen")
        e.type(b"AAAAAAAB\r")
        e.read_until(lambda: e.screen.cursor.y == 24 and e.screen.cursor.x == 0 and
                     "█" in e.screen.display[3], "two line breaks")
        check("glyphs and line breaks")
        coloured = term != "vt220"
        if coloured and e.screen.buffer[0][0].bg not in ("blue", BLUE_256, BLUE_EXACT):
            problems.append("%s: the drawing area is %s" % (term, e.screen.buffer[0][0].bg))
        return problems
    finally:
        e.close()


def main():
    binary, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    problems = []
    for name, env, brown in (
            ("xterm-256color", {"TERM": "xterm-256color"}, BROWN_256),
            ("tmux-256color", {"TERM": "tmux-256color"}, BROWN_256),
            ("COLORTERM=truecolor", {"TERM": "xterm-256color", "COLORTERM": "truecolor"},
             BROWN_EXACT),
            ("BANNERIX_PALETTE=terminal",
             {"TERM": "xterm-256color", "COLORTERM": "truecolor", "BANNERIX_PALETTE": "terminal"},
             BROWN_THEME),
            ("BANNERIX_PALETTE=pc on xterm", {"TERM": "xterm", "BANNERIX_PALETTE": "pc"},
             BROWN_256),
            ("xterm", {"TERM": "xterm"}, BROWN_THEME),
            ("xterm itself (XTERM_VERSION)", {"TERM": "xterm", "XTERM_VERSION": "XTerm(379)"},
             BROWN_256),
            ("XTERM_VERSION inside screen", {"TERM": "screen", "XTERM_VERSION": "XTerm(379)"},
             BROWN_THEME)):
        found = title_brown(binary, data_dir, env, brown, name)
        print("%s %s" % ("FAILED" if found else "ok", name))
        problems += found
    for term in ("xterm-256color", "xterm", "screen", "linux", "vt220"):
        found = larger_window(binary, data_dir, term)
        print("%s 120x40 %s" % ("FAILED" if found else "ok", term))
        problems += found
    for p in problems:
        print("FAILED", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
