#!/usr/bin/env python3
"""Fails when program code makes a single-line field that is not the program's own.

Qt's line edit silently keeps only 32767 characters of what is typed, pasted or set. The
program's field (platform/edit.h) holds any text whole; a plain QLineEdit, or a line edit that
Qt makes for an editable combo box, would bring the silent cut back."""
import pathlib
import re
import sys

from source_files import report, source_files

OWN = {"platform/edit.cpp", "platform/number_edit.cpp"}
ROOTS = ("app", "chart", "plot", "platform", "tabulate", "widgets")
MADE = re.compile(r"\bnew\s+QLineEdit\b|:\s*QLineEdit\s*\(|\bQLineEdit\s+\w+\s*[({;]")
EDITABLE = re.compile(r"setEditable\s*\(\s*true\s*\)")


def main(root: pathlib.Path) -> int:
    faults = []
    for top in ROOTS:
        for rel, text in source_files(root, root / top, skip=lambda rel: rel in OWN):
            for number, line in enumerate(text.splitlines(), 1):
                code = line.split("//", 1)[0]
                if MADE.search(code):
                    faults.append(f"{rel}:{number}: a plain QLineEdit; make a TEdit")
                elif EDITABLE.search(code) and "SetUpField" not in text:
                    faults.append(f"{rel}:{number}: an editable combo box's line edit needs SetUpField")
    return report(faults, "whole-field check")


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")))
