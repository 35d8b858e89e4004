#!/usr/bin/python3 -B
"""Renders a table of effects into WAV files: build_effects.py SOUND_FONT effects.txt OUTPUT_FOLDER

The table's head explains its columns.
"""

import re
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from studio import FLOAT, RATE, abc_to_midi, perform, sox

HEADROOM_DB = 18  # for the filters' overshoot and the sum of the layers
OVERSAMPLING = 4  # keeps square and sawtooth waves from aliasing


@dataclass
class Layer:
    start: float
    length: float
    level: float
    shape: str
    source: list
    filters: list


@dataclass
class Effect:
    name: str
    peak: float
    layers: list = field(default_factory=list)


def read_table(table):
    effects = []
    for number, line in enumerate(table.read_text().splitlines(), 1):
        columns, _, filters = line.partition("#")[0].partition("|")
        if not columns.strip():
            continue
        try:
            if columns[0].isspace():
                start, length, level, shape, *source = columns.split()
                layer = Layer(float(start), float(length), float(level), shape, source, filters.split())
                effects[-1].layers.append(layer)
            else:
                name, peak = columns.split()
                effects.append(Effect(name, float(peak)))
        except (ValueError, IndexError):
            sys.exit(f"{table}:{number}: neither an effect nor a layer of one")
    return effects


def envelope(shape, length):
    """Every shape begins and ends at zero, so that nothing clicks."""

    def fade(curve, rise, fall):
        return ["fade", curve, f"{rise:.5f}", length, f"{fall:.5f}"]

    return {
        "hit": fade("t", 0.001, length - 0.002) + fade("t", 0, length - 0.002),
        "puff": fade("h", 0.3 * length, 0.69 * length),
        "swell": fade("t", 0.9 * length, 0.09 * length),
        "hold": fade("h", 0.003, 0.25 * length),
    }[shape]


def render_layer(layer, sound_font, jingles, wave):
    if layer.source[0] == "jingle":
        title = " ".join(layer.source[1:])
        tune = re.search(rf"^X:(\d+)\nT:{re.escape(title)}$", jingles.read_text(), re.MULTILINE)
        if not tune:
            sys.exit(f"{jingles}: no tune is called '{title}'")
        midi, take = wave.with_suffix(".mid"), wave.with_suffix(".take.wav")
        abc_to_midi(jingles, tune[1], midi)
        perform(midi, sound_font, take)
        source = [take, *FLOAT, wave, "channels", 1]
    else:
        source = ["-r", RATE * OVERSAMPLING, "-n", "-r", RATE, *FLOAT, wave, "synth", layer.length,
                  *layer.source, "gain", -HEADROOM_DB, "rate", RATE]
    sox(*source, *layer.filters, *envelope(layer.shape, layer.length),
        "norm", layer.level - HEADROOM_DB, "pad", layer.start)


def render_effect(effect, sound_font, jingles, output):
    with tempfile.TemporaryDirectory() as scratch:
        inputs = ["-m"] if len(effect.layers) > 1 else []
        for index, layer in enumerate(effect.layers):
            wave = Path(scratch) / f"{index}.wav"
            render_layer(layer, sound_font, jingles, wave)
            inputs += ["-v", 1, wave]
        sox("-D", *inputs, "-e", "signed", "-b", 16, output / f"{effect.name}.wav", "norm", effect.peak)


def build(sound_font, table, output):
    jingles = table.with_name("jingles.abc")
    output.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor() as pool:
        list(pool.map(lambda effect: render_effect(effect, sound_font, jingles, output), read_table(table)))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build(*map(Path, sys.argv[1:]))
