#pragma once
#include "Runtime/Graphics/Texture/BlockTexture.h"

// Equally sized 2D slices sampled as one texture: slice i at i x slice size in one block, each
// slice holding its levels. Exists on the GPU only where the device supports arrays.
class Texture2DArray : public BlockTexture
{
    QUORL_DECLARE_OBJECT_CLASS(Texture2DArray, Texture, 187)
    QUORL_DECLARE_TRANSFER()

    explicit Texture2DArray(MemoryLabel label);
    ~Texture2DArray() override;

    TextureDimension GetDimension() const override { return kTexDim2DArray; }
    size_t GetMemoryFootprint() const override { return m_DataSize; }

    // False with a message (nothing changed) for an unsupported device, size, depth or format.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void RebuildMipMap() override;
    void UploadToDevice(bool force) override;

    uint32_t GetDataSize() const { return m_DataSize; }

private:
    bool BlockHoldsLevels(int mipCount) const override;

    uint32_t m_DataSize = 0;
    int32_t m_SliceSize = 0;
};
