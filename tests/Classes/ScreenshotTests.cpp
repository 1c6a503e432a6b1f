#include <gtest/gtest.h>

#include <png.h>

#include <string>

#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
// A super-size factor of 2 renders the frame four times with the cameras shifted by half a pixel
// and interleaves the tiles into an image twice as large each way; every camera and texture is
// back to normal afterwards.
TEST(ScreenshotTest, ASuperSizedScreenshotIsTwiceTheScreenEachWay)
{
    std::string path;
    png_uint_32 width = 0, height = 0;
    DemoPlayerRun run;
    run.frames = 4;
    run.onFrame = [&](int frame) {
        if (frame == 2)
        {
            RequestScreenshot("big.png", 20); // clamped to 16 ...
            RequestScreenshot("big.png", 2);  // ... and replaced by the later request
            path = GetPendingScreenshotPath();
        }
    };
    run.onQuit = [&] {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()))
        {
            width = image.width;
            height = image.height;
            png_image_free(&image);
        }
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_NE(path.find("/Documents/big.png"), std::string::npos) << path;
    EXPECT_EQ(width, 1920u);
    EXPECT_EQ(height, 1280u);
    EXPECT_FALSE(IsScreenshotPending());
}
}
