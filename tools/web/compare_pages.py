#!/usr/bin/python3 -B
"""Shows atlas pages before and after encode_assets.py: compare_pages.py ASSETS ENCODED_ASSETS OUT PAGE...

For each page it writes OUT/PAGE.png, the rendered page (left) and the encoded one (right) drawn at a phone's
size: the 1280 × 720 layout at 1.5 device pixels to a layout pixel (a 2400 × 1080 screen at a device pixel
ratio of 3), then at 0.5 (the same screen at 1×). OUT/PAGE.crop.png is the worst corner at 1.5, enlarged three
times. Prints a Markdown table of the errors that ImageMagick's compare measures.
"""

import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageFilter

# Pages are drawn at twice the layout's size; the game's backgrounds are this dark.
SCALES = {"3x": 1.5 / 2, "1x": 0.5 / 2}
GROUND = (36, 30, 52, 255)
CROP = 160


def page_of(folder, page, suffix):
    strips = sorted(folder.glob(f"{page}.*{suffix}"), key=lambda path: int(path.name.split(".")[-2]))
    images = [Image.open(path).convert("RGBA") for path in strips]
    whole = Image.new("RGBA", (images[0].width, sum(image.height for image in images)))
    top = 0
    for image in images:
        whole.paste(image, (0, top))
        top += image.height
    return Image.alpha_composite(Image.new("RGBA", whole.size, GROUND), whole).convert("RGB")


def measure(first, second, scratch):
    first.save(scratch / "a.png")
    second.save(scratch / "b.png")
    figures = []
    for metric in ("PSNR", "PAE"):
        result = subprocess.run(["compare", "-metric", metric, scratch / "a.png", scratch / "b.png", "null:"],
                                capture_output=True, text=True, check=False)
        figures.append(result.stderr.split()[0])
    return figures


def main():
    assets, site, out = (Path(argument) for argument in sys.argv[1:4])
    out.mkdir(parents=True, exist_ok=True)
    print("| page | PNG bytes | WebP bytes | PSNR dB | max error (of 65535) | PSNR at 3× | PSNR at 1× |")
    print("|---|---|---|---|---|---|---|")
    for page in sys.argv[4:]:
        before, after = page_of(assets / "art", page, ".png"), page_of(site / "art", page, ".webp")
        sizes = [sum(path.stat().st_size for path in (folder / "art").glob(f"{page}.*{suffix}"))
                 for folder, suffix in ((assets, ".png"), (site, ".webp"))]
        figures = measure(before, after, out)
        shown = {}
        for name, scale in SCALES.items():
            size = (round(before.width * scale), round(before.height * scale))
            shown[name] = [image.resize(size, Image.Resampling.BILINEAR, reducing_gap=2.0) for image in (before, after)]
            figures.append(measure(*shown[name], out)[0])
        left, right = shown["3x"]
        sheet = Image.new("RGB", (2 * left.width + 8, left.height + 8 + shown["1x"][0].height), (255, 255, 255))
        sheet.paste(left, (0, 0))
        sheet.paste(right, (left.width + 8, 0))
        sheet.paste(shown["1x"][0], (0, left.height + 8))
        sheet.paste(shown["1x"][1], (left.width + 8, left.height + 8))
        sheet.save(out / f"{page}.png")

        # The corner where the two differ most, averaged over a patch, enlarged without smoothing.
        difference = ImageChops.difference(left, right).convert("L").filter(ImageFilter.BoxBlur(8))
        x, y = max(((x, y) for y in range(0, difference.height, 8) for x in range(0, difference.width, 8)),
                   key=lambda point: difference.getpixel(point))
        box = (max(0, min(x - CROP // 2, left.width - CROP)), max(0, min(y - CROP // 2, left.height - CROP)))
        box = (*box, box[0] + CROP, box[1] + CROP)
        crops = [image.crop(box).resize((3 * CROP, 3 * CROP), Image.Resampling.NEAREST) for image in (left, right)]
        pair = Image.new("RGB", (6 * CROP + 8, 3 * CROP), (255, 255, 255))
        pair.paste(crops[0], (0, 0))
        pair.paste(crops[1], (3 * CROP + 8, 0))
        pair.save(out / f"{page}.crop.png")
        print(f"| {page} | {sizes[0]} | {sizes[1]} | " + " | ".join(figures) + " |")
    for scratch in ("a.png", "b.png"):
        (out / scratch).unlink()


if __name__ == "__main__":
    main()
