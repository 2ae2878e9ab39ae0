// Where the program finds its data files and keeps its configuration: beside itself in its
// build folder, or, installed, in its data folder and the user's configuration folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core_program.h"
#include "dos_fixture.h"
#include "util/player_config.h"
#include "util/program_directory.h"

namespace {

// A scratch folder seen as C:, holding an install prefix: the program in prefix/bin and its
// data folder where the install puts it.
class ProgramFiles : public ::testing::Test {
 protected:
  // Both folders exist before any case boots, so a case only adds or removes files in them; the
  // data folder sits wherever TONMELD_DATA_FROM_PROGRAM leads from prefix/bin.
  ProgramFiles() {
    fs::create_directories(Host("prefix/bin"));
    fs::create_directories(DataFolder());
  }
  std::string Host(const std::string& relative) const { return scratch.Path("c/" + relative); }
  std::string DataFolder() const {
    return (fs::path(Host("prefix/bin")) / TONMELD_DATA_FROM_PROGRAM).lexically_normal().string();
  }
  // The DOS path of a folder below C:, with its trailing backslash.
  std::string DosFolder(const std::string& hostFolder) const {
    std::string relative = fs::path(hostFolder).lexically_relative(scratch.Path("c")).string();
    std::string dos = "C:\\";
    // Host separators become backslashes: the host folder c/prefix/bin gives the relative
    // prefix/bin and so C:\prefix\bin, to which the next line adds the trailing backslash.
    for (char c : relative) dos += c == '/' ? '\\' : c;
    if (dos.back() != '\\') dos += '\\';
    return dos;
  }
  // Starts the PC with the program in prefix/bin (or `programPath`), the drives and the
  // environment given.
  void Boot(const std::vector<std::string>& environment, const std::string& drives = "",
            std::optional<std::string> programPath = std::nullopt) {
    // The previous program is destroyed before the next is built, so each case starts from a fresh
    // machine and only one CoreProgram exists at a time.
    program.reset();
    pc::MachineSetup setup;
    // An empty drive list stands for the one default drive, C: on the scratch folder; cases that
    // pass their own list write it as C=path,D=path.
    setup.drives = drives.empty() ? "C=" + scratch.Path("c") : drives;
    setup.startDirectory = scratch.Path("c");
    // Only a missing path picks the default; an empty string is passed through, which is how the
    // last data-folder case boots with no program path.
    setup.programPath = programPath ? *programPath : Host("prefix/bin/tonmeld");
    setup.environment = environment;
    program = std::make_unique<CoreProgram>(setup);
  }
  // An icons file beside the program is what the cases use to mean a run from the build folder:
  // with it, RunsInstalled is false and the data directory is the bin folder.
  void PutIconsBesideTheProgram() { WriteHostFile(Host("prefix/bin/TONMELD.ICN"), "icons"); }

