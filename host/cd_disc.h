#pragma once
// A compact disc as libcdio opens it: a CUE/BIN or cdrdao TOC image, or the disc in one of
// the host's drives. Audio comes out little-endian whatever the image keeps. Its table of contents is read once when it opens; its audio is read
// by sector (2352 bytes: 588 frames of 16-bit stereo at 44100 Hz), from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

constexpr int kCdSectorsPerSecond = 75;
constexpr int kCdSectorBytes = 2352;
constexpr int kCdFramesPerSector = kCdSectorBytes / 4;

class CdDisc {
 public:
  // Opens an image (by its .cue or .toc file) or a drive's device. Null, with the reason,
  // when it cannot be opened or holds no track.
  static std::unique_ptr<CdDisc> Open(const std::string& source, std::string* error);
  // The host's first drive that holds a disc; null when there is none.
  static std::unique_ptr<CdDisc> OpenFirstDrive();
  ~CdDisc();
  CdDisc(const CdDisc&) = delete;
  CdDisc& operator=(const CdDisc&) = delete;

  int FirstTrack() const { return firstTrack_; }
  int LastTrack() const { return firstTrack_ + int(trackStarts_.size()) - 1; }
  // The first sector of a track (sector 0 is two seconds into the disc's time), or -1 for
  // a track the disc does not have.
  int32_t TrackStart(int track) const;
  bool TrackIsAudio(int track) const;
  // The first sector after the last track.
  int32_t LeadOut() const { return leadOut_; }
  // Reads `count` sectors of audio from `sector` into bytes (count x kCdSectorBytes); false
  // when the disc does not give them.
  bool ReadAudio(int32_t sector, uint32_t count, uint8_t* bytes);

 private:
  struct Handle;
  explicit CdDisc(std::unique_ptr<Handle> handle);

  std::unique_ptr<Handle> handle_;
  std::mutex readLock_;  // libcdio's handle is not shared between threads
  int firstTrack_ = 1;
  std::vector<int32_t> trackStarts_;
  std::vector<bool> trackAudio_;
  int32_t leadOut_ = 0;
  bool bigEndian_ = false;  // a cdrdao image's raw audio files
};

}  // namespace host
