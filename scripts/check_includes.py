#!/usr/bin/env python3
"""Finds include circles in the project's code.

Every quoted #include in app/, toolkit/, bench/, examples/, include/ and
tests/ is resolved from the project root (then from the including file's
folder).  A module is a header and the source of the same name (x.h and
x.cpp), so that "a.cpp includes b.h, b.cpp includes a.h" counts as the
circle it is.  Two levels are checked:
  modules  a module that reaches itself through the includes;
  folders  a folder whose modules reach a module of another folder that
           reaches back (a tests/ folder counts as a folder of its own).
Each circle is printed with the includes that close it, and the exit status
is 1 when there is any circle besides the allowed ones.

  check_includes.py [--root DIR] [--allow a,b ...]

--allow names one known circle by its modules (paths from the root without
extension, comma-separated); it is reported but not counted, and an allowed
circle that is no longer there is an error too, so that the exception goes
with the circle.
"""

import argparse
import os
import re
import sys

SOURCE_FOLDERS = ("app", "toolkit", "bench", "examples", "include", "tests")
EXTENSIONS = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def source_files(root):
    for folder in SOURCE_FOLDERS:
        for base, folders, files in os.walk(os.path.join(root, folder)):
            folders.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def resolve(root, including, target):
    for candidate in (target, os.path.join(os.path.dirname(including), target)):
        path = os.path.normpath(candidate).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def module_of(path):
    return os.path.splitext(path)[0]


def folder_of(module):
    return os.path.dirname(module)


def include_edges(root):
    """{module: {included module: "file:line" of the first such include}}."""
    edges = {}
    for path in source_files(root):
        module = module_of(path)
        edges.setdefault(module, {})
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                if target is None or module_of(target) == module:
                    continue
                edges[module].setdefault(module_of(target), f"{path}:{number}")
    return edges


def strongly_connected(nodes, edges):
    """Tarjan's components of more than one node, each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        # Iterative, so that long include chains never reach the recursion limit.
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter[0]
                    counter[0] += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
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

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def one_circle(component, edges):
    """A shortest path from the component's first node back to itself."""
    members = set(component)
    start = component[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for successor in sorted(edges.get(node, ())):
            if successor not in members:
                continue
            if successor == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if successor not in previous:
                previous[successor] = node
                queue.append(successor)
    return component + [start]


def folder_edges(module_edges):
    edges = {}
    for module, targets in module_edges.items():
        for target, where in targets.items():
            source, destination = folder_of(module), folder_of(target)
            if source != destination:
                edges.setdefault(source, {}).setdefault(destination, f"{where} ({module} -> {target})")
    return edges


def report(kind, component, edges):
    circle = one_circle(component, edges)
    lines = [f"{kind} circle: " + " -> ".join(circle)]
    if len(component) > len(circle) - 1:
        lines.append("  (one of the circles among " + ", ".join(component) + ")")
    for source, destination in zip(circle, circle[1:]):
        lines.append(f"  {source} -> {destination}: {edges[source][destination]}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Finds include circles between modules and folders.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--allow", action="append", default=[],
                        help="a known circle, as its modules separated by commas")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    allowed = {tuple(sorted(item.split(","))) for item in arguments.allow}

    modules = include_edges(root)
    folders = folder_edges(modules)
    nodes = set(modules) | {t for targets in modules.values() for t in targets}
    folder_nodes = set(folders) | {t for targets in folders.values() for t in targets}

    failures = 0
    seen_allowed = set()
    for component in strongly_connected(nodes, modules):
        text = report("module", component, modules)
        if tuple(component) in allowed:
            seen_allowed.add(tuple(component))
            print(f"allowed {text}")
        else:
            failures += 1
            print(text)
    for component in strongly_connected(folder_nodes, folders):
        failures += 1
        print(report("folder", component, folders))
    for gone in sorted(allowed - seen_allowed):
        failures += 1
        print("allowed circle no longer there, take it off the list: " + ",".join(gone))

    print(f"{len(nodes)} modules in {len(folder_nodes)} folders: "
          + (f"{failures} circle(s) or stale exception(s)" if failures else "no include circle"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
