#pragma once
// The last step of a recording: the card driver writes its one sound block without knowing
// how long it will be, so the block's length field is set from the file's length afterwards.
#include <string>

// Sets the 24-bit length of the first sound block (at 27 in a plain lead, 35 in an extended
// one) to the file's length less 31 or 39. A file shorter than its lead holds no recording
// and is left as it is.
void RepairRecording(const std::string& name);
