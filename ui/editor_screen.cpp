/*
 * Derives the editor's sound facts from a file header and prints the status panel below the
 * waveform. ComputeSoundFacts fills FileTypeCode, DataOffset, PackFactor, FileLength and
 * SampleRate, and ComputeTimeFacts turns these into PlayingTime and SecondsPerColumn; the print
 * functions read those fields back. The time readout and the pointer tracking share
 * ShownPointerColumn. Each rewrite of the readout resets it to -1 so that the next pointer move
 * prints again. Row 19 holds ShortName and ZoomLabel, which PrintNameRow draws together.
 */
#include "ui/editor_screen.h"

#include <charconv>
#include <span>

#include "pc/machine.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "ui/button_bar.h"
#include "ui/window_kit.h"
#include "util/format_number.h"
#include "util/text.h"

namespace {

constexpr int kBoldFont = 1;
constexpr int kSmallFont = 2;
constexpr int kRegularFont = 3;

constexpr int kLabelAttribute = 49;  // window 1's own while the panel is printed
constexpr int kValueAttribute = 63;
constexpr int kBarAttribute = 31;

constexpr int kPanelColour = 3;
constexpr int kStatusLeft = 345, kStatusTop = 276, kStatusRight = 632, kStatusBottom = 335;
constexpr int kPanelLeft = 6, kPanelTop = 263, kPanelRight = 633, kPanelBottom = 343;

constexpr int kNameRow = 19, kFileRow = 20, kSizeRow = 21, kRateRow = 22, kTimeRow = 23;
constexpr int kZoomLabelEnd = 78;
constexpr int kReadoutColumn = 25;
constexpr int kBlockLengthRow = 22;
constexpr int kTimeReadoutRow = 24;

constexpr int kColumnsOfBytes = 640;
constexpr int kColumnsOfTime = 639;

// A single-precision value as the shortest decimal text that reads back as the same value,
// for FormatNumber's masks.
std::string SingleText(float value) {
  char text[32];
  // Without a precision argument to_chars gives the shortest form, so 2.5f becomes "2.5" rather
  // than a fixed count of digits.
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The name without its path, upper-cased.
std::string BareName(const std::string& path) {
  // Only a backslash separates folders; with none, the whole path is the name.
  size_t slash = path.rfind('\\');
  return UpperText(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Packing codes 4, 3 and 2 give factors 2, 3 and 4; any other value gives 1. The editor treats
// factors of 2 or more as packed.
float PackFactorOf(int32_t packing) {
  switch (packing) {
    case 4: return 2.0f;
    case 3: return 3.0f;
    case 2: return 4.0f;
    default: return 1.0f;
  }
}

void ComputeSoundFacts(const std::vector<uint8_t>& header, int32_t fileLength) {
  EditorState& e = Program().Editor;
  std::span<const uint8_t> bytes(header);
  e.FileTypeCode = QueryHeader(bytes, kAskFileType);
  // Only the plain type takes the plain offset; every other type code, unknown ones included,
  // takes the extended offset.
  e.DataOffset = e.FileTypeCode != kTypeVocPlain ? kExtendedDataOffset : kPlainDataOffset;
  e.PackFactor = PackFactorOf(QueryHeader(bytes, kAskPacking));
  e.FileLength = fileLength;
  e.SampleRate = QueryHeader(bytes, kAskSampleRate);
  // This must come after the fields above are set, because it reads FileLength, DataOffset,
  // SampleRate and PackFactor.
  ComputeTimeFacts();
  // Integer division: a 64000-byte file gives 100 bytes per column, and a file shorter than 640
  // bytes gives 0.
  e.BytesPerColumn = e.FileLength / kColumnsOfBytes;
}

void ComputeTimeFacts() {
  EditorState& e = Program().Editor;
  int32_t dataLength = e.FileLength - e.DataOffset;
  e.PlayingTime = 0.0f;
  // A rate of zero or less leaves PlayingTime at 0 instead of dividing by it.
  if (e.SampleRate > 0) {
    // Example: 22050 data bytes at 11025 with pack factor 2 give 4 seconds, and an extended stereo
    // file halves that to 2.
    e.PlayingTime = float(dataLength) / float(e.SampleRate) * e.PackFactor;
    if (e.FileTypeCode == kTypeVocExtendedStereo) e.PlayingTime = e.PlayingTime * 0.5f;
  }
  // ShowPointerTime multiplies a column by this; a PlayingTime of 6.39 gives 0.01 seconds per
  // column.
  e.SecondsPerColumn = e.PlayingTime / float(kColumnsOfTime);
}

void PrintRateAndTime() {
  const EditorState& e = Program().Editor;
  SelectFont(kRegularFont);
  PrintScreenText(15, kRateRow, kValueAttribute, " " + std::to_string(e.SampleRate) + "  ");
  // The text is cut to six characters, leading space included, so 12.3456 prints as " 12.34"; the
  // trailing spaces clear longer text left from before.
  PrintScreenText(15, kTimeRow, kValueAttribute, (" " + SingleText(e.PlayingTime)).substr(0, 6) + "   ");
}

std::string EditingFileName(const std::string& currentFile) {
  return IsUntitledFile(currentFile) ? "UNTITLED" : BareName(currentFile);
}

void PrintStatusPanel(bool fillBox) {
  EditorState& e = Program().Editor;
  if (fillBox) {
    pc::FillBox(pc::Machine().video, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom,
                kPanelColour);
  }
  SetWindowColour(1, kLabelAttribute);

  SelectFont(kBoldFont);
  PrintScreenText(1, kFileRow, kLabelAttribute, " Editing File:" + std::string(15, ' '));
  SelectFont(kRegularFont);
  PrintScreenText(16, kFileRow, kValueAttribute, EditingFileName(e.CurrentFile));
  // Row 19 lies across the foot of the waveform: what an older sound left there goes now,
  // and the new texts come once the waveform is drawn (PrintNameRow).
  PrintScreenText(1, kNameRow, kValueAttribute, std::string(20, ' '));
  // ShortName is kept only for the untitled sound; a named file starts without one.
  if (!IsUntitledFile(e.CurrentFile)) e.ShortName.clear();

  SelectFont(kBoldFont);
  PrintScreenText(1, kSizeRow, kLabelAttribute, " Size of File:" + std::string(19, ' '));
  SelectFont(kRegularFont);
  PrintScreenText(15, kSizeRow, kValueAttribute, " " + std::to_string(e.FileLength));

  SelectFont(kBoldFont);
  PrintScreenText(1, kRateRow, kLabelAttribute, "  Sample Rate:" + std::string(18, ' '));
  SelectFont(kRegularFont);
  PrintScreenText(15, kRateRow, kValueAttribute, " " + std::to_string(e.SampleRate));

  SelectFont(kBoldFont);
  PrintScreenText(1, kTimeRow, kLabelAttribute, " Playing Time:" + std::string(19, ' '));
  SelectFont(kRegularFont);
  PrintScreenText(16, kTimeRow, kValueAttribute,
                  TrimText(FormatNumber(SingleText(e.PlayingTime), "###.###")));
  // The label is only stored here for PrintNameRow. BytesPerColumn 100 gives " 1:100".
  e.ZoomLabel = " 1:" + std::to_string(e.BytesPerColumn);
}

void ResetStatusArea() {
  pc::FillBox(pc::Machine().video, kStatusLeft, kStatusTop, kStatusRight, kStatusBottom,
              kPanelColour);
  SelectFont(kRegularFont);
  RebuildButtonBar();
}

void RebuildButtonBar() {
  const EditorState& e = Program().Editor;
  SetWindowColour(1, kBarAttribute);
  ButtonBar(e.BlockBar, e.BarPage != 0, e.PackFactor, e.FileTypeCode);
}

void PrintNameRow() {
  const EditorState& e = Program().Editor;
  SelectFont(kSmallFont);
  PrintScreenText(1, kNameRow, kValueAttribute, e.ShortName);
  // Right-aligned to end at column 78, so a 6-character label starts at column 73.
  PrintScreenText(kZoomLabelEnd + 1 - int(e.ZoomLabel.size()), kNameRow, kValueAttribute, e.ZoomLabel);
  SelectFont(kRegularFont);
}

void PrintZoomLabel(const std::string& text) {
  Program().Editor.ZoomLabel = text;
  PrintNameRow();
}

void PrintFullViewZoomLabel() {
  // Because the label is right-aligned, the ten leading spaces reach further left and overwrite a
  // longer label that stood there.
  PrintZoomLabel("          1:" + std::to_string(Program().Editor.BytesPerColumn));
}

void ShowTimeReadout(float seconds) {
  PrintScreenText(kReadoutColumn, kTimeReadoutRow, kValueAttribute,
                  FormatNumber(SingleText(seconds), "###.###"));
  // -1 matches no column, so the next ShowPointerTime prints even when the pointer is at the same
  // x.
  Program().Editor.ShownPointerColumn = -1;
}

void ClearTimeReadout() {
  PrintScreenText(kReadoutColumn, kTimeReadoutRow, kValueAttribute, "  0.000       ");
  Program().Editor.ShownPointerColumn = -1;
}

void ShowBlockLength(int32_t length) {
  PrintScreenText(kReadoutColumn, kBlockLengthRow, kValueAttribute,
                  FormatNumber(std::to_string(length), "#######"));
}

void ClearBlockLength() {
  PrintScreenText(kReadoutColumn, kBlockLengthRow, kValueAttribute, std::string(11, ' '));
}

void ShowPointerTime(int x) {
  EditorState& e = Program().Editor;
  if (x == e.ShownPointerColumn) return;
  // Example: x 320 with 0.01 seconds per column shows 3.2. The column is recorded only after this
  // call, because ShowTimeReadout resets it to -1.
  ShowTimeReadout(float(x) * e.SecondsPerColumn);
  e.ShownPointerColumn = x;
}

// Marks a column as shown without printing, so ShowPointerTime skips it until the pointer moves.
void HoldTimeReadout(int column) { Program().Editor.ShownPointerColumn = column; }
