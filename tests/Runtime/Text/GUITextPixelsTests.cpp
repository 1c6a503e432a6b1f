/*
 * Renders a scene with one camera and one label, then judges the text only by the pixels that come
 * out. TextScene writes the scene as JSON for a given anchor and alignment, each test stores it as
 * level0 and renders a frame, and FindInk reduces that frame to a bounding box and colour counts.
 * The expectations compare the box with the middle of the frame, so the requested size and the
 * label's position in the scene have to stay in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A GUIText drawn by the player through a camera's GUI layer, with the built-in font.
namespace guitextpixels
{
using namespace pixelscenes;

// The size requested for the frame, passed on as "200x60". The tests take (100, 30) as its centre.
constexpr int kWidth = 200, kHeight = 60;

// A camera clearing to black with a GUI layer, and a text at the viewport's centre.
std::string TextScene(int anchor, int alignment)
{
    // The objects refer to each other by pathID, so an object and each Reference to it must change
    // together. In m_Component, "first" goes with the class of the object that "second" refers to:
    // 4 with the Transforms, 20 with the Camera, 92 with the GUILayer and 132 with the GUIText.
    // The rgba value 4294967295 is 0xFFFFFFFF, full in all four channels, which makes the text
    // outside the colour tag white.
    return R"({"objects": [
        {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}, {"first": 92, "second": )" + Reference(4) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1}, "orthographic": true, "orthographic size": 1,
            "near clip plane": 0.3, "far clip plane": 1000}},
        {"pathID": 4, "class": "GUILayer", "fields": {"m_GameObject": )" + Reference(1) + R"(, "m_Enabled": 1}},
        {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Label", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(21) + R"(}, {"first": 132, "second": )" + Reference(22) + R"(}]}},
        {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_LocalPosition": {"x": 0.5, "y": 0.5, "z": 0}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 22, "class": "GUIText", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_Enabled": 1, "m_Text": "Hello <color=#f00>World</color>", "m_Anchor": )" + std::to_string(anchor) +
           R"(, "m_Alignment": )" + std::to_string(alignment) + R"(, "m_LineSpacing": 1, "m_TabSize": 4, "m_PixelCorrect": true, "m_RichText": true,
            "m_Color": {"rgba": 4294967295}}}]})";
}

// The box of the lit pixels, and where the red and the white ones lie.
struct Ink
{
    // The box starts inside out, so the first lit pixel sets both of its ends. If nothing is lit
    // it stays at left 200, right -1.
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    int reds = 0, whites = 0;
    int leftmostRed = kWidth, rightmostWhite = -1;
};

Ink FindInk(const Frame& frame)
{
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const Rgb pixel = frame.At(x, y);
            // Red needs a strong red channel with green and blue nearly dark, while white is told
            // by green alone. So (255, 0, 0) is red, (200, 200, 200) is white, and a dim edge
            // pixel such as (50, 0, 0) is skipped as background.
            const bool red = pixel[0] > 64 && pixel[1] < 32 && pixel[2] < 32;
            const bool white = pixel[1] > 64;
            if (!red && !white)
                continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.bottom = std::min(ink.bottom, y), ink.top = std::max(ink.top, y);
            if (red)
                ++ink.reds, ink.leftmostRed = std::min(ink.leftmostRed, x);
            else
                ++ink.whites, ink.rightmostWhite = std::max(ink.rightmostWhite, x);
        }
    return ink;
}

using GUITextPixelsTest = PixelSceneTest;

TEST_F(GUITextPixelsTest, ACentredTextIsCentredOnItsPositionAndOnlyTheTaggedWordIsRed)
{
    Replace("level0", TextScene(4, 1));
    const Frame frame = RenderOneFrame(std::to_string(kWidth) + "x" + std::to_string(kHeight));
    // FindInk starts its box from kWidth and kHeight, and the centre is derived from them too, so
    // a frame of another width would make the checks below meaningless.
    ASSERT_EQ(frame.width, kWidth);
    const Ink ink = FindInk(frame);
    // Ink has to be proved first: the box of an empty frame has its middle at (200 - 1) / 2 =
    // 99.5, which would pass the centring check below.
    ASSERT_GT(ink.whites, 0);
    ASSERT_GT(ink.reds, 0);
    // The glyphs' side bearings leave a pixel or two between the text box and its ink.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kWidth / 2.0, 2.5) << ink.left << ".." << ink.right;
    // The vertical tolerance is wider because "Hello World" has no descenders, so its ink need not
    // lie in the middle of the line's height.
    EXPECT_NEAR((ink.bottom + ink.top) / 2.0, kHeight / 2.0, 6.0) << ink.bottom << ".." << ink.top;
    EXPECT_LT(ink.rightmostWhite, ink.leftmostRed) << "\"Hello \" is white, \"World\" red";
    EXPECT_GT(ink.right - ink.left, 60) << "the text is drawn at the font's own size";
}

TEST_F(GUITextPixelsTest, TheAnchorNamesTheCornerAtThePosition)
{
    struct Case
    {
        int anchor;
        bool rightOfCentre, belowCentre;
    };
    // With anchor 0 the text extends to the right of and below its position, with anchor 8 to the
    // left and above. These opposite corners cover both directions on both axes.
    for (const Case& c : {Case{0, true, true}, Case{8, false, false}})
    {
        Replace("level0", TextScene(c.anchor, 0));
        const Ink ink = FindInk(RenderOneFrame(std::to_string(kWidth) + "x" + std::to_string(kHeight)));
        // Without this an empty frame would pass for anchor 0, as left would be 200 and top -1.
        ASSERT_GT(ink.whites, 0) << c.anchor;
        if (c.rightOfCentre)
            EXPECT_GE(ink.left, kWidth / 2) << c.anchor;
        else
            EXPECT_LE(ink.right, kWidth / 2) << c.anchor;
        // Rows count upwards in the frame, so text below the centre has its highest lit row at 30
        // or less.
        if (c.belowCentre)
            EXPECT_LE(ink.top, kHeight / 2) << c.anchor;
        else
            EXPECT_GE(ink.bottom, kHeight / 2) << c.anchor;
    }
}
}
