#pragma once
// The file-selection screen's lists and the name field's parsing: what is listed, where,
// and how a typed name becomes a drive, a directory and a name.
#include <array>
#include <cstdint>
#include <string>

#include "records/program_state.h"

// The kinds of sound file the list shows, searched in this order.
extern const std::array<const char*, 9> FileMasks;

// The name field's width.
constexpr int kNameFieldWidth = 52;
// What the file list shows when no sound file is there.
constexpr const char* kNoFilesEntry = "No files!";

// Fills the file and directory lists for CurrentDrive + CurrentDirectory, sorts them and
// makes that directory the drive's current one.
void FillFileLists();
// Splits the name field into CurrentDrive, CurrentDirectory and ChosenName.
void ParseNameField();
// CurrentDirectory becomes the drive's current directory as DOS reports it ("D:" or "D").
void ReadFolderPath(const std::string& drive);
// Takes the current directory as the folder of the editor's work files and says what the
// user must know there: the sounds earlier runs left unsaved, and, when `sayWhenRefused`,
// why the folder is not this editor's. False when its work files may not be touched.
bool EnterWorkFolder(bool sayWhenRefused);
// Readies a chosen file for the editor, in Select mode once the current directory is the
// work folder: -1 when it can be opened as it stands, 0 when not.
int16_t PrepareChosenFile(std::string& name, FileWindowMode mode);
// Puts a name into the name field, left-aligned and padded to the field's width.
void SetNameField(const std::string& name);
