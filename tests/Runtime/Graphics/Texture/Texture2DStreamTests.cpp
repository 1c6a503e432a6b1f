/*
 * Checks how a texture gets its pixels when loaded: from bytes inside the object or from a range
 * of a resource file beside it. A test writes the resource file, composes the object's fields as
 * JSON, and Load turns them into stored bytes, reads them back and runs the post-load hooks. The
 * outcome is judged by what the recording device received, whether CPU data remains, and the
 * console text. The virtual file system lives for the whole suite, while the read and upload
 * managers exist just where a test creates them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <rapidjson/document.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"
#include "TextureFixture.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Textures described in JSON as the data builder writes them, their pixels in a ".resS" file.
class Texture2DStreamTest : public TextureClassFixture
{
protected:
    // Resource files are read through the virtual file system.
    static void SetUpTestSuite()
    {
        TextureClassFixture::SetUpTestSuite();
        CreateVirtualFileSystem();
    }
    static void TearDownTestSuite() { DestroyVirtualFileSystem(); }

    // Runs the load steps in order: describe, transfer, OnPostLoadThreaded, OnPostLoad. The field
    // text is pasted in as it is and must be a complete JSON object. The texture belongs to the
    // fixture, so the reference holds until TearDown.
    Texture2D& Load(const std::string& fieldsJson)
    {
        const std::string text = "{\"objects\": [{\"pathID\": 1, \"class\": \"Texture2D\", \"fields\": " + fieldsJson + "}]}";
        rapidjson::Document json;
        json.Parse(text.c_str());
        SerializedFileDescription description;
        std::string error;
        EXPECT_TRUE(DataBuilder::Describe(json, description, error)) << error;
        const std::vector<uint8_t>& bytes = description.objects.at(0).bytes;
        MemoryBlockReader stream(bytes.data(), bytes.size());
        TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
        // The reader gets the layout the builder produced for this class before the transfer
        // starts, so the bytes are matched against their own description.
        reader.SetStoredLayout(description.types.at(Texture2D::kClassID), 0);
        Texture2D& texture = Make<Texture2D>();
        texture.VirtualTransfer(reader);
        EXPECT_FALSE(stream.HasFailed());
        texture.OnPostLoadThreaded();
        texture.OnPostLoad(0);
        return texture;
    }

    std::string WriteResource(const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_Folder.Path() + "/sharedassets0.resS";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Fields of a 4x4 texture with one level of four bytes per pixel, 4 * 4 * 4 = 64 bytes, and no
    // inline pixels. Readability and the place of the data vary; a size other than 64 contradicts
    // m_CompleteImageSize. The path goes into the JSON unescaped.
    static std::string StreamedFields(bool readable, const std::string& path, int64_t offset, int size)
    {
        return "{\"m_Name\": \"streamed\", \"m_Width\": 4, \"m_Height\": 4, \"m_CompleteImageSize\": 64, \"m_TextureFormat\": 4, "
               "\"m_MipCount\": 1, \"m_ImageCount\": 1, \"m_TextureDimension\": 2, \"m_IsReadable\": " +
               std::string(readable ? "true" : "false") + ", \"m_StreamData\": {\"offset\": " + std::to_string(offset) +
               ", \"size\": " + std::to_string(size) + ", \"path\": \"" + path + "\"}}";
    }

private:
    TemporaryFolder m_Folder;
};

TEST_F(Texture2DStreamTest, InlineTextureUploadsAfterLoading)
{
    std::string pixels;
    for (int i = 0; i < 64; ++i)
        pixels += (i ? ", " : "") + std::to_string(i);
    Texture2D& texture = Load("{\"m_Width\": 4, \"m_Height\": 4, \"m_CompleteImageSize\": 64, \"m_TextureFormat\": 4, "
                              "\"m_MipCount\": 1, \"m_ImageCount\": 1, \"m_TextureDimension\": 2, \"image data\": [" + pixels + "]}");
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].bytes[63], 63);
    EXPECT_NE(texture.GetCPUData(), nullptr);
}

TEST_F(Texture2DStreamTest, StreamedTextureUploadsFromItsResourceFileAndKeepsNoCPUData)
{
    // Bytes 16 to 79 hold 1 to 64 and the rest are zero, so a read from a wrong offset shows in
    // the first or last byte.
    std::vector<uint8_t> resource(100, 0);
    for (int i = 0; i < 64; ++i)
        resource[size_t(16 + i)] = uint8_t(i + 1);
    const std::string path = WriteResource(resource);
    // Read here without an upload manager; streamed through the manager's reads with one.
    for (bool streamed : {false, true})
    for (bool readable : {false, true})
    {
        if (streamed)
        {
            CreateAsyncReadManager();
            CreateAsyncUploadManager();
        }
        device->uploads.clear();
        Texture2D& texture = Load(StreamedFields(readable, path, 16, 64));
        EXPECT_EQ(texture.GetAsyncUploadHandle().ticket, 0u) << "the after-load hook waited for the upload";
        if (streamed)
        {
            EXPECT_GT(GetAsyncUploadManager()->GetPeakRingSize(), 0u) << "the bytes came through the upload ring";
        }
        // Both calls also run in the passes that created no manager. The managers go in the
        // reverse order of their creation, and the reload below then runs without either.
        DestroyAsyncUploadManager();
        DestroyAsyncReadManager();
        ASSERT_EQ(device->uploads.size(), 1u) << readable << streamed;
        EXPECT_EQ(device->uploads[0].bytes.front(), 1);
        EXPECT_EQ(device->uploads[0].bytes[63], 64);
        EXPECT_EQ(texture.GetCPUData(), nullptr);
        // A device reset goes back to the file (this one is not persistent), never to the absent pixels.
        ConsoleCapture console;
        texture.UnloadFromDevice(false);
        texture.ReloadToDevice();
        EXPECT_TRUE(console.Texts().empty());
    }
}

TEST_F(Texture2DStreamTest, StreamedDataOfTheWrongSizeIsRefused)
{
    const std::string path = WriteResource(std::vector<uint8_t>(100, 7));
    ConsoleCapture console;
    // 32 bytes lie well within the 100-byte file, but the texture needs 64, so it is the size
    // check and not the file's length that turns them down.
    Texture2D& texture = Load(StreamedFields(false, path, 0, 32));
    EXPECT_TRUE(device->uploads.empty());
    EXPECT_EQ(texture.GetCPUData(), nullptr);
    EXPECT_THAT(console.Texts(), testing::Contains(testing::HasSubstr("has streamed data of the wrong size")));
}
}

namespace
{
// A range the resource file does not hold is refused before a buffer is made for it, whether it
// runs past the end, lies wholly beyond it (an offset near the 32-bit limit must not wrap round
// to a range that fits), or the file is missing.
TEST_F(Texture2DStreamTest, StreamedDataTheResourceFileDoesNotHoldIsRefusedBeforeReading)
{
    const std::string path = WriteResource(std::vector<uint8_t>(100, 7));
    // Each range is 64 bytes long. 40 + 64 = 104 passes the end by 4; 0xFFFFFFF0 + 64 =
    // 4294967344, which cut to 32 bits would be 48 and seem to fit in 100 bytes.
    const struct
    {
        const char* name;
        std::string path;
        uint32_t offset;
        const char* message;
    } cases[] = {
        {"running past the end", path, 40, "the file holds 100 bytes, the data ends at 104"},
        {"an offset that would wrap", path, 0xFFFFFFF0u, "the file holds 100 bytes, the data ends at 4294967344"},
        {"a missing file", path + ".missing", 0, "the file holds 0 bytes, the data ends at 64"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->uploads.clear();
        ConsoleCapture console;
        // The unsigned offset is widened before it becomes text, so 0xFFFFFFF0 is written as
        // 4294967280 and not as a negative number.
        Texture2D& texture = Load(StreamedFields(false, c.path, int64_t(c.offset), 64));
        EXPECT_TRUE(device->uploads.empty());
        EXPECT_EQ(texture.GetCPUData(), nullptr);
        EXPECT_THAT(console.Texts(), testing::Contains(testing::HasSubstr(c.message)));
    }
}
}
