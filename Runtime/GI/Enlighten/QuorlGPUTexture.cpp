/*
 * Pairs the kit's texture object with its updater: releasing the texture releases both, so an
 * updater handed to a texture must not be released separately.
 */
#include "Runtime/GI/Enlighten/QuorlGPUTexture.h"

#include "Platform/GIKit/GeoCore.h"
#include "Runtime/GI/Enlighten/QuorlGPUTextureUpdater.h"

void QuorlGPUTexture::Release()
{
    if (m_Updater != nullptr)
        m_Updater->Release();
    GIKit::KitDelete(this);
}

GIKit::IGpuTextureUpdater* QuorlGPUTexture::GetUpdater()
{
    return m_Updater;
}

QuorlGPUTexture* CreateQuorlGPUTexture(QuorlGPUTextureUpdater* updater)
{
    return updater != nullptr ? GIKit::KitNew<QuorlGPUTexture>("QuorlGPUTexture", updater) : nullptr;
}
