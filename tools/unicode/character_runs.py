#!/usr/bin/env python3
"""Writes the C++ table of character kinds (platform/text/characters.h) from Unicode's character database.

Usage: character_runs.py UNICODE_DATA_DIR OUTPUT.cpp
"""
import re
import sys
from pathlib import Path

LAST = 0x10FFFF
UNSAFE_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Zl", "Zp"}
MARK_CATEGORIES = {"Mn", "Mc", "Me"}
# Letters and symbols that are drawn as empty, beyond the spaces and the default ignorable fillers. Each name
# is checked against the database, so that a wrong code point stops the build.
BLANK_GLYPHS = {
    0x2800: "BRAILLE PATTERN BLANK",
    0x13441: "EGYPTIAN HIEROGLYPH FULL BLANK",
    0x13442: "EGYPTIAN HIEROGLYPH HALF BLANK",
    0x1D159: "MUSICAL SYMBOL NULL NOTEHEAD",
}


def categories(path):
    """The general category of every code point; None where UnicodeData.txt lists none (unassigned)."""
    table = [None] * (LAST + 1)
    first = None
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        code, name, category = int(fields[0], 16), fields[1], fields[2]
        if BLANK_GLYPHS.get(code, name) != name:
            sys.exit(f"U+{code:04X} is {name}, not {BLANK_GLYPHS[code]}")
        if name.endswith(", First>"):
            first = code
            continue
        start = first if name.endswith(", Last>") else code
        table[start:code + 1] = [category] * (code + 1 - start)
        first = None
    return table


def with_property(path, wanted):
    """Every code point that the property file gives the property."""
    found = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        codes, name = (part.strip() for part in line.split(";"))
        if name != wanted:
            continue
        first, _, last = codes.partition("..")
        found.update(range(int(first, 16), int(last or first, 16) + 1))
    if not found:
        sys.exit(f"{path} gives no code point {wanted}")
    return found


def version(path):
    match = re.match(r"# \S+-(\d+\.\d+\.\d+)\.txt", path.read_text(encoding="utf-8").splitlines()[0])
    return match.group(1) if match else "unknown"


def kinds(folder):
    category = categories(folder / "UnicodeData.txt")
    noncharacters = with_property(folder / "PropList.txt", "Noncharacter_Code_Point")
    ignorable = with_property(folder / "DerivedCoreProperties.txt", "Default_Ignorable_Code_Point")
    for code in range(LAST + 1):
        if category[code] in UNSAFE_CATEGORIES or code in noncharacters:
            yield "Unsafe"
        elif category[code] in MARK_CATEGORIES:
            yield "Mark"
        elif category[code] == "Zs" or code in ignorable or code in BLANK_GLYPHS:
            yield "Blank"
        else:
            yield "Visible"  # unassigned code points too: they may be tomorrow's emoji


def main(folder, output):
    runs = []
    for code, kind in enumerate(kinds(folder)):
        if not runs or runs[-1][1] != kind:
            runs.append((code, kind))
    rows = ",\n".join(f"    {{0x{code:X}, {kind}}}" for code, kind in runs)
    output.write_text(f"""\
// Made by tools/unicode/character_runs.py from the Unicode {version(folder / "PropList.txt")} character database.
#include "platform/text/characters.h"

#include <array>

namespace platform {{
namespace {{

using enum CharacterKind;
constexpr std::array<CharacterRun, {len(runs)}> runs{{{{
{rows}}}}};

}}  // namespace

std::span<const CharacterRun> characterRuns() {{ return runs; }}

}}  // namespace platform
""", encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
