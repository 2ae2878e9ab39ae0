#pragma once
// What the file window shows instead of playing a file the card cannot play from there.
#include <string>

// A name with a wildcard gets the low alert tone only. Any other opens window `window`
// (columns 21 to 63, rows 6 to 15) titled with the name, sounds the low tone and waits for
// a key, a mouse button or 15 seconds before it closes the window again.
void NotPlayableNotice(const std::string& name, int window);
