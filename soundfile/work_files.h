#pragma once
// The work files of the edit cycle, all in the current directory: the output of the running
// operation (also the block file), the changed sound, its one undo copy. The file the user
// opened is never written.
#include <string>

#include "effects/progress.h"

inline constexpr const char* kUntitledFile = "$$UNTIT.VOC";
inline constexpr const char* kUndoFile = "$$UNDO";
inline constexpr const char* kImportFile = "$$IMP";
inline constexpr const char* kUndoMenuText = "  Undo Last Edit";
inline constexpr const char* kReturnMenuText = "  Return to Original";

// Makes a freshly written "$$EDIT.VOC" the sound being edited: finishes it, keeps the
// previous "$$UNTIT.VOC" as "$$UNDO", renames it to "$$UNTIT.VOC" and asks the editor to
// reopen it. When the finishing write fails the new file is deleted, nothing else changes
// and the result is false.
bool AdoptWorkFile();

// Throws "$$UNTIT.VOC" away and puts "$$UNDO" in its place when there is one; without an
// undo copy the editor goes back to the opened file. Either way it asks for a reload.
void UndoLastEdit();
void ReturnToOriginal();
// What the undo item of the menu reads for the work files present: the undo text, the
// return text, or nothing when neither applies.
std::string UndoMenuItem();

// Renames "$$UNTIT.VOC" to the name the user chose, makes it the current file and shows
// it on the "Editing File" line. False (and nothing changed) when the rename fails.
bool NameUntitled(const std::string& name);

// The words for a current directory that takes no work file, found by making one and
// throwing it away (a work file already there shows that it does); "" when it does, or
// when only a full disk stood in the way.
std::string WorkFolderRefusal();

// At exit: the block file, the changed sound and its undo copy.
void DeleteWorkFiles();

// Writes the marked block, from an even file offset, with the current file's header to
// "$$edit.voc" and finishes it. False when it cannot be written; the broken file is
// deleted and BlockFileValid stays clear.
bool MakeBlockFile();

// A cut of a block that reaches the end of an already changed sound needs no copy.
bool CanCutInPlace();
// Shortens "$$UNTIT.VOC" to MarkA bytes and adopts it; it leaves no undo copy. False when
// the file cannot be shortened; the sound is then as it was.
bool CutInPlace(Progress& progress);
