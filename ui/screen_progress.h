#pragma once
// Progress on the editor's screen: the title as a notice in window 4 with the busy pointer
// until the end, and the progress bar beneath.
#include <cstdint>
#include <string>

#include "util/progress.h"

class ScreenProgress final : public Progress {
 public:
  void Begin(const std::string& title, int32_t total) override;
  void Retitle(const std::string& title) override;
  void Update(int32_t done) override;
  void End() override;

 private:
  int32_t total_ = 0;
  bool shown_ = false;
};

// Progress in the status area, for the operations that ask for a point in the waveform: the
// title where the prompt stood, the bar over the waveform and the busy pointer until the end.
class StatusAreaProgress final : public Progress {
 public:
  void Begin(const std::string& title, int32_t total) override;
  void Retitle(const std::string& title) override;
  void Update(int32_t done) override;
  void End() override;

 private:
  int32_t total_ = 0;
};
