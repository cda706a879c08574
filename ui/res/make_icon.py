#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files: 16, 20, 24, 32
and 48 pixels as 32-bit bitmaps with alpha, and 256 pixels as PNG, the form
the system expects at that size. ostrand.ico, a blue shield with a check
mark, is the program's icon and the notification-area picture while the
filter is on; ostrand_off.ico, a grey shield with a cross, while it is
off; ostrand_outside.ico, an amber shield with a clock, outside today's
hours. The output is the same bytes on every run; the .ico files are kept
in the repository, run this again (in ui/res) only to change a picture."""
import struct
import sys
import zlib

MARK = (0xFF, 0xFF, 0xFF)

# Each picture: outline and fill colours, and the mark drawn on the shield.
PICTURES = {
    "ostrand.ico": ((0x1F, 0x3A, 0x5F), (0x2E, 0x7D, 0xD1), "check"),
    "ostrand_off.ico": ((0x3C, 0x3C, 0x3C), (0x8A, 0x8A, 0x8A), "cross"),
    "ostrand_outside.ico": ((0x6B, 0x4A, 0x00), (0xD9, 0x96, 0x00), "clock"),
}
OUTLINE, FILL, SHAPE = PICTURES["ostrand.ico"]


def inside_shield(x, y):
    """The shield on a unit square: straight shoulders, a pointed base."""
    if y < 0.08 or y > 0.95 or x < 0.12 or x > 0.88:
        return False
    if y <= 0.55:
        return True
    half_width = 0.38 * (0.95 - y) / 0.40
    return abs(x - 0.5) <= half_width


def on_mark(x, y, width):
    def near(ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= width * width
    if SHAPE == "cross":
        return near(0.32, 0.30, 0.68, 0.66) or near(0.68, 0.30, 0.32, 0.66)
    if SHAPE == "clock":
        ring = abs(((x - 0.5) ** 2 + (y - 0.46) ** 2) ** 0.5 - 0.22) <= width * 0.8
        return ring or near(0.5, 0.46, 0.5, 0.32) or near(0.5, 0.46, 0.61, 0.46)
    return near(0.30, 0.50, 0.45, 0.66) or near(0.45, 0.66, 0.72, 0.32)


def pixel(size, px, py):
    """Colour and coverage of one pixel, 4x4 supersampled."""
    samples = 4
    colour_sum = [0, 0, 0]
    covered = 0
    for sy in range(samples):
        for sx in range(samples):
            x = (px + (sx + 0.5) / samples) / size
            y = (py + (sy + 0.5) / samples) / size
            if not inside_shield(x, y):
                continue
            inner = all(inside_shield(x + dx, y + dy)
                        for dx, dy in ((0.07, 0), (-0.07, 0), (0, 0.07), (0, -0.07)))
            colour = OUTLINE if not inner else (MARK if on_mark(x, y, 0.075) else FILL)
            colour_sum = [a + b for a, b in zip(colour_sum, colour)]
            covered += 1
    if covered == 0:
        return (0, 0, 0, 0)
    r, g, b = (c // covered for c in colour_sum)
    return (r, g, b, 255 * covered // (samples * samples))


def rgba_rows(size):
    """Top-down rows of RGBA pixels."""
    return [[pixel(size, px, py) for px in range(size)] for py in range(size)]


def png(size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *p) for p in row)
                   for row in rgba_rows(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def image(size):
    if size >= 256:
        return png(size)
    rows = []
    for py in reversed(range(size)):  # bottom-up, as bitmaps are stored
        for px in range(size):
            r, g, b, a = pixel(size, px, py)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + bytes(mask_row * size)


def main(path):
    sizes = (16, 20, 24, 32, 48, 256)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        # The directory writes 256 as 0.
        side = size % 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    for name, picture in PICTURES.items():
        OUTLINE, FILL, SHAPE = picture
        main(name)
