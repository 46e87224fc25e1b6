#!/usr/bin/env python3
"""Counts literal sizes in feature QML (every .qml under Cadro/ except Cadro/toolkit).

A literal is a bare number assigned to a property that should read its value from the
toolkit: widths and heights, margins, spacing, padding, insets, gaps, steps, lengths, thicknesses, radius, font
sizes, icon sizes, sides, pressScale, lineHeightMultiple, lineHeight, durations and
opacity, under those names or under a name that ends in one of them. Zero is not counted (it means
"none", not a size), nor is a stroke width of -1 (no stroke), nor opacity 1 (fully
shown), nor a preferred width or height of 1 in a layout: beside `Layout.fillWidth` it
is a share, not a measure (every cell that fills grows from the same nothing, so the
cells come out equal whatever their content). A value that is an expression
(`PanelMetrics.gap * 2`, `root.size`) is not a literal.

A measure that belongs to one component is named once at its top, as the guide asks
(docs/adding-a-screen.md): a `readonly property` that holds a number, or a size the
component's root item sets for itself (`implicitHeight: 52` on the root). Those are
listed apart, as the component's own measures, and not counted as literals: what is
counted is a number written into the body of a view. Separately it lists
`Theme.faded(colour, number)` calls and spacer items (`Item { Layout.fillWidth: true }`).

Usage: scripts/count-qml-literals.py [--list] [ROOT]
Prints the count, the lines of feature QML and the count per 1,000 lines.
"""
import pathlib
import re
import sys

# A measure is recognised by its name, whatever it is called after: `cardWidth`,
# `topPadding`, `badgeRingStep`, `startOpacity`, a button's `side`.
SIZE_NAME = (r"(?:[\w.]*(?:[wW]idth|[hH]eight|[mM]argins?|[sS]pacing|[rR]adius|[pP]ixelSize|"
             r"[pP]ointSize|[sS]ize|[lL]ength|[tT]hickness|[pP]adding|[iI]nsets?|[gG]ap|[sS]tep|[sS]ide|[oO]pacity|"
             r"[dD]uration)|pressScale|lineHeightMultiple|lineHeight|duration|opacity)")
# name: number, ended by a line end, a ';', a '}' or a comment: nothing else in the value.
LITERAL = re.compile(r"(?<![\w.])(" + SIZE_NAME + r")\s*:\s*(-?\d+(?:\.\d+)?)\s*(?=$|;|\}|//)")
FADED = re.compile(r"Theme\.faded\([^()]*(?:\([^()]*\)[^()]*)*,\s*-?\d+(?:\.\d+)?\s*\)")
# A component's own measure: declared read-only, or set on the root item (one indent deep).
OWN_DECLARATION = re.compile(r"^\s*readonly\s+property\s+(?:real|int|double)\s")
ROOT_ASSIGNMENT = re.compile(r"^ {4}(?! )")
SPACER = re.compile(r"\bItem\s*\{\s*Layout\.fill(?:Width|Height)\s*:[^}]*\}")


def feature_files(root):
    base = root / "Cadro"
    return sorted(p for p in base.rglob("*.qml") if "toolkit" not in p.relative_to(base).parts[:1])


def is_literal(name, value):
    number = float(value)
    last = name.split(".")[-1]
    if number == 0:
        return False
    if last == "strokeWidth" and number == -1:
        return False
    if name in ("Layout.preferredWidth", "Layout.preferredHeight") and number == 1:
        return False
    return not (last.lower().endswith("opacity") and number == 1)


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    listing = "--list" in sys.argv[1:]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    literals, own, faded, spacers, lines = [], [], [], [], 0
    for path in feature_files(root):
        rel = path.relative_to(root)
        text = path.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            lines += 1
            code = line.split("//", 1)[0] if line.lstrip().startswith("//") else line
            for m in LITERAL.finditer(code):
                if is_literal(m.group(1), m.group(2)):
                    row = f"{rel}:{number}: {m.group(1)}: {m.group(2)}"
                    named = OWN_DECLARATION.match(code) or ROOT_ASSIGNMENT.match(code)
                    (own if named else literals).append(row)
            faded += [f"{rel}:{number}: {m.group(0)}" for m in FADED.finditer(code)]
            spacers += [f"{rel}:{number}: {m.group(0)}" for m in SPACER.finditer(code)]
    if listing:
        for title, rows in (("literal sizes", literals),
                            ("own measures, named at the top of their component", own),
                            ("Theme.faded with a number", faded),
                            ("spacer items", spacers)):
            print(f"# {title}")
            print("\n".join(rows) if rows else "(none)")
    per_k = 1000 * len(literals) / lines if lines else 0
    print(f"literal sizes: {len(literals)} in {lines} lines of feature QML "
          f"({per_k:.2f} per 1,000 lines)")
    print(f"own measures, named at the top of their component: {len(own)}")
    print(f"Theme.faded with a number: {len(faded)}")
    print(f"spacer items: {len(spacers)}")


if __name__ == "__main__":
    main()
