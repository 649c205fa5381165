#!/usr/bin/env python3
"""Makes every sound of the game into content/audio/ from nothing but code.

    python3 scripts/make_sounds.py [OUT_DIR]

Each clip is synthesised here (oscillators, filtered noise, envelopes, a
little echo), brought to the loudness of its family, kept under -1 dBFS and
written as a mono 16-bit WAV at 22,050 Hz. clips.json beside them tells the
game each clip's file, family, whether it is heard in space and its
distances. Every random choice comes from a seeded generator, so the same
script writes the same bytes on every run.
"""

import json
import math
import os
import random
import struct
import sys

RATE = 22050
TAU = 2 * math.pi
CEILING_DB = -1.5  # a clip's own peak; the mixer's limiter holds the sum under -1 dBFS

# Loudness of a family: RMS in dBFS of a clip's loudest 400 ms (the whole
# clip when it is shorter). Music sits well under the effects.
FAMILY_LOUDNESS = {
    "ui": -20.0,
    "music": -23.0,
    "gun": -14.0,
    "explosion": -13.0,
    "weapon": -17.0,
    "horse": -19.0,
    "voice": -17.0,
    "break": -16.0,
    "vehicle": -21.0,
    "ambience": -25.0,
}


# ---------------------------------------------------------------- building blocks


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def brown(seconds, rng, leak=0.995):
    out, y = [], 0.0
    for _ in range(n_samples(seconds)):
        y = leak * y + rng.uniform(-1.0, 1.0) * 0.1
        out.append(y)
    return out


def lowpass(x, cutoff):
    """One pole; cutoff in Hz or a list of Hz per sample."""
    out, y = [], 0.0
    per_sample = isinstance(cutoff, list)
    a = 1 - math.exp(-TAU * (cutoff if not per_sample else 1.0) / RATE)
    for i, v in enumerate(x):
        if per_sample:
            a = 1 - math.exp(-TAU * cutoff[i] / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q):
    """Biquad band-pass (constant peak gain); centre in Hz or a list of Hz."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    per_sample = isinstance(centre, list)

    def coefficients(f):
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        return alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0

    b0, b2, a1, a2 = coefficients(centre if not per_sample else centre[0])
    for i, v in enumerate(x):
        if per_sample and i % 16 == 0:
            b0, b2, a1, a2 = coefficients(centre[i])
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def tone(freq, seconds, shape="sine", phase=0.0):
    """freq in Hz or a list of Hz per sample; shapes sine, saw, square, triangle."""
    out = []
    n = n_samples(seconds)
    per_sample = isinstance(freq, list)
    for i in range(n):
        f = freq[i] if per_sample else freq
        phase = (phase + f / RATE) % 1.0
        if shape == "sine":
            out.append(math.sin(TAU * phase))
        elif shape == "saw":
            out.append(2 * phase - 1)
        elif shape == "square":
            out.append(1.0 if phase < 0.5 else -1.0)
        else:
            out.append(4 * abs(phase - 0.5) - 1)
    return out


def harmonics(freq, seconds, weights):
    """A sum of sine partials over a fundamental (Hz or per-sample list)."""
    out = [0.0] * n_samples(seconds)
    for k, w in enumerate(weights, start=1):
        if w == 0:
            continue
        f = [v * k for v in freq] if isinstance(freq, list) else freq * k
        part = tone(f, seconds)
        for i, v in enumerate(part):
            out[i] += w * v
    return out


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=0.0):
    """Attack/decay (exponential) envelope over n samples, times in seconds."""
    out = []
    a, h = n_samples(attack), n_samples(hold)
    r_start = n - n_samples(release)
    for i in range(n):
        if i < a:
            v = i / max(a, 1)
        elif i < a + h:
            v = 1.0
        else:
            t = (i - a - h) / RATE
            v = sustain + (1 - sustain) * math.exp(-t / max(decay, 1e-4))
        if release > 0 and i >= r_start:
            v *= max(0.0, (n - i) / max(n - r_start, 1))
        out.append(v)
    return out


def times(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [v * g for v in x]


def mix_into(dest, src, at=0.0, gain=1.0):
    """Adds src into dest starting at `at` seconds, growing dest as needed."""
    start = n_samples(at)
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain
    return dest


def sweep(f0, f1, seconds, curve=1.0):
    n = n_samples(seconds)
    return [f0 + (f1 - f0) * (i / max(n - 1, 1)) ** curve for i in range(n)]


def echo(x, delay, feedback, repeats=4):
    out = list(x) + [0.0] * (n_samples(delay) * repeats)
    d = n_samples(delay)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback
    return out


def fade_out(x, seconds):
    n = min(len(x), n_samples(seconds))
    for i in range(n):
        x[len(x) - n + i] *= 1 - i / n
    return x


def seamless(x, loop_seconds):
    """A loop of loop_seconds from a longer take: the take's tail is crossfaded into its head."""
    n = n_samples(loop_seconds)
    tail = len(x) - n
    assert tail > 0, "a loop needs a take longer than itself"
    out = x[:n]
    for i in range(tail):
        w = i / tail
        out[i] = out[i] * math.sqrt(w) + x[n + i] * math.sqrt(1 - w)
    return out


