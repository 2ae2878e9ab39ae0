/*
 * ToneNotes turns a tone number 1 to 10 into a list of notes, each a frequency and a tick count;
 * SpeakerTone loads timer channel 2 with each note's divisor, enables the speaker for that many
 * ticks, and disables it after the last note.
 */
#include "util/speaker.h"

#include <vector>

#include "pc/port_bus.h"
#include "util/timing.h"

namespace {

struct Note {
  int hz;
  int ticks;
};

std::vector<Note> ToneNotes(int tone) {
  std::vector<Note> notes;
  // Makes an inclusive range of one-tick notes: tone 7 gives ten of them, 300 to 750 Hz.
  auto steps = [&notes](int from, int to, int step) {
    for (int hz = from; hz <= to; hz += step) notes.push_back({hz, 1});
  };
  switch (tone) {
    case 1: notes = {{100, 5}}; break;
    case 2: notes = {{200, 5}}; break;
    case 3: notes = {{400, 5}}; break;
    case 4: notes = {{800, 5}}; break;
    case 5: notes = {{1600, 5}}; break;
    case 6: notes = {{659, 1}, {523, 1}, {659, 1}, {523, 1}}; break;
    case 7: steps(300, 750, 50); break;
    case 8: steps(1000, 1700, 100); break;
    case 9: for (int hz : {200, 400, 800, 1600, 3200, 6400}) notes.push_back({hz, 1}); break;
    case 10: for (int hz : {220, 330, 440, 660, 880, 1319, 1760}) notes.push_back({hz, 1}); break;
    default: break;
  }
  return notes;
}

}  // namespace

void SpeakerTone(int tone) {
  std::vector<Note> notes = ToneNotes(tone);
  if (notes.empty()) return;
  WaitTicks(1);  // start on a tick boundary
  pc::OutPort(0x43, 0xB6);  // channel 2, square wave
  for (const Note& note : notes) {
    // A higher frequency gives a smaller divisor: 800 Hz gives 1487, sent low byte then high byte.
    int divisor = 1190000 / note.hz;
    pc::OutPort(0x42, uint8_t(divisor));
    pc::OutPort(0x42, uint8_t(divisor >> 8));
    pc::OutPort(0x61, pc::InPort(0x61) | 0x03);
    WaitTicks(note.ticks);
  }
  pc::OutPort(0x61, pc::InPort(0x61) & 0xFC);
}
