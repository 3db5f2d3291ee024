#!/usr/bin/env python3
"""Prints one table of the benchmark targets from the JSON the benchmark programs wrote in this run.

usage: bench_table.py TARGETS RESULTS_DIR [--only-run]

TARGETS is bench/targets.json; RESULTS_DIR holds one NAME.json for each bench_NAME program run
(--benchmark_out_format=json). Every figure comes from those files; a row whose benchmarks did not run,
or stopped with an error, says so. --only-run leaves out rows whose benchmarks were not run at all.
"""

import json
import math
import pathlib
import re
import sys

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# What the library appends to a benchmark's name for its run settings ("Remerge/iterations:3").
RUN_SETTINGS = re.compile(r"/(iterations|repeats|min_time|threads):[^/]+|/(real_time|process_time|manual_time)")


class Missing(Exception):
    """A reference whose benchmark did not run (or failed), with the reason shown in the table."""


def load_results(folder):
    """{program: {benchmark name: run}} of every results file that parses."""
    results = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            text = path.read_text()
            # The library leaves the file empty when the filter matched none of the program's benchmarks.
            document = json.loads(text) if text.strip() else {}
        except (OSError, ValueError):
            results[path.stem] = None  # the program stopped before finishing its file
            continue
        runs = {}
        for run in document.get("benchmarks", []):
            if run.get("run_type", "iteration") == "iteration":
                runs[RUN_SETTINGS.sub("", run["name"])] = run
        results[path.stem] = runs
    return results


def resolve(reference, results):
    """The number a reference names: a benchmark's wall seconds per iteration, or one of its counters."""
    program, _, rest = reference.partition("/")
    name, _, counter = rest.partition("#")
    if program not in results:
        raise Missing("not run")
    if results[program] is None:
        raise Missing(f"bench_{program} failed")
    run = results[program].get(name)
    if run is None:
        raise Missing("not run")
    if run.get("error_occurred"):
        raise Missing("failed: " + run.get("error_message", "error"))
    if counter:
        if counter not in run:
            raise Missing(f"no {counter}")
        units = [word for word in counter.split("_") if word in SECONDS or word == "MB"]
        return float(run[counter]), units[0] if units else None
    return float(run["real_time"]) * SECONDS[run["time_unit"]], "s"


def readable(value, unit):
    """A side of a comparison: times in a fitting unit, counters in the unit their name ends in."""
    if unit in SECONDS:
        value, unit = value * SECONDS[unit], "s"
    if unit == "s":
        for name, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
            if abs(value) >= scale:
                return f"{value / scale:.3g} {name}"
        return f"{value / 1e-9:.3g} ns"
    if unit == "MB":
        return f"{value:.4g} MB"
    return f"{value:,.0f}" if abs(value) >= 1000 else f"{value:.4g}"


def figure(row, results):
    """(value or None, figure text, sides text) of a row."""
    scale = row.get("scale", 1.0)
    unit = row["unit"]
    if "split" in row:
        values = [resolve(reference, results)[0] for reference in row["split"]]
        names = [reference.rpartition("#")[2].removesuffix("_pct") for reference in row["split"]]
        return None, ", ".join(f"{n} {v:.0f} {unit}" for n, v in zip(names, values)), ""
    if "value" in row:
        value = resolve(row["value"], results)[0] * scale
        sides = ""
        if "sides" in row:
            (a, a_unit), (b, b_unit) = (resolve(reference, results) for reference in row["sides"])
            sides = f"{readable(a, a_unit)} vs {readable(b, b_unit)}"
        return value, shown(value, unit), sides
    kind = next(kind for kind in ("over", "rate", "minus") if kind in row)
    (a, a_unit), (b, b_unit) = (resolve(reference, results) for reference in row[kind])
    sides = f"{readable(a, a_unit)} vs {readable(b, b_unit)}"
    if kind == "minus":
        value = (a - b) * scale
    else:
        if kind == "rate":
            a, b = b, a  # a rate is the baseline's time over ours
        if b == 0:
            raise Missing("baseline of zero")
        value = a / b * scale
    return value, shown(value, unit, signed=kind == "minus"), sides


def shown(value, unit, signed=False):
    if unit == "x":
        return f"{value:.2f}x"
    if unit == "count":
        return f"{value:.3g}" if value != int(value) else f"{int(value)}"
    digits = 2 if unit == "MB" else 1
    return f"{value:+.{digits}f} {unit}" if signed else f"{value:.{digits}f} {unit}"


def target_text(row):
    if row["unit"] == "count" and row.get("at_most") == 0:
        return "0"
    if "at_most" in row:
        return "≤ " + shown(row["at_most"], row["unit"])
    if "at_least" in row:
        return "≥ " + shown(row["at_least"], row["unit"])
    return "reported"


def verdict(row, value):
    if value is None:
        return "yes"
    if math.isnan(value):
        return "MISS"
    if "at_most" in row:
        return "yes" if value <= row["at_most"] else "MISS"
    if "at_least" in row:
        return "yes" if value >= row["at_least"] else "MISS"
    return "yes"  # a figure that is only reported


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rows = json.loads(pathlib.Path(argv[1]).read_text())["targets"]
    results = load_results(argv[2])
    only_run = "--only-run" in argv[3:]
    table = []
    for row in rows:
        try:
            value, text, sides = figure(row, results)
            met = verdict(row, value)
        except Missing as missing:
            if only_run and str(missing) == "not run":
                continue
            text, sides, met = "—", "", str(missing)
        table.append((row["what"], text, sides, target_text(row), met))
    header = ("Measured", "Figure", "Ours vs baseline", "Target", "Met")
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for line in table:
        print("| " + " | ".join(cell.replace("|", "\\|") for cell in line) + " |")
    met = sum(1 for line in table if line[4] == "yes")
    unmeasured = sum(1 for line in table if line[4] == "not run")
    missed = len(table) - met - unmeasured
    print(f"\n{met} of {len(table)} targets met, {missed} missed or failed, {unmeasured} not run.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
