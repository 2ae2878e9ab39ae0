#pragma once
// What an operation reports to its caller: the editor adopts a written work file, the tool
// makes it its output.
enum class EditOutcome {
  Nothing,        // cancelled or refused; no file was written
  Written,        // a new "$$EDIT.VOC" exists and must be adopted
  HeaderChanged,  // only the current work file's header changed, in place
  WriteFailed,    // a write failed; the broken output is deleted, sound and undo are kept
  TooShort,       // refused: the sound or block holds too few samples; no file was written
};

