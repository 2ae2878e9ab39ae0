/*
 * Each Pump polls host events through a MachineInput sink that forwards them to the keyboard and
 * mouse and notes that something arrived. It then presents the composed page with the pointer, at
 * most once per frame slot, and runs onClose once per close request. When no input came, it waits;
 * the DSP, busy line, audio output and card driver then catch up with the clock, and pending
 * interrupts are taken. lastActivityMicros, set on input or a new present, chooses between the
 * short and long idle waits.
 */
#include "pc/pump.h"

#include "pc/machine.h"
#include "pc/pointer.h"

namespace pc {
namespace {

// About 16,666 microseconds: sixty frames a second.
constexpr uint64_t kFrameMicros = 1000000 / 60;

host::Picture ShownFrame(const PcMachine& m) {
  host::Picture frame = ComposeVisiblePage(m.video);
  DrawMousePointer(frame, m.mouse);
  return frame;
}

class MachineInput : public host::EventSink {
 public:
  explicit MachineInput(PcMachine& m) : m_(m) {}

  void OnKey(const host::KeyEvent& key) override {
    KeyboardPress(m_.keyboard, key);
    arrived = true;
  }
  void OnModifiers(const host::Modifiers& held) override {
    KeyboardSetModifiers(m_.keyboard, held);
    arrived = true;
  }
  void OnMouseMove(int x, int y) override {
    MouseHostMove(m_.mouse, x, y);
    arrived = true;
  }
  void OnMouseButton(host::MouseButton button, bool down, int x, int y) override {
    MouseHostButton(m_.mouse, button, down, x, y);
    arrived = true;
  }
  void OnCloseRequest(host::CloseReason reason) override {
    // A signal overrides a close box whose question is still open: no one may be there.
    bool unattended = reason == host::CloseReason::Unattended;
    // An Unattended request replaces a pending request of another reason and clears closeHandled,
    // so onClose runs again; a repeated request of the same reason changes nothing.
    if (!m_.closeRequested || (unattended && m_.closeReason != reason)) {
      m_.closeRequested = true;
      m_.closeHandled = false;
      m_.closeReason = reason;
    }
    arrived = true;
  }
  host::Picture VisiblePicture() override { return ComposeVisiblePage(m_.video); }
  host::Picture ShownPicture() override { return ShownFrame(m_); }
  std::vector<std::string> TextRows() override { return TextCellRows(m_.video); }

  bool arrived = false;

 private:
  PcMachine& m_;
};

void PresentIfDue(PcMachine& m) {
  if (TakeVideoChanged(m.video)) m.presentPending = true;
  if (m.mouse.changed) {
    m.mouse.changed = false;
    m.presentPending = true;
  }
  // When headless, changes are dropped, since nothing is shown.
  if (!m.presentPending || m.frontend->Headless()) {
    m.presentPending = false;
    return;
  }
  uint64_t now = m.frontend->NowMicros();
  // A zero lastPresentMicros means nothing has been shown yet, so the first frame goes out at
  // once. Example: after a present at 1,000,000, a change at 1,010,000 stays pending until a pump
  // at or after 1,016,666.
  if (now - m.lastPresentMicros < kFrameMicros && m.lastPresentMicros != 0) return;
  m.frontend->Present(ShownFrame(m));
  m.lastPresentMicros = now;
  m.presentPending = false;
}

bool Service(PcMachine& m) {
  MachineInput input(m);
  m.frontend->PollEvents(input);
  PresentIfDue(m);
  if (m.closeRequested && !m.closeHandled) {
    m.closeHandled = true;
    if (m.onClose) m.onClose();
  }
  return input.arrived;
}

}  // namespace

bool Pump(uint32_t idleMicros) {
  PcMachine& m = Machine();
  // A present made during Service shows up as a changed lastPresentMicros and counts as activity.
  uint64_t presented = m.lastPresentMicros;
  if (Service(m)) {
    m.lastActivityMicros = m.frontend->NowMicros();
    return true;
  }
  uint64_t now = m.frontend->NowMicros();
  if (m.lastPresentMicros != presented) m.lastActivityMicros = now;
  if (idleMicros == kPoll) {
    // Headless, the long quiet wait is never chosen.
    bool quiet = !m.frontend->Headless() && now - m.lastActivityMicros > kQuietAfterMicros;
    idleMicros = quiet ? kQuietIdleMicros : kPollIdleMicros;
  }
  // A frame held back by the frame limit must not wait longer than its slot.
  if (m.presentPending && idleMicros > kFrameMicros / 2) idleMicros = kFrameMicros / 2;
  m.frontend->Wait(idleMicros);
  // The devices catch up only after the wait, so they see the time that the wait used.
  m.dsp.CatchUp();
  m.busyLine.CatchUp(m.pic, m.frontend->NowMicros());
  TakeInterrupts();
  if (m.audioOutput) m.audioOutput->CatchUp(m.frontend->NowMicros());
  m.cardDriver.CatchUp();
  return false;
}

void PumpFor(uint32_t micros) {
  PcMachine& m = Machine();
  uint64_t until = m.frontend->NowMicros() + micros;
  // Pump returns early when input arrives, so the loop pumps again with whatever time remains
  // until the clock passes `until`.
  for (uint64_t now = m.frontend->NowMicros(); now < until; now = m.frontend->NowMicros()) Pump(uint32_t(until - now));
}

void ForgetCloseRequest() {
  PcMachine& m = Machine();
  m.closeRequested = false;
  m.closeHandled = false;
}

void PumpWithoutWaiting() {
  PcMachine& m = Machine();
  // Only the window, audio output and card driver are serviced; there is no wait, no DSP or
  // busy-line catch-up, and no interrupts.
  Service(m);
  if (m.audioOutput) m.audioOutput->CatchUp(m.frontend->NowMicros());
  m.cardDriver.CatchUp();
}

}  // namespace pc