def periodic_freq(shape_fn, loop_seconds, base):
    """A frequency curve that repeats with the loop and adds up to a whole number of cycles."""
    n = n_samples(loop_seconds)
    raw = [base * shape_fn(i / n) for i in range(n)]
    cycles = sum(raw) / RATE
    k = round(cycles) / cycles
    return [f * k for f in raw]


def saturate(x, drive):
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


# ---------------------------------------------------------------- measuring


def peak_db(x):
    p = max(abs(v) for v in x)
    return 20 * math.log10(p) if p > 0 else -120.0


def loudness_db(x):
    """RMS in dBFS of the loudest 400 ms, stepped by 50 ms (the whole clip if shorter)."""
    w = min(len(x), n_samples(0.4))
    step = n_samples(0.05)
    squares = [v * v for v in x]
    running = [0.0]
    for s in squares:
        running.append(running[-1] + s)
    best = 0.0
    for start in range(0, len(x) - w + 1, step):
        best = max(best, (running[start + w] - running[start]) / w)
    return 10 * math.log10(best) if best > 0 else -120.0


def level(x, target_db):
    """Brings x to target loudness with its peak under the ceiling, saturating peaks if it must."""
    for _ in range(12):
        x = scale(x, 10 ** ((target_db - loudness_db(x)) / 20))
        over = peak_db(x) - CEILING_DB
        if over <= 0:
            return x
        # Too peaky for its loudness: round the peaks off and try again.
        p = max(abs(v) for v in x)
        x = [math.tanh(v / p * 2.0) for v in x]
    raise RuntimeError("cannot reach %.1f dB under the ceiling" % target_db)


# ---------------------------------------------------------------- the sounds


def click(rng):
    body = times(tone(2200, 0.05), envelope(n_samples(0.05), 0.001, 0.008))
    tick = times(highpass(noise(0.05, rng), 3000), envelope(n_samples(0.05), 0.0005, 0.002))
    return fade_out(mix_into(body, tick, 0, 0.6), 0.01)


def bell_note(freq, seconds, bright=1.0):
    n = n_samples(seconds)
    out = [0.0] * n
    for ratio, w, d in ((1, 1.0, 0.5), (2.0, 0.5 * bright, 0.25), (3.0, 0.25 * bright, 0.15), (4.2, 0.15 * bright, 0.08)):
        part = times(tone(freq * ratio, seconds), envelope(n, 0.002, d * seconds))
        for i, v in enumerate(part):
            out[i] += w * v
    return out


def checkpoint(rng):
    out = []
    for k, f in enumerate((1046.5, 1318.5, 1568.0)):
        mix_into(out, bell_note(f, 0.5), 0.08 * k)
    return fade_out(out, 0.1)


