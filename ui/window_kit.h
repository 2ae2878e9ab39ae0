#pragma once
// The one header through which the program's screens reach the window kit.
#include "kit/kit.h"
