#include "Runtime/Graphics/Texture/Texture2DArray.h"

#include <bit>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Texture2DArray)

namespace
{
constexpr int64_t kMaxArrayBytes = int64_t(1) << 31;
constexpr uint8_t kNewArrayByte = 0xFF;

std::string Format(const char* pattern, int a, int b = 0)
{
    char text[160];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}
}

Texture2DArray::Texture2DArray(MemoryLabel label) : BlockTexture(label)
{
}

Texture2DArray::~Texture2DArray() = default;

bool Texture2DArray::InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    std::string error;
    if (!caps.has2DArrayTexture)
        error = "Texture2DArray is not supported on this platform/GPU";
    else if (!std::has_single_bit(unsigned(width)) || !std::has_single_bit(unsigned(height)))
        error = "Texture2DArray has non-power of two size";
    else if (!IsValidTextureFormat(format))
        error = Format("Invalid texture format (%i) for Texture2DArray", format);
    else if (width <= 0 || width > caps.maxTextureSize)
        error = Format("Texture2DArray has out of range width (got %i max supported %i)", width, caps.maxTextureSize);
    else if (height <= 0 || height > caps.maxTextureSize)
        error = Format("Texture2DArray has out of range height (got %i max supported %i)", height, caps.maxTextureSize);
    else if (depth <= 0 || depth > caps.maxTextureArrayLayers)
        error = Format("Texture2DArray has out of range depth (got %i max supported %i)", depth, caps.maxTextureArrayLayers);
    if (!error.empty())
    {
        ErrorStringObject(error, GetInstanceID());
        return false;
    }
    const int mipCount = mipmap ? CalculateMipLevelCount(width, height, 1) : 1;
    const int64_t sliceSize = ComputeMipChainByteSize(width, height, format, mipCount);
    const int64_t total = sliceSize * depth;
    if (total >= kMaxArrayBytes)
    {
        ErrorStringObject("Texture2DArray is too large; only support up to 2GB sizes", GetInstanceID());
        return false;
    }
    if (!m_Block.Allocate(size_t(total), kNewArrayByte))
        return false;
    TakeShape(width, height, depth, format, mipCount);
    m_DataSize = uint32_t(total);
    m_SliceSize = int32_t(sliceSize);
    return true;
}

bool Texture2DArray::BlockHoldsLevels(int mipCount) const
{
    return mipCount <= CalculateMipLevelCount(m_Width, m_Height, 1) && ComputeMipChainByteSize(m_Width, m_Height, m_Format, mipCount) <= m_SliceSize &&
           int64_t(m_SliceSize) * m_Depth <= int64_t(m_DataSize);
}

void Texture2DArray::RebuildMipMap()
{
    if (!CanRebuildMipMaps("Rebuilding mipmaps of compressed 2DArray textures is not supported"))
        return;
    for (int slice = 0; slice < m_Depth; ++slice)
        BuildMipChain(m_Block.Data() + size_t(m_SliceSize) * slice, m_Width, m_Height, 1, m_Format);
}

void Texture2DArray::UploadToDevice(bool force)
{
    if (!GetDeviceCapabilities().has2DArrayTexture || m_Block.Empty() || m_SliceSize == 0 || !HoldsAllLevels())
        return;
    GfxDevice& device = GetMainGfxDevice();
    device.UploadTexture2DArray(m_TextureID, m_Block.Data(), size_t(m_SliceSize), m_Width, m_Height, m_Depth, m_Format,
                                GetMipmapCount(), UploadFlags(force), IsRenderedSRGB());
    FinishUpload(device);
}

template<class TransferVisitor>
void Texture2DArray::TransferFields(TransferVisitor& transfer)
{
    if (!TransferBlockHead(transfer, 1))
        return;
    int32_t mipCount = GetMipmapCount();
    transfer.Transfer(mipCount, "m_MipCount", kTransferNotEditableField);
    transfer.Transfer(m_DataSize, "m_DataSize", kTransferNotEditableField);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Align();
    int32_t byteCount = int32_t(m_DataSize);
    transfer.TransferTypelessSize(byteCount, "image data", kTransferHideInEditor);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        DropImageForRead(mipCount);
        // The image data length wins over the stored size.
        m_DataSize = uint32_t(byteCount);
        m_SliceSize = m_Depth > 0 && byteCount > 0 ? byteCount / m_Depth : 0;
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        const bool allocated = byteCount > 0 && m_Block.Allocate(size_t(byteCount), 0);
        transfer.TransferTypelessBytes(byteCount, allocated ? m_Block.Data() : nullptr);
        if (!allocated)
            m_DataSize = 0;
    }
    else
        transfer.TransferTypelessBytes(byteCount, m_Block.Data());
}

QUORL_IMPLEMENT_TRANSFER(Texture2DArray)