def brass(freq, seconds):
    n = n_samples(seconds)
    vibrato = [freq * (1 + 0.006 * math.sin(TAU * 5.5 * i / RATE)) for i in range(n)]
    body = harmonics(vibrato, seconds, [1.0, 0.7, 0.5, 0.35, 0.25, 0.15, 0.1])
    return times(lowpass(body, 2500), envelope(n, 0.03, seconds * 0.6, 0.5, 0.08))


def level_complete(rng):
    out = []
    for k, f in enumerate((523.25, 659.25, 783.99)):
        mix_into(out, brass(f, 0.22), 0.16 * k)
    for f in (523.25, 659.25, 783.99, 1046.5):
        mix_into(out, brass(f, 1.1), 0.5, 0.5)
    return fade_out(echo(out, 0.18, 0.25, 3), 0.3)


def level_failed(rng):
    out = []
    for k, f in enumerate((392.0, 311.13, 261.63)):
        mix_into(out, brass(f, 0.45 if k < 2 else 1.2), 0.38 * k)
    mix_into(out, times(tone(65.4, 1.6, "triangle"), envelope(n_samples(1.6), 0.05, 0.8)), 0.76, 0.5)
    return fade_out(out, 0.3)


def gunshot(rng, body_hz, crack_hz, length):
    n = n_samples(length)
    crack = times(lowpass(noise(length, rng), sweep(crack_hz, 400, length, 0.3)), envelope(n, 0.0005, 0.03))
    thump = times(tone(sweep(body_hz * 2, body_hz, length, 0.2), length), envelope(n, 0.001, 0.05))
    shot = mix_into(crack, thump, 0, 0.8)
    return fade_out(echo(saturate(shot, 2.5), 0.11, 0.22, 3), 0.15)


def player_shot(rng):
    return gunshot(rng, 110, 7000, 0.35)


def enemy_shot(rng):
    return gunshot(rng, 80, 4500, 0.4)


def explosion(rng, length=2.2):
    n = n_samples(length)
    rumble = times(lowpass(brown(length, rng, 0.998), sweep(900, 80, length, 0.4)), envelope(n, 0.004, 0.5))
    crack = times(lowpass(noise(length, rng), 5000), envelope(n, 0.001, 0.04))
    boom = times(tone(sweep(90, 35, length, 0.5), length), envelope(n, 0.002, 0.3))
    out = mix_into(scale(rumble, 6.0), crack, 0, 0.8)
    mix_into(out, boom, 0, 0.9)
    return fade_out(saturate(out, 2.0), 0.4)


def whoosh(rng, length, f0, f1, q=2.0):
    n = n_samples(length)
    centre = sweep(f0, f1, length, 0.6)
    rise = [math.sin(math.pi * min(1.0, i / n) ** 0.6) for i in range(n)]
    return times(bandpass(noise(length, rng), centre, q), rise)


def rocket_launch(rng):
    length = 1.3
    n = n_samples(length)
    thump = times(tone(sweep(140, 50, length, 0.3), length), envelope(n, 0.002, 0.08))
    roar = times(lowpass(noise(length, rng), sweep(3000, 900, length)), envelope(n, 0.02, 0.45))
    out = mix_into(scale(roar, 0.8), thump, 0, 0.9)
    mix_into(out, whoosh(rng, length, 2500, 600, 1.5), 0, 0.6)
    return fade_out(saturate(out, 1.8), 0.3)


def missile_launch(rng):
    length = 1.0
    n = n_samples(length)
    hiss = times(highpass(noise(length, rng), 2000), envelope(n, 0.01, 0.35))
    pop = times(tone(sweep(300, 90, length, 0.3), length), envelope(n, 0.001, 0.05))
    out = mix_into(hiss, pop, 0, 0.8)
    mix_into(out, whoosh(rng, length, 4000, 1200, 1.5), 0, 0.6)
    return fade_out(out, 0.25)


