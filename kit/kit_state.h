#pragma once
// The window kit's state as one record, so that a test can start a fresh kit. The kit's
// functions reach the current one through Kit(); KitScope makes a record current.
#include "kit/control_state.h"
#include "kit/window_state.h"

namespace kit {

struct KitState {
  WindowState windows;
  ControlState controls;
};

KitState& Kit();
bool HasKit();

class KitScope {
 public:
  explicit KitScope(KitState& kit);
  ~KitScope();
  KitScope(const KitScope&) = delete;
  KitScope& operator=(const KitScope&) = delete;

 private:
  KitState* previous_;
};

}  // namespace kit
