#!/usr/bin/python3 -B
"""Renders assets/art into atlas pages and their index: build_atlases.py OUTPUT_FOLDER

The index is text, one record to a line. A layer belongs to the picture above it.

    page FILE WIDTH HEIGHT
    picture NAME WIDTH HEIGHT BORDER
    layer FILE  X Y WIDTH HEIGHT (on the page)  X Y WIDTH HEIGHT (in the picture)  MOTION...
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


@dataclass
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


def shelve(tiles):
    """Places the tiles on shelves, tallest first, and returns them grouped by page."""
    alone = [[tile] for tile in tiles if tile.image.width * tile.image.height > OWN_PAGE_AREA]
    shared = [tile for tile in tiles if tile.image.width * tile.image.height <= OWN_PAGE_AREA]
    pages, x, y, shelf = [[]], 0, 0, 0
    for tile in sorted(shared, key=lambda tile: -tile.image.height):
        width, height = (side + 2 * GUTTER for side in tile.image.size)
        if x + width > PAGE_SIDE:
            x, y, shelf = 0, y + shelf, 0
        if y + height > PAGE_SIDE:
            pages.append([])
            x, y, shelf = 0, 0, 0
        tile.x, tile.y = x, y
        pages[-1].append(tile)
        x, shelf = x + width, max(shelf, height)
    return [page for page in pages + alone if page]


def write_page(tiles, path):
    width = max(tile.x + tile.image.width for tile in tiles) + 2 * GUTTER
    height = max(tile.y + tile.image.height for tile in tiles) + 2 * GUTTER
    page = Image.new("RGBA", (width, height))
    for tile in tiles:
        tile.page, tile.x, tile.y = path.name, tile.x + GUTTER, tile.y + GUTTER
        # Repeating the rim keeps stretched and tiled pictures free of seams.
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)):
            page.paste(tile.image, (tile.x + dx, tile.y + dy))
    page.save(path, compress_level=2)
    return f"page {path.name} {width} {height}"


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
    pages = shelve([tile for layers in tiles for tile in layers])
    lines = [write_page(page, output / f"{stem}.{number}.png") for number, page in enumerate(pages)]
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
