#pragma once
// Byte counts as the screens show them.
#include <cstdint>
#include <string>

// The number in decimal with "," after every three digits from the right: 1,234,567.
std::string ThousandsText(int64_t number);
