/*
 * Turns image file bytes into a filled texture. DecodeImage picks a decoder from the first byte,
 * and TryDecoder lets it size the texture and write level 0. If no decoder succeeds,
 * LoadPlaceholder overwrites whatever a failed attempt left. Dropping the readable copy comes
 * last, because decoding writes through the texture's CPU image.
 */
#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"

#include <cstring>

#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Graphics/Texture/Texture2D.h"

namespace
{
constexpr int kPlaceholderSize = 8;
// Stored rows, bottom row first: '#' red, '.' white.
constexpr const char* kPlaceholderRows[kPlaceholderSize] = {
    "...##...", "...##...", "........", "...##...", "....##..", ".##..##.", ".##..##.", "..####..",
};

// Makes the texture's CPU data width x height in the format, keeping data that already has them.
bool PrepareTexture(Texture2D& texture, int width, int height, TextureFormat format)
{
    // Reuse needs a live buffer as well as the same size and format. A 64x64 RGB24 texture given a
    // 64x64 JPEG keeps its allocation, while a PNG of that size re-initialises it as ARGB32.
    const SharedTextureData* data = texture.GetCPUData();
    if (data != nullptr && data->HasBuffer() && data->GetWidth() == width && data->GetHeight() == height &&
        data->GetFormat() == format)
        return true;
    const int flags = (texture.HasMipMap() ? kTextureCreateMipMaps : 0) | kTextureCreateNoFill;
    return texture.InitTexture(width, height, format, flags, 1, -1);
}

// One decoder's attempt: header, texture, pixels into level 0.
bool TryDecoder(ImageDecoder& decoder, Texture2D& texture, const uint8_t* data, size_t length, TextureFormat format)
{
    decoder.SetMemorySource(data, length);
    // A bad header stops here, before the texture is touched. A failure in Decode comes after the
    // texture may have been resized.
    if (decoder.HasFailed() || !PrepareTexture(texture, decoder.GetWidth(), decoder.GetHeight(), format))
        return false;
    PixelImageView level;
    if (!texture.GetImageView(level, 0, 0))
        return false;
    decoder.Decode(level.data, level.rowBytes, true, format);
    return !decoder.HasFailed();
}

bool DecodeImage(Texture2D& texture, const uint8_t* data, size_t length)
{
    if (data == nullptr || length == 0)
        return false;
    // JPEG data starts with 0xFF and PNG data with 0x89, so one byte is enough to choose; the
    // decoder itself rejects a false match.
    if (data[0] == 0xFF)
    {
        JpegDecoder jpeg;
        if (TryDecoder(jpeg, texture, data, length, kTexFormatRGB24))
            return true;
    }
    if (data[0] == 0x89)
    {
        PngDecoder png;
        if (TryDecoder(png, texture, data, length, kTexFormatARGB32))
            return true;
    }
    return false;
}

bool LoadPlaceholder(Texture2D& texture)
{
    if (!texture.InitTexture(kPlaceholderSize, kPlaceholderSize, kTexFormatRGB24, 0, 1))
        return false;
    PixelImageView level;
    if (!texture.GetImageView(level, 0, 0))
        return false;
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x)
        {
            // In row 0, the bottom one, x = 3 is '#', so bytes 9 to 11 become 255, 0, 0.
            const bool red = kPlaceholderRows[y][x] == '#';
            const uint8_t pixel[3] = {255, uint8_t(red ? 0 : 255), uint8_t(red ? 0 : 255)};
            std::memcpy(level.Row(y) + x * 3, pixel, 3);
        }
    return true;
}
} // namespace

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool /*compress*/, bool markNonReadable)
{
    if (!DecodeImage(texture, data, length) && !LoadPlaceholder(texture))
        return false;
    if (markNonReadable)
        texture.MarkNoLongerReadable();
    return true;
}

Texture2D* CreateTexture2DFromImageBytes(const uint8_t* data, size_t length, bool markNonReadable, ObjectCreationMode mode)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, mode));
    if (texture != nullptr)
        LoadImageIntoTexture(*texture, data, length, false, markNonReadable);
    return texture;
}
