#include "util/program_directory.h"

#include "util/handle_library.h"

std::string ProgramDirectory() {
  std::string program = ProgramPath();
  size_t slash = program.rfind('\\');
  return slash == std::string::npos ? "" : program.substr(0, slash + 1);
}
