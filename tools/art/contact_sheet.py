#!/usr/bin/python3 -B
"""Renders pictures side by side, at rest, on the colour of the night sky."""

import argparse
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image, ImageDraw

from sources import pictures_of

SHEET_WIDTH = 1920
MARGIN = 16


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("sources", type=Path, nargs="+", help="files or folders of assets/art")
    parser.add_argument("--zoom", type=float, default=2, help="1 shows them as a 1280 × 720 window does")
    parser.add_argument("--paper", default="#372c62", help="the colour behind them")
    options = parser.parse_args()

    pictures = [picture for source in options.sources for picture in pictures_of(source.resolve())]
    for picture in pictures:
        picture.density = min(options.zoom, SHEET_WIDTH / picture.width)
    with ThreadPoolExecutor() as renderers:
        images = list(renderers.map(lambda picture: picture.render(picture.at_rest()), pictures))

    places, x, y, bottom = [], 0, 0, 0
    for image in images:
        if x > 0 and x + image.width > SHEET_WIDTH:
            x, y = 0, bottom
        places.append((x, y))
        x, bottom = x + max(image.width, 90) + MARGIN, max(bottom, y + image.height + 2 * MARGIN)

    sheet = Image.new("RGBA", (SHEET_WIDTH, bottom), options.paper)
    for picture, image, (x, y) in zip(pictures, images, places):
        sheet.alpha_composite(image, (x, y + MARGIN))
        ImageDraw.Draw(sheet).text((x, y + 2), picture.name.rsplit("/", 1)[-1], fill="#b9b0dd")
    sheet.save(options.output)


if __name__ == "__main__":
    main()
