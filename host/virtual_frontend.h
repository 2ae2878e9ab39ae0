#pragma once
// A front end without a window on a virtual clock that moves only while the program waits.
// Input is queued with the moment it becomes due; tests queue it directly, the script
// runner from its script.
#include <cstdint>
#include <deque>
#include <functional>

#include "host/frontend.h"

namespace host {

class VirtualFrontend : public Frontend {
 public:
  // An action runs once the clock has reached `due`; it may hand input to the sink.
  using Action = std::function<void(EventSink&)>;

  void Schedule(uint64_t due, Action action);
  // Queues input due now (for tests).
  void QueueKey(const KeyEvent& key);
  void QueueClose(CloseReason reason);
  bool Idle() const { return actions_.empty(); }
  // Moves the clock forward without anyone waiting (for tests).
  void Advance(uint64_t micros) { now_ += micros; }

  void PollEvents(EventSink& sink) override;
  void Present(const Picture&) override {}
  void Wait(uint32_t micros) override;
  uint64_t NowMicros() const override { return now_; }
  void WarpPointer(int, int) override {}
  bool Headless() const override { return true; }

 protected:
  // When no action is queued: the front end may queue more (a script reads its next line).
  virtual void Refill() {}
  uint64_t now_ = 0;

 private:
  struct Pending {
    uint64_t due;
    Action action;
  };
  std::deque<Pending> actions_;
};

}  // namespace host