def metal_click(rng, freq, length=0.08):
    n = n_samples(length)
    ring = [0.0] * n
    for ratio, w in ((1.0, 1.0), (2.76, 0.6), (5.4, 0.4)):
        mix_into(ring, times(tone(freq * ratio, length), envelope(n, 0.0005, 0.012)), 0, w)
    tick = times(highpass(noise(length, rng), 4000), envelope(n, 0.0003, 0.003))
    return mix_into(ring, tick, 0, 0.8)


def rocket_reload(rng):
    out = silence(0.9)
    slide = times(bandpass(noise(0.25, rng), sweep(1500, 2500, 0.25), 3.0), envelope(n_samples(0.25), 0.05, 0.1))
    mix_into(out, metal_click(rng, 1800), 0.0)
    mix_into(out, slide, 0.15, 0.7)
    mix_into(out, metal_click(rng, 1400, 0.12), 0.45, 1.2)
    mix_into(out, metal_click(rng, 2300), 0.62)
    return fade_out(out, 0.1)


def missile_whine(rng):
    loop = 1.2
    freq = periodic_freq(lambda p: 1 + 0.04 * math.sin(TAU * 6 * p), loop, 1250)
    body = harmonics(freq, loop, [1.0, 0.3, 0.15])
    hiss = seamless(highpass(noise(loop + 0.2, rng), 3000), loop)
    return mix_into(scale(body, 0.6), hiss, 0, 0.25)


def grenade_throw(rng):
    out = metal_click(rng, 2600, 0.06)
    mix_into(out, whoosh(rng, 0.35, 600, 1800, 2.5), 0.08, 1.4)
    return fade_out(out, 0.05)


def stick_swing(rng):
    return fade_out(scale(whoosh(rng, 0.3, 500, 2200, 3.0), 1.0), 0.05)


def stick_hit(rng):
    length = 0.3
    n = n_samples(length)
    thud = times(tone(sweep(180, 90, length, 0.3), length), envelope(n, 0.001, 0.04))
    smack = times(lowpass(noise(length, rng), 2500), envelope(n, 0.0005, 0.012))
    return fade_out(mix_into(thud, smack, 0, 1.2), 0.05)


def voice(rng, pitch, length, formants, rough=0.0, noise_amount=0.1):
    """A throat: a buzz at `pitch` (Hz list) through formant band-passes, with roughness."""
    n = n_samples(length)
    buzz = harmonics(pitch, length, [1.0 / k for k in range(1, 16)])
    if rough > 0:
        wobble = lowpass(noise(length, rng), 30)
        buzz = [b * (1 + rough * 8 * w) for b, w in zip(buzz, wobble)]
    breath = noise(length, rng)
    src = [b + noise_amount * r for b, r in zip(buzz, breath)]
    out = [0.0] * n
    for f, q, w in formants:
        mix_into(out, bandpass(src, f, q), 0, w)
    return out


def enemy_hurt(rng):
    length = 0.45
    pitch = sweep(150, 95, length, 0.7)
    out = voice(rng, pitch, length, ((650, 4, 1.0), (1100, 5, 0.6), (2400, 6, 0.2)), rough=0.3)
    return fade_out(times(out, envelope(n_samples(length), 0.015, 0.15, 0.2, 0.1)), 0.08)


def horse_uturn(rng):
    # A whinny: a high trill that falls away into a nicker.
    length = 1.3
    n = n_samples(length)
    pitch = [
        (520 + 480 * math.sin(math.pi * min(1.0, i / n * 1.6))) * (1 + 0.06 * math.sin(TAU * 11 * i / RATE))
        for i in range(n)
    ]
    out = voice(rng, pitch, length, ((900, 3, 1.0), (1800, 4, 0.6), (3000, 5, 0.25)), rough=0.2, noise_amount=0.25)
    return fade_out(times(out, envelope(n, 0.05, 0.5, 0.3, 0.3)), 0.2)


