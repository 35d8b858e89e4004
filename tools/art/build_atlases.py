#!/usr/bin/python3 -B
"""Renders assets/art into atlas pages and their index: build_atlases.py OUTPUT_FOLDER

The index is text, one record to a line. A layer belongs to the picture above it.

    page NAME WIDTH HEIGHT STRIP_HEIGHT
    picture NAME WIDTH HEIGHT BORDER
    layer PAGE  X Y WIDTH HEIGHT (on the page)  X Y WIDTH HEIGHT (in the picture)  MOTION...

A page is stored as strips, NAME.0.png from the top and so on, which the game can decode side by side and
without ever holding the whole page twice.
"""

import hashlib
import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageFilter

from sources import ART, is_ingredient, pictures_of

PAGE_SIDE = 2048
OWN_PAGE_AREA = 1024 * 1024  # a backdrop is loaded alone, when it is needed
GUTTER = 2
GRID = 4
STRIP_HEIGHT = 96


@dataclass(eq=False)
class Tile:
    image: Image.Image
    box: tuple  # where it lies in its picture, in layout pixels
    motion: str
    page: str = ""
    x: int = 0
    y: int = 0


def cut_tile(picture, layer):
    image = picture.render(layer.svg)
    left, top, right, bottom = 0, 0, *image.size
    painted = image.getchannel("A").getbbox()
    if painted and not picture.border:
        left, top = max(painted[0] - 1, 0), max(painted[1] - 1, 0)
        right, bottom = min(painted[2] + 1, right), min(painted[3] + 1, bottom)
    per_x, per_y = picture.width / image.width, picture.height / image.height
    box = (left * per_x, top * per_y, (right - left) * per_x, (bottom - top) * per_y)
    return Tile(with_colour_bled(image.crop((left, top, right, bottom))), box, layer.motion)


def with_colour_bled(image):
    """Clear pixels take their neighbours' colour, or filtering would give light shapes a dark fringe."""
    bled = image.convert("RGBa").filter(ImageFilter.BoxBlur(1)).convert("RGBA")
    bled.putalpha(0)
    bled.paste(image, mask=image.getchannel("A").point(lambda alpha: 255 if alpha else 0))
    return bled


def stack(tiles, page_width):
    """Drops each tile, tallest first, where it comes to rest lowest. Returns the places of those that fit."""
    skyline, places = [0] * (page_width // GRID), []
    for tile in sorted(tiles, key=lambda tile: -tile.image.height):
        columns, height = -(-(tile.image.width + 2 * GUTTER) // GRID), tile.image.height + 2 * GUTTER
        steps = [x for x in range(len(skyline) - columns + 1) if x == 0 or skyline[x] != skyline[x - 1]]
        y, x = min(((max(skyline[x : x + columns]), x) for x in steps), default=(PAGE_SIDE, 0))
        if y + height <= PAGE_SIDE:
            skyline[x : x + columns] = [y + height] * columns
            places.append((tile, x * GRID, y))
    return places, page_width * max(skyline)


def paginate(tiles):
    """Gives the tiles their places, on pages as small as can be found, and returns them grouped by page."""
    pages = [[tile] for tile in tiles if tile.image.width * tile.image.height > OWN_PAGE_AREA]
    left = [tile for tile in tiles if [tile] not in pages]
    while left:
        attempts = [stack(left, width) for width in range(PAGE_SIDE // 2, PAGE_SIDE + 1, 64)]
        places, _ = min(attempts, key=lambda attempt: (-len(attempt[0]), attempt[1]))
        if not places:
            raise ValueError(f"a picture is longer than {PAGE_SIDE} pixels")
        for tile, x, y in places:
            tile.x, tile.y = x, y
        pages.append([tile for tile, _, _ in places])
        left = [tile for tile in left if tile not in pages[-1]]
    return pages


def write_page(tiles, path):
    width = max(tile.x + tile.image.width for tile in tiles) + 2 * GUTTER
    height = max(tile.y + tile.image.height for tile in tiles) + 2 * GUTTER
    page = Image.new("RGBA", (width, height))
    for tile in tiles:
        tile.page, tile.x, tile.y = path.name, tile.x + GUTTER, tile.y + GUTTER
        # Repeating the rim keeps stretched and tiled pictures free of seams.
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)):
            page.paste(tile.image, (tile.x + dx, tile.y + dy))
    for number, top in enumerate(range(0, height, STRIP_HEIGHT)):
        strip = page.crop((0, top, width, min(top + STRIP_HEIGHT, height)))
        strip.save(f"{path}.{number}.png", compress_level=2)
    return f"page {path.name} {width} {height} {STRIP_HEIGHT}"


def build_folder(folder, output, renderers):
    """Returns the folder's part of the index; renders it only if a source has changed."""
    pictures = [(picture, picture.layers()) for picture in pictures_of(folder)]
    digest = hashlib.sha256(Path(__file__).read_bytes())
    for picture, layers in pictures:
        digest.update(repr((picture.name, layers)).encode())
    stem = "-".join(folder.relative_to(ART).parts)
    record = output / f"{stem}.{digest.hexdigest()[:16]}.txt"
    if record.exists():
        return record.read_text(encoding="utf-8")

    for stale in output.glob(f"{stem}.*"):
        stale.unlink()
    jobs = [[renderers.submit(cut_tile, picture, layer) for layer in layers] for picture, layers in pictures]
    tiles = [[job.result() for job in layers] for layers in jobs]
    pages = paginate([tile for layers in tiles for tile in layers])
    lines = [write_page(page, output / f"{stem}.{number}") for number, page in enumerate(pages)]
    for (picture, _), layers in zip(pictures, tiles):
        lines.append(f"picture {picture.name} {picture.width:g} {picture.height:g} {picture.border:g}")
        for tile in layers:
            numbers = " ".join(f"{n:g}" for n in (tile.x, tile.y, *tile.image.size, *tile.box))
            lines.append(f"layer {tile.page} {numbers} {tile.motion}")
    text = "".join(line + "\n" for line in lines)
    record.write_text(text, encoding="utf-8")
    return text


def main():
    output = Path(sys.argv[1])
    output.mkdir(parents=True, exist_ok=True)
    folders = [path for path in sorted(ART.rglob("*")) if path.is_dir() and not is_ingredient(path)]
    with ThreadPoolExecutor() as renderers, ThreadPoolExecutor(4) as packers:
        parts = list(packers.map(lambda folder: build_folder(folder, output, renderers), folders))
    (output / "index.txt").write_text("".join(parts), encoding="utf-8")


if __name__ == "__main__":
    main()
