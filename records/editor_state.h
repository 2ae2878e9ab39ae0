#pragma once
// The sound being edited, as one record: its file facts, the edit cycle, the view, the block
// and marker, and the editor's event loop. Part of the program-wide state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/edit_outcome.h"

// The marks and columns of a marking made in the full view, for UnZoom to return to.
struct MarkingRecord {
  int32_t MarkA = 0;
  int32_t MarkB = 0;
  int FirstColumn = 0;
  int SecondColumn = 0;
  int LeftColumn = 0;
};

// How the save dialog ended: the sound was saved or exported, the user chose "Return to
// Edit" (or Esc), or nothing was written ("Don't Save", or a save as that failed).
enum class SaveOutcome : int16_t { Saved, ReturnToEdit, NothingWritten };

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
  bool EndEditLoop = false;  // the event loop ends after this pass (Esc, a reload)
  bool BlockFileValid = false;

  // The view. Its column cache and zoom history are tables of the program state.
  bool Zoomed = false;
  int ZoomLevel = 0;
  int32_t ZoomStep = 0;
  float ViewDuration = 0.0f;
  int PlayStartColumn = 0;

  // Block and marker.
  int32_t MarkA = 0;
  int32_t MarkB = 0;
  int FirstMarkColumn = 0;   // the columns clicked, 1..638
  int SecondMarkColumn = 0;
  bool MarkToEnd = false;    // a click at the right edge of the full view
  MarkingRecord FirstMarking;  // the last marking made in the full view
  bool PlayAll = true;
  bool CopyFlag = false;
  int MarkerColumn = 0;      // the position marker's column, 0 when none is shown
  int LastMarkerColumn = 0;  // where the marker was put last; the arrow keys move from it

  // The status panel: the pointer column the time readout shows, -1 for none.
  int ShownPointerColumn = -1;
  // The text of the zoom label on row 19, printed again whenever the waveform covers it.
  std::string ZoomLabel;
  // The save dialog's answer: 0 saved or exported, 1 "Return to Edit", 2 nothing written.
  SaveOutcome SaveResult = SaveOutcome::Saved;

  // The event loop.
  int SelectedButton = 0;
  int ButtonDone = 0;
  int KeyCode = 0;
  int16_t BarPage = 0;
  bool BlockBar = false;
  bool LoopPlay = false;
  bool ExternalPlayersOff = false;
  bool ExternalPlayerRan = false;
  int MenuCode = 0;             // the menu code of the current event
  int PreviousPointerSum = -1;  // x + y of the previous event
  int MouseButtons = 0, MouseX = 0, MouseY = 0;  // as read in the current event
  bool LeaveEditor = false;
  bool RecordRequested = false;
  bool FileScreenRequested = false;

  // Recording: the channels (0 mono, -1 stereo) and whether the new recording is opened.
  int16_t RecordStereo = 0;
  bool EditRecording = true;
  int RecordingSource = 1;  // 0 CD, 1 microphone, 2 line; the outside recorder's %S
};
