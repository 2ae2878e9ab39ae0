#pragma once
// The dialogs of packing and unpacking: they only ask; the editor packs or unpacks.
#include <optional>

#include "effects/operations.h"

// "PACK SOUND FILE": the packing of the button pressed (4, 2.6 or 2 bits), or nothing from
// "Cancel" or Esc.
std::optional<PackMethod> PackDialog();

// "UnPack File": the go-ahead from "- OK -", nothing from "Cancel" or Esc.
std::optional<OperationParameters> UnpackDialog();
