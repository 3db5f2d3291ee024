#!/usr/bin/env python3
"""Soaks a game: plays it off screen for many frames while a driver script reconnects, reloads the scene
and reboots the runtime on a schedule, samples the process's resident memory, and says whether memory
stayed flat. Exits non-zero when the run failed or memory grew."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LINE = re.compile(r"Soak: (\w+) frame (\d+) starts (\d+) reboots (\d+) scenes (\d+) reconnects (\d+) lua (\d+)")


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def install_driver(sample, source, args):
    if source.exists():
        shutil.rmtree(source)
    shutil.copytree(sample, source)
    scripts = source / "scripts"
    (scripts / "Main.lua").rename(scripts / "GameMain.lua")
    schedule = (f"SOAK_REBOOT_EVERY = {args.reboot_every}\nSOAK_SCENE_EVERY = {args.scene_every}\n"
                f"SOAK_RECONNECT_EVERY = {args.reconnect_every}\n")
    driver = (ROOT / "tests" / "soak" / "SoakDriver.lua").read_text()
    (scripts / "Main.lua").write_text(schedule + driver)


def script_errors(log_path):
    """The lines of the log that report a script error, an uncaught exception or a sanitizer finding."""
    pattern = re.compile(r"\[lua\]\[Error\]|LuaException: |^Exception: |runtime error:|ERROR: \w+Sanitizer|"
                         r"WARNING: ThreadSanitizer")
    with open(log_path, errors="replace") as log:
        return [line.strip() for line in log if pattern.search(line)]


def growth(points):
    """The least-squares rise over the points' span, in their own unit."""
    if len(points) < 2:
        return 0.0
    xs = range(len(points))
    mx, my = statistics.fmean(xs), statistics.fmean(points)
    den = sum((x - mx) ** 2 for x in xs)
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, points)) / den
    return slope * (len(points) - 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=str(ROOT / "build"), help="the build folder with bin/")
    parser.add_argument("--sample", default=str(ROOT / "samples" / "meadow"))
    parser.add_argument("--work", default="/tmp/quillon-soak")
    parser.add_argument("--frames", type=int, default=100000)
    parser.add_argument("--reboot-every", type=int, default=1000)
    parser.add_argument("--scene-every", type=int, default=500)
    parser.add_argument("--reconnect-every", type=int, default=250)
    parser.add_argument("--fixed-delta", default="0.033")
    parser.add_argument("--max-growth-mb", type=float, default=4.0,
                        help="the most the resident memory may rise over the run after warming up")
    parser.add_argument("--sanitized", action="store_true",
                        help="the build is sanitized: report memory but do not judge it, since the sanitizer's "
                             "allocator holds freed blocks back and grows by its own rules")
    args = parser.parse_args()

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    bin_dir = Path(args.build) / "bin"
    install_driver(Path(args.sample), work / "source", args)
    subprocess.run([str(bin_dir / "quillon-pack"), "build", str(work / "source"), str(work / "package")],
                   check=True, stdout=subprocess.DEVNULL)
    data = work / "data"
    if data.exists():
        shutil.rmtree(data)

    env = dict(os.environ)
    # A sanitized player stops at its first report; the graphics driver's own leaks are not ours to name.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    env.setdefault("TSAN_OPTIONS", "halt_on_error=1")
    command = [str(bin_dir / "quillon-player"), str(work / "package"), "--headless", "--frames",
               str(args.frames), "--fixed-delta", args.fixed_delta, "--data", str(data)]
    started = time.monotonic()
    player = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", env=env)
    samples = []  # (seconds, resident KB)
    milestones = []  # (seconds, what, frame, reboots, lua KB)
    log_path = work / "player.log"

    def read_output():
        with open(log_path, "w") as log:
            for line in player.stdout:
                log.write(line)
                match = LINE.search(line)
                if match:
                    milestones.append((time.monotonic() - started, match[1], int(match[2]), int(match[4]),
                                       int(match[7])))

    reader = threading.Thread(target=read_output)
    reader.start()
    while player.poll() is None:
        kb = rss_kb(player.pid)
        if kb is not None:
            samples.append((time.monotonic() - started, kb))
        time.sleep(0.2)
    reader.join()
    seconds = time.monotonic() - started

    def resident_at(moment):
        before = [kb for at, kb in samples if at <= moment]
        return before[-1] if before else None

    reboots = [m for m in milestones if m[1] == "reboot"]
    resident = [kb for kb in (resident_at(m[0]) for m in reboots) if kb is not None]
    lua = [m[4] for m in reboots]
    warm = len(resident) // 5  # the first fifth fills caches and pools
    rise_mb = growth(resident[warm:]) / 1024
    lua_rise_kb = growth(lua[warm:])
    ended = any(m[1] == "end" for m in milestones)

    print(f"soak: {args.frames} frames in {seconds:.0f} s, exit code {player.returncode}")
    print(f"soak: {len(reboots)} reboots, {reboots[-1][3] + 1 if reboots else 0} counted by the game")
    if resident:
        print(f"soak: resident memory {resident[0] / 1024:.1f} MB at the first reboot, "
              f"{resident[warm] / 1024:.1f} MB after warming up, {resident[-1] / 1024:.1f} MB at the last; "
              f"peak {max(kb for _, kb in samples) / 1024:.1f} MB; fitted rise {rise_mb:+.2f} MB")
    if lua:
        print(f"soak: Lua heap {lua[0]} KB at the first reboot, {lua[-1]} KB at the last; "
              f"fitted rise {lua_rise_kb:+.0f} KB")
    print(f"soak: the player's output is in {log_path}")

    failures = []
    if player.returncode != 0:
        failures.append(f"the player exited with {player.returncode}")
    if not ended:
        failures.append("the game never reported its end")
    expected = args.frames // args.reboot_every
    if len(reboots) < expected * 9 // 10:
        failures.append(f"{len(reboots)} reboots where about {expected} were due")
    errors = script_errors(log_path)
    if errors:
        failures.append(f"{len(errors)} script errors or exceptions, the first: {errors[0]}")
    if args.sanitized:
        print("soak: memory is not judged in a sanitized build; the plain build's soak judges it")
    elif len(resident) < 10:
        print("soak: too few reboots to judge memory")
    else:
        if rise_mb > args.max_growth_mb:
            failures.append(f"resident memory rose {rise_mb:.2f} MB over the run")
        if lua_rise_kb > 512:
            failures.append(f"the Lua heap rose {lua_rise_kb:.0f} KB over the run")
    for failure in failures:
        print(f"soak: FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
