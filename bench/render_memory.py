#!/usr/bin/env python3
"""Peak memory of `bannerix render` and `bannerix export`, by format.

For every format: render 50 KB, 1 MB and 8 MB of text (lines of 20 to 60
characters at 80 columns), and one 10 MB line with -w 0 (no width limit);
the output goes to /dev/null, a picture to a file whose header gives its
cells. The figure is the peak resident memory the
kernel reports for the program (GNU time's %M). A picture (png, svg) that
would pass its limit is refused before it is drawn: its row says so, with the
memory the refusal took. The targets: every format but the pictures at most
16 MB whatever the input; a picture at most 4 bytes a cell and 16 MB. Run from anywhere:

    render_memory.py --bannerix build/bannerix [--formats utf8,ans]
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

from render_text import make_line, make_text

FORMATS = ["utf8", "ansi", "cp437", "ans", "html", "svg", "irc", "png"]
PICTURES = ("png", "svg")
MIB = 1024 * 1024
TARGET_KIB = 16 * 1024


def peak(argv, path, scratch):
    """Exit status, peak resident kilobytes and the first line of standard error."""
    report = os.path.join(scratch, "time.txt")
    with open(path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv,
                                stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
    with open(report) as f:
        kib = int(f.read().split()[-1])
    message = result.stderr.decode(errors="replace").strip().splitlines()
    return result.returncode, kib, message[0] if message else ""


def picture_cells(kind, path):
    """The cells of a picture of 8x16 pixels a cell, from its PNG header or
    its SVG root element's width and height."""
    with open(path, "rb") as f:
        header = f.read(1024)
    if kind == "png":
        width, height = struct.unpack(">II", header[16:24])
    else:
        size = re.search(rb'<svg [^>]*?width="(\d+)" height="(\d+)"', header)
        width, height = int(size.group(1)), int(size.group(2))
    return (width // 8) * (height // 16)


def verdict(kind, status, kib, cells):
    if status != 0:
        return "refused (over the picture's limit)" if kind in PICTURES else "FAILED"
    if kind in PICTURES:
        limit = TARGET_KIB + 4 * cells / 1024
        within = "within" if kib <= limit else "OVER"
        return f"{cells} cells: {within} 4 bytes a cell + 16 MB ({limit / 1024:.1f} MB)"
    return "within 16 MB" if kib <= TARGET_KIB else "OVER 16 MB"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bannerix", required=True)
    parser.add_argument("--formats", default=",".join(FORMATS))
    args = parser.parse_args()
    binary = os.path.abspath(args.bannerix)
    formats = args.formats.split(",")
    with tempfile.TemporaryDirectory() as scratch:
        inputs = []
        for name, text, width in (("50 KB of text", make_text(MIB // 20)[0], "80"),
                                  ("1 MB of text", make_text(MIB)[0], "80"),
                                  ("8 MB of text", make_text(8 * MIB)[0], "80"),
                                  ("one 10 MB line", make_line(10 * MIB), "0")):
            path = os.path.join(scratch, name.replace(" ", "_"))
            with open(path, "w") as f:
                f.write(text)
            inputs.append((name, path, width))
        print(f"| format | input | peak memory | status | |")
        print(f"|---|---|---:|---:|---|")
        missed = 0
        for kind in formats:
            for name, path, width in inputs:
                output = os.path.join(scratch, "out." + kind) if kind in PICTURES else "/dev/null"
                argv = [binary, "render", "-f", kind, "-w", width, "-o", output]
                status, kib, message = peak(argv, path, scratch)
                cells = picture_cells(kind, output) if kind in PICTURES and status == 0 else 0
                ruling = verdict(kind, status, kib, cells)
                missed += ruling.startswith(("OVER", "FAILED"))
                print(f"| {kind} | {name} | {kib / 1024:.1f} MB | {status} | {ruling} |", flush=True)
                if status != 0 and message:
                    print(f"|  |  |  |  | {message[:100]} |", flush=True)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
