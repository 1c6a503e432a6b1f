/*
 * Records a shadow map's filter mode at its first switch, applies the requested sampling mode, and
 * undoes everything on destruction.
 */
#include "Runtime/RenderLoops/ShadowSamplingSwitches.h"

#include <algorithm>

#include "Runtime/Image/RenderTextureFormat.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"

namespace
{
constexpr int32_t kCompareDepthSampling = 0;
constexpr int32_t kRawDepthSampling = 1;
constexpr int32_t kPointFilterMode = 0;
}

void ShadowSamplingSwitches::Switch(RenderTexture& texture, int32_t mode)
{
    if (texture.GetColorFormat() != kRTFormatShadowMap)
        return;
    const bool known = std::any_of(m_Switched.begin(), m_Switched.end(), [&](const Switched& s) { return s.texture == &texture; });
    // The first switch holds the filter to give back; later raw switches would only see point.
    if (!known)
        m_Switched.push_back({&texture, texture.GetSettings().m_FilterMode});
    texture.SetSamplerCompareMode(mode);
    // Switching back to mode 0 restores comparison but leaves point filtering until the destructor
    // runs.
    if (mode == kRawDepthSampling)
        texture.SetFilterMode(kPointFilterMode);
}

// Uses the stored raw pointers, so switched textures must outlive this object.
ShadowSamplingSwitches::~ShadowSamplingSwitches()
{
    for (auto it = m_Switched.rbegin(); it != m_Switched.rend(); ++it)
    {
        it->texture->SetSamplerCompareMode(kCompareDepthSampling);
        it->texture->SetFilterMode(it->filterMode);
    }
}
