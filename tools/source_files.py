"""The program's C++ sources, as the house checks read them."""
import pathlib


def source_files(root: pathlib.Path, folder: pathlib.Path, skip=lambda rel: False):
    """Yields (path relative to root, text) for each .h and .cpp file under folder, in name order.

    skip sees the relative path before the file is read, so a check can pass over files it
    does not judge without reading them."""
    for file in sorted(folder.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        rel = file.relative_to(root).as_posix()
        if not skip(rel):
            yield rel, file.read_text(encoding="utf-8", errors="replace")


def report(faults, check):
    """Prints the faults and the check's count; the exit code: 1 when there are any."""
    for fault in faults:
        print(fault)
    print(f"{check}: {len(faults)} fault(s)")
    return 1 if faults else 0
