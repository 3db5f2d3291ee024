#!/usr/bin/python3
"""Writes PNG files of every bit depth and colour type, with and without gamma, colour-space and
transparency chunks, and JPEG files as Pillow and ImageMagick save them, each with Pillow's reading of it:
NAME.png or NAME.jpg, and a line "NAME width height r g b a ..." (top row first) in pixels.txt.
Usage: make_oracle_images.py OUTPUT_DIR"""

import os
import random
import struct
import subprocess
import sys
import zlib

from PIL import Image


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def pack_row(samples, depth):
    """One scanline of samples at `depth` bits, most significant first, as PNG packs them."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, byte, used = bytearray(), 0, 0
    for s in samples:
        byte = (byte << depth) | s
        used += depth
        if used == 8:
            out.append(byte)
            byte, used = 0, 0
    if used:
        out.append(byte << (8 - used))
    return bytes(out)


def write_png(path, width, height, depth, colour_type, rows, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + pack_row(row, depth) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) +
                chunk(b"IEND", b""))


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
GAMMA = chunk(b"gAMA", struct.pack(">I", 100000))  # linear light, as a tool may mark a file
SRGB = chunk(b"sRGB", b"\0")


def expected_texels(path):
    """Pillow's reading as 8-bit RGBA. Pillow keeps 16-bit grey as it is stored and reduces 16-bit colour
    to its high byte, so grey is reduced the same way here; a transparent colour is matched against the
    samples as stored, as the format says."""
    image = Image.open(path)
    image.load()
    transparency = image.info.get("transparency")
    if image.mode in ("I", "I;16", "I;16B"):
        values = list(image.getdata())
        return [(v >> 8, v >> 8, v >> 8, 0 if v == transparency else 255) for v in values]
    if image.mode in ("L", "1") and transparency is not None:
        # Pillow scales grey below 8 bits up but keeps the transparent value as stored.
        with open(path, "rb") as f:
            top = (1 << f.read(25)[24]) - 1
        grey = list(image.convert("L").getdata())
        return [(g, g, g, 0 if g * top // 255 == transparency else 255) for g in grey]
    if image.mode == "RGB" and isinstance(transparency, tuple):
        return [p + ((0,) if p == transparency else (255,)) for p in image.getdata()]
    return list(image.convert("RGBA").getdata())


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(3126)
    names = []
    width, height = 5, 3
    for colour_type, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)),
                                (6, (8, 16))):
        for depth in depths:
            top = (1 << depth) - 1
            rows = [[rng.randrange(top + 1) for _ in range(width * CHANNELS[colour_type])]
                    for _ in range(height)]
            variants = {"": b"", "_gamma": GAMMA, "_srgb": SRGB}
            if colour_type == 3:
                entries = 1 << depth
                palette = bytes(rng.randrange(256) for _ in range(entries * 3))
                alphas = bytes(rng.randrange(256) for _ in range(entries // 2 + 1))
                variants = {"": chunk(b"PLTE", palette),
                            "_trns": chunk(b"PLTE", palette) + chunk(b"tRNS", alphas)}
            elif colour_type == 0:
                # The value of the first sample is the transparent one.
                variants["_trns"] = chunk(b"tRNS", struct.pack(">H", rows[0][0]))
            elif colour_type == 2 and depth == 8:
                variants["_trns"] = chunk(b"tRNS", struct.pack(">HHH", *rows[0][0:3]))
            for suffix, extra in variants.items():
                name = f"type{colour_type}_{depth}bit{suffix}.png"
                write_png(os.path.join(out, name), width, height, depth, colour_type, rows, extra)
                names.append(name)
    # A header declaring 8192x8192 over a few rows of data.
    write_png(os.path.join(out, "claims_8192.png"), 8192, 8192, 8, 6, [[7] * 8192 * 4] * 3)
    # ImageMagick's 16-bit RGBA, interlaced, with the colour-space chunks it writes.
    subprocess.run(["/usr/bin/convert", "-size", "7x5", "gradient:#102030-#f0e0d0", "-alpha", "set",
                    "-channel", "A", "-evaluate", "set", "60%", "+channel", "-depth", "16",
                    "-interlace", "PNG",
                    os.path.join(out, "magick_rgba16_interlaced.png")], check=True)
    names.append("magick_rgba16_interlaced.png")
    # JPEG as Pillow saves it: colour with chroma halved, baseline and progressive, and grey.
    photo = Image.new("RGB", (37, 29))
    photo.putdata([((x * 7) % 256, (y * 9) % 256, (x * y) % 256) for y in range(29) for x in range(37)])
    photo.save(os.path.join(out, "baseline.jpg"), quality=90)
    photo.save(os.path.join(out, "progressive.jpg"), quality=90, progressive=True)
    photo.convert("L").save(os.path.join(out, "grey.jpg"), quality=90)
    # A flat picture, as small as an encoder makes it: large for its bytes, and still whole.
    Image.new("RGB", (512, 512), (90, 140, 200)).save(os.path.join(out, "flat.jpg"), quality=5,
                                                         optimize=True)
    Image.new("L", (512, 512), 77).save(os.path.join(out, "flat_progressive.jpg"), quality=5,
                                          optimize=True, progressive=True)
    names += ["baseline.jpg", "progressive.jpg", "grey.jpg", "flat.jpg", "flat_progressive.jpg"]
    with open(os.path.join(out, "pixels.txt"), "w") as listing:
        for name in names:
            image = Image.open(os.path.join(out, name))
            texels = expected_texels(os.path.join(out, name))
            listing.write(f"{name} {image.size[0]} {image.size[1]} " +
                          " ".join("%d %d %d %d" % p for p in texels) + "\n")


if __name__ == "__main__":
    main()
