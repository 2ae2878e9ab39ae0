#pragma once
// What the editor does with a VOC file that is not one plain lead and its samples: a
// new-format lead is converted, a multi-block file is flattened when the user agrees
// ("CONVERT TO RAW FILE"), a file the editor cannot handle is refused with a notice. The
// result lies in "$$EDIT.VOC" when it is Converted.
#include <cstdint>
#include <string>
#include <vector>

#include "soundfile/flatten.h"

// Refuses CurrentFile, open as `handle`, as every refusal on opening does: the notice with
// two alerts and a pause, then the notice and the file closed and the arrow pointer. Refused.
FlattenResult RefuseOpening(const std::string& notice, int16_t handle);

// `handle` is CurrentFile open from its start, `header` its first 2040 bytes. The file is
// closed when the result is Refused, WriteFailed (the notice says why) or Converted and
// left open for Unchanged.
FlattenResult NormaliseOnOpen(int16_t handle, const std::vector<uint8_t>& header,
                              int32_t fileLength);
