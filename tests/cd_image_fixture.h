#pragma once
// A CUE/BIN disc image made with sox in a scratch folder: one sine tone per track (each a
// MIDI note), every track the same whole number of seconds, 44100 Hz 16-bit stereo.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/cd_disc.h"
#include "host/scratch_folder.h"
#include "run_process.h"
#include "sound_analysis.h"

struct CdImage {
  CdImage(const std::vector<int>& notes, int secondsPerTrack) : seconds(secondsPerTrack) {
    folder = host::MakeScratchFolder("tonmeld-cd-");
    cue = folder + "/DISC.CUE";
    std::ofstream sheet(cue);
    sheet << "FILE \"DISC.BIN\" BINARY\n";
    std::ofstream bin(folder + "/DISC.BIN", std::ios::binary);
    for (size_t i = 0; i < notes.size(); i++) {
      std::string raw = folder + "/track.raw";
      ProcessResult made = RunProcess("/usr/bin/sox", {"-n", "-r", "44100", "-b", "16", "-c", "2", "-e", "signed-integer",
                                                       "-L", "-t", "raw", raw, "synth", std::to_string(seconds), "sine",
                                                       std::to_string(NoteHz(notes[i])), "vol", "0.5"});
      EXPECT_EQ(made.status, 0) << made.err;
      bin << ReadWholeFile(raw);
      int start = int(i) * seconds;
      sheet << "  TRACK " << TwoDigits(int(i) + 1) << " AUDIO\n    INDEX 01 " << TwoDigits(start / 60) << ":"
            << TwoDigits(start % 60) << ":00\n";
    }
  }
  static std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
  ~CdImage() { host::RemoveScratchFolder(folder); }
  CdImage(const CdImage&) = delete;
  CdImage& operator=(const CdImage&) = delete;

  // The first sector of a track (1-based).
  int32_t TrackStart(int track) const { return (track - 1) * seconds * host::kCdSectorsPerSecond; }

  int seconds;
  std::string folder, cue;
};
