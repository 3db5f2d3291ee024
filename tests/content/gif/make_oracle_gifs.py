#!/usr/bin/python3
"""Writes GIF files made by Pillow, by ImageMagick, by gifsicle and by a hand-written LZW encoder, each with
the frames Pillow decodes from it: NAME.gif, NAME.rgba (every frame, RGBA, top row first) and NAME.txt ("width
height frames", then each frame's duration in milliseconds, -1 for a frame that has none).
Usage: make_oracle_gifs.py OUTPUT_DIR"""

import os
import random
import subprocess
import sys

from PIL import Image


def palette(rng, count):
    colors = []
    for _ in range(count):
        colors += [rng.randrange(256), rng.randrange(256), rng.randrange(256)]
    return colors + [0] * (768 - len(colors))


def noise(rng, width, height, colors):
    image = Image.new("P", (width, height))
    image.putpalette(palette(rng, colors))
    image.putdata([rng.randrange(colors) for _ in range(width * height)])
    return image


def gradient(width, height):
    image = Image.new("P", (width, height))
    image.putpalette([v for i in range(256) for v in (i, 255 - i, (i * 7) % 256)])
    image.putdata([(x * 3 + y * 5) % 256 for y in range(height) for x in range(width)])
    return image


def lzw_without_clears(indexes, min_code_size=8):
    """Standard GIF LZW that keeps its full table and 12-bit codes instead of emitting a clear code."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, width = end + 1, min_code_size + 1
    out, buffer, bits = bytearray(), 0, 0

    def put(code):
        nonlocal buffer, bits
        buffer |= code << bits
        bits += width
        while bits >= 8:
            out.append(buffer & 0xFF)
            buffer >>= 8
            bits -= 8

    put(clear)
    current = (indexes[0],)
    for index in indexes[1:]:
        grown = current + (index,)
        if grown in table:
            current = grown
            continue
        put(table[current])
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        current = (index,)
    put(table[current])
    put(end)
    if bits:
        out.append(buffer & 0xFF)
    return bytes(out)


def write_deferred_clear(path, rng, width, height):
    colors = palette(rng, 256)
    indexes = [rng.randrange(256) for _ in range(width * height)]
    data = lzw_without_clears(indexes)
    gif = bytearray(b"GIF89a")
    gif += width.to_bytes(2, "little") + height.to_bytes(2, "little") + bytes([0xF7, 0, 0])
    gif += bytes(colors)
    gif += b"\x2c" + bytes(4) + width.to_bytes(2, "little") + height.to_bytes(2, "little") + b"\x00\x08"
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        gif += bytes([len(chunk)]) + chunk
    gif += b"\x00\x3b"
    with open(path, "wb") as f:
        f.write(gif)


def animation(rng, width, height):
    """Three frames with palettes of their own, a transparent index and disposal 1 (keep)."""
    frames = []
    for k in range(3):
        frame = noise(rng, width, height, 64)
        pixels = list(frame.getdata())
        for i in range(len(pixels)):
            if (i // width + i % width + k) % 5 == 0:
                pixels[i] = 63
        frame.putdata(pixels)
        frames.append(frame)
    return frames


def write_oracle(directory, name):
    path = os.path.join(directory, name + ".gif")
    image = Image.open(path)
    count = getattr(image, "n_frames", 1)
    durations = []
    with open(os.path.join(directory, name + ".rgba"), "wb") as out:
        for i in range(count):
            image.seek(i)
            out.write(image.convert("RGBA").tobytes())
            durations.append(image.info.get("duration", -1))
    with open(os.path.join(directory, name + ".txt"), "w") as out:
        out.write(f"{image.size[0]} {image.size[1]} {count} {' '.join(str(d) for d in durations)}\n")


def write_tool_animations(directory):
    """Offset, partial frames over a full first one, as ImageMagick and gifsicle write them: local tables,
    transparent pixels, and each disposal method, the unspecified one (what ImageMagick writes unless told
    otherwise) included. Returns the names written."""
    names = []
    convert = "/usr/bin/convert"
    for method in ("Undefined", "None", "Background", "Previous"):
        name = "magick_dispose_" + method.lower()
        # A still first frame, then a red square, a green disc on a transparent square and a blue bar,
        # each offset; every frame after the first is disposed of by the method under test.
        subprocess.run([convert, "-size", "40x30", "gradient:blue-yellow", "-dispose", method,
                        "(", "-size", "10x10", "xc:red", "-repage", "40x30+5+5", ")",
                        "(", "-size", "12x8", "xc:none", "-fill", "green", "-draw", "circle 6,4 6,1",
                        "-repage", "40x30+8+9", ")",
                        "(", "-size", "20x4", "xc:blue", "-repage", "40x30+15+20", ")",
                        "-loop", "0", os.path.join(directory, name + ".gif")], check=True)
        names.append(name)
    # gifsicle: the same moving-square frames cropped to what changed, then given each disposal method.
    optimized = os.path.join(directory, "moving_optimized.gif")
    for method in ("none", "background", "previous"):
        name = "gifsicle_dispose_" + method
        subprocess.run(["gifsicle", "--disposal=" + method, optimized, "-o",
                        os.path.join(directory, name + ".gif")], check=True)
        names.append(name)
    # gifsicle merging single pictures of palettes of their own, placed by offsets, the first full size.
    parts = []
    rng = random.Random(6106)
    for k, (w, h) in enumerate(((48, 32), (16, 12), (20, 9), (9, 20))):
        part = os.path.join(directory, f"part{k}.gif")
        picture = noise(rng, w, h, 8 + k * 4)
        if k == 2:
            picture.save(part, transparency=0)
        else:
            picture.save(part)
        parts.append(part)
    # Every frame has a delay, so that every frame has its control block.
    merged = ["gifsicle", "--logical-screen", "48x32", "--delay", "10"]
    for k, (part, at, method) in enumerate(zip(parts, ("0,0", "3,4", "20,15", "30,2"),
                                               ("none", "background", "asis", "previous"))):
        merged += ["--disposal=" + method, "--position", at, part]
    subprocess.run(merged + ["-o", os.path.join(directory, "gifsicle_merged.gif")], check=True)
    names.append("gifsicle_merged")
    # A first frame that gifsicle writes without a control block (no delay, no transparency, no disposal),
    # then two that have one each.
    plain_parts = []
    for k in range(3):
        part = os.path.join(directory, f"plain{k}.gif")
        noise(rng, 20, 16, 6 + k).save(part)
        plain_parts.append(part)
    subprocess.run(["gifsicle", plain_parts[0], "-d50", plain_parts[1], "-d20", plain_parts[2], "-o",
                    os.path.join(directory, "gifsicle_first_without_control.gif")], check=True)
    names.append("gifsicle_first_without_control")
    # A transparent first frame smaller than the screen, placed off its corner, then a full opaque one.
    subprocess.run(["gifsicle", "--logical-screen", "48x32", "--position", "20,15", parts[2],
                    "--position", "0,0", parts[0], "-o",
                    os.path.join(directory, "gifsicle_transparent_first.gif")],
                   check=True)
    names.append("gifsicle_transparent_first")
    return names


def main():
    directory = sys.argv[1]
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(6105)
    noise(rng, 160, 120, 256).save(os.path.join(directory, "pillow_full_table.gif"))
    gradient(64, 50).save(os.path.join(directory, "pillow_interlaced.gif"), interlace=True)
    frames = animation(rng, 48, 40)
    frames[0].save(os.path.join(directory, "pillow_local_tables.gif"), save_all=True,
                   append_images=frames[1:], transparency=63, background=63, disposal=1, duration=80,
                   optimize=False)
    # A square moving over a still background: gifsicle crops each later frame to what changed and makes
    # the rest transparent; a second run marks every frame "keep" (asis).
    moving = []
    for k in range(4):
        frame = gradient(60, 40)
        frame.paste(200, (5 + k * 9, 8 + k * 4, 20 + k * 9, 23 + k * 4))
        moving.append(frame)
    plain = os.path.join(directory, "moving.gif")
    moving[0].save(plain, save_all=True, append_images=moving[1:], duration=50, optimize=False)
    optimized = os.path.join(directory, "moving_optimized.gif")
    subprocess.run(["gifsicle", "-O2", plain, "-o", optimized], check=True)
    subprocess.run(["gifsicle", "--disposal=asis", optimized, "-o",
                    os.path.join(directory, "gifsicle_optimized.gif")], check=True)
    write_deferred_clear(os.path.join(directory, "deferred_clear.gif"), rng, 120, 100)
    # The usual transparent picture: background index 0, another index transparent.
    sticker = noise(rng, 30, 20, 16)
    sticker.putdata([5 if (x - 15) ** 2 + (y - 10) ** 2 > 64 else v
                     for (y, x), v in zip(((y, x) for y in range(20) for x in range(30)), sticker.getdata())])
    sticker.save(os.path.join(directory, "pillow_transparent_first.gif"), transparency=5, background=0,
                 optimize=False)
    for name in ["pillow_full_table", "pillow_interlaced", "pillow_local_tables", "gifsicle_optimized",
                 "deferred_clear", "pillow_transparent_first"] + write_tool_animations(directory):
        write_oracle(directory, name)


if __name__ == "__main__":
    main()
