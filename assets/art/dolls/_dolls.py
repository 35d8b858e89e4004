"""Draws any character of the roster: a doll put together from _parts, or a guest who has a picture already.

The parts are groups on SVG sheets, painted with var(--fur), var(--main-dark) and the like. The drawings
refer to other pictures from two folders below assets/art, which is where all their families are.
"""

import functools
import re
import runpy
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).parent
ROSTER = runpy.run_path(str(HERE / "_roster.py"))
DOLLS, BOSSES, COLOURS = ROSTER["DOLLS"], ROSTER["BOSSES"], ROSTER["COLOURS"]
MIRUBE, PELKA = 4, 5
CHARACTERS = range(1, 101)
QUIZ_CHARACTERS = (4, 5, 6, 8, 22, 31, 40, 51, 52, 53, 54, 58, 69)

CHEEKS = '<path d="M53 95h5M102 95h5" stroke="#ff7d8f" stroke-opacity=".5" stroke-width="7"/>'
IN_HAND = "translate(119 138)"
THUMB = '<circle cx="118" cy="138" r="6.5" fill="var(--fur)"/>'


def svg(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" data-density="1.5">'
        f"{body}</svg>"
    )


def figure(character, width, height):
    """The whole character, as large as the canvas allows, standing at the bottom of it."""
    if character in BOSSES:
        side = min(width, height)
        drawing = _image(f"bosses/{BOSSES[character]}/figure", side, side)
        return svg(width, height, f'<g transform="translate(0 {(height - side) * 0.7:g})">{drawing}</g>')
    if character in (MIRUBE, PELKA):
        name = "dolls/large/d4" if character == MIRUBE else "heroine/stand"
        return svg(width, height, _image(name, width, height))
    return svg(width, height, _view("0 0 160 200", width, height, _doll(DOLLS[character])))


def face(character, side):
    """The character's face on a round badge."""
    if character in BOSSES:
        name = f"bosses/{BOSSES[character]}/figure"
        x, y, size = ET.parse(HERE.parent / f"{name}.svg").getroot().get("data-face").split()
        frame, drawing, paper = f"{x} {y} {size} {size}", _image(name, 440, 440), "#6b5aa8"
    elif character == PELKA:
        frame, drawing, paper = "-2 -4 124 124", _image("heroine/_face", 120, 120), "#bdf0e4"
    elif character == MIRUBE:
        frame, drawing, paper = "73 34 210 210", _image("dolls/large/d4", 360, 440), "#ffe3ec"
    else:
        doll = DOLLS[character]
        frame, drawing = "20 11 120 120", _doll(doll, with_prop=False)
        paper = _mix(COLOURS[doll.main], "#fff8e7", 0.5)
    badge = (
        '<clipPath id="badge"><circle cx="50" cy="50" r="48"/></clipPath>'
        f'<circle cx="50" cy="50" r="48" fill="{paper}"/>'
        f'<g clip-path="url(#badge)">{_view(frame, 100, 100, drawing)}</g>'
        '<circle cx="50" cy="50" r="48" fill="none" stroke="#241a3a" stroke-width="2.5"/>'
    )
    return svg(side, side, _view("0 0 100 100", side, side, badge))


def _image(name, width, height):
    return f'<image href="../../{name}.svg" width="{width}" height="{height}"/>'


def _view(frame, width, height, drawing):
    return f'<svg viewBox="{frame}" width="{width}" height="{height}">{drawing}</svg>'


def _doll(doll, with_prop=True):
    layers = [
        _part("animals", doll.animal, "-back"),
        _part("outfits", "legs"),
        _part("outfits", "sleeves"),
        _part("outfits", doll.outfit),
        _part("outfits", "paw"),
        _part("heads", doll.head),
        _part("animals", doll.animal),
        CHEEKS,
        _part("eyes", doll.eyes),
        _part("mouths", doll.mouth),
        _part("hats", doll.hat),
        f'<g transform="{IN_HAND}">{_part("props", doll.prop)}</g>' if with_prop else "",
        THUMB,
    ]
    paints = {}
    for role in ("fur", "mark", "main", "trim"):
        colour = paints[role] = COLOURS[getattr(doll, role)]
        paints[f"{role}-dark"] = _mix(colour, "#5a2456", 0.17 if role == "fur" else 0.27)
        paints[f"{role}-light"] = _mix(colour, "#ffffff", 0.5)
    drawing = re.sub(r"var\(--([\w-]+)\)", lambda match: paints[match[1]], "".join(layers))
    return f'<g class="ink" style="stroke-width: 3">{drawing}</g>'


def _part(sheet, name, layer=""):
    """One layer of a part, which need not have both a front and a back; "-" is no part at all."""
    if name == "-":
        return ""
    parts = _sheet(sheet)
    if name not in parts and f"{name}-back" not in parts:
        raise KeyError(f"{sheet}.svg has no '{name}'")
    return parts.get(name + layer, "")


@functools.cache
def _sheet(sheet):
    groups = ET.parse(HERE / "_parts" / f"{sheet}.svg").getroot()
    return {group.attrib.pop("id"): ET.tostring(group, encoding="unicode") for group in groups}


def _mix(colour, other, share):
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()
