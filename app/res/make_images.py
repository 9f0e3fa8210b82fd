#!/usr/bin/env python3
"""Draws the program's pictures: the logo (290 x 60 at 100 %, 256 colours), the image strip of ilIP (six 16 x 16
images at 100 %, magenta is transparent) and the program icon (16 to 48 pixels). The logo and the strip are drawn
for each screen scale the window picks from (100, 125, 150 and 200 %): every picture is drawn at its own size,
shapes given in 100 % units and filled pixel by pixel at the target size, so nothing is a stretched bitmap. The
logo and the strips go into the program packed (.pic, see controls/drawing/PackedPicture.h); the .bmp files beside
them are what the tests compare the unpacked pictures with. The outputs are committed beside this script, so the
build needs no Python; run it again after changing a picture:

    python3 app/res/make_images.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TRANSPARENT = (255, 0, 255)

# A 5 x 7 bitmap font with just the letters the pictures need.
FONT = {
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    " ": ["....."] * 7,
}


class Canvas:
    """A picture drawn at `scale` (1.0 = 100 %): coordinates are 100 % pixels, and each shape is filled at the
    canvas's own resolution. At 1.0 every shape covers exactly the pixels it names."""

    def __init__(self, width, height, fill, scale=1.0):
        self.scale = scale
        self.width = px(width, scale)
        self.height = px(height, scale)
        self.pixels = [[fill] * self.width for _ in range(self.height)]
        # Lines that are one pixel at 100 % stay whole pixels: 1 up to 175 %, 2 at 200 %.
        self.stroke = max(1, int(scale + 0.25))

    def set(self, x, y, colour):
        """One pixel of the canvas itself."""
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def put(self, x, y, colour):
        self.rect(x, y, x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the 100 % pixels x0..x1, y0..y1, both ends included."""
        for y in range(px(y0, self.scale), px(y1 + 1, self.scale)):
            for x in range(px(x0, self.scale), px(x1 + 1, self.scale)):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        """A one-pixel frame at 100 %, whole pixels thick at every scale, on the outer edge of x0..x1, y0..y1."""
        left, top = px(x0, self.scale), px(y0, self.scale)
        right, bottom = px(x1 + 1, self.scale) - 1, px(y1 + 1, self.scale) - 1
        t = self.stroke
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if x < left + t or x > right - t or y < top + t or y > bottom - t:
                    self.set(x, y, colour)

    def centres(self):
        """Every pixel of the canvas with its centre in 100 % coordinates (where 100 % pixel centres are whole)."""
        s = self.scale
        for y in range(self.height):
            for x in range(self.width):
                yield x, y, (x + 0.5) / s - 0.5, (y + 0.5) / s - 0.5

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        """A line of the given thickness: every pixel whose centre lies near the segment."""
        half = width / 2.0
        for x, y, cx, cy in self.centres():
            if distance_to_segment(cx, cy, x0, y0, x1, y1) <= half:
                self.set(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for x, y, px_, py_ in self.centres():
            if math.hypot(px_ - cx, py_ - cy) <= radius:
                self.set(x, y, colour)

    def ring(self, cx, cy, inner, outer, colour):
        for x, y, px_, py_ in self.centres():
            if inner < math.hypot(px_ - cx, py_ - cy) <= outer:
                self.set(x, y, colour)

    def text(self, x, y, text, colour, cell=1):
        """The bitmap font with square cells of `cell` pixels at 100 %; at other scales the cells stay square
        and whole, as near that size as fits, from the scaled starting point."""
        size = max(1, int(cell * self.scale + 0.25))
        left, top = px(x, self.scale), px(y, self.scale)
        for ch in text:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        for yy in range(top + row * size, top + row * size + size):
                            for xx in range(left + col * size, left + col * size + size):
                                self.set(xx, yy, colour)
            left += 6 * size


def px(length, scale):
    """A 100 % coordinate at the given scale, rounded half up as the window rounds its sizes."""
    return math.floor(length * scale + 0.5)


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# --- BMP and ICO writers --------------------------------------------------------------------------------------

def bmp_file(info_and_bits):
    offset = 14 + info_and_bits[1]
    data = info_and_bits[0]
    return struct.pack("<2sIHHI", b"BM", 14 + len(data), 0, 0, offset) + data


def bmp_8bit(canvas):
    colours = sorted({c for row in canvas.pixels for c in row})
    if len(colours) > 256:
        raise ValueError(f"{len(colours)} colours do not fit a 256-colour bitmap")
    index = {c: i for i, c in enumerate(colours)}
    palette = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in colours)
    palette += b"\0" * (4 * (256 - len(colours)))
    stride = (canvas.width + 3) & ~3
    rows = b""
    for row in reversed(canvas.pixels):
        line = bytes(index[c] for c in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(rows), 3780, 3780, 256, 0)
    return bmp_file((header + palette + rows, 40 + len(palette)))


def bmp_24bit(canvas):
    stride = (canvas.width * 3 + 3) & ~3
    rows = b""
    for row in reversed(canvas.pixels):
        line = b"".join(struct.pack("<BBB", c[2], c[1], c[0]) for c in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    return bmp_file((header + rows, 40))


def png(canvas):
    """A 32-bit PNG of the canvas, TRANSPARENT pixels with alpha 0: what an icon file may hold in place of a bitmap
    (Windows Vista and later read it at any size), a tenth of the size for these flat colours."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + b"".join(bytes((*c, 0 if c == TRANSPARENT else 255)) for c in row)
                    for row in canvas.pixels)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def ico(canvases):
    """An icon file with one PNG-compressed 32-bit image per canvas."""
    images = [(canvas.width, png(canvas)) for canvas in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


# --- The packed pictures (controls/drawing/PackedPicture.h) ---------------------------------------------------

SHORTEST_COPY = 4


def leb128(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def pack(data):
    """The bytes packed with a greedy LZ77: at each place the longest earlier match of at least SHORTEST_COPY
    bytes, among the last 256 places that began with the same four bytes (rows repeat their neighbours)."""
    out = bytearray(struct.pack("<I", len(data)))
    literals = bytearray()
    starts = {}

    def flush():
        if literals:
            if len(literals) < 128:
                out.append(len(literals) - 1)
            else:
                out.append(0x7F)
                out.extend(leb128(len(literals) - 128))
            out.extend(literals)
            literals.clear()

    def remember(at):
        if at + SHORTEST_COPY <= len(data):
            starts.setdefault(data[at:at + SHORTEST_COPY], []).append(at)

    at = 0
    while at < len(data):
        best, distance = 0, 0
        for earlier in reversed(starts.get(data[at:at + SHORTEST_COPY], [])[-256:]):
            length = 0
            while at + length < len(data) and data[earlier + length] == data[at + length]:
                length += 1
            if length > best:
                best, distance = length, at - earlier
        if best >= SHORTEST_COPY:
            flush()
            if best < 131:
                out.append(0x80 + best - SHORTEST_COPY)
            else:
                out.append(0xFF)
                out.extend(leb128(best - 131))
            out.extend(leb128(distance - 1))
            for covered in range(at, at + best):
                remember(covered)
            at += best
        else:
            remember(at)
            literals.append(data[at])
            at += 1
    flush()
    return bytes(out)


# --- The pictures ---------------------------------------------------------------------------------------------

OUTLINE = (48, 48, 56)
WHITE = (255, 255, 255)
GLASS = (166, 214, 247)
HANDLE = (120, 72, 32)
PAPER = (255, 250, 220)
GREEN = (24, 160, 48)
DARK_GREEN = (16, 100, 32)
RED = (220, 32, 32)
NET = (96, 96, 112)
NAVY = (32, 56, 140)
SILVER = (200, 204, 212)
BLUE = (48, 104, 220)


def network_line(c):
    """The network line that the profile images stand on: a cable with a socket in the middle."""
    c.rect(0, 14, 15, 14, NET)
    c.rect(7, 11, 8, 13, NET)
    c.rect(5, 10, 10, 11, NET)


def magnifying_glass(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    c.line(9.5, 9.5, 14, 14, HANDLE, 3.0)
    c.disc(6, 6, 4.3, GLASS)
    c.ring(6, 6, 4.3, 5.6, OUTLINE)
    c.rect(4, 3, 5, 3, WHITE)
    c.put(3, 4, WHITE)
    c.put(3, 5, WHITE)
    return c


def letter(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    c.rect(1, 3, 14, 12, PAPER)
    c.frame(1, 3, 14, 12, OUTLINE)
    c.line(1.5, 3.5, 7.5, 8.5, OUTLINE, 1.0)
    c.line(14, 3.5, 8, 8.5, OUTLINE, 1.0)
    c.rect(11, 5, 12, 6, RED)  # the stamp
    return c


def green_mark(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    network_line(c)
    c.line(2.5, 4.5, 6, 8, GREEN, 2.2)
    c.line(6, 8, 13, 1, GREEN, 2.2)
    return c


def red_cross(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    network_line(c)
    c.line(3.5, 1.5, 11.5, 8.5, RED, 2.2)
    c.line(11.5, 1.5, 3.5, 8.5, RED, 2.2)
    return c


def diskette(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    c.rect(1, 1, 14, 14, NAVY)
    c.put(14, 1, TRANSPARENT)  # the cut corner
    c.rect(4, 1, 11, 5, SILVER)
    c.rect(8, 2, 9, 4, NAVY)
    c.rect(3, 8, 12, 14, WHITE)
    c.rect(4, 10, 11, 10, NET)
    c.rect(4, 12, 11, 12, NET)
    return c


def window_with_arrow(scale):
    c = Canvas(16, 16, TRANSPARENT, scale)
    c.rect(0, 1, 11, 11, WHITE)
    c.rect(0, 1, 11, 3, BLUE)
    c.frame(0, 1, 11, 11, OUTLINE)
    c.rect(12 - 4, 2, 12 - 3, 2, WHITE)  # a button on the title bar
    c.rect(11, 6, 13, 10, DARK_GREEN)
    for row in range(4):
        c.rect(9 + row, 11 + row, 15 - row, 11 + row, DARK_GREEN)
    return c


def image_strip(scale):
    images = [picture(scale) for picture in (magnifying_glass, letter, green_mark, red_cross, diskette,
                                             window_with_arrow)]
    size = images[0].width
    strip = Canvas(size * len(images), size, TRANSPARENT)
    for i, image in enumerate(images):
        for y in range(size):
            for x in range(size):
                strip.pixels[y][size * i + x] = image.pixels[y][x]
    return strip


def logo(scale):
    left, right = (20, 52, 120), (84, 150, 222)
    c = Canvas(290, 60, left, scale)
    for x in range(c.width):
        colour = mix(left, right, round(x / (c.width - 1) * 96) / 96)
        for y in range(c.height):
            c.set(x, y, colour)
    # Three machines on a network cable.
    cable = (200, 220, 245)
    c.rect(10, 48, 82, 49, cable)
    for x in (12, 38, 64):
        c.rect(x + 7, 40, x + 8, 47, cable)
        c.rect(x, 14, x + 15, 27, (230, 236, 245))
        c.rect(x + 2, 16, x + 13, 25, (40, 90, 160))
        c.rect(x + 5, 29, x + 10, 30, (230, 236, 245))
        c.rect(x + 2, 32, x + 13, 35, (230, 236, 245))
    c.rect(40, 18, 51, 23, (220, 60, 60))  # the machine in conflict
    c.text(99, 17, "IP Tarnelo", (10, 24, 60), 3)
    c.text(97, 15, "IP Tarnelo", WHITE, 3)
    c.rect(97, 42, 274, 42, cable)
    return c


def icon(size):
    c = Canvas(size, size, TRANSPARENT)
    c.rect(1, 1, size - 2, size - 2, BLUE)
    c.frame(1, 1, size - 2, size - 2, NAVY)
    for corner in ((1, 1), (size - 2, 1), (1, size - 2), (size - 2, size - 2)):
        c.put(*corner, TRANSPARENT)
    cell = max(1, size // 16)
    width = 11 * cell
    c.text((size - width) // 2, (size - 7 * cell) // 2, "IP", WHITE, cell)
    return c


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    # The 100 % pictures keep their plain names; the others carry their scale (logo_150.bmp, ilIP_150.bmp).
    for percent in (100, 125, 150, 200):
        suffix = "" if percent == 100 else f"_{percent}"
        for name, data in ((f"logo{suffix}", bmp_8bit(logo(percent / 100))),
                           (f"ilIP{suffix}", bmp_24bit(image_strip(percent / 100)))):
            write(f"{name}.bmp", data)
            write(f"{name}.pic", pack(data[14:]))  # without the file header
    write("IPTarnelo.ico", ico([icon(16), icon(20), icon(24), icon(32), icon(48)]))
