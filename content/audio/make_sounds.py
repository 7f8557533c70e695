#!/usr/bin/env python3
"""Synthesises the game's own sounds (22.05 kHz, mono, 16-bit WAV) into this folder.

Run it again after changing a sound: python3 content/audio/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def tone(freq, seconds, decay, volume=0.8, harmonics=(1.0,)):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * decay) * min(1.0, i / 40.0)  # a soft attack, no click
        s = sum(h * math.sin(2 * math.pi * freq * (k + 1) * t) for k, h in enumerate(harmonics))
        out.append(volume * env * s / sum(harmonics))
    return out


def tap():
    return tone(1400, 0.06, 70, 0.7, (1.0, 0.3))


def pick():
    a = tone(988, 0.09, 25, 0.6, (1.0, 0.4))
    b = tone(1319, 0.22, 14, 0.6, (1.0, 0.4))
    return a + b


def ticking():
    return tone(2100, 0.05, 120, 0.6, (1.0, 0.5, 0.25)) + [0.0] * int(RATE * 0.07)


def noise_burst(seconds, decay, volume, seed=7):
    # A cheap deterministic noise so the file does not change between runs.
    n = int(RATE * seconds)
    out, x = [], seed
    for i in range(n):
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        env = math.exp(-i / RATE * decay) * min(1.0, i / 20.0)
        out.append(volume * env * ((x / 0x3FFFFFFF) - 1.0))
    return out


def hit():
    # A dull thump: a falling low tone under a short burst of noise.
    n = int(RATE * 0.3)
    out = []
    for i in range(n):
        t = i / RATE
        f = 160 - 220 * t
        out.append(0.8 * math.exp(-t * 12) * math.sin(2 * math.pi * f * t) * min(1.0, i / 30.0))
    for i, s in enumerate(noise_burst(0.08, 40, 0.35)):
        out[i] += s
    return out


def win():
    # A rising major arpeggio that ends on a held chord.
    out = []
    for f in (523.3, 659.3, 784.0):
        out += tone(f, 0.12, 10, 0.5, (1.0, 0.3))
    chord = [0.0] * int(RATE * 0.9)
    for f in (523.3, 659.3, 784.0, 1046.5):
        for i, s in enumerate(tone(f, 0.9, 3.5, 0.3, (1.0, 0.25))):
            chord[i] += s
    return out + chord


def chase():
    # Two quick alarm blips, a tritone apart, so it reads as danger.
    a = tone(740, 0.1, 8, 0.5, (1.0, 0.5, 0.3))
    b = tone(523.3, 0.16, 8, 0.5, (1.0, 0.5, 0.3))
    return a + [0.0] * int(RATE * 0.03) + b + [0.0] * int(RATE * 0.03) + a + b


def splash():
    # A wet slap: a broad burst of noise that dies slowly, over a low plop.
    out = noise_burst(0.7, 6, 0.55, seed=11)
    for i in range(int(RATE * 0.25)):
        t = i / RATE
        f = 320 - 600 * t
        out[i] += 0.5 * math.exp(-t * 14) * math.sin(2 * math.pi * max(f, 60) * t)
    return out


def bgm():
    # Four bars of a plain arpeggio over a bass note, 120 beats a minute; loops cleanly
    # because every note dies out inside its own step.
    notes = [
        (220.0, [440.0, 554.4, 659.3, 554.4]),
        (174.6, [349.2, 440.0, 523.3, 440.0]),
        (196.0, [392.0, 493.9, 587.3, 493.9]),
        (164.8, [329.6, 415.3, 493.9, 659.3]),
    ]
    step = 0.25
    out = []
    for bass, arp in notes:
        bar = [0.0] * int(RATE * step * 4)
        low = tone(bass, step * 4, 2.5, 0.35, (1.0, 0.5))
        for i, s in enumerate(low):
            bar[i] += s
        for k, f in enumerate(arp):
            hi = tone(f, step, 9, 0.25, (1.0, 0.2))
            start = int(RATE * step * k)
            for i, s in enumerate(hi):
                bar[start + i] += s
        out += bar
    return out


if __name__ == "__main__":
    write("tap.wav", tap())
    write("pick.wav", pick())
    write("ticking.wav", ticking())
    write("bgm.wav", bgm())
    write("hit.wav", hit())
    write("win.wav", win())
    write("chase.wav", chase())
    write("splash.wav", splash())
