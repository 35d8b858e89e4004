"""Every bullet shape in every colour: white core, saturated rim, dark outline and a faint glow."""

# name: (rim, its shaded side, the halo round the core)
COLOURS = {
    "red": ("#ff3d4a", "#e01c3c", "#ffa39c"),
    "orange": ("#ff9426", "#f56e14", "#ffd291"),
    "yellow": ("#ffe02e", "#f5b814", "#fff49c"),
    "green": ("#43e868", "#16bd58", "#b4ffb8"),
    "blue": ("#35a5ff", "#2678f5", "#a6dcff"),
    "violet": ("#b469ff", "#9142f5", "#dfbcff"),
    "pink": ("#ff66c2", "#f53a9e", "#ffbfe4"),
}

# name: (outline, core), pointing up
SHAPES = {
    "orb": (
        "M20 5A15 15 0 0 1 20 35 15 15 0 0 1 20 5Z",
        "M20 11.5A8.5 8.5 0 0 1 20 28.5 8.5 8.5 0 0 1 20 11.5Z",
    ),
    "petal": (
        "M20 3.5C33 13 33 27 20 36.5 7 27 7 13 20 3.5Z",
        "M20 11C26 16 26 24 20 29 14 24 14 16 20 11Z",
    ),
    "needle": (
        "M20 3Q26.5 18 26.5 28L20 37 13.5 28Q13.5 18 20 3Z",
        "M20 12Q22.5 21 22.5 27L20 31 17.5 27Q17.5 21 20 12Z",
    ),
    "star": (
        "M20 3.2 25.8 12.6 36.5 15.2 29.3 23.5 30.2 34.5 20 30.3 9.8 34.5 10.7 23.5 3.5 15.2 14.2 "
        "12.6Z",
        "M20 10.9 23.1 16.3 29.1 17.5 24.9 22.1 25.6 28.3 20 25.7 14.4 28.3 15.1 22.1 10.9 17.5 16.9 "
        "16.3Z",
    ),
    "gear": (
        "M16.8 8.4 17.1 3.8 22.9 3.8 23.2 8.4 27.1 10.3 30.9 7.6 34.5 12.2 31 15.3 32 19.5 36.5 20.7 "
        "35.2 26.5 30.6 25.7 27.9 29 29.7 33.3 24.4 35.9 22.1 31.8 17.9 31.8 15.6 35.9 10.3 33.3 12.1 "
        "29 9.4 25.7 4.8 26.5 3.5 20.7 8 19.5 9 15.3 5.5 12.2 9.1 7.6 12.9 10.3Z",
        "M20 13.5A6.5 6.5 0 0 1 20 26.5 6.5 6.5 0 0 1 20 13.5Z",
    ),
    "shard": (
        "M20 3 30.5 15 26 32 18 37 9.5 22Z",
        "M20 10.5 25 16.5 22.5 28 19.5 30 15 22Z",
    ),
    "drop": (
        "M20 3.5C23 11 31.5 16 31.5 24.5A11.5 11.5 0 0 1 8.5 24.5C8.5 16 17 11 20 3.5Z",
        "M20 13.5C22 17.5 26 20 26 24.5A6 6 0 0 1 14 24.5C14 20 18 17.5 20 13.5Z",
    ),
    "flake": (
        "M16.2 13.4 15.8 7.9 20 3 24.2 7.9 23.8 13.4 28.4 10.3 34.7 11.5 32.6 17.6 27.6 20 32.6 22.4 "
        "34.7 28.5 28.4 29.7 23.8 26.6 24.2 32.1 20 37 15.8 32.1 16.2 26.6 11.6 29.7 5.3 28.5 7.4 "
        "22.4 12.4 20 7.4 17.6 5.3 11.5 11.6 10.3Z",
        "M20 8.5 21.8 16.9 30 14.2 23.6 20 30 25.7 21.8 23.1 20 31.5 18.2 23.1 10 25.8 16.4 20 10 "
        "14.2 18.2 16.9Z",
    ),
}

SOLID = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
  <defs>
    <filter id="glow" filterUnits="userSpaceOnUse" x="0" y="0" width="40" height="40">
      <feGaussianBlur stdDeviation="1.1"/>
    </filter>
    <linearGradient id="rim" x2="1" y2="1">
      <stop offset=".55" stop-color="{rim}"/>
      <stop offset=".55" stop-color="{shaded}"/>
    </linearGradient>
  </defs>
  <g stroke-linejoin="round">
    <path d="{outline}" stroke="{rim}" fill="{rim}" stroke-width="4.6" opacity=".65" filter="url(#glow)"/>
    <path d="{outline}" fill="url(#rim)" stroke="#241a3a" stroke-width="2"/>
    <path d="{core}" fill="#fff" stroke="{halo}" stroke-width="2.4" paint-order="stroke"/>
  </g>
</svg>"""

# Shots pass through these, so the sky shows through them too.
HOLLOW = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
  <defs>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="20" cy="20" r="20">
      <stop offset=".75" stop-color="{rim}" stop-opacity=".6"/>
      <stop offset="1" stop-color="{rim}" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <g fill="none">
    <circle cx="20" cy="20" r="17.5" stroke="url(#glow)" stroke-width="5"/>
    <circle cx="20" cy="20" r="12.3" stroke="#241a3a" stroke-width="9"/>
    <circle cx="20" cy="20" r="12.3" stroke="{rim}" stroke-width="5.8"/>
    <circle cx="20" cy="20" r="12" stroke="#fff" stroke-width="1.8"/>
  </g>
</svg>"""


def pictures():
    for colour, (rim, shaded, halo) in COLOURS.items():
        for shape, (outline, core) in SHAPES.items():
            yield f"{shape}_{colour}", SOLID.format(
                outline=outline, core=core, rim=rim, shaded=shaded, halo=halo
            )
        yield f"ring_{colour}", HOLLOW.format(rim=rim)
