/*
 * Checks how GLSL text is cut into stages by its #ifdef blocks, and where lines are inserted after
 * the header. The first tests compare exact strings, so every kept or dropped newline counts. The
 * last one has no expected text: it passes many damaged shaders to the shared fuzz body, which
 * aborts on a broken rule.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "GlslStageSplitterFuzzInput.h"
#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"

TEST(GlslStageSplitter, StagesAreTheCommonTextFollowedByTheirOwnBlock)
{
    // The blank line after the common text is the newline that followed the marker, which belongs
    // to the block. The nested #endif stays in the body; the outer one closes it, and the stage's
    // trailing newline is trimmed.
    const GlslStageSources sources = SplitGlslStages(
        "uniform vec4 c;\n#ifdef VERTEX\nvoid v() {}\n#if A\nint nested;\n#endif\n#endif\n"
        "#ifdef FRAGMENT\nvoid f() {}\n#endif\n#ifdef GEOMETRY\n\n#endif\n");
    EXPECT_EQ(sources.stages[kGlslSlotVertex], "uniform vec4 c;\n\nvoid v() {}\n#if A\nint nested;\n#endif");
    EXPECT_EQ(sources.stages[kGlslSlotFragment], "uniform vec4 c;\n\nvoid f() {}");
    EXPECT_EQ(sources.stages[kGlslSlotGeometry], "") << "a block of 2 characters or fewer is no stage";
    EXPECT_EQ(sources.stages[kGlslSlotHull], "");
}

TEST(GlslStageSplitter, MarkerMustBeFollowedByWhitespace)
{
    const GlslBlockExtraction extraction = ExtractGlslBlocks("VERTEX", "#ifdef VERTEXCOLOR\nx\n#endif\n#ifdef VERTEX\ty\n#endif\n");
    EXPECT_EQ(extraction.bodies, "\ty\n");
    EXPECT_EQ(extraction.remainder, "#ifdef VERTEXCOLOR\nx\n#endif\n");
}

TEST(GlslStageSplitter, MissingEndifEndsTheSearchWithWhatWasFound)
{
    // The second block's only #endif closes its nested #if, so the block never ends and stays in
    // the remainder with its marker.
    const GlslBlockExtraction extraction = ExtractGlslBlocks("VERTEX", "#ifdef VERTEX a\n#endif\n#ifdef VERTEX b\n#if X\n#endif\n");
    EXPECT_EQ(extraction.bodies, " a\n");
    EXPECT_EQ(extraction.remainder, "#ifdef VERTEX b\n#if X\n#endif\n");
}

TEST(GlslStageSplitter, InsertionsGoAfterTheVersionAndExtensionHeader)
{
    struct Case
    {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        { "#version 300 es\n#extension GL_OES_x : enable\nvoid main(){}",
          "#version 300 es\n#extension GL_OES_x : enable\nP;\nvoid main(){}" },
        { "  \n#version 100\r\nvoid main(){}", "  \n#version 100\r\nP;\nvoid main(){}" },
        { "void main(){}", "P;\nvoid main(){}" },
        { "#version 310 es", "#version 310 es\nP;\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertAfterGlslHeader(c.source, "P;\n"), c.expected) << c.source;
}

// The fuzz target's body over the seed, its every prefix and seeded random mutations.
TEST(GlslStageSplitterMutation, SurvivesTruncatedAndMutatedTexts)
{
    const std::vector<uint8_t> seed = glsltest::MakeGlslStageSplitterFuzzSeed();
    for (size_t length = 0; length <= seed.size(); ++length)
        glsltest::RunGlslStageSplitterFuzzInput(seed.data(), length);
    const char* tokens[] = { "#ifdef VERTEX ", "#if ", "#endif", "#ifdef FRAGMENT\n", "#ifdef HULL\n", "#version 1\n", "\n" };
    // With a fixed seed, std::mt19937 yields the same sequence on every run, so a failing round
    // can be repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 5000; ++round)
    {
        std::vector<uint8_t> input = seed;
        const int mutations = 1 + int(random() % 4);
        for (int i = 0; i < mutations; ++i)
        {
            // The position may equal the size, which lets a token be appended; overwriting needs
            // an existing byte, so that case falls through to the insertion.
            const size_t at = random() % (input.size() + 1);
            if (random() % 2 == 0 && at < input.size())
                input[at] = uint8_t(random());
            else
            {
                const char* token = tokens[random() % std::size(tokens)];
                input.insert(input.begin() + ptrdiff_t(at), token, token + std::strlen(token));
            }
        }
        // About one input in eight is cut to a length from 0 up to its full size, after its
        // mutations.
        if (random() % 8 == 0)
            input.resize(random() % (input.size() + 1));
        glsltest::RunGlslStageSplitterFuzzInput(input.data(), input.size());
    }
}
