#pragma once
// A scratch folder on the host with drives C: and D: mapped into it, and a machine booted
// over them. Tests build their files with std::filesystem and look at them the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "host/files.h"
#include "test_machine.h"

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("tonmeld-dos-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(root_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Folders a test made unreadable or read-only must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (!it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

 private:
  fs::path root_;
};

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the host enforces permissions on this process (it does not for root).
inline bool PermissionsEnforced(const ScratchFolder& scratch) {
  std::string probe = scratch.Path("probe-unreadable");
  WriteHostFile(probe, "x");
  fs::permissions(probe, fs::perms::none);
  bool enforced = !host::Accessible(probe, false);
  fs::permissions(probe, fs::perms::owner_all);
  fs::remove(probe);
  return enforced;
}

// C: is <scratch>/c, D: is <scratch>/d, and the machine starts in C:\.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch.Root() / "c");
    fs::create_directories(scratch.Root() / "d");
    Boot("C=" + C("") + ",D=" + D(""), C(""));
  }
  void Boot(const std::string& drives, const std::string& start, std::vector<std::string> environment = {},
            const std::string& programPath = "") {
    machine.reset();
    pc::MachineSetup setup;
    setup.drives = drives;
    setup.startDirectory = start;
    setup.environment = std::move(environment);
    setup.programPath = programPath;
    machine = std::make_unique<TestMachine>(setup);
  }
  // Host paths inside the two drives.
  std::string C(const std::string& relative) const { return scratch.Path("c/" + relative); }
  std::string D(const std::string& relative) const { return scratch.Path("d/" + relative); }

  ScratchFolder scratch;
  std::unique_ptr<TestMachine> machine;
};
