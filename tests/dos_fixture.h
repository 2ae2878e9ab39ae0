#pragma once
// A scratch folder on the host with drives C: and D: mapped into it, and a machine booted
// over them. Tests build their files with std::filesystem and look at them the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs body in a child process once `prepare` succeeded there and returns what body
// returned; empty when `prepare` failed.
inline std::optional<std::vector<int>> InChild(const std::function<bool()>& prepare,
                                               const std::function<std::vector<int>()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    int prepared = prepare();
    std::vector<int> results;
    if (prepared) results = body();
    results.insert(results.begin(), prepared);
    ssize_t ignored = write(channel[1], results.data(), results.size() * sizeof(int));
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::vector<int> results;
  int value;
  while (read(channel[0], &value, sizeof value) == sizeof value) results.push_back(value);
  close(channel[0]);
  waitpid(child, nullptr, 0);
  if (results.empty() || results[0] == 0) return std::nullopt;
  results.erase(results.begin());
  return results;
}

// Runs body as an ordinary user and returns what it returned: directly when this process is
// one, else in a child that has given up root, so that permission checks are tested even
// where the tests run as root. The child must be able to reach the scratch folder; tests
// check that with a file it may open.
inline std::vector<int> AsOrdinaryUser(const std::function<std::vector<int>()>& body) {
  if (geteuid() != 0) return body();
  return InChild([] { return setgid(65534) == 0 && setuid(65534) == 0; }, body).value_or(std::vector<int>{});
}

inline bool WriteProcFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.flush();
  return bool(out);
}

// Runs body in a child that sees a file system of its own, `bytes` large, mounted over the
// folder: a small disk below the root, made without root rights in a user and mount
// namespace that dies with the child. Empty when the system allows no such namespace.
inline std::optional<std::vector<int>> WithSmallDisk(const std::string& folder, uint64_t bytes,
                                                     const std::function<std::vector<int>()>& body) {
  auto mount = [folder, bytes] {
    std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
      return false;
    std::string size = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
  };
  return InChild(mount, body);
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
