"""The tin wind-up sprite in her four costumes."""

DOLL = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 110 110">
  <!-- Wings -->
  <g class="ink" style="stroke-width: 2.4" fill="{wing}" data-motion="wind .4 .36" data-pivot="60 66">
    <path d="{wings}"/>
    <path d="M64 62L90 38M66 68L88 64" stroke="{dark}" stroke-width="1.6"/>
  </g>
  <!-- Key -->
  <g class="ink" style="stroke-width: 5" data-motion="flap 2 1.1" data-pivot="80 82">
    <image href="../tank/_key.svg" width="60" height="64" transform="matrix(-.42 0 0 .42 89 68.5)"/>
  </g>
  <!-- Legs -->
  <g class="fine" data-motion="sway 10 1.3" data-pivot="52 84">
    <path d="M44 84H50L51 96H45ZM55 84H61L64 95H58Z" fill="{metal}"/>
    <path d="M52 95Q54 103 39 102Q37 96 45 95ZM65 93Q70 100 56 103Q53 97 58 95Z" fill="{dark}"/>
  </g>
  <g class="ink" style="stroke-width: 2.4">
    <!-- Dress -->
    {dress}
    <path d="M39 64Q44 73 51 66Q58 73 63 64Z" fill="#efe2c4" stroke-width="1.8"/>
    <!-- Head -->
    <path d="M28 42C24 14 78 14 75 42Q75 54 79 60Q70 66 62 60H36Q28 64 24 58Q29 52 28 42Z" fill="{hair}"/>
    <ellipse cx="49" cy="47" rx="20.5" ry="18" fill="{metal}"/>
    <path d="M66 40C72 58 54 68 38 61Q62 62 62 40Z" class="shade"/>
    <path d="M28 44C24 18 76 16 71 45Q60 43 56 35Q50 41 41 41L42 35Q37 42 28 44Z" fill="{hair}"/>
    <circle cx="70" cy="48" r="4.6" fill="url(#brass)" stroke-width="1.8"/>
    <path d="M68.5 49.5l3-3" stroke-width="1.3"/>
    <g stroke="none">
      <ellipse cx="37.5" cy="49" rx="3.3" ry="4.6" fill="#241a3a"/>
      <ellipse cx="53" cy="49" rx="3.6" ry="4.8" fill="#241a3a"/>
      <path d="M36.5 47.3h.01M52 47.3h.01" stroke="#fff" stroke-width="2.8"/>
      <path d="M34 56h.01M58.5 56h.01" stroke="#e0788c" stroke-width="5.5"/>
    </g>
    {mouth}
    <!-- Hat -->
    {hat}
  </g>
  <!-- Arm, and what she holds -->
  <g class="fine" data-motion="sway 9 1.3 .3" data-pivot="43 72">
    {prop}
    <path d="M43 69L24 72L25 78L44 75Z" fill="{metal}"/>
    <circle cx="23" cy="75" r="4.2" fill="{metal}"/>
    <circle cx="44" cy="72" r="4.4" fill="{dark}"/>
  </g>
