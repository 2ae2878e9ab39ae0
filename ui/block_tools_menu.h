#pragma once
// The pop-up list of the block tools and their parameter dialogs. The result is the
// tool's parameter text ("1" + loops, "2", "3", "4" + step, "5" + ms + "*" + volume,
// "6" + "I"/"D" + factor, "7", "8"), or "" when nothing was chosen.
#include <string>

std::string BlockToolsMenu(bool fromMenuBar);
// A number as the parameter texts carry it: the shortest decimal text, no leading blank,
// no leading zero (0.5 is ".5").
std::string ParameterNumber(float value);