  ScratchFolder scratch;
  std::unique_ptr<CoreProgram> program;
};

TEST_F(ProgramFiles, TheDataFilesAreBesideTheProgramOrInItsDataFolder) {
  const std::string bin = DosFolder(Host("prefix/bin"));
  const std::string data = DosFolder(DataFolder());
  struct Case {
    const char* what;
    bool iconsBeside;
    std::string drives;
    std::optional<std::string> programPath;
    bool installed;
    std::string expected;
  } cases[] = {
      {"run from the build folder", true, "", std::nullopt, false, bin},
      {"installed", false, "", std::nullopt, true, data},
      {"installed, the data folder a drive of its own", false,
       "C=" + scratch.Path("c") + ",D=" + DataFolder(), std::nullopt, true, "D:\\"},
      {"installed, no drive holds the data folder", false, "C=" + Host("prefix/bin"), std::nullopt, true, ""},
      {"no path of its own: the current directory", false, "", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The icons file is removed each round so one case's file cannot make the next look like a
    // build-folder run.
    fs::remove(Host("prefix/bin/TONMELD.ICN"));
    if (c.iconsBeside) PutIconsBesideTheProgram();
    Boot({}, c.drives, c.programPath);
    EXPECT_EQ(RunsInstalled(), c.installed);
    EXPECT_EQ(DataDirectory(), c.expected);
  }
}

TEST_F(ProgramFiles, TheUsersConfigurationFolderFollowsXdgThenHome) {
  const std::string home = Host("home/me");
  const std::string fromHome = DosFolder(home + "/.config/tonmeld");
  // XDG_CONFIG_HOME counts only when set, non-empty and absolute; otherwise HOME/.config is used,
  // with tonmeld below either. A relative HOME, no variable at all, or a folder no drive reaches
  // gives an empty result.
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::string expected;
  } cases[] = {
      {"XDG_CONFIG_HOME set", {"XDG_CONFIG_HOME=" + Host("xdg"), "HOME=" + home}, DosFolder(Host("xdg/tonmeld"))},
      {"XDG_CONFIG_HOME empty", {"XDG_CONFIG_HOME=", "HOME=" + home}, fromHome},
      {"XDG_CONFIG_HOME unset", {"HOME=" + home}, fromHome},
      {"XDG_CONFIG_HOME relative, so not used", {"XDG_CONFIG_HOME=xdg", "HOME=" + home}, fromHome},
      {"neither", {}, ""},
      {"HOME relative", {"HOME=me"}, ""},
      {"no drive holds it", {"XDG_CONFIG_HOME=" + scratch.Path("elsewhere")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(c.environment);
    EXPECT_EQ(UserConfigDirectory(), c.expected);
  }
}

TEST_F(ProgramFiles, TheConfigurationIsReadFromTheUserFirstAndWrittenThere) {
  const std::vector<std::string> environment{"XDG_CONFIG_HOME=" + Host("xdg")};
  const std::string user = DosFolder(Host("xdg/tonmeld")) + "TONMELD.CFG";
  const std::string shipped = DosFolder(DataFolder()) + "TONMELD.CFG";
  const std::string beside = DosFolder(Host("prefix/bin")) + "TONMELD.CFG";
  struct Case {
    const char* what;
    bool iconsBeside, userFile, dataFile;
    std::string read, written;
  } cases[] = {
      {"installed, only the data folder's file", false, false, true, shipped, user},
      {"installed, the user's file first", false, true, true, user, user},
      {"installed, no file yet", false, false, false, shipped, user},
      {"build folder: beside the program, whatever the user has", true, true, true, beside, beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three files are cleared each round, so what a case reads and writes comes from its own
    // flags alone; with no file yet, the read still names the shipped path.
    fs::remove(Host("prefix/bin/TONMELD.ICN"));
    fs::remove(Host("xdg/tonmeld/TONMELD.CFG"));
    fs::remove(DataFolder() + "/TONMELD.CFG");
    if (c.iconsBeside) PutIconsBesideTheProgram();
    if (c.userFile) WriteHostFile(Host("xdg/tonmeld/TONMELD.CFG"), std::string(208, 'u'));
    if (c.dataFile) WriteHostFile(DataFolder() + "/TONMELD.CFG", std::string(208, 'd'));
    Boot(environment);
    EXPECT_EQ(ConfigurationFileToRead(), c.read);
    EXPECT_EQ(ConfigurationFileToWrite(), c.written);
  }
  fs::remove(Host("prefix/bin/TONMELD.ICN"));
  // Without the icons file and without XDG_CONFIG_HOME or HOME, the program counts as installed
  // but has no configuration folder, so there is nowhere to write.
  Boot({});
  EXPECT_EQ(ConfigurationFileToWrite(), "") << "no configuration folder";
}

TEST_F(ProgramFiles, TheFirstSaveMakesTheFoldersAndStartsFromTheShippedFile) {
  // The shipped file holds colours and a template; the user's folder does not exist yet.
  std::string shipped(32, '\x01');
  // 32 colour bytes of 1, then the template padded with spaces: 32 + 8 + 36 + 132 = 208 bytes, the
  // size of the files written in the previous test.
  shipped += "aplay %F" + std::string(36, ' ') + std::string(132, ' ');
  WriteHostFile(DataFolder() + "/TONMELD.CFG", shipped);
  Boot({"XDG_CONFIG_HOME=" + Host("new/deeper")});
  std::string path = ConfigurationFileToWrite();
  // Preparing the path makes new/deeper/tonmeld, none of which exists yet, and copies the shipped
  // file into it unchanged.
  ASSERT_TRUE(PrepareConfigurationFile(path));
  EXPECT_EQ(ReadHostFile(Host("new/deeper/tonmeld/TONMELD.CFG")), shipped);

  // Saving the colours alone keeps the shipped template.
  std::array<uint16_t, kPaletteWords> colours{};
  colours.fill(7);
  ASSERT_TRUE(WriteConfigColours(path, colours));
  PlayerConfigFile read;
  ASSERT_TRUE(ReadPlayerConfig(ConfigurationFileToRead(), read));
  EXPECT_EQ(read.colours, colours);
  EXPECT_EQ(read.templates[0], "aplay %F");
  EXPECT_EQ(ReadHostFile(DataFolder() + "/TONMELD.CFG"), shipped) << "the shipped file is only read";

  // A second save starts from the user's own file.
  ASSERT_TRUE(PrepareConfigurationFile(path));
  // A failed read compares a zeroed array rather than the colours left in `read`, so this passes
  // only if the read succeeds and preparing again kept the saved colours.
  EXPECT_EQ(ReadPlayerConfig(path, read) ? read.colours : decltype(colours){}, colours);
}

TEST_F(ProgramFiles, AFolderThatCannotBeMadeFailsTheSave) {
  // A plain file named xdg stands where the configuration folder must be made, so preparing fails;
  // an empty path fails too, and the blocking file is left as it was.
  WriteHostFile(Host("xdg"), "a file where the folder should be");
  Boot({"XDG_CONFIG_HOME=" + Host("xdg")});
  std::string path = ConfigurationFileToWrite();
  EXPECT_FALSE(PrepareConfigurationFile(path));
  EXPECT_FALSE(PrepareConfigurationFile(""));
  EXPECT_EQ(ReadHostFile(Host("xdg")), "a file where the folder should be");
}

}  // namespace
