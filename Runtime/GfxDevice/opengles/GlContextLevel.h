#pragma once
#include <cstdint>

// The kind and version of GL a context offers. ES levels are 1-4, ES 3 levels 2-4, desktop levels
// 6-13; level 5 (OpenGL 2.1) belongs to neither group.
enum GlContextLevel : int32_t
{
    kGlContextLevelNone = 0,
    kGlContextLevelES20 = 1,
    kGlContextLevelES30 = 2,
    kGlContextLevelES31 = 3,
    kGlContextLevelES31AEP = 4,
    kGlContextLevelGL21 = 5,
    kGlContextLevelGL32 = 6,
    kGlContextLevelGL33 = 7,
    kGlContextLevelGL40 = 8,
    kGlContextLevelGL41 = 9,
    kGlContextLevelGL42 = 10,
    kGlContextLevelGL43 = 11,
    kGlContextLevelGL44 = 12,
    kGlContextLevelGL45 = 13,
};

inline bool IsGlContextLevelBetween(int level, int first, int last) { return level >= first && level <= last; }
inline bool IsEsLevel(int level) { return IsGlContextLevelBetween(level, kGlContextLevelES20, kGlContextLevelES31AEP); }
inline bool IsEs3Level(int level) { return IsGlContextLevelBetween(level, kGlContextLevelES30, kGlContextLevelES31AEP); }
inline bool IsEs31Level(int level) { return IsGlContextLevelBetween(level, kGlContextLevelES31, kGlContextLevelES31AEP); }
inline bool IsDesktopLevel(int level) { return IsGlContextLevelBetween(level, kGlContextLevelGL32, kGlContextLevelGL45); }
