#!/usr/bin/env python3
"""A small game server on loopback, written from the wire format, for the network client's tests.

It prints its port on the first line of standard output and serves until its standard input closes.
Frames are big-endian: magic 9311 (int16), body length (int32), then the body: header kind, cmd and
serial (int16 each) and the payload. A keep-alive (kind 1) is answered at once with the same cmd and
serial and the server's own clock. A generic message (kind 16) is echoed with its cmd and serial, except:
  cmd 637   the exempt cmd: its payload b"cipher" makes the server decompress and decrypt every later
            payload (other than cmd 637) and encrypt and compress its answers, as the client does
  cmd 999   the server resets the connection
Payloads are encrypted with AES-128 in ECB mode with PKCS#7 padding, then compressed with zlib.
"""
import socket
import struct
import sys
import threading
import time
import zlib

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

MAGIC = 9311
KEY = b"Rb4nT8qLm2Wc6Yz0"
EXEMPT_CMD = 637
RESET_CMD = 999


def encrypt(payload):
    padder = padding.PKCS7(128).padder()
    plain = padder.update(payload) + padder.finalize()
    encryptor = Cipher(algorithms.AES(KEY), modes.ECB()).encryptor()
    return zlib.compress(encryptor.update(plain) + encryptor.finalize(), 6)


def decrypt(payload):
    decryptor = Cipher(algorithms.AES(KEY), modes.ECB()).decryptor()
    plain = decryptor.update(zlib.decompress(payload)) + decryptor.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    return unpadder.update(plain) + unpadder.finalize()


def frame(kind, cmd, serial, payload):
    body = struct.pack(">hhh", kind, cmd, serial) + payload
    return struct.pack(">hi", MAGIC, len(body)) + body


def read_exact(connection, count):
    data = bytearray()
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            return None
        data += chunk
    return bytes(data)


def serve(connection):
    ciphered = False
    with connection:
        while True:
            head = read_exact(connection, 6)
            if head is None:
                return
            magic, length = struct.unpack(">hi", head)
            body = read_exact(connection, length)
            if magic != MAGIC or body is None:
                return
            kind, cmd, serial = struct.unpack(">hhh", body[:6])
            payload = body[6:]
            if kind == 1:
                clock = struct.pack(">qqi", 0, int(time.time()), 0)
                connection.sendall(frame(1, cmd, serial, clock))
            elif cmd == RESET_CMD:
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                return
            elif cmd == EXEMPT_CMD:
                ciphered = payload == b"cipher"
                connection.sendall(frame(16, cmd, serial, payload))
            else:
                transformed = ciphered and len(payload) > 0
                plain = decrypt(payload) if transformed else payload
                answer = encrypt(plain) if transformed else plain
                connection.sendall(frame(16, cmd, serial, answer))


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)

    def accept():
        while True:
            connection, _ = listener.accept()
            threading.Thread(target=serve, args=(connection,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
