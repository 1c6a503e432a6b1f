#pragma once
#include <cstdint>

// The kind and version of GL a context offers. ES levels are 1-4, ES 3 levels 2-4, desktop levels
// 6-13; level 5 (OpenGL 2.1) belongs to neither group.
enum GlContextLevel : int32_t
{
    kGlContextNone = 0,
    kGlContextES20 = 1,
    kGlContextES30 = 2,
    kGlContextES31 = 3,
    kGlContextES31AEP = 4,
    kGlContextGL21 = 5,
    kGlContextGL32 = 6,
    kGlContextGL33 = 7,
    kGlContextGL40 = 8,
    kGlContextGL41 = 9,
    kGlContextGL42 = 10,
    kGlContextGL43 = 11,
    kGlContextGL44 = 12,
    kGlContextGL45 = 13,
};

inline bool IsGlContextLevelBetween(int level, int first, int last) { return level >= first && level <= last; }
inline bool IsEsLevel(int level) { return IsGlContextLevelBetween(level, kGlContextES20, kGlContextES31AEP); }
inline bool IsEs3Level(int level) { return IsGlContextLevelBetween(level, kGlContextES30, kGlContextES31AEP); }
inline bool IsEs31Level(int level) { return IsGlContextLevelBetween(level, kGlContextES31, kGlContextES31AEP); }
inline bool IsDesktopLevel(int level) { return IsGlContextLevelBetween(level, kGlContextGL32, kGlContextGL45); }
