/*
 * Holds a fixed table in search order; no count is given, so the null entry has to stay last to
 * end a walk.
 */
#include "Platform/Fonts/FallbackFontNames.h"

namespace
{
const char* const kFallbackFontNames[] = {
    "Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC", "Apple SD Gothic Neo", ".Sukhumvit Set UI",
    "AppleGothic", "Noto Sans Yi", "Helvetica", "Helvetica Neue", "Arial Hebrew", "Kohinoor Devanagari",
    "Kohinoor Bangla", "Kohinoor Telugu", "Lao Sangam MN", ".LastResort", nullptr,
};
}

const char* const* GetFallbackFontNames() { return kFallbackFontNames; }
