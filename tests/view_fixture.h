#pragma once
// The editor screen in graphics mode over a scratch C:\, with sound files built by the test,
// their facts computed as the editor computes them, and looks at pixels and text cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/virtual_frontend.h"
#include "kit/fonts.h"
#include "kit_screen.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "ui/editor_screen.h"
#include "ui/window_kit.h"
#include "util/handle_library.h"
#include "work_fixture.h"

class EditorViewTest : public WorkFileTest {
 protected:
  void SetUp() override {
    WorkFileTest::SetUp();
    std::string error;
    ASSERT_TRUE(StartFontScreen(4, &error)) << error;
    HideWindowCursor(1);
  }

  EditorState& Editor() { return Program().Editor; }
  pc::Video& Video() { return program->machine.machine->video; }
  host::VirtualFrontend& Front() { return program->machine.frontend; }
  int Pixel(int x, int y) { return pc::GetPixel(Video(), x, y); }
  std::vector<uint8_t> Page() { return Video().pages[0]; }
  std::string Cells(int row, int column, size_t length) {
    return pc::TextCellRows(Video())[size_t(row - 1)].substr(size_t(column - 1), length);
  }

  // Writes header + data + terminator as `name`, makes it the current file with the facts
  // the editor reads from it, and returns it opened.
  int16_t OpenSound(const Bytes& header, const Bytes& data, const std::string& name = "SOUND.VOC") {
    Bytes file = header;
    file.insert(file.end(), data.begin(), data.end());
    file.push_back(0);
    Put(name, file);
    Editor().CurrentFile = name;
    Bytes first(file.begin(), file.begin() + std::min<size_t>(file.size(), 2040));
    ComputeSoundFacts(first, int32_t(file.size()));
    return OpenFile(name);
  }

  // A 40-byte extended lead for mono sound (data at 40).
  static Bytes ExtendedMonoHeader(int32_t rate) {
    Bytes header = VocHeaderBytes(rate, 2);
    header[kExtendedModeOffset] = 0;
    return header;
  }
};
