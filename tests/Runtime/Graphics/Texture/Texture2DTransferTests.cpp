/*
 * Checks how textures survive being stored and read back, and what happens when the stored fields
 * contradict one another. A test stores an object, may alter bytes at known offsets, then reads
 * them into a second object and compares sizes, pixels and console text. Those offsets count from
 * an empty name, whose length takes the first four bytes, so naming such a texture or changing the
 * field order would shift them. Reading goes through the plain, checked or byte-swapping reader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DArray.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
using storedobject::ReadChecked;
using storedobject::ReadPlain;
using storedobject::Store;

// Stored textures, some fields replaced by hand before reading them back.
class Texture2DTransferTest : public TextureClassFixture
{
protected:
    // Fills the whole mip chain with the byte index modulo 256, so bytes that were moved or
    // swapped show up when compared.
    Texture2D& Filled(int width, int height, TextureFormat format, bool mipMaps)
    {
        Texture2D& texture = Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0));
        SharedTextureData& data = *texture.GetCPUData();
        for (int64_t i = 0; i < data.GetDataSize(); ++i)
            data.GetData()[i] = uint8_t(i);
        return texture;
    }

    // Overwrites a 32-bit field of the stored bytes at the offset the writer put it.
    static void Poke(storedobject::StoredObject& stored, size_t offset, int32_t value)
    {
        // Writes in the machine's byte order and does not grow the buffer, so the four bytes have
        // to exist already.
        std::memcpy(stored.bytes.data() + offset, &value, 4);
    }
};

// m_Name "" (4 bytes), then the fields in order.
constexpr size_t kCompleteImageSizeOffset = 4 + 8;

TEST_F(Texture2DTransferTest, RoundTripKeepsSizesFormatAndPixels)
{
    Texture2D& original = Filled(8, 4, kTexFormatRGBA32, true);
    original.SetName("checker");
    const storedobject::StoredObject stored = Store(original);
    for (bool checked : {false, true})
    {
        Texture2D& copy = Make<Texture2D>();
        ASSERT_TRUE(checked ? ReadChecked(copy, stored) : ReadPlain(copy, stored));
        ASSERT_NE(copy.GetCPUData(), nullptr);
        EXPECT_EQ(copy.GetDataWidth(), 8);
        // 8x4 shrinks through 4x2 and 2x1 to 1x1, four levels; the pixel comparison below covers
        // 128 + 32 + 8 + 4 = 172 bytes.
        EXPECT_EQ(copy.GetMipmapCount(), 4);
        EXPECT_STREQ(copy.GetName(), "checker");
        EXPECT_TRUE(std::equal(copy.GetCPUData()->GetData(), copy.GetCPUData()->GetData() + copy.GetCPUData()->GetDataSize(),
                               original.GetCPUData()->GetData()));
    }
}

TEST_F(Texture2DTransferTest, TextureWithoutCPUDataWritesZerosAndOneLevel)
{
    Texture2D& empty = Make<Texture2D>();
    const storedobject::StoredObject stored = Store(empty);
    // Skips the length of the empty name. From here each index is a 4-byte word, and index 5 holds
    // the two bools with their padding.
    const int32_t* fields = reinterpret_cast<const int32_t*>(stored.bytes.data() + 4);
    EXPECT_EQ(fields[0], 0);  // width
    EXPECT_EQ(fields[2], 0);  // image size
    EXPECT_EQ(fields[3], 0);  // format
    EXPECT_EQ(fields[4], 1);  // mip count
    EXPECT_EQ(fields[6], 0);  // image count, after the two bools and their alignment
}

TEST_F(Texture2DTransferTest, StreamedTexturesGetABufferOnlyWhenReadable)
{
    for (bool readable : {false, true})
    {
        Texture2D& original = Filled(4, 4, kTexFormatRGBA32, false);
        original.SetIsReadable(readable);
        storedobject::StoredObject stored = Store(original);
        // Cut the image bytes out: the data now says it lies elsewhere.
        // The image bytes lie between their count and the 12 bytes of an empty stream record.
        const size_t pixelsOffset = stored.bytes.size() - 12 - 64;
        // The count in front of the pixels has to become 0 together with the cut, or the reader
        // would take the stream record that follows for pixels.
        Poke(stored, pixelsOffset - 4, 0);
        stored.bytes.erase(stored.bytes.begin() + long(pixelsOffset), stored.bytes.begin() + long(pixelsOffset + 64));
        Texture2D& copy = Make<Texture2D>();
        ASSERT_TRUE(ReadPlain(copy, stored));
        ASSERT_NE(copy.GetCPUData(), nullptr);
        // A data object exists either way; the pixel buffer is there just for the readable texture
        // and still holds the 0xCD fill, as no pixels were read into it.
        EXPECT_EQ(copy.GetCPUData()->HasBuffer(), readable);
        if (readable)
        {
            EXPECT_EQ(copy.GetCPUData()->GetData()[63], 0xCD);
        }
    }
}

TEST_F(Texture2DTransferTest, ByteSwappingReaderSwapsSixteenBitFormatsOnly)
{
    struct Case
    {
        TextureFormat format;
        bool swapsPixels;
    } cases[] = {{kTexFormatRGB565, true}, {kTexFormatRGBA32, false}};
    for (const Case& c : cases)
    {
        Texture2D& original = Filled(4, 4, c.format, false);
        storedobject::StoredObject stored = Store(original);
        // The same object in the other byte order: every 32-bit field reversed, the two bools
        // (bytes 24-27) and the pixel bytes as they are.
        const size_t pixelBytes = size_t(original.GetCPUData()->GetDataSize());
        // Needs a range whose length is a multiple of four.
        auto reverseWords = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; i += 4)
                std::reverse(stored.bytes.begin() + long(i), stored.bytes.begin() + long(i + 4));
        };
        // Bytes 0 to 23 are the name length and five ints; 28 to 63 run up to and include the
        // pixel count, so the pixels start at 64. After them comes the stream record.
        reverseWords(0, 24);
        reverseWords(28, 64);
        reverseWords(64 + pixelBytes, stored.bytes.size());
        MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
        SwappedStreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
        Texture2D& copy = Make<Texture2D>();
        copy.VirtualTransfer(reader);
        ASSERT_NE(copy.GetCPUData(), nullptr);
        EXPECT_EQ(copy.GetDataWidth(), 4);
        const uint8_t* pixels = copy.GetCPUData()->GetData();
        // The stored pixel bytes start 0, 1. RGB565 is read as 16-bit units, so they come out as
        // 1, 0; RGBA32 is read as single bytes and keeps its order.
        EXPECT_EQ(pixels[0], c.swapsPixels ? 1 : 0);
        EXPECT_EQ(pixels[1], c.swapsPixels ? 0 : 1);
    }
}

TEST_F(Texture2DTransferTest, ImagesThatDoNotFitTheirStoredSizesAreRefused)
{
    // m_ImageCount follows the five ints, the two bools and their alignment.
    constexpr size_t kImageCountOffset = 4 + 5 * 4 + 4;
    // The untouched 8x8 chain holds 256 + 64 + 16 + 4 = 340 bytes. 64 is too small for it, an
    // image count of 0 leaves room for none of it, and 0x7FFFFFF0 claims far more than it needs.
    struct Case
    {
        size_t offset;
        int32_t value;
        const char* fault;
    } cases[] = {{kCompleteImageSizeOffset, 64, "an image size smaller than the 8x8 chain"},
                 {kImageCountOffset, 0, "more image bytes than image size x image count"},
                 {kCompleteImageSizeOffset, 0x7FFFFFF0, "an image size far beyond the full chain"}};
    for (const Case& c : cases)
    {
        Texture2D& original = Filled(8, 8, kTexFormatRGBA32, true);
        storedobject::StoredObject stored = Store(original);
        Poke(stored, c.offset, c.value);
        ConsoleCapture console;
        Texture2D& copy = Make<Texture2D>();
        // The read itself still succeeds, as the altered fields keep their width; the refusal
        // shows as absent CPU data and a console message.
        EXPECT_TRUE(ReadPlain(copy, stored)) << c.fault;
        EXPECT_EQ(copy.GetCPUData(), nullptr) << c.fault;
        EXPECT_THAT(console.Texts(), testing::Contains(testing::HasSubstr("has image data that does not match"))) << c.fault;
    }
}

TEST_F(Texture2DTransferTest, ArrayWithLessDataThanItsLevelsIsNeitherUploadedNorRebuilt)
{
    Texture2DArray& array = Make<Texture2DArray>();
    ASSERT_TRUE(array.InitTexture(4, 4, 2, kTexFormatRGBA32, false));
    storedobject::StoredObject stored = Store(array);
    // Three levels for two slices would need 2 * (64 + 16 + 4) = 168 bytes, but 2 * 64 = 128 are
    // stored.
    Poke(stored, 4 + 16, 3);  // m_MipCount: three levels per slice, data for one
    Texture2DArray& copy = Make<Texture2DArray>();
    ASSERT_TRUE(ReadPlain(copy, stored));
    // Capturing starts after the read, and the three calls together may leave just one message, so
    // the complaint must not repeat.
    ConsoleCapture console;
    copy.RebuildMipMap();
    copy.UploadToDevice(false);
    copy.UploadToDevice(true);
    EXPECT_TRUE(device->uploads.empty());
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("has less image data than its size and format need")));
}

TEST_F(Texture2DTransferTest, VersionOneMipFlagGivesTheFullChain)
{
    // A version-1 tree: m_MipMap in place of m_MipCount.
    const storedobject::StoredObject stored = storedobject::StoreFields("Texture2D", [](auto& transfer) {
        EngineString name;
        int32_t width = 64, height = 32, size = int32_t(ComputeTextureByteSizeWithMips(64, 32, kTexFormatAlpha8)),
                format = kTexFormatAlpha8;
        bool mipMap = true, readable = true;
        int32_t imageCount = 1;
        // The version is set ahead of the fields, which then follow in stored order; Align pads
        // after the two bools.
        transfer.SetVersion(1);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(width, "m_Width");
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(size, "m_CompleteImageSize");
        transfer.Transfer(format, "m_TextureFormat");
        transfer.Transfer(mipMap, "m_MipMap");
        transfer.Transfer(readable, "m_IsReadable");
        transfer.Align();
        transfer.Transfer(imageCount, "m_ImageCount");
    });
    Texture2D& copy = Make<Texture2D>();
    ASSERT_TRUE(ReadChecked(copy, stored));
    // 64x32 halves down to 1x1 in seven levels: 64, 32, 16, 8, 4, 2, 1. The flag holds no count,
    // so it has to be worked out from the size.
    EXPECT_EQ(copy.GetMipmapCount(), 7);
    EXPECT_EQ(copy.GetDataWidth(), 64);
}

TEST_F(Texture2DTransferTest, CubemapKeepsItsSourceTextures)
{
    Cubemap& cube = Make<Cubemap>();
    // The six entries exist before InitTexture is called.
    EXPECT_EQ(cube.GetSourceTextures().size(), 6u);
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    EXPECT_EQ(cube.GetCPUData()->GetImageCount(), 6);
    // The test makes no object with this ID; it is the reference itself that has to survive.
    cube.GetSourceTextures()[2] = PPtr<Texture2D>(1234);
    const storedobject::StoredObject stored = Store(cube);
    Cubemap& copy = Make<Cubemap>();
    ASSERT_TRUE(ReadPlain(copy, stored));
    ASSERT_EQ(copy.GetSourceTextures().size(), 6u);
    EXPECT_EQ(copy.GetSourceTextures()[2].GetInstanceID(), 1234);
    EXPECT_EQ(copy.GetCPUData()->GetImageCount(), 6);
}

TEST_F(Texture2DTransferTest, ArrayDataLengthWinsOverTheStoredSize)
{
    Texture2DArray& array = Make<Texture2DArray>();
    ASSERT_TRUE(array.InitTexture(4, 4, 2, kTexFormatRGBA32, false));
    storedobject::StoredObject stored = Store(array);
    // Byte 24 follows the name length and five ints. The real length is 2 slices * 4 * 4 * 4 =
    // 128, and the 7 put here must not change it.
    Poke(stored, 4 + 20, 7);  // m_DataSize
    Texture2DArray& copy = Make<Texture2DArray>();
    ASSERT_TRUE(ReadPlain(copy, stored));
    EXPECT_EQ(copy.GetDataSize(), 128u);
    // Nothing writes pixels after InitTexture, so 0xFF is the fill it left, unlike the 0xCD of a
    // new Texture2D.
    EXPECT_EQ(copy.GetData()[0], 0xFF);
}
}
