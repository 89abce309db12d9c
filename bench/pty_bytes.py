#!/usr/bin/env python3
"""The real editor on a pseudo-terminal of 80x25: what it writes, what it costs.

Starts the editor several times, types the same keys each time and reports
the median of the runs:

- bytes read back for the title screen, the curtain (with the edit screen
  after it), one typed glyph, a line break and an idle second, beside the
  least bytes that could show the same change (from bannerix_least_bytes,
  which runs the same keys on the simulated platform) and their ratio;
- the CPU time of each typed key (glyphs and line breaks) in the real editor,
  terminal output included;
- the CPU used over an idle stretch in the main loop and in small-text mode;
- the time from the start to the title screen, and the peak memory.

Only the standard library is used.
"""

import argparse
import curses
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
QUIET = 0.3        # seconds without output that end a step's output
CURTAIN_QUIET = 0.5  # the curtain pauses a tick (55 ms) between its steps
TYPED_LINE = "BANNER"
TYPED_LINES = 5

TARGETS = {
    "idle_cpu_percent": 0.1,
    "ratio": 1.5,
    "startup_ms": 20.0,
    "peak_kib": 10_000_000 / 1024,  # 10 MB
}


def process_cpu(pid):
    """The process's CPU time in seconds, all threads, to the nanosecond."""
    clock = ((~pid) << 3) | 2  # the kernel's process-wide CPU clock of another process
    return time.clock_gettime(clock)


