"""The portraits on the quiz's two answers."""

import runpy
from pathlib import Path

DOLLS = runpy.run_path(str(Path(__file__).parents[2] / "dolls" / "_dolls.py"))


def pictures():
    for character in DOLLS["QUIZ_CHARACTERS"]:
        yield f"i{character}_0", DOLLS["face"](character, 200)
