// What opening a VOC file that is not one plain lead does: hand-built multi-block,
// new-format and refused files, the question asked and the work file written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "effects/framework.h"
#include "import_fixtures.h"
#include "pc/dos.h"
#include "records/program_state.h"
#include "sound_fixtures.h"
#include "ui/open_conversions.h"
#include "util/handle_library.h"

namespace {

namespace vf = voc_fixture;
constexpr uint8_t kTc8000 = 131;

// Header, a sound block, a silence of five bytes, a text block, another sound block.
Bytes MultiBlock() {
  return vf::Join({vf::FileHeader(), vf::Sound(kTc8000, {10, 11, 12}), vf::Silence(4, kTc8000),
                   vf::Text("hi"), vf::Sound(kTc8000, {20, 21}), {0}});
}
Bytes Flattened() {
  Bytes lead = vf::Sound(kTc8000, {10, 11, 12});
  lead.resize(6);  // the first block's lead as found, its length field unchanged
  return vf::Join({vf::FileHeader(), lead, {10, 11, 12, 128, 128, 128, 128, 128, 20, 21, 0}});
}

class OpenConversionTest : public DialogTest {
 protected:
  // Opens the file as the editor does and normalises it.
  FlattenResult Open(const std::string& name, const Bytes& bytes) {
    Put(name, bytes);
    Program().Editor.CurrentFile = "C:\\" + name;
    handle = OpenFile(name);
    EXPECT_GT(handle, 0);
    std::vector<uint8_t> header(2040, 0);
    ReadBytes(handle, header);
    SeekFile(handle, 0);
    return NormaliseOnOpen(handle, header, int32_t(bytes.size()));
  }
  // Whether the handle is still open: closing it again succeeds only then.
  bool StillOpen() { return pc::DosClose(uint16_t(handle)) == 0; }

  int16_t handle = 0;
};

TEST_F(OpenConversionTest, AMultiBlockFileIsFlattenedWhenTheUserAgrees) {
  std::vector<std::string> question;
  Snapshot(question);
  Key(host::Key::Enter);  // "Convert It" has the focus
  EXPECT_EQ(Open("MULTI.VOC", MultiBlock()), FlattenResult::Converted);
  EXPECT_EQ(Get(kEditFile), Flattened());
  EXPECT_EQ(Get("MULTI.VOC"), MultiBlock());
  EXPECT_FALSE(StillOpen());
  EXPECT_TRUE(Shows(question, "CONVERT TO RAW FILE"));
  EXPECT_TRUE(Shows(question, "  This sound file is Multi-Blocked and"));
  EXPECT_TRUE(Shows(question, "  will NOT process cleanly without first"));
  EXPECT_TRUE(Shows(question, "  being converted to a RAW file."));
  EXPECT_TRUE(Shows(question, "Convert It"));
  EXPECT_TRUE(Shows(question, "Process Anyway"));
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Converting"));
}

TEST_F(OpenConversionTest, EscDuringTheWalkKeepsWhatWasWrittenWithATerminator) {
  // Both keys arrive together: Enter answers the question, Esc waits for the walk.
  Front().Schedule(Front().NowMicros() + 200000, [](host::EventSink& s) {
    host::KeyEvent enter, esc;
    enter.key = host::Key::Enter;
    esc.key = host::Key::Escape;
    s.OnKey(enter);
    s.OnKey(esc);
  });
  EXPECT_EQ(Open("MULTI.VOC", MultiBlock()), FlattenResult::Converted);
  Bytes lead = vf::Sound(kTc8000, {10, 11, 12});
  lead.resize(6);
  EXPECT_EQ(Get(kEditFile), vf::Join({vf::FileHeader(), lead, {10, 11, 12, 0}}));
}

TEST_F(OpenConversionTest, ProcessAnywayOrEscUsesTheFileAsItIs) {
  for (bool escape : {false, true}) {
    Again();
    if (escape) {
      Key(host::Key::Escape);
    } else {
      Key(host::Key::Tab);
      Key(host::Key::Enter);
    }
    EXPECT_EQ(Open("MULTI.VOC", MultiBlock()), FlattenResult::Unchanged) << escape;
    EXPECT_FALSE(Has(kEditFile)) << escape;
    EXPECT_TRUE(StillOpen()) << escape;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "CONVERT TO RAW FILE"));
  }
}

TEST_F(OpenConversionTest, ASingleBlockFileIsUsedWithoutAQuestion) {
  Key(host::Key::Enter);  // would convert, were the question asked
  Bytes single = vf::Join({vf::FileHeader(), vf::Sound(kTc8000, {1, 2, 3, 4}), {0}});
  EXPECT_EQ(Open("ONE.VOC", single), FlattenResult::Unchanged);
  EXPECT_FALSE(Has(kEditFile));
  EXPECT_TRUE(StillOpen());
}

TEST_F(OpenConversionTest, ANewFormatFileIsConvertedWithoutAQuestion) {
  Bytes samples16 = {0x00, 0x01, 0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00};
  Bytes file = vf::Join({vf::FileHeader(), vf::NewFormat(8000, 16, 1, 4, samples16), {0}});
  EXPECT_EQ(Open("NEW.VOC", file), FlattenResult::Converted);
  // Each 16-bit sample v becomes (v div 128) + 128, limited to 0..255; the converted file
  // ends with a terminator of its own after the last sample.
  EXPECT_EQ(Get(kEditFile), import_fixture::ExpectedVoc(8000, 1, {130, 255, 0, 128}));
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(speaker.beeps, 0);
}

TEST_F(OpenConversionTest, AFileTheEditorCannotHandleIsRefusedWithANotice) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::string notice;
  } cases[] = {
      {"JUNK.VOC", Bytes(100, 'x'), "  JUNK.VOC is NOT a valid VOC file!!!  "},
      {"ALAW.VOC", vf::Join({vf::FileHeader(), vf::NewFormat(8000, 8, 1, 6, {1, 2}), {0}}),
       std::string(kCompressedNotice)},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> shown;
    Snapshot(shown);
    EXPECT_EQ(Open(c.name, c.bytes), FlattenResult::Refused) << c.name;
    EXPECT_TRUE(Shows(shown, c.notice)) << c.name << "\n" << shown[8];
    EXPECT_EQ(speaker.beeps, 2) << c.name;
    EXPECT_FALSE(StillOpen()) << c.name;
    EXPECT_FALSE(Has(kEditFile)) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), c.notice)) << c.name;
  }
}

TEST_F(OpenConversionTest, AMultiBlockFileWithNoSoundToLeadIsRefusedAndLeavesNothing) {
  // A marker block where the first sound block should be.
  Bytes file = vf::Join({vf::FileHeader(), vf::Block(4, {1, 0}), vf::Sound(kTc8000, {1, 2}), {0}});
  std::vector<std::string> shown;
  Key(host::Key::Enter);
  Pause(300000);
  Snapshot(shown);
  EXPECT_EQ(Open("ODD.VOC", file), FlattenResult::Refused);
  EXPECT_TRUE(Shows(shown, "  Could not convert ODD.VOC  "));
  EXPECT_FALSE(Has(kEditFile));
  EXPECT_FALSE(StillOpen());
}

}  // namespace
