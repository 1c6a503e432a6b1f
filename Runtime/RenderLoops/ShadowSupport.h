#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

struct ShaderKeywordSet;
struct BuiltinShaderState;

// Shadow keywords: bits of the first word of a keyword set.
enum ShadowKeyword : int
{
    kKeywordShadowsDepth = 5,
    kKeywordShadowsScreen = 6,
    kKeywordShadowsCube = 7,
    kKeywordShadowsSoft = 8,
    kKeywordShadowsSplitSpheres = 9,
    kKeywordShadowsSingleCascade = 10,
};

constexpr int32_t kShadowTypeNone = 0;
constexpr int32_t kShadowTypeHard = 1;
constexpr int32_t kShadowTypeSoft = 2;
constexpr int kMaxShadowCascades = 4;

// Render textures, native shadow-map sampling, cube render textures and non-power-of-two targets.
bool DeviceSupportsShadows();
// The device can draw shadows, the quality level has them on and, for directional lights, a
// positive shadow distance.
bool LightTypeHasShadows(int32_t lightType);
// Not an OpenGL ES 2 class device, soft shadows allowed (quality shadows above 1) and a positive distance.
bool CanUseScreenSpaceShadows(int32_t qualityShadows, float shadowDistance);
bool IsOpenGLES2ClassDevice();
// The graphics tier of the device lets directional lights use cascades.
bool TierUsesCascadedShadowMaps();

void SetShadowKeywords(ShaderKeywordSet& keywords, int32_t lightType, int32_t shadowType, int32_t projectionMode, bool screenSpace,
                       bool softAllowed);
void ClearShadowKeywords(ShaderKeywordSet& keywords);

// What receivers read of a directional light's cascades.
struct CascadedShadowParams
{
    const Matrix4x4f* worldToShadow;  // four matrices
    int32_t cascadeCount;
    const float* splitDistances;      // five distances
    const Vector4f* splitSpheres;     // four (centre, squared radius)
};
void SetCascadedShadowParams(const CascadedShadowParams& params, BuiltinShaderState& builtins, ShaderKeywordSet& keywords);

// Built-in values by name; unknown names are ignored.
void SetBuiltinShadowVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value);
void SetBuiltinShadowMatrix(BuiltinShaderState& builtins, const char* name, const Matrix4x4f& value);
