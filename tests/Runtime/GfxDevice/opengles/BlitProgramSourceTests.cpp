#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/BlitProgram.h"
#include "Runtime/GfxDevice/opengles/GlContextLevel.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
// Runs glslangValidator once on all the files; its output when it refuses one, else empty.
std::string ValidatorComplaints(const std::vector<std::string>& paths)
{
    std::string command = "glslangValidator";
    for (const std::string& path : paths)
        command += " " + path;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "glslangValidator could not be started";
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    return status == 0 ? "" : output + " (exit status " + std::to_string(status) + ")";
}
} // namespace

TEST(BlitProgramSource, VersionLinesAndPreamblesPerLevel)
{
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
    std::vector<std::string> paths;
    auto write = [&](const std::string& name, const std::string& source) {
        paths.push_back(folder.Path() + "/" + name);
        std::ofstream(paths.back()) << source;
    };
    for (GlContextLevel level : {kGlContextLevelES20, kGlContextLevelES30, kGlContextLevelGL45})
    {
        const std::string tag = std::to_string(level);
        write("blit" + tag + ".vert", BlitVertexShaderSource(level));
        for (bool sRGB : {false, true})
            for (BlitOutputVariant variant : {kBlitOutputOpaque, kBlitOutputWithAlpha})
                write("blit" + tag + (sRGB ? "s" : "l") + std::to_string(variant) + ".frag",
                      BlitFragmentShaderSource(level, variant, sRGB));
    }
    EXPECT_EQ(ValidatorComplaints(paths), "");
}
