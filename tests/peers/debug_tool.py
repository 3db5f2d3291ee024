#!/usr/bin/env python3
"""A developer's debug tool on loopback, written from the debug protocol, for the debug agent's tests.

Usage: debug_tool.py TOOL_FOLDER SCENARIO CLIENT_FOLDER. It prints its port, waits for the client to connect, plays the
scenario (which starts by moving the client into CLIENT_FOLDER) and prints one line per result, then "done"; it ends when its standard input closes.
Frames are big-endian: magic 9311 (int16), body length (int32), then header kind 16, cmd and serial
(int16 each) and the message's Protocol Buffers payload. The messages are compiled from the agent's own
description of them at start.

Scenarios:
  tree     uploads TOOL_FOLDER/src to the client's "up", lists it, moves it to "moved", asks the current
           folder, downloads "moved" back into TOOL_FOLDER/back, sends ExecScript and SetMonitorAIID for
           the scripts, and reports AI data
  hostile  a NUL in a path, a move onto an existing file, a request without its path and a payload that
           is not a message
"""
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading

MAGIC = 9311
PROTO_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "diagnostics",
                         "debugagent")


def load_messages():
    out = tempfile.mkdtemp(prefix="debug-tool-")
    subprocess.run(["protoc", "-I", PROTO_DIR, "--python_out=" + out, "DebugMessages.proto"], check=True)
    sys.path.insert(0, out)
    import DebugMessages_pb2
    return DebugMessages_pb2


pb = load_messages()
CMDS = {"ExecScript": 1, "ExecScriptResponse": 2, "FileSendBegin": 3, "FileSendResponse": 4,
        "FileSendData": 5, "FileSendEnd": 6, "Remove": 7, "Copy": 8, "Move": 9, "DirectoryCreate": 10,
        "DirectoryList": 11, "DirectoryListResponse": 12, "GetCurrentDirectory": 13,
        "GetCurrentDirectoryResponse": 14, "SetCurrentDirectory": 15, "Download": 16,
        "SaveAIBTreeData": 17, "SetMonitorAIID": 19}
BY_CMD = {cmd: getattr(pb, name) for name, cmd in CMDS.items()}


def read_exact(connection, count):
    data = bytearray()
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return bytes(data)


class Tool:
    def __init__(self, connection, folder):
        self.connection = connection
        self.folder = folder
        self.serial = 0
        self.handles = {}
        self.next_handle = 100
        self.ended = 0

    def send_raw(self, cmd, payload, serial=None):
        if serial is None:
            self.serial += 1
            serial = self.serial
        body = struct.pack(">hhh", 16, cmd, serial) + payload
        self.connection.sendall(struct.pack(">hi", MAGIC, len(body)) + body)

    def send(self, message, serial=None):
        self.send_raw(CMDS[type(message).__name__], message.SerializeToString(), serial)

    def receive(self):
        magic, length = struct.unpack(">hi", read_exact(self.connection, 6))
        assert magic == MAGIC
        body = read_exact(self.connection, length)
        kind, cmd, serial = struct.unpack(">hhh", body[:6])
        message = BY_CMD[cmd]()
        message.ParseFromString(body[6:])
        return cmd, serial, message

    def serve_transfer(self, cmd, serial, message):
        """Plays the writing end of a transfer the client started; true when it was one."""
        if cmd == 3:
            path = os.path.join(self.folder, message.remoteFilePath)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            handle = self.next_handle
            self.next_handle += 1
            self.handles[handle] = open(path, "wb")
            self.send(pb.FileSendResponse(handle=handle, info=message), serial)
        elif cmd == 5:
            self.handles[message.handle].write(message.data[:message.size])
        elif cmd == 6:
            self.handles.pop(message.handle).close()
            self.ended += 1
        else:
            return False
        return True

    def wait_for(self, wanted):
        while True:
            cmd, serial, message = self.receive()
            if not self.serve_transfer(cmd, serial, message) and cmd == wanted:
                return serial, message

    def upload_file(self, local, remote):
        self.send(pb.FileSendBegin(localFilePath=local, remoteFilePath=remote))
        _, response = self.wait_for(4)
        if response.handle == 0:
            return False
        with open(local, "rb") as source:
            while True:
                chunk = source.read(3000)
                if not chunk:
                    break
                self.send(pb.FileSendData(handle=response.handle, data=chunk, size=len(chunk)))
        self.send(pb.FileSendEnd(handle=response.handle))
        return True

    def listing(self, path):
        self.send(pb.DirectoryList(path=path))
        _, response = self.wait_for(12)
        return sorted(("d:" if item.isFolder else "f:") + item.path for item in response.files)

    def report(self, name, value):
        print(name, json.dumps(value), flush=True)

    def tree(self, client_folder):
        self.send(pb.SetCurrentDirectory(path=client_folder))
        source = os.path.join(self.folder, "src")
        files = []
        for root, _, names in os.walk(source):
            for name in names:
                files.append(os.path.relpath(os.path.join(root, name), source))
        for relative in sorted(files):
            self.upload_file(os.path.join(source, relative), "up/" + relative)
        self.report("listed", self.listing("up"))
        self.send(pb.Move(srcPath="up", dstPath="moved"))
        self.report("moved", self.listing("moved"))
        self.send(pb.GetCurrentDirectory())
        _, cwd = self.wait_for(14)
        self.report("cwd", cwd.path)
        self.send(pb.Download(remoteFilePath="moved", localFilePath="back"))
        while self.ended < len(files):
            cmd, serial, message = self.receive()
            self.serve_transfer(cmd, serial, message)
        self.report("downloaded", self.ended)
        self.send(pb.SaveAIBTreeData(aiID=7, bTreeNo=3, treeFileName="guard", activeNodeIDs=[4, -1]))
        self.send(pb.ExecScript(code="return 6 * 7"))
        _, result = self.wait_for(2)
        self.report("result", result.result)

    def hostile(self, client_folder):
        self.send(pb.SetCurrentDirectory(path=client_folder))
        self.send_raw(7, pb.Remove(path="keep.txt\0.tmp").SerializeToString())
        self.send(pb.Move(srcPath="a.txt", dstPath="keep.txt"))
        self.send(pb.Remove())
        self.send_raw(9, b"\x0a\xff\x01")
        self.report("names", self.listing(""))


def main():
    folder, scenario, client_folder = sys.argv[1], sys.argv[2], sys.argv[3]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)

    def play():
        connection, _ = listener.accept()
        tool = Tool(connection, folder)
        try:
            getattr(tool, scenario)(client_folder)
        except EOFError:
            print("closed", flush=True)
            return
        print("done", flush=True)
        threading.Event().wait()

    threading.Thread(target=play, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
