#!/usr/bin/env python3
"""Draws the 24x24 button pictures of the forms as plain 24-bit BMP files.

Run it in this folder to make the pictures again: python3 make_pictures.py
Nothing but the standard library is needed; the pictures are committed beside it.
"""
import math
import struct

SIZE = 24
BACK = (236, 236, 236)


class Picture:
    def __init__(self):
        self.px = [[BACK for _ in range(SIZE)] for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def polygon(self, pts, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(pts, x + 0.5, y + 0.5):
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if seg_dist(x + 0.5, y + 0.5, x0, y0, x1, y1) <= width / 2:
                    self.dot(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, width, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= width / 2:
                    self.dot(x, y, c)

    def glyph(self, rows, x0, y0, c, scale=2):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == "#":
                    self.rect(x0 + i * scale, y0 + j * scale,
                              x0 + i * scale + scale - 1, y0 + j * scale + scale - 1, c)

    def save(self, name):
        row_bytes = SIZE * 3
        pad = (4 - row_bytes % 4) % 4
        data = bytearray()
        for y in range(SIZE - 1, -1, -1):
            for x in range(SIZE):
                r, g, b = self.px[y][x]
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(name, "wb") as f:
            f.write(header + info + data)


def inside(pts, x, y):
    result = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def seg_dist(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


BLACK = (40, 40, 40)
GREY = (128, 128, 128)
WHITE = (255, 255, 255)
RED = (200, 30, 30)
GREEN = (30, 140, 50)
BLUE = (30, 80, 180)
YELLOW = (245, 210, 60)
BROWN = (140, 90, 40)


def page(p, x0=5, y0=3, x1=18, y1=20):
    p.rect(x0, y0, x1, y1, WHITE)
    p.frame(x0, y0, x1, y1, GREY)


def pictures():
    out = {}

    p = Picture()
    p.rect(4, 4, 19, 19, YELLOW)
    p.frame(4, 4, 19, 19, BROWN)
    for y in (8, 11, 14):
        p.line(7, y, 16, y, 1, BROWN)
    out["note"] = p

    p = Picture()
    p.polygon([(3, 4), (21, 4), (14, 12), (10, 12)], BLUE)
    p.rect(10, 12, 13, 20, BLUE)
    out["filtr"] = p

    p = Picture()
    p.ring(10, 10, 6, 2.2, BLUE)
    p.line(14.5, 14.5, 20.5, 20.5, 3, BLACK)
    out["find"] = p

    p = Picture()
    p.disc(12, 12, 10, BLUE)
    p.glyph([" ### ", "#   #", "   # ", "  #  ", "     ", "  #  "], 7, 6, WHITE)
    out["help"] = p

    p = Picture()
    page(p)
    p.rect(13, 13, 22, 16, GREEN)
    p.rect(16, 10, 19, 19, GREEN)
    out["new"] = p

    p = Picture()
    page(p, 3, 2, 15, 20)
    p.ring(15, 14, 4, 2, BLUE)
    p.line(18, 17, 22, 21, 2.5, BLACK)
    out["preview"] = p

    p = Picture()
    p.rect(7, 3, 16, 9, WHITE)
    p.frame(7, 3, 16, 9, GREY)
    p.rect(3, 9, 20, 17, GREY)
    p.rect(7, 15, 16, 21, WHITE)
    p.frame(7, 15, 16, 21, GREY)
    p.rect(17, 11, 18, 12, GREEN)
    out["print"] = p

    p = Picture()
    p.rect(3, 3, 20, 20, BLUE)
    p.rect(7, 3, 16, 9, WHITE)
    p.rect(13, 4, 15, 8, BLUE)
    p.rect(6, 13, 17, 20, WHITE)
    out["save"] = p

    p = Picture()
    p.disc(12, 12, 9, RED)
    p.rect(6, 10, 17, 13, WHITE)
    out["storno"] = p

    # The cancel button of the export dialog: a curved arrow back.
    p = Picture()
    arc = [(12 + 6.5 * math.cos(math.radians(a)), 13 - 6.5 * math.sin(math.radians(a)))
           for a in range(180, -91, -15)]
    for (x0, y0), (x1, y1) in zip(arc, arc[1:]):
        p.line(x0, y0, x1, y1, 2.5, BLUE)
    p.polygon([(1.5, 12), (10.5, 12), (6, 18.5)], BLUE)
    out["undo"] = p

    p = Picture()
    p.rect(5, 4, 18, 6, BLACK)
    p.rect(5, 17, 18, 19, BLACK)
    p.line(6.5, 5.5, 13, 12, 2.5, BLACK)
    p.line(13, 12, 6.5, 18.5, 2.5, BLACK)
    out["sum"] = p

    p = Picture()
    page(p, 3, 2, 14, 16)
    page(p, 9, 7, 20, 21)
    out["copy"] = p

    p = Picture()
    p.line(5, 19, 17, 7, 4, YELLOW)
    p.line(17, 7, 19.5, 4.5, 4, RED)
    p.polygon([(3, 21), (4, 16), (8, 20)], BLACK)
    out["edit"] = p

    p = Picture()
    p.rect(2, 6, 21, 18, WHITE)
    p.frame(2, 6, 21, 18, GREY)
    p.line(2.5, 6.5, 12, 13, 1.2, GREY)
    p.line(21.5, 6.5, 12, 13, 1.2, GREY)
    out["email"] = p

    p = Picture()
    p.rect(3, 3, 20, 20, GREEN)
    p.line(7, 7, 16.5, 16.5, 3, WHITE)
    p.line(16.5, 7, 7, 16.5, 3, WHITE)
    out["excel"] = p

    p = Picture()
    p.polygon([(5, 6), (19, 6), (12, 15)], BLUE)
    p.rect(5, 17, 18, 19, BLUE)
    out["bottom"] = p

    p = Picture()
    p.rect(6, 2, 17, 21, BROWN)
    p.frame(6, 2, 17, 21, BLACK)
    p.disc(14.5, 12, 1.3, YELLOW)
    out["close"] = p

    p = Picture()
    p.rect(5, 4, 18, 6, BLUE)
    p.polygon([(5, 17), (19, 17), (12, 8)], BLUE)
    out["top"] = p

    p = Picture()
    p.line(5, 5, 19, 19, 3.5, RED)
    p.line(19, 5, 5, 19, 3.5, RED)
    out["delete"] = p

    p = Picture()
    p.polygon([(16, 5), (16, 19), (7, 12)], BLUE)
    out["skipminus"] = p

    p = Picture()
    p.polygon([(8, 5), (8, 19), (17, 12)], BLUE)
    out["skipplus"] = p
    return out


if __name__ == "__main__":
    for name, picture in pictures().items():
        picture.save(name + ".bmp")
