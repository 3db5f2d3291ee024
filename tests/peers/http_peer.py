#!/usr/bin/env python3
"""A small HTTP server on loopback for the probe and address-helper tests.

It prints its port on the first line of standard output and serves until its standard input closes.
  /status/N                  answers with status N and an empty body
  /slow/MS                   answers 200 after MS milliseconds
  /text/BODY                 answers 200 with BODY (percent-decoded) as the body
  /geo/PROVINCE/CITY/ENC     a geolocation answer wrapped in a script assignment, with unquoted keys,
                             in the encoding ENC (utf-8 or gbk), declared in the content type
  POST /echo                 answers 200 with the request's content type, a line feed and its body
"""
import http.server
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = [urllib.parse.unquote(p) for p in urllib.parse.urlsplit(self.path).path.split("/")[1:]]
        if parts[0] == "status":
            self.answer(int(parts[1]))
        elif parts[0] == "slow":
            time.sleep(int(parts[1]) / 1000)
            self.answer(200, b"ok")
        elif parts[0] == "text":
            self.answer(200, "/".join(parts[1:]).encode("utf-8"), "application/json")
        elif parts[0] == "geo":
            province, city, encoding = parts[1], parts[2], parts[3]
            text = 'var remote_ip_info = {province:"%s",city:"%s"};' % (province, city)
            self.answer(200, text.encode(encoding), "application/javascript; charset=" + encoding.upper())
        else:
            self.answer(404)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/echo":
            self.answer(200, self.headers.get("Content-Type", "").encode("utf-8") + b"\n" + body)
        else:
            self.answer(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
