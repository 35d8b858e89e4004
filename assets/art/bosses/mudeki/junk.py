"""The junk that a wrong answer brings down. A pale rim sets each piece off against the sky."""

PIECES = {
    "kettle": """
        <path d="M19 26C17 6 43 6 41 26" fill="none" stroke-width="3.5"/>
        <path d="M17 41Q8 38 6 25L11 24Q13 31 19 32Z" fill="url(#brass)"/>
        <path d="M17 49Q10 24 31 23 54 24 47 49Z" fill="url(#brass)"/>
        <path d="M23 24Q31 16 39 24Z" fill="url(#copper)"/>
        <path d="M34 35 43 34 44 43 35 44Z" fill="url(#tin)"/>
        <path class="shine" d="M20 38Q19 29 27 28 23 32 23 38Z"/>""",
    "boot": """
        <path d="M14 9H33V29Q38 34 47 35 53 37 52 44H13Z" fill="url(#copper)"/>
        <path d="M12 44H42L53 49 51 52 40 49H24V52H12Z" fill="#fff3d6"/>
        <rect x="12" y="7" width="23" height="7" rx="3" fill="#fff3d6"/>
        <path d="M27 20H33M27 26H33M31 34 35 31" fill="none"/>""",
    "can": """
        <path d="M16 20V47C16 54 44 54 44 47L41 35 44 20Z" fill="url(#tin)"/>
        <path d="M16 27Q30 33 42.5 28L41 35 43 42Q30 49 16 42Z" fill="#ff5a5f"/>
        <circle cx="28" cy="37.5" r="4" fill="#ffe02e"/>
        <ellipse cx="30" cy="20" rx="14" ry="5" fill="#615b88"/>
        <ellipse cx="33" cy="12" rx="13" ry="5" fill="#e3e8f4" transform="rotate(28 33 12)"/>""",
    "clock": """
        <path d="M20 46 15 53M40 46 45 53M30 15V9" stroke-width="3.5"/>
        <path d="M9 22C5 11 17 5 24 12ZM51 22C55 11 43 5 36 12Z" fill="url(#brass)"/>
        <circle cx="30" cy="33" r="18" fill="url(#coral)"/>
        <circle cx="30" cy="33" r="12.5" fill="#fff"/>
        <path d="M30 24V33L36 37" fill="none"/>""",
    "bucket": """
        <path d="M12 24C12 1 48 1 48 24" fill="none" stroke-width="3"/>
        <path d="M12 24 18 49Q30 55 42 49L48 24Z" fill="#5cb8ff"/>
        <ellipse cx="30" cy="24" rx="18" ry="5.5" fill="#2b62b8"/>
        <path d="M16 40Q30 46 44 40M36 30 33 35 37 38" fill="none"/>""",
    "bottle": """
        <g transform="rotate(25 30 30)">
          <rect x="26.5" y="4" width="7" height="8" rx="2" fill="url(#copper)"/>
          <path d="M25 10H35V19Q41 23 41 29V50Q41 54 37 54H23Q19 54 19 50V29Q19 23 25 19Z" fill="#56dc86"/>
          <path d="M19 33H41V46H19Z" fill="#fff3d6"/>
          <path d="M25 39.5H35"/>
        </g>""",
    "pan": """
        <path d="M35 20 48 6Q54 6 54 12L41 26Z" fill="url(#copper)"/>
        <circle cx="25" cy="35" r="19" fill="url(#tin)"/>
        <circle cx="25" cy="35" r="14" fill="#615b88"/>
        <path d="M17 33Q18 25 26 27 35 27 34 36 33 45 24 43 15 42 17 33Z" fill="#fff" stroke="none"/>
        <circle cx="25" cy="35" r="4" fill="#ffb81f" stroke="none"/>""",
    "umbrella": """
        <path d="M30 6V48C30 55 21 55 21 48" fill="none" stroke-width="3.5"/>
        <path d="M6 33C7 3 53 3 54 33L47 27 42 33Q36 27 30 33 24 27 18 33 12 27 6 33Z" fill="#c48bff"/>
        <path d="M18 33Q18 16 30 10.5 42 16 42 33 36 27 30 33 24 27 18 33Z" fill="#fff3d6"/>
        <path d="M26 18 34 19 33 25 26 24Z" fill="#ff5a5f"/>""",
    "bulb": """
        <path d="M23 41H37V50L32 54H28L23 50Z" fill="url(#tin)"/>
        <path d="M23 41C23 34 14 32 14 22 14 1 46 1 46 22 46 32 37 34 37 41Z" fill="#ffec6e"/>
        <path d="M23 46H37M28 41 25 25 30 29 35 25 32 41M37 8 34 14 39 16" fill="none"/>
        <path class="shine" d="M18 22Q18 12 27 10 22 15 22 22Z"/>""",
    "daruma": """
        <path d="M30 7C44 7 46 18 47 24 55 42 46 53 30 53S5 42 13 24C14 18 16 7 30 7Z" fill="#ff4d55"/>
        <rect x="17" y="15" width="26" height="20" rx="9" fill="#fff3d6"/>
        <circle cx="24" cy="23" r="2.2" fill="#241a3a"/>
        <circle cx="36" cy="23" r="3" fill="#fff" stroke-width="1.4"/>
        <path d="M26 31Q30 28 34 31" fill="none"/>
        <path d="M20 40 22 47M30 40V48M40 40 38 47" stroke="#ffe08a" stroke-width="3"/>""",
    "clog": """
        <path d="M15 36H22V49H15ZM38 36H45V49H38Z" fill="url(#copper)"/>
        <path d="M6 31 12 24H50L54 31V38H6Z" fill="#f7cf8f"/>
        <path d="M6 31H54"/>
        <path d="M16 27Q22 4 42 27" fill="none" stroke-width="8"/>
        <path d="M16 27Q22 4 42 27" fill="none" stroke="#ff5a5f" stroke-width="4"/>""",
    "cup": """
        <path d="M42 22C58 18 56 40 39 38" fill="none" stroke-width="7"/>
        <path d="M42 22C58 18 56 40 39 38" fill="none" stroke="#fff" stroke-width="3"/>
        <path d="M7 44H49Q44 51 28 51T7 44Z" fill="#ff9fd4"/>
        <path d="M10 15H26L30 21 34 15H45Q46 42 34 44H21Q9 42 10 15Z" fill="#fff"/>
        <path d="M11 26H44.5L43 33H12.5Z" fill="#ff66c2"/>""",
    "radio": """
        <path d="M18 21 30 10 42 8" fill="none" stroke-width="2.6"/>
        <circle cx="43" cy="8" r="3" fill="#ff5a5f"/>
        <rect x="7" y="20" width="46" height="30" rx="6" fill="url(#teal)"/>
        <circle cx="22" cy="35" r="10" fill="#fff3d6"/>
        <path d="M17 31H27M15.5 35H28.5M17 39H27" stroke-width="1.4"/>
        <rect x="36" y="25" width="12" height="7" rx="2" fill="#fff"/>
        <circle cx="42" cy="41" r="4" fill="url(#brass)"/>""",
    "wheel": """
        <path d="M30 11V49M13.5 20.5 46.5 39.5M13.5 39.5 36 26.5" stroke-width="6.5"/>
        <path d="M30 11V49M13.5 20.5 46.5 39.5M13.5 39.5 36 26.5" stroke="#f7cf8f" stroke-width="3"/>
        <circle cx="30" cy="30" r="19" fill="none" stroke-width="9"/>
        <circle cx="30" cy="30" r="19" fill="none" stroke="#f2a067" stroke-width="5"/>
        <circle cx="30" cy="30" r="5.5" fill="url(#tin)"/>""",
    "fishbone": """
        <path d="M20 30H46M28 19Q32 30 28 41M37 21Q40 30 37 39" fill="none" stroke-width="7"/>
        <path d="M20 30H46M28 19Q32 30 28 41M37 21Q40 30 37 39" fill="none" stroke="#fff" stroke-width="3"/>
        <path d="M21 17Q8 19 5 31 10 42 21 43 25 30 21 17ZM44 30 55 20 52 30 55 40Z" fill="#a6dcff"/>
        <path d="M12 25 17 30M17 25 12 30"/>""",
    "vase": """
        <path d="M20 7H40L36 16C54 24 50 42 39 53H21C10 42 6 24 24 16Z" fill="#fff"/>
        <path d="M13 29H47Q47.5 35 45.5 41H14.5Q12.5 35 13 29Z" fill="#35a5ff"/>
        <path d="M18 37Q21 31 24 35T30 35 36 35 42 33" fill="none" stroke="#fff"/>
        <path d="M31 7 28 15 33 20 30 26M19 48H41" fill="none"/>""",
}

PICTURE = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60">
  <defs>
    <filter id="rim" filterUnits="userSpaceOnUse" x="0" y="0" width="60" height="60">
      <feGaussianBlur in="SourceAlpha" stdDeviation="1.3"/>
      <feColorMatrix values="0 0 0 0 1  0 0 0 0 .9  0 0 0 0 .68  0 0 0 9 -.4"/>
      <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <g class="fine" filter="url(#rim)">{piece}
  </g>
</svg>"""


def pictures():
    for name, piece in PIECES.items():
        yield f"junk_{name}", PICTURE.format(piece=piece)
