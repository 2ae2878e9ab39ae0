#pragma once
// The progress of a long operation as one line on a terminal: "title [#####.....] 42%",
// drawn again only when the percentage or the title changes, and wiped at the end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "util/progress.h"

class TerminalProgress final : public Progress {
 public:
  // Draws on `stream` when `enabled`; `fallbackTitle` stands in for an empty title.
  TerminalProgress(std::FILE* stream, bool enabled, std::string fallbackTitle);
  // On stderr, and only when stderr is a terminal.
  static TerminalProgress OnStandardError(const std::string& fallbackTitle);

  void Begin(const std::string& title, int32_t total) override;
  void Retitle(const std::string& title) override;
  void Update(int32_t done) override;
  void End() override;

  static constexpr int kBarWidth = 30;

 private:
  void Draw();

  std::FILE* stream_;
  bool enabled_;
  std::string fallbackTitle_;
  std::string title_;
  int64_t total_ = 0;
  int percent_ = -1;
  size_t drawnWidth_ = 0;  // the length of the line on screen, 0 when none is
};
