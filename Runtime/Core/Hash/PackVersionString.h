#pragma once
#include <cstdint>

// Packs a version text such as "5.4.0b21" into BCD digits: major (two digits), minor, fix,
// release letter, three build digits ("5.4.0b21" gives 0x05406021).
uint32_t PackVersionString(const char* text);
