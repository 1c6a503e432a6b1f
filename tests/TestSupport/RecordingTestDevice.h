#pragma once
#include <vector>

#include "TestSupport/GfxDeviceNull.h"

// A device for tests of device-facing code: draws nothing and records the texture-parameter
// calls it receives. The renderer kind is the constructor's; capabilities are the process's
// DeviceCapabilities, which tests set and restore.
class RecordingTestDevice : public GfxDeviceNull
{
public:
    struct TextureParams
    {
        GpuTextureId id;
        TextureDimension dimension;
        int32_t filterMode;
        int32_t wrapMode;
        int32_t anisoLevel;
        float mipBias;
        bool hasMipMap;
        int32_t colorSpace;
    };

    using GfxDeviceNull::GfxDeviceNull;

    void SetTextureParams(GpuTextureId id, TextureDimension dimension, int32_t filterMode, int32_t wrapMode, int32_t anisoLevel,
                          float mipBias, bool hasMipMap, int32_t colorSpace) override
    {
        textureParams.push_back({id, dimension, filterMode, wrapMode, anisoLevel, mipBias, hasMipMap, colorSpace});
    }

    std::vector<TextureParams> textureParams;
};
