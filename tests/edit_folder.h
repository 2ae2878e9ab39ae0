#pragma once
// A user's folder for runs of tonmeld-tool, with the folder the tool's scratch folders go to
// (its TMPDIR), so that a test can see that nothing is left there.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "run_process.h"
#include "sound_fixtures.h"

struct EditFolder {
  EditFolder() {
    char user[] = "/tmp/tonmeld-edit-XXXXXX";
    char scratch[] = "/tmp/tonmeld-scratch-XXXXXX";
    path = mkdtemp(user);
    scratchParent = mkdtemp(scratch);
  }
  ~EditFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::remove_all(scratchParent, ignored);
  }
  std::string At(const std::string& name) const { return path + "/" + name; }
  void Write(const std::string& name, const voc_fixture::Bytes& bytes) const {
    std::ofstream out(At(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  voc_fixture::Bytes Read(const std::string& name) const { return voc_fixture::AsBytes(ReadWholeFile(At(name))); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(At(name)); }
  ProcessResult Tool(const std::vector<std::string>& args) const {
    return RunProcess(TONMELD_TOOL, args, path, {"TMPDIR=" + scratchParent});
  }
  // The names in the user's folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool ScratchLeft() const { return !std::filesystem::is_empty(scratchParent); }
  std::string path, scratchParent;
};

// What `tonmeld-tool help COMMAND` must say: how its usage line starts after the command,
// and a phrase of its text.
struct HelpCase {
  const char* command;
  const char* usage;
  const char* tells = "";
};

inline void ExpectHelp(const EditFolder& folder, std::span<const HelpCase> cases) {
  for (const HelpCase& c : cases) {
    ProcessResult r = folder.Tool({"help", c.command});
    EXPECT_EQ(r.status, 0) << c.command;
    EXPECT_EQ(r.out.rfind(std::string("Usage: tonmeld-tool ") + c.command + " " + c.usage, 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.tells), std::string::npos) << r.out;
  }
}
