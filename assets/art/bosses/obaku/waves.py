"""The waves of the current, breaking to the right. They are harmless, so they are faint."""

# name: (water, body, foam)
WAVES = {
    "wave_a": (
        "#4fb4f0",
        "M2 66C30 58 34 8 72 8C90 8 100 20 98 32C88 22 72 28 74 42C76 56 98 60 118 66Z",
        "M44 26C52 12 66 6 78 9C92 11 100 21 98 32C88 20 78 24 74 26Q70 16 60 25Q54 19 44 26Z",
    ),
    "wave_b": (
        "#52d0dc",
        "M2 66C26 62 40 20 72 20C88 20 96 30 94 40C86 33 74 37 76 48C78 58 100 61 118 66Z",
        "M46 33C56 22 68 18 78 21C90 23 96 31 94 40C86 31 79 34 75 35Q70 27 62 33Q55 28 46 33Z",
    ),
    "wave_c": (
        "#7c9cf8",
        "M2 66C14 58 16 34 36 34Q48 34 49 45Q40 42 40 50C54 48 58 14 84 14C98 14 106 24 104 35"
        "C96 27 84 32 86 45C88 57 104 62 118 66Z",
        "M63 27C70 17 80 13 88 15C100 17 106 26 104 35C96 25 90 28 86 29Q82 21 75 27Q70 22 63 27Z"
        "M24 39Q30 33 38 34Q48 35 49 45Q42 40 37 42Q32 37 24 39Z",
    ),
}

WAVE = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 70">
  <defs>
    <linearGradient id="water" x2="0" y2="1">
      <stop offset=".55" stop-color="{water}"/>
      <stop offset="1" stop-color="{water}" stop-opacity=".15"/>
    </linearGradient>
  </defs>
  <g data-motion="bob 3 .7 {phase}">
    <g opacity=".55">
      <path d="{body}" fill="url(#water)"/>
      <path d="{foam}" fill="#fff"/>
    </g>
  </g>
</svg>"""


def pictures():
    for index, (name, (water, body, foam)) in enumerate(WAVES.items()):
        yield name, WAVE.format(water=water, body=body, foam=foam, phase=index / len(WAVES))
