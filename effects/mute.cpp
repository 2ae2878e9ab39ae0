/*
 * Fills the block's length with silence bytes of 128, in pieces of at most kCopyChunk, and reports
 * progress as the file offset reached.
 */
#include "effects/mute.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"
#include "util/handle_library.h"

bool BlockMute(int16_t, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle("  Muting Sound File  ");
  std::vector<uint8_t> silence;
  for (int32_t done = 0; done < markB - markA;) {
    silence.assign(size_t(std::min(kCopyChunk, markB - markA - done)), 128);
    WriteBytes(output, silence);
    // Stops at the first failed write.
    if (HandleError) return false;
    done += int32_t(silence.size());
    progress.Update(markA + done);
  }
  return true;
}
