#pragma once
// The real program run headless from a script in a scratch folder, past the no-card notice,
// with text dumps of the screen at the steps the script names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "run_process.h"
#include "sound_fixtures.h"

// The sound the sessions edit: 63967 samples at 10000 Hz, a 64000-byte file, so that a
// column of the full view stands for 100 bytes.
constexpr int kSessionSamples = 63967;
constexpr uint8_t kSessionTimeConstant = 156;

inline voc_fixture::Bytes SessionSamples() {
  voc_fixture::Bytes samples;
  for (int i = 0; i < kSessionSamples; i++) samples.push_back(uint8_t(128 + ((i * 37) % 200) - 100));
  return samples;
}

class ScriptedSession : public ::testing::Test {
 protected:
  // Runs the script after passing the no-card notice, with `files` on the command line; the
  // program's current folder is the scratch folder's "work".
  ProcessResult Run(const std::string& script, const std::vector<std::string>& files) {
    WriteHostFile(scratch.Path("script.txt"), "wait 300\nkey enter\nwait 1500\n" + script);
    std::vector<std::string> args = {"--headless", "--script", scratch.Path("script.txt")};
    args.insert(args.end(), files.begin(), files.end());
    return RunProcess(TONMELD_BINARY, args, scratch.Path("work"), {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none"});
  }
  std::string Dump(const std::string& step) { return scratch.Path(step + ".txt"); }
  std::string Text(const std::string& step) { return ReadHostFile(Dump(step)); }
  bool Shows(const std::string& step, const std::string& text) { return Text(step).find(text) != std::string::npos; }
  ScratchFolder scratch;
};
