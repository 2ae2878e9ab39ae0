#pragma once
// The loops the dialogs share: waiting for a control to complete, with Esc as the way out.
#include <functional>
#include <optional>

// A control that completed and the key or value it reported (a slider its position).
struct Completion {
  int id = 0;
  int key = 0;
};

// Runs the current control set until a control completes; nothing when Esc comes first.
std::optional<Completion> NextCompletion();

// Runs a dialog of push buttons until one is pressed: its id, or 0 for Esc.
int PressedButton();

// The loop of a dialog whose control 1 is a slider, 2 "- OK -" and 3 "Cancel": each move of
// the slider goes to `moved` with its position. True for "- OK -"; false for "Cancel" or Esc.
bool RunSliderDialog(const std::function<void(int position)>& moved);
