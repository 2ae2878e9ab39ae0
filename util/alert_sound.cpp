/*
 * Sounds the program's signal, rereading TMDEFS on each call. Once TMDEFS holds NOFM, the NoFm
 * flag stays set and every later call returns silent. With an FM chip, PlayOnFm first sets the
 * instruments of channels 1 to 6, then plays the chosen pattern as chords that start and stop
 * together. Without an FM chip, the PC speaker sounds instead.
 */
#include "util/alert_sound.h"

#include <initializer_list>
#include <utility>

#include "card/blaster.h"
#include "card/fm_calls.h"
#include "records/program_state.h"
#include "util/defaults.h"
#include "util/speaker.h"
#include "util/timing.h"

namespace {

struct ChordNote {
  int channel;
  int note;
};

// Sounds the notes together for `ticks`, then lets them go.
void PlayChord(std::initializer_list<ChordNote> notes, int velocity, int ticks, int releaseVelocity) {
  for (const ChordNote& n : notes) FmNoteOn(n.channel, n.note, velocity);
  WaitTicks(ticks);
  for (const ChordNote& n : notes) FmNoteOff(n.channel, n.note, releaseVelocity);
}

void PlayOnFm(int sound) {
  for (auto [channel, program] : {std::pair{1, 15}, {2, 14}, {3, 11}, {4, 15}, {5, 7}, {6, 11}})
    FmProgramChange(channel, program);
  switch (sound) {
    case 1:  // chime
      // Channel 6 holds this note under all eight chime chords, the first four softer than the
      // last four.
      FmNoteOn(6, 52, 0);
      for (int velocity : {16, 26}) {
        for (int middle : {62, 63, 62, 59}) PlayChord({{1, 76}, {2, middle}, {3, middle}}, velocity, 3, velocity);
      }
      FmNoteOff(6, 52, 36);
      break;
    case 2:  // chord
      PlayChord({{4, 74}, {5, 74}, {2, 62}}, 32, 12, 32);
      break;
    case 3:  // low tone
      // Replaces the instrument 15 that channel 1 was given above.
      FmProgramChange(1, 11);
      PlayChord({{4, 45}, {1, 69}}, 39, 4, 40);
      break;
    default:
      break;
  }
}

}  // namespace

void AlertSound(int sound) {
  ProgramState& p = Program();
  if (DefaultsText().find("NOFM") != std::string::npos) p.NoFm = -1;
  bool fmChip = DetectCard() & kDetectedFmChip;
  if (p.NoFm) return;
  if (fmChip) {
    PlayOnFm(sound);
  } else {
    SpeakerTone(2);
  }
}
