#pragma once
// The small pieces of screen that many dialogs share: the one-line notice, the bevelled
// box and the progress bar of long operations.
#include <cstdint>
#include <string>

// Opens window 4 (rows 8 to 10, centred on the text, the screen beneath kept), prints the
// text in white on red and shows the busy pointer. The caller waits and closes window 4.
void ShowNotice(const std::string& text);

// A box in pixels. Styles 0 (raised) and 1 (sunken) fill it with colour 3 inside a
// two-pixel edge; style 2 is a one-pixel outline over what is there.
void Frame3D(int left, int top, int right, int bottom, int style);

// A notice that a file could not be used or written: shown with the chime for about two
// seconds, then closed, with the arrow pointer back.
void TimedNotice(const std::string& text);

// Mode 0 draws the progress frame; mode 1 shows `done` of `total` as a bar of up to 200
// pixels and a percentage.
void ProgressBar(int32_t total, int32_t done, int mode);
