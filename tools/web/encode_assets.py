#!/usr/bin/python3 -B
"""Re-encodes the rendered assets for the browser: encode_assets.py --assets FOLDER --out FOLDER

The output is the same tree under the same stems. Atlas strips become WebP, lossy where that saves much and
the error stays out of sight, lossless elsewhere; effects become Ogg Vorbis, as the music already is; the rest
is copied. With --sources, each face also gets a copy cut to the characters of the game's own texts, under
fonts/title/, which is all that the title needs of it; the whole face follows once the title is up. Every file
that a precompression shrinks by more than a tenth gets a .br and a .gz beside it.

manifest.json names every file with its size and SHA-256, says whether the title needs it before it can be
played, and totals the bytes as served (the .br where there is one).

A state file remembers what each output was made from, so that a run re-encodes only what has changed.
"""

import argparse
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from fontTools import subset, ttLib
from PIL import Image, ImageChops

from game_texts import game_characters
from own_folder import NotOurs, claim
from precompress import precompress
from shared_numbers import Unreadable, string

PAGE_EXTENSION = ".webp"
SOUND_EXTENSION = ".ogg"
LOSSY_QUALITY = 90
# Below this a flat cut-out's hard edge starts to show the lossy coder's ringing and colour bleeding.
LOSSY_LEAST_PSNR = 42.0
# Lossy is only worth its small error where it saves at least this much over lossless.
LOSSY_MOST_SIZE = 0.8
EFFECT_QUALITY = 5  # Vorbis quality, about 80 kbit/s for the game's mono effects
# These are entropy-coded already: a general compressor cannot take a tenth off them.
MEDIA_SUFFIXES = {".webp", ".png", ".ogg", ".wav"}
# The pictures that the title scene and the widgets on it draw before its first frame, by name prefix.
TITLE_PICTURES = ("title/", "backdrops/title", "ui/", "curtain/", "dolls/large/d4")
# What the screens a step further draw, a step at a time, as names or name prefixes: from the title, the name box
# and the hub; from the hub, the first area's boss, the tutorial and the first stage. The page fetches each step
# ahead of the player, before it keeps the rest.
AHEAD_PICTURES = (
    "hub/,heroine/,backdrops/campfire,backdrops/garage,backdrops/hall,backdrops/map_room,Sprites/MA/,dolls/face/,"
    "tank/,skills/",
    "bosses/gusara/,tutorial/,backdrops/stage,hud/,effects/,bullets/,enemies/,Sprites/BG/attack/,"
    "Sprites/BG/back/bg1,Sprites/BG/forward/fg1",
)
# Bumping this re-encodes everything, as a change to the encoders' settings must.
SETTINGS = f"webp q{LOSSY_QUALITY} psnr{LOSSY_LEAST_PSNR} size{LOSSY_MOST_SIZE} vorbis q{EFFECT_QUALITY} 1"
# The faces that the program opens, in fonts/; the fallback draws what the two others lack.
FACES = ("regular", "bold")
FALLBACK = "fallback"
# Where the game says what the fallback draws wherever it has it, ahead of the face that it stands beside.
FALLBACK_FIRST = ("platform/text/faces.h", "fallbackFirst")
# Left in the output, which the tool prunes of whatever else is in it; hidden, so never served.
OWN_MARK = ".made-by-encode-assets"


class Failure(Exception):
    pass


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def run(command, what):
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise Failure(f"cannot {what}: {command[0]} says: {(result.stderr or result.stdout).strip()}")


def psnr(original, encoded):
    """Over all four straight channels, so that the colour under clear pixels, which filtering reads, counts."""
    squares, count = 0, 0
    for first, second in zip(original.split(), encoded.split()):
        histogram = ImageChops.difference(first, second).histogram()
        squares += sum(n * value * value for value, n in enumerate(histogram))
        count += sum(histogram)
    return math.inf if squares == 0 else 10 * math.log10(255 * 255 * count / squares)


