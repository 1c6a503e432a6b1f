#pragma once
#include <cstdint>

// 32-bit FNV-1a of a NUL-terminated string followed by an avalanche, for name tables.
uint32_t HashStringFNV(const char* text);
