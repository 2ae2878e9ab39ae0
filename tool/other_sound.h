#pragma once
// The other sound of insert and mix, as the tool takes it from the command line.
#include <string>

#include "tool/session.h"

// The file `given` as the DOS machine reads it: a VOC file (by its name, as the editor
// tells) as it is or brought to one lead, any other kind imported, each into "$$IMP" in the
// scratch folder. "" after the reason is printed when it cannot be had.
std::string OtherSoundForTool(ToolSession& session, const std::string& given);
