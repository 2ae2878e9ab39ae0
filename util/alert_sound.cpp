#include "util/alert_sound.h"

#include "records/program_state.h"
#include "util/defaults.h"
#include "util/speaker.h"

void AlertSound(int sound) {
  if (DefaultsText().find("NOFM") != std::string::npos) {
    Program().NoFm = -1;
  }
  if (Program().NoFm) return;
  // The FM signals (the chime, the chord and the low tone chosen by `sound`) need the card's
  // detection and FM synthesiser, which the card layer brings; until it is there no FM chip
  // answers, and every signal is the speaker's beep.
  (void)sound;
  SpeakerTone(2);
}
