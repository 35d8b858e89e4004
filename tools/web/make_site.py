#!/usr/bin/env python3
"""Gathers the browser's site into a folder, copying only what changed, and writes its manifest.

The assets come from the folder that encode_assets.py wrote, with the .br and .gz siblings beside them. The
manifest, manifest.json, names the build, gives the extensions of the encoded pages and effects, and lists every
other file that the page or its service worker fetches with its size and SHA-256 (and, for the assets, whether
the title needs it), so that the page can tell a whole site from a half-fetched or mixed one. The service worker
is written with the site's version in it, a digest of every other file, so that the browser sees any change to
the site, to the assets alone too, as a new worker.

Each page of the art comes as one file, assets/art/PAGE.pack, its strips one after another, since the game asks
for a page's strips all at once; the pack's record in the manifest gives where each strip lies in it under
`holds`, and a strip is fetched only as part of its pack."""
import argparse
import hashlib
import json
import pathlib
import re
import shutil
import sys

from own_folder import NotOurs, claim
from precompress import precompress

VERSION_MARK = "@VERSION@"
# Left in the site's folder, which the tool prunes of whatever else is in it; hidden, so never served.
OWN_MARK = ".made-by-make-site"
# Where the page asks for the title's files, whose names only the site knows, before its script has run.
PRELOAD_MARK = "<!-- @TITLE_ASSETS@ -->"
# Text that the server may send compressed; the media and the assets' own siblings are coded already.
COMPRESSED_SUFFIXES = {".css", ".html", ".js", ".json", ".wasm", ".webmanifest"}

parser = argparse.ArgumentParser()
parser.add_argument("site", type=pathlib.Path)
parser.add_argument("--build-id-from", type=pathlib.Path, required=True)
parser.add_argument("--program", type=pathlib.Path, required=True)
parser.add_argument("--assets", type=pathlib.Path, required=True, help="the output of encode_assets.py")
parser.add_argument("--host", type=pathlib.Path, nargs="+", required=True)
parser.add_argument("--bench", type=pathlib.Path, nargs=2, metavar=("PROGRAM", "PAGE"),
                    help="the benchmark's program and page, served as bench.wasm and bench.html")
args = parser.parse_args()

build = re.search(r'return "([0-9a-f]+)"', args.build_id_from.read_text()).group(1)
encoded = json.loads((args.assets / "manifest.json").read_text(encoding="utf-8"))

wanted = {path.name: path for path in args.host}
wanted["pelka.wasm"] = args.program
listed = set(wanted)
strip = re.compile(rf"art/(.+)\.(\d+){re.escape(encoded['page_extension'])}")
packs = {}  # {pack: [(number, strip, when)]}
for name, record in encoded["files"].items():
    if found := strip.fullmatch(name):
        packs.setdefault(f"assets/art/{found.group(1)}.pack", []).append((int(found.group(2)), name, record["when"]))
packed = {name for strips in packs.values() for _, name, _ in strips}
# What the program opens before it draws anything: the catalog and the faces. The page asks for the title's art
# itself, once half of the program has come.
title_assets = [f"assets/{name}" for name, record in sorted(encoded["files"].items())
                if record["when"] == "title" and name not in packed]
for name, record in encoded["files"].items():
    if name in packed:
        continue
    wanted[f"assets/{name}"] = args.assets / name
    listed.add(f"assets/{name}")
    for coding in ("br", "gz"):
        if coding in record:
            wanted[f"assets/{name}.{coding}"] = args.assets / f"{name}.{coding}"
if args.bench:
    wanted["bench.wasm"], wanted["bench.html"] = args.bench
    listed |= {"bench.wasm", "bench.html"}


def same(source, copy):
    if not copy.exists():
        return False
    a, b = source.stat(), copy.stat()
    return a.st_size == b.st_size and a.st_mtime_ns == b.st_mtime_ns


def write_if_changed(path, data):
    """Gives whether it wrote."""
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


try:
    claim(args.site, OWN_MARK, "make_site.py")
except NotOurs as refusal:
    sys.exit(f"make_site: {refusal}")
kept = set(wanted) | {"manifest.json", OWN_MARK}
files = {}
for name, source in wanted.items():
    copy = args.site / name
    copy.parent.mkdir(parents=True, exist_ok=True)
    if name == "sw.js":
        continue  # once the version is known
    if name == "index.html":
        changed = write_if_changed(copy, source.read_bytes().replace(PRELOAD_MARK.encode(), "\n".join(
            f'<link rel="preload" href="{asset}" as="fetch" crossorigin>' for asset in title_assets).encode()))
    elif not same(source, copy):
        shutil.copy2(source, copy)
        changed = True
    else:
        changed = False
    if copy.suffix in COMPRESSED_SUFFIXES and not name.startswith("assets/"):
        kept |= {f"{name}.br", f"{name}.gz"}
        if changed:
            precompress(copy)
    if name.startswith("assets/") and name in listed:
        # encode_assets.py has weighed the very file that is copied here.
        record = encoded["files"][name.removeprefix("assets/")]
        files[name] = {key: record[key] for key in ("size", "sha256", "when")}
    elif name in listed:
        files[name] = {"size": copy.stat().st_size, "sha256": hashlib.sha256(copy.read_bytes()).hexdigest()}
        if name.startswith("bench."):
            files[name]["when"] = "bench"  # for measuring only: no player's device keeps it

for pack, strips in packs.items():
    data, holds = bytearray(), {}
    for _, name, _ in sorted(strips):
        part = (args.assets / name).read_bytes()
        holds[f"assets/{name}"] = [len(data), len(part)]
        data += part
    (args.site / pack).parent.mkdir(parents=True, exist_ok=True)
    write_if_changed(args.site / pack, bytes(data))
    kept.add(pack)
    files[pack] = {"size": len(data), "sha256": hashlib.sha256(data).hexdigest(),
                   "when": strips[0][2], "holds": holds}
    if "ahead" in encoded["files"][strips[0][1]]:
        files[pack]["ahead"] = encoded["files"][strips[0][1]]["ahead"]

version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
worker = args.site / "sw.js"
if write_if_changed(worker, wanted["sw.js"].read_bytes().replace(VERSION_MARK.encode(), version.encode())):
    precompress(worker)
kept |= {"sw.js.br", "sw.js.gz"}
files["sw.js"] = {"size": worker.stat().st_size, "sha256": hashlib.sha256(worker.read_bytes()).hexdigest()}

for path in sorted(args.site.rglob("*"), reverse=True):
    name = path.relative_to(args.site).as_posix()
    if path.is_file() and name not in kept:
        path.unlink()
    elif path.is_dir() and not any(path.iterdir()):
        path.rmdir()

manifest = {"build": build, "version": version, "page_extension": encoded["page_extension"],
            "sound_extension": encoded["sound_extension"], "files": files}
target = args.site / "manifest.json"
if write_if_changed(target, (json.dumps(manifest, indent=1, sort_keys=True, ensure_ascii=False) + "\n").encode()):
    precompress(target)
