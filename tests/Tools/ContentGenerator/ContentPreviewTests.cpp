/*
 * Runs the generator's preview from end to end: the tool writes a bundle, the player draws it for
 * a few frames and saves a screenshot, and the test counts pixels of known colours in that
 * picture. Each step is asserted before the next, since a later one has nothing to work on if an
 * earlier one failed.
 */
#include <gtest/gtest.h>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// Pixels of the picture within a few steps of the colour.
int CountNear(const RgbImage& image, int r, int g, int b)
{
    int count = 0;
    // Three bytes make a pixel. A channel may differ by at most 11, so a target of 255 takes 244
    // to 255.
    for (size_t at = 0; at + 2 < image.pixels.size(); at += 3)
        count += std::abs(image.pixels[at] - r) < 12 && std::abs(image.pixels[at + 1] - g) < 12 && std::abs(image.pixels[at + 2] - b) < 12;
    return count;
}
}

TEST(ContentPreviewTest, ThePreviewBundleShowsTheAtlasesWithTheirFramesMarked)
{
    TemporaryFolder bundle;
    const ProcessResult written = RunCommand("'" + (ToolsFolder() / "quorl-contentgen").string() + "' --preview '" + bundle.Path() + "'");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    TemporaryFolder home;
    const ProcessResult run = RunPlayer("--bundle '" + bundle.Path() + "' --frames 5 --print-scenes --screenshot 4:atlas.png", home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene loaded: atlasPreview"), std::string::npos) << run.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/atlas.png");
    // The counts below depend on the picture's size: 2000 of its 614400 pixels are about a third
    // of a percent.
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 640);
    // The frames' yellow marks and the art's dark outlines both show.
    EXPECT_GT(CountNear(shot, 255, 235, 51), 2000);
    EXPECT_GT(CountNear(shot, 22, 26, 44), 2000);
}
