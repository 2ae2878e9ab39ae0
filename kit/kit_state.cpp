/*
 * Kit() returns the KitState the file-local pointer names and throws std::logic_error when none is
 * set; KitScope swaps one in and restores the previous one on destruction.
 */
#include "kit/kit_state.h"

#include <stdexcept>

namespace kit {
namespace {
KitState* current = nullptr;
}

KitState& Kit() {
  if (!current) throw std::logic_error("no window kit is current");
  return *current;
}

bool HasKit() { return current != nullptr; }

KitScope::KitScope(KitState& kit) : previous_(current) { current = &kit; }
KitScope::~KitScope() { current = previous_; }

}  // namespace kit
