#pragma once
// Placeholder: the DOS services arrive with their own change.
#include <string>
#include <vector>

#include "pc/memory.h"

namespace pc {

struct Dos {};

struct DosSetup {
  std::string drives;
  std::string startDirectory;
  std::vector<std::string> environment;
  std::string programPath;
};

void DosInitialise(Dos& dos, Memory& memory, const DosSetup& setup);

}  // namespace pc
