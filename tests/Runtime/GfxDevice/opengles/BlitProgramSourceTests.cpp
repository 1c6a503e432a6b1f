/*
 * Checks the GLSL text that the blit program is built from: first the opening lines and the output
 * statement at chosen levels, then every combination of level, output variant and colour
 * conversion through the validator.
 */
#include <gtest/gtest.h>

#include <string>

#include "GlslValidator.h"
#include "Runtime/GfxDevice/opengles/BlitProgram.h"
#include "Runtime/GfxDevice/opengles/GlContextLevel.h"
#include "TestSupport/TemporaryHome.h"

TEST(BlitProgramSource, VersionLinesAndPreamblesPerLevel)
{
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(BlitVertexShaderSource(kGlContextLevelES20).rfind("\n#define ATTRIBUTE_IN attribute\n", 0), 0u);
    EXPECT_EQ(BlitVertexShaderSource(kGlContextLevelES30).rfind("#version 300 es\n#define ATTRIBUTE_IN in\n", 0), 0u);
    EXPECT_EQ(BlitFragmentShaderSource(kGlContextLevelGL45, kBlitOutputOpaque, false).rfind("#version 150\n", 0), 0u);
    EXPECT_NE(BlitFragmentShaderSource(kGlContextLevelES30, kBlitOutputOpaque, false).find("FRAG_COLOR = vec4(c.rgb, 1.0);"),
              std::string::npos);
    EXPECT_NE(BlitFragmentShaderSource(kGlContextLevelES30, kBlitOutputWithAlpha, true).find("vec4(LinearToSRGB(c.rgb), c.a)"),
              std::string::npos);
}

// Every text the blit program can compile passes the reference compiler (ES 100 without a version
// line, "300 es", "150").
TEST(BlitProgramSource, EveryVariantPassesTheReferenceCompiler)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    glsltest::ShaderFiles files(folder.Path());
    for (GlContextLevel level : {kGlContextLevelES20, kGlContextLevelES30, kGlContextLevelGL45})
    {
        const std::string tag = std::to_string(level);
        // The level's number in the name keeps the levels' files apart. Each level adds one vertex
        // and four fragment texts, 15 files in all.
        files.Add("blit" + tag + ".vert", BlitVertexShaderSource(level));
        for (bool sRGB : {false, true})
            for (BlitOutputVariant variant : {kBlitOutputOpaque, kBlitOutputWithAlpha})
                files.Add("blit" + tag + (sRGB ? "s" : "l") + std::to_string(variant) + ".frag",
                          BlitFragmentShaderSource(level, variant, sRGB));
    }
    // Comparing with an empty string, rather than testing a flag, prints the compiler's messages
    // when a text fails.
    EXPECT_EQ(files.Complaints(), "");
}
