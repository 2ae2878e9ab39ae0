// The outside players' commands built from their templates, and the configuration file that
// keeps the templates after the screen colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/player_config.h"
#include "util/text.h"
#include "work_fixture.h"

namespace {

// Type codes passed to BuildPlayerCommand. The cases also pass 20 and 21 for mono and stereo wave
// files, and 0 where only the source matters.
constexpr int32_t kMonoVoc = 1;
constexpr int32_t kStereoVoc = 2;

// One command case in aggregate order; the defaults let a case stop after the file name.
struct CommandCase {
  const char* what;
  std::string playerTemplate;
  std::string file;
  int32_t rate = 11025;
  bool stereoSetting = false;
  int source = kSourceMicrophone;
  int32_t type = kMonoVoc;
  std::string command;
};

// Only the kWavPlayerEntry slot of a seven-entry table is filled, so the command can only come
// from this case's template.
pc::CommandLine Build(const CommandCase& c) {
  std::vector<std::string> table(7);
  table[kWavPlayerEntry] = c.playerTemplate;
  return BuildPlayerCommand(table, kWavPlayerEntry, c.file, c.rate, c.stereoSetting, c.source, c.type);
}

// Worked rules: %M followed by a blank becomes STEREO or MONO, taken from the setting or a stereo
// file type. %M1 and %M2 become -s and S, or blanks for mono, so the mono case keeps three blanks.
// %S gives CD or LINE, and MIC for any other source. Only the first of each placeholder is
// replaced, and text brought in by the name is never expanded.
TEST(PlayerCommand, FillsThePlaceholdersOfTheTemplate) {
  const std::string file = "D:\\SOUNDS\\A.WAV";
  // The 99 characters after %F are counted on the template before %R becomes 5, so the cut drops
  // the last three x and the yz.
  const std::string tail99(99, 'x');
  const CommandCase cases[] = {
      {"any letter case", "PLAY %f /r%r", file, 11025, false, 1, kMonoVoc, "PLAY D:\\SOUNDS\\A.WAV /r11025"},
      {"no %F: a blank and the name", "VPLAY", file, 8000, false, 1, kMonoVoc, "VPLAY D:\\SOUNDS\\A.WAV"},
      {"the name trimmed", "P %F!", "  D:\\A.WAV  ", 8000, false, 1, kMonoVoc, "P D:\\A.WAV!"},
      {"%M at the end stays", "PLAY %F %M", file, 8000, true, 1, kMonoVoc, "PLAY D:\\SOUNDS\\A.WAV %M"},
      {"%M and a blank: the setting", "P %M %F", file, 8000, true, 1, kMonoVoc, "P STEREO D:\\SOUNDS\\A.WAV"},
      {"%M mono", "P %m %F", file, 8000, false, 1, kStereoVoc, "P MONO D:\\SOUNDS\\A.WAV"},
      {"only the first of each", "P %R %R %F %F", file, 22050, false, 1, kMonoVoc, "P 22050 %R D:\\SOUNDS\\A.WAV %F"},
      {"%M1 %M2 from the setting", "P %M1 %M2 %F", file, 8000, true, 1, kMonoVoc, "P -s S D:\\SOUNDS\\A.WAV"},
      {"%M1 %M2 from a stereo file", "P %M1 %M2 %F", file, 8000, false, 1, kStereoVoc, "P -s S D:\\SOUNDS\\A.WAV"},
      {"%M1 %M2 stereo wave", "P %M1%M2", file, 8000, false, 1, 21, "P -sS D:\\SOUNDS\\A.WAV"},
      {"%M1 %M2 mono", "P %M1 %M2 %F", file, 8000, false, 1, 20, "P   D:\\SOUNDS\\A.WAV"},
      {"%S CD", "REC %S %F", file, 8000, false, kSourceCd, 0, "REC CD D:\\SOUNDS\\A.WAV"},
      {"%S line", "REC %S %F", file, 8000, false, kSourceLine, 0, "REC LINE D:\\SOUNDS\\A.WAV"},
      {"%S anything else", "REC %S %F", file, 8000, false, 7, 0, "REC MIC D:\\SOUNDS\\A.WAV"},
      {"placeholders in the name are the name's", "P %F -r %R", "C:\\A%R%S%M1.WAV", 8000, false, 1, kMonoVoc,
       "P C:\\A%R%S%M1.WAV -r 8000"},
      // " %R" and 96 of the x are the 99 characters kept after %F.
      {"99 characters kept after a placeholder", "%F %R" + tail99 + "yz", "C:\\A", 5, false, 1, kMonoVoc,
       "C:\\A 5" + tail99.substr(3)},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Build(c).text, c.command);
  }
}