def encode_strip(source, target):
    """Returns how the strip was encoded and, if lossy, its PSNR in dB."""
    try:
        with Image.open(source) as image:
            original = image.convert("RGBA")
    except OSError as error:
        raise Failure(f"cannot read {source}: {error}") from error
    with tempfile.TemporaryDirectory() as scratch:
        lossless, lossy = Path(scratch) / "lossless.webp", Path(scratch) / "lossy.webp"
        run(["cwebp", "-quiet", "-mt", "-lossless", "-z", "6", "-exact", str(source), "-o", str(lossless)],
            f"encode {source}")
        run(["cwebp", "-quiet", "-mt", "-q", str(LOSSY_QUALITY), "-m", "6", "-sharp_yuv", "-exact",
             "-alpha_q", "100", str(source), "-o", str(lossy)], f"encode {source}")
        chosen, how, error = lossless, "lossless", None
        if lossy.stat().st_size < LOSSY_MOST_SIZE * lossless.stat().st_size:
            with Image.open(lossy) as image:
                decoded = image.convert("RGBA")
            # The edges of cut-outs must not fringe, so lossy is only taken with its alpha intact.
            exact_alpha = ImageChops.difference(original.getchannel("A"), decoded.getchannel("A")).getbbox()
            error = psnr(original, decoded)
            if exact_alpha is None and error >= LOSSY_LEAST_PSNR:
                chosen, how = lossy, f"lossy q{LOSSY_QUALITY}"
        shutil.move(chosen, target)
    return {"encoding": how, **({"psnr": round(error, 2)} if how != "lossless" else {})}


def encode_effect(source, target):
    run(["sox", str(source), "-C", str(EFFECT_QUALITY), "-t", "vorbis", str(target)], f"encode {source}")
    return {"encoding": f"vorbis q{EFFECT_QUALITY}"}


def copy(source, target):
    shutil.copyfile(source, target)
    return {}


