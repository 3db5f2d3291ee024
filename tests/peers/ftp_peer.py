#!/usr/bin/env python3
"""An FTP server on loopback for the FTP client tests, serving a folder given on the command line.

It prints its port on the first line of standard output and serves until its standard input closes.
Users: "tester" / "secret" may do everything, "reader" / "secret" may only read, and anonymous logins
read and write as well.
  --encoding NAME   the encoding of commands and listings (utf8 by default)
  --refuse-rest     answers every REST with 502, as servers without resumed downloads do
  --refuse-stored   answers the end of every upload with 451, as a server whose disk is full does
"""
import argparse
import logging
import sys
import threading
import warnings

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib import handlers
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import ThreadedFTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("--encoding", default="utf8")
parser.add_argument("--refuse-rest", action="store_true")
parser.add_argument("--refuse-stored", action="store_true")
options = parser.parse_args()

warnings.filterwarnings("ignore", "write permissions assigned to anonymous user")
authorizer = DummyAuthorizer()
authorizer.add_user("tester", "secret", options.root, perm="elradfmwMT")
authorizer.add_user("reader", "secret", options.root, perm="elr")
authorizer.add_anonymous(options.root, perm="elradfmwMT")


class FileSystem(AbstractedFS):
    """Listings in the chosen encoding; the library writes them in UTF-8."""

    def format_list(self, *args, **kwargs):
        for line in super().format_list(*args, **kwargs):
            yield line.decode("utf8").encode(options.encoding)


class Handler(FTPHandler):
    auth_failed_timeout = 0
    abstracted_fs = FileSystem

    def decode(self, data):
        return data.decode(options.encoding, self.unicode_errors)

    def push(self, text):
        handlers.asynchat.async_chat.push(self, text.encode(options.encoding))

    def ftp_STOR(self, file, mode="w"):
        self._storing = True
        return super().ftp_STOR(file, mode)

    def respond(self, resp, *args, **kwargs):
        if getattr(self, "_storing", False) and resp.startswith("226"):
            self._storing = False
            if options.refuse_stored:
                resp = "451 The disk is full."
        super().respond(resp, *args, **kwargs)

    def ftp_REST(self, line):
        if options.refuse_rest:
            self.respond("502 Resuming is switched off.")
        else:
            super().ftp_REST(line)


config_logging(level=logging.WARNING)
Handler.authorizer = authorizer
Handler.encoding = options.encoding
Handler.passive_ports = None
server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.address[1], flush=True)
sys.stdin.read()
server.close_all()
