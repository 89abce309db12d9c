#!/usr/bin/env python3
"""The real editor on a pseudo-terminal of 80x25: what it writes, what it costs.

Starts the editor several times for each terminal type given, types the
same keys each time and reports the median of the runs:

- bytes read back for the title screen, the curtain (with the edit screen
  after it), one typed glyph, a line break, F9 over that line, F3, a
  character in small-text mode and 5 idle seconds, beside the honest floor
  for the terminal type (from bannerix_least_bytes, which runs the same keys
  on the simulated platform) and their ratio;
- the CPU time of the whole editor process per typed glyph, line break, F9
  and small-text character, and the time from a glyph's key to the first byte
  of its answer, beside the same for a bare program (bannerix_bare_frame)
  that answers each key with one write of the editor's own glyph bytes, in
  the same run, and, given bannerix_least_glyph, beside the plainest
  program that does a glyph's work (a screen model, its compare, the
  encoding);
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

IDLE_BYTES_SECONDS = 5

TARGETS = {
    "idle_cpu_percent": 0.1,
    "floor_ratio": 1.15,
    "cpu_ratio": 1.5,
    "f9_us": 250.0,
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


# The environment that puts the editor in the palette measured (--palette):
# the terminal's own 16 colours, the nearest of the 256, or the PC's exact
# values; none for the editor's own choice for the terminal type.
PALETTE_ENVIRONMENT = {
    "terminal": {"BANNERIX_PALETTE": "terminal"},
    "256": {"BANNERIX_PALETTE": "pc"},
    "pc": {"COLORTERM": "truecolor"},
}
palette_environment = {}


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
        environment.update(palette_environment)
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


def key_cost(editor, key, quiet=0.1):
    """The process CPU of one key, and the time to the first byte of its answer."""
    before = process_cpu(editor.pid)
    sent = time.monotonic()
    os.write(editor.fd, key)
    ready, _, _ = select.select([editor.fd], [], [], 5.0)
    latency = time.monotonic() - sent if ready else float("inf")
    editor.step(quiet=quiet)
    return process_cpu(editor.pid) - before, latency


def typed_key_cpu(editor):
    """CPU per key of a few typed lines, glyphs and line breaks apart, and
    the latency of the glyphs."""
    glyphs, breaks, latencies = [], [], []
    for _ in range(TYPED_LINES):
        for key in TYPED_LINE + "\r":
            cpu, latency = key_cost(editor, key.encode())
            if key == "\r":
                breaks.append(cpu)
            else:
                glyphs.append(cpu)
                latencies.append(latency)
    return glyphs, breaks, latencies


def answer_costs(argv, keys=30):
    """CPU per key and latency of a program that answers each key with one write."""
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    program = Editor.__new__(Editor)
    program.pid, program.fd, program.ended = pid, fd, False
    time.sleep(0.2)
    cpus, latencies = [], []
    for _ in range(keys):
        cpu, latency = key_cost(program, b"a", quiet=0.05)
        cpus.append(cpu)
        latencies.append(latency)
    os.write(fd, b"q")
    os.waitpid(pid, 0)
    os.close(fd)
    return statistics.median(cpus), statistics.median(latencies)


def bare_costs(bare_binary, frame):
    """CPU per key and latency of the bare program answering with the frame."""
    with tempfile.NamedTemporaryFile(prefix="bannerix-frame-", delete=False) as f:
        f.write(frame)
        path = f.name
    try:
        return answer_costs([bare_binary, path])
    finally:
        os.unlink(path)


def bytes_run(binary, term, sound, keys):
    """The bytes of each step, in a fresh editor."""
    editor = Editor(binary, term, sound)
    result = {}
    try:
        title, last = editor.step()
        result["startup_ms"] = 1000.0 * (last - editor.started)
        result["title"] = len(title)
        result["curtain"] = len(editor.step(b" ", quiet=CURTAIN_QUIET)[0])
        glyph = editor.step(b"A")[0]
        result["glyph"] = len(glyph)
        result["glyph_frame"] = glyph
        result["linebreak"] = len(editor.step(b"\r")[0])
        result["f9"] = len(editor.step(keys["f9"])[0])
        result["f3"] = len(editor.step(keys["f3"])[0])
        result["f3char"] = len(editor.step(b"x")[0])
        result["idle"] = len(editor.read_for(IDLE_BYTES_SECONDS))
        if editor.ended:
            raise RuntimeError("the editor ended early")
    finally:
        editor.finish(keys["escape"])
    return result


def cpu_run(binary, term, sound, idle_seconds, keys):
    """CPU per key and idle, latency, peak memory, in a fresh editor."""
    editor = Editor(binary, term, sound)
    result = {}
    try:
        editor.step()
        editor.step(b" ", quiet=CURTAIN_QUIET)
        result["idle_main"] = idle_cpu(editor, idle_seconds)
        glyphs, breaks, latencies = typed_key_cpu(editor)
        result["glyph_cpu_us"] = 1e6 * statistics.median(glyphs)
        result["linebreak_cpu_us"] = 1e6 * statistics.median(breaks)
        result["latency_ms"] = 1e3 * statistics.median(latencies)
        f9 = [key_cost(editor, keys["f9"], quiet=0.3)[0] for _ in range(3)]
        result["f9_cpu_us"] = 1e6 * statistics.median(f9)
        editor.step(keys["f3"])
        result["idle_small_text"] = idle_cpu(editor, idle_seconds)
        small = [key_cost(editor, b"x")[0] for _ in range(20)]
        result["f3char_cpu_us"] = 1e6 * statistics.median(small)
        result["total_cpu_ms"] = 1000.0 * process_cpu(editor.pid)
        result["peak_kib"] = peak_kib(editor.pid)
        if editor.ended:
            raise RuntimeError("the editor ended early")
    finally:
        editor.finish(keys["escape"])
    return result


def one_run(binary, bare_binary, least_glyph, term, sound, idle_seconds, keys):
    result = bytes_run(binary, term, sound, keys)
    result.update(cpu_run(binary, term, sound, idle_seconds, keys))
    bare_cpu, bare_latency = bare_costs(bare_binary, result.pop("glyph_frame"))
    result["bare_cpu_us"] = 1e6 * bare_cpu
    result["bare_latency_ms"] = 1e3 * bare_latency
    if least_glyph:
        result["least_glyph_cpu_us"] = 1e6 * answer_costs([least_glyph])[0]
    return result


def least_bytes(least_binary, term, palette):
    options = ["--palette", palette] if palette else []
    out = subprocess.run([least_binary, term, *options], check=True, capture_output=True,
                         text=True).stdout
    least = {}
    for line in out.splitlines():
        name, count, _frames, _written = line.split()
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


STEPS = ("title", "curtain", "glyph", "linebreak", "f9", "f3", "f3char")


def report(runs, least, idle_seconds, term, sound):
    print(f"pseudo-terminal {COLUMNS}x{ROWS}, TERM={term}, LANG=C.UTF-8, "
          f"sound device {sound or 'default'}; median of {len(runs)} runs")
    print()
    address = len(f"\x1b[{ROWS};{COLUMNS}H")
    print(f"{'step':<14}{'bytes':>9}{'floor':>9}{'ratio':>8}  within 1.15x floor + {address}")
    met_bytes = True
    for step in STEPS:
        shown = median(runs, step)
        ratio = shown / least[step] if least[step] else float("inf")
        within = shown <= TARGETS["floor_ratio"] * least[step] + address
        met_bytes = met_bytes and within
        print(f"{step:<14}{shown:>9.0f}{least[step]:>9}{ratio:>8.2f}  {'yes' if within else 'NO'}")
    idle_bytes = median(runs, "idle")
    print(f"{'idle ' + str(IDLE_BYTES_SECONDS) + ' s':<14}{idle_bytes:>9.0f}{0:>9}{'-':>8}")
    print()
    main_idle = median(runs, "idle_main", "percent")
    small_idle = median(runs, "idle_small_text", "percent")
    for label, key in (("main loop", "idle_main"), ("small-text mode", "idle_small_text")):
        print(f"idle CPU over {idle_seconds:g} s, {label}: "
              f"{median(runs, key, 'percent'):.4f} % of a core "
              f"({median(runs, key, 'ticks'):.0f} clock ticks in /proc/<pid>/stat, "
              f"{median(runs, key, 'bytes'):.0f} bytes written)")
    bare = median(runs, "bare_cpu_us")
    print(f"CPU per key, whole process (bare program answering with the glyph's bytes: "
          f"{bare:.0f} us):")
    for label, key in (("typed glyph", "glyph_cpu_us"), ("line break", "linebreak_cpu_us"),
                       ("F3 character", "f3char_cpu_us"), ("F9 over a line", "f9_cpu_us")):
        value = median(runs, key)
        print(f"  {label:<16}{value:>8.0f} us  {value / bare:>5.2f}x the bare program")
    if "least_glyph_cpu_us" in runs[0]:
        value = median(runs, "least_glyph_cpu_us")
        print(f"  {'least glyph':<16}{value:>8.0f} us  {value / bare:>5.2f}x the bare program "
              f"(bannerix_least_glyph: a screen model, its compare and encoding)")
    latency, bare_latency = median(runs, "latency_ms"), median(runs, "bare_latency_ms")
    print(f"key-to-screen latency, median: {latency:.3f} ms, bare program {bare_latency:.3f} ms "
          f"({latency / bare_latency:.2f}x)")
    startup = median(runs, "startup_ms")
    peak = median(runs, "peak_kib")
    print(f"start-up to the title screen: {startup:.1f} ms")
    print(f"peak memory (VmHWM): {peak:.0f} KiB ({peak * 1024 / 1e6:.1f} MB)")
    print(f"CPU of the whole measured run: {median(runs, 'total_cpu_ms'):.1f} ms")
    print()
    cpu_ratio = max(median(runs, k) for k in ("glyph_cpu_us", "linebreak_cpu_us",
                                                "f3char_cpu_us")) / bare
    checks = [
        ("idle CPU under 0.1 % of a core", max(main_idle, small_idle) < TARGETS["idle_cpu_percent"]),
        (f"every step within {TARGETS['floor_ratio']}x the floor plus one cursor address", met_bytes),
        ("idle writes nothing", idle_bytes == 0),
        ("CPU per glyph, line break and F3 character within 1.5x the bare program",
         cpu_ratio <= TARGETS["cpu_ratio"]),
        ("F9 under 250 us", median(runs, "f9_cpu_us") < TARGETS["f9_us"]),
        ("latency within 1.5x the bare program", latency <= TARGETS["cpu_ratio"] * bare_latency),
        ("start-up to the title under 20 ms", startup < TARGETS["startup_ms"]),
        ("peak memory under 10 MB", peak < TARGETS["peak_kib"]),
    ]
    for label, met in checks:
        print(f"{'met   ' if met else 'MISSED'}  {label}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--editor", required=True, help="the bannerix binary")
    parser.add_argument("--least", required=True, help="the bannerix_least_bytes binary")
    parser.add_argument("--bare", required=True, help="the bannerix_bare_frame binary")
    parser.add_argument("--least-glyph", default="",
                        help="the bannerix_least_glyph binary, measured beside the bare program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--term", action="append",
                        help="a terminal type to measure on (again for more); "
                             "xterm-256color when none is given")
    parser.add_argument("--sound", default="",
                        help="the ALSA device for the tones (BANNERIX_ALSA_DEVICE); "
                             "the editor's default when not given")
    parser.add_argument("--palette", choices=sorted(PALETTE_ENVIRONMENT),
                        help="the colours the editor draws in; its own choice for the type "
                             "when not given")
    args = parser.parse_args()
    palette_environment.update(PALETTE_ENVIRONMENT.get(args.palette, {}))
    for term in args.term or ["xterm-256color"]:
        keys = {
            "f3": key_sequence(term, "kf3", b"\x1bOR"),
            "f9": key_sequence(term, "kf9", b"\x1b[20~"),
            "escape": b"\x1b",
        }
        least = least_bytes(args.least, term, args.palette)
        least_glyph = os.path.abspath(args.least_glyph) if args.least_glyph else ""
        runs = [one_run(os.path.abspath(args.editor), os.path.abspath(args.bare), least_glyph,
                        term, args.sound, args.idle_seconds, keys)
                for _ in range(args.runs)]
        report(runs, least, args.idle_seconds, term, args.sound)
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
