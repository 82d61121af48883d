#!/usr/bin/python3
"""Synthesises the game's short sounds into data/sounds/ (16-bit mono 44.1 kHz).

Standard library only. Every sound is peak-normalised below full scale and
faded in and out over a few milliseconds, so nothing clips or pops.

    tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import struct
import wave

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Noise:
    """Small xorshift generator: the same hiss every run, no random module."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 0xFFFFFFFF * 2.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, samples):
    i0 = int(round(start * RATE))
    for i, v in enumerate(samples):
        if i0 + i < len(buf):
            buf[i0 + i] += v


def tone(freq, seconds, decay, partials=((1.0, 1.0),), glide=0.0, attack=0.004):
    """A decaying tone; `partials` are (frequency ratio, level) pairs and
    `glide` bends the pitch by that fraction over the note. The short attack
    keeps a note that starts mid-sound from clicking."""
    n = int(round(seconds * RATE))
    out = []
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + glide * t / seconds)
        env = math.exp(-t * decay) * min(1.0, t / attack)
        v = 0.0
        for k, (ratio, level) in enumerate(partials):
            phases[k] += 2 * math.pi * f * ratio / RATE
            v += level * math.sin(phases[k])
        out.append(v * env)
    return out


def lowpass(samples, cutoff_at):
    """One-pole low-pass whose cutoff (Hz) may change with time."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        fc = cutoff_at(i / RATE)
        a = 1.0 - math.exp(-2 * math.pi * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def finish(buf, peak=0.85, fade_in=0.003, fade_out=0.012):
    top = max(abs(v) for v in buf) or 1.0
    k = peak / top
    n = len(buf)
    fi = max(int(fade_in * RATE), 1)
    fo = max(int(fade_out * RATE), 1)
    out = []
    for i, v in enumerate(buf):
        g = k
        if i < fi:
            g *= i / fi
        if i >= n - fo:
            g *= (n - 1 - i) / fo
        out.append(v * g)
    return out


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


BELL = ((1.0, 1.0), (2.0, 0.32), (3.0, 0.1), (4.16, 0.06))


def right():
    # two bright bell notes, a fifth apart, the second a touch later and longer
    buf = silence(0.35)
    add(buf, 0.0, tone(1046.5, 0.2, 16, BELL))
    add(buf, 0.085, tone(1568.0, 0.265, 11, BELL))
    return finish(buf)


def wrong():
    # a low soft thud with a short buzzing tail that sinks in pitch
    buf = silence(0.4)
    buzz = tone(150.0, 0.4, 7, ((1.0, 1.0), (2.0, 0.45), (3.0, 0.25), (5.0, 0.1)), glide=-0.35)
    add(buf, 0.0, lowpass(buzz, lambda t: 900 - 1500 * t))
    add(buf, 0.0, tone(68.0, 0.3, 14, ((1.0, 1.0),), glide=-0.2))
    return finish(buf, peak=0.8, fade_out=0.04)


def start():
    # a rising whoosh that lands on a warm gong
    n = Noise(0x5EED)
    buf = silence(0.6)
    hiss = [n.next() for _ in range(int(0.45 * RATE))]
    swell = [v * math.sin(math.pi * i / len(hiss)) ** 2 for i, v in enumerate(hiss)]
    add(buf, 0.0, [1.6 * v for v in lowpass(swell, lambda t: 400 + 6000 * (t / 0.45) ** 2)])
    gong = tone(196.0, 0.36, 6, ((1.0, 1.0), (2.0, 0.4), (2.76, 0.3), (5.4, 0.12), (8.93, 0.05)), attack=0.012)
    add(buf, 0.24, [0.7 * v for v in gong])
    return finish(buf, fade_out=0.08)


def rank():
    # a quick upward sparkle of three glassy notes
    buf = silence(0.25)
    for k, f in enumerate((2093.0, 2637.0, 3136.0)):
        add(buf, k * 0.045, tone(f, 0.25 - k * 0.045, 22, ((1.0, 1.0), (2.0, 0.2), (3.01, 0.08))))
    return finish(buf, peak=0.7)


def spawn():
    # the soft blip of a point of light appearing; it is played often and quietly
    buf = silence(0.08)
    add(buf, 0.0, tone(1760.0, 0.08, 60, ((1.0, 1.0), (2.0, 0.15)), glide=0.1))
    return finish(buf, peak=0.5, fade_out=0.02)


def click():
    n = Noise(0xC11C)
    buf = silence(0.05)
    tick = [n.next() * math.exp(-i / RATE * 260) for i in range(int(0.03 * RATE))]
    add(buf, 0.0, [0.5 * v for v in lowpass(tick, lambda t: 4000)])
    add(buf, 0.0, tone(1200.0, 0.05, 90))
    return finish(buf, peak=0.7, fade_in=0.001, fade_out=0.008)


SOUNDS = {"right": right, "wrong": wrong, "start": start, "rank": rank, "spawn": spawn, "click": click}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "sounds"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write(os.path.join(args.out, name + ".wav"), samples)
        print("sound %s %.3f s" % (name, len(samples) / RATE))


if __name__ == "__main__":
    main()
