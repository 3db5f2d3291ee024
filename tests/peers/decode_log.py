#!/usr/bin/env python3
"""Decodes a binary log file on its own, as an outside reader would: prints one line of text per line."""
import struct
import sys
import zlib

MAGIC = 0x00676C62


def unscramble(payload, key):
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
    magic, version = struct.unpack_from("<ii", data, 0)
    if magic != MAGIC or version != 2:
        raise ValueError("not a version 2 log file")
    (flags,) = struct.unpack_from("<I", data, 8)
    at, lines = 12, []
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
