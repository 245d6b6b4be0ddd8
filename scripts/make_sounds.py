#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes Tovelin's twelve sample sound effects as WAV files into a folder (default: examples/)."""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050  # mono, 16 bits: 44 KB a second keeps the fanfare under 100 KB
PEAK = 0.7    # of full scale, so that overlapping notes do not clip

# Rising notes of a major arpeggio from C5; a higher prize climbs further.
ARPEGGIO = [523.25, 659.26, 783.99, 1046.50, 1318.51, 1567.98, 2093.00, 2637.02, 3135.96]

# The prize sounds, lowest prize first, with the number of chime notes each.
CHIMES = [
    ("nanatou.wav", 2),
    ("rokutou.wav", 3),
    ("gotou.wav", 4),
    ("yontou.wav", 5),
    ("kumi.wav", 6),
    ("santou.wav", 7),
    ("nitou.wav", 8),
    ("zengo.wav", 9),
]


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(track, start_seconds, samples):
    start = int(start_seconds * RATE)
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, value in enumerate(samples):
        track[start + i] += value


def note(frequency, seconds, partials, decay, attack=0.004):
    """One note: a sum of harmonics (weight by harmonic number) under a fast
    attack and an exponential decay (decay = seconds to fall to 1/e)."""
    samples = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-t / decay)
        # Fade the last 15 ms so that no note ends with a click.
        envelope *= min(1.0, (seconds - t) / 0.015)
        value = sum(weight * math.sin(2 * math.pi * frequency * harmonic * t)
                    for harmonic, weight in partials)
        samples.append(envelope * value)
    return samples


def bell(frequency, seconds):
    return note(frequency, seconds, [(1, 1.0), (2, 0.35), (3, 0.12)], decay=seconds / 3)


def brass(frequency, seconds):
    return note(frequency, seconds, [(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2)],
                decay=seconds * 2, attack=0.015)


def pin():
    """A bright, short blip."""
    return note(2349.32, 0.07, [(1, 1.0), (2, 0.25)], decay=0.025)


def chi():
    """A low buzz: a band-limited square wave at 110 Hz."""
    odd_harmonics = [(h, 1.0 / h) for h in range(1, 40, 2)]
    return note(110.0, 0.28, odd_harmonics, decay=0.4, attack=0.01)


def chime(count):
    """Rising bell notes, one every 90 ms, the last left to ring."""
    track = []
    for i in range(count):
        mix_into(track, i * 0.09, bell(ARPEGGIO[i], 0.4))
    return track


def fanfare():
    """Ta-ta-ta-taaa on a brassy tone, then a held major chord."""
    track = []
    for start, frequency, seconds in [(0.00, 392.00, 0.12), (0.14, 392.00, 0.12),
                                      (0.28, 392.00, 0.12), (0.42, 523.25, 0.45),
                                      (0.90, 659.26, 0.15), (1.06, 783.99, 0.70)]:
        mix_into(track, start, brass(frequency, seconds))
    for frequency in (523.25, 659.26, 1046.50):
        mix_into(track, 1.06, [0.5 * v for v in brass(frequency, 0.70)])
    return track


def atari():
    """Any other prize: two bright bell strokes."""
    track = []
    mix_into(track, 0.0, bell(1318.51, 0.3))
    mix_into(track, 0.15, bell(1760.00, 0.45))
    return track


def write_wav(path, samples):
    scale = PEAK * 32767 / max(abs(v) for v in samples)
    frames = b"".join(struct.pack("<h", round(v * scale)) for v in samples + silence(0.01))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "examples")
    print(f"make_sounds: writing the sample sound effects into {folder}", file=sys.stderr)
    sounds = [("pin.wav", pin()), ("chi.wav", chi()), ("ichitou.wav", fanfare()), ("atari.wav", atari())]
    sounds += [(name, chime(count)) for name, count in CHIMES]
    for name, samples in sounds:
        write_wav(folder / name, samples)


if __name__ == "__main__":
    main()
