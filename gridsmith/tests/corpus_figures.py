#!/usr/bin/env python3
"""The grid report of every published puzzle of the corpus, worked out here
from its solved grid (.SOL: letters, '.' for a block) alone, against what
`gridsmith check --json` says of its data file.

    corpus_figures.py GRIDSMITH CORPUS_DIR

Exit 77 (skipped) when the corpus is absent."""
import glob
import json
import os
import subprocess
import sys


def read_solution(path):
    with open(path) as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def runs(rows):
    """Every maximal run of 2+ letter cells: (direction, cells)."""
    height, width = len(rows), len(rows[0])
    found = []
    lines = [("across", [(c, r) for c in range(width)]) for r in range(height)]
    lines += [("down", [(c, r) for r in range(height)]) for c in range(width)]
    for direction, line in lines:
        run = []
        for c, r in line:
            if rows[r][c] != ".":
                run.append((c, r))
            else:
                if len(run) >= 2:
                    found.append((direction, run))
                run = []
        if len(run) >= 2:
            found.append((direction, run))
    return found


def figures(rows):
    height, width = len(rows), len(rows[0])
    lights = runs(rows)
    across_cells = {cell for d, run in lights if d == "across" for cell in run}
    down_cells = {cell for d, run in lights if d == "down" for cell in run}
    letters = {(c, r) for r in range(height) for c in range(width) if rows[r][c] != "."}
    checked = letters & across_cells & down_cells
    longest = 0
    for _, run in lights:
        streak = 0
        for cell in run:
            streak = 0 if cell in checked else streak + 1
            longest = max(longest, streak)
    lengths = {}
    for _, run in lights:
        lengths[str(len(run))] = lengths.get(str(len(run)), 0) + 1
    block = lambda c, r: rows[r][c] == "."
    maps = [("rotational-180", lambda c, r: (width - 1 - c, height - 1 - r), False),
            ("rotational-90", lambda c, r: (width - 1 - r, c), True),
            ("left-right", lambda c, r: (width - 1 - c, r), False),
            ("up-down", lambda c, r: (c, height - 1 - r), False),
            ("diagonal", lambda c, r: (r, c), True),
            ("anti-diagonal", lambda c, r: (width - 1 - r, height - 1 - c), True)]
    symmetry = [name for name, image, square in maps
                if (not square or width == height)
                and all(block(c, r) == block(*image(c, r)) for r in range(height) for c in range(width))]
    # Regions: flood fill over the letter cells.
    seen, regions = set(), 0
    for start in sorted(letters):
        if start in seen:
            continue
        regions += 1
        todo = [start]
        seen.add(start)
        while todo:
            c, r = todo.pop()
            for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                if n in letters and n not in seen:
                    seen.add(n)
                    todo.append(n)
    total_length = sum(len(run) for _, run in lights)
    return {
        "width": width, "height": height,
        "lights": {"total": len(lights),
                   "across": sum(1 for d, _ in lights if d == "across"),
                   "down": sum(1 for d, _ in lights if d == "down"),
                   "lengths": lengths,
                   "mean_length": round(total_length / len(lights), 1)},
        "cells": {"total": width * height, "letters": len(letters), "blocks": width * height - len(letters),
                  "checked": len(checked), "unchecked": len(letters) - len(checked),
                  "unfilled": 0},
        "longest_unchecked_run": longest,
        "symmetry": symmetry,
        "regions": regions,
    }, lights, checked


def british_breaks(lights, checked):
    """How many warnings the British house rules give: per light, a short one,
    two unchecked cells in a row, more than half unchecked (rounded up)."""
    count = 0
    for _, run in lights:
        unchecked = [cell not in checked for cell in run]
        count += len(run) < 3
        count += any(a and b for a, b in zip(unchecked, unchecked[1:]))
        count += sum(unchecked) > (len(run) + 1) // 2
    return count


def main():
    gridsmith, corpus = sys.argv[1], sys.argv[2]
    puzzles = sorted(glob.glob(os.path.join(corpus, "*.GRD")))
    if not puzzles:
        print(f"corpus not found at {corpus}: skipped")
        return 77
    failures = 0
    kinds = {"american": 0, "british": 0}
    for grd in puzzles:
        name = os.path.basename(grd)
        rows = read_solution(grd[:-4] + ".SOL")
        expected, lights, checked = figures(rows)
        done = subprocess.run([gridsmith, "check", "--json", grd], capture_output=True, text=True)
        if done.returncode != 0:
            print(f"FAILED {name}: status {done.returncode}: {done.stdout[-300:]} {done.stderr[-300:]}")
            failures += 1
            continue
        report = json.loads(done.stdout)
        for key, value in expected.items():
            if report[key] != value:
                print(f"FAILED {name}: {key} is {report[key]}, the solved grid gives {value}")
                failures += 1
        if report["errors"] or report["warnings"] or report["phantoms"]:
            print(f"FAILED {name}: faults reported: {report['errors'][:2]} {report['warnings'][:2]}")
            failures += 1
        # The house rules: American grids (every cell checked, half-turn
        # symmetry) break none of theirs; British ones as many as worked out here.
        american = expected["cells"]["unchecked"] == 0 and "rotational-180" in expected["symmetry"]
        rules = "american" if american else "british"
        kinds[rules] += 1
        done = subprocess.run([gridsmith, "check", "--json", "--rules=" + rules, grd], capture_output=True, text=True)
        warnings = json.loads(done.stdout)["warnings"]
        want = 0 if american else british_breaks(lights, checked)
        if len(warnings) != want or done.returncode != 0:
            print(f"FAILED {name}: {len(warnings)} {rules} house-rule warnings, expected {want}: {warnings[:2]}")
            failures += 1
    print(f"{len(puzzles)} puzzles compared ({kinds['american']} American, {kinds['british']} British)")
    if not kinds["american"] or not kinds["british"]:
        print("FAILED: the corpus should hold both kinds")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
