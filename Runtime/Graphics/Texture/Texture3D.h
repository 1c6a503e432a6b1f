#pragma once
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureMemoryBlock.h"

// A volume texture: its levels one after another in one block, the slices of a level after each
// other. Uncompressed formats only; exists on the GPU only where the device supports 3D textures.
class Texture3D : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117)
    QUORL_DECLARE_TRANSFER()

    explicit Texture3D(MemoryLabel label);
    ~Texture3D() override;

    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetImageCount() const override { return m_Depth; }
    TextureDimension GetDimension() const override { return kTexDim3D; }
    void UnloadFromDevice(bool force) override;
    void ReloadToDevice() override;
    bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    size_t GetMemoryFootprint() const override { return size_t(m_DataSize); }

    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    void UploadToDevice(bool force);

    uint8_t* GetData() const { return m_Block.Data(); }
    int32_t GetDataSize() const { return m_DataSize; }
    TextureFormat GetFormat() const { return m_Format; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }

private:
    void DeleteGPUTexture();
    bool HoldsAllLevels() const;

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    TextureMemoryBlock m_Block;
    int32_t m_DataSize = 0;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
    bool m_CPUDataDiscarded = false;
    mutable bool m_ReportedShortData = false;
};

// Bytes of a volume's levels: each level's width x height x depth pixels.
int64_t ComputeVolumeByteSize(int width, int height, int depth, TextureFormat format, int mipCount);
