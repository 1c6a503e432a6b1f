/*
 * Answers whether shadows can be used on this device and quality level, and writes the shader
 * keywords and built-in values that shadow sampling reads. The checks combine device capabilities
 * with the current quality or tier settings and change nothing. The setters work on the keyword
 * set and built-in state handed to them, so callers decide whose state is changed.
 */
#include "Runtime/RenderLoops/ShadowSupport.h"

#include <cmath>

#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace
{
constexpr float kCascadeScaleEpsilon = 1e-6f;

// Works on the first 64-bit word alone, so the keyword number must be from 0 to 63.
void SetShadowKeyword(ShaderKeywordSet& keywords, int keyword, bool on)
{
    const uint64_t bit = uint64_t(1) << keyword;
    keywords.words[0] = on ? keywords.words[0] | bit : keywords.words[0] & ~bit;
}

float FirstColumnLength(const Matrix4x4f& m)
{
    return Magnitude(m.GetAxis(0));
}
}

bool IsOpenGLES2ClassDevice()
{
    return GetDeviceCapabilities().isEs20Level;
}

bool DeviceSupportsShadows()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return caps.hasRenderToTexture && caps.hasShadowSamplers && caps.maxCubeMapSize > 0 && caps.npotRenderTargets > 0;
}

// A missing quality level counts as shadows off. The shadow distance matters for directional
// lights only; other types pass once shadows are enabled.
bool LightTypeHasShadows(int32_t lightType)
{
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    if (!DeviceSupportsShadows() || quality == nullptr || quality->shadows == 0)
        return false;
    return lightType != kLightDirectional || quality->shadowDistance > 0.0f;
}

bool CanUseScreenSpaceShadows(int32_t qualityShadows, float shadowDistance)
{
    return !IsOpenGLES2ClassDevice() && qualityShadows > 1 && shadowDistance > 0.0f;
}

// Without loaded graphics settings the answer is no.
bool TierUsesCascadedShadowMaps()
{
    const GraphicsSettings* settings = GraphicsSettings::GetIfExists();
    return settings != nullptr && settings->GetTierSettings(GetDeviceCapabilities().graphicsTier).useCascadedShadowMaps;
}

void SetShadowKeywords(ShaderKeywordSet& keywords, int32_t lightType, int32_t shadowType, int32_t projectionMode, bool screenSpace,
                       bool softAllowed)
{
    SetShadowKeyword(keywords, kKeywordShadowsSoft, shadowType == kShadowTypeSoft && softAllowed);
    SetShadowKeyword(keywords, kKeywordShadowsSplitSpheres,
                     projectionMode == 1 && shadowType != kShadowTypeNone && lightType == kLightDirectional);
    // Screen space wins over the light type, so a point light gets the cube keyword only when
    // screenSpace is false. The loop switches the other keywords in the range off, clearing what
    // an earlier light left on.
    const int mode = screenSpace ? kKeywordShadowsScreen : lightType == kLightPoint ? kKeywordShadowsCube : kKeywordShadowsDepth;
    for (int keyword = kKeywordShadowsDepth; keyword <= kKeywordShadowsCube; ++keyword)
        SetShadowKeyword(keywords, keyword, keyword == mode);
}

void ClearShadowKeywords(ShaderKeywordSet& keywords)
{
    for (int keyword = kKeywordShadowsDepth; keyword <= kKeywordShadowsSingleCascade; ++keyword)
        SetShadowKeyword(keywords, keyword, false);
}

// A name that is not a built-in parameter is ignored without an error; the matrix variant does the
// same.
void SetBuiltinShadowVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value)
{
    int32_t index = 0;
    if (FindVectorParam(name, index))
        builtins.vectors[index] = value;
}

void SetBuiltinShadowMatrix(BuiltinShaderState& builtins, const char* name, const Matrix4x4f& value)
{
    int32_t index = 0;
    if (FindMatrixParam(name, index))
        builtins.matrices[index] = value;
}

void SetCascadedShadowParams(const CascadedShadowParams& params, BuiltinShaderState& builtins, ShaderKeywordSet& keywords)
{
    static const char* const kWorldToShadow[] = {"quorl_WorldToShadow1", "quorl_WorldToShadow2", "quorl_WorldToShadow3"};
    static const char* const kSplitSpheres[] = {"quorl_ShadowSplitSpheres0", "quorl_ShadowSplitSpheres1", "quorl_ShadowSplitSpheres2",
                                                "quorl_ShadowSplitSpheres3"};
    // Matrix 0 is not written here; it serves below as the reference for the cascade scales.
    for (int i = 1; i < kMaxShadowCascades; ++i)
        SetBuiltinShadowMatrix(builtins, kWorldToShadow[i - 1], params.worldToShadow[i]);
    const float* d = params.splitDistances;
    // Five distances bound four cascades, and the far value of one is the near value of the next.
    SetBuiltinShadowVector(builtins, "_LightSplitsNear", Vector4f(d[0], d[1], d[2], d[3]));
    SetBuiltinShadowVector(builtins, "_LightSplitsFar", Vector4f(d[1], d[2], d[3], d[4]));
    for (int i = 0; i < kMaxShadowCascades; ++i)
        SetBuiltinShadowVector(builtins, kSplitSpheres[i], params.splitSpheres[i]);
    const Vector4f* s = params.splitSpheres;
    // The radii are read from w, so splitSpheres must already hold squared values there.
    SetBuiltinShadowVector(builtins, "quorl_ShadowSplitSqRadii", Vector4f(s[0].w, s[1].w, s[2].w, s[3].w));
    float scales[kMaxShadowCascades] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The first column's length tells how much of the map one world unit covers. Lengths 0.2 for
    // cascade 0 and 0.05 for cascade 2 give cascade 2 a scale of about 4. The epsilon prevents a
    // division by zero for an all-zero matrix.
    const float first = FirstColumnLength(params.worldToShadow[0]) + kCascadeScaleEpsilon;
    for (int i = 1; i < kMaxShadowCascades; ++i)
        scales[i] = first / (FirstColumnLength(params.worldToShadow[i]) + kCascadeScaleEpsilon);
    SetBuiltinShadowVector(builtins, "quorl_ShadowCascadeScales", Vector4f(scales[0], scales[1], scales[2], scales[3]));
    SetShadowKeyword(keywords, kKeywordShadowsSingleCascade, params.cascadeCount < 2);
}
