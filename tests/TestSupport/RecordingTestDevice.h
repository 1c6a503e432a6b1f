#pragma once
#include <string>
#include <vector>

#include "TestSupport/GfxDeviceNull.h"

// A device for tests of device-facing code: draws nothing and records the texture-parameter
// calls and texture uploads it receives (with a copy of the uploaded bytes). The renderer kind is the constructor's; capabilities are the process's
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

    struct TextureUpload
    {
        GpuTextureId id;
        TextureDimension dimension;
        int32_t width;
        int32_t height;
        int32_t depth;
        int32_t format;
        int32_t mipCount;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    };

    void UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t flags, int32_t) override
    {
        uploads.push_back({id, dimension, width, height, 1, format, mipCount, flags, {data, data + dataSize}});
    }
    void UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format,
                           int32_t mipCount, uint32_t flags, int32_t) override
    {
        uploads.push_back({id, kTexDimCube, size, size, 6, format, mipCount, flags, {data, data + elementSize * 6}});
    }
    void UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t flags) override
    {
        uploads.push_back({id, kTexDim3D, width, height, depth, format, mipCount, flags, {data, data + dataSize}});
    }
    void UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width, int32_t height,
                              int32_t layerCount, int32_t format, int32_t mipCount, uint32_t flags, int32_t) override
    {
        uploads.push_back({id, kTexDim2DArray, width, height, layerCount, format, mipCount, flags,
                           {data, data + elementSize * size_t(layerCount)}});
    }
    void DeleteTexture(GpuTextureId id) override { deletedTextures.push_back(id); }
    void SetTextureName(GpuTextureId id, const char* name) override { textureNames.push_back({id, name}); }

    std::vector<TextureParams> textureParams;
    std::vector<TextureUpload> uploads;
    std::vector<GpuTextureId> deletedTextures;
    std::vector<std::pair<GpuTextureId, std::string>> textureNames;
};