</svg>"""

COOK = dict(
    metal="#d3d8ea", hair="#5f7fc4", dark="#46589c", wing="#9cc0dc",
    wings="M60 66C66 38 88 22 99 29C106 40 90 54 76 60C92 54 102 60 98 67C92 75 72 72 60 66Z",
    dress="""<path d="M42 63H60Q70 74 72 87Q51 95 31 87Q33 74 42 63Z" fill="#5f86cc"/>
    <path d="M41 75H55L58 87Q47 90 37 87Z" fill="#efe2c4" stroke-width="1.6"/>""",
    mouth='<path d="M41.5 56.5q4 4 8 0" fill="none" stroke-width="1.8"/>',
    hat="""<path d="M36 26C20 20 30 5 41 10C46 1 60 2 63 11C77 8 82 26 67 29Z" fill="#efe2c4"/>
    <path d="M44 21l-1-6M59 22l2-6" stroke="#c2a36b" stroke-width="2"/>
    <path d="M34 24Q52 20 69 27L68 33Q52 26 34 30Z" fill="#c0c8e0"/>""",
    prop="""<path d="M15 56L19 55L27 85L23 86Z" fill="#b6bdd6"/>
    <ellipse cx="15" cy="49" rx="6.5" ry="9.5" fill="url(#tin)" transform="rotate(-15 15 49)"/>""",
)

TULIP = dict(
    metal="#dcd6e6", hair="#8c5490", dark="#963e66", wing="#d8a2c0",
    wings="M60 66C60 36 80 20 92 27Q102 30 98 39Q104 48 90 55Q102 60 96 68C90 76 72 72 60 66Z",
    dress="""<path d="M42 63H60Q76 74 76 88L63 85L51 93L39 85L27 88Q27 74 42 63Z" fill="#cc5f80"/>
    <path d="M46 70Q39 76 39 85L51 93L63 85Q63 76 56 70Z" fill="#e48fa2" stroke-width="1.6"/>""",
    mouth='<path d="M41.5 56h8q-1 6-4 6t-4-6Z" fill="#a82c48" stroke-width="1.6"/>',
    hat="""<path d="M51 15Q50 3 63 6" fill="none" stroke-width="7"/>
    <path d="M51 15Q50 3 63 6" fill="none" stroke="#6aa86c" stroke-width="3"/>
    <path d="M21 33C30 30 28 12 51 12C74 12 72 30 81 35Q70 39 63 30Q57 35 49 35Q42 33 38 29Q31 37 21 33Z"
          fill="#cc5f80"/>
    <path d="M38 29Q40 15 51 13Q62 17 63 30Q57 35 49 35Q42 33 38 29Z" fill="#e48fa2" stroke-width="1.6"/>""",
    prop="""<path d="M15 56L18 55L27 85L24 86Z" fill="#6aa86c"/>
    <path d="M6 44L12 47L14 40L19 45L23 41Q27 57 17 58Q8 59 6 44Z" fill="#e48fa2"/>""",
)

SOLDIER = dict(
    metal="#d0dcdc", hair="#a8744c", dark="#2f6c58", wing="#a4cca4",
    wings="M60 66Q68 30 102 24Q100 48 78 59Q92 54 103 61Q86 78 60 66Z",
    dress="""<path d="M40 63H62L69 89L56 87L51 82L46 88L34 88Z" fill="#4f9c74"/>
    <path d="M36 78H66" stroke="#efe2c4" stroke-width="4" stroke-linecap="butt"/>
    <rect x="47" y="74.5" width="7" height="7" rx="1.5" fill="url(#brass)" stroke-width="1.5"/>""",
    mouth='<path d="M42 59q3.5-3 7 0M33 42.5l8 2.5M58 42.5l-9 2.5" fill="none" stroke-width="1.8"/>',
    hat="""<path d="M36 14Q24 12 27 3Q39 3 41 13Z" fill="#cc5f70"/>
    <path d="M35 11Q52 6 70 13L71 34L33 31Z" fill="#4f9c74"/>
    <path d="M33 27L71 30V35Q44 31 23 37Q25 29 33 27Z" fill="#38385c"/>
    <circle cx="45" cy="19" r="4" fill="url(#brass)" stroke-width="1.6"/>""",
    prop="""<path d="M30 72L16 71Q10 70 6 63V85Q10 78 16 77L30 76Z" fill="url(#brass)"/>""",
)

GOLDEN = dict(
    metal="#fbe6ac", hair="#e0a23c", dark="#b0682a", wing="#f2d68c",
    wings="M60 66L74 28L81 36L99 20L96 40L105 43L88 56L102 64L88 72Z",
    dress="""<path d="M42 63H60Q72 72 76 86Q70 94 63 88Q51 97 40 88Q32 94 27 86Q30 72 42 63Z"
          fill="url(#brass)"/>
    <path d="M51 75l4.5 6-4.5 6-4.5-6Z" fill="#4cb4b0" stroke-width="1.6"/>""",
    mouth='<path d="M40 56q3 4 5.5 1q3 3 5.5-1" fill="none" stroke-width="1.8"/>',
    hat="""<path d="M36 27L31 10L43 17L51 6L59 17L71 11L66 28Q51 22 36 27Z" fill="url(#brass)"/>
    <circle cx="51" cy="19" r="3.2" fill="#d8506e" stroke-width="1.5"/>
    <path d="M16 14l2 6 6 2-6 2-2 6-2-6-6-2 6-2ZM84 5l1.5 4 4 1.5-4 1.5-1.5 4-1.5-4-4-1.5 4-1.5Z"
          fill="#fff3c9" stroke="none"/>""",
    prop="""<path d="M15 56L18 55L27 85L24 86Z" fill="#d9962e"/>
    <path d="M13 39L18 45L26 44L22 52L25 59L17 58L11 63L10 55L4 51L11 47Z" fill="#ffe08a"/>""",
)


def pictures():
    for number, costume in enumerate((COOK, TULIP, SOLDIER, GOLDEN)):
        yield f"fairy{number}", DOLL.format(**costume)
