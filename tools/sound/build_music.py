#!/usr/bin/python3 -B
"""Renders a tune into an Ogg file that loops: build_music.py SOUND_FONT TUNE.abc OUTPUT.ogg

The tune keeps one metre and one tempo, and has neither an upbeat nor repeat signs.
"""

import re
import shutil
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from studio import FLOAT, RATE, abc_to_midi, perform, sox

LOUDNESS_DB = -23  # RMS; the peaks in assets/sounds/effects.txt are set against it


def loop_samples(score):
    text = score.read_text()
    bars = {}
    for voice, line in re.findall(r"^\[V:(\w+)\](.*)", text, re.MULTILINE):
        bars[voice] = bars.get(voice, 0) + line.count("|")
    if len(set(bars.values())) != 1:
        sys.exit(f"{score}: every voice needs the same number of bars, but they have {bars}")
    metre = Fraction(re.search(r"^M:(\S+)", text, re.MULTILINE)[1])
    beat, per_minute = re.search(r"^Q:(\S+)=(\d+)", text, re.MULTILINE).groups()
    return round(max(bars.values()) * metre / Fraction(beat) * 60 / int(per_minute) * RATE)


def loudness_db(wave):
    return float(re.search(r"RMS lev dB +(\S+)", sox(wave, "-n", "stats"))[1])


def build(sound_font, score, output, scratch):
    midi, take, tail, loop, ogg = (scratch / name for name in
                                   ("tune.mid", "take.wav", "tail.wav", "loop.wav", "loop.ogg"))
    length = f"{loop_samples(score)}s"
    abc_to_midi(score, 1, midi)
    perform(midi, sound_font, take)
    # What rings on past the last bar is heard over the first, as if the band had played on.
    sox(take, *FLOAT, tail, "trim", length)
    sox("-m", "-v", 1, take, "-v", 1, tail, *FLOAT, loop, "trim", 0, length)
    sox(loop, "-C", 5, ogg, "gain", LOUDNESS_DB - loudness_db(loop))
    output.parent.mkdir(parents=True, exist_ok=True)
    shutil.move(ogg, output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as folder:
        build(*map(Path, sys.argv[1:]), Path(folder))
