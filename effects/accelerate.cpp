/*
 * Reads each chunk, pre-filled with 128, and samples it at positions 1, 1+r, 1+2r and so on. The
 * step is fixed for the whole chunk while r keeps changing with each written sample.
 */
#include "effects/accelerate.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"
#include "util/handle_library.h"

bool BlockAccelerate(bool faster, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle(faster ? "   Accelerating Sound File   " : "   Decelerating Sound File   ");
  int width = ReadSoundLayout(input).Stereo() ? 2 : 1;
  int32_t length = markB - markA;
  double samples = double(length / width);
  double change = (faster ? 0.5 : -0.5) / samples;
  double r = 1.0;
  std::vector<uint8_t> chunk, out;
  for (int32_t done = 0; done < length;) {
    chunk.assign(size_t(std::min(kResampleChunk, length - done)), 128);
    ReadBytes(input, chunk);
    double step = r;
    double limit = double(chunk.size() / size_t(width));
    out.clear();
    out.reserve((size_t(limit / step) + 1) * size_t(width));
    // Positions are one-based and truncated. With step 1.25 over 4 samples, x runs 1, 2.25, 3.5
    // and takes samples 0, 1 and 2.
    for (double x = 1.0; x <= limit; x += step) {
      const uint8_t* sample = chunk.data() + (size_t(x) - 1) * size_t(width);
      for (int b = 0; b < width; b++) out.push_back(sample[b]);
      r += change;
    }
    if (!WriteAll(output, out)) return false;
    done += int32_t(chunk.size());
    progress.Update(markA + done);
  }
  return true;
}
