#!/usr/bin/env bash
# Makes the screenshots in docs/ from headless scripted runs of the built editor on a
# folder of sample names, on a PC without a sound card (so the first picture is its notice).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
binary="${TONMELD_BINARY:-$root/build/tonmeld}"
[ -x "$binary" ] || { echo "build first (scripts/build.sh)"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/sounds/loops" "$folder/sounds/takes"
for name in bassline.mod choir.sam demo.voc hihat.wav intro.voc kick.wav organ.iff \
            outro.voc rain.snd snare.wav speech.vox strings.8sv wind.nti; do
  cp data/DEMO.VOC "$folder/sounds/$name"
done
cat >"$folder/shots.txt" <<SCRIPT
wait 300
screenshot $root/docs/notice.png
key space
wait 1
screenshot $root/docs/title-screen.png
wait 1500
clickcell 8 9
wait 300
screenshot $root/docs/file-screen.png
key alt+n
wait 100
type INTRO.VOC
wait 300
key enter
wait 300
key alt+u
wait 300
clickcell 42 6
wait 200
type OUTRO.VOC
wait 600
screenshot $root/docs/file-utilities.png
clickcell 22 12
wait 500
screenshot $root/docs/overwrite-question.png
key esc
wait 300
key esc
wait 300
key esc
SCRIPT
cat >"$folder/editor.txt" <<SCRIPT
wait 300
key space
wait 2000
move 200 120
wait 100
screenshot $root/docs/editor.png
click 180 128
wait 200
click 420 128
wait 500
screenshot $root/docs/editor-block.png
key alt+z
wait 800
screenshot $root/docs/editor-zoom.png
move 600 5
wait 300
key h
wait 500
screenshot $root/docs/help-block.png
key x
wait 300
move 320 200
wait 500
key esc
wait 500
move 600 5
wait 300
key h
wait 500
screenshot $root/docs/help-main.png
key x
wait 300
move 320 200
wait 500
key esc
SCRIPT
cd "$folder/sounds"
TONMELD_CARD=none TONMELD_DRIVES="C=/,D=$folder" "$binary" --headless --script "$folder/shots.txt" >/dev/null
TONMELD_CARD=none TONMELD_DRIVES="C=/,D=$folder" "$binary" --headless --script "$folder/editor.txt" demo.voc >/dev/null
echo "docs/notice.png docs/title-screen.png docs/file-screen.png docs/file-utilities.png" \
     "docs/overwrite-question.png docs/editor*.png docs/help-*.png written"
