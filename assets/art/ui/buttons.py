"""The stitched button in each of its colours. All of them carry dark plum text."""

# name: (face, lit edge, lower lip, thread)
COLOURS = {
    "button": ("#fbeecf", "#fffdf6", "#d8b982", "#c2a36b"),
    "button_primary": ("#ffcf5c", "#fff0b5", "#d48d2a", "#c4822a"),
    "button_on": ("#93e5d2", "#d9fbf1", "#3fa9a0", "#3a9f98"),
    "button_off": ("#b7b0c9", "#c8c2d7", "#948cac", "#9a92b1"),
    "button_danger": ("#ffaaa5", "#ffdcd5", "#e0647a", "#d9607a"),
}

# The sides are 48 and 28 long and hold five and three stitches, so that they repeat without a seam.
BUTTON = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 92 72" data-border="22">
  <rect x="1" y="6" width="90" height="66" rx="18" fill="#140d29" opacity=".35"/>
  <rect x="2" y="2" width="88" height="66.5" rx="16" fill="{lip}"/>
  <rect x="2" y="2" width="88" height="61" rx="16" fill="{lit}"/>
  <rect x="2" y="6.5" width="88" height="56.5" rx="15" fill="{face}"/>
  <rect class="ink" x="2" y="2" width="88" height="66.5" rx="16" fill="none"/>
  <g fill="none" stroke="{thread}" stroke-width="1.6" stroke-linecap="round">
    <path d="M24.3 10H68M24.3 58H68" stroke-dasharray="5 4.6"/>
    <path d="M9 24.17V48M83 24.17V48" stroke-dasharray="5 4.333"/>
    <g id="corners">
      <path d="M9 20Q9 10 19.7 10" stroke-dasharray="6 4.6"/>
      <path d="M9.5 52Q11 58 19.7 58" stroke-dasharray="4.4 4"/>
    </g>
    <use href="#corners" transform="matrix(-1 0 0 1 92 0)"/>
  </g>
</svg>"""


def pictures():
    for name, (face, lit, lip, thread) in COLOURS.items():
        yield name, BUTTON.format(face=face, lit=lit, lip=lip, thread=thread)