// pathStart and pathLength must mark the trimmed name inside the finished text. This holds even
// when %R and %M2 earlier in the template change length, and whatever blanks or shell-looking
// characters the name holds.
TEST(PlayerCommand, MarksWhereTheFileNameStands) {
  const CommandCase cases[] = {
      {"replaced", "play %F -d", "C:\\MY SONG.WAV", 8000, false, 1, kMonoVoc, "play C:\\MY SONG.WAV -d"},
      {"appended", "aplay -q", "C:\\A;B.WAV", 8000, false, 1, kMonoVoc, "aplay -q C:\\A;B.WAV"},
      {"moved by a later placeholder", "rec -r %R -c %M2 %F", "C:\\$(X).VOC", 44100, true, 1, kMonoVoc,
       "rec -r 44100 -c S C:\\$(X).VOC"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    pc::CommandLine line = Build(c);
    EXPECT_EQ(line.text, c.command);
    EXPECT_EQ(line.text.substr(line.pathStart, line.pathLength), TrimText(c.file));
  }
}

// The name is 127 characters long; the span check proves pathLength covers all of it, while the -x
// that followed it in the template is dropped.
TEST(PlayerCommand, ALongNameIsNeverCut) {
  std::string file = "C:\\" + std::string(120, 'N') + ".WAV";
  CommandCase c{"", "%R %F -x", file, 8000, false, 1, kMonoVoc, ""};
  pc::CommandLine line = Build(c);
  // The cut falls after the name, so what followed it is gone but the name is whole.
  EXPECT_EQ(line.text, "8000 " + file);
  EXPECT_EQ(line.text.substr(line.pathStart, line.pathLength), file);
}

// From the offsets checked below, the file holds 32 colour bytes, then four templates of 44 bytes
// each, ending at byte 208.
class PlayerConfigFileTest : public CoreWorkFileTest {
 protected:
  // kPaletteWords words counting up from first, so any moved or swapped colour shows.
  static std::array<uint16_t, kPaletteWords> Colours(uint16_t first) {
    std::array<uint16_t, kPaletteWords> colours{};
    for (int i = 0; i < kPaletteWords; i++) colours[size_t(i)] = uint16_t(first + i);
    return colours;
  }
  // The same words stored low byte first, as the file holds them.
  static Bytes ColourBytes(uint16_t first) {
    Bytes bytes;
    for (uint16_t colour : Colours(first)) {
      bytes.push_back(uint8_t(colour));
      bytes.push_back(uint8_t(colour >> 8));
    }
    return bytes;
  }
  // Pads a template with blanks to the fixed field width it takes in the file.
  static std::string Field(const std::string& text) { return text + std::string(kTemplateWidth - text.size(), ' '); }
  // Fills only the wav player and recorder slots; the other five stay empty.
  static std::vector<std::string> Table(const std::string& wav, const std::string& recorder) {
    std::vector<std::string> table(7);
    table[kWavPlayerEntry] = wav;
    table[kRecorderEntry] = recorder;
    return table;
  }
  static Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
};

// A new file is the colours, then four padded fields: the wav template first, two blank fields,
// and the recorder template last.
TEST_F(PlayerConfigFileTest, ANewFileGetsThePaletteAndTheFourTemplates) {
  ASSERT_TRUE(WritePlayerTemplates("C:\\TONMELD.CFG", Table("aplay %F", "rec -r %R %F"), Colours(0x0100)));
  Bytes expected = ColourBytes(0x0100);
  for (const char* field : {"aplay %F", "", "", "rec -r %R %F"}) {
    Bytes text = Text(Field(field));
    expected.insert(expected.end(), text.begin(), text.end());
  }
  EXPECT_EQ(Get("TONMELD.CFG"), expected);
}

// The existing colours win over the ones passed: 7 stays and 0x0300 is never written. Bytes 32 to
// 208 become the new fields, with three blank fields after play %F.
TEST_F(PlayerConfigFileTest, AnExistingFileKeepsItsColoursAndWhatFollows) {
  Bytes old = ColourBytes(7);
  Bytes oldTemplates(176, 'q');
  old.insert(old.end(), oldTemplates.begin(), oldTemplates.end());
  old.push_back(0x99);  // a byte past the 208 is left alone
  Put("TONMELD.CFG", old);
  ASSERT_TRUE(WritePlayerTemplates("C:\\TONMELD.CFG", Table("play %F", ""), Colours(0x0300)));
  Bytes now = Get("TONMELD.CFG");
  ASSERT_EQ(now.size(), 209u);
  EXPECT_EQ(Bytes(now.begin(), now.begin() + 32), ColourBytes(7));
  EXPECT_EQ(Bytes(now.begin() + 32, now.begin() + 76), Text(Field("play %F")));
  EXPECT_EQ(Bytes(now.begin() + 76, now.begin() + 208), Text(std::string(132, ' ')));
  EXPECT_EQ(now[208], 0x99);
}

// The 32-byte file is extended to kPlayerConfigBytes, and the recorder template sits in the fourth
// field, at 32 + 3 x 44 = 164.
TEST_F(PlayerConfigFileTest, AColoursOnlyFileGrowsToHoldTheTemplates) {
  Put("TONMELD.CFG", ColourBytes(9));
  ASSERT_TRUE(WritePlayerTemplates("C:\\TONMELD.CFG", Table("", "rec %F"), Colours(0)));
  Bytes now = Get("TONMELD.CFG");
  ASSERT_EQ(now.size(), kPlayerConfigBytes);
  EXPECT_EQ(Bytes(now.begin(), now.begin() + 32), ColourBytes(9));
  EXPECT_EQ(Bytes(now.begin() + 164, now.end()), Text(Field("rec %F")));
}

// Each 44-byte field is read back trimmed on both sides, so "  aplay %F " gives "aplay %F".
TEST_F(PlayerConfigFileTest, ReadsColoursAndTrimmedTemplates) {
  Bytes file = ColourBytes(0x0102);
  for (const char* field : {"  aplay %F ", "", "sox %F -d", "rec %F"}) {
    Bytes text = Text(Field(field));
    file.insert(file.end(), text.begin(), text.end());
  }
  Put("TONMELD.CFG", file);
  PlayerConfigFile read;
  ASSERT_TRUE(ReadPlayerConfig("C:\\TONMELD.CFG", read));
  EXPECT_EQ(read.colours, Colours(0x0102));
  EXPECT_TRUE(read.hasTemplates);
  EXPECT_EQ(read.templates, (std::array<std::string, 4>{"aplay %F", "", "sox %F -d", "rec %F"}));
}

// A missing file and a 10-byte file both return false. 32 bytes are enough for the colours, with
// hasTemplates false. Seven bytes of a first template read as that template, with the other three
// blank.
TEST_F(PlayerConfigFileTest, ShortAndMissingFiles) {
  PlayerConfigFile read;
  EXPECT_FALSE(ReadPlayerConfig("C:\\TONMELD.CFG", read));

  Put("TONMELD.CFG", ColourBytes(4));
  ASSERT_TRUE(ReadPlayerConfig("C:\\TONMELD.CFG", read));
  EXPECT_FALSE(read.hasTemplates);
  EXPECT_EQ(read.colours, Colours(4));

  // A file cut inside the first template reads blanks for the rest.
  Bytes cut = ColourBytes(4);
  Bytes start = Text("play %F");
  cut.insert(cut.end(), start.begin(), start.end());
  Put("TONMELD.CFG", cut);
  ASSERT_TRUE(ReadPlayerConfig("C:\\TONMELD.CFG", read));
  EXPECT_EQ(read.templates, (std::array<std::string, 4>{"play %F", "", "", ""}));

  // Too short for the colours: nothing of it is taken, so the screen keeps its colours.
  Put("TONMELD.CFG", Bytes(10, 0));
  EXPECT_FALSE(ReadPlayerConfig("C:\\TONMELD.CFG", read));
}

// Only the first 32 bytes change; the other 176 keep their k bytes, and the file stays 208 bytes
// long.
TEST_F(PlayerConfigFileTest, TheColoursAreWrittenOverTheStartOfTheFile) {
  Bytes old(208, 'k');
  Put("TONMELD.CFG", old);
  ASSERT_TRUE(WriteConfigColours("C:\\TONMELD.CFG", Colours(0x20)));
  Bytes now = Get("TONMELD.CFG");
  EXPECT_EQ(Bytes(now.begin(), now.begin() + 32), ColourBytes(0x20));
  EXPECT_EQ(Bytes(now.begin() + 32, now.end()), Bytes(176, 'k'));
}

}  // namespace
