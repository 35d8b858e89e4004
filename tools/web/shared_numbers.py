#!/usr/bin/python3 -B
"""Writes the numbers that the page shares with the game, read from the game's own headers, so that the two
cannot drift: shared_numbers.py SOURCES OUT [--fill FILE...] [--depfile FILE]

OUT/shared_numbers.js exports each enum below as an object of its enumerators' values, and each colour as its
channels. Each --fill FILE is written to OUT with @NAME@ (the colour's name in capitals) put in place of the
colour as #rrggbb, for the files that cannot import a module. A --depfile names the headers that were read,
as a build tool reads such a file. The headers keep these declarations plain:
`enum class Name { A, B = 4, C };` and `inline constexpr std::uint32_t name = 0xRRGGBB;`, comments allowed."""
import argparse
import pathlib
import re
import sys

from game_texts import unescaped

# (the name in the module, the header under SOURCES, the C++ name: an enum's may be nested in a class)
ENUMS = (
    ("PointerPhase", "platform/web/host.h", "PointerPhase"),
    ("Waiting", "platform/web/host.h", "Waiting"),
    ("Key", "platform/input.h", "Key"),
    ("Typing", "platform/input.h", "Typing::Kind"),
    ("Keeping", "platform/settings_store.h", "Keeping"),
)
COLOURS = (("letterbox", "platform/view.h", "letterboxColour"),)

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
ENUMERATOR = re.compile(r"([A-Za-z_]\w*)(?:\s*=\s*(-?\d+))?")


class Unreadable(Exception):
    pass


def _text(header):
    try:
        return COMMENT.sub(" ", pathlib.Path(header).read_text(encoding="utf-8"))
    except OSError as error:
        raise Unreadable(f"cannot read {header}: {error.strerror}") from error


def _one(found, header, what):
    if len(found) != 1:
        raise Unreadable(f"{header} declares {what} {len(found)} times, where it must once")
    return found[0]


def enum(header, name):
    """{enumerator: value} of `enum class` `name` (its last part, for one nested in a class) in `header`."""
    last = name.split("::")[-1]
    body = _one(re.findall(rf"\benum\s+class\s+{last}\b[^{{;]*\{{([^}}]*)\}}", _text(header)), header,
                f"enum class {last}")
    values, next_value = {}, 0
    for part in (part.strip() for part in body.split(",")):
        if not part:
            continue
        found = ENUMERATOR.fullmatch(part)
        if not found:
            raise Unreadable(f"{header}: {name}'s enumerator {part!r} is not a name with an optional number")
        next_value = int(found.group(2)) if found.group(2) else next_value
        values[found.group(1)] = next_value
        next_value += 1
    if not values:
        raise Unreadable(f"{header}: {name} has no enumerators")
    return values


def colour(header, name):
    """The channels (red, green, blue) of the constant `name`, 0xRRGGBB, in `header`."""
    value = _one(re.findall(rf"\b{name}\s*=\s*0x([0-9a-fA-F]{{6}})\s*;", _text(header)), header,
                 f"{name} = 0xRRGGBB")
    return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))


def string(header, name):
    """The characters of the literal U"..." given to the constant `name` in `header`, escapes read."""
    return unescaped(_one(re.findall(rf'\b{name}\s*=\s*U"((?:[^"\\\n]|\\.)*)"', _text(header)), header,
                          f'{name} = U"..."'))


def module(sources):
    lines = ["// The numbers that the page shares with the game, written from the game's headers at build time.", ""]
    for js, header, cpp in ENUMS:
        values = ", ".join(f"{key}: {value}" for key, value in enum(sources / header, cpp).items())
        lines.append(f"/// As {cpp} in {header} counts.")
        lines.append(f"export const {js} = Object.freeze({{ {values} }});")
    for js, header, cpp in COLOURS:
        lines.append(f"/// {cpp} in {header}: red, green and blue, each from 0 to 255.")
        lines.append(f"export const {js} = Object.freeze([{', '.join(map(str, colour(sources / header, cpp)))}]);")
    return "\n".join(lines) + "\n"


def filled(text, sources):
    for js, header, cpp in COLOURS:
        text = text.replace(f"@{js.upper()}@", "#" + "".join(f"{c:02x}" for c in colour(sources / header, cpp)))
    if leftover := re.search(r"@[A-Z_]+@", text):
        raise Unreadable(f"{leftover.group()} is no colour that the game shares")
    return text


def write_if_changed(path, text):
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sources", type=pathlib.Path, help="the game's C++ sources, src/")
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--fill", type=pathlib.Path, nargs="*", default=[], metavar="FILE")
    parser.add_argument("--depfile", type=pathlib.Path)
    options = parser.parse_args()
    try:
        options.out.mkdir(parents=True, exist_ok=True)
        write_if_changed(options.out / "shared_numbers.js", module(options.sources))
        for path in options.fill:
            write_if_changed(options.out / path.name, filled(path.read_text(encoding="utf-8"), options.sources))
        if options.depfile:
            headers = sorted({str((options.sources / header).resolve()) for _, header, _ in ENUMS + COLOURS})
            target = str((options.out / "shared_numbers.js").resolve())
            options.depfile.write_text(" ".join(path.replace(" ", "\\ ") for path in [target + ":", *headers]) + "\n",
                                       encoding="utf-8")
    except (Unreadable, OSError) as failure:
        sys.exit(f"shared_numbers: {failure}")


if __name__ == "__main__":
    main()
