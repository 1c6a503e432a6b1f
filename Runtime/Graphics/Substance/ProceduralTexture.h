#pragma once
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKitTypes.h"
#include "Runtime/Graphics/Substance/SubstanceTextureDesc.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/PPtr.h"

class ProceduralMaterial;
struct PixelImageView;

// A format outside the valid ones: nothing is on the GPU, or no CPU image is kept.
inline constexpr int32_t kProceduralNothingUploaded = 62;

// Size, mip count and format of a texture's CPU-side image.
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = kProceduralNothingUploaded;

    static const char* GetTypeString() { return "TextureParameters"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// What a texture asks of the material that generates it; the material implements it.
class ProceduralTextureOwner
{
public:
    virtual std::string GetOwnerName() const = 0;
    // Whether generated raw outputs keep a CPU copy for pixel reads.
    virtual bool KeepsReadableOutputs() const = 0;
    // Points every texture property that samples `sourceTextureId` at `texture` instead.
    virtual void RepointTextureProperties(GpuTextureId sourceTextureId, Texture& texture) = 0;

protected:
    ~ProceduralTextureOwner() = default;
};

// One output of a procedural material on the GPU: its baked pixels, the last generated image, or
// a one-texel blue placeholder until either exists.
class ProceduralTexture : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186)
    QUORL_DECLARE_TRANSFER()

    explicit ProceduralTexture(MemoryLabel label);
    ~ProceduralTexture() override;

    // Upload states.
    static constexpr int32_t kNothingUploaded = 0;
    static constexpr int32_t kPlaceholderUploaded = 1;
    static constexpr int32_t kBakedDataUploaded = 3;
    static constexpr int32_t kGeneratedOutputUploaded = 4;

    static ProceduralTexture* Produce(int loadMode, MemoryLabel label);
    // The texture a cloned material owns in place of `source`.
    static ProceduralTexture* CreateCopyForMaterial(const ProceduralTexture& source, InstanceID material,
                                                    ProceduralTextureOwner* owner);

    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int GetMipmapCount() const override { return m_UploadedMipCount; }
    int GetDataWidth() const override { return m_UploadedWidth; }
    int GetDataHeight() const override { return m_UploadedHeight; }
    TextureDimension GetDimension() const override { return kTexDim2D; }
    void UnloadFromDevice(bool force) override;
    void ReloadToDevice() override;
    bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void OnPostLoadThreaded() override { RefreshFormat(); }
    bool HasClassFlag() const override { return false; }

    void SetOwner(ProceduralTextureOwner* owner);
    ProceduralTextureOwner* GetOwner() const { return m_Owner; }
    PPtr<ProceduralMaterial> GetSubstanceMaterial() const { return m_SubstanceMaterial; }
    void SetSubstanceMaterial(PPtr<ProceduralMaterial> material) { m_SubstanceMaterial = material; }

    const SubstanceTextureDesc& GetDescription() const { return m_Description; }
    SubstanceTextureDesc& GetDescription() { return m_Description; }
    // Takes the output's description, keeping this texture's own upload state and flags.
    void SetDescription(const SubstanceTextureDesc& description);
    // A copy of the description with the has-data byte and usage mode of this texture.
    SubstanceTextureDesc DescriptionForRecord() const;
    void ResetUploadedParameters();
    void RefreshFormat();

    // Uploads one generated output; a zero mip count in the image becomes the full chain.
    void ApplyGeneratedOutput(ProceduralKit::OutputImage& image);
    // Reads the top level of the raw, readable output into `destination` (the baked size).
    bool GetBakedPixels32(const PixelImageView& destination) const;

    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters);
    GpuTextureId GetSourceTextureId() const { return m_SourceTextureId; }
    int32_t GetUploadedFormat() const { return m_UploadedFormat; }

private:
    void UploadBakedData();
    void UploadPlaceholder();
    void MarkUploaded(int32_t uploadState);
    bool BakedDataHoldsChain() const;

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralTextureOwner* m_Owner = nullptr;
    int32_t m_UploadedWidth = 0;
    int32_t m_UploadedHeight = 0;
    int32_t m_UploadedMipCount = 0;
    int32_t m_UploadedFormat = kProceduralNothingUploaded;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    GpuTextureId m_SourceTextureId = 0;
    SubstanceTextureDesc m_Description;
};

// The texture format of an output from its Format setting.
TextureFormat GetProceduralTextureFormat(int32_t format);

// Without a texture: the defaults with has-data false.
SubstanceTextureDesc SubstanceTextureDescFromTexture(const ProceduralTexture* texture);
