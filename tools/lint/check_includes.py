#!/usr/bin/env python3
"""Checks that includes under src/ point only downwards through the layers."""
import pathlib
import re
import sys

# Highest first; a folder may include itself and anything after it.
LAYERS = ["app", "scripting", "diagnostics", "update", "environment", "gameplay", "scene", "audio", "ui",
          "net", "runtime", "content", "data", "core", "platform", "base"]
# Within platform/, the layers it wraps; same rule.
PLATFORM = ["desktop", "tween", "voice", "services", "android", "engine", "corvane", "kcp", "lua"]  # as src/platform/CMakeLists.txt, reversed

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rank(order, name):
    return order.index(name) if name in order else None


def check(root):
    faults = []
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(root).parts
        here = parts[0]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1).split("/")
            if rank(LAYERS, target[0]) is None:
                continue
            if rank(LAYERS, target[0]) < rank(LAYERS, here):
                faults.append(f"{path}:{number}: {here}/ includes the higher {target[0]}/")
            elif here == target[0] == "platform" and len(parts) > 2 and len(target) > 2:
                mine, theirs = rank(PLATFORM, parts[1]), rank(PLATFORM, target[1])
                if mine is not None and theirs is not None and theirs < mine:
                    faults.append(f"{path}:{number}: platform/{parts[1]} includes the higher platform/{target[1]}")
    return faults


if __name__ == "__main__":
    found = check(sys.argv[1] if len(sys.argv) > 1 else "src")
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)
