#!/usr/bin/env python3
"""Decodes a binary log file on its own, as an outside reader would: prints one line of text per line.

The layout: a 32-bit unsigned little-endian flags word (bit 0: records are scrambled, bit 1: records are
zlib-compressed), then records until the end of the file, each a 32-bit signed little-endian length
followed by that many bytes; a length of 0 or less carries no bytes. A record is undone by unscrambling
(when bit 0 is set), then decompressing (when bit 1 is set); its UTF-8 text splits at line feeds.
"""
import struct
import sys
import zlib


def unscramble(payload, key):
    """Per 16-byte block: every second mirrored pair exchanged, then each byte XORed with the key byte for
    its position in the block."""
    out = bytearray(payload)
    for start in range(0, len(out), 16):
        block = out[start:start + 16]
        n = len(block)
        for i in range(0, n // 2, 2):
            block[i], block[n - 1 - i] = block[n - 1 - i], block[i]
        for i in range(n):
            block[i] ^= key[i % len(key)]
        out[start:start + 16] = block
    return bytes(out)


def decode(data, key):
    (flags,) = struct.unpack_from("<I", data, 0)
    at, lines = 4, []
    while at + 4 <= len(data):
        (length,) = struct.unpack_from("<i", data, at)
        at += 4
        if length <= 0:
            continue
        payload = data[at:at + length]
        at += length
        if flags & 1:
            payload = unscramble(payload, key)
        if flags & 2:
            payload = zlib.decompress(payload)
        lines.extend(payload.decode("utf-8").split("\n"))
    return lines


if __name__ == "__main__":
    path, key_hex = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        for line in decode(f.read(), bytes.fromhex(key_hex)):
            sys.stdout.write(line + "\n")
