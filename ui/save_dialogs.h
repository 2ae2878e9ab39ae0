#pragma once
// Saving the sound under a name of the user's choice (VOC, or exported as WAV, SND, SAM),
// and naming an untitled sound.
#include <string>

enum class SaveMode { SaveAs, WorkFile };

// Sets EditorState SaveResult and returns the name now holding the sound as VOC, "" when nothing was saved, or
// "$$IMP" after an export.
std::string SaveSoundDialog(const std::string& source, SaveMode mode);
// The name typed, made a VOC name; "" when the user pressed Esc.
std::string NameSoundDialog();
