#pragma once
// The one header through which the program's screens reach the window kit and its key codes.
#include "kit/key_codes.h"
#include "kit/kit.h"

using namespace kit::keys;
