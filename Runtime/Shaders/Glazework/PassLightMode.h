#pragma once
#include <cstdint>

// A pass's LIGHTMODE tag as a number.
enum PassLightMode : int32_t
{
    kPassLightModeAlways = 0,
    kPassLightModeVertex = 1,
    kPassLightModeVertexLM = 2,
    kPassLightModeVertexLMRGBM = 3,
    kPassLightModeForwardBase = 4,
    kPassLightModeForwardAdd = 5,
    kPassLightModePrePassBase = 6,
    kPassLightModePrePassFinal = 7,
    kPassLightModeShadowCaster = 8,
    kPassLightModeShadowCollector = 9,
    kPassLightModeDeferred = 10,
    kPassLightModeMeta = 11,
    kPassLightModeMotionVectors = 12,
    kPassLightModeCount = 13,
};

// The render paths a sub-shader can serve, as bits of its render-path mask.
enum RenderPathGroup : int32_t
{
    kRenderPathVertexLit = 0,
    kRenderPathVertexLitLightmapped = 1,
    kRenderPathForward = 2,
    kRenderPathPrePass = 3,
    kRenderPathDeferred = 4,
    kRenderPathMotionVectors = 5,
    kRenderPathGroupCount = 6,
    kRenderPathNone = 6,  // light modes that serve no render path
};

// The upper-case name of the light mode ("FORWARDBASE").
const char* GetPassLightModeName(PassLightMode mode);
// The light mode of a name (ASCII case ignored), -1 when none has it.
int32_t FindPassLightMode(const char* name);
RenderPathGroup GetRenderPathGroup(PassLightMode mode);
// Whether the light mode adds its group to a sub-shader's render-path mask.
bool IsPathBearingLightMode(PassLightMode mode);
