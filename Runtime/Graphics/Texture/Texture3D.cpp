/*
 * Fills a volume texture's block, either at a given size or from serialized data, and hands it to
 * the GPU. InitTexture and the reading side of TransferFields both allocate m_Block and set
 * m_DataSize, which counts the level bytes without the one spare pixel allocated behind them.
 * RebuildMipMap works inside that block and UploadToDevice sends it in one call. Once a texture
 * that is not readable has been uploaded, its block is gone and m_DataSize is 0.
 */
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

// Sums in 64 bits, so a size past the 32-bit range can still be compared with a limit. A 4x4x4
// volume with 3 levels at 2 bytes per pixel gives 128 + 16 + 2 = 146.
int64_t ComputeVolumeByteSize(int width, int height, int depth, TextureFormat format, int mipCount)
{
    int64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // Shifting a 32-bit int by 32 or more is undefined, so the shift stops at 31 while the
        // level may go on.
        const int shift = std::min(level, 31);
        total += int64_t(GetBytesPerPixel(format)) * std::max(1, width >> shift) * std::max(1, height >> shift) *
                 std::max(1, depth >> shift);
    }
    return total;
}

Texture3D::Texture3D(MemoryLabel label) : BlockTexture(label)
{
}

Texture3D::~Texture3D() = default;

// Every check and the allocation come before TakeShape, and a failed allocation keeps the old
// block, so a false result leaves the shape, pixels and m_DataSize as they were.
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
    // As unsigned, a negative size becomes a huge one and fails the same comparison.
    if (unsigned(depth) > kMaxVolumeDimension || unsigned(width) > kMaxVolumeDimension || unsigned(height) > kMaxVolumeDimension)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int mipCount = mipmap ? CalculateMipLevelCount(width, height, depth) : 1;
    const int64_t size = ComputeVolumeByteSize(width, height, depth, format, mipCount);
    // The limit itself is refused: 2048x2048x512 at one byte per pixel is exactly 2^31. What
    // passes fits the int32_t m_DataSize.
    if (size >= kMaxVolumeBytes)
    {
        ErrorStringObject("Texture3D is too large", GetInstanceID());
        return false;
    }
    if (!m_Block.Allocate(size_t(size + GetBytesPerPixel(format)), kNewVolumeByte))
        return false;
    TakeShape(width, height, depth, format, mipCount);
    m_DataSize = int32_t(size);
    return true;
}

bool Texture3D::BlockHoldsLevels(int mipCount) const
{
    // The level count is checked before the size, so the sum never runs over more levels than the
    // shape can have.
    return m_Format <= kLastVolumeFormat && mipCount <= CalculateMipLevelCount(m_Width, m_Height, m_Depth) &&
           ComputeVolumeByteSize(m_Width, m_Height, m_Depth, m_Format, mipCount) <= m_DataSize;
}

void Texture3D::RebuildMipMap()
{
    if (!CanRebuildMipMaps("Rebuilding mipmaps of compressed textures is not supported"))
        return;
    BuildMipChain(m_Block.Data(), m_Width, m_Height, m_Depth, m_Format);
}

void Texture3D::UploadToDevice(bool force)
{
    if (!GetDeviceCapabilities().has3DTexture || m_Block.Empty() || !HoldsAllLevels())
        return;
    GfxDevice& device = GetMainGfxDevice();
    device.UploadTexture3D(m_TextureID, m_Block.Data(), size_t(m_DataSize), m_Width, m_Height, m_Depth, m_Format, GetMipmapCount(),
                           UploadFlags(force));
    FinishUpload(device);
    // The CPU copy is dropped only after the upload has read it. A later call then stops at the
    // Empty test above.
    if (!m_IsReadable)
    {
        m_Block.Free();
        m_DataSize = 0;
    }
}

template<class TransferVisitor>
void Texture3D::TransferFields(TransferVisitor& transfer)
{
    if (!TransferBlockHead(transfer, 2))
        return;
    int32_t mipCount = GetMipmapCount();
    // Version 1 data has only a flag, which stands for either the full chain or a single level.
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
    // Writing sends m_DataSize as the length; reading replaces byteCount with the length found in
    // the data.
    int32_t byteCount = m_DataSize;
    transfer.TransferTypelessSize(byteCount, "image data", kTransferHideInEditor);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        // The block is sized with m_Format, so the head must have been transferred before this
        // point.
        DropImageForRead(mipCount);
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
