/*
 * Turns stored sampler settings into the values the device gets. Apply adjusts wrap and anisotropy
 * on the way to the device and leaves the settings unchanged, while the two clamp functions
 * overwrite the caller's filter mode. The anisotropy limits are global and are read at each Apply,
 * so changing them does not by itself touch textures already set up.
 */
#include "Runtime/Graphics/Texture/TextureSettings.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
constexpr int kNpotFullSupport = 2;
}

int GetEffectiveAnisoLevel(const GLTextureSettings& settings)
{
    // This test comes before the limits, so a minimum of 4 raises level 1 to 4 but leaves level 0
    // or a point-filtered texture at 1.
    if (settings.m_FilterMode == kTexFilterNearest || settings.m_Aniso == 0)
        return 1;
    if (settings.m_Aniso < gUserMinAniso)
        return gUserMinAniso;
    // With limits of 1 and 8, a level of 16 becomes 8.
    return std::min(settings.m_Aniso, gUserMaxAniso);
}

void TextureSettings::Apply(const GLTextureSettings& settings, GfxDevice& device, GpuTextureId id, TextureDimension dimension,
                            bool hasMipMap, bool sRGB, bool nonPowerOfTwo, int32_t compareMode)
{
    // The change is made on a copy, and only for 2D textures; other dimensions keep their wrap
    // mode.
    int32_t wrap = settings.m_WrapMode;
    if (nonPowerOfTwo && GetDeviceCapabilities().npotSupport < kNpotFullSupport && dimension == kTexDim2D)
        wrap = kTexWrapClamp;
    device.SetTextureParams(id, dimension, settings.m_FilterMode, wrap, GetEffectiveAnisoLevel(settings), settings.m_MipBias, hasMipMap,
                            sRGB ? 1 : 0, compareMode);
}

void ApplyTextureSettings(const GLTextureSettings& settings, GpuTextureId id, TextureDimension dimension, bool hasMipMap, bool sRGB,
                          bool nonPowerOfTwo)
{
    TextureSettings::Apply(settings, GetMainGfxDevice(), id, dimension, hasMipMap, sRGB, nonPowerOfTwo);
}

void SetGlobalAnisoLimits(int minimum, int maximum)
{
    gUserMinAniso = minimum;
    gUserMaxAniso = maximum;
    // Both values are already in force here; the checks only log.
    if (minimum < 1)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
}

void GetGlobalAnisoLimits(int& minimum, int& maximum)
{
    minimum = gUserMinAniso;
    maximum = gUserMaxAniso;
}

void ClampFilterForTextureFormat(GLTextureSettings& settings, TextureFormat format)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Each format kind is tested against its own capability, so a device may filter half floats
    // and still force floats to nearest.
    if ((IsHalfFloatFormat(format) && !caps.hasHalfFloatFilter) || (IsFloatFormat(format) && !caps.hasFloatFilter))
        settings.m_FilterMode = kTexFilterNearest;
}

bool IsDepthRenderTextureFormat(RenderTextureFormat format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

void ClampFilterForRenderTextureFormat(int32_t& filterMode, RenderTextureFormat format)
{
    // The depth and shadow-map surfaces count as half-float ones here.
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool halfFormat = format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
    const bool floatFormat = format == 11 || format == 12 || format == 14;
    if ((halfFormat && !caps.hasHalfFloatFilter) || (floatFormat && !caps.hasFloatFilter))
        filterMode = kTexFilterNearest;
}
