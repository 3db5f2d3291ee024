#!/usr/bin/env python3
"""A seeded UDP relay on loopback that drops, duplicates and reorders datagrams in both directions.

    lossy_relay.py TARGET_PORT LOSS DUPLICATE REORDER SEED

It prints the port its clients send to on the first line of standard output, forwards each datagram to
127.0.0.1:TARGET_PORT and the answers back to the last client, and runs until standard input closes.
Each datagram is dropped with probability LOSS; a survivor is sent twice with probability DUPLICATE, and
held back behind the next datagram of its direction (at most 30 ms) with probability REORDER.

Each direction draws from its own stream seeded from SEED, three numbers per datagram whatever they decide,
so the n-th datagram each way meets the same fate in every run with that seed: two peers compared through
the relay meet the same losses even when one sends more datagrams the other way or in another order.
"""
import random
import select
import socket
import sys
import time

HOLD_SECONDS = 0.03


def main():
    target = ("127.0.0.1", int(sys.argv[1]))
    loss, duplicate, reorder = (float(value) for value in sys.argv[2:5])
    seed = int(sys.argv[5])
    front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    front.bind(("127.0.0.1", 0))
    back = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    back.bind(("127.0.0.1", 0))
    print(front.getsockname()[1], flush=True)
    client = None
    held = {}  # outgoing socket -> (datagram, destination, release time)
    streams = {back: random.Random(2 * seed), front: random.Random(2 * seed + 1)}

    def deliver(out, data, destination):
        rng = streams[out]
        dropped, doubled, delayed = rng.random() < loss, rng.random() < duplicate, rng.random() < reorder
        if dropped:
            return
        copies = 2 if doubled else 1
        waiting = held.pop(out, None)
        if waiting is None and delayed:
            held[out] = (data, destination, time.monotonic() + HOLD_SECONDS)
            return
        for _ in range(copies):
            out.sendto(data, destination)
        if waiting is not None:
            out.sendto(waiting[0], waiting[1])

    while True:
        ready, _, _ = select.select([front, back, sys.stdin], [], [], 0.005)
        if sys.stdin in ready and not sys.stdin.buffer.read1(4096):
            return
        if front in ready:
            data, client = front.recvfrom(65536)
            deliver(back, data, target)
        if back in ready:
            data, _ = back.recvfrom(65536)
            if client is not None:
                deliver(front, data, client)
        now = time.monotonic()
        for out, (data, destination, release) in list(held.items()):
            if release <= now:
                del held[out]
                out.sendto(data, destination)


if __name__ == "__main__":
    main()
