#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/RenderTextureFormat.h"

class GfxDevice;

enum TextureFilterMode : int32_t
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode : int32_t
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

// A texture's sampler settings as files store them.
struct GLTextureSettings
{
    int32_t m_FilterMode = kTexFilterBilinear;
    int32_t m_Aniso = 1;  // 0 counts as 1
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

namespace TextureSettings
{
// The depth-comparison mode that leaves a texture's own as it is (0 compares, 1 reads raw depth).
constexpr int32_t kKeepSamplerCompareMode = 2;

// One set-texture-parameters call on the device. A non-power-of-two 2D texture is clamped when
// the device does not fully support repeating it; the stored wrap mode stays.
void Apply(const GLTextureSettings& settings, GfxDevice& device, GpuTextureId id, TextureDimension dimension, bool hasMipMap,
           bool sRGB, bool nonPowerOfTwo, int32_t compareMode = kKeepSamplerCompareMode);
}
// The same on the main device.
void ApplyTextureSettings(const GLTextureSettings& settings, GpuTextureId id, TextureDimension dimension, bool hasMipMap, bool sRGB,
                          bool nonPowerOfTwo);

// 1 for point filtering or an unset level; else the level within the global clamp.
int GetEffectiveAnisoLevel(const GLTextureSettings& settings);

// The clamp applied to every texture's anisotropy (initially 1 to 16). Values outside 1-16 are
// kept but logged.
void SetGlobalAnisoLimits(int minimum, int maximum);
void GetGlobalAnisoLimits(int& minimum, int& maximum);

// Point filtering for formats the device cannot filter linearly.
void ClampFilterForTextureFormat(GLTextureSettings& settings, TextureFormat format);
void ClampFilterForRenderTextureFormat(int32_t& filterMode, RenderTextureFormat format);
bool IsDepthRenderTextureFormat(RenderTextureFormat format);
