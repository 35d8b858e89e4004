"""The three shapes of a volley."""

# Degrees between neighbouring lines of shots.
SPREADS = {"normal": 5, "focused": 0, "spread": 12}


def volley(spread):
    shots = "".join(
        f'\n    <use href="#shot" transform="translate(0 {40 + 9 * line}) rotate({spread * line}) '
        f'translate({distance} 0)"/>'
        for line in (-1, 0, 1) for distance in (22, 66, 110))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 150 80">
  <defs><path id="shot" d="M-16 0L6 -4.5L18 0L6 4.5Z"/></defs>
  <g fill="#8ff4ff" stroke="#eaffff" stroke-width="1" stroke-linejoin="round" data-motion="slide 3 .6">{shots}
  </g>
</svg>"""


def pictures():
    for name, spread in SPREADS.items():
        yield f"shot_{name}", volley(spread)
