#!/usr/bin/env bash
# Makes data/DEMO.VOC, the bundled demo sound: a spoken welcome and a short chord, 8-bit
# unsigned mono at 11025 Hz, with its header written by the program's own VOC code.
# Needs espeak-ng, sox and g++ (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
rate=11025
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox -R: repeatable noise and dither, so the same tools make the same file.
espeak-ng -v en-gb -s 150 -w "$work/speech.wav" "Welcome to Tonmeld, the sound editor."
sox -R "$work/speech.wav" -r "$rate" -c 1 "$work/speech-r.wav"
# A C major chord, plucked, mixed to one channel.
sox -R -n -r "$rate" -c 3 "$work/chord3.wav" synth 1.6 pluck C4 pluck E4 pluck G4 fade 0 1.6 1.2
sox -R "$work/chord3.wav" -c 1 "$work/chord.wav" remix -
sox -R -n -r "$rate" -c 1 "$work/gap.wav" trim 0 0.25
sox -R "$work/speech-r.wav" "$work/gap.wav" "$work/chord.wav" \
  -t raw -e unsigned-integer -b 8 "$work/samples.raw" gain -n -1

g++ -std=c++20 -O1 -I. scripts/make_demo_voc.cpp soundfile/voc.cpp -o "$work/make_demo_voc"
"$work/make_demo_voc" "$rate" "$work/samples.raw" data/DEMO.VOC
echo "data/DEMO.VOC: $(stat -c %s data/DEMO.VOC) bytes"
