#include "pc/dos.h"

namespace pc {
void DosInitialise(Dos&, Memory&, const DosSetup&) {}
}  // namespace pc
