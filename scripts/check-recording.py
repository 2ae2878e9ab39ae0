#!/usr/bin/env python3
"""Records from --audio-in with the real program, headless on a Sound Blaster Pro, and checks
the recordings: a sox-made tone (440 Hz left, 1000 Hz right) and an espeak-ng phrase (left
only), mono and stereo, at 8000, 22050 and 44100 Hz typed into the record dialog. For each:
sox reads the VOC at the rate and channels its lead gives, the samples follow the input
(the input resampled to the recording's rate, correlated side by side), left stays left,
and the length is the time between Record and Esc.

Usage: scripts/check-recording.py [BUILD_DIR]   (needs sox and espeak-ng)
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
tonmeld = os.path.join(build, "tonmeld")
RECORD_MS = 2000


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def make_inputs(folder):
    tone = os.path.join(folder, "tone.wav")
    run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "4", "sine", "440", "sine", "1000"])
    mono = os.path.join(folder, "speech-mono.wav")
    run(["espeak-ng", "-w", mono, "Recording from the line input of the sound card works"])
    speech = os.path.join(folder, "speech.wav")
    run(["sox", mono, "-r", "44100", "-c", "2", "-b", "16", speech, "remix", "1", "0"])
    return {"tone": tone, "speech": speech}


def script(rate):
    # Alt-R, the name, a click into the rate field, the rate, Enter; "Record"; Esc.
    # The dialog takes one key a step: each action gets a moment.
    return "\n".join([
        "wait 1500", "key alt+r", "wait 300", "type REC", "wait 300",
        "clickcell 45 11", "wait 300", "key end", *(["key backspace"] * 5), "wait 300",
        f"type {rate}", "wait 300", "key enter", "wait 300",
        "clickcell 22 10", f"wait {RECORD_MS}", "key esc", "wait 1500", "quit", ""])


def samples_of(path, channels):
    with wave.open(path) as w:
        data = w.readframes(w.getnframes())
        width = w.getsampwidth()
    fmt = "<%dh" % (len(data) // 2) if width == 2 else None
    values = struct.unpack(fmt, data) if fmt else [b - 128 for b in data]
    return [values[c::channels] for c in range(channels)]


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    sab = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    saa = sum((x - ma) ** 2 for x in a)
    sbb = sum((y - mb) ** 2 for y in b)
    return sab / math.sqrt(saa * sbb) if saa > 0 and sbb > 0 else 0.0


def best_match(recorded, reference, span):
    # The lag (in samples) at which the recording follows the reference best.
    window = recorded[span:span + 4000]
    best = (-2.0, 0)
    for lag in range(-60, 61):
        start = span + lag
        if start < 0:
            continue
        best = max(best, (correlation(window, reference[start:start + 4000]), lag))
    return best


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        inputs = make_inputs(folder)
        for name, path in inputs.items():
            for stereo in (False, True):
                for rate in (8000, 22050, 44100):
                    rec = os.path.join(folder, "REC.VOC")
                    if os.path.exists(rec):
                        os.remove(rec)
                    with open(os.path.join(folder, "s.txt"), "w") as f:
                        f.write(script(rate))
                    env = dict(os.environ, TONMELD_CARD="sbpro", BLASTER="A220 I5 D1 T3",
                               TMDEFS="NOFM LINE " + ("S" if stereo else "MO"))
                    run([tonmeld, "--headless", "--script", "s.txt", "--audio-in", path], cwd=folder, env=env)
                    info = run(["sox", "--i", rec]).stdout
                    got_rate = int(float(next(l for l in info.splitlines() if l.startswith("Sample Rate")).split(":")[1]))
                    got_channels = int(next(l for l in info.splitlines() if l.startswith("Channels")).split(":")[1])
                    channels = 2 if stereo else 1
                    rec_wav = os.path.join(folder, "rec.wav")
                    run(["sox", rec, rec_wav])
                    recorded = samples_of(rec_wav, got_channels)
                    reference_wav = os.path.join(folder, "ref.wav")
                    run(["sox", path, "-r", str(got_rate), "-c", str(channels), "-b", "16", reference_wav]
                        + ([] if stereo else ["remix", "1,2"]))
                    reference = samples_of(reference_wav, channels)
                    seconds = len(recorded[0]) / got_rate
                    span = got_rate // 4
                    # A side the input leaves silent must stay silent; the others follow the input.
                    silent = [max(abs(v) for v in reference[c]) <= 8 for c in range(channels)]  # sox dithers silence
                    matches = [(1.0 if max(abs(v) for v in recorded[c]) <= 1 else 0.0, 0) if silent[c]
                               else best_match(recorded[c], reference[c], span) for c in range(channels)]
                    crossed = correlation(recorded[0][span:span + 4000], reference[1][span:span + 4000]) if stereo else 0
                    right_level = max(abs(v) for v in recorded[1]) if stereo else 0
                    ok = (got_channels == channels and abs(seconds - RECORD_MS / 1000) < 0.1
                          and all(m[0] > 0.95 for m in matches)
                          and (not stereo or name != "speech" or right_level <= 1))
                    failures += not ok
                    print(f"{'ok  ' if ok else 'FAIL'} {name:6} {'stereo' if stereo else 'mono  '} asked {rate:5} Hz: "
                          f"sox reads {got_rate} Hz {got_channels} ch, {seconds:.3f} s, "
                          f"correlation {', '.join(f'{m[0]:.3f} (lag {m[1]})' for m in matches)}"
                          + (f", left vs input right {crossed:.3f}, right peak {right_level}" if stereo else ""))
    sys.exit(1 if failures else 0)


main()
