// Wraps raw 8-bit unsigned mono samples into a VOC file with the program's own header code:
// the plain lead, the sound-data block's length set to the file length - 31, and one
// terminator byte at the end.
//   make_demo_voc RATE SAMPLES.raw OUT.VOC
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "soundfile/voc.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RATE SAMPLES.raw OUT.VOC\n", argv[0]);
    return 2;
  }
  std::vector<uint8_t> file = VocHeaderBytes(std::atoi(argv[1]), 1);
  if (file.empty()) {
    std::fprintf(stderr, "no VOC header expresses the rate %s\n", argv[1]);
    return 1;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  file.insert(file.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  file.push_back(kBlockTerminator);
  size_t length = file.size() - kPlainLengthBias;
  if (length > 0xFFFFFF) {
    std::fprintf(stderr, "too many samples for one sound-data block\n");
    return 1;
  }
  file[kPlainLengthOffset] = uint8_t(length);
  file[kPlainLengthOffset + 1] = uint8_t(length >> 8);
  file[kPlainLengthOffset + 2] = uint8_t(length >> 16);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return out ? 0 : 1;
}
