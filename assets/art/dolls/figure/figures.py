"""Every character at full length, for the lists."""

import runpy
from pathlib import Path

DOLLS = runpy.run_path(str(Path(__file__).parents[2] / "dolls" / "_dolls.py"))


def pictures():
    for character in DOLLS["CHARACTERS"]:
        yield f"d{character}", DOLLS["figure"](character, 160, 200)
