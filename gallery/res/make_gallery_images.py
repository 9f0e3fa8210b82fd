#!/usr/bin/env python3
"""Draws the gallery's pictures with the drawing helpers of app/res/make_images.py:

- skin_round.bmp: a nine-piece skin, five 24 x 24 cells (normal, down, enter, disabled, focused) whose rounded
  corners lie in the 6 x 6 fixed borders and are magenta, the key colour the gallery gives the skinner;
- skin_pill.bmp: a stretched skin, five 48 x 20 cells of a capsule on teal, each cell's top-left pixel being the
  key that the stretched mode takes;
- glyph_one.bmp: a one-cell 16 x 16 glyph, and glyph_four.bmp: a four-cell glyph strip (the first cell shows
  normally, the second on a disabled button), both keyed by their bottom-left pixel (magenta);
- images.bmp: three 16 x 16 images for an image list, magenta transparent.

The outputs are committed beside this script, so the build needs no Python; run it again after changing one:

    python3 gallery/res/make_gallery_images.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "res"))

from make_images import TRANSPARENT, Canvas, bmp_24bit, mix  # noqa: E402

TEAL = (0, 128, 128)
OUTLINE = (40, 44, 56)
WHITE = (255, 255, 255)
GOLD = (240, 190, 40)


def strip(cells):
    width = sum(c.width for c in cells)
    out = Canvas(width, cells[0].height, TRANSPARENT)
    x0 = 0
    for cell in cells:
        for y in range(cell.height):
            for x in range(cell.width):
                out.pixels[y][x0 + x] = cell.pixels[y][x]
        x0 += cell.width
    return out


# --- Skins -----------------------------------------------------------------------------------------------------

def inside_round_rect(x, y, size, radius):
    """Whether the pixel centre lies in a size x size square with corners rounded by radius."""
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    return math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius


def round_skin(top, bottom, border, inner, border_width=1):
    """A 24 x 24 cell: a vertical gradient in a rounded frame, magenta outside the rounding."""
    size, radius = 24, 6
    c = Canvas(size, size, TRANSPARENT)
    for y in range(size):
        colour = mix(top, bottom, y / (size - 1))
        for x in range(size):
            if not inside_round_rect(x, y, size, radius):
                continue
            edge = not inside_round_rect(x, y, size, radius) or any(
                not inside_round_rect(x + dx, y + dy, size, radius) or not (0 <= x + dx < size and 0 <= y + dy < size)
                for dx in range(-border_width, border_width + 1)
                for dy in range(-border_width, border_width + 1)
                if abs(dx) + abs(dy) <= border_width
            )
            if edge:
                c.put(x, y, border)
            elif y == border_width and radius <= x < size - radius:
                c.put(x, y, inner)  # a highlight along the top, in the stretched edge
            else:
                c.put(x, y, colour)
    return c


def round_skins():
    return strip([
        round_skin((150, 200, 250), (40, 100, 190), (20, 50, 110), (210, 235, 255)),      # normal
        round_skin((30, 80, 160), (90, 150, 230), (10, 30, 80), (60, 110, 190)),          # down: light at the bottom
        round_skin((170, 235, 255), (60, 150, 230), (20, 60, 130), (235, 250, 255)),      # enter: brighter
        round_skin((225, 225, 225), (170, 170, 175), (130, 130, 135), (240, 240, 240)),   # disabled
        round_skin((150, 200, 250), (40, 100, 190), GOLD, (210, 235, 255), border_width=2),  # focused
    ])


def pill_skin(light, dark, outline, thick=1.0):
    """A 48 x 20 cell: a capsule lit from above on teal; the top-left pixel is teal, the stretched mode's key."""
    w, h = 48, 20
    r = h / 2 - 0.5
    c = Canvas(w, h, TEAL)
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            cx = min(max(px, r + 0.5), w - r - 0.5)
            d = math.hypot(px - cx, py - h / 2)
            if d <= r - thick:
                t = abs(py - h * 0.3) / (h * 0.7)
                c.put(x, y, mix(light, dark, min(1.0, t)))
            elif d <= r:
                c.put(x, y, outline)
    return c


