#pragma once
// The work files of the edit cycle, all in the current directory: the output of the running
// operation (also the block file), the changed sound, its one undo copy. The file the user
// opened is never written.
#include <cstdint>
#include <string>
#include <vector>

#include "util/progress.h"

inline constexpr const char* kUntitledFile = "$$UNTIT.VOC";
inline constexpr const char* kUndoFile = "$$UNDO";
// The output of the operation that is running.
inline constexpr const char* kEditFile = "$$EDIT.VOC";
// Pieces of a straight copy.
constexpr int32_t kCopyChunk = 8192;
// The title shown while the block driver copies.
inline constexpr const char* kProcessingTitle = "  Processing Sound File  ";
inline constexpr const char* kImportFile = "$$IMP";

// Whether the name, with or without a path, is the untitled work file.
bool IsUntitledFile(const std::string& name);

// Makes a freshly written "$$EDIT.VOC" the untitled sound: finishes it, keeps the previous
// "$$UNTIT.VOC" as "$$UNDO" and renames it to "$$UNTIT.VOC". When the finishing write fails
// the new file is deleted, nothing else changes and the result is false.
bool PromoteEditFile();
// Throws "$$UNTIT.VOC" away and puts "$$UNDO" in its place when there is one. True when an
// untitled sound is left.
bool StepBackOneEdit();

// The words for a current directory that takes no work file, found by making one and
// throwing it away (a work file already there shows that it does); "" when it does, or
// when only a full disk stood in the way.
std::string WorkFolderRefusal();

// The work files go where the editor opens a sound, and two editors in one folder would
// share them; so a folder is taken (a lock held while this editor runs) before any work
// file in it is touched.
enum class WorkFolderClaim {
  Ours,           // the folder this editor already works in
  Taken,          // this editor's from now on; the folder it worked in before is let go
  HeldByAnother,  // another editor is running there: nothing in it may be touched
  UnsavedLeft,    // an untitled sound of an editor that is gone lies there and no name of
                  // its own could be given to it: nothing in it may be touched
};
// Takes the current directory as the work folder. An untitled sound left there by an
// editor that is gone is kept (KeepUnsavedSound) instead of being taken for this one's.
WorkFolderClaim ClaimWorkFolder();

// Gives "$$UNTIT.VOC" of the work folder a name of its own, the first free one of
// "UNSAVED1.VOC" to "UNSAVED9.VOC" and "UNSAVE10.VOC" to "UNSAVE99.VOC", so that it
// outlives this run. The full DOS name it is kept under: the work file's own when no name
// could be given, "" when there is no untitled sound.
std::string KeepUnsavedSound();
// The names of the sounds kept so in the work folder.
std::vector<std::string> UnsavedSounds();

// At exit, in the work folder: the block file, the changed sound (unless it is to be kept
// where it is) and its undo copy.
void DeleteWorkFiles(bool keepUntitled = false);

// Writes the block markA..markB of `currentFile`, from an even file offset, after the
// file's first `dataOffset` bytes as its header, to "$$edit.voc" and finishes it. False
// when it cannot be written; the broken file is deleted.
bool WriteBlockFile(const std::string& currentFile, int32_t dataOffset, int32_t markA, int32_t markB);

// Deletes "$$EDIT.VOC", creates it empty and opens it for reading and writing. Returns the
// handle, or -1 when it cannot be created or opened.
int16_t CreateOutputFile();

// A cut of the block from `markA` to the end of "$$UNTIT.VOC" (`fileLength` bytes) without a
// copy: the file is shortened and finished in place, and becomes "$$EDIT.VOC" for adoption;
// the undo copy goes, as no copy of the sound before the cut is kept. False when the file
// cannot be shortened or finished; the sound is then still "$$UNTIT.VOC".
bool CutUntitledInPlace(int32_t markA, int32_t fileLength, Progress& progress);
