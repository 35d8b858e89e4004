"""The figures that the quiz shows as silhouettes and then reveals."""

import runpy
from pathlib import Path

DOLLS = runpy.run_path(str(Path(__file__).parents[2] / "dolls" / "_dolls.py"))


def pictures():
    for character in DOLLS["QUIZ_CHARACTERS"]:
        yield str(character), DOLLS["figure"](character, 200, 200)
