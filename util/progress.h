#pragma once
// How a long operation reports how far it has got. The processing code only talks to this
// interface, so the editor (a notice and a bar on screen), the command-line tool (a bar on
// the terminal) and the tests (a recorder) run the same code.
#include <cstdint>
#include <string>

class Progress {
 public:
  virtual ~Progress() = default;
  // Shows the operation's title and an empty bar for `total` bytes.
  virtual void Begin(const std::string& title, int32_t total) = 0;
  // Swaps the title and keeps the bar: a block tool names itself while it runs.
  virtual void Retitle(const std::string& title) = 0;
  // `done` bytes of the total are processed.
  virtual void Update(int32_t done) = 0;
  // The operation has finished; whatever Begin showed goes away.
  virtual void End() = 0;
};

// For callers that want no report at all.
class NoProgress final : public Progress {
 public:
  void Begin(const std::string&, int32_t) override {}
  void Retitle(const std::string&) override {}
  void Update(int32_t) override {}
  void End() override {}
};
