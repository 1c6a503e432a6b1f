#pragma once
#include "Runtime/GfxDevice/AsyncUploadRequest.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/SharedTextureData.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"

// Bits of a 2D texture's creation flags.
enum TextureCreationFlags : int32_t
{
    kTextureCreateMipMaps = 1 << 0,
    kTextureCreateDeviceFlag = 1 << 1,    // passed to the device with uploads
    kTextureCreateNoFill = 1 << 2,        // new pixel buffers are not filled
    kTextureCreateKeepGPUImage = 1 << 3,  // re-initialisation keeps the GPU image
    kTextureCreateNoCPUData = 1 << 4,     // the GPU image is a native texture
};

// A transfer option: reading keeps a CPU pixel buffer even for unreadable streamed textures.
constexpr TransferOptions kTransferKeepTextureCPUData = 1u << 24;

// The texture with CPU pixels: a 2D image (or, for cube maps, six of them) with an optional mip
// chain in a reference-counted block, uploaded unchanged or as scaled and padded copies when the
// device cannot take its size (the padded copy lives under a second id).
class Texture2D : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28)
    QUORL_DECLARE_TRANSFER()

    explicit Texture2D(MemoryLabel label);
    ~Texture2D() override;

    void ApplySettings() override;
    GpuTextureId GetTextureID() const override;
    int GetGPUWidth() const override { return m_GPUWidth; }
    int GetGPUHeight() const override { return m_GPUHeight; }
    bool HasPaddedCopy() const override { return m_PaddedCopyUploaded; }
    bool CanUseNonPowerOfTwoAsIs() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    TextureDimension GetDimension() const override { return TextureDimension(m_TextureDimension); }
    void UnloadFromDevice(bool force) override;
    void ReloadToDevice() override;
    bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void OnPostLoadThreaded() override;
    void ResetToDefaults() override;
    size_t GetMemoryFootprint() const override { return sizeof(*this); }

    virtual void UploadTexture(bool forceCreate);
    // Creates the CPU data (mipCount -1: the full chain with kTextureCreateMipMaps, else one
    // level). False with a message for a bad size or format, silently when the size overflows.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount = 1, int mipCount = -1,
                             void* nativeTexture = nullptr);
    virtual void RebuildMipMap();
    void UploadWithMipRebuild();
    void UploadKeepingMips();
    // The scripts' apply: optionally rebuilds mips, uploads, and can drop the CPU data for good.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // Scripts can no longer read the pixels, and the CPU data goes after the next upload.
    void MarkNoLongerReadable();

    // The CPU data's format, else the stored one (-1 reads as ARGB32).
    TextureFormat GetTextureFormat() const;
    int32_t GetStoredTextureFormat() const { return m_TextureFormat; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUploaded() const { return m_Uploaded; }
    GpuTextureId GetSecondaryTextureID() const { return m_SecondaryTextureID; }
    const StreamingInfo& GetStreamData() const { return m_StreamData; }
    SharedTextureData* GetCPUData() const { return m_TexData; }
    // Gives the texture its own copy of the CPU data before it is written.
    void MakeDataUnique();
    // The level's pixels (after MakeDataUnique); false without a buffer or for compressed formats.
    bool GetImageView(PixelImageView& view, int imageIndex, int mipLevel);

    // The size and conversion part of an asynchronous upload request of the CPU data.
    virtual void FillAsyncUploadRequest(AsyncUploadRequest& request);
    // The asynchronous upload in flight (ticket 0: none).
    const AsyncUploadHandle& GetAsyncUploadHandle() const { return m_AsyncUpload; }
    void MarkPaddedCopyUploaded() { m_PaddedCopyUploaded = true; }

    // The GPU size of one dimension: rounded to the format's blocks, and to a power of two where
    // the device's non-power-of-two support does not cover it.
    static int GetGPUSize(int size, bool hasMipMap, TextureFormat format);

protected:
    // Replaces the CPU data (kept GPU images with kTextureCreateKeepGPUImage); shared with loading.
    // gpuMipMaps: the GPU size is that of a texture with mip maps.
    void InitializeData(int width, int height, TextureFormat format, int flags, int64_t imageSize, int imageCount,
                        int mipCount, bool gpuMipMaps, bool allocate);
    void ReleaseCPUData();
    void DeleteGPUImages();
    void MarkUploaded() { m_Uploaded = true; }
    // 1 always, 2 when creating, 4 for the device creation flag.
    uint32_t UploadFlags(bool create) const;

private:
    template<class TransferVisitor>
    void TransferImageData(TransferVisitor& transfer);
    bool ImageDataCoversLayout(int64_t storedBytes) const;
    void UploadPaddedCopy(SharedTextureData& padded, bool forceCreate);
    bool LoadStreamedImage();
    // Hands the streamed image to the asynchronous upload manager; false without one (or without
    // a device), when the bytes are read here instead.
    bool SubmitAsyncUpload(const std::string& resolvedPath);
    void WaitForAsyncUpload();
    // True when the image goes to the device unchanged (no scaled or padded copies).
    bool UploadsDataAsIs() const;

    int32_t m_TextureDimension = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_TextureFormat = -1;
    int32_t m_GPUWidth = 0;
    int32_t m_GPUHeight = 0;
    int32_t m_CreationFlags = 0;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_PaddedCopyUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_CPUDataDiscarded = false;
    GpuTextureId m_SecondaryTextureID;
    StreamingInfo m_StreamData;
    AsyncUploadHandle m_AsyncUpload;
};