def horse_snort(rng):
    length = 0.55
    n = n_samples(length)
    blow = times(bandpass(noise(length, rng), sweep(900, 500, length), 1.2), envelope(n, 0.02, 0.15))
    flutter = [1 + 0.6 * math.sin(TAU * 32 * i / RATE) for i in range(n)]
    return fade_out(times(blow, flutter), 0.1)


def clop(rng, pitch=1.0, weight=1.0):
    length = 0.09
    n = n_samples(length)
    knock = times(bandpass(noise(length, rng), 520 * pitch, 4.0), envelope(n, 0.0005, 0.02))
    click_ = times(bandpass(noise(length, rng), 1900 * pitch, 3.0), envelope(n, 0.0003, 0.006))
    thud = times(tone(110 * pitch, length), envelope(n, 0.001, 0.02))
    out = mix_into(scale(knock, 3.0), click_, 0, 1.5)
    return scale(mix_into(out, thud, 0, 0.6 * weight), weight)


def hooves(rng, stride, beats):
    """One stride of a gait as a loop: `beats` are (time in the stride, loudness)."""
    out = silence(stride)
    for k, (at, w) in enumerate(beats):
        hit = clop(rng, 1.0 + 0.08 * rng.uniform(-1, 1), w)
        for i, v in enumerate(hit):  # wraps round the end of the loop
            j = (n_samples(at) + i) % len(out)
            out[j] += v
    return out


def hoof_walk(rng):
    return hooves(rng, 1.0, [(0.0, 1.0), (0.26, 0.8), (0.5, 0.95), (0.76, 0.75)])


def hoof_canter(rng):
    return hooves(rng, 0.6, [(0.0, 0.9), (0.1, 1.0), (0.2, 0.85)])


def glass_break(rng):
    out = times(highpass(noise(1.2, rng), 2500), envelope(n_samples(1.2), 0.001, 0.06))
    for _ in range(40):
        f = rng.uniform(2500, 8000)
        length = rng.uniform(0.05, 0.25)
        shard = times(tone(f, length), envelope(n_samples(length), 0.0005, length / 4))
        mix_into(out, shard, rng.uniform(0.0, 0.8) ** 1.8, rng.uniform(0.1, 0.35))
    return fade_out(out, 0.2)


def wood_break(rng):
    out = times(lowpass(noise(0.9, rng), 3000), envelope(n_samples(0.9), 0.001, 0.03))
    for _ in range(9):
        f = rng.uniform(180, 450)
        knock = times(bandpass(noise(0.12, rng), f, 6.0), envelope(n_samples(0.12), 0.0005, 0.03))
        mix_into(out, scale(knock, 3.0), rng.uniform(0.0, 0.45) ** 1.5, rng.uniform(0.4, 1.0))
    return fade_out(out, 0.15)


def fire_roar(rng):
    loop = 3.0
    take = loop + 0.5
    n = n_samples(take)
    roar = lowpass(brown(take, rng, 0.997), 700)
    breathe = lowpass(noise(take, rng), 1.5)
    roar = [r * (1 + 6 * b) for r, b in zip(roar, breathe)]
    out = scale(roar, 8.0)
    for _ in range(45):
        crackle = times(highpass(noise(0.02, rng), 2500), envelope(n_samples(0.02), 0.0002, 0.003))
        mix_into(out, crackle, rng.uniform(0, take - 0.05), rng.uniform(0.1, 0.5))
    return seamless(out[:n], loop)


def water_hiss(rng):
    loop = 2.0
    take = loop + 0.3
    hiss = highpass(lowpass(noise(take, rng), 6000), 1200)
    gurgle = lowpass(noise(take, rng), 3)
    return seamless([h * (1 + 3 * g) for h, g in zip(hiss, gurgle)], loop)


def siren(rng):
    # A wail: up for most of the cycle, a quicker fall.
    loop = 2.4
    freq = periodic_freq(lambda p: 1 + 0.9 * math.sin(math.pi * p) ** 1.5, loop, 620)
    body = harmonics(freq, loop, [1.0, 0.35, 0.2, 0.1])
    return lowpass(body, 3500)


