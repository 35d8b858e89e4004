"""The characters of every text that the game itself can draw: those of the string and character literals in its
C++ sources, where every caption, label, table and message lives, with the printable ASCII that numbers and
names typed on a keyboard are made of. Comments are skipped; escapes are read as the compiler reads them."""
import pathlib
import re

SOURCE_SUFFIXES = {".cpp", ".h"}
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
# A literal after its optional prefix: a raw string, a string or a character.
LITERAL = re.compile(r'''(?:u8|u|U|L)?(?:R"([^(\s]*)\(|"|')''')


def unescaped(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        kind = body[i + 1]
        if kind in "uU":
            width = 4 if kind == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif kind == "x":
            digits = re.match(r"[0-9a-fA-F]+", body[i + 2:]).group()
            out.append(chr(int(digits, 16)))
            i += 2 + len(digits)
        else:
            out.append(ESCAPES.get(kind, kind))
            i += 2
    return "".join(out)


def literals(text):
    """Yields the contents of the literals of one source file."""
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
            continue
        if text.startswith("/*", i):
            i = text.index("*/", i + 2) + 2
            continue
        match = LITERAL.match(text, i)
        # A prefix counts only where it begins a token: "bu8" is a name.
        if not match or (match.start() > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")
                         and match.group().startswith(("u", "U", "L"))):
            i += 1
            continue
        if match.group(1) is not None:  # raw: up to )delimiter"
            end = text.index(f"){match.group(1)}\"", match.end())
            yield text[match.end():end]
            i = end + len(match.group(1)) + 2
            continue
        quote = match.group()[-1]
        # A ' between digits separates them (1'000); it starts no literal.
        if quote == "'" and match.start() > 0 and text[match.start() - 1].isalnum():
            i = match.end()
            continue
        j = match.end()
        while text[j] != quote:
            j += 2 if text[j] == "\\" else 1
        yield unescaped(text[match.end():j])
        i = j + 1


def game_characters(sources):
    """Every character that the game's own texts hold, as a sorted string."""
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(sources).rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            for literal in literals(path.read_text(encoding="utf-8")):
                characters.update(literal)
    return "".join(sorted(c for c in characters if c.isprintable() or c in "\u00a0\u3000"))
