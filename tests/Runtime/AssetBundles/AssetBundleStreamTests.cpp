/*
 * Checks that a bundle arriving as bytes gives the same objects as the file those bytes were read
 * from. The fixture writes a bundle, and its bytes are handed over either in random pieces through
 * Stream or whole through LoadAssetBundleFromMemoryAsync; Finish then yields the bundle and a
 * result code. A failed load yields null, with one code for a wrong CRC and another for damaged
 * data.
 */
#include <algorithm>
#include <random>
#include <zlib.h>

#include "Runtime/AssetBundles/AssetBundleLoadFromBytesOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "AssetBundleFixture.h"
#include "TestSupport/ConsoleCapture.h"

using bundletest::AssetBundleTest;
using bundletest::TestBundleJson;

namespace
{
// The texts of the bundle's assets in container order; empty when it did not load.
std::vector<std::string> StreamedTexts(const AssetBundle* bundle)
{
    std::vector<std::string> texts;
    if (bundle != nullptr)
        for (const auto& entry : bundle->GetContainer())
            if (const auto* text = dynamic_cast<const TextAsset*>(entry.second.asset.Get()))
                texts.push_back(text->GetScriptText().c_str());
    return texts;
}

const std::vector<std::string> kStreamedBundleTexts = { "hello text", "world text" };

// The CRC-32 of an archive's uncompressed data.
uint32_t DataCRCOf(const std::string& path)
{
    ArchiveStorageReader reader;
    // 0 also reports an archive that cannot be opened, so a caller has to rule it out before using
    // the value.
    if (reader.InitializeFromPath(path.c_str(), 0) != 0)
        return 0;
    std::vector<unsigned char> data(reader.GetDataStreamSize());
    uint64_t read = 0;
    reader.Read(0, data.size(), data.data(), read);
    // Only the bytes that were read are hashed; the inner crc32 call with Z_NULL gives zlib's
    // starting value.
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(read)));
}

class StreamedBundleTest : public AssetBundleTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Feeds the bytes in pieces of random sizes (1 to maxPiece) and queues the integration.
    AssetBundleLoadFromStreamAsyncOperation* Stream(const std::vector<unsigned char>& bytes, uint32_t seed, size_t maxPiece, bool background,
                                                    uint32_t crc = 0)
    {
        auto* operation = new AssetBundleLoadFromStreamAsyncOperation("http://localhost/test.bundle");
        operation->SetConvertInBackground(background);
        operation->SetExpectedCRC(crc);
        std::mt19937 random(seed);
        bool fed = true;
        for (size_t offset = 0; fed && offset < bytes.size();)
        {
            // The draw is cut to what is left: with 10 bytes to go, a draw of 4096 becomes a piece
            // of 10. The fixed seed makes a failing split repeatable.
            const size_t piece = std::min(std::uniform_int_distribution<size_t>(1, maxPiece)(random), bytes.size() - offset);
            fed = operation->FeedData(bytes.data() + offset, piece);
            offset += piece;
        }
        // A refused piece ends the feeding and the stream is not finished, but the operation is
        // queued all the same, so the failure reaches the caller through Finish.
        if (fed)
            operation->FinishData();
        PreloadOperationQueue::Get().AddOperation(operation);
        return operation;
    }
};
}

TEST_P(StreamedBundleTest, BytesFedInAnyPiecesGiveTheSameObjectsAsTheFile)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson(GetParam())));
    for (uint32_t seed : { 1u, 2u })
        for (bool background : { false, true })
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " background " << background);
            int32_t result = -1;
            // Seed 1 uses pieces of 1 to 7 bytes, so that values and blocks are split at many
            // points; seed 2 uses up to 4096 bytes, so one piece can span several parts.
            AssetBundle* bundle = Finish(Stream(bytes, seed, seed == 1 ? 7 : 4096, background), &result);
            EXPECT_EQ(result, kAssetBundleLoadSucceeded);
            EXPECT_EQ(StreamedTexts(bundle), kStreamedBundleTexts);
            ASSERT_NE(bundle, nullptr);
            // Without a cache key the converted archive lives in a private memory folder, gone with the bundle.
            const std::string folder = bundle->GetDataFolder();
            EXPECT_EQ(folder.rfind("mem:/", 0), 0u) << folder;
            EXPECT_TRUE(PathExists((folder + "/__data").c_str()));
            // The folder name was copied above because the bundle cannot be asked for it once it
            // is unloaded.
            bundle->Unload(true);
            EXPECT_FALSE(PathExists(folder.c_str()));
        }
}

TEST_P(StreamedBundleTest, BundlesInMemoryLoadThroughTheLoadingThread)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson(GetParam())));
    int32_t result = -1;
    EXPECT_EQ(StreamedTexts(Finish(LoadAssetBundleFromMemoryAsync(bytes, 0), &result)), kStreamedBundleTexts);
    EXPECT_EQ(result, kAssetBundleLoadSucceeded);
}

INSTANTIATE_TEST_SUITE_P(Compressions, StreamedBundleTest, ::testing::Values("none", "lz4", "lzma", "lzma-streamed"));

TEST_F(AssetBundleTest, StreamedLoadsCheckTheDataAgainstTheExpectedCRC)
{
    const std::string path = WriteBundle("test.bundle", TestBundleJson("lzma-streamed"));
    const std::vector<unsigned char> bytes = ReadBytes(path);
    // The CRC covers the uncompressed data, so the value taken from the plain bundle must also fit
    // the compressed one with the same contents.
    const uint32_t crc = DataCRCOf(WriteBundle("plain.bundle", TestBundleJson("none")));
    // The other tests pass 0 to load without a CRC check, so a 0 here would leave nothing to
    // compare.
    ASSERT_NE(crc, 0u);

    int32_t result = -1;
    EXPECT_EQ(StreamedTexts(Finish(LoadAssetBundleFromMemoryAsync(bytes, crc), &result)), kStreamedBundleTexts);
    EXPECT_EQ(result, kAssetBundleLoadSucceeded);

    ConsoleCapture capture;
    std::string message;
    EXPECT_EQ(Finish(LoadAssetBundleFromMemoryAsync(bytes, crc + 1), &result, &message), nullptr);
    EXPECT_EQ(result, kAssetBundleLoadInvalidCRC);
    EXPECT_EQ(message.rfind("CRC Mismatch. Provided ", 0), 0u) << message;
}

TEST_F(AssetBundleTest, DamagedStreamsFailWithoutABundle)
{
    std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lzma-streamed")));
    // The damage differs but the result code must not: 600 bytes of 'x' form no archive, the
    // second case stops at half its length, and the third never delivers a byte.
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        { "not an archive", std::vector<unsigned char>(600, 'x') },
        { "cut short", std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)) },
        { "empty", {} },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConsoleCapture capture;
        int32_t result = 0;
        EXPECT_EQ(Finish(LoadAssetBundleFromMemoryAsync(test.bytes, 0), &result), nullptr);
        EXPECT_EQ(result, kAssetBundleLoadDecompressFailed);
    }
}
