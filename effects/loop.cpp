#include "effects/loop.h"

#include <cctype>

#include "effects/framework.h"
#include "util/handle_library.h"

int32_t LoopPassesFromText(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.back()))) return kFewestLoopPasses;
  return text.back() - '0' + 1;
}

bool BlockLoop(int32_t passes, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle("   Looping Sound File   ");
  int32_t length = markB - markA;
  length -= length & 1;
  // The bar moves on by the block's share of each pass, so it never runs back.
  NoProgress quiet;
  for (int32_t pass = 1; pass <= passes; pass++) {
    SeekFile(input, markA);
    if (!CopyBytes(input, output, length, 0, quiet)) return false;
    progress.Update(markA + int32_t(int64_t(markB - markA) * pass / passes));
  }
  return true;
}
