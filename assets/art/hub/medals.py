"""The ranking's medals. The rank is written over the middle of the disc."""

# name: (rim, face, ribbon)
COLOURS = {
    "medal_gold": ("#e09a2a", "#ffe08a", "#e8506e"),
    "medal_silver": ("#8f98b8", "#eef1f9", "#4f86d9"),
    "medal_bronze": ("#b5542c", "#f7bd8f", "#2c9c96"),
}

SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 92 92">{}</svg>'

MEDAL = """
  <path class="ink" d="M28 58 15 83 27 81 33 90 46 66 59 90 65 81 77 83 64 58Z" fill="{ribbon}"/>
  <circle cx="46" cy="41" r="33" fill="none" stroke="#241a3a" stroke-width="13" stroke-linecap="round"
          stroke-dasharray="0 12.96"/>
  <circle cx="46" cy="41" r="36" fill="#241a3a"/>
  <circle cx="46" cy="41" r="33" fill="{rim}" stroke="{rim}" stroke-width="7" stroke-linecap="round"
          stroke-dasharray="0 12.96"/>
  <circle class="fine" cx="46" cy="41" r="27" fill="{face}"/>
  <path d="M25 34A22 22 0 0 1 38 20.5" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>
"""

PLAIN = """
  <circle cx="46" cy="41" r="34" fill="#ecdab3" stroke="#75607c" stroke-width="2"/>
  <circle class="stitch" cx="46" cy="41" r="29.5" style="stroke-dasharray: 6 5.6"/>
"""


def pictures():
    for name, (rim, face, ribbon) in COLOURS.items():
        yield name, SVG.format(MEDAL.format(rim=rim, face=face, ribbon=ribbon))
    yield "medal_plain", SVG.format(PLAIN)
