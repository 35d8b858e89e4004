"""Chunky white numerals, each one pen line drawn thick in plum and thinner in white."""

# name: (width, pen line)
GLYPHS = {
    "digit0": (26, "M13 6C7.5 6 6 11 6 17S7.5 28 13 28 20 23 20 17 18.5 6 13 6Z"),
    "digit1": (26, "M7.5 10.5 13.8 6V28M7.5 28H19.5"),
    "digit2": (26, "M6.3 10C8 4 19.5 4.5 19.5 11.5 19.5 17 10 21 6.5 28H20"),
    "digit3": (26, "M6.5 8C11 4 19 6 19 11Q19 16 12.5 16.3 20 16.5 20 22C20 28.5 10.5 29.5 6 25.5"),
    "digit4": (26, "M11 6 5.8 21.500H20.300M17.3 13.500V28"),
    "digit5": (26, "M18.5 6H8L7 16C13 13 20 15 20 21.3 20 28.5 10.5 29.5 6.2 25.8"),
    "digit6": (26, "M17.5 6.200C10 5 6 11 6 20 6 31 20 30.5 20 21.5 20 13.5 9 13.5 6.2 20"),
    "digit7": (26, "M6 6H20Q13 16 11.5 28"),
    "digit8": (26, "M13 16.300C4.5 15 5.5 6 13 6S21.5 15 13 16.300C3.5 17.5 4 28 13 28S22.5 17.5 13 16.300Z"),
    "digit9": (26, "M8.5 27.800C16 29 20 23 20 14 20 3 6 3.5 6 12.5 6 20.5 17 20.5 19.8 14"),
    "digit_point": (12, "M6 27.900V28"),
    "digit_plus": (26, "M6 17H20M13 10V24"),
}

# The stage banner shows them at twice their size, hence the density.
GLYPH = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} 34" data-density="3">
  <g fill="none" stroke-linecap="round" stroke-linejoin="round">
    <path d="{line}" stroke="#241a3a" stroke-width="11"/>
    <path d="{line}" stroke="#fff" stroke-width="5.8"/>
  </g>
</svg>"""


def pictures():
    for name, (width, line) in GLYPHS.items():
        yield name, GLYPH.format(width=width, line=line)
