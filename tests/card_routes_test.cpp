// How the editor and the file window reach the card's screens: the Options menu's mixer
// and colour items, and the file window's sliders on a card with a mixer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "pc/pump.h"
#include "ui/editor_loop.h"
#include "ui/file_screen.h"
#include "ui/volume_mixer.h"

namespace {

using namespace editor_fixture;

constexpr int kWritePort = 0x22C;  // the 16 at 0x220

// An editor on a plain sound with a Sound Blaster 16 set up as start-up finds it.
struct CardEditor : EditorBench {
  CardEditor() {
    Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
    CardSettings& card = Program().Card;
    card.basePort = 0x220;
    card.writePort = kWritePort;
    card.dspVersion = 4;
    card.stereoCapable = -1;
  }
  // Opens the Options list with Shift held and picks the item of the hot key.
  void Option(uint64_t ms, char hotKey) {
    Shift(ms, true);
    Char(ms + 100, 'o');
    Char(ms + 400, hotKey);
    Shift(ms + 500, false);
  }
  void RunEvents(int count) {
    for (int i = 0; i < count && !editor().LeaveEditor; i++) EditorEvent();
  }
};

TEST(CardRoutes, TheOptionsMenuOpensTheVolumeMixer) {
  CardEditor b;
  WriteMixerRegister(kWritePort, kMixerMaster, 0x99);
  std::vector<std::string> rows;
  b.Option(20, 'v');
  b.Key(900, host::Key::Right);
  b.Snapshot(1000, rows);
  b.Key(1100, host::Key::Escape);
  b.RunEvents(60);
  EXPECT_TRUE(Shows(rows, "VOLUME MIXER")) << Screen(rows);
  EXPECT_EQ(ReadMixerRegister(kWritePort, kMixerMaster), 0xAA);
  EXPECT_FALSE(Shows(b.Rows(), "VOLUME MIXER"));
  EXPECT_FALSE(b.editor().LeaveEditor);
}

TEST(CardRoutes, TheOptionsMenuSavesTheScreenColours) {
  CardEditor b;
  b.Option(20, 's');
  b.Key(900, host::Key::Enter);
  b.RunEvents(60);
  ASSERT_TRUE(b.Has("TONMELD.CFG"));
  EXPECT_EQ(b.Get("TONMELD.CFG").size(), 32u);
  EXPECT_FALSE(b.editor().LeaveEditor);
}

TEST(CardRoutes, TheFileWindowHasMixerSlidersOnlyOnACardWithAMixer) {
  for (int16_t stereoCapable : {int16_t(-1), int16_t(0)}) {
    SCOPED_TRACE(stereoCapable);
    CardEditor b;
    Program().Card.stereoCapable = stereoCapable;
    WriteMixerRegister(kWritePort, kMixerMaster, 0x99);
    std::vector<std::string> rows;
    b.Snapshot(300, rows);
    // The right arrow at the end of the master slider, row 20.
    b.At(400, [](host::EventSink& s) {
      s.OnMouseMove(595, 272);
      s.OnMouseButton(host::MouseButton::Left, true, 595, 272);
    });
    b.At(450, [](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Left, false, 595, 272); });
    b.Key(800, host::Key::Escape);
    EXPECT_EQ(FileSelectionScreen(FileWindowMode::Select), "");
    bool sliders = stereoCapable != 0;
    EXPECT_EQ(Shows(rows, "Master Volume"), sliders) << Screen(rows);
    EXPECT_EQ(Shows(rows, "LineIn Volume"), sliders);
    EXPECT_EQ(ReadMixerRegister(kWritePort, kMixerMaster), sliders ? 0xAA : 0x99);
  }
}

}  // namespace
