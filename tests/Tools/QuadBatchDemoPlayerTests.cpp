#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
struct QuadSpot
{
    // Where the quad's centre falls, as a fraction of the shot's width and height from the top left.
    double x, y;
    int r, g, b;
    const char* name;
};

const uint8_t* PixelAt(const RgbImage& shot, double x, double y)
{
    const int column = static_cast<int>(x * shot.width), row = static_cast<int>(y * shot.height);
    return &shot.pixels[(static_cast<size_t>(row) * shot.width + column) * 3];
}

bool Near(const uint8_t* pixel, int r, int g, int b)
{
    constexpr int kTolerance = 24;
    return std::abs(pixel[0] - r) <= kTolerance && std::abs(pixel[1] - g) <= kTolerance && std::abs(pixel[2] - b) <= kTolerance;
}

// The demo's quad batch: four coloured quads in the lower half of the main camera's view, 1.3
// units either side of its axis and 0.3 and 1.05 units below it, at 4 units' distance, and a
// magenta fifth between them, hidden.
TEST(QuadBatchDemoPlayerTest, FourQuadsAreDrawnAndTheHiddenOneIsNot)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frame-time 0.016666667 --frames 3 --screenshot 2:quads.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("QuadBatchDemo: 5 quads of a 256 x 256 atlas, quad 0 hidden, material loaded"), std::string::npos) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/quads.png");
    ASSERT_GT(shot.width, 0);
    // Perspective of 60 degrees: 4 units away the view is 4.62 units high.
    const double halfHeight = 4.0 * 0.57735, aspect = static_cast<double>(shot.width) / shot.height;
    auto spot = [&](double x, double y) { return std::pair {0.5 + x / (2 * halfHeight * aspect), 0.5 - y / (2 * halfHeight)}; };
    const QuadSpot quads[] = {
        {spot(-1.3, -0.3).first, spot(-1.3, -0.3).second, 255, 0, 0, "red"},
        {spot(1.3, -0.3).first, spot(1.3, -0.3).second, 0, 255, 0, "green"},
        {spot(-1.3, -1.05).first, spot(-1.3, -1.05).second, 0, 0, 255, "blue"},
        {spot(1.3, -1.05).first, spot(1.3, -1.05).second, 255, 235, 4, "yellow"},
    };
    for (const QuadSpot& quad : quads)
    {
        const uint8_t* pixel = PixelAt(shot, quad.x, quad.y);
        EXPECT_TRUE(Near(pixel, quad.r, quad.g, quad.b)) << quad.name << " quad reads " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
    const uint8_t* hidden = PixelAt(shot, spot(0.0, -0.8).first, spot(0.0, -0.8).second);
    EXPECT_FALSE(Near(hidden, 255, 0, 255)) << "the hidden quad is drawn";
}
}
