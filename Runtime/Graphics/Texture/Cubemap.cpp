/*
 * Builds, checks and uploads cube maps on top of Texture2D's shared CPU data, where each face is
 * one image. InitTexture admits only square power-of-two faces and fixes the image count at six;
 * upload and mipmap rebuilding check the count again, since the data may have come from elsewhere.
 * Both make the data unique before using it.
 */
#include "Runtime/Graphics/Texture/Cubemap.h"

#include <bit>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Graphics/Texture/Texture2DTransfer.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureImageUpload.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Cubemap)

Cubemap::Cubemap(MemoryLabel label) : Texture2D(label), m_SourceTextures(kFaceCount)
{
}

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int, int mipCount, void* nativeTexture)
{
    // A size of 0 has no bit set, so it is refused here too.
    if (!std::has_single_bit(unsigned(width)) || !std::has_single_bit(unsigned(height)))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    // The caller's image count is ignored.
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, mipCount, nativeTexture);
}

void Cubemap::UploadTexture(bool forceCreate)
{
    // Faces read from data that holds fewer than six, or from non-square faces, would run past
    // the block: such a cube map is not uploaded.
    SharedTextureData* data = GetCPUData();
    if (GetGPUWidth() != GetGPUHeight() || data == nullptr || data->GetImageCount() != kFaceCount || !data->HasBuffer())
    {
        ErrorStringObject("GetGPUWidth() != GetGPUHeight() || GetImageCount() != 6", GetInstanceID());
        return;
    }
    // Making the data unique may replace the shared block, so the pointer is fetched again
    // afterwards.
    MakeDataUnique();
    data = GetCPUData();
    // This extra reference is given back through the device's ReleaseSharedTextureData below; the
    // two calls must stay paired.
    data->Retain();
    GfxDevice& device = GetMainGfxDevice();
    // A texture not yet on the device is created even when the caller did not force it.
    const uint32_t flags = forceCreate || !IsUploaded() ? kUploadTextureAlways | kUploadTextureCreate : kUploadTextureAlways;
    device.UploadTextureCube(m_TextureID, data->GetData(), size_t(data->GetImageSize()), GetGPUWidth(), data->GetFormat(),
                             GetMipmapCount(), flags, IsRenderedSRGB());
    device.ReleaseSharedTextureData(data);
    TextureIdRegistry::Register(m_TextureID, this);
    // Overwrites the stored wrap mode, and must come before ApplySettings to take effect with this
    // upload.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    MarkUploaded();
    device.SetTextureName(m_TextureID, GetName());
    // The CPU copy is dropped last, because the upload reads its pixels.
    if (!IsReadable())
        ReleaseCPUData();
}

void Cubemap::RebuildMipMap()
{
    if (!HasMipMap())
        return;
    SharedTextureData* data = GetCPUData();
    // Compressed data is tested first so that it gets its own error message.
    if (data != nullptr && IsCompressedTextureFormat(data->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (data == nullptr || data->GetImageCount() != kFaceCount || !data->HasBuffer())
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    MakeDataUnique();
    data = GetCPUData();
    // Each face gets its own chain, built from its level 0. Width serves as height because faces
    // are square.
    for (int face = 0; face < kFaceCount; ++face)
        BuildMipChain(data->GetImage(face), data->GetWidth(), data->GetWidth(), 1, data->GetFormat());
}

template<class TransferVisitor>
void Cubemap::TransferFields(TransferVisitor& transfer)
{
    // The base fields come first, then the source textures; this order is part of the serialized
    // layout.
    Super::TransferFields(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(Cubemap)
