#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/PngDecoder.h"

namespace
{
// The IHDR chunk of a file we wrote: its length and type at byte 8, its data (width, height, ...)
// from byte 16, its CRC over type and data at byte 29.
constexpr size_t kIhdrTypeAt = 12;
constexpr size_t kIhdrWidthAt = 16;
constexpr size_t kIhdrCrcAt = 29;

uint32_t PngChunkCrc(const uint8_t* bytes, size_t count)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i)
    {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

std::vector<uint8_t> EncodeBlackPng(int width, int height)
{
    ImageBuffer image(width, height, kTexFormatRGBA32);
    std::memset(image.GetData(), 0, size_t(width) * size_t(height) * 4);
    dynamic_array<uint8_t> png(kMemTempAlloc);
    EXPECT_TRUE(EncodeImageToPNG(image.View(), png));
    return std::vector<uint8_t>(png.begin(), png.end());
}

std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    PutBigEndian32(png, kIhdrWidthAt, width);
    PutBigEndian32(png, kIhdrWidthAt + 4, height);
    PutBigEndian32(png, kIhdrCrcAt, PngChunkCrc(png.data() + kIhdrTypeAt, kIhdrCrcAt - kIhdrTypeAt));
    return png;
}
}

// The caller sizes a texture from the header before decoding: a header naming more pixels than
// the rest of the file can inflate to (deflate packs at most 1032 bytes into one) is refused with
// the header, and a real image packed about as tightly as deflate allows still reads.
TEST(PngHeaderSize, PixelsTheFileCannotHoldAreRefusedBeforeDecoding)
{
    const std::vector<uint8_t> small = EncodeBlackPng(64, 64);
    const std::vector<uint8_t> large = EncodeBlackPng(2048, 2048);
    ASSERT_LT(large.size() * 200, size_t(2048) * 2048 * 4) << "the large image should pack tightly";

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"as written", small, true},
        {"a tightly packed large image", large, true},
        {"the largest texture", WithHeaderSize(small, 16384, 16384), false},
        {"one row of a million pixels", WithHeaderSize(small, 1000000, 1), false},
        {"the large image's size over the small one's data", WithHeaderSize(small, 2048, 2048), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PngDecoder decoder;
        decoder.SetMemorySource(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(decoder.HasFailed(), !c.accepted);
        EXPECT_EQ(decoder.GetWidth() > 0, c.accepted);
    }
}
