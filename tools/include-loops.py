#!/usr/bin/env python3
"""Lists include loops among the program's classes and includes that go up the layers.

A class is a header with its source (foo.h and foo.cpp are one node). Exit status 1 when a loop
holds more than three classes or a lower folder includes a file of src/Widgets."""
import os
import re
import sys

LOWER = ("config", "media", "convert", "engine", "platform", "cli")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def classes(src):
    nodes = {}
    for folder, _, files in os.walk(src):
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            rel = os.path.relpath(os.path.join(folder, name), src)
            nodes.setdefault(os.path.join(os.path.dirname(rel), stem), []).append(rel)
    return nodes


def edges(src, nodes):
    graph = {node: set() for node in nodes}
    upward = []
    for node, files in nodes.items():
        for rel in files:
            with open(os.path.join(src, rel), encoding="utf-8") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target = os.path.splitext(included)[0]
                if target not in nodes:
                    local = os.path.join(os.path.dirname(node), target)
                    if local not in nodes:
                        continue
                    target = local
                if target != node:
                    graph[node].add(target)
                if rel.split(os.sep)[0] in LOWER and target.startswith("Widgets/"):
                    upward.append((rel, included))
    return graph, upward


def loops(graph):
    """Tarjan's strongly connected components, iteratively."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    nodes = classes(src)
    graph, upward = edges(src, nodes)
    failed = False
    for component in sorted(loops(graph), key=len, reverse=True):
        big = len(component) > 3
        failed |= big
        print(f"{'loop' if big else 'small loop'} of {len(component)}: {' '.join(component)}")
    for rel, included in upward:
        failed = True
        print(f"{rel} includes {included}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
