#!/usr/bin/env python3
"""Draws the program's own pictures and writes them as GIF files into pictures/:
the tool's side picture default.gif and the plasma torch torchoff.gif and
torchon.gif for the Z ruler. Run it again after changing a drawing."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "pictures")


class Picture:
    def __init__(self, width, height, palette, background=0):
        self.w, self.h = width, height
        self.palette = palette  # list of (r, g, b); index 0 may be transparent
        self.px = [[background] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def poly(self, points, c):
        # Even-odd fill at pixel centres.
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(a + 0.5)), min(self.w, int(b + 0.5))):
                    self.px[y][x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            if 0 <= x < self.w and 0 <= y < self.h:
                self.px[y][x] = c

    def gif(self, path, transparent=None):
        bits = 1
        while (1 << bits) < len(self.palette):
            bits += 1
        size = 1 << bits
        table = b"".join(bytes(c) for c in self.palette) + b"\0\0\0" * (size - len(self.palette))
        out = b"GIF89a" + struct.pack("<HHBBB", self.w, self.h, 0x80 | (bits - 1), 0, 0) + table
        if transparent is not None:
            out += b"\x21\xf9\x04\x01\x00\x00" + bytes([transparent]) + b"\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, self.w, self.h, 0)
        min_code = max(2, bits)
        data = lzw([i for row in self.px for i in row], min_code)
        out += bytes([min_code])
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]
            out += bytes([len(chunk)]) + chunk
        out += b"\x00\x3b"
        with open(path, "wb") as f:
            f.write(out)


def lzw(indices, min_code):
    # The code width grows as a decoder's does: once the table holds as many
    # entries as the width can name, the next code is a bit wider.
    clear, end = 1 << min_code, (1 << min_code) + 1
    width = min_code + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    acc = nbits = 0
    out = bytearray()

    def emit(code):
        nonlocal acc, nbits, width
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 255)
            acc >>= 8
            nbits -= 8
        if next_code >= (1 << width) and width < 12:
            width += 1

    emit(clear)
    run = ()
    for i in indices:
        grown = run + (i,)
        if grown in table:
            run = grown
            continue
        emit(table[run])
        if next_code < 4095:
            table[grown] = next_code
            next_code += 1
        else:
            emit(clear)
            table = {(k,): k for k in range(clear)}
            next_code = end + 1
            width = min_code + 1
        run = (i,)
    if run:
        emit(table[run])
    emit(end)
    if nbits:
        out.append(acc & 255)
    return bytes(out)


def end_mill():
    # Shank above, fluted cutting part below, tip at the bottom edge.
    pal = [(255, 0, 255), (90, 90, 95), (170, 170, 178), (215, 215, 222), (60, 60, 64)]
    p = Picture(24, 90, pal)
    p.rect(3, 0, 21, 50, 2)
    p.rect(3, 0, 6, 50, 3)
    p.rect(18, 0, 21, 50, 1)
    p.rect(3, 50, 21, 88, 2)
    for k in range(-2, 6):
        y = 50 + k * 9
        p.poly([(3, y + 8), (21, y), (21, y + 4), (3, y + 12)], 4)
    p.rect(0, 50, 3, 90, 0)
    p.rect(21, 50, 24, 90, 0)
    p.rect(3, 88, 21, 90, 1)
    return p


def torch(on):
    pal = [(255, 255, 255), (70, 70, 76), (150, 150, 160), (205, 205, 212), (184, 115, 51), (60, 120, 255),
           (200, 230, 255), (40, 40, 44)]
    p = Picture(60, 112, pal)
    p.rect(18, 0, 42, 58, 2)            # body
    p.rect(18, 0, 22, 58, 3)
    p.rect(38, 0, 42, 58, 1)
    p.rect(16, 20, 44, 24, 7)           # grip rings
    p.rect(16, 34, 44, 38, 7)
    p.poly([(18, 58), (42, 58), (36, 74), (24, 74)], 4)   # shield cup
    p.poly([(26, 74), (34, 74), (32, 82), (28, 82)], 1)   # nozzle
    if on:
        p.poly([(27, 82), (33, 82), (36, 100), (30, 110), (24, 100)], 5)
        p.poly([(29, 82), (31, 82), (32, 98), (30, 104), (28, 98)], 6)
    return p


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    end_mill().gif(os.path.join(OUT, "default.gif"), transparent=0)
    torch(False).gif(os.path.join(OUT, "torchoff.gif"))
    torch(True).gif(os.path.join(OUT, "torchon.gif"))
