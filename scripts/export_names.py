#!/usr/bin/python3
"""The toolkit's exported names, read from the one place they are written:
the declarations of the public header, each starting a line,
    PBTK_OPERATION(<result>, <name>, (<parameters>));

  scripts/export_names.py list HEADER OUTPUT
      writes the names, in the header's order, as C string literals (one
      "NAME", a line) for the tests to include (the build does this)
  scripts/export_names.py table [HEADER]
      writes the header's run-time loading table (the PBTK_OPERATIONS(X)
      macro) anew from its declarations; run it after adding, removing or
      renaming an operation and commit the header (library_test fails,
      naming the difference, while the table and the declarations differ)

HEADER is include/password_book_toolkit.h unless given.  Either fails
(status 1), naming the line, on a declaration it cannot read, and on a
name declared twice.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = ROOT / "include" / "password_book_toolkit.h"

DECLARATION = re.compile(r"^PBTK_OPERATION\([^,]+, ([A-Za-z_][A-Za-z0-9_]*), \(")
TABLE_START = "#define PBTK_OPERATIONS(X) \\"
TABLE_INDENT = "  "
# The header's lines end by this column, as the rest of the header does.
TABLE_WIDTH = 111


def fail(message):
    print(f"export_names.py: {message}", file=sys.stderr)
    sys.exit(1)


def declared_names(header):
    names = []
    for number, line in enumerate(header.read_text(encoding="utf-8").splitlines(), 1):
        if not line.startswith("PBTK_OPERATION("):
            continue
        match = DECLARATION.match(line)
        if not match:
            fail(f"{header}:{number}: not a declaration PBTK_OPERATION(<result>, <name>, (<parameters>));")
        name = match.group(1)
        if name in names:
            fail(f"{header}:{number}: {name} is declared twice")
        names.append(name)
    if not names:
        fail(f"{header}: no PBTK_OPERATION declarations")
    return names


def write_list(header, output):
    text = "".join(f'"{name}",\n' for name in declared_names(header))
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text, encoding="utf-8")


def table_lines(names):
    lines, line = [], TABLE_INDENT
    for name in names:
        item = f"X({name})"
        if line != TABLE_INDENT and len(line) + 1 + len(item) + len(" \\") > TABLE_WIDTH:
            lines.append(line + " \\")
            line = TABLE_INDENT
        line += item if line == TABLE_INDENT else " " + item
    lines.append(line)
    return lines


def write_table(header):
    lines = header.read_text(encoding="utf-8").split("\n")
    if lines.count(TABLE_START) != 1:
        fail(f"{header}: no single line {TABLE_START!r}")
    start = lines.index(TABLE_START) + 1
    end = start
    while end < len(lines) and lines[end].endswith("\\"):
        end += 1
    if end == len(lines):
        fail(f"{header}: the table after {TABLE_START!r} does not end")
    lines[start:end + 1] = table_lines(declared_names(header))
    header.write_text("\n".join(lines), encoding="utf-8")


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "list":
        write_list(Path(arguments[1]), Path(arguments[2]))
    elif len(arguments) in (1, 2) and arguments[0] == "table":
        write_table(Path(arguments[1]) if len(arguments) == 2 else HEADER)
    else:
        fail("usage: export_names.py list HEADER OUTPUT | export_names.py table [HEADER]")


if __name__ == "__main__":
    main(sys.argv[1:])
