#pragma once
// A program whose current directory is C:\, a scratch folder on the host, with helpers to
// write and read the work files there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "soundfile/voc.h"
#include "test_program.h"
#include "util/progress.h"

using Bytes = std::vector<uint8_t>;

// A scratch folder whose "c" holds what the program sees as C:\, with helpers to write and
// read the files there.
struct ScratchDriveC {
  ScratchDriveC() { fs::create_directories(scratch.Root() / "c"); }
  // A machine whose drive C: is the folder and whose current directory is its root.
  pc::MachineSetup DriveSetup() const {
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("c");
    setup.startDirectory = scratch.Path("c");
    return setup;
  }
  std::string Host(const std::string& name) const { return scratch.Path("c/" + name); }
  void Put(const std::string& name, const Bytes& bytes) {
    WriteHostFile(Host(name), std::string(bytes.begin(), bytes.end()));
  }
  Bytes Get(const std::string& name) const {
    std::string text = ReadHostFile(Host(name));
    return Bytes(text.begin(), text.end());
  }
  bool Has(const std::string& name) const { return fs::exists(Host(name)); }

  ScratchFolder scratch;
};

template <class Program>
class WorkFileTestOn : public ::testing::Test, protected ScratchDriveC {
 protected:
  void SetUp() override { program = std::make_unique<Program>(ProgramSetup()); }
  // The machine the program runs on; a test may run it otherwise.
  virtual pc::MachineSetup ProgramSetup() const { return DriveSetup(); }

  std::unique_ptr<Program> program;
};
// The processing core's tests run without the window kit; the screens' tests have it.
using CoreWorkFileTest = WorkFileTestOn<CoreProgram>;
using WorkFileTest = WorkFileTestOn<TestProgram>;

// A header of `size` bytes numbered 200, 201, ... (never 0) followed by `data` and the
// terminator.
inline Bytes SoundFile(const Bytes& header, const Bytes& data) {
  Bytes file = header;
  file.insert(file.end(), data.begin(), data.end());
  file.push_back(0);
  return file;
}

inline Bytes Range(int first, int count) {
  Bytes bytes;
  for (int i = 0; i < count; i++) bytes.push_back(uint8_t(first + i));
  return bytes;
}

// Keeps every call, in order, as text.
class RecordingProgress final : public Progress {
 public:
  void Begin(const std::string& title, int32_t total) override {
    calls.push_back("begin " + title + " " + std::to_string(total));
  }
  void Retitle(const std::string& title) override { calls.push_back("title " + title); }
  void Update(int32_t done) override { calls.push_back(std::to_string(done)); }
  void End() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

// An operation on the untitled sound, written as the header of a rate carried to 40 bytes,
// the data and the terminator; the new work file's data are read back once its carried
// header and its terminator are checked.
class CarriedHeaderTest : public CoreWorkFileTest {
 protected:
  void WriteSound(int rate, int channels, const Bytes& data) {
    lead = VocHeaderBytes(rate, channels);
    lead.resize(40, 128);
    Put("$$UNTIT.VOC", SoundFile(lead, data));
  }
  Bytes Data() const {
    Bytes out = Get("$$EDIT.VOC");
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 40), lead);
    EXPECT_EQ(out.back(), 0);
    return Bytes(out.begin() + 40, out.end() - 1);
  }
  Bytes lead;
  RecordingProgress progress;
};

// Runs `body` in a child process whose writes fail past `bytes` of a file, as on a full
// disk; true when it returned true there.
inline bool WithFileSizeLimit(rlim_t bytes, const std::function<bool()>& body) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
