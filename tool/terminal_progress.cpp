/*
 * Draws an operation's progress on a terminal as one line that each draw overwrites, starting from
 * a carriage return. Begin resets the total and sets the percentage to 0. Retitle draws only while
 * percent_ is 0 or more, so it does not draw before the first Begin or after End. Update draws
 * only when the whole percentage changes. End sets percent_ to -1 and blanks the line. drawnWidth_
 * keeps the width on screen between draws, so a shorter line can cover a longer one.
 */
#include "tool/terminal_progress.h"

#include <algorithm>

#include "host/terminal.h"

namespace {

// The operations' titles are padded with blanks for the notice on screen.
std::string Trimmed(const std::string& text) {
  // An all-blank or empty title gives "", which Retitle replaces with the fallback title.
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* stream, bool enabled, std::string fallbackTitle)
    : stream_(stream), enabled_(enabled), fallbackTitle_(std::move(fallbackTitle)) {}

TerminalProgress TerminalProgress::OnStandardError(const std::string& fallbackTitle) {
  return TerminalProgress(stderr, host::IsTerminal(2), fallbackTitle);
}

void TerminalProgress::Begin(const std::string& title, int32_t total) {
  total_ = total;
  percent_ = 0;
  Retitle(title);
}

void TerminalProgress::Retitle(const std::string& title) {
  title_ = Trimmed(title);
  if (title_.empty()) title_ = fallbackTitle_;
  if (percent_ >= 0) Draw();
}

void TerminalProgress::Update(int32_t done) {
  // The product is taken in 64 bits so done*100 cannot overflow; done 3 of 7 gives 300/7 = 42. A
  // total of 0 or less counts as 100%.
  int percent = total_ > 0 ? int(std::clamp<int64_t>(int64_t(done) * 100 / total_, 0, 100)) : 100;
  if (percent == percent_) return;
  percent_ = percent;
  Draw();
}

void TerminalProgress::End() {
  percent_ = -1;
  if (!enabled_ || drawnWidth_ == 0) return;
  std::fprintf(stream_, "\r%s\r", std::string(drawnWidth_, ' ').c_str());
  std::fflush(stream_);
  drawnWidth_ = 0;
}

void TerminalProgress::Draw() {
  if (!enabled_) return;
  // At 42% this gives 42*30/100 = 12 '#' and 18 '.'.
  int filled = percent_ * kBarWidth / 100;
  std::string line = title_ + " [" + std::string(size_t(filled), '#') +
                     std::string(size_t(kBarWidth - filled), '.') + "] " + std::to_string(percent_) + "%";
  // Blanks over whatever a longer line before left behind.
  std::string padding(drawnWidth_ > line.size() ? drawnWidth_ - line.size() : 0, ' ');
  std::fprintf(stream_, "\r%s%s", line.c_str(), padding.c_str());
  std::fflush(stream_);
  drawnWidth_ = line.size();
}