class TitleFace:
    """Cuts a face down to the glyphs of `text`, keeping their outlines and metrics as they are. A fallback, given
    the faces that it stands beside, keeps only what they lack, and the characters `first`, which it draws ahead
    of them."""

    def __init__(self, text, beside=(), first=""):
        self.text, self.beside, self.first = text, tuple(beside), first

    def key(self):
        """What the cut depends on beyond its own source."""
        digest = hashlib.sha256((self.text + "\0" + self.first).encode())
        for path in self.beside:
            digest.update(sha256(path).encode())
        return digest.hexdigest()

    def __call__(self, source, target):
        text = self.text
        if self.beside:
            maps = []
            for path in self.beside:
                with ttLib.TTFont(path, lazy=True) as face:
                    maps.append(face.getBestCmap())
            text = "".join(c for c in text if c in self.first or any(ord(c) not in cmap for cmap in maps))
        # The page's text drawing reads no hinting and no layout tables; the outlines are kept as they are.
        options = subset.Options(hinting=False, layout_features=[], notdef_outline=True, ignore_missing_unicodes=True)
        try:
            face = subset.load_font(str(source), options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(face)
            subset.save_font(face, str(target), options)
        except Exception as error:  # fontTools raises many kinds, all of which mean an unreadable face
            raise Failure(f"cannot cut {source} down: {error}") from error
        return {"encoding": f"{len(text)} characters"}


def compressed_siblings(path):
    """The .br and .gz siblings that save enough, written; none for media, which are coded already."""
    if path.suffix in MEDIA_SUFFIXES or path.stat().st_size == 0:
        return []
    return precompress(path)


def make(job):
    """Runs in a worker: encodes one file through a temporary name, so that a failure leaves nothing half made."""
    encoder, source, target = job
    partial = target.with_name(f".{target.name}.partial")
    for stale in (target.with_name(target.name + ".br"), target.with_name(target.name + ".gz")):
        stale.unlink(missing_ok=True)
    try:
        details = encoder(source, partial)
        os.replace(partial, target)
    finally:
        partial.unlink(missing_ok=True)
    details["compressed"] = compressed_siblings(target)
    return details


def read_catalog(art):
    """Returns the catalog's pages, {name: strip count}, and its pictures, {name: set of pages}."""
    index = art / "index.txt"
    if not index.is_file():
        raise Failure(f"{index} is missing: render the art first")
    pages, pictures, picture = {}, {}, None
    for number, line in enumerate(index.read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split()
        try:
            if fields[0] == "page":
                height, strip = int(fields[3]), int(fields[4])
                pages[fields[1]] = -(-height // strip)
            elif fields[0] == "picture":
                picture = pictures.setdefault(fields[1], set())
            elif fields[0] == "layer":
                if picture is None or fields[1] not in pages:
                    raise ValueError
                picture.add(fields[1])
        except (IndexError, ValueError, ZeroDivisionError) as error:
            raise Failure(f"{index}:{number} is not a catalog record: {line!r}") from error
    return pages, pictures


def pages_of(pictures, names, whose):
    """The pages of the pictures that the names give: a picture's whole name, or else the start of names."""
    found = set()
    for prefix in names:
        matching = [prefix] if prefix in pictures else [name for name in pictures if name.startswith(prefix)]
        if not matching:
            raise Failure(f"{whose} pictures {prefix}* are not in the catalog")
        for name in matching:
            found.update(pictures[name])
    return found


def plan(assets, title_pictures, ahead_pictures, texts, fallback_first=""):
    """Returns the jobs, {output: (encoder, source)}, the outputs that the title needs, and {output: step} for
    the strips that the screens so many steps after the title draw. With `texts`, the characters of the game's
    own texts, the title needs only the faces cut down to those; the fallback keeps `fallback_first` too."""
    for folder in ("art", "fonts", "music", "sounds"):
        if not (assets / folder).is_dir():
            raise Failure(f"{assets / folder} is missing")
    pages, pictures = read_catalog(assets / "art")
    title_pages = pages_of(pictures, title_pictures, "the title's")
    page_steps = {}
    for step, names in enumerate(ahead_pictures, 1):
        for page in pages_of(pictures, names, f"step {step}'s") - title_pages:
            page_steps.setdefault(page, step)

    jobs, title, ahead = {}, {"art/index.txt"}, {}
    for page, strips in pages.items():
        for strip in range(strips):
            source = assets / "art" / f"{page}.{strip}.png"
            if not source.is_file():
                raise Failure(f"{source} is missing: the catalog names it")
            name = f"art/{page}.{strip}{PAGE_EXTENSION}"
            jobs[name] = (encode_strip, source)
            if page in title_pages:
                title.add(name)
            elif page in page_steps:
                ahead[name] = page_steps[page]
    for source in sorted(assets.rglob("*")):
        relative = source.relative_to(assets).as_posix()
        # The art's other .txt files are what its renderer keeps of each folder; the program reads index.txt.
        if source.is_dir() or (relative.startswith("art/") and (source.suffix == ".png" or (
                source.suffix == ".txt" and relative != "art/index.txt"))):
            continue
        if relative.startswith("sounds/") and source.suffix == ".wav":
            jobs[f"{relative[:-4]}{SOUND_EXTENSION}"] = (encode_effect, source)
        else:
            jobs[relative] = (copy, source)
        if relative.startswith("fonts/") and texts is None:
            title.add(relative)
    if texts is not None:
        fonts = assets / "fonts"
        for face in (*FACES, FALLBACK):
            if not (fonts / face).is_file():
                raise Failure(f"{fonts / face} is missing")
            beside = [fonts / name for name in FACES] if face == FALLBACK else []
            first = fallback_first if face == FALLBACK else ""
            jobs[f"fonts/title/{face}"] = (TitleFace(texts, beside, first), fonts / face)
            title.add(f"fonts/title/{face}")
    return jobs, title, ahead


def encode(assets, out, state_path, title_pictures, workers, texts=None, ahead_pictures=(), fallback_first=""):
    claim(out, OWN_MARK, "encode_assets.py")
    manifest_path = out / "manifest.json"
    manifest_path.unlink(missing_ok=True)  # until this run succeeds, the tree is not whole
    jobs, title, ahead = plan(assets, title_pictures, ahead_pictures, texts, fallback_first)
    try:
        state = json.loads(state_path.read_text(encoding="utf-8"))
        if state.get("settings") != SETTINGS:
            state = {}
    except (OSError, ValueError):
        state = {}
    done = state.get("files", {})

    wanted, todo = {}, []
    for name, (encoder, source) in jobs.items():
        target = out / name
        wanted[name] = {"source": sha256(source) + (encoder.key() if isinstance(encoder, TitleFace) else "")}
        record = done.get(name)
        if (record and record["source"] == wanted[name]["source"] and target.is_file()
                and target.stat().st_size == record["size"]
                and all((out / name).with_name(sibling).is_file() for sibling in record["compressed"])):
            wanted[name] = record
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            todo.append((name, (encoder, source, target)))

    # The largest first, so that no long job is left running alone at the end.
    todo.sort(key=lambda item: -item[1][1].stat().st_size)
    with ProcessPoolExecutor(workers) as pool:
        futures = [pool.submit(make, job) for _, job in todo]
        try:
            results = [future.result() for future in futures]
        except BaseException:
            pool.shutdown(cancel_futures=True)
            raise
        for (name, (_, _, target)), details in zip(todo, results):
            wanted[name].update(details, size=target.stat().st_size, sha256=sha256(target))
            for sibling in details["compressed"]:
                path = target.with_name(sibling)
                wanted[name][sibling.rsplit(".", 1)[1]] = {"size": path.stat().st_size, "sha256": sha256(path)}

    made = {out / name for name in wanted} | {out / "manifest.json", out / OWN_MARK}
    made |= {(out / name).with_name(sibling) for name, record in wanted.items() for sibling in record["compressed"]}
    for path in sorted(out.rglob("*"), reverse=True):
        if path.is_file() and path not in made:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    state_path.parent.mkdir(parents=True, exist_ok=True)
    state_path.write_text(json.dumps({"settings": SETTINGS, "files": wanted}), encoding="utf-8")

    files, served, before_title = {}, 0, 0
    for name in sorted(wanted):
        record = {key: value for key, value in wanted[name].items() if key not in ("source", "compressed")}
        record["when"] = "title" if name in title else "later"
        if name in ahead:
            record["ahead"] = ahead[name]
        files[name] = record
        size = record.get("br", record)["size"]
        served += size
        before_title += size if name in title else 0
    manifest = {
        "page_extension": PAGE_EXTENSION,
        "sound_extension": SOUND_EXTENSION,
        "title_pictures": list(title_pictures),
        "totals": {"files": len(files), "served": served, "title": before_title,
                   "stored": sum(record["size"] for record in files.values())},
        "files": files,
    }
    manifest_path.write_text(json.dumps(manifest, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    return manifest, len(todo)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, required=True, help="the rendered assets")
    parser.add_argument("--out", type=Path, required=True, help="the folder to write, under the site")
    parser.add_argument("--state", type=Path, help="what the last run made (default: beside the output)")
    parser.add_argument("--title-pictures", nargs="+", default=TITLE_PICTURES, metavar="PREFIX",
                        help="names of the pictures that the title draws")
    parser.add_argument("--ahead-pictures", nargs="*", default=AHEAD_PICTURES, metavar="NAMES",
                        help="for each step after the title, the names or name prefixes, comma-separated, of "
                             "the pictures that its screens draw")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="encoders run at once")
    parser.add_argument("--sources", type=Path,
                        help="the game's C++ sources, whose texts the title's faces are cut down to")
    options = parser.parse_args()
    state = options.state or options.out.with_name(f".{options.out.name}.state.json")
    try:
        texts, first = None, ""
        if options.sources:
            texts = game_characters(options.sources)
            first = string(options.sources / FALLBACK_FIRST[0], FALLBACK_FIRST[1])
        manifest, encoded = encode(options.assets, options.out, state, options.title_pictures, options.jobs, texts,
                                   [step.split(",") for step in options.ahead_pictures], first)
    except (Failure, NotOurs, Unreadable, OSError) as failure:
        sys.exit(f"encode_assets: {failure}")
    totals = manifest["totals"]
    print(f"encode_assets: {encoded} of {totals['files']} files encoded; {totals['served'] / 1e6:.1f} MB as served, "
          f"{totals['title'] / 1e6:.1f} MB before the title")


if __name__ == "__main__":
    main()
