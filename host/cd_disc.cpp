#include "host/cd_disc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/memory.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace host {
namespace {

// libcdio writes its complaints to stderr; the caller reports a disc that cannot be read.
void QuietLog(cdio_log_level_t, const char*) {}

bool IsTocFile(const std::string& source) {
  std::string extension = std::filesystem::path(source).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".toc";
}

CdIo_t* OpenSource(const std::string& source) {
  cdio_log_set_handler(QuietLog);
  if (!IsTocFile(source)) return cdio_open(source.c_str(), DRIVER_UNKNOWN);
  // libcdio looks for the files a table of contents names in the current folder, where
  // cdrdao looks for them, rather than beside the table. The files stay open once read, so
  // the folder is the table's only while it opens (at start-up, before other threads).
  std::error_code failed;
  std::filesystem::path table = std::filesystem::absolute(source, failed);
  int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (failed || here < 0 || chdir(table.parent_path().c_str()) != 0) {
    if (here >= 0) close(here);
    return nullptr;
  }
  CdIo_t* cdio = cdio_open(table.c_str(), DRIVER_UNKNOWN);
  bool back = fchdir(here) == 0;
  close(here);
  if (!back && cdio) {
    cdio_destroy(cdio);
    return nullptr;
  }
  return cdio;
}

// Whether a cdrdao table of contents names a WAVE file: libcdio would read its header as
// sound, shifting every sample.
bool NamesWaveFile(const std::string& tocPath) {
  std::ifstream toc(tocPath);
  std::string line;
  while (std::getline(toc, line)) {
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    if (line.find(".wav\"") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

struct CdDisc::Handle {
  explicit Handle(CdIo_t* cdio) : cdio(cdio) {}
  ~Handle() { cdio_destroy(cdio); }
  CdIo_t* cdio;
};

CdDisc::CdDisc(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
CdDisc::~CdDisc() = default;

std::unique_ptr<CdDisc> CdDisc::Open(const std::string& source, std::string* error) {
  auto fail = [error](const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
  };
  CdIo_t* cdio = OpenSource(source);
  if (!cdio) return fail("no disc image or CD drive can be opened at " + source);
  std::unique_ptr<CdDisc> disc(new CdDisc(std::make_unique<Handle>(cdio)));
  track_t first = cdio_get_first_track_num(cdio);
  track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
    return fail("the disc at " + source + " holds no track");
  disc->firstTrack_ = first;
  for (int track = first; track < first + count; track++) {
    lsn_t start = cdio_get_track_lsn(cdio, track_t(track));
    if (start == CDIO_INVALID_LSN) return fail("the disc at " + source + " has a damaged table of contents");
    disc->trackStarts_.push_back(start);
    disc->trackAudio_.push_back(cdio_get_track_format(cdio, track_t(track)) == TRACK_FORMAT_AUDIO);
  }
  lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  if (leadOut == CDIO_INVALID_LSN || leadOut < disc->trackStarts_.back())
    return fail("the disc at " + source + " has a damaged table of contents");
  disc->leadOut_ = leadOut;
  if (cdio_get_driver_id(cdio) == DRIVER_CDRDAO) {
    // libcdio places every track of a table that gives each its own file at the start of
    // the disc, and would play the first file for all of them.
    const auto& starts = disc->trackStarts_;
    if (std::adjacent_find(starts.begin(), starts.end(), [](lsn_t a, lsn_t b) { return b <= a; }) != starts.end())
      return fail("the tracks of " + source + " lie in files of their own, which cannot be read: join them in one");
    if (NamesWaveFile(source))
      return fail("the tracks of " + source + " lie in WAVE files, which cannot be read: give their raw samples");
    // cdrdao's raw audio files hold their samples big-endian.
    disc->bigEndian_ = true;
  }
  return disc;
}

std::unique_ptr<CdDisc> CdDisc::OpenFirstDrive() {
  cdio_log_set_handler(QuietLog);
  driver_id_t driver = DRIVER_DEVICE;
  char* device = cdio_get_default_device_driver(&driver);
  if (!device) return nullptr;
  std::string name = device;
  cdio_free(device);
  return Open(name, nullptr);
}

int32_t CdDisc::TrackStart(int track) const {
  if (track < firstTrack_ || track > LastTrack()) return -1;
  return trackStarts_[size_t(track - firstTrack_)];
}

bool CdDisc::TrackIsAudio(int track) const {
  return track >= firstTrack_ && track <= LastTrack() && trackAudio_[size_t(track - firstTrack_)];
}

bool CdDisc::ReadAudio(int32_t sector, uint32_t count, uint8_t* bytes) {
  if (count == 0) return true;
  if (sector < 0 || int64_t(sector) + count > leadOut_) return false;
  std::lock_guard<std::mutex> lock(readLock_);
  if (cdio_read_audio_sectors(handle_->cdio, bytes, sector, count) != DRIVER_OP_SUCCESS) return false;
  if (bigEndian_)
    for (size_t i = 0; i + 1 < size_t(count) * kCdSectorBytes; i += 2) std::swap(bytes[i], bytes[i + 1]);
  return true;
}

}  // namespace host
