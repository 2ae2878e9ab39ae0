#pragma once
// tonmeld-tool import: a foreign sound file (or one sample of a MOD module) to a VOC file.
#include "tool/commands.h"

extern const ToolCommand kImportCommand;
