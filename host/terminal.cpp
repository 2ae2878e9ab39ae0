/*
 * Asks the C library whether a descriptor refers to a terminal.
 */
#include "host/terminal.h"

#include <unistd.h>

namespace host {

bool IsTerminal(int descriptor) { return isatty(descriptor) == 1; }

}  // namespace host
