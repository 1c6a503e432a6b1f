#pragma once

// The font families the font system tries, in order, for characters its fonts lack.
// Null-terminated.
const char* const* GetFallbackFontNames();
