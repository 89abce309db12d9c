#!/usr/bin/env python3
"""Times `bannerix render` against figlet and toilet on the same text.

Each program reads the same text (1 MB by default) from standard input and
writes its banners to /dev/null, with the same width of 80 columns. The
figures are the median wall time of the runs, the input lines drawn per
second, and the peak resident memory (from the kernel's rusage of the child).
A second size (4 times as much) shows whether render's memory stays flat as the input
grows. Run from anywhere:

    render_speed.py --bannerix build/bannerix [--mbytes 1] [--runs 5]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from render_text import make_text


def run_once(argv, path, scratch):
    """Wall seconds and peak resident kilobytes of one run. GNU time starts
    the program and reports its peak; a child forked from this Python would
    count Python's own memory in its peak."""
    report = os.path.join(scratch, "time.txt")
    command = ["/usr/bin/time", "-f", "%M", "-o", report] + argv
    with open(path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.monotonic()
        status = subprocess.call(command, stdin=stdin, stdout=stdout)
        seconds = time.monotonic() - start
    if status != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    with open(report) as f:
        peak = int(f.read().split()[-1])
    return seconds, peak


def measure(name, argv, path, lines, runs):
    times, peaks = [], []
    for _ in range(runs):
        seconds, peak = run_once(argv, path, os.path.dirname(path))
        times.append(seconds)
        peaks.append(peak)
    median = statistics.median(times)
    return {"name": name, "seconds": median, "lines_per_second": lines / median,
            "peak_kib": max(peaks), "spread": (max(times) - min(times)) / median}


def against_cat(kind, limit, args, path, lines, scratch):
    """render's time for one format beside the time cat takes to write
    the very bytes render makes, both to /dev/null: how near render runs to
    the cost of its output alone."""
    argv = [os.path.abspath(args.bannerix), "render", "-f", kind, "-w", "80"]
    made = os.path.join(scratch, f"made.{kind}")
    with open(path, "rb") as stdin, open(made, "wb") as out:
        subprocess.check_call(argv, stdin=stdin, stdout=out)
    render = measure(f"render -f {kind}", argv, path, lines, args.runs)
    cat = measure("cat", ["cat"], made, lines, args.runs)
    ratio = render["seconds"] / cat["seconds"]
    print(f"render -f {kind}: {render['seconds'] * 1000:.1f} ms for {os.path.getsize(made)} bytes, "
          f"cat {cat['seconds'] * 1000:.1f} ms: {ratio:.1f}x (target: at most {limit}x)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bannerix", required=True)
    parser.add_argument("--mbytes", type=float, default=1.0)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("needs GNU time (/usr/bin/time, Debian package time) to read the peak memory")
    programs = [("bannerix render", [os.path.abspath(args.bannerix), "render", "-f", "utf8", "-w", "80"])]
    for tool in ("figlet", "toilet"):
        if shutil.which(tool):
            programs.append((tool, [tool, "-w", "80"]))
        else:
            print(f"{tool}: not installed, left out")

    with tempfile.TemporaryDirectory() as scratch:
        text, lines = make_text(int(args.mbytes * 1024 * 1024))
        path = os.path.join(scratch, "input.txt")
        with open(path, "w") as f:
            f.write(text)
        print(f"input: {len(text)} bytes, {lines} lines; {args.runs} runs each, median")
        results = [measure(name, argv, path, lines, args.runs) for name, argv in programs]
        print(f"{'program':<16} {'seconds':>9} {'lines/s':>10} {'peak KiB':>9} {'spread':>7}")
        for r in results:
            print(f"{r['name']:<16} {r['seconds']:>9.3f} {r['lines_per_second']:>10.0f} "
                  f"{r['peak_kib']:>9} {r['spread']:>6.0%}")
        others = [r for r in results if r["name"] != "bannerix render"]
        if others:
            fastest = min(others, key=lambda r: r["seconds"])
            ratio = results[0]["seconds"] / fastest["seconds"]
            print(f"bannerix render takes {ratio:.3f} of the time of {fastest['name']} "
                  f"(target: at most 0.5)")

        for kind, limit in (("utf8", 5), ("ansi", 6)):
            against_cat(kind, limit, args, path, lines, scratch)

        big, big_lines = make_text(int(4 * args.mbytes * 1024 * 1024))
        big_path = os.path.join(scratch, "big.txt")
        with open(big_path, "w") as f:
            f.write(big)
        flat = measure("bannerix render", programs[0][1], big_path, big_lines, args.runs)
        print(f"bannerix render on {len(big)} bytes: peak {flat['peak_kib']} KiB "
              f"(on {len(text)} bytes: {results[0]['peak_kib']} KiB)")


if __name__ == "__main__":
    main()
