"""The balloons that show how a speaker feels."""

SIGNS = {
    "talk": '<g fill="#6f5f7d" stroke="none"><circle cx="28" cy="38" r="4.5"/><circle cx="42" cy="38" r="4.5"/>'
    '<circle cx="56" cy="38" r="4.5"/></g>',
    "joy": '<path d="M33 48V23L55 18V43" fill="none" stroke-width="3.5"/><path d="M33 23L55 18V26L33 31Z" fill="#f7749f"/>'
    '<ellipse cx="27.5" cy="49" rx="7" ry="5.5" fill="#f7749f"/><ellipse cx="49.5" cy="44" rx="7" ry="5.5" fill="#f7749f"/>',
    "surprise": '<path d="M35 16H49L45 43H39Z" fill="#ee5560"/><circle cx="42" cy="53" r="5" fill="#ee5560"/>',
    "doubt": '<path d="M31 28C31 15 54 15 53 28C52 35 42 34 42 43" fill="none" stroke="#3f7fe0" stroke-width="7"/>'
    '<circle cx="42" cy="54" r="4.5" fill="#3f7fe0" stroke="none"/>',
    "anger": '<path d="M36 20Q37 33 24 32M48 20Q47 33 60 32M36 56Q37 43 24 44M48 56Q47 43 60 44" fill="none" '
    'stroke="#e0384f" stroke-width="6"/>',
    "sweat": '<path d="M42 16C47 27 55 35 55 44A13 13 0 0 1 29 44C29 35 37 27 42 16Z" fill="#8fd0f8"/>'
    '<path d="M35 43Q35 49 40 51" fill="none" stroke="#fff" stroke-width="3"/>',
    "dizzy": '<path d="M42 38a3 3 0 0 1 6 0a7 7 0 0 1-14 0a10.5 10.5 0 0 1 21 0a14 14 0 0 1-28 0a17 17 0 0 1 17-18" '
    'fill="none" stroke="#8a5fd0" stroke-width="3.5"/>',
}

BALLOON = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 84 88">
  <g data-motion="sway 5 1.4" data-pivot="16 76">
    <path d="M17 58A33 31 0 1 1 31 67L12 76Z" fill="#fffaf2" class="ink" filter="url(#shadow)"/>
    <g class="fine">{sign}</g>
  </g>
</svg>"""


def pictures():
    for name, sign in SIGNS.items():
        yield name, BALLOON.format(sign=sign)