def engine(rng, firing_hz, loop, weights, rasp, rumble):
    freq = periodic_freq(lambda p: 1 + 0.02 * math.sin(TAU * 3 * p), loop, firing_hz)
    body = harmonics(freq, loop, weights)
    grit = seamless(lowpass(noise(loop + 0.2, rng), firing_hz * 6), loop)
    pulse = [0.5 + 0.5 * math.sin(TAU * i * firing_hz / RATE) for i in range(len(body))]
    out = [b + rasp * g * p for b, g, p in zip(body, grit, pulse)]
    rum = seamless(lowpass(brown(loop + 0.2, rng), 150), loop)
    return mix_into(out, rum, 0, rumble)


def engine_car(rng):
    return engine(rng, 42, 1.0, [1.0, 0.7, 0.5, 0.35, 0.2, 0.1], 1.2, 3.0)


def engine_bike(rng):
    return engine(rng, 75, 1.0, [0.8, 1.0, 0.6, 0.5, 0.4, 0.3, 0.2], 2.0, 1.0)


def engine_bus(rng):
    return engine(rng, 26, 1.0, [1.0, 0.9, 0.7, 0.6, 0.4, 0.3, 0.2, 0.1], 1.6, 5.0)


def engine_tram(rng):
    loop = 2.0
    hum = harmonics(100.0, loop, [1.0, 0.5, 0.3, 0.2])
    whine = scale(tone(periodic_freq(lambda p: 1 + 0.01 * math.sin(TAU * p), loop, 440), loop), 0.25)
    rails = seamless(lowpass(brown(loop + 0.3, rng), 300), loop)
    out = mix_into(scale(hum, 0.6), whine)
    for at in (0.3, 1.3):  # the wheels over a rail joint
        mix_into(out, scale(clop(rng, 0.6, 1.0), 0.5), at)
    return mix_into(out, rails, 0, 6.0)


def tram_bell(rng):
    out = []
    for at in (0.0, 0.28):
        mix_into(out, bell_note(1396.9, 0.9, 1.4), at)
    return fade_out(out, 0.2)


def bear_growl(rng):
    length = 1.6
    n = n_samples(length)
    pitch = [70 + 15 * math.sin(math.pi * i / n) for i in range(n)]
    out = voice(rng, pitch, length, ((350, 3, 1.0), (800, 4, 0.6), (1600, 5, 0.2)), rough=0.8, noise_amount=0.4)
    return fade_out(times(out, envelope(n, 0.15, 0.6, 0.4, 0.3)), 0.3)


def gorilla_roar(rng):
    length = 1.5
    n = n_samples(length)
    pitch = [130 - 40 * i / n for i in range(n)]
    out = voice(rng, pitch, length, ((500, 2.5, 1.0), (1100, 3, 0.8), (2500, 4, 0.3)), rough=0.6, noise_amount=0.6)
    return fade_out(saturate(times(out, envelope(n, 0.05, 0.7, 0.3, 0.3)), 1.5), 0.3)


def city_ambience(rng):
    loop = 8.0
    take = loop + 1.0
    traffic = lowpass(brown(take, rng, 0.999), 400)
    swell = lowpass(noise(take, rng), 0.5)
    out = [t * (1 + 5 * s) * 6 for t, s in zip(traffic, swell)]
    mix_into(out, scale(highpass(lowpass(noise(take, rng), 3000), 800), 0.05))
    for _ in range(5):  # birds
        at = rng.uniform(0.2, take - 0.5)
        chirp_len = rng.uniform(0.06, 0.12)
        f0 = rng.uniform(3000, 4500)
        chirp = times(tone(sweep(f0, f0 * 1.3, chirp_len), chirp_len), envelope(n_samples(chirp_len), 0.01, 0.03))
        for k in range(rng.randint(2, 4)):
            mix_into(out, chirp, at + 0.13 * k, 0.12)
    at = rng.uniform(1.0, loop - 2.0)  # a far-off horn
    horn = times(lowpass(harmonics(311.1, 0.5, [1.0, 0.6, 0.4, 0.2]), 900), envelope(n_samples(0.5), 0.02, 0.4, 0.8, 0.1))
    mix_into(out, horn, at, 0.12)
    return seamless(out[: n_samples(take)], loop)


