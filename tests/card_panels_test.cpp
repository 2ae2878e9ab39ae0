// The editor's about box with the card's settings, and the file window's Play when the
// file cannot be played through the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "sound_fixtures.h"
#include "ui/card_info_panel.h"
#include "ui/editor_loop.h"
#include "ui/file_screen.h"

namespace {

using namespace editor_fixture;

TEST(CardInfoPanel, TheMinorVersionIsPrintedAsTheCardGivesIt) {
  struct Case {
    int version;
    std::string shown;
  } cases[] = {{0x405, " DSP Version: 4.05"}, {0x302, " DSP Version: 3.2"}, {0x40D, " DSP Version: 4.013"},
               {0x201, " DSP Version: 2.1"}};
  for (const Case& c : cases) EXPECT_EQ(DspVersionText(c.version), c.shown) << c.version;
}

// The panel as shown until a key closes it, on a card of `kind` at 0x220, DMA 1, IRQ 5.
std::vector<std::string> PanelRows(pc::CardKind kind, bool showCard, const std::string& versionLine = "V 6.2") {
  EditorBench b(kind);
  Program().TitleLine = "Tonmeld Sound Editor ";
  Program().VersionLine = versionLine;
  std::vector<uint8_t> before = b.machine().video.pages[0];
  std::vector<std::string> rows;
  b.Snapshot(300, rows);
  b.Key(400, host::Key::Escape);
  CardInfoPanel(Program().TitleLine, Program().VersionLine, 0x220, 1, 5, showCard);
  EXPECT_EQ(b.machine().video.pages[0], before) << "closed again";
  return rows;
}

TEST(CardInfoPanel, ShowsTheTitleLinesAndWhatTheCardAnswers) {
  struct Case {
    pc::CardKind kind;
    std::string version;
  } cases[] = {{pc::CardKind::Sb16, " DSP Version: 4.05"}, {pc::CardKind::SbPro, " DSP Version: 3.2"}};
  for (const Case& c : cases) {
    std::vector<std::string> rows = PanelRows(c.kind, true);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[6].substr(23, 21), "Tonmeld Sound Editor ") << Screen(rows);
    EXPECT_EQ(rows[7].substr(23, 5), "V 6.2");
    EXPECT_EQ(rows[8].substr(30, c.version.size()), c.version) << Screen(rows);
    EXPECT_EQ(rows[9].substr(30, 17), "Port Address: 220");
    EXPECT_EQ(rows[10].substr(30, 15), " DMA Channel: 1");
    EXPECT_EQ(rows[11].substr(30, 15), "   Interrupt: 5");
  }
}

TEST(CardInfoPanel, WithoutACardOnlyTheTitleLinesInABoxWideEnoughForThem) {
  // Longer than the box's 34 columns: the box grows, and closing it leaves nothing behind.
  const std::string version = "V 6.2 (c) 2026 the Tonmeld developers";
  std::vector<std::string> rows = PanelRows(pc::CardKind::None, false, version);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[8].substr(23, 21), "Tonmeld Sound Editor ") << Screen(rows);
  EXPECT_EQ(rows[9].substr(23, version.size()), version);
  EXPECT_FALSE(Shows(rows, "DSP Version")) << Screen(rows);
}

TEST(CardInfoPanel, CtrlBOpensItFromTheEditor) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  Program().TitleLine = "Tonmeld Sound Editor ";
  std::vector<std::string> rows;
  b.Ctrl(50, 'b');
  b.Snapshot(400, rows);
  b.Key(500, host::Key::Enter);
  for (int i = 0; i < 40 && !b.editor().LeaveEditor; i++) EditorEvent();
  EXPECT_TRUE(Shows(rows, "Tonmeld Sound Editor ")) << Screen(rows);
  EXPECT_FALSE(Shows(b.Rows(), "Tonmeld Sound Editor ")) << "closed by the key";
  EXPECT_FALSE(b.editor().LeaveEditor);
}

// The file window on C:\ with the name typed into its field and Alt-P: what is shown a
// moment later and whether the low tone sounded.
struct PlayAttempt {
  std::vector<std::string> rows;
  bool heard = false;
};

PlayAttempt PlayFromFileWindow(const std::string& typed, bool cardPresent, const Bytes& sound) {
  EditorBench b;
  b.Put("A.WAV", sound);
  Program().Card.CardPresent = cardPresent;
  PlayAttempt attempt;
  b.Alt(300, 'n');
  b.Char(400, typed[0]);
  for (size_t i = 1; i < typed.size(); i++) b.Char(400 + 30 * i, typed[i]);
  b.Alt(1000, 'p');
  b.Snapshot(2000, attempt.rows);
  b.Key(2500, host::Key::Escape);  // the notice, if any
  b.Key(3000, host::Key::Escape);  // the window
  b.Key(3500, host::Key::Escape);
  EXPECT_EQ(FileSelectionScreen(FileWindowMode::Select), "");
  attempt.heard = b.listener->heard;
  return attempt;
}

TEST(FileWindowPlay, WhatCannotBePlayedThroughTheCard) {
  Bytes wave = voc_fixture::Join({voc_fixture::AsBytes("RIFF....WAVEfmt "), Bytes(100, 0)});
  struct Case {
    std::string what, typed;
    bool cardPresent;
    bool notice;
  } cases[] = {
      {"a wave file", "A.WAV", true, true},
      {"no card", "A.WAV", false, false},
      {"no such file", "B.WAV", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayAttempt attempt = PlayFromFileWindow(c.typed, c.cardPresent, wave);
    EXPECT_TRUE(attempt.heard) << "the low tone";
    EXPECT_EQ(Shows(attempt.rows, "This file is not Playable from this"), c.notice) << Screen(attempt.rows);
    if (c.notice) {
      EXPECT_NE(attempt.rows[5].find("A.WAV"), std::string::npos) << attempt.rows[5];
    }
  }
}

}  // namespace
