// A question with two answers, asked over whatever dialog is open.
#include <algorithm>

#include "kit/colours.h"
#include "kit/key_codes.h"
#include "kit/kit.h"

namespace {

constexpr int kQuestionWindow = 4;
constexpr int kQuestionRow = 9;
constexpr int kScheme = 14;
constexpr int kFirst = 1;
constexpr int kSecond = 2;

}  // namespace

int AskTwoChoice(const std::string& first, const std::string& second, int frameAttribute,
                 int textAttribute, const std::string& question, int focus, int width,
                 int choiceAttribute) {
  // The width is at least both captions plus three cells and at most 76: "Yes" and "No" give at
  // least 8.
  width = std::clamp(std::max<int>(width, int(first.size() + second.size()) + 3), 1, 76);
  // Centres the frame, which is width + 2 cells: width 8 gives x1 = (80 - 10) / 2 + 1 = 36.
  int x1 = (80 - (width + 2)) / 2 + 1;
  OpenWindow(x1, kQuestionRow, x1 + width + 1, kQuestionRow + 4, frameAttribute, textAttribute, "",
             true, kQuestionWindow);
  HideWindowCursor(kQuestionWindow);
  PrintWindowText(kQuestionWindow, 1, 1, textAttribute, question.substr(0, size_t(width)));
  // The answers' edges come from the colour table, which the caller sets for the question.
  DefineColourScheme(kScheme, choiceAttribute >> 4, choiceAttribute & 15,
                     kit::TableColour(kit::kColourChoiceLight), kit::TableColour(kit::kColourChoiceDark),
                     15);
  // The controls of whatever lies beneath are saved here and restored before the window closes.
  SaveControls();
  // Any focus other than kSecond starts on the first answer.
  BeginControls(kQuestionWindow, 2, focus == kSecond ? kSecond : kFirst);
  AddButton(kFirst, 2, 3, kScheme);
  SetButtonCaption(kFirst, first, choiceAttribute);
  AddButton(kSecond, width - int(second.size()), 3, kScheme);
  SetButtonCaption(kSecond, second, choiceAttribute);
  ShowMouse();
  int answer = 0;
  while (answer == 0) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done && (id == kFirst || id == kSecond)) answer = id;
    // Escape, when no control has finished, counts as the second answer.
    if (!done && key == kit::keys::kKeyEsc) answer = kSecond;
  }
  RestoreControls();
  CloseWindow(kQuestionWindow);
  return answer;
}
