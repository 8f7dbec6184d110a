#!/usr/bin/env python3
"""Checks the folders of src/ against their layer order, from the #include lines.

A folder may include itself and the folders below it in LAYERS (listed from the bottom up); an
include of a folder above it is reported, and so is every cycle between folders. Prints the
folder graph with --graph. Exits 1 on any finding."""
import os
import re
import sys

# From the bottom up: the engine, the shared records, the pictures and sounds made in code, object
# pooling, the save, settings/sound/scene loading, the screen kit, then the game's own flows, the
# designer tool's steps, the scene data and the programs.
LAYERS = ["engine", "core", "art", "kit", "persistence", "services", "ui", "progression", "gameplay", "boot",
          "economy", "authoring", "scenes", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')


def rank(folder):
    return LAYERS.index(folder)


def folder_graph(src):
    edges = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for dirpath, _, files in os.walk(path):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                with open(file, encoding="utf-8") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if match and match.group(1) != folder and os.path.isdir(os.path.join(src, match.group(1))):
                            edges.setdefault((folder, match.group(1)), []).append(f"{os.path.relpath(file, src)}:{number}")
    return edges


def cycles(edges):
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node)
    return found


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = os.path.join(root, "src")
    edges = folder_graph(src)
    problems = []
    for folder in sorted({a for a, _ in edges} | {b for _, b in edges}):
        if folder not in LAYERS:
            problems.append(f"src/{folder}/ has no place in the layer list of scripts/check-layers.py")
    if problems:
        print("\n".join(problems))
        return 1
    for (a, b), where in sorted(edges.items()):
        if rank(b) > rank(a):
            problems.append(f"upward include: {a}/ includes {b}/ ({len(where)}x, first at src/{where[0]})")
    for cycle in cycles(edges):
        problems.append("cycle: " + " -> ".join(f"{f}/" for f in cycle))
    if "--graph" in sys.argv:
        for (a, b), where in sorted(edges.items()):
            print(f"{a}/ -> {b}/  ({len(where)})")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"layers: {len(edges)} folder dependencies, none upward, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