# ---------------------------------------------------------------- music

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A3', 'F#4', 'Bb2' → frequency in Hz."""
    letter, rest = name[0], name[1:]
    semis = NOTE[letter]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    number = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((number - 69) / 12)


def kick(rng):
    length = 0.3
    n = n_samples(length)
    return times(tone(sweep(150, 45, length, 0.3), length), envelope(n, 0.001, 0.09))


def snare(rng):
    length = 0.2
    n = n_samples(length)
    rattle = times(highpass(noise(length, rng), 1500), envelope(n, 0.001, 0.05))
    body = times(tone(190, length), envelope(n, 0.001, 0.03))
    return mix_into(rattle, body, 0, 0.6)


def hat(rng):
    length = 0.05
    return times(highpass(noise(length, rng), 7000), envelope(n_samples(length), 0.0005, 0.01))


def pluck(freq, seconds):
    n = n_samples(seconds)
    body = harmonics(freq, seconds, [1.0, 0.5, 0.3, 0.2, 0.1])
    return times(body, envelope(n, 0.004, seconds * 0.35))


def pad(freqs, seconds):
    n = n_samples(seconds)
    out = [0.0] * n
    for f in freqs:
        for detune in (0.997, 1.003):
            mix_into(out, lowpass(tone(f * detune, seconds, "saw"), 1400), 0, 0.25)
    return times(out, envelope(n, 0.3, 10.0, 1.0, 0.3))


def song(rng, bpm, chords, bass_notes, melody, drums):
    """Bars of four beats: chords (one per bar), a bass note per beat, a melody of (beat, note, beats)."""
    beat = 60.0 / bpm
    bars = len(chords)
    length = bars * 4 * beat
    out = silence(length + 1.0)
    for b, chord in enumerate(chords):
        mix_into(out, pad([midi(x) for x in chord], 4 * beat), b * 4 * beat, 0.5)
    for k, name in enumerate(bass_notes):
        if name:
            mix_into(out, lowpass(pluck(midi(name), beat * 0.9), 600), k * beat, 0.9)
    for at, name, beats in melody:
        mix_into(out, pluck(midi(name), beats * beat), at * beat, 0.55)
    hit = {"k": kick(rng), "s": snare(rng), "h": hat(rng)}
    for b in range(bars):
        for step, pattern in enumerate(drums):
            for ch in pattern:
                if ch in hit:
                    mix_into(out, hit[ch], (b * 4 + step * 0.5) * beat, 0.7 if ch != "h" else 0.3)
    # What rings past the end of the last bar comes back in at the start.
    n = n_samples(length)
    loop = out[:n]
    for i, v in enumerate(out[n:]):
        loop[i] += v
    return loop


def menu_music(rng):
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]] * 2
    bass = []
    for root in ("A2", "F2", "C2", "G2") * 2:
        bass += [root, None, root, root]
    melody = []
    line = ["E5", "D5", "C5", "E5", "F5", "E5", "C5", "A4", "G4", "C5", "E5", "G5", "D5", "B4", "G4", "B4"]
    for k, name in enumerate(line):
        melody.append((k * 2, name, 1.6))
    return song(rng, 100, chords, bass, melody, ["kh", "h", "sh", "h", "kh", "kh", "sh", "h"])


def chase_music(rng):
    chords = [["D3", "F3", "A3"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]] * 2
    bass = []
    for root in ("D2", "D2", "Bb1", "C2") * 2:
        bass += [root, root, root, root]
    melody = []
    riff = ["A4", "A4", "C5", "D5", "F5", "E5", "D5", "C5"]
    for bar in range(8):
        for k, name in enumerate(riff if bar % 2 == 0 else riff[::-1]):
            melody.append((bar * 4 + k * 0.5, name, 0.45))
    return song(rng, 128, chords, bass, melody, ["kh", "h", "sh", "kh", "kh", "h", "sh", "hh"])


