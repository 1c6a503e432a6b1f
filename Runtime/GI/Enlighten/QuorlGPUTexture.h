#pragma once
#include "Platform/GIKit/Interfaces.h"

class QuorlGPUTextureUpdater;

// A GI output texture as the kit holds it: owns its updater.
class QuorlGPUTexture : public GIKit::IGpuTexture
{
public:
    explicit QuorlGPUTexture(QuorlGPUTextureUpdater* updater) : m_Updater(updater) {}
    void Release() override;
    GIKit::IGpuTextureUpdater* GetUpdater() override;

private:
    QuorlGPUTextureUpdater* m_Updater;
};

// Null when the updater is.
QuorlGPUTexture* CreateQuorlGPUTexture(QuorlGPUTextureUpdater* updater);
