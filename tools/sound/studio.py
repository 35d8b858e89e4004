"""What the music and the effects share: running sox, and playing ABC through the sound font."""

import subprocess
import sys

RATE = 44100
FLOAT = ("-e", "floating-point", "-b", 32)


def run(*command):
    """Returns all that the command printed; stops the build if it failed."""
    words = [str(word) for word in command]
    result = subprocess.run(words, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{' '.join(words)}\n{result.stdout}")
    return result.stdout


def sox(*arguments):
    # -R fixes the noise, the dither and the Ogg serial number, so that every build gives the same bytes.
    printed = run("sox", "-R", *arguments)
    if "clipped" in printed:
        sys.exit(f"sox {' '.join(map(str, arguments))}\n{printed}")
    return printed


def abc_to_midi(score, number, midi):
    # abc2midi reports success whatever it thought of the score.
    printed = run("abc2midi", score, number, "-o", midi)
    if "Warning" in printed or "Error" in printed or not midi.exists():
        sys.exit(f"{score}:\n{printed}")


def perform(midi, sound_font, wave):
    """Renders the MIDI file, quietly enough not to clip, with the ring of its last notes."""
    printed = run("fluidsynth", "-niq", "-f", "/dev/null", "-r", RATE, "-g", 0.3, "-C", 0,
                  "-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0",
                  "-o", "synth.reverb.room-size=0.45", "-o", "synth.reverb.level=0.6",
                  "-T", "wav", "-O", "float", "-F", wave, sound_font, midi)
    if "error" in printed.lower():
        sys.exit(f"{midi}:\n{printed}")
