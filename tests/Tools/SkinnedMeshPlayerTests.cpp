#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// Pixels of the demo's teal material in the columns [x0, x1) of the rows [y0, y1).
int CountTealPixels(const RgbImage& image, int x0, int x1, int y0, int y1)
{
    return CountPixels(image, x0, x1, y0, y1, [](const uint8_t* pixel) { return pixel[0] < 40 && pixel[1] > 120 && pixel[2] > 120; });
}
}

// The demo's skinned strip has its second bone turned 45 degrees: the frame shows its lower
// segment upright, its upper segment leaning to the left, and nothing where an unskinned strip
// would go on upwards.
TEST(SkinnedMeshPlayerTest, TheDemoStripIsDrawnBentByItsBones)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frames 4 --screenshot 3:skinned.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/skinned.png");
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 640);
    EXPECT_GT(CountTealPixels(shot, 407, 427, 288, 333), 300) << "lower segment";
    EXPECT_GT(CountTealPixels(shot, 362, 392, 218, 238), 100) << "leaning upper segment";
    EXPECT_EQ(CountTealPixels(shot, 410, 432, 188, 238), 0) << "no straight upper segment";
}
