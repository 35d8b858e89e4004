#!/usr/bin/env python3
"""Gathers the browser's site into a folder, copying only what changed, and writes its manifest.

The manifest, manifest.json, names the build and gives every other file of the site with its size and SHA-256,
so that the page can tell a whole site from a half-fetched or mixed one."""
import argparse
import hashlib
import json
import pathlib
import re
import shutil

parser = argparse.ArgumentParser()
parser.add_argument("site", type=pathlib.Path)
parser.add_argument("--build-id-from", type=pathlib.Path, required=True)
parser.add_argument("--program", type=pathlib.Path, required=True)
parser.add_argument("--assets", type=pathlib.Path, required=True)
parser.add_argument("--host", type=pathlib.Path, nargs="+", required=True)
parser.add_argument("--bench", type=pathlib.Path, nargs=2, metavar=("PROGRAM", "PAGE"),
                    help="the benchmark's program and page, served as bench.wasm and bench.html")
args = parser.parse_args()

wanted = {path.name: path for path in args.host}
wanted["pelka.wasm"] = args.program
if args.bench:
    wanted["bench.wasm"], wanted["bench.html"] = args.bench
for path in sorted(args.assets.rglob("*")):
    if path.is_file():
        wanted[f"assets/{path.relative_to(args.assets).as_posix()}"] = path


def same(source, copy):
    if not copy.exists():
        return False
    a, b = source.stat(), copy.stat()
    return a.st_size == b.st_size and a.st_mtime_ns == b.st_mtime_ns


args.site.mkdir(parents=True, exist_ok=True)
files = {}
for name, source in wanted.items():
    copy = args.site / name
    if not same(source, copy):
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, copy)
    files[name] = {"size": copy.stat().st_size, "sha256": hashlib.sha256(copy.read_bytes()).hexdigest()}

for path in sorted(args.site.rglob("*"), reverse=True):
    name = path.relative_to(args.site).as_posix()
    if path.is_file() and name not in wanted and name != "manifest.json":
        path.unlink()
    elif path.is_dir() and not any(path.iterdir()):
        path.rmdir()

build = re.search(r'return "([0-9a-f]+)"', args.build_id_from.read_text()).group(1)
manifest = json.dumps({"build": build, "files": files}, indent=1, sort_keys=True) + "\n"
target = args.site / "manifest.json"
if not target.exists() or target.read_text() != manifest:
    target.write_text(manifest)
