#!/usr/bin/python3 -B
"""Runs tools/web/make_site.py on a small site made here, as the build would."""

import gzip
import hashlib
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import foreign_folder

TOOL = Path(__file__).resolve().parents[2] / "tools/web/make_site.py"


def digest(data):
    return hashlib.sha256(data).hexdigest()


class MakeSite(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        root = Path(self.scratch.name)
        self.site, self.assets, host = root / "site", root / "assets", root / "host"
        (self.assets / "art").mkdir(parents=True)
        host.mkdir()
        (root / "build_id.cpp").write_text('const char* buildId() { return "0123456789abcdef"; }\n')
        (root / "pelka.wasm").write_bytes(b"\0asm" + bytes(4000))
        (host / "index.html").write_text("<!doctype html><!-- @TITLE_ASSETS@ -->" + "<p>page</p>" * 100)
        (host / "sw.js").write_text("const version = '@VERSION@';\n" + "// worker\n" * 50)
        self.host = [host / "index.html", host / "sw.js"]
        self.command = [sys.executable, "-B", str(TOOL), str(self.site),
                        "--build-id-from", str(root / "build_id.cpp"), "--program", str(root / "pelka.wasm"),
                        "--assets", str(self.assets), "--host", *map(str, self.host)]

    def tearDown(self):
        self.scratch.cleanup()

    def encode(self, files):
        """Writes the assets as the encoder leaves them: each file, a .br beside the text, and its manifest."""
        listed = {}
        for name, data in files.items():
            (self.assets / name).write_bytes(data)
            when = "title" if "title" in name or name == "art/index.txt" else "later"
            listed[name] = {"size": len(data), "sha256": digest(data), "when": when}
            if name.endswith(".txt"):
                (self.assets / f"{name}.br").write_bytes(gzip.compress(data))
                listed[name]["br"] = {}
        (self.assets / "manifest.json").write_text(json.dumps(
            {"page_extension": ".webp", "sound_extension": ".ogg", "files": listed}))

    def make(self):
        subprocess.run(self.command, check=True)
        return json.loads((self.site / "manifest.json").read_text(encoding="utf-8"))

    def test_prunes_only_a_folder_of_its_own(self):
        self.encode({"art/index.txt": b"page title.0\n", "art/title.0.0.webp": b"RIFF-title"})
        # Someone else's folder, named by mistake: refused, and nothing in it touched.
        self.site.mkdir()
        foreign_folder.fill(self.site)
        result = subprocess.run(self.command, capture_output=True, text=True)
        foreign_folder.assert_refused_untouched(self, result, self.site)

        # A site made before the tool marked its folders holds only what its manifest lists: it is taken over,
        # unless anything else has been put in it.
        shutil.rmtree(self.site)
        self.make()
        mark = self.site / ".made-by-make-site"
        for extra, taken in ((None, True), ("README.md", False)):
            with self.subTest(extra=extra):
                mark.unlink(missing_ok=True)
                if extra:
                    (self.site / extra).write_text("mine\n")
                result = subprocess.run(self.command, capture_output=True, text=True)
                self.assertEqual(result.returncode == 0, taken, result.stderr)
                self.assertEqual(mark.is_file(), taken)
                if extra:
                    self.assertTrue((self.site / extra).is_file())

    def test_lists_what_the_page_fetches_and_names_each_version_in_the_worker(self):
        self.encode({"art/index.txt": b"page title.0\n" * 40, "art/title.0.0.webp": b"RIFF-title",
                     "art/title.0.1.webp": b"RIFF-title, lower", "art/hall.0.0.webp": b"RIFF"})
        first = self.make()
        self.assertEqual(first["build"], "0123456789abcdef")
        self.assertEqual((first["page_extension"], first["sound_extension"]), (".webp", ".ogg"))
        self.assertEqual(sorted(first["files"]), ["assets/art/hall.0.pack", "assets/art/index.txt",
                                                  "assets/art/title.0.pack", "index.html", "pelka.wasm", "sw.js"])
        for name, record in first["files"].items():
            data = (self.site / name).read_bytes()
            self.assertEqual((record["size"], record["sha256"]), (len(data), digest(data)))
        # Each page's strips come in one pack, and only there.
        for pack, when, strips in (("art/title.0.pack", "title", ("title.0.0.webp", "title.0.1.webp")),
                                   ("art/hall.0.pack", "later", ("hall.0.0.webp",))):
            record = first["files"][f"assets/{pack}"]
            self.assertEqual(record["when"], when)
            packed = (self.site / "assets" / pack).read_bytes()
            for name in strips:
                offset, size = record["holds"][f"assets/art/{name}"]
                self.assertEqual(packed[offset:offset + size], (self.assets / "art" / name).read_bytes())
                self.assertFalse((self.site / "assets/art" / name).exists())
            self.assertEqual(len(packed), sum(size for _, size in record["holds"].values()))
        # The page asks for what the program opens before its script runs, and for the art itself.
        self.assertTrue((self.site / "index.html").read_text().startswith(
            '<!doctype html><link rel="preload" href="assets/art/index.txt" as="fetch" crossorigin><p>'))
        self.assertTrue((self.site / "assets/art/index.txt.br").is_file(), "the encoder's sibling is served")
        self.assertTrue((self.site / "pelka.wasm.br").is_file(), "the program is served compressed")
        worker = (self.site / "sw.js").read_text()
        self.assertIn(f"'{first['version']}'", worker)

        # A change to an asset alone is a new version, and a file that is gone leaves the site.
        self.encode({"art/index.txt": b"page title.0\n" * 40, "art/title.0.0.webp": b"RIFF-title, redrawn",
                     "art/title.0.1.webp": b"RIFF-title, lower"})
        (self.assets / "art/hall.0.0.webp").unlink()
        second = self.make()
        self.assertEqual(second["build"], first["build"])
        self.assertNotEqual(second["version"], first["version"])
        self.assertIn(f"'{second['version']}'", (self.site / "sw.js").read_text())
        self.assertEqual(second["files"]["sw.js"]["sha256"], digest((self.site / "sw.js").read_bytes()))
        self.assertFalse((self.site / "assets/art/hall.0.pack").exists())
        self.assertIn(b"redrawn", (self.site / "assets/art/title.0.pack").read_bytes())

        # Nothing changed: the same manifest, byte for byte.
        before = (self.site / "manifest.json").read_bytes()
        self.make()
        self.assertEqual((self.site / "manifest.json").read_bytes(), before)


if __name__ == "__main__":
    unittest.main()
