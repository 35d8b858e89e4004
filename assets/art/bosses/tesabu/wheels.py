"""The cutter wheel of a tunnelling machine, in two paints."""

# name: (disc, spokes)
PAINTS = {"brass": ("#ffc83c", "#f0504c"), "teal": ("#5fe0cc", "#3f6ad8")}
TEETH = 8
SPOKES = 3

WHEEL = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 120">
  <g transform="translate(60 60)">
    <g fill="none" stroke="#fff3d6" stroke-width="8" stroke-linejoin="round">{teeth}<circle r="43"/></g>
    <g class="ink" fill="#dfe5f4">{teeth}</g>
    <circle class="ink" r="43" fill="{disc}"/>
    <circle r="38" fill="none" stroke="#241a3a" stroke-width="7" opacity=".2"/>
    <g class="fine" fill="{spoke}">{spokes}</g>
    <circle class="ink" r="14" fill="url(#tin)"/>
    <path class="fine" d="M0-7 6-3.5V3.5L0 7-6 3.5V-3.5Z" fill="url(#iron)"/>
  </g>
</svg>"""


def around(outline, count):
    return "".join(f'<path d="{outline}" transform="rotate({360 * i / count})"/>' for i in range(count))


def pictures():
    teeth = around("M-12-40-10-54Q6-52 14-39Z", TEETH)
    spokes = around("M-6-10Q-16-22-12-33 4-38 18-30 6-24 6-10Z", SPOKES)
    for name, (disc, spoke) in PAINTS.items():
        yield f"wheel_{name}", WHEEL.format(teeth=teeth, spokes=spokes, disc=disc, spoke=spoke)
