#!/usr/bin/env python3
"""A loopback HTTP server that receives failure reports as multipart forms, on its own reading of the format.

It prints its port on the first line of standard output, then one JSON line for each form it receives:
  {"path": ..., "fields": [[name, value], ...], "file": {"name", "filename", "type", "compressed",
   "report"}}
where "report" is the decoded report JSON (a compressed file is checked: version 1, then the gzip length,
then gzip). A POST to a path that starts with /status/N is answered with status N, others with 200.
It serves until its standard input closes.
"""
import email.parser
import email.policy
import gzip
import http.server
import json
import struct
import sys
import threading

lock = threading.Lock()


def decode_file(data):
    if data[:2] == b"\x01\x00":
        (length,) = struct.unpack_from("<i", data, 2)
        packed = data[6:]
        if length != len(packed) or packed[:2] != b"\x1f\x8b":
            raise ValueError("bad compressed report head")
        return True, json.loads(gzip.decompress(packed).decode("utf-8"))
    return False, json.loads(data.decode("utf-8"))


def parse_form(content_type, body):
    head = b"Content-Type: " + content_type.encode("latin-1") + b"\r\nMIME-Version: 1.0\r\n\r\n"
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
    if not message.is_multipart() or message.get_content_type() != "multipart/form-data":
        raise ValueError("not multipart/form-data")
    fields, file = [], None
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        filename = part.get_param("filename", header="content-disposition")
        payload = part.get_payload(decode=True)
        if filename is None:
            fields.append([name, payload.decode("utf-8")])
        else:
            compressed, report = decode_file(payload)
            file = {"name": name, "filename": filename, "type": part.get_content_type(),
                    "compressed": compressed, "report": report}
    return fields, file


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        try:
            fields, file = parse_form(self.headers.get("Content-Type", ""), body)
            record = {"path": self.path, "fields": fields, "file": file}
        except Exception as error:  # the test sees what was wrong with the form
            record = {"path": self.path, "error": repr(error)}
        with lock:
            print(json.dumps(record, ensure_ascii=False), flush=True)
        status = int(self.path.split("/")[2]) if self.path.startswith("/status/") else 200
        self.send_response(status)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
