#include "Runtime/Graphics/Texture/Texture3D.h"

#include <algorithm>
#include <bit>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/BlockTextureSupport.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureImageUpload.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Texture3D)

namespace
{
constexpr unsigned kMaxVolumeDimension = 2048;
constexpr int64_t kMaxVolumeBytes = int64_t(1) << 31;
constexpr uint8_t kNewVolumeByte = 0xCD;
// Volume textures take only the uncompressed formats up to this one.
constexpr TextureFormat kLastVolumeFormat = kTexFormatR16;
}

int64_t ComputeVolumeByteSize(int width, int height, int depth, TextureFormat format, int mipCount)
{
    int64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int shift = std::min(level, 31);
        total += int64_t(GetBytesPerPixel(format)) * std::max(1, width >> shift) * std::max(1, height >> shift) *
                 std::max(1, depth >> shift);
    }
    return total;
}

Texture3D::Texture3D(MemoryLabel label) : Texture(label)
{
}

Texture3D::~Texture3D() = default;

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap)
{
    if (!IsPowerOfTwoSize(width) || !IsPowerOfTwoSize(height) || !IsPowerOfTwoSize(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > kLastVolumeFormat || !IsValidTextureFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (unsigned(depth) > kMaxVolumeDimension || unsigned(width) > kMaxVolumeDimension || unsigned(height) > kMaxVolumeDimension)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int mipCount = mipmap ? CalculateMipLevelCount(width, height, depth) : 1;
    const int64_t size = ComputeVolumeByteSize(width, height, depth, format, mipCount);
    if (size >= kMaxVolumeBytes)
    {
        ErrorStringObject("Texture3D is too large", GetInstanceID());
        return false;
    }
    if (!m_Block.Allocate(size_t(size + GetBytesPerPixel(format)), kNewVolumeByte))
        return false;
    DeleteGPUTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    SetMipCount(mipCount);
    m_DataSize = int32_t(size);
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    return true;
}

bool Texture3D::HoldsAllLevels() const
{
    const int mipCount = GetMipmapCount();
    const bool validLayout = m_Format <= kLastVolumeFormat && IsValidTextureFormat(m_Format) && m_Width > 0 && m_Height > 0 &&
                             m_Depth > 0 && mipCount >= 1 && mipCount <= CalculateMipLevelCount(m_Width, m_Height, m_Depth);
    if (validLayout && ComputeVolumeByteSize(m_Width, m_Height, m_Depth, m_Format, mipCount) <= m_DataSize)
        return true;
    ReportShortTextureData(*this, m_ReportedShortData);
    return false;
}

void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadToDevice(false);
}

void Texture3D::RebuildMipMap()
{
    if (GetMipmapCount() == 1 || m_Block.Empty())
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (HoldsAllLevels())
        BuildMipChain(m_Block.Data(), m_Width, m_Height, m_Depth, m_Format);
}

void Texture3D::UploadToDevice(bool force)
{
    if (!GetDeviceCapabilities().has3DTexture || m_Block.Empty() || !HoldsAllLevels())
        return;
    GfxDevice& device = GetMainGfxDevice();
    const uint32_t flags = force || !m_Uploaded ? uint32_t(kUploadTextureCreate) : 0u;
    device.UploadTexture3D(m_TextureID, m_Block.Data(), size_t(m_DataSize), m_Width, m_Height, m_Depth, m_Format,
                           GetMipmapCount(), flags);
    TextureIdRegistry::Register(m_TextureID, this);
    ApplySettings();
    device.SetTextureName(m_TextureID, GetName());
    m_Uploaded = true;
    if (!m_IsReadable)
    {
        m_Block.Free();
        m_DataSize = 0;
    }
}

void Texture3D::DeleteGPUTexture()
{
    UnloadBlockTexture(m_TextureID, true, m_CPUDataDiscarded, m_Uploaded);
}

void Texture3D::UnloadFromDevice(bool force)
{
    UnloadBlockTexture(m_TextureID, force, m_CPUDataDiscarded, m_Uploaded);
}

void Texture3D::ReloadToDevice()
{
    if (m_CPUDataDiscarded)
        return;
    if (!ReloadFromFileWhenNoData(*this, nullptr, m_IsReadable))
        UploadToDevice(true);
}

bool Texture3D::ExtractImage(ImageBuffer& destination, int blitMode, bool, int) const
{
    return !m_Block.Empty() && HoldsAllLevels() && ExtractFirstSlice(destination, blitMode, m_Block.Data(), m_Width, m_Height, m_Format);
}

void Texture3D::CleanupBeforeDelete()
{
    DeleteGPUTexture();
    Super::CleanupBeforeDelete();
}

void Texture3D::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if (BlockTextureUploadsAfterLoad(mode, !m_Block.Empty()))
        UploadToDevice(false);
}

void Texture3D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_TextureSettings = GLTextureSettings();
}

template<class TransferVisitor>
void Texture3D::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.SetVersion(2);
    int32_t mipCount = GetMipmapCount();
    transfer.Transfer(m_Width, "m_Width", kTransferNotEditableField);
    transfer.Transfer(m_Height, "m_Height", kTransferNotEditableField);
    transfer.Transfer(m_Depth, "m_Depth", kTransferNotEditableField);
    transfer.Transfer(m_Format, "m_Format");
    if (transfer.IsOldVersion(1))
    {
        bool mipMap = false;
        transfer.Transfer(mipMap, "m_MipMap");
        mipCount = mipMap ? CalculateMipLevelCount(m_Width, m_Height, m_Depth) : 1;
    }
    else
        transfer.Transfer(mipCount, "m_MipCount", kTransferNotEditableField);
    transfer.Align();
    uint32_t storedSize = uint32_t(m_DataSize);
    transfer.Transfer(storedSize, "m_DataSize", kTransferNotEditableField);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Align();
    int32_t byteCount = m_DataSize;
    transfer.TransferTypelessSize(byteCount, "image data", kTransferHideInEditor);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        DeleteGPUTexture();
        m_Block.Free();
        m_ReportedShortData = false;
        SetMipCount(mipCount);
        // The image data length wins over the stored size.
        const bool allocated = byteCount > 0 && m_Block.Allocate(size_t(byteCount) + size_t(GetBytesPerPixel(m_Format)), 0);
        m_DataSize = allocated ? byteCount : 0;
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        transfer.TransferTypelessBytes(byteCount, allocated ? m_Block.Data() : nullptr);
    }
    else
        transfer.TransferTypelessBytes(byteCount, m_Block.Data());
}

QUORL_IMPLEMENT_TRANSFER(Texture3D)
