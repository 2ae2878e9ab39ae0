#pragma once
// tonmeld-tool import: a foreign sound file (or one sample of a MOD module) to a VOC file.
#include "startup/tool_commands.h"

extern const ToolCommand kImportCommand;
