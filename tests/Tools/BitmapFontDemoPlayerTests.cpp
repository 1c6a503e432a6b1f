#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// A rectangle in screenshot pixels from the top-left corner; right and bottom are exclusive.
struct Box
{
    double left, top, right, bottom;
};

constexpr char kBoxLine[] = "BitmapFontDemo: glyph box ";

std::vector<Box> LoggedGlyphBoxes(const std::string& output)
{
    std::vector<Box> boxes;
    for (size_t at = output.find(kBoxLine); at != std::string::npos; at = output.find(kBoxLine, at + 1))
    {
        std::istringstream numbers(output.substr(at + sizeof(kBoxLine) - 1, output.find('\n', at) - at));
        Box box {};
        numbers >> box.left >> box.top >> box.right >> box.bottom;
        boxes.push_back(box);
    }
    return boxes;
}

// Glyph boxes that touch or overlap form one word, drawn as one run of ink.
std::vector<Box> Words(std::vector<Box> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    std::vector<Box> words;
    for (const Box& glyph : glyphs)
    {
        if (words.empty() || glyph.left > words.back().right + 1.0)
            words.push_back(glyph);
        Box& word = words.back();
        word = Box {std::min(word.left, glyph.left), std::min(word.top, glyph.top), std::max(word.right, glyph.right), std::max(word.bottom, glyph.bottom)};
    }
    return words;
}

// The band's clear colour is mid grey; glyphs are yellow over a dark outline.
bool IsInk(const uint8_t* pixel)
{
    constexpr int kBackground = 128, kThreshold = 40;
    return std::abs(pixel[0] - kBackground) > kThreshold || std::abs(pixel[1] - kBackground) > kThreshold || std::abs(pixel[2] - kBackground) > kThreshold;
}

bool IsTextColour(const uint8_t* pixel) { return pixel[0] > 200 && pixel[1] > 170 && pixel[2] < 90; }

bool IsCaptionColour(const uint8_t* pixel) { return pixel[0] < 110 && pixel[1] > 180 && pixel[2] > 200; }

// The smallest box around the ink inside the window.
Box InkBox(const RgbImage& shot, int x0, int y0, int x1, int y1)
{
    Box ink {1e9, 1e9, -1e9, -1e9};
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            if (IsInk(&shot.pixels[(size_t(y) * shot.width + x) * 3]))
                ink = Box {std::min<double>(ink.left, x), std::min<double>(ink.top, y), std::max<double>(ink.right, x + 1), std::max<double>(ink.bottom, y + 1)};
    return ink;
}

// The demo lays out "Quorl 123 é" centred with the game's panel font on its text camera's band
// and logs each glyph quad's screen box: the ink in the screenshot stands where the layout put
// the glyphs, within a pixel, and every glyph shows the text colour; the circular caption shows
// its own colour to the right of the title.
TEST(BitmapFontDemoPlayerTest, TheGlyphsAreDrawnWhereTheLayoutPutThem)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frame-time 0.016666667 --frames 3 --screenshot 2:text.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<Box> glyphs = LoggedGlyphBoxes(result.output);
    ASSERT_EQ(glyphs.size(), 9u) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/text.png");
    ASSERT_GT(shot.width, 0);
    for (const Box& glyph : glyphs)
    {
        const int inColour = CountPixels(shot, int(glyph.left), int(std::ceil(glyph.right)), int(glyph.top), int(std::ceil(glyph.bottom)), IsTextColour);
        EXPECT_GT(inColour, 10) << "glyph at " << glyph.left << ", " << glyph.top;
    }
    const std::vector<Box> words = Words(glyphs);
    ASSERT_EQ(words.size(), 3u);
    constexpr int kMargin = 4;
    for (const Box& word : words)
    {
        SCOPED_TRACE("word at " + std::to_string(word.left) + ", " + std::to_string(word.top));
        // The layout stands on whole pixels; the projection leaves a little float noise.
        const Box ink = InkBox(shot, int(word.left) - kMargin, int(word.top) - kMargin, int(word.right) + kMargin, int(word.bottom) + kMargin);
        EXPECT_NEAR(ink.left, std::round(word.left), 1.0);
        EXPECT_NEAR(ink.right, std::round(word.right), 1.0);
        EXPECT_NEAR(ink.top, std::round(word.top), 1.0);
        EXPECT_NEAR(ink.bottom, std::round(word.bottom), 1.0);
    }
    const Box& last = words.back();
    EXPECT_GT(CountPixels(shot, int(last.right) + kMargin, shot.width, int(last.top) - 40, std::min(int(last.bottom) + 40, shot.height), IsCaptionColour), 100);
}
}
