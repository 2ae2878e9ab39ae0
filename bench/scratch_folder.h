#pragma once
// What the benchmarks on files share: a folder of their own under the temporary folder,
// removed when they end, and a machine set up on it as C: and its start folder, without the
// host's environment.
#include <filesystem>
#include <random>
#include <string>

#include "host/frontend.h"
#include "pc/machine.h"

namespace bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("tonmeld-" + name + "-bench-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// `drive` is C: and the start folder; `moreDrives` maps others ("D=/some/folder").
inline pc::MachineSetup SetupOn(host::Frontend& frontend, const std::filesystem::path& drive,
                                const std::string& moreDrives = "") {
  pc::MachineSetup setup;
  setup.frontend = &frontend;
  setup.useHostEnvironment = false;
  setup.drives = "C=" + drive.string() + (moreDrives.empty() ? "" : "," + moreDrives);
  setup.startDirectory = drive.string();
  return setup;
}

}  // namespace bench
