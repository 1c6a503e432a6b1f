#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class ShaderPropertySheet;
class SharedLightData;
struct ActiveLight;
struct BuiltinShaderState;
struct ForwardLightsBlock;
struct ShaderKeywordSet;
struct ShaderTextureInfo;

// The textures a light's pass falls back to when the light has no cookie.
struct LightFallbackTextures
{
    const ShaderTextureInfo* defaultSpotCookie = nullptr;
    // The built-in attenuation texture, filled with AttenuationCurve (BuiltinTextureContents.h).
    const ShaderTextureInfo* attenuation = nullptr;
};

// The built-in attenuation texture and the scene's default spot cookie, resolved into the two
// records (which must outlive the result); an absent texture leaves its fallback null.
LightFallbackTextures ResolveLightFallbackTextures(ShaderTextureInfo& attenuation, ShaderTextureInfo& defaultSpotCookie);

// Where a pass's light set-up goes: the device's built-in values, the pass's keywords and its
// property sheet.
struct LightPassTarget
{
    BuiltinShaderState& builtins;
    ShaderKeywordSet& keywords;
    ShaderPropertySheet& properties;
};

// The matrix that maps world space into the light's cookie or attenuation space; false (nothing
// written) for directional lights without cookie and for area lights.
bool ComputeWorldToLight(const SharedLightData& light, Matrix4x4f& out);
// Clears the light-type keywords, then sets the light's own.
void SetLightTypeKeywords(const SharedLightData& light, ShaderKeywordSet& keywords);

// Loads one light for a pass drawn with it alone: position, world-to-light matrix, keywords, colour
// times the fade and its cookie or fallback texture.
void SetupLightForPass(const SharedLightData& light, const LightPassTarget& target, const ShaderTextureInfo* cookie,
                       const LightFallbackTextures& fallbacks, float fade);
// Loads a renderer's forward base pass: its four vertex lights and its main light.
void SetupForwardBaseLights(const ForwardLightsBlock& block, const LightPassTarget& target, const LightFallbackTextures& fallbacks);
// Loads up to eight lights, in view space, for the vertex-lit passes.
void SetupVertexLitLights(int count, const ActiveLight* const* lights, BuiltinShaderState& builtins, ShaderKeywordSet& keywords);

// Scissors the pass to the light's screen rectangle; flag bit 0: the viewport's origin is not added.
void SetLightScissorRect(const Rectf screenRects[2], const Rectf& viewport, uint32_t flags, GfxDevice& device);
// With the flag, scissors to the rectangle; otherwise switches scissoring off.
void ClearLightScissor(bool keepRect, const GfxRectInt& rect, GfxDevice& device);
