"""The tank by its rank: each seat that it gains comes with more finery."""

# Paths are in the coordinates of tank/hull.svg, which lies at (40, 20).
PENNANT = """
  <g class="ink" style="stroke-width: 2.6" data-motion="sway 4 1.6" data-pivot="116 112">
    <g transform="translate(40 20)">
      <path d="M76 92L68 14" fill="none"/>
      <path d="M68 16Q48 12 30 28Q52 30 70 42Z" fill="url(#coral)"/>
      <circle cx="68" cy="12" r="4.5" fill="url(#brass)"/>
    </g>
  </g>"""
WINGS = """
  <g class="ink" style="stroke-width: 2.6" data-motion="flap .06 1.4" data-pivot="160 130">
    <g transform="translate(40 20)">
      <path id="wing" d="M76 104C46 92 20 76 6 42Q22 46 32 52Q28 40 30 30Q58 44 90 80Z" fill="url(#cream)"/>
      <use href="#wing" transform="matrix(-1 0 0 1 240 0)"/>
    </g>
  </g>"""
ARMOUR = """
      <path d="M50 112Q120 126 190 112L191 129H49Z" fill="url(#brass)"/>
      <path d="M60 122h.01M84 124h.01M108 125h.01M132 125h.01M156 124h.01M180 122h.01" stroke-width="3.4"/>
      <path d="M203 140L226 170Q212 176 198 172Q206 156 198 142Z" fill="url(#tin)"/>"""
CROWN = """
      <path d="M106 10L102 -8L112 -1L120 -13L128 -1L138 -8L134 10Z" fill="url(#brass)"/>
      <circle cx="120" cy="3" r="2.6" fill="#e8506e" stroke="none"/>"""

# What stands behind the hull, and what is fixed to it.
FINERY = [("", ""), (PENNANT, ""), (PENNANT, ARMOUR), (WINGS + PENNANT, ARMOUR + CROWN)]


def tank(behind, fixed):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 260" data-density="2">{behind}
  <g data-motion="bob 1 1.2">
    <g transform="translate(40 20)">
      <image href="../tank/barrel.svg" width="260" height="60"
             transform="translate(124 114) rotate(-20) scale(1 .85) translate(-130 -30)"/>
      <image href="../tank/hull.svg" width="240" height="220"/>
      <g class="ink" style="stroke-width: 2.6">{fixed}</g>
    </g>
  </g>
</svg>"""


def pictures():
    for rank, (behind, fixed) in enumerate(FINERY):
        yield f"tank{rank}", tank(behind, fixed)
