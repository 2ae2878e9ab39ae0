#pragma once
// Opening a sound in the editor: the panel, the conversions of multi-block and new-format
// files, the waveform and the event loop, again after each change, until the editor is
// left. Returns to the file cycle (the title screen); Quit ends the program instead.
void OpenEditor();
