#!/usr/bin/env python3
"""The reference for the network road: the client a game team would write with Python's socket module.

    net_road_client.py PORT COUNT SIZE WINDOW ROUNDS

Against the frame echo server on PORT, sends COUNT generic messages of SIZE payload bytes, keeping at
most WINDOW of them unanswered (1 makes a ping-pong), and hands each answer to a handler as a dict with
its cmd, serial and payload, as a script callback would get it. Prints the fastest of ROUNDS runs in
seconds.
"""
import socket
import struct
import sys
import time

MAGIC = 9311
FRAME = struct.Struct(">hihhh")
HEAD = struct.Struct(">hi")
BODY = struct.Struct(">hhh")


def run(connection, count, size, window):
    payload = bytes(size)
    pack = FRAME.pack
    head, body = HEAD.unpack_from, BODY.unpack_from
    state = {"received": 0}

    def on_message(message):
        state["received"] += 1

    sent = 0
    pending = b""
    start = time.perf_counter()
    while state["received"] < count:
        outgoing = []
        while sent < count and sent - state["received"] < window:
            outgoing.append(pack(MAGIC, 6 + size, 16, 1000, sent & 0x7FFF) + payload)
            sent += 1
        if outgoing:
            connection.sendall(b"".join(outgoing))
        chunk = connection.recv(1 << 20)
        if not chunk:
            raise SystemExit("the server closed the connection")
        data = pending + chunk if pending else chunk
        pos, end = 0, len(data)
        while pos + 6 <= end:
            _, length = head(data, pos)
            if pos + 6 + length > end:
                break
            _, cmd, serial = body(data, pos + 6)
            message = {"cmd": cmd, "counter": serial}
            if length > 6:
                message["message"] = data[pos + 12:pos + 6 + length]
            on_message(message)
            pos += 6 + length
        pending = data[pos:]
    return time.perf_counter() - start


def main():
    port, count, size, window, rounds = (int(word) for word in sys.argv[1:6])
    connection = socket.create_connection(("127.0.0.1", port))
    connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    best = min(run(connection, count, size, window) for _ in range(rounds))
    print(f"{best:.9f}", flush=True)


if __name__ == "__main__":
    main()
