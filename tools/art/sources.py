"""Reads the art sources (see assets/art/README.md) and renders them."""

import copy
import io
import re
import runpy
import subprocess
import xml.etree.ElementTree as ET
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

ART = Path(__file__).resolve().parents[2] / "assets" / "art"
SVG = "{http://www.w3.org/2000/svg}"
UNPAINTED = {SVG + tag for tag in ("defs", "style", "title", "desc")}
MOTIONS = {"sway", "spin", "bob", "slide", "pulse", "flap", "wind", "flicker", "blink"}

ET.register_namespace("", SVG.strip("{}"))


@dataclass
class Layer:
    svg: bytes
    motion: str  # "KIND AMOUNT PERIOD PHASE PIVOT_X PIVOT_Y"


class Picture:
    def __init__(self, path, text):
        self.name = path.relative_to(ART).with_suffix("").as_posix()
        try:
            self.root = _with_images_inlined(text, path.parent)
        except ET.ParseError as error:
            raise ValueError(f"{self.name}: {error}") from None
        self.width, self.height = (float(n) for n in self.root.get("viewBox").split()[2:])
        self.density = float(self.root.get("data-density", 2))
        self.border = float(self.root.get("data-border", 0))

    def at_rest(self):
        return self._document([part for part in self._painted() if not _blinks(part)])

    def layers(self):
        """Each moving part, and each run of still parts between them, from back to front."""
        runs = []
        for part in self._painted():
            if part.get("data-motion") or not runs or runs[-1][0].get("data-motion"):
                runs.append([])
            runs[-1].append(part)
        return [Layer(self._document(run), self._motion(run[0])) for run in runs]

    def render(self, svg):
        size = [str(round(side * self.density)) for side in (self.width, self.height)]
        command = ["rsvg-convert", "--width", size[0], "--height", size[1]]
        png = subprocess.run(command, input=svg, stdout=subprocess.PIPE, check=True).stdout
        return Image.open(io.BytesIO(png)).convert("RGBA")

    def _painted(self):
        return [part for part in self.root if part.tag not in UNPAINTED]

    def _document(self, parts):
        root = ET.Element(self.root.tag, self.root.attrib)
        root.extend(ET.parse(ART / "_palette.svg").getroot())
        root.extend(part for part in self.root if part.tag in UNPAINTED)
        # A part may borrow a shape from one that is in another layer.
        others = ET.SubElement(root, SVG + "defs")
        others.extend(part for part in self._painted() if part not in parts)
        root.extend(parts)
        return ET.tostring(root)

    def _motion(self, part):
        if not part.get("data-motion"):
            return "still 0 1 0 0 0"
        kind, amount, period, phase = (part.get("data-motion").split() + ["0"])[:4]
        if kind not in MOTIONS or float(period) <= 0:
            raise ValueError(f"{self.name}: bad motion '{part.get('data-motion')}'")
        pivot = part.get("data-pivot", f"{self.width / 2} {self.height / 2}")
        return f"{kind} {amount} {period} {phase} {pivot}"


def _blinks(part):
    return part.get("data-motion", "").startswith("blink")


def _with_images_inlined(text, folder):
    root = ET.fromstring(text)
    for number, image in enumerate(list(root.iter(SVG + "image"))):
        path = (folder / image.attrib.pop("href")).resolve()
        inner = _with_images_inlined(path.read_text(encoding="utf-8"), path.parent)
        _prefix_ids(inner, f"i{number}-")
        inner[:] = [part for part in inner if not _blinks(part)]
        for key in ("x", "y", "width", "height", "preserveAspectRatio"):
            if key in image.attrib:
                inner.set(key, image.attrib.pop(key))
        image.tag = SVG + "g"
        image.append(copy.deepcopy(inner))
    return root


def _prefix_ids(root, prefix):
    ids = {element.get("id") for element in root.iter() if element.get("id")}

    def rename(match):
        return match[1] + prefix + match[2] if match[2] in ids else match[0]

    for element in root.iter():
        for key, value in element.items():
            if key == "id":
                element.set(key, prefix + value)
            else:
                pattern = r"(^#)([\w-]+)" if key.endswith("href") else r"(url\(#)([\w-]+)"
                element.set(key, re.sub(pattern, rename, value))


def is_ingredient(path):
    return any(part.startswith("_") for part in path.relative_to(ART).parts)


def pictures_of(path):
    """The pictures of one source file, or of the files directly in a folder."""
    if path.is_dir():
        files = (file for file in sorted(path.iterdir()) if file.is_file() and not is_ingredient(file))
        return [picture for file in files for picture in pictures_of(file)]
    if path.suffix == ".svg":
        return [Picture(path, path.read_text(encoding="utf-8"))]
    if path.suffix == ".py":
        family = runpy.run_path(str(path))["pictures"]()
        return [Picture(path.parent / f"{name}.svg", text) for name, text in family]
    return []
