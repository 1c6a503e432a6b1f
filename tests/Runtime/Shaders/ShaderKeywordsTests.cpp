/*
 * Checks the global table that gives each shader keyword an index, and the 128-bit set that stores
 * one bit per index in two 64-bit words. Parsing a text looks up each name, creating it when new,
 * and sets its bit. The table is made anew for each test, so the counts and indices expected here
 * start from the 28 built-in keywords.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"

namespace
{
class ShaderKeywordsTest : public ::testing::Test
{
protected:
    // The once-only logger's message set is made by the engine's init callbacks.
    static void SetUpTestSuite() { RunInitCallbacks(); }
    void SetUp() override { ShaderKeywordMap::Create(); }
    void TearDown() override { ShaderKeywordMap::Destroy(); }

    static ShaderKeywordSet Parse(const char* text)
    {
        ShaderKeywordSet set;
        // Both words start with all bits set, so a parse that failed to clear one of them would
        // show in the result, even for an empty text.
        set.words[0] = set.words[1] = ~uint64_t(0);
        set.ParseFromString(EngineString(text));
        return set;
    }
};

TEST_F(ShaderKeywordsTest, BuiltinKeywordsHoldTheFirstIndices)
{
    EXPECT_EQ(28, ShaderKeywordMap::GetCount());
    EXPECT_EQ(0, ShaderKeywordMap::GetOrCreate("SPOT"));
    EXPECT_EQ(17, ShaderKeywordMap::GetOrCreate("FOG_LINEAR"));
    EXPECT_EQ(22, ShaderKeywordMap::GetOrCreate("SOFTPARTICLES_ON"));
    EXPECT_EQ(27, ShaderKeywordMap::GetOrCreate("ETC1_EXTERNAL_ALPHA"));
    EXPECT_EQ(28, ShaderKeywordMap::GetCount());
}

TEST_F(ShaderKeywordsTest, ParsingSplitsAtSpacesOnly)
{
    EXPECT_TRUE(Parse("").IsEmpty());
    EXPECT_EQ(28, ShaderKeywordMap::GetCount());

    // Leading, trailing and doubled spaces make no empty names. The bits are 17 for FOG_LINEAR and
    // 6 for SHADOWS_SCREEN.
    ShaderKeywordSet spaced = Parse("  FOG_LINEAR  SHADOWS_SCREEN ");
    EXPECT_EQ((uint64_t(1) << 17) | (uint64_t(1) << 6), spaced.words[0]);
    EXPECT_EQ(0u, spaced.words[1]);
    EXPECT_EQ(28, ShaderKeywordMap::GetCount());

    ShaderKeywordSet twice = Parse("SPOT SPOT");
    EXPECT_EQ(1u, twice.words[0]);

    // A tab does not separate names, so the whole text becomes one new keyword with the next free
    // index, 28.
    ShaderKeywordSet tabbed = Parse("FOG_LINEAR\tFOO");
    EXPECT_EQ(29, ShaderKeywordMap::GetCount());
    EXPECT_EQ(uint64_t(1) << 28, tabbed.words[0]);
    EXPECT_EQ(28, ShaderKeywordMap::GetOrCreate("FOG_LINEAR\tFOO"));
}

TEST_F(ShaderKeywordsTest, CaseMattersAndHighIndicesLandInTheSecondWord)
{
    int32_t lower = ShaderKeywordMap::GetOrCreate("spot");
    EXPECT_EQ(28, lower);
    for (int i = 29; i < 70; ++i)
        EXPECT_EQ(i, ShaderKeywordMap::GetOrCreate(("K" + std::to_string(i)).c_str()));
    ShaderKeywordSet set = Parse("K69 spot");
    EXPECT_EQ(uint64_t(1) << 28, set.words[0]);
    // K69 has index 69, which is bit 69 - 64 = 5 of the second word.
    EXPECT_EQ(uint64_t(1) << 5, set.words[1]);
}

TEST_F(ShaderKeywordsTest, LongTextsParseThroughAHeapScratch)
{
    // The only name stands after 3000 spaces, so it is found only if the whole text is read.
    // DIRECTIONAL has index 1, hence the value 2.
    std::string text(3000, ' ');
    text += "DIRECTIONAL";
    EXPECT_EQ(2u, Parse(text.c_str()).words[0]);
}

TEST_F(ShaderKeywordsTest, The129thNameReturns127AndLogsOnceListingAllNames)
{
    std::vector<std::string> names = { "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE",
        "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
        "SHADOWS_SINGLE_CASCADE", "LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_COMBINED", "DIRLIGHTMAP_SEPARATE",
        "DYNAMICLIGHTMAP_OFF", "DYNAMICLIGHTMAP_ON", "FOG_LINEAR", "FOG_EXP", "FOG_EXP2", "_EMISSION",
        "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "QUORL_HDR_ON", "LOD_FADE_PERCENTAGE", "LOD_FADE_CROSSFADE",
        "INSTANCING_ON", "ETC1_EXTERNAL_ALPHA" };
    // The 28 built-in names and these 100 fill the table exactly, with X127 at the last index,
    // 127.
    for (int i = 28; i < 128; ++i)
    {
        names.push_back("X" + std::to_string(i));
        ShaderKeywordMap::GetOrCreate(names.back().c_str());
    }
    // The message lists the names in byte order, not index order: X100 comes before X28, and
    // _EMISSION after the names in capitals.
    std::sort(names.begin(), names.end());
    std::string expected = "Maximum number (128) of shader keywords exceeded, keyword OVERFLOW will be ignored.\n"
                           "You will have to delete some shaders or make them use less keywords.\n"
                           "Keywords used in project now:";
    for (const std::string& name : names)
        expected += " " + name;

    frametest::LogCapture log;
    // The refused name shares index 127 with X127, so the returned value alone does not tell that
    // the table was full. The count stays at 128, and the second request logs nothing more.
    EXPECT_EQ(127, ShaderKeywordMap::GetOrCreate("OVERFLOW"));
    EXPECT_EQ(127, ShaderKeywordMap::GetOrCreate("OVERFLOW"));
    EXPECT_EQ(128, ShaderKeywordMap::GetCount());
    ASSERT_EQ(1u, frametest::LogCapture::Messages().size());
    EXPECT_EQ(expected, frametest::LogCapture::Messages()[0]);
}
}
