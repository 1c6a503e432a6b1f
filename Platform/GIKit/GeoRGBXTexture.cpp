/*
 * Loads and saves 32-bit textures as nested chunks, and owns the texel memory. Load checks the
 * form header, then walks the chunks until LoadBody has taken the body; LoadBody validates the
 * sizes before SetSize replaces the old texels. Save writes the same layout with lengths computed
 * up front, so it never has to seek back. Texels come from the kit allocator, and the object
 * itself is created and destroyed through Create and Release.
 */
#include "Platform/GIKit/GeoRGBXTexture.h"

#include <cstring>

#include "Platform/GIKit/GeoCore.h"

namespace GIKit
{
namespace
{
// FourCC puts the first character in the lowest byte, so on a little-endian machine these ids
// appear in the stream in reading order.
constexpr uint32_t kForm = FourCC('F', 'O', 'R', 'M');
constexpr uint32_t kTextureForm = FourCC('R', 'T', 'E', 'X');
constexpr uint32_t kVersionChunk = FourCC('V', 'E', 'R', 'S');
constexpr uint32_t kBody = FourCC('B', 'O', 'D', 'Y');

bool ReadU32(IGeoStream& stream, uint32_t& value)
{
    return stream.Read(&value, sizeof(value), 1) == 1;
}

void WriteU32(IGeoStream& stream, uint32_t value)
{
    stream.Write(&value, sizeof(value), 1);
}

char Printable(uint32_t id, int shift)
{
    const char c = static_cast<char>((id >> shift) & 0xff);
    // Ids come from the stream, so bytes outside printable ASCII are logged as question marks.
    return c >= 32 && c < 127 ? c : '?';
}
}

GeoRGBXTexture* GeoRGBXTexture::Create()
{
    return KitNew<GeoRGBXTexture>("GeoRGBXTexture");
}

void GeoRGBXTexture::Release()
{
    KitDelete(this);
}

GeoRGBXTexture::~GeoRGBXTexture()
{
    FreeTexels();
}

void GeoRGBXTexture::FreeTexels()
{
    AlignedFree(m_Texels);
    m_Texels = nullptr;
    m_Width = 0;
    m_Height = 0;
}

// The old texels go first, so a failure leaves an empty 0 x 0 texture. A zero width or height also
// ends as 0 x 0 but counts as success. New texels start zeroed.
bool GeoRGBXTexture::SetSize(uint32_t width, uint32_t height)
{
    FreeTexels();
    // Sizes read from files: width x height x 4 must not wrap.
    if (width != 0 && height > UINT64_MAX / 4 / width)
        return false;
    const uint64_t bytes = static_cast<uint64_t>(width) * height * 4;
    if (bytes == 0)
        return true;
    m_Texels = static_cast<uint32_t*>(AlignedMalloc(static_cast<size_t>(bytes), 16, "GeoRGBXTexture texels"));
    if (m_Texels == nullptr)
        return false;
    std::memset(m_Texels, 0, static_cast<size_t>(bytes));
    m_Width = width;
    m_Height = height;
    return true;
}

bool GeoRGBXTexture::LoadBody(IGeoStream& stream, uint32_t chunkLength)
{
    uint32_t width = 0, height = 0, unused[2] = {};
    if (!ReadU32(stream, width) || !ReadU32(stream, height) || stream.Read(unused, sizeof(uint32_t), 2) != 2)
        return false;
    // The texels must fit inside the chunk before anything is allocated for them.
    if (width != 0 && height > (chunkLength / 4) / width)
        return false;
    const uint64_t texelBytes = static_cast<uint64_t>(width) * height * 4;
    // The 16 bytes are the four fields read above: a 2 x 2 body needs a chunk of at least 16 + 16
    // = 32 bytes.
    if (texelBytes + 16 > chunkLength)
        return false;
    // The chunk length comes from the file too: only what the stream really holds is allocated.
    if (!StreamHoldsBytes(stream, texelBytes))
    {
        LogMessage(kLogError, "GeoRGBXTexture body of %u x %u texels runs past the end of the stream", width, height);
        return false;
    }
    // A body without texels succeeds without a read, as there is no memory to read into.
    return SetSize(width, height) &&
           (texelBytes == 0 || stream.Read(m_Texels, 1, static_cast<size_t>(texelBytes)) == texelBytes);
}

bool GeoRGBXTexture::Load(IGeoStream& stream, int64_t length)
{
    uint32_t id = 0, formLength = 0, formType = 0;
    if (!ReadU32(stream, id) || id != kForm || !ReadU32(stream, formLength) || !ReadU32(stream, formType))
        return false;
    if (formType != kTextureForm)
    {
        LogMessage(kLogError, "Stream is not a GeoRGBXTexture object");
        return false;
    }
    // The form length counts from the form type, whose 4 bytes are already read. With a form
    // length of 56 the position is 12 past the start, and the end is 12 + 56 - 4 = 64.
    const uint64_t formEnd = stream.GetPosition() + (length >= 0 ? static_cast<uint64_t>(length) : formLength) - 4;
    bool haveBody = false;
    // A further chunk needs room for its 8-byte id and length. The walk ends at the first body, so
    // chunks after it are not read.
    while (stream.GetPosition() + 8 <= formEnd && !haveBody)
    {
        uint32_t chunkId = 0, chunkLength = 0;
        if (!ReadU32(stream, chunkId) || !ReadU32(stream, chunkLength))
            return false;
        const uint64_t chunkEnd = stream.GetPosition() + chunkLength;
        if (chunkId == kVersionChunk)
        {
            uint32_t version = 0;
            if (!ReadU32(stream, version))
                return false;
        }
        else if (chunkId == kBody)
        {
            if (!LoadBody(stream, chunkLength))
                return false;
            haveBody = true;
        }
        else
        {
            LogMessage(kLogWarning, "Unknown block : %c%c%c%c\n", Printable(chunkId, 0), Printable(chunkId, 8), Printable(chunkId, 16),
                       Printable(chunkId, 24));
        }
        // Seeking to the computed end skips unknown chunks and whatever a known chunk holds beyond
        // the fields read.
        stream.SetPosition(chunkEnd);
    }
    return haveBody && stream.IsOk();
}

void GeoRGBXTexture::Save(IGeoStream& stream) const
{
    const uint32_t texelBytes = m_Width * m_Height * 4;
    const uint32_t bodyLength = 16 + texelBytes;
    WriteU32(stream, kForm);
    // The form type (4), the version chunk (8 + 4), the body's id and length (8) and the body. A 2
    // x 2 texture gives 4 + 12 + 8 + 32 = 56.
    WriteU32(stream, 4 + 12 + 8 + bodyLength);
    WriteU32(stream, kTextureForm);
    WriteU32(stream, kVersionChunk);
    WriteU32(stream, 4);
    WriteU32(stream, kVersion);
    WriteU32(stream, kBody);
    WriteU32(stream, bodyLength);
    WriteU32(stream, m_Width);
    WriteU32(stream, m_Height);
    WriteU32(stream, 0);
    WriteU32(stream, 0);
    if (texelBytes > 0)
        stream.Write(m_Texels, 1, texelBytes);
}
}
