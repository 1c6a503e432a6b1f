/*
 * Maps light modes to their names and render path groups through two tables indexed by the enum
 * value. Both tables must keep the enum's order, and callers must pass a mode from 0 to 12, as the
 * lookups do no range check.
 */
#include "Runtime/Shaders/Glazework/PassLightMode.h"

#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
const char* const kLightModeNames[kPassLightModeCount] = {
    "ALWAYS",       "VERTEX",       "VERTEXLM",        "VERTEXLMRGBM", "FORWARDBASE", "FORWARDADD",   "PREPASSBASE",
    "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR", "DEFERRED",     "META",        "MOTIONVECTORS",
};
// Forward base and add share one group, as do both lightmapped vertex modes.
constexpr RenderPathGroup kLightModeGroups[kPassLightModeCount] = {
    kRenderPathNone,      kRenderPathVertexLit, kRenderPathVertexLitLightmapped, kRenderPathVertexLitLightmapped,
    kRenderPathForward,   kRenderPathForward,   kRenderPathPrePass,              kRenderPathPrePass,
    kRenderPathNone,      kRenderPathNone,      kRenderPathDeferred,             kRenderPathNone,
    kRenderPathMotionVectors,
};
}

const char* GetPassLightModeName(PassLightMode mode)
{
    return kLightModeNames[mode];
}

int32_t FindPassLightMode(const char* name)
{
    // A linear search, so -1 from here must be caught before it reaches the table lookups.
    for (int32_t mode = 0; mode < kPassLightModeCount; ++mode)
        if (CompareIgnoreCase(name, kLightModeNames[mode]) == 0)
            return mode;
    return -1;
}

RenderPathGroup GetRenderPathGroup(PassLightMode mode)
{
    return kLightModeGroups[mode];
}

bool IsPathBearingLightMode(PassLightMode mode)
{
    return kLightModeGroups[mode] != kRenderPathNone;
}
