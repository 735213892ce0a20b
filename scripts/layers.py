#!/usr/bin/env python3
"""No include runs up the layers of the layout.

Reads the layout table of README.md: each row names one or more folders (`fiscal/nfe/`), and a row's folders may
include the headers of their own folder and of the folders of the rows above it, never of a row below it nor of
another folder of the same row. A file belongs to the longest folder of the table its path starts with; so does a
header (`core/catalogues/uCodigos.h` is core's). A folder's tests (`tests/` below it) include what their folder
may, and the shared test library; the test library, the benchmarks, the fuzz targets and the scripts are outside
the layers. Only includes in double quotes that name a folder of the table count.

    layers.py [--root DIR]

Exits 1 and names each include that runs up, or sideways within a row.
"""
import argparse
import os
import re
import sys

OUTSIDE = ("testing", "bench", "fuzz", "scripts", "official")
ROW = re.compile(r"^\|\s*(`[^|]*)\|")
FOLDER = re.compile(r"`([a-z0-9_/]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layers(readme):
    """Folder -> (row number) in the order of the layout table."""
    order = {}
    with open(readme, encoding="utf-8") as h:
        text = h.read()
    table = text.split("## Layout", 1)[1] if "## Layout" in text else ""
    row = 0
    for line in table.splitlines():
        m = ROW.match(line)
        if not m:
            if order and not line.startswith("|"):
                break
            continue
        found = FOLDER.findall(m.group(1))
        if not found:
            continue
        row += 1
        for f in found:
            order.setdefault(f, row)
    return order


def folder_of(path, order):
    best = None
    for f in order:
        if (path == f or path.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def faults(root):
    order = layers(os.path.join(root, "README.md"))
    if not order:
        return ["README.md: a tabela de camadas (## Layout) não foi encontrada"]
    found = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = sorted(d for d in dirs if not d.startswith(("build", ".")) and d not in OUTSIDE)
            continue
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".inc", ".h.in")):
                continue
            path = os.path.join(rel, name).replace(os.sep, "/")
            own = folder_of(path, order)
            if own is None:
                continue
            in_tests = "/tests/" in "/" + path[len(own):]
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as h:
                text = h.read()
            for header in INCLUDE.findall(text):
                other = folder_of(header, order)
                if other is None or other == own:
                    continue
                if in_tests and header.startswith("testing/"):
                    continue
                if order[other] < order[own]:
                    continue
                where = "abaixo de" if order[other] > order[own] else "na mesma linha que"
                found.append(f"{path}: inclui {header}, de {other}/, que está {where} {own}/ na tabela de camadas")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    found = faults(os.path.abspath(args.root))
    for f in found:
        print(f, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
