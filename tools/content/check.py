#!/usr/bin/env python3
"""Fails when the committed content is not what tools/content/build.py writes.

Runs the whole generator (build.py, which calls every table's writer) into a scratch folder laid out as data/,
then compares every file it wrote, byte for byte, with the committed file at the same place under data/.
Run from anywhere: python3 tools/content/check.py. Exits 1 and names each file that differs or is missing.
"""
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"


def differences(generated, committed):
    """The committed paths that differ from, or lack, a generated file."""
    faults = []
    for made in sorted(p for p in generated.rglob("*") if p.is_file()):
        kept = committed / made.relative_to(generated)
        if not kept.is_file():
            faults.append(f"{kept}: generated but not committed")
        elif kept.read_bytes() != made.read_bytes():
            faults.append(f"{kept}: differs from what the generator writes")
    return faults


def main():
    with tempfile.TemporaryDirectory(prefix="lumino-content-") as scratch:
        subprocess.run([sys.executable, str(HERE / "build.py"), scratch], check=True)
        faults = differences(pathlib.Path(scratch), DATA)
        if not any(pathlib.Path(scratch).rglob("*.json")):
            faults.append(f"{scratch}: the generator wrote no records")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("Edit the tables in tools/content/, run python3 tools/content/build.py and commit data/ with them.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
