#pragma once
#include "Runtime/Graphics/Texture/BlockTexture.h"

// A volume texture: its levels one after another in one block, the slices of a level after each
// other. Uncompressed formats only; exists on the GPU only where the device supports 3D textures.
class Texture3D : public BlockTexture
{
    QUORL_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117)
    QUORL_DECLARE_TRANSFER()

    explicit Texture3D(MemoryLabel label);
    ~Texture3D() override;

    TextureDimension GetDimension() const override { return kTexDim3D; }
    size_t GetMemoryFootprint() const override { return size_t(m_DataSize); }

    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void RebuildMipMap() override;
    void UploadToDevice(bool force) override;

    int32_t GetDataSize() const { return m_DataSize; }

private:
    bool BlockHoldsLevels(int mipCount) const override;

    int32_t m_DataSize = 0;
};

// Bytes of a volume's levels: each level's width x height x depth pixels.
int64_t ComputeVolumeByteSize(int width, int height, int depth, TextureFormat format, int mipCount);
