#include <random>

#include "tests/Runtime/Shaders/Parser/GlazeworkParserFuzzInput.h"
#include "tests/Runtime/Shaders/Parser/ParserTestSupport.h"

namespace parsertest
{
using GlazeworkParserMutation = ParserTest;

// The fuzz target's body over the seed text, its cut tails and seeded byte flips. Run under a
// sanitizer build to catch what does not crash here.
TEST_F(GlazeworkParserMutation, SurvivesCutAndFlippedTexts)
{
    const std::vector<uint8_t> seed = glazeworkfuzz::MakeGlazeworkParserFuzzSeed();
    std::unique_ptr<ParserShader> whole(ParseShaderText(reinterpret_cast<const char*>(seed.data()), seed.size(), 11, errors));
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(1u, whole->subShaders.size());
    for (size_t length = 0; length < seed.size(); ++length)
        glazeworkfuzz::RunGlazeworkParserFuzzInput(seed.data(), length);
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<uint8_t> input = seed;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            input[random() % input.size()] = uint8_t(random());
        input.resize(input.size() - random() % (input.size() / 4));
        glazeworkfuzz::RunGlazeworkParserFuzzInput(input.data(), input.size());
    }
    EXPECT_TRUE(ParserStateStack().empty());
}
}
