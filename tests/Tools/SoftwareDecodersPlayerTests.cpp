#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tools/GalleryRun.h"

// The Textures scene's ETC1 and ASTC quads on a device that lacks the format: the engine decodes
// their blocks on the processor and uploads RGBA, which must show the texels the driver's own
// decode shows. The Metal-shaped device takes no ETC1; the OpenGL ES driver is told to offer no
// ASTC (Mesa's extension override).
namespace
{
struct DecoderCase
{
    const char* description;
    const char* overriddenExtensions;  // null: the driver keeps its extensions
    const char* switches;
    const char* warning;
};

const DecoderCase kCases[] = {
    {"ETC1 on the Metal-shaped device", nullptr, "-force-metal", "WARNING: ETC texture format is not supported, decompressing texture"},
    {"ASTC on OpenGL ES without the extension", "-GL_KHR_texture_compression_astc_ldr", "",
     "WARNING: ASTC texture format is not supported, decompressing texture"},
};

GalleryShots RunTextures(const char* switches)
{
    return RunGalleryScene("textures", 5, 30, 31, switches);
}

TEST(SoftwareDecodersPlayerTest, BlocksDecodedOnTheProcessorShowTheDriversTexels)
{
    const GalleryShots driver = RunTextures("");
    ASSERT_EQ(driver.run.exitCode, 0) << driver.run.output;
    for (const DecoderCase& decoder : kCases)
    {
        GalleryShots decoded;
        {
            const ScopedEnvironmentVariable extensions("MESA_EXTENSION_OVERRIDE", decoder.overriddenExtensions);
            decoded = RunTextures(decoder.switches);
        }
        ASSERT_EQ(decoded.run.exitCode, 0) << decoder.description << "\n" << decoded.run.output;
        EXPECT_EQ(driver.run.output.find(decoder.warning), std::string::npos) << decoder.description;
        EXPECT_NE(decoded.run.output.find(decoder.warning), std::string::npos) << decoder.description << "\n" << decoded.run.output;
        EXPECT_EQ(ErrorLines(decoded.run.output), std::vector<std::string>()) << decoder.description;
        ASSERT_EQ(decoded.late.width, driver.late.width) << decoder.description;
        const FrameDifference difference = CompareFrames(driver.late, decoded.late);
        EXPECT_LE(difference.largest, 2) << decoder.description << ": " << difference.pixels << " pixels differ";
    }
}
}
