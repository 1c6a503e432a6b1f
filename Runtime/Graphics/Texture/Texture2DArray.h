#pragma once
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureMemoryBlock.h"

// Equally sized 2D slices sampled as one texture: slice i at i x slice size in one block, each
// slice holding its levels. Exists on the GPU only where the device supports arrays.
class Texture2DArray : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(Texture2DArray, Texture, 187)
    QUORL_DECLARE_TRANSFER()

    explicit Texture2DArray(MemoryLabel label);
    ~Texture2DArray() override;

    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetImageCount() const override { return m_Depth; }
    TextureDimension GetDimension() const override { return kTexDim2DArray; }
    void UnloadFromDevice(bool force) override;
    void ReloadToDevice() override;
    bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    size_t GetMemoryFootprint() const override { return m_DataSize; }

    // False with a message (nothing changed) for an unsupported device, size, depth or format.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    void UploadToDevice(bool force);

    uint8_t* GetData() const { return m_Block.Data(); }
    uint32_t GetDataSize() const { return m_DataSize; }
    TextureFormat GetFormat() const { return m_Format; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }

private:
    void DeleteGPUTexture();
    // Whether the block holds every slice's levels; an error (once) when it does not.
    bool HoldsAllLevels() const;

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    TextureMemoryBlock m_Block;
    uint32_t m_DataSize = 0;
    int32_t m_SliceSize = 0;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
    bool m_CPUDataDiscarded = false;
    mutable bool m_ReportedShortData = false;
};
