#!/usr/bin/env python3
"""An echo server on loopback that speaks the wire format, fast enough to measure clients against.

It prints its port on the first line of standard output and serves until its standard input closes.
Frames are big-endian: magic 9311 (int16), body length (int32), then the body. Each connection's bytes
are cut into frames by their length fields, and every whole frame goes back unchanged, as soon as it is
complete; a connection whose magic is wrong is closed.
"""
import socket
import struct
import sys
import threading

MAGIC = 9311
HEAD = struct.Struct(">hi")


def serve(connection):
    connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    unpack = HEAD.unpack_from
    pending = b""
    with connection:
        while True:
            chunk = connection.recv(1 << 20)
            if not chunk:
                return
            data = pending + chunk if pending else chunk
            end, size = 0, len(data)
            while end + 6 <= size:
                magic, length = unpack(data, end)
                if magic != MAGIC or length < 0:
                    return
                if end + 6 + length > size:
                    break
                end += 6 + length
            if end:
                connection.sendall(memoryview(data)[:end])
            pending = data[end:]


def accept_forever(listener):
    """Serves each connection the listener accepts on a thread of its own."""
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    threading.Thread(target=accept_forever, args=(listener,), daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
