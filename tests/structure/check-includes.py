#!/usr/bin/env python3
"""Dependencies point one way: app -> windows and pages -> ui widgets and game
rules -> settings, clock and db. Fails, naming the file, when a folder below
app/ includes a header of app/, when db/ or base/ reach up, or when two source
units include each other in a ring."""
import os
import re
import sys

src = sys.argv[1]
include = re.compile(r'#include "([a-z]+)/(\w+)\.h"')
# What each folder may not include.
forbidden = {
    "base": {"db", "calc", "knowledge", "exam", "simulator", "feedback", "ui", "app"},
    "db": {"calc", "knowledge", "exam", "simulator", "feedback", "ui", "app"},
    "calc": {"app"}, "knowledge": {"app", "exam"}, "exam": {"app"}, "simulator": {"app"}, "feedback": {"app"},
    "ui": {"app"},
}

problems = []
graph = {}
for folder, _, files in os.walk(src):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, src)
        unit = os.path.splitext(rel)[0]
        owner = rel.split(os.sep)[0]
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line.strip())
                if not m:
                    continue
                target = f"{m.group(1)}/{m.group(2)}"
                if m.group(1) in forbidden.get(owner, ()):
                    problems.append(f"{rel}:{number}: {owner}/ may not include {target}.h")
                if target != unit:
                    graph.setdefault(unit, set()).add(target)

# Rings of units (a header and its source file count as one unit).
state, path = {}, []
def visit(unit):
    state[unit] = "open"
    path.append(unit)
    for nxt in sorted(graph.get(unit, ())):
        if state.get(nxt) == "open":
            problems.append("include ring: " + " -> ".join(path[path.index(nxt):] + [nxt]))
        elif nxt not in state:
            visit(nxt)
    path.pop()
    state[unit] = "done"

for unit in sorted(graph):
    if unit not in state:
        visit(unit)

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
