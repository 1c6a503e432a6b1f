#pragma once
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureMemoryBlock.h"

class GfxDevice;

// What array and volume textures share: width x height x depth texels of one format in one block
// of plain memory, uploaded, unloaded and reloaded as one GPU texture. Each kind says how it
// uploads and whether its block holds every level it claims. Not an object class of its own: the
// kinds' class records name Texture as their base.
class BlockTexture : public Texture
{
public:
    explicit BlockTexture(MemoryLabel label) : Texture(label) {}

    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetImageCount() const override { return m_Depth; }
    void UnloadFromDevice(bool force) override;
    void ReloadToDevice() override;
    bool ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;

    // Rebuilds the mipmaps from level 0 when asked, then uploads.
    void Apply(bool updateMipmaps);
    virtual void RebuildMipMap() = 0;
    virtual void UploadToDevice(bool force) = 0;
    uint8_t* GetData() const { return m_Block.Data(); }
    TextureFormat GetFormat() const { return m_Format; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }

protected:
    void DeleteGPUTexture();
    // Whether the block holds every slice's levels; an error (once) when it does not.
    bool HoldsAllLevels() const;
    // For a valid format and sizes: whether the kind's layout of that many levels fits the block.
    virtual bool BlockHoldsLevels(int mipCount) const = 0;
    // Whether the mipmaps can be built again: more than one level, data, an uncompressed format
    // (else the kind's error) and every level present.
    bool CanRebuildMipMaps(const char* compressedError) const;
    // The device flags of an upload, and what follows every upload: the texture's id entered, its
    // settings and name applied.
    uint32_t UploadFlags(bool force) const;
    void FinishUpload(GfxDevice& device);
    // The texture's own fields, then the fields both kinds begin with (the texel counts and the
    // format) under the kind's version; false for a visitor of references only, which visits none.
    template<class TransferVisitor>
    bool TransferBlockHead(TransferVisitor& transfer, int version)
    {
        Texture::TransferFields(transfer);
        if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
            return false;
        else
        {
            transfer.SetVersion(version);
            transfer.Transfer(m_Width, "m_Width", kTransferNotEditableField);
            transfer.Transfer(m_Height, "m_Height", kTransferNotEditableField);
            transfer.Transfer(m_Depth, "m_Depth", kTransferNotEditableField);
            transfer.Transfer(m_Format, "m_Format");
            return true;
        }
    }
    // A new shape for an allocated block: the old GPU texture goes, the sizes, format and level
    // count are taken.
    void TakeShape(int width, int height, int depth, TextureFormat format, int mipCount);
    // Before new image data is read: the old GPU texture and block go, with the short-data report.
    void DropImageForRead(int mipCount);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = kTexFormatARGB32;
    TextureMemoryBlock m_Block;
    bool m_Uploaded = false;
    bool m_IsReadable = true;
    bool m_CPUDataDiscarded = false;
    mutable bool m_ReportedShortData = false;
};