def pill_skins():
    return strip([
        pill_skin((255, 214, 140), (230, 120, 20), (140, 60, 0)),        # normal
        pill_skin((200, 100, 10), (250, 170, 80), (110, 40, 0)),         # down
        pill_skin((255, 240, 170), (250, 160, 40), (160, 80, 0)),        # enter
        pill_skin((230, 226, 220), (180, 176, 170), (130, 126, 120)),    # disabled
        pill_skin((255, 214, 140), (230, 120, 20), (90, 30, 120), 2.0),  # focused: a violet rim
    ])


# --- Glyphs ----------------------------------------------------------------------------------------------------

def star(fill, outline):
    c = Canvas(16, 16, TRANSPARENT)
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = 7.4 if i % 2 == 0 else 3.1
        points.append((7.5 + radius * math.cos(angle), 8.0 + radius * math.sin(angle)))
    for y in range(16):
        for x in range(16):
            if inside_polygon(x + 0.5, y + 0.5, points):
                c.put(x, y, fill)
    for y in range(16):
        for x in range(16):
            if c.pixels[y][x] == fill and any(
                not (0 <= x + dx < 16 and 0 <= y + dy < 16) or c.pixels[y + dy][x + dx] == TRANSPARENT
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
            ):
                c.put(x, y, outline)
    return c


def inside_polygon(px, py, points):
    inside = False
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def play(fill, outline):
    """A round play button: a disc with a triangle."""
    c = Canvas(16, 16, TRANSPARENT)
    c.disc(7.5, 7.5, 7.2, outline)
    c.disc(7.5, 7.5, 6.2, fill)
    for y in range(4, 12):
        half = 4 - abs(y - 7.5)
        c.rect(6, y, 6 + round(half * 1.4), y, WHITE)
    return c


def heart():
    c = Canvas(16, 16, TRANSPARENT)
    red, dark = (220, 40, 70), (120, 10, 30)
    c.disc(4.5, 5.5, 3.6, dark)
    c.disc(10.5, 5.5, 3.6, dark)
    for y in range(6, 15):
        half = (14 - y) * 0.85
        c.rect(round(7.5 - half - 0.5), y, round(7.5 + half), y, dark)
    c.disc(4.5, 5.5, 2.6, red)
    c.disc(10.5, 5.5, 2.6, red)
    for y in range(6, 13):
        half = (13 - y) * 0.85
        c.rect(round(7.5 - half), y, round(7.5 + half - 0.5), y, red)
    c.put(4, 4, WHITE)
    return c


def bell():
    c = Canvas(16, 16, TRANSPARENT)
    gold, dark = (250, 200, 50), (130, 90, 10)
    c.disc(7.5, 6.5, 5, dark)
    c.rect(2, 6, 13, 12, dark)
    c.disc(7.5, 6.5, 4, gold)
    c.rect(3, 6, 12, 11, gold)
    c.rect(1, 12, 14, 12, dark)
    c.disc(7.5, 13.5, 1.6, dark)
    c.rect(7, 0, 8, 1, dark)
    return c


def gear():
    c = Canvas(16, 16, TRANSPARENT)
    grey, dark = (150, 160, 175), (60, 66, 80)
    for i in range(8):
        a = i * math.pi / 4
        c.line(7.5 + 4 * math.cos(a), 7.5 + 4 * math.sin(a), 7.5 + 7 * math.cos(a), 7.5 + 7 * math.sin(a), dark, 2.6)
    c.disc(7.5, 7.5, 5.2, dark)
    c.disc(7.5, 7.5, 4.2, grey)
    c.disc(7.5, 7.5, 1.8, TRANSPARENT)
    return c


def write(name, canvas):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bmp_24bit(canvas))


if __name__ == "__main__":
    write("skin_round.bmp", round_skins())
    write("skin_pill.bmp", pill_skins())
    write("glyph_one.bmp", star((255, 200, 40), (150, 90, 0)))
    write("glyph_four.bmp", strip([
        play((40, 170, 70), (10, 90, 30)),     # normal
        play((175, 175, 175), (120, 120, 120)),  # disabled
        play((20, 120, 50), (5, 60, 20)),      # pressed (not shown by the buttons, kept for the strip's shape)
        play((90, 210, 120), (20, 120, 50)),   # a fourth cell
    ]))
    write("images.bmp", strip([heart(), bell(), gear()]))
