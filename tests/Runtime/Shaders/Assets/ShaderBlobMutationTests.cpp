/*
 * Feeds damaged copies of a stored shader to RunShaderBlobFuzzInput, which aborts the process if
 * an entry lies outside the blob or its peeked type differs from the one read. The undamaged seed
 * is checked first, so the mutations start from data that really reaches the entry reader.
 */
#include <random>

#include "AssetsTestSupport.h"
#include "ShaderBlobFuzzInput.h"

namespace assettest
{
using ShaderBlobMutation = AssetTest;

// The fuzz target's body over the seed, its cut tails and seeded byte flips. Run under a
// sanitizer build to catch what does not crash here.
TEST_F(ShaderBlobMutation, SurvivesCutAndFlippedStoredShaders)
{
    const std::vector<uint8_t> seed = shaderblobfuzz::MakeShaderBlobFuzzSeed();
    auto* whole = Make<Shader>();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(seed.begin(), seed.end());
    ASSERT_TRUE(ReadObjectFromBytes(*whole, bytes, kTransferNoOptions));
    const uint8_t* entry = nullptr;
    size_t entrySize = 0;
    ASSERT_TRUE(whole->GetSubProgramData(0, entry, entrySize));
    EXPECT_NE(nullptr, std::unique_ptr<ParserSubProgram>(ReadBinaryEntry(entry, entrySize)));
    ASSERT_TRUE(whole->GetSubProgramData(1, entry, entrySize));
    // The second entry is the first one cut to 8 bytes: the table finds it, but the reader must
    // give null.
    EXPECT_EQ(nullptr, std::unique_ptr<ParserSubProgram>(ReadBinaryEntry(entry, entrySize)));

    // Tries every shorter length, starting with no bytes at all.
    for (size_t length = 0; length < seed.size(); ++length)
        shaderblobfuzz::RunShaderBlobFuzzInput(seed.data(), length);
    // A fixed seed makes mt19937 give the same sequence in each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<uint8_t> input = seed;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            input[random() % input.size()] = uint8_t(random());
        shaderblobfuzz::RunShaderBlobFuzzInput(input.data(), input.size());
    }
}
}
