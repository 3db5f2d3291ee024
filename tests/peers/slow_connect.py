#!/usr/bin/env python3
"""The frame echo of frame_echo.py, whose first client waits about a second for its connect to complete.

It prints its port on the first line of standard output, and on the second the port of its signal, then
serves until its standard input closes. Its accept queue starts full, held by a connection of its own, so
the system drops the first client's connection request. A connection to the signal port says that request
went out; a moment later the peer takes its place in the queue back, and the client's retransmitted
request, a second after the first, connects. Later clients connect at once.
"""
import socket
import sys
import threading
import time

from frame_echo import accept_forever

RELEASE_AFTER = 0.3  # seconds from the signal; the client's retransmission comes a second after its request


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(0)
    holder = socket.create_connection(listener.getsockname())
    signal = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    signal.bind(("127.0.0.1", 0))
    signal.listen(4)
    print(listener.getsockname()[1], flush=True)
    print(signal.getsockname()[1], flush=True)

    def accept():
        signal.accept()[0].close()
        time.sleep(RELEASE_AFTER)
        listener.accept()[0].close()
        holder.close()
        accept_forever(listener)

    threading.Thread(target=accept, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