# ---------------------------------------------------------------- the list

# name: (maker, family, spatial, min distance, max distance, loops)
CLIPS = {
    "button_click": (click, "ui", False, 0, 0, False),
    "checkpoint": (checkpoint, "ui", False, 0, 0, False),
    "level_complete": (level_complete, "ui", False, 0, 0, False),
    "level_failed": (level_failed, "ui", False, 0, 0, False),
    "background_music": (menu_music, "music", False, 0, 0, True),
    "level_music": (chase_music, "music", False, 0, 0, True),
    "PlayerShot": (player_shot, "gun", True, 3, 80, False),
    "EnemyShot": (enemy_shot, "gun", True, 3, 80, False),
    "Explosion": (explosion, "explosion", True, 5, 150, False),
    "RocketLaunch": (rocket_launch, "weapon", True, 3, 80, False),
    "MissileLaunch": (missile_launch, "weapon", True, 3, 80, False),
    "RocketReload": (rocket_reload, "weapon", True, 1, 25, False),
    "grenade_throw": (grenade_throw, "weapon", True, 1, 25, False),
    "stick_swing": (stick_swing, "weapon", True, 1, 25, False),
    "stick_hit": (stick_hit, "weapon", True, 1, 30, False),
    "missile_whine": (missile_whine, "vehicle", True, 2, 60, True),
    "enemy_hurt": (enemy_hurt, "voice", True, 2, 40, False),
    "bear_growl": (bear_growl, "voice", True, 3, 50, False),
    "gorilla_roar": (gorilla_roar, "voice", True, 3, 60, False),
    "horse_uturn": (horse_uturn, "horse", True, 2, 40, False),
    "horse_snort": (horse_snort, "horse", True, 2, 30, False),
    "hoof_walk": (hoof_walk, "horse", True, 2, 30, True),
    "hoof_canter": (hoof_canter, "horse", True, 2, 40, True),
    "glass_break": (glass_break, "break", True, 2, 50, False),
    "wood_break": (wood_break, "break", True, 2, 50, False),
    "fire_roar": (fire_roar, "ambience", True, 2, 35, True),
    "water_hiss": (water_hiss, "ambience", True, 1, 25, True),
    "city_ambience": (city_ambience, "ambience", False, 0, 0, True),
    "siren": (siren, "vehicle", True, 5, 120, True),
    "engine_car": (engine_car, "vehicle", True, 3, 50, True),
    "engine_bike": (engine_bike, "vehicle", True, 3, 50, True),
    "engine_bus": (engine_bus, "vehicle", True, 4, 60, True),
    "engine_tram": (engine_tram, "vehicle", True, 4, 60, True),
    "tram_bell": (tram_bell, "vehicle", True, 5, 80, False),
}


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "audio")
    os.makedirs(out_dir, exist_ok=True)
    table = {}
    for index, (name, (maker, family, spatial, near, far, loops)) in enumerate(sorted(CLIPS.items())):
        rng = random.Random(1000 + index)
        samples = level(maker(rng), FAMILY_LOUDNESS[family])
        file_name = name + ".wav"
        write_wav(os.path.join(out_dir, file_name), samples)
        entry = {"file": file_name, "family": family, "loop": loops}
        if spatial:
            entry.update({"spatial": True, "minDistance": near, "maxDistance": far})
        table[name] = entry
        print("%-18s %-10s %5.2f s  peak %6.2f dBFS  loudness %6.2f dBFS"
              % (name, family, len(samples) / RATE, peak_db(samples), loudness_db(samples)))
    with open(os.path.join(out_dir, "clips.json"), "w") as f:
        json.dump({"sampleRate": RATE, "loudnessWindow": 0.4, "families": FAMILY_LOUDNESS, "clips": table},
                  f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
