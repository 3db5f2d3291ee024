#!/usr/bin/env python3
"""A content server on loopback that misbehaves on purpose, for the update's bad-input tests.

  update_peer.py ROOT

Prints its port, then serves ROOT (a folder written by `quillon-pack patch`) until standard input closes.
The first path segment picks the behaviour; the rest is the path below ROOT:
  /good/P          the file as it is
  /cut/P           archives cut to half their length, the declared length kept
  /badmd5/P        the version list names a wrong MD5 for every archive
  /empty/P         the version list is an empty 200 answer
  /evilversion/P   the version list names a version that climbs out of the patch folder
  /evilmanifest/P  the newest archive's manifest names "../../canary/owned"
  /evillist/P      the newest archive is of the file-list layout, its list naming "../canary/owned"
  /evilzip/P       the newest archive holds an entry "../../canary/owned" beside a sound manifest
  /evilbomb/P      the newest archive adds an entry that inflates to 64 MiB, which its manifest says is
                   1000 bytes; as /good/ once a file "mended" appears in ROOT
  /evilhuge/P      the newest archive adds an entry of 32 MiB, rightly sized and summed in its manifest;
                   as /good/ once a file "mended" appears in ROOT
  /evilclaim/P     the newest archive adds an entry that inflates to 64 MiB, which its manifest says is
                   10 GiB
  /evilclaimlist/P the same in the file-list layout, its list giving the largest size a list can hold
  /evilscatter/P   the file list for single-file updates names "../canary/owned"
  /stall/P         archives stop at half their length until a file "release" appears in ROOT
  /delay/P         the file as it is, a second late
"""
import hashlib
import http.server
import io
import json
import os
import sys
import threading
import time
import zipfile

ROOT = sys.argv[1]


def read(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


def newest(listing):
    return json.loads(listing)["patches"][0]["v"]


def zipped(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name)
            if len(data) > 1 << 20:
                info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return buffer.getvalue()


def with_extra_entry(manifest, files, name, data, declared_size):
    manifest["patches"].append({"name": name, "mode": "new", "md5": hashlib.md5(data).hexdigest(),
                                "size": declared_size})
    return zipped([("manifest.json", json.dumps(manifest).encode())] + files + [(name, data)])


ARCHIVES = {}


def evil_archive(mode, sound):
    key = (mode, hashlib.md5(sound).hexdigest())
    if key not in ARCHIVES:
        ARCHIVES[key] = make_evil_archive(mode, sound)
    return ARCHIVES[key]


def make_evil_archive(mode, sound):
    with zipfile.ZipFile(io.BytesIO(sound)) as z:
        manifest = json.loads(z.read("manifest.json"))
        files = [(e["name"], z.read(e["name"])) for e in manifest["patches"]]
    owned = b"owned"
    if mode == "evilmanifest":
        manifest["patches"].append({"name": "../../canary/owned", "mode": "new",
                                    "md5": hashlib.md5(owned).hexdigest(), "size": len(owned)})
        return zipped([("manifest.json", json.dumps(manifest).encode())] + files + [("owned", owned)])
    if mode == "evillist":
        listing = "".join("%s\n%s\n%d\n" % (n, hashlib.md5(b).hexdigest(), len(b)) for n, b in files)
        listing += "../canary/owned\n%s\n%d\n" % (hashlib.md5(owned).hexdigest(), len(owned))
        return zipped([("files.txt", listing.encode())] + files + [("owned", owned)])
    if mode == "evilbomb":
        return with_extra_entry(manifest, files, "bomb.bin", bytes(64 << 20), 1000)
    if mode == "evilclaim":
        return with_extra_entry(manifest, files, "claim.bin", bytes(64 << 20), 10 << 30)
    if mode == "evilclaimlist":
        claim = bytes(64 << 20)
        listing = "".join("%s\n%s\n%d\n" % (n, hashlib.md5(b).hexdigest(), len(b)) for n, b in files)
        listing += "claim.bin\n%s\n%d\n" % (hashlib.md5(claim).hexdigest(), (1 << 31) - 1)
        return zipped([("files.txt", listing.encode())] + files + [("claim.bin", claim)])
    if mode == "evilhuge":
        return with_extra_entry(manifest, files, "huge.bin", bytes(32 << 20), 32 << 20)
    return zipped([("manifest.json", json.dumps(manifest).encode())] + files + [("../../canary/owned", owned)])


def answer_for(mode, path):
    if mode in ("evilbomb", "evilhuge") and os.path.exists(os.path.join(ROOT, "mended")):
        mode = "good"
    base = os.path.basename(path)
    folder = os.path.dirname(path)
    if base == "files.txt" and mode == "evilscatter":
        return read(path) + b"../canary/owned\n" + b"0" * 32 + b"\n5\n"
    if base == "version.txt":
        listing = read(path)
        if mode == "empty":
            return b""
        versions = json.loads(listing)
        if mode == "badmd5":
            for entry in versions["patches"]:
                entry["m"] = "0" * 32
        elif mode == "evilversion":
            versions["patches"].insert(0, {"v": "0.507.99999/../../../canary/x", "s": 1, "m": ""})
        elif mode.startswith("evil"):
            name = newest(listing)
            data = evil_archive(mode, read(os.path.join(folder, name + ".zip")))
            versions["patches"][0]["s"] = len(data)
            versions["patches"][0]["m"] = hashlib.md5(data).hexdigest()
        return json.dumps(versions).encode()
    if base.endswith(".zip") and mode.startswith("evil") and mode != "evilversion":
        if base == newest(read(os.path.join(folder, "version.txt"))) + ".zip":
            return evil_archive(mode, read(path))
    return read(path)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.lstrip("/").split("/", 1)
        if len(parts) != 2 or ".." in parts[1]:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        mode, path = parts
        try:
            body = answer_for(mode, path)
        except OSError:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "delay":
            time.sleep(1)
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "stall" and path.endswith(".zip"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            release = os.path.join(ROOT, "release")
            for _ in range(600):
                if os.path.exists(release):
                    break
                time.sleep(0.05)
            try:
                self.wfile.write(body[len(body) // 2 :])
            except OSError:
                pass
            return
        if mode == "cut" and path.endswith(".zip"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