def stat_ticks(pid):
    """utime + stime from /proc/<pid>/stat, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def key_sequence(term, capability, fallback):
    try:
        curses.setupterm(term, sys.__stdout__.fileno() if sys.__stdout__ else -1)
        value = curses.tigetstr(capability)
        if value:
            return value
    except curses.error:
        pass
    return fallback


class Editor:
    """One editor on a pseudo-terminal of its own, in a scratch directory."""

    def __init__(self, binary, term, sound):
        self.directory = tempfile.mkdtemp(prefix="bannerix-pty-")
        environment = {
            "TERM": term,
            "LANG": "C.UTF-8",
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.directory,
        }
        if sound:
            environment["BANNERIX_ALSA_DEVICE"] = sound
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            os.chdir(self.directory)
            try:
                os.execve(binary, [binary], environment)
            finally:
                os._exit(127)
        self.ended = False

    def read_for(self, seconds):
        """Everything written within the given time."""
        out = b""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                out += self.read_once()
        return out

    def read_once(self):
        try:
            return os.read(self.fd, 65536)
        except OSError:
            self.ended = True
            return b""

    def step(self, keys=b"", quiet=QUIET, limit=30.0):
        """Sends keys, reads until the output rests; returns the bytes and the
        time of the last byte."""
        if keys:
            os.write(self.fd, keys)
        out = b""
        last = time.monotonic()
        give_up = last + limit
        while not self.ended and time.monotonic() < give_up:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            chunk = self.read_once()
            if chunk:
                out += chunk
                last = time.monotonic()
        return out, last

    def finish(self, escape):
        if not self.ended:
            os.write(self.fd, escape)
            self.step(quiet=QUIET, limit=5.0)
        deadline = time.monotonic() + 5.0
        while time.monotonic() < deadline:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                break
            time.sleep(0.05)
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)
        shutil.rmtree(self.directory, ignore_errors=True)


def idle_cpu(editor, seconds):
    cpu, ticks = process_cpu(editor.pid), stat_ticks(editor.pid)
    written = editor.read_for(seconds)
    cpu = process_cpu(editor.pid) - cpu
    ticks = stat_ticks(editor.pid) - ticks
    return {"percent": 100.0 * cpu / seconds, "ticks": ticks, "bytes": len(written)}


def typed_key_cpu(editor):
    """CPU per key of a few typed lines, glyphs and line breaks apart."""
    glyphs, breaks = [], []
    for _ in range(TYPED_LINES):
        for key in TYPED_LINE + "\r":
            before = process_cpu(editor.pid)
            editor.step(key.encode(), quiet=0.1)
            (breaks if key == "\r" else glyphs).append(process_cpu(editor.pid) - before)
    return glyphs, breaks


def one_run(binary, term, sound, idle_seconds, keys):
    editor = Editor(binary, term, sound)
    result = {}
    try:
        title, last = editor.step()
        result["startup_ms"] = 1000.0 * (last - editor.started)
        result["title"] = len(title)
        result["curtain"] = len(editor.step(b" ", quiet=CURTAIN_QUIET)[0])
        result["glyph"] = len(editor.step(b"A")[0])
        result["linebreak"] = len(editor.step(b"\r")[0])
        result["idle_second"] = len(editor.read_for(1.0))
        result["idle_main"] = idle_cpu(editor, idle_seconds)
        glyphs, breaks = typed_key_cpu(editor)
        result["glyph_cpu_us"] = 1e6 * statistics.median(glyphs)
        result["linebreak_cpu_us"] = 1e6 * statistics.median(breaks)
        editor.step(keys["f3"])
        result["idle_small_text"] = idle_cpu(editor, idle_seconds)
        if b"x" not in editor.step(b"x")[0]:
            raise RuntimeError("F3 did not lead to small-text mode")
        result["total_cpu_ms"] = 1000.0 * process_cpu(editor.pid)
        result["peak_kib"] = peak_kib(editor.pid)
        if editor.ended:
            raise RuntimeError("the editor ended early")
    finally:
        editor.finish(keys["escape"])
    return result


def least_bytes(least_binary):
    out = subprocess.run([least_binary], check=True, capture_output=True, text=True).stdout
    least = {}
    for line in out.splitlines():
        name, count, _frames = line.split()
        least[name] = int(count)
    return least


def median(runs, *path):
    values = []
    for run in runs:
        value = run
        for key in path:
            value = value[key]
        values.append(value)
    return statistics.median(values)


def report(runs, least, idle_seconds, term, sound):
    print(f"pseudo-terminal {COLUMNS}x{ROWS}, TERM={term}, LANG=C.UTF-8, "
          f"sound device {sound or 'default'}; median of {len(runs)} runs")
    print()
    print(f"{'step':<14}{'bytes':>9}{'least':>9}{'ratio':>8}")
    ratios = {}
    for step in ("title", "curtain", "glyph", "linebreak"):
        shown = median(runs, step)
        ratio = shown / least[step] if least[step] else float("inf")
        ratios[step] = ratio
        print(f"{step:<14}{shown:>9.0f}{least[step]:>9}{ratio:>8.2f}")
    idle_bytes = median(runs, "idle_second")
    print(f"{'idle second':<14}{idle_bytes:>9.0f}{0:>9}{'-':>8}")
    print()
    main_idle = median(runs, "idle_main", "percent")
    small_idle = median(runs, "idle_small_text", "percent")
    for label, key in (("main loop", "idle_main"), ("small-text mode", "idle_small_text")):
        print(f"idle CPU over {idle_seconds:g} s, {label}: "
              f"{median(runs, key, 'percent'):.4f} % of a core "
              f"({median(runs, key, 'ticks'):.0f} clock ticks in /proc/<pid>/stat, "
              f"{median(runs, key, 'bytes'):.0f} bytes written)")
    print(f"CPU per typed key in the real editor, terminal layer and output included: "
          f"glyph {median(runs, 'glyph_cpu_us'):.0f} us, "
          f"line break {median(runs, 'linebreak_cpu_us'):.0f} us")
    print("  (the program's own part, up to the screen handed over, is bannerix_bench's TypedGlyph)")
    startup = median(runs, "startup_ms")
    peak = median(runs, "peak_kib")
    print(f"start-up to the title screen: {startup:.1f} ms")
    print(f"peak memory (VmHWM): {peak:.0f} KiB ({peak * 1024 / 1e6:.1f} MB)")
    print(f"CPU of the whole run: {median(runs, 'total_cpu_ms'):.1f} ms")
    print()
    checks = [
        ("idle CPU under 0.1 % of a core", max(main_idle, small_idle) < TARGETS["idle_cpu_percent"]),
        ("typed glyph within 1.5x the least bytes", ratios["glyph"] <= TARGETS["ratio"]),
        ("line break within 1.5x the least bytes", ratios["linebreak"] <= TARGETS["ratio"]),
        ("an idle second writes nothing", idle_bytes == 0),
        ("start-up to the title under 20 ms", startup < TARGETS["startup_ms"]),
        ("peak memory under 10 MB", peak < TARGETS["peak_kib"]),
    ]
    for label, met in checks:
        print(f"{'met   ' if met else 'MISSED'}  {label}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--editor", required=True, help="the bannerix binary")
    parser.add_argument("--least", required=True, help="the bannerix_least_bytes binary")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--sound", default="",
                        help="the ALSA device for the tones (BANNERIX_ALSA_DEVICE); "
                             "the editor's default when not given")
    args = parser.parse_args()
    keys = {
        "f3": key_sequence(args.term, "kf3", b"\x1bOR"),
        "escape": b"\x1b",
    }
    least = least_bytes(args.least)
    runs = [one_run(os.path.abspath(args.editor), args.term, args.sound, args.idle_seconds, keys)
            for _ in range(args.runs)]
    report(runs, least, args.idle_seconds, args.term, args.sound)
    return 0


if __name__ == "__main__":
    sys.exit(main())
