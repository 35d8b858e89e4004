#!/usr/bin/python3 -B
"""Runs tools/web/shared_numbers.py on headers made here, as the build would on the game's."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools/web/shared_numbers.py"
HEADERS = {
    "platform/web/host.h": ("enum class PointerPhase : std::int32_t { Up, Down, Move, Cancelled };\n"
                            "enum class Waiting : std::int32_t {\n  Began = 4,  ///< a = 1\n  SignShown,\n  Ended = 2,\n};\n"),
    "platform/input.h": ("enum class Key { Right, Left, Down };  // { not, this }\n"
                         "struct Typing {\n  enum class Kind { Enter = 7, Text, /* Gone, */ Composition, Backspace };\n};\n"),
    "platform/settings_store.h": "enum class Keeping {\n  Surely,  ///< for good\n  WhileRoomLasts,\n  WhileVisited,\n};\n",
    "platform/view.h": "inline constexpr std::uint32_t letterboxColour = 0x0a0B0c;\n",
}


class SharedNumbers(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = Path(self.scratch.name)
        self.sources, self.out = self.root / "src", self.root / "out"
        for name, text in HEADERS.items():
            (self.sources / name).parent.mkdir(parents=True, exist_ok=True)
            (self.sources / name).write_text(text)
        (self.root / "page.css").write_text("body { background: @LETTERBOX@; }\n")

    def tearDown(self):
        self.scratch.cleanup()

    def run_tool(self, fill="page.css"):
        return subprocess.run([sys.executable, "-B", str(TOOL), str(self.sources), str(self.out),
                               "--fill", str(self.root / fill)], capture_output=True, text=True)

    def numbers(self):
        """The module's exports, as node reads them."""
        result = subprocess.run(["node", "--input-type=module", "-e",
                                 f"console.log(JSON.stringify(await import({str(self.out / 'shared_numbers.js')!r})))"],
                                capture_output=True, text=True, check=True)
        return json.loads(result.stdout)

    def test_follows_the_headers_as_they_stand(self):
        result = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.numbers(), {
            "PointerPhase": {"Up": 0, "Down": 1, "Move": 2, "Cancelled": 3},
            "Waiting": {"Began": 4, "SignShown": 5, "Ended": 2},
            "Key": {"Right": 0, "Left": 1, "Down": 2},
            "Typing": {"Enter": 7, "Text": 8, "Composition": 9, "Backspace": 10},
            "Keeping": {"Surely": 0, "WhileRoomLasts": 1, "WhileVisited": 2},
            "letterbox": [10, 11, 12],
        })
        self.assertEqual((self.out / "page.css").read_text(), "body { background: #0a0b0c; }\n")

    def test_refuses_what_it_cannot_read_for_sure(self):
        cases = {
            "'Left = Right + 1' is not a name": ("platform/input.h", "enum class Key { Right, Left = Right + 1 };"),
            "declares enum class Keeping 2 times": ("platform/settings_store.h",
                                                    "enum class Keeping { A };\nenum class Keeping { B };"),
            "declares enum class PointerPhase 0 times": ("platform/web/host.h", "enum Phase { Down };"),
            "letterboxColour = 0xRRGGBB 0 times": ("platform/view.h", "constexpr Color letterboxColour{1, 2, 3};"),
        }
        for message, (header, text) in cases.items():
            with self.subTest(message):
                before = (self.sources / header).read_text()
                (self.sources / header).write_text(text)
                result = self.run_tool()
                (self.sources / header).write_text(before)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
        (self.root / "page.css").write_text("body { color: @INK@; }\n")
        self.assertIn("@INK@ is no colour that the game shares", self.run_tool().stderr)


if __name__ == "__main__":
    unittest.main()
