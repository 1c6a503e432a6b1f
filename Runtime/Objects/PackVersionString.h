#pragma once
#include <cstdint>
#include <string_view>

// A version text such as "5.4.0b21" packed into one comparable number: major as two BCD digits
// (bits 24-31), minor (20-23), fix (16-19), release letter (12-15), build as three BCD digits
// (0-11). "5.4.0b21" gives 0x05406021; a text without a letter counts as a release ("r", 0x8).
uint32_t PackVersionString(std::string_view version);
