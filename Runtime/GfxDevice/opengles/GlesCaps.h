#pragma once
#include <cstdint>

// What the OpenGL ES capability detection found out about the context, kept at the end of the
// device capabilities record. Zero until detection runs.
struct GlesCaps
{
    int32_t level;  // the negotiated GL context level; 0 none
    int32_t glMajorVersion;
    int32_t glMinorVersion;
};

// Context levels the capability checks compare against.
enum GlContextLevelValue : int32_t
{
    kGlContextLevelNone = 0,
    kGlContextLevelES20 = 1,
    kGlContextLevelES30 = 2,
    kGlContextLevelES31 = 3,
    kGlContextLevelES31AEP = 4,
};
