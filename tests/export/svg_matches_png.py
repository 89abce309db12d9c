#!/usr/bin/python3
"""The svg picture, parsed as XML and painted rectangle by rectangle, is the
png picture pixel for pixel at scale 1, except in the cells that hold text
(which the png draws from the console font, the svg in a browser's font);
those cells hold <text> with the characters of the utf8 output. The title
and the description carry the text."""

import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"


def run(binary, args):
    done = subprocess.run([binary] + args, capture_output=True, env={"PATH": "/usr/bin:/bin"})
    if done.returncode != 0:
        sys.exit(f"{args}: exit {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def png_pixels(data):
    """The RGB pixels of an 8-bit palette PNG, as rows of (r, g, b)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, palette = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 3, (depth, colour)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    rows, previous, stride = [], bytearray(width), width + 1
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width):
            left = line[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([palette[i] for i in line])
        previous = line
    return rows


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def paint(pixels, x, y, width, height, rgb):
    for row in range(y, y + height):
        for col in range(x, x + width):
            pixels[row][col] = rgb


def svg_picture(data):
    """The svg painted: its pixels, the cells holding text, title and description."""
    root = ET.fromstring(data)
    width, height = int(root.get("width")), int(root.get("height"))
    assert root.get("viewBox") == f"0 0 {width} {height}"
    pixels = [[None] * width for _ in range(height)]
    shapes = {g.get("id"): g.findall(SVG + "rect") for g in root.find(SVG + "defs")}
    texts = {}
    for group in root.findall(SVG + "g"):
        for element in group:
            x, y, fill = int(element.get("x", 0)), int(element.get("y", 0)), element.get("fill")
            if element.tag == SVG + "rect":
                paint(pixels, x, y, int(element.get("width")), int(element.get("height")), colour(fill))
            elif element.tag == SVG + "use":
                for r in shapes[element.get(XLINK)[1:]]:
                    paint(pixels, x + int(r.get("x")), y + int(r.get("y")), int(r.get("width")),
                          int(r.get("height")), colour(fill))
            elif element.tag == SVG + "text":
                assert int(element.get("textLength")) == 8 * len(element.text)
                for i, ch in enumerate(element.text):
                    texts[((y - 12) // 16, x // 8 + i)] = ch
            else:
                raise AssertionError(element.tag)
    return pixels, texts, root.find(SVG + "title").text, root.find(SVG + "desc").text


def check(binary, args, caption):
    svg, png = run(binary, args + ["-f", "svg"]), run(binary, args + ["-f", "png"])
    # utf8 has no margin of its own: given the picture's, its cells lie where the picture's do.
    margin = [] if "--margin" in args else ["--margin", "1"]
    cells = run(binary, args + ["-f", "utf8"] + margin).decode().split("\n")
    pixels, texts, title, desc = svg_picture(svg)
    expected = png_pixels(png)
    assert len(pixels) == len(expected) and len(pixels[0]) == len(expected[0]), (len(pixels), len(expected))
    differ = 0
    for y, row in enumerate(expected):
        for x, rgb in enumerate(row):
            if (y // 16, x // 8) not in texts and pixels[y][x] != rgb:
                differ += 1
    assert differ == 0, f"{args}: {differ} pixels differ from the png"
    for (row, col), ch in texts.items():
        assert cells[row][col] == ch, (args, row, col, ch)
    assert title == caption and desc == caption, (title, desc)
    return len(texts)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        capture = os.path.join(scratch, "TEMP.SCR")
        with open(capture, "wb") as out:
            out.write(bytes(range(176, 224)) + b" A&<\r\n" + bytes(range(179, 219))[::-1] + b"\r\n")
        cases = [
            (["render", "--shadow", "--box", "-w", "40", "Ok"], "Ok"),
            (["render", "-F", "border:rainbow", "-w", "30", "--fg", "yellow", "--bg", "red", "Hi"], "Hi"),
            (["render", "-F", "left", "A/"], "A/"),
            (["render", "-c", "-w", "60", "--margin", "0", "--bg", "light-cyan", "Go/", "on"], "Go/ on"),
            (["export", "--title", "Shapes & <lines>", capture], "Shapes & <lines>"),
        ]
        texts = sum(check(binary, args, caption) for args, caption in cases)
        assert texts > 0, "no case had text cells"
    print(f"{len(cases)} pictures: svg and png agree")


main()
