#!/usr/bin/env python3
"""Makes the SPED engine's built-in list of municipality codes from the published municipality list.

    sped-municipios.py [--official FILE] [--out FILE]     writes the list (default fiscal/sped/data/ZOVaMunicipios.inc)
    sped-municipios.py [--official FILE] --check FILE     compares FILE with what the list gives now; exit 1 on a difference

One IBGE code per line, ascending, each followed by a comma: the body of a C++ array.
"""
import argparse
import csv
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OFFICIAL = os.path.join(ROOT, "official", "lists", "city.csv")
DEFAULT_OUT = os.path.join(ROOT, "fiscal", "sped", "data", "ZOVaMunicipios.inc")


def make(official):
    with open(official, newline="", encoding="utf-8") as f:
        codes = sorted({int(row["ibge_code"]) for row in csv.DictReader(f) if row["ibge_code"].strip()})
    head = "// Made by scripts/sped-municipios.py from official/lists/city.csv: the municipality codes, ascending.\n"
    return head + "".join(f"{c},\n" for c in codes)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--official", default=DEFAULT_OFFICIAL)
    p.add_argument("--out", default=DEFAULT_OUT)
    p.add_argument("--check")
    a = p.parse_args()
    text = make(a.official)
    if a.check:
        with open(a.check, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{a.check} differs from what {a.official} gives; run scripts/sped-municipios.py", file=sys.stderr)
                return 1
        return 0
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
