#!/usr/bin/python3 -B
"""Runs tools/web/encode_assets.py on a small tree made here, as the build would."""

import hashlib
import json
import random
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import foreign_folder

TOOL = Path(__file__).resolve().parents[2] / "tools/web/encode_assets.py"
CATALOG = """page ui.0 64 40 16
page hills.0 256 20 16
picture ui/button 30 30 0
layer ui.0 2 2 30 30 0 0 30 30 still 0 1 0 0 0
picture hills/far 128 10 0
layer hills.0 2 2 250 16 0 0 125 8 still 0 1 0 0 0
"""


def make_assets(root):
    """Two pages: flat card with hard edges, where lossy would show, and a soft gradient, where it would not."""
    art = root / "art"
    art.mkdir(parents=True)
    (art / "index.txt").write_text(CATALOG, encoding="utf-8")
    (art / "ui.0123456789abcdef.txt").write_text(CATALOG.split("picture")[0], encoding="utf-8")
    card = Image.new("RGBA", (64, 40))
    ImageDraw.Draw(card).rounded_rectangle((2, 2, 40, 36), 6, fill=(240, 226, 196, 255), outline=(36, 26, 58, 255))
    shades = random.Random(7).choices(range(64, 192), k=256 * 20)
    noise = Image.frombytes("L", (256, 20), bytes(shades)).filter(ImageFilter.GaussianBlur(4))
    hills = Image.merge("RGBA", (noise, Image.linear_gradient("L").resize((256, 20)), noise.point(lambda v: v // 2),
                                 Image.new("L", (256, 20), 255)))
    for name, page in (("ui.0", card), ("hills.0", hills)):
        for number, top in enumerate(range(0, page.height, 16)):
            page.crop((0, top, page.width, min(top + 16, page.height))).save(art / f"{name}.{number}.png")
    (root / "fonts").mkdir()
    (root / "fonts/regular").write_bytes(b"glyf" * 4000)
    (root / "fonts/tiny").write_bytes(b"\x00\x01")
    (root / "sounds").mkdir()
    with wave.open(str(root / "sounds/coin.wav"), "wb") as sound:
        sound.setnchannels(1), sound.setsampwidth(2), sound.setframerate(44100)
        sound.writeframes(bytes((i * 7) % 256 for i in range(8820)))
    (root / "music").mkdir()
    (root / "music/camp.ogg").write_bytes(b"OggS not really")


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class EncodeAssets(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = Path(self.scratch.name)
        self.assets, self.out = self.root / "assets", self.root / "site/assets"
        make_assets(self.assets)

    def tearDown(self):
        self.scratch.cleanup()

    def encode(self, *extra, assets=None):
        return subprocess.run(
            [sys.executable, "-B", str(TOOL), "--assets", str(assets or self.assets), "--out", str(self.out), "--state",
             str(self.root / "state.json"), "--jobs", "2", "--title-pictures", "ui/", "--ahead-pictures", "ui/button,hills/far",
             *extra],
            capture_output=True, text=True, check=False)

    def manifest(self):
        return json.loads((self.out / "manifest.json").read_text(encoding="utf-8"))

    def test_keeps_every_stem_and_lists_every_file(self):
        result = self.encode()
        self.assertEqual(result.returncode, 0, result.stderr)
        written = {path.relative_to(self.out).as_posix() for path in self.out.rglob("*") if path.is_file()}
        self.assertEqual(written, {
            ".made-by-encode-assets", "manifest.json", "art/index.txt", "art/index.txt.br", "art/index.txt.gz", "art/ui.0.0.webp", "art/ui.0.1.webp", "art/ui.0.2.webp",
            "art/hills.0.0.webp", "art/hills.0.1.webp", "fonts/regular", "fonts/regular.br",
            "fonts/regular.gz", "fonts/tiny", "sounds/coin.ogg", "music/camp.ogg"})
        for name in ("art/index.txt", "fonts/regular", "music/camp.ogg"):
            self.assertEqual(sha256(self.out / name), sha256(self.assets / name), name)
        for sibling, unpack in (("br", ["brotli", "-dc"]), ("gz", ["gzip", "-dc"])):
            unpacked = subprocess.run([*unpack, str(self.out / f"fonts/regular.{sibling}")], capture_output=True)
            self.assertEqual(unpacked.stdout, (self.assets / "fonts/regular").read_bytes(), sibling)

        manifest = self.manifest()
        self.assertEqual(manifest["page_extension"], ".webp")
        listed = {}
        for name, record in manifest["files"].items():
            listed[name] = record
            for sibling in ("br", "gz"):
                if sibling in record:
                    listed[f"{name}.{sibling}"] = record[sibling]
        self.assertEqual(set(listed), written - {".made-by-encode-assets", "manifest.json"})
        for name, record in listed.items():
            self.assertEqual((record["size"], record["sha256"]), ((self.out / name).stat().st_size,
                                                                 sha256(self.out / name)), name)

        files = manifest["files"]
        title = {name for name, record in files.items() if record["when"] == "title"}
        self.assertEqual(title, {"art/index.txt", "art/ui.0.0.webp", "art/ui.0.1.webp", "art/ui.0.2.webp",
                                 "fonts/regular", "fonts/tiny"})
        # A page that the title draws is the title's, however many steps draw it again.
        self.assertEqual({name: record["ahead"] for name, record in files.items() if "ahead" in record},
                         {"art/hills.0.0.webp": 1, "art/hills.0.1.webp": 1})
        served = {name: record.get("br", record)["size"] for name, record in files.items()}
        self.assertEqual(manifest["totals"]["served"], sum(served.values()))
        self.assertEqual(manifest["totals"]["title"], sum(served[name] for name in title))

    def test_pages_keep_their_alpha_and_their_look(self):
        self.assertEqual(self.encode().returncode, 0)
        files = self.manifest()["files"]
        # The hard-edged card must not go lossy; the gradient saves enough to.
        self.assertEqual(files["art/ui.0.1.webp"]["encoding"], "lossless")
        self.assertTrue(files["art/hills.0.0.webp"]["encoding"].startswith("lossy"))
        for name in ("ui.0.1", "hills.0.0"):
            with Image.open(self.assets / f"art/{name}.png") as before, Image.open(self.out / f"art/{name}.webp") as after:
                before, after = before.convert("RGBA"), after.convert("RGBA")
                self.assertIsNone(ImageChops.difference(before.getchannel("A"), after.getchannel("A")).getbbox())
                self.assertLessEqual(max(high for _, high in ImageChops.difference(before, after).getextrema()), 16)

    def test_encodes_only_what_changed(self):
        self.assertEqual(self.encode().returncode, 0)
        kept = (self.out / "art/ui.0.0.webp").stat().st_mtime_ns
        (self.assets / "sounds/coin.wav").unlink()
        with Image.open(self.assets / "art/hills.0.1.png") as strip:
            strip.transpose(Image.Transpose.FLIP_TOP_BOTTOM).save(self.assets / "art/hills.0.1.png")
        result = self.encode()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("1 of 9 files encoded", result.stdout)
        self.assertEqual((self.out / "art/ui.0.0.webp").stat().st_mtime_ns, kept)
        self.assertFalse((self.out / "sounds/coin.ogg").exists())
        self.assertNotIn("sounds/coin.ogg", self.manifest()["files"])

    def test_fails_clearly_on_a_broken_input(self):
        self.assertEqual(self.encode().returncode, 0)
        cases = {
            "index.txt is missing": lambda root: (root / "art/index.txt").unlink(),
            "ui.0.2.png is missing": lambda root: (root / "art/ui.0.2.png").unlink(),
            "cannot read": lambda root: (root / "art/hills.0.0.png").write_bytes(b"\x89PNG broken"),
            "coin.wav": lambda root: (root / "sounds/coin.wav").write_bytes(b"RIFF broken"),
            "index.txt:2 is not a catalog record": lambda root: (root / "art/index.txt").write_text(
                "page ui.0 64 40 16\npage hills.0 256\n", encoding="utf-8"),
        }
        for number, (message, breaking) in enumerate(cases.items()):
            with self.subTest(message):
                broken = self.root / f"broken{number}"
                make_assets(broken)
                breaking(broken)
                result = self.encode(assets=broken)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                self.assertFalse((self.out / "manifest.json").exists(), "a broken tree must not look whole")
        result = self.encode("--title-pictures", "nobody/")
        self.assertIn("the title's pictures nobody/* are not in the catalog", result.stderr)
        result = self.encode("--ahead-pictures", "hills/", "hills/near")
        self.assertIn("step 2's pictures hills/near* are not in the catalog", result.stderr)

    def test_prunes_only_a_folder_of_its_own(self):
        self.out.mkdir(parents=True)
        foreign_folder.fill(self.out)
        foreign_folder.assert_refused_untouched(self, self.encode(), self.out)
        # Its own folder, from before it marked its folders, holds only what its manifest lists.
        shutil.rmtree(self.out)
        self.assertEqual(self.encode().returncode, 0)
        (self.out / ".made-by-encode-assets").unlink()
        result = self.encode()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue((self.out / ".made-by-encode-assets").is_file())

    def test_cuts_the_title_faces_to_the_game_texts(self):
        # Two faces of the game and a fallback that has what they lack, with sources that draw a few characters.
        fonts = self.assets / "fonts"
        for face, file in (("regular", "opentype/mplus/Mplus2-Bold.otf"), ("bold", "opentype/mplus/Mplus2-Black.otf"),
                           ("fallback", "truetype/motoya-l-maruberi/MTLmr3m.ttf")):
            (fonts / face).write_bytes(Path("/usr/share/fonts", file).read_bytes())
        (fonts / "tiny").unlink()
        sources = self.root / "src"
        # The game's own rule of what the fallback draws first.
        (sources / "platform/text").mkdir(parents=True)
        shutil.copy(TOOL.parents[2] / "src/platform/text/faces.h", sources / "platform/text/faces.h")
        (sources / "title.cpp").write_text(
            '// 戦 is only in a comment\n/* and 車 here */ auto a = "ペルカ号", b = u8"\\u00a0【ＯＫ】";\n'
            "constexpr char32_t c = U'\u2026'; int d = 1'000'000; auto e = R\"x(「床\")x\";\n", encoding="utf-8")
        result = self.encode("--sources", str(sources))
        self.assertEqual(result.returncode, 0, result.stderr)

        wanted = set("ペルカ号\u00a0【ＯＫ】\u2026「床\"") | {chr(c) for c in range(0x20, 0x7F)}
        whole = {face: TTFont(fonts / face) for face in ("regular", "bold", "fallback")}
        cut = {face: TTFont(self.out / f"fonts/title/{face}") for face in whole}
        for face in ("regular", "bold"):
            drawn = {chr(c) for c in cut[face].getBestCmap()}
            self.assertEqual(drawn, {c for c in wanted if ord(c) in whole[face].getBestCmap()}, face)
            self.assertNotIn("戦", drawn)
        # The fallback keeps only what a face beside it lacks, and the ellipsis, which it draws first.
        lacking = {c for c in wanted if any(ord(c) not in whole[face].getBestCmap() for face in ("regular", "bold"))}
        self.assertTrue(lacking, "the sample must need the fallback")
        self.assertEqual({chr(c) for c in cut["fallback"].getBestCmap()}, (lacking | {"\u2026"}) & {
            chr(c) for c in whole["fallback"].getBestCmap()})
        # Outlines and advances stay as they are.
        for face, character in (("regular", "ペ"), ("bold", "号"), ("fallback", "\u2026")):
            names = [font.getBestCmap()[ord(character)] for font in (whole[face], cut[face])]
            pens = [RecordingPen(), RecordingPen()]
            for font, name, pen in zip((whole[face], cut[face]), names, pens):
                font.getGlyphSet()[name].draw(pen)
            self.assertEqual(pens[0].value, pens[1].value, face)
            self.assertEqual(whole[face]["hmtx"][names[0]], cut[face]["hmtx"][names[1]], face)

        files = self.manifest()["files"]
        for face in whole:
            self.assertEqual((files[f"fonts/{face}"]["when"], files[f"fonts/title/{face}"]["when"]), ("later", "title"))
        self.assertLess(self.manifest()["totals"]["title"], 400_000)

        # A new text in the sources cuts the faces again.
        (sources / "more.cpp").write_text('auto f = "戦車";\n', encoding="utf-8")
        self.assertEqual(self.encode("--sources", str(sources)).returncode, 0)
        self.assertIn(ord("戦"), TTFont(self.out / "fonts/title/regular").getBestCmap())


if __name__ == "__main__":
    unittest.main()
