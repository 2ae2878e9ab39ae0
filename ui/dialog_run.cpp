/*
 * Repeats RunControls until a control reports done or Esc is read. The two wrappers turn that into
 * a button id, or a slider dialog's answer.
 */
#include "ui/dialog_run.h"

#include "ui/window_kit.h"

namespace {
constexpr int kSlider = 1;
constexpr int kOk = 2;
}  // namespace

std::optional<Completion> NextCompletion() {
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done) return Completion{id, key};
    if (key == kKeyEsc) return std::nullopt;
  }
}

int PressedButton() {
  std::optional<Completion> c = NextCompletion();
  return c ? c->id : 0;
}

bool RunSliderDialog(const std::function<void(int position)>& moved) {
  while (std::optional<Completion> c = NextCompletion()) {
    // Any control other than the slider ends the loop; only id 2 counts as OK.
    if (c->id != kSlider) return c->id == kOk;
    moved(c->key);
  }
  return false;
}
