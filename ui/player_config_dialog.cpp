/*
 * Loads the external player templates and the palette from the configuration file, and lets the
 * user edit the templates in a dialog. Both functions use the program's PlayerTable, resizing it
 * when it is too short for the recorder entry. The dialog edits padded copies until Save, Cancel,
 * Esc or Enter ends it. Only on Save are the copies trimmed into the table and written with the
 * current palette.
 */
#include "ui/player_config_dialog.h"

#include <array>

#include "records/program_state.h"
#include "ui/colour_keys.h"
#include "ui/save_colours_dialog.h"
#include "ui/window_kit.h"
#include "util/player_config.h"
#include "util/text.h"

namespace {

constexpr int kDialogWindow = 7;
constexpr int kFieldsColour = 244;
constexpr int kPromptAttribute = 52;
constexpr int kHelpAttribute = 59;
constexpr int kHotTextAttribute = 31;
constexpr int kHotTextFocusAttribute = 79;
constexpr int kSave = 5;
constexpr int kCancel = 6;
constexpr int kColourKeysAbove = 15000;
constexpr int kDialogPaletteSize = 256;

struct TemplateField {
  int entry;
  int row;
  const char* prompt;
};
// Row 4 is left empty between the three players and the recorder.
constexpr TemplateField kFields[kPlayerTemplates] = {
    {kWavPlayerEntry, 1, "External WAV Player Path"},
    {kSndPlayerEntry, 2, "External SND Player Path"},
    {kVocPlayerEntry, 3, "External VOC Player Path"},
    {kRecorderEntry, 5, "External Recorder Path  "},
};

std::string FieldText(const std::string& entry) {
  std::string text = entry.substr(0, kTemplateWidth);
  // The text is cut or padded to exactly kTemplateWidth characters, the width of the input field.
  text.resize(kTemplateWidth, ' ');
  return text;
}

}  // namespace

void LoadPlayerConfig(const std::string& name) {
  PlayerConfigFile file;
  if (!ReadPlayerConfig(ConfigurationFileToRead(name), file)) return;
  SetPaletteColours(file.colours);
  if (!file.hasTemplates) return;
  std::vector<std::string>& table = Program().PlayerTable;
  // A table too short to hold the recorder entry is resized before the templates are written into
  // it.
  if (table.size() <= size_t(kRecorderEntry)) table.resize(kPlayerTableBound + 1);
  for (int k = 0; k < kPlayerTemplates; k++) table[size_t(kWavPlayerEntry + k)] = file.templates[size_t(k)];
}

void PlayerConfigDialog() {
  std::vector<std::string>& table = Program().PlayerTable;
  if (table.size() <= size_t(kRecorderEntry)) table.resize(kPlayerTableBound + 1);
  std::array<std::string, kPlayerTemplates> fields;
  for (int k = 0; k < kPlayerTemplates; k++) fields[size_t(k)] = FieldText(table[size_t(kFields[k].entry)]);

  OpenWindow(3, 4, 77, 16, 28, 63, "", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  SetWindowTitle(kDialogWindow, 0, 79, "External Player Configuration");
  SetWindowRegion(kDialogWindow, 27, 7, 70, 10, 1, kHelpAttribute);
  PrintWindowText(kDialogWindow, 30, 8, kHelpAttribute, "%F = File Name      %M = MONO/STEREO");
  PrintWindowText(kDialogWindow, 30, 9, kHelpAttribute, "%R = Sample Rate    %S = Input Source");

  BeginControls(kDialogWindow, 6, kFields[0].entry);
  SetWindowColour(kDialogWindow, kFieldsColour);
  for (int k = 0; k < kPlayerTemplates; k++) {
    AddInputFieldAlt(kFields[k].entry, 2, kFields[k].row, kFields[k].prompt, kPromptAttribute, kFieldFirstKeyClears,
                     "", fields[size_t(k)]);
  }
  AddHotText(kSave, 2, 8, "  Save  ", kHotTextAttribute, kHotTextFocusAttribute);
  AddHotText(kCancel, 14, 8, " Cancel ", kHotTextAttribute, kHotTextFocusAttribute);

  int16_t colourCounter = 0;
  bool coloursChanged = false;
  int completed = 0;
  // Enter in a field completes with that field's id, which is neither Save nor Cancel, so the
  // dialog ends without saving.
  while (completed == 0) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done) {
      completed = id;
    } else if (key == kKeyEsc) {
      completed = kCancel;
    } else if (key > kColourKeysAbove) {
      int16_t before = colourCounter;
      colourCounter = ColourKeys(colourCounter, kDialogPaletteSize, key);
      coloursChanged = coloursChanged || colourCounter != before;
    }
  }

  // This starts true, so Cancel shows no failure notice.
  bool written = true;
  std::string path = ConfigurationFileToWrite();
  if (completed == kSave) {
    for (int k = 0; k < kPlayerTemplates; k++) table[size_t(kFields[k].entry)] = TrimText(fields[size_t(k)]);
    // The file must be prepared before the templates are written. If either step fails, `written`
    // stays false and the notice appears after the window closes.
    written = PrepareConfigurationFile(path) && WritePlayerTemplates(path, table, PaletteColours());
  }
  CloseWindow(kDialogWindow);
  if (!written) ConfigurationNotSavedNotice("the players", path);
  if (coloursChanged) SaveColoursDialog();
}
