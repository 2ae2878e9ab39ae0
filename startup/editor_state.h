#pragma once
// The sound being edited, as one record: its file facts, the edit cycle, the view, the block
// and marker, and the editor's event loop. Part of the program-wide state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What an operation reports to the editor.
enum class EditOutcome {
  Nothing,        // cancelled or refused; no file was written
  Written,        // a new "$$EDIT.VOC" exists and must be adopted
  HeaderChanged,  // only the current work file's header changed, in place
  WriteFailed,    // a write failed; the broken output is deleted, sound and undo are kept
};

constexpr int kZoomLevels = 64;

struct EditorState {
  // File facts.
  std::string CurrentFile;
  std::string OriginalFile;
  std::string ShortName;
  int32_t FileTypeCode = 0;
  int32_t DataOffset = 32;   // 32 plain lead, 40 extended
  float PackFactor = 1.0f;
  int32_t FileLength = 0;
  int32_t SampleRate = 0;
  float PlayingTime = 0.0f;
  float SecondsPerColumn = 0.0f;
  int32_t BytesPerColumn = 0;

  // The edit cycle.
  EditOutcome EditDone = EditOutcome::Nothing;
  bool ReloadRequested = false;
  std::string EndEditLoop;  // the loop ends when this is the escape character
  bool BlockFileValid = false;

  // The view.
  std::vector<int16_t> ColumnCache = std::vector<int16_t>(640 * 4, 0);
  bool Zoomed = false;
  int ZoomLevel = 0;
  std::array<std::array<int32_t, 2>, kZoomLevels> ZoomHistory{};
  int32_t ZoomStep = 0;
  float ViewDuration = 0.0f;
  int PlayStartColumn = 0;

  // Block and marker.
  int32_t MarkA = 0;
  int32_t MarkB = 0;
  bool FirstMarking = true;
  bool PlayAll = true;
  bool CopyFlag = false;
  std::string BlockTool;
  int MarkerColumn = 0;

  // The event loop.
  int SelectedButton = 0;
  int ButtonDone = 0;
  int KeyCode = 0;
  int16_t BarPage = 0;
  bool BlockBar = false;
  bool LoopPlay = false;
  bool ExternalPlayersOff = false;
  bool LeaveEditor = false;
  bool RecordRequested = false;
  bool FileScreenRequested = false;
};
