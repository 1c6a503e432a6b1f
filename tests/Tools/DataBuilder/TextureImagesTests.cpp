/*
 * Tests the block encoders by decoding their output with the engine's decoders, and
 * AddTextureImages by reading the fields it fills in a description. The encoder tests use a
 * generated picture and allow a bounded error per colour channel. The description tests load real
 * files through EmbeddedFiles and compare sizes, format numbers and error texts exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Image/AstcDecoder.h"
#include "Runtime/Image/EtcBlockDecoder.h"
#include "Tools/DataBuilder/AstcEncoder.h"
#include "Tools/DataBuilder/Etc1Encoder.h"
#include "Tools/DataBuilder/TextureImages.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
// A width x height RGBA32 picture: four flat areas (red, green, blue, grey) meeting at (4, 4),
// the grey one with a soft ramp across it, so blocks hold flat colours, edges between colours and
// gradients. The edges fall between the 2 x 4 halves of ETC1 blocks, each of which has one colour.
std::vector<uint8_t> Picture(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool right = x >= 4, top = y >= 4;
            // Used only from x = 4 on, where it starts at 144. It stays within a byte up to x = 13
            // (252), so a picture wider than 14 pixels would wrap around.
            const int ramp = 96 + 12 * x;
            const int colours[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 60, 210}, {ramp, ramp, ramp}};
            // The upper half adds 2 and the right half adds 1: pixel (5, 1) takes entry 1, green,
            // and pixel (5, 6) takes entry 3, the ramp.
            const int* colour = colours[(top ? 2 : 0) + (right ? 1 : 0)];
            pixel[0] = uint8_t(colour[0]), pixel[1] = uint8_t(colour[1]), pixel[2] = uint8_t(colour[2]), pixel[3] = 255;
        }
    return rgba;
}

// Compares the colour channels and skips every fourth byte, the alpha. The second picture must be
// at least as long as the first.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3)
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

// Sizes that are and are not whole blocks: the blocks past the edge repeat the edge's texels and
// decode within the image as the picture within the formats' precision.
TEST(TextureImageEncoders, Etc1AndAstcBlocksDecodeBackToThePicture)
{
    const struct
    {
        int width, height;
    } sizes[] = {{8, 8}, {6, 10}, {12, 4}};
    for (const auto& size : sizes)
    {
        const std::vector<uint8_t> picture = Picture(size.width, size.height);
        // Partial blocks count as whole ones: 6 x 10 gives 2 x 3 = 6 blocks, which is 48 bytes as
        // ETC1 and 96 as ASTC.
        const int blocks = ((size.width + 3) / 4) * ((size.height + 3) / 4);
        const std::vector<uint8_t> etc = EncodeEtc1Image(picture.data(), size.width, size.height);
        ASSERT_EQ(etc.size(), size_t(blocks) * 8);
        std::vector<uint8_t> fromEtc(picture.size());
        // ETC2 is backward compatible with ETC1, so the ETC2 decoder reads these blocks.
        DecodeETC2RGBImage(fromEtc.data(), etc.data(), etc.size(), size.width, size.height, size.width, size.height);
        EXPECT_LE(LargestDifference(picture, fromEtc), 14) << size.width << " x " << size.height << " as ETC1";
        const std::vector<uint8_t> astc = EncodeAstc4x4Image(picture.data(), size.width, size.height);
        ASSERT_EQ(astc.size(), size_t(blocks) * 16);
        std::vector<uint8_t> fromAstc(picture.size());
        ASSERT_TRUE(DecodeASTCImage(4, size.width, size.height, astc.data(), size.width, size.height, fromAstc.data()));
        EXPECT_LE(LargestDifference(picture, fromAstc), 12) << size.width << " x " << size.height << " as ASTC";
    }
}

TEST(TextureImageEncoders, AnEmptyImageGivesNoBlocks)
{
    // With either side zero there are no pixels to read, so a null picture is accepted.
    EXPECT_TRUE(EncodeEtc1Image(nullptr, 0, 4).empty());
    EXPECT_TRUE(EncodeAstc4x4Image(nullptr, 4, 0).empty());
}

// The texture is second in the list, behind a shader without an image, so its index 1 differs from
// its pathID 2. This shows that the errors name the index and that objects without an image are
// passed over.
std::string TextureWithImage(const std::string& image)
{
    return R"({"objects": [{"pathID": 1, "class": "Shader"}, {"pathID": 2, "class": "Texture2D", "fields": {"m_Name": "Photo"}, "image": )" + image + "}]}";
}

// The demo's 64 x 48 photo: its size and the stored bytes of each format fill the texture's fields.
TEST(TextureImages, APhotoIsStoredInTheFormatAsked)
{
    const EmbeddedFiles files(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle");
    // RGBA32 takes 4 bytes a pixel, 12288 in all. The block formats store 16 x 12 blocks of 4 x 4
    // pixels: 1536 bytes at 8 a block for ETC, 3072 at 16 a block for ASTC.
    const struct
    {
        const char* format;
        int textureFormat;
        size_t bytes;
    } cases[] = {{"RGBA32", 4, 64 * 48 * 4}, {"ETC_RGB4", 34, 16 * 12 * 8}, {"ASTC_RGB_4x4", 48, 16 * 12 * 16}};
    for (const auto& c : cases)
    {
        rapidjson::Document document = ParsedDescription(TextureWithImage(std::string(R"({"file": "GalleryPhoto.jpg", "format": ")") + c.format + "\"}"));
        std::string error;
        ASSERT_TRUE(AddTextureImages(document, files, error)) << error;
        const rapidjson::Value& texture = document["objects"][1];
        EXPECT_FALSE(texture.HasMember("image"));
        const rapidjson::Value& fields = texture["fields"];
        EXPECT_STREQ(fields["m_Name"].GetString(), "Photo");
        EXPECT_EQ(fields["m_Width"].GetInt(), 64);
        EXPECT_EQ(fields["m_Height"].GetInt(), 48);
        EXPECT_EQ(fields["m_TextureFormat"].GetInt(), c.textureFormat) << c.format;
        // The size covers the full-size picture alone, which agrees with the single mip level
        // checked below.
        EXPECT_EQ(fields["m_CompleteImageSize"].GetUint(), c.bytes) << c.format;
        EXPECT_EQ(fields["image data"].Size(), c.bytes) << c.format;
        EXPECT_EQ(fields["m_MipCount"].GetInt(), 1);
    }
}

TEST(TextureImages, AnImageThatCannotBeStoredFailsNamingTheObject)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/notes.jpg") << "not an image";
    EmbeddedFiles files(folder.Path());
    // The photo and the broken file lie in different folders, so the second folder has to be
    // allowed before the cases can name both.
    ASSERT_TRUE(files.AllowFolder(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle"));
    // The first case uses a readable photo, so only its format can be at fault. An image given as
    // a bare string gets the same error as one without a file. The last shows that the content
    // decides, not the .jpg ending.
    const struct
    {
        const char* image;
        const char* error;
    } cases[] = {
        {R"({"file": "GalleryPhoto.jpg", "format": "PVRTC"})", "object 1: \"image\" needs a \"format\" of RGBA32, ETC_RGB4 or ASTC_RGB_4x4"},
        {R"({"format": "RGBA32"})", "object 1: \"image\" needs a \"file\" string"},
        {R"("GalleryPhoto.jpg")", "object 1: \"image\" needs a \"file\" string"},
        {R"({"file": "notes.jpg", "format": "RGBA32"})", "object 1: \"image\": notes.jpg is no PNG or JPEG image"},
    };
    for (const auto& c : cases)
    {
        rapidjson::Document document = ParsedDescription(TextureWithImage(c.image));
        std::string error;
        EXPECT_FALSE(AddTextureImages(document, files, error)) << c.image;
        // The whole message is compared, so any change of wording in AddTextureImages has to be
        // made here too.
        EXPECT_EQ(error, c.error);
    }
}
}
