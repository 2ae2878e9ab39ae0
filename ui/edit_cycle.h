#pragma once
// The edit cycle as the editor lives it: a new work file becomes the sound being edited and
// the editor reopens it, the undo steps, naming the untitled sound, the block file, and
// what the editor shows when an operation could not write its file.
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

inline constexpr const char* kUndoMenuText = "  Undo Last Edit";
inline constexpr const char* kReturnMenuText = "  Return to Original";

// Makes a freshly written "$$EDIT.VOC" the sound being edited (keeping the previous one as
// the undo copy) and asks the editor to reopen it. When the finishing write fails the new
// file is deleted, nothing else changes and the result is false.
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

// Writes the marked block with the current file's header to "$$edit.voc" and finishes it.
// False when it cannot be written; the broken file is deleted and BlockFileValid stays
// clear.
bool MakeBlockFile();

// A cut of a block that reaches the end of an already changed sound needs no copy.
bool CanCutInPlace();
// Shortens "$$UNTIT.VOC" to MarkA bytes and adopts it; it leaves no undo copy. False when
// the file cannot be shortened; the sound is then as it was.
bool CutInPlace(Progress& progress);

// Shows what an operation reported: Written is adopted (the editor reopens the new work
// file); WriteFailed shows a notice and keeps the sound and its undo copy.
void AdoptOutcome(EditOutcome outcome);
// Why a new work file could not be written, found out afresh: the sound's own file can no
// longer be read, the current folder takes no work file, or the disk filled up.
std::string WriteFailedText();
// That reason as a notice, for about two seconds.
void WriteFailedNotice();
// The notice that a sound could not be given the name chosen for it.
void RenameFailedNotice();
