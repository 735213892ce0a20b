#!/usr/bin/env python3
"""Every C++ unit of the tree is named in a build file.

A unit belongs to the nearest folder with a CMakeLists.txt; it is listed when that folder's CMakeLists.txt or one
of its *.cmake files names it by its path from there (`catalogues/uCodigos.cpp`), or any build file of the tree
names it by its path from the project root (`${PROJECT_SOURCE_DIR}/fiscal/mdfe/tests/MDFeTesteSupport.cpp`). A
listed file that is missing fails the configure; this check fails on a unit that no build file names, which would
otherwise drop out of the build unseen.

    sources-listed.py [--root DIR]

Exits 1 and names each unit not listed.
"""
import argparse
import os
import re
import sys

SKIPPED = {".git", "official"}


def build_files(folder):
    names = [n for n in sorted(os.listdir(folder)) if n == "CMakeLists.txt" or n.endswith(".cmake")]
    return [os.path.join(folder, n) for n in names]


def names(text, path):
    # the path as a whole word of the build file: after a blank, a parenthesis, a quote or a folder separator
    return re.search(r'(?:^|[\s("/])' + re.escape(path) + r'(?=$|[\s)"])', text, re.M) is not None


def unlisted(root):
    texts = {}
    every = []
    units = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not (rel == "." and d.startswith("build")))
        for f in build_files(folder):
            with open(f, encoding="utf-8", errors="replace") as h:
                texts[f] = h.read()
            every.append(texts[f])
        units += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".cpp")]
    missing = []
    for unit in units:
        owner = os.path.dirname(unit)
        while not os.path.exists(os.path.join(owner, "CMakeLists.txt")) and os.path.abspath(owner) != root:
            owner = os.path.dirname(owner)
        local = os.path.relpath(unit, owner)
        whole = os.path.relpath(unit, root)
        if any(names(texts[f], local) for f in build_files(owner)):
            continue
        if any(names(t, "${PROJECT_SOURCE_DIR}/" + whole) for t in every):
            continue
        missing.append(whole)
    return missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    missing = unlisted(root)
    for m in missing:
        print(f"{m}: não está na lista de fontes de nenhum CMakeLists.txt", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
