#!/usr/bin/env python3
"""Kills the player at file-changing system calls of a first start, an update, a start-up merge and a
repair, and fills the disk at each write, then restarts it: every restart must boot content that is
wholly old or wholly new and clear what killed settings saves left, and the start after that must run
the current content.

Each game version changes two scripts, and Main prints both numbers ("content 2/2"), so mixed content
shows as two different numbers. strace injects the faults; a point is the k-th call of one system call in
whichever thread makes it first. Serves the patches from an nginx on loopback that the sweep starts.

  kill_sweep.py --player P --pack Q --sample-dir samples/minimal [--points N] [--work DIR] [--timeout S]

--points N spreads N points over each scenario instead of trying every call. A run ends when a message box
shows (nobody will answer it) or after --timeout seconds (120), the player with its tracer. Exits 1 on a
violation.
"""
import argparse
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

CHANGING = ["openat", "write", "pwrite64", "writev", "rename", "renameat", "renameat2", "unlink", "unlinkat",
            "mkdir", "mkdirat", "rmdir", "ftruncate", "fsync", "fdatasync"]
WRITES = ["write", "pwrite64", "writev"]
CONTENT = re.compile(r"running content (\d+)/(\d+)")


def group_alive(group):
    """Whether a process of the group still runs (a zombie waiting for its reaper does not)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            return True
    return False


def run_watched(command, env, timeout):
    """Runs the command in a process group of its own and ends the whole group, a traced player with its
    tracer, when a message box shows or the time-out passes; returns once none of the group runs, so that
    no player of one run writes into the data folder of the next. (exit code, output, timed out)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               start_new_session=True)
    expired = threading.Event()

    def end():
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def expire():
        expired.set()
        end()

    timer = threading.Timer(timeout, expire)
    timer.start()
    lines = []
    try:
        for line in process.stdout:
            lines.append(line)
            if b"MessageBox: " in line:
                end()
    finally:
        timer.cancel()
        end()  # whatever the run left in its group goes too
        process.wait()
        deadline = time.monotonic() + 30
        while group_alive(process.pid):  # a killed tracee dies a moment after its tracer
            if time.monotonic() > deadline:
                raise RuntimeError("a killed run does not end: " + " ".join(command))
            end()
            time.sleep(0.01)
    return process.returncode, b"".join(lines).decode("utf-8", "replace"), expired.is_set()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Sweep:
    def __init__(self, args):
        self.args = args
        self.work = args.work or tempfile.mkdtemp(prefix="kill-sweep-")
        os.makedirs(self.work, exist_ok=True)
        os.chmod(self.work, 0o755)  # nginx's workers read the served folder as another user
        self.www = os.path.join(self.work, "www")
        self.port = free_port()
        self.failures = []
        self.points = 0

    # ---- the games and the server

    def pack(self, n):
        source = os.path.join(self.work, "source%d" % n)
        shutil.copytree(self.args.sample_dir, source)
        with open(os.path.join(source, "game-config.cfg"), "w") as f:
            json.dump({"enableHostHotUpdate": True, "servers": [
                {"name": "en", "channels": "zv_release",
                 "patchURL": "http://127.0.0.1:%d/{1}/AssetBundles/{2}" % self.port}]}, f)
        with open(os.path.join(source, "scripts", "Other.lua"), "w") as f:
            f.write("return {value = %d}\n" % n)
        with open(os.path.join(source, "scripts", "Main.lua"), "w") as f:
            f.write("function Main()\n  print('running content %d/' .. require('Other').value)\n"
                    "  Engine.Application.Quit()\nend\n" % n)
        package = os.path.join(self.work, "package%d" % n)
        subprocess.run([self.args.pack, "build", source, package], check=True, stdout=subprocess.DEVNULL)
        return package

    def start_server(self):
        os.makedirs(os.path.join(self.work, "nginx", "tmp"), exist_ok=True)
        os.makedirs(self.www, exist_ok=True)
        n = os.path.join(self.work, "nginx")
        conf = os.path.join(n, "nginx.conf")
        with open(conf, "w") as f:
            f.write("daemon off;\nworker_processes 1;\npid %s/nginx.pid;\nerror_log %s/error.log;\n"
                    "events { worker_connections 64; }\nhttp {\n access_log off;\n"
                    " client_body_temp_path %s/tmp; proxy_temp_path %s/tmp; fastcgi_temp_path %s/tmp;\n"
                    " uwsgi_temp_path %s/tmp; scgi_temp_path %s/tmp;\n"
                    " server { listen 127.0.0.1:%d; root %s; }\n}\n" % ((n,) * 7 + (self.port, self.www)))
        self.nginx = subprocess.Popen(["nginx", "-c", conf, "-p", n], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.1).close()
                return
            except OSError:
                time.sleep(0.02)
        raise RuntimeError("nginx did not start")

    def publish(self, old, new, version):
        subprocess.run([self.args.pack, "patch", old, new, self.www, "--version", version], check=True,
                       stdout=subprocess.DEVNULL)

    # ---- runs

    def play(self, data, prefix=()):
        command = list(prefix) + [self.args.player, self.package1, "--headless", "--frames", "50000000",
                                  "--data", data]
        env = dict(os.environ)
        if prefix:
            # A sanitized player's leak check stops its threads with ptrace at exit, which cannot be done
            # under strace: the check fails with a fatal error of its own, so traced runs go without it.
            env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        code, output, expired = run_watched(command, env, self.args.timeout)
        if expired:
            return -1, output + "\n(timed out)"
        # A killed or starved player must still be sound: a sanitized one's report fails the sweep.
        if "Sanitizer" in output:
            self.failures.append("a sanitizer reported in %s\n%s" % (" ".join(command), output[-3000:]))
        return code, output

    def traced(self, data, trace):
        return self.play(data, ["strace", "-f", "-qq", "-o", trace, "-e", "trace=" + ",".join(CHANGING)])

    def injected(self, data, call, k, fault):
        return self.play(data, ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call,
                                "-e", "inject=%s:%s:when=%d" % (call, fault, k)])

    def copy_state(self, state, name):
        target = os.path.join(self.work, name)
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(state, target, symlinks=True)
        return target

    # ---- the check

    def contents(self, output):
        return [(int(a), int(b)) for a, b in CONTENT.findall(output)]

    def check(self, scenario, label, data, old, new):
        """After a faulted run: a restart boots wholly old or wholly new content and leaves no temporary file of
        the settings store, and the next start runs the new content."""
        self.points += 1
        _, restart = self.play(data)
        seen = self.contents(restart)
        bad = [c for c in seen if c[0] != c[1] or c[0] not in (old, new)]
        if bad or not seen:
            self.failures.append("%s %s: restart ran %s\n%s" % (scenario, label, seen, restart[-3000:]))
            return
        config = os.path.join(data, "config")
        leftovers = [n for n in (os.listdir(config) if os.path.isdir(config) else []) if ".tmp." in n]
        if leftovers:
            self.failures.append("%s %s: the restart left the settings store's temporary files %s"
                                 % (scenario, label, leftovers))
        _, final = self.play(data)
        if self.contents(final) != [(new, new)]:
            self.failures.append("%s %s: the start after the restart ran %s\n%s"
                                 % (scenario, label, self.contents(final), final[-3000:]))

    def plan(self, trace):
        """(call, k) for every call of the changing set, k counted per thread as strace counts."""
        counts = {}
        for line in open(trace, errors="replace"):
            m = re.match(r"(\d+)\s+(\w+)\(", line)
            if m and m.group(2) in CHANGING:
                key = (m.group(1), m.group(2))
                counts[key] = counts.get(key, 0) + 1
        most = {}
        for (_, call), n in counts.items():
            most[call] = max(most.get(call, 0), n)
        points = [(call, k) for call in sorted(most) for k in range(1, most[call] + 1)]
        if self.args.points and len(points) > self.args.points:
            step = len(points) / self.args.points
            points = [points[int(i * step)] for i in range(self.args.points)]
        return points

    def scenario(self, name, state, old, new):
        trace = os.path.join(self.work, name + ".trace")
        probe = self.copy_state(state, "probe")
        self.traced(probe, trace)
        points = self.plan(trace)
        for call, k in points:
            data = self.copy_state(state, "run")
            self.injected(data, call, k, "signal=KILL")
            self.check(name, "kill at %s #%d" % (call, k), data, old, new)
        for call, k in [p for p in points if p[0] in WRITES]:
            data = self.copy_state(state, "run")
            self.injected(data, call, k, "error=ENOSPC")
            self.check(name, "full disk at %s #%d" % (call, k), data, old, new)
        print("%s: %d points" % (name, len(points)), flush=True)

    # ---- the states each scenario starts from

    def run(self):
        self.start_server()
        try:
            self.package1 = self.pack(1)
            package2 = self.pack(2)
            empty = os.path.join(self.work, "empty")
            os.makedirs(empty, exist_ok=True)
            self.scenario("first start", empty, 1, 1)

            at1 = os.path.join(self.work, "at1")
            os.makedirs(at1, exist_ok=True)
            code, output = self.play(at1)
            if self.contents(output) != [(1, 1)]:
                raise RuntimeError("the player does not start:\n" + output[-3000:])
            self.publish(self.package1, package2, "0.507.14779")
            self.scenario("update", at1, 1, 2)

            sealed = self.sealed_state(at1)
            if sealed:
                self.scenario("merge", sealed, 1, 2)
            else:
                self.failures.append("merge: no start-up merge could be set up")

            at2 = self.copy_state(at1, "at2")
            self.play(at2)
            victim = next((os.path.join(d, f) for d, _, fs in os.walk(os.path.join(at2, "AssetBundles"))
                           for f in sorted(fs) if f.endswith(".qv")), None)
            if victim is None:
                raise RuntimeError("the player did not update; is it runnable?")
            with open(victim, "r+b") as f:
                byte = f.read(1)
                f.seek(0)
                f.write(bytes([byte[0] ^ 0x5A]))
            self.scenario("repair", at2, 1, 2)
        finally:
            self.nginx.send_signal(signal.SIGTERM)
            self.nginx.wait()
        print("%d points, %d violations" % (self.points, len(self.failures)))
        for failure in self.failures:
            print("VIOLATION " + failure)
        if not self.args.work and not self.failures:
            shutil.rmtree(self.work, ignore_errors=True)
        return 1 if self.failures else 0

    def sealed_state(self, at1):
        """A data folder whose update was killed after the staging folder was sealed."""
        for k in range(1, 64):
            data = self.copy_state(at1, "sealed")
            self.injected(data, "rename", k, "signal=KILL")
            staging = os.path.join(data, "_updating")
            if os.path.exists(os.path.join(staging, "waiting-patch.txt")):
                return data
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--sample-dir", required=True)
    parser.add_argument("--points", type=int, default=0)
    parser.add_argument("--work")
    parser.add_argument("--timeout", type=float, default=120)
    return Sweep(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
