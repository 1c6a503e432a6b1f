/*
 * Draws GUI styles through a real OpenGL ES device and checks the resulting pixels. The fixture
 * installs the device, makes a render texture active, clears it to black and sets a repaint event.
 * A test then draws, calls ReadPixels once to copy the target into m_Pixels, and examines it with
 * At, Lit and CountLit in GUI coordinates. Positions that depend on the font are not fixed numbers
 * but come from GetCursorPixelPosition and GetLineHeight. Teardown releases the graphics objects
 * before the device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "IMGUITestSupport.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "../GfxDevice/opengles/MesaGfxDevice.h"

namespace
{
constexpr int kWidth = 200, kHeight = 100;

// GUI drawn by the OpenGL ES device on headless Mesa into a 200 x 100 render texture on black.
class GUIStyleOnMesa : public imguitest::GUIResourcesTest
{
protected:
    void SetUp() override
    {
        GUIResourcesTest::SetUp();
        // Saved before the device is constructed and put back at the very end of TearDown, so that
        // the tests that follow see the earlier capabilities.
        m_SavedCaps = GetDeviceCapabilities();
        m_Device.emplace();
        // The skip leaves SetUp at once, yet TearDown still runs. That is why TearDown looks at
        // ready before it touches the target or the built-in textures.
        if (!m_Device->ready)
            GTEST_SKIP() << "no headless OpenGL ES context";
        // Replaces the device that draws nothing, which the base SetUp installed.
        SetMainGfxDevice(m_Device->device);
        BuiltinTextures::Initialize();
        m_Target = Make<RenderTexture>();
        m_Target->SetWidth(kWidth);
        m_Target->SetHeight(kHeight);
        ASSERT_TRUE(m_Target->Create());
        ASSERT_TRUE(RenderTexture::SetActive(m_Target));
        (*m_Device)->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        // The mouse is far outside the target, so it hovers over nothing that is drawn.
        SetEvent(imguitest::MakeEvent(kNativeEventRepaint, Vector2f(-100.0f, -100.0f)));
    }
    void TearDown() override
    {
        if (m_Device && m_Device->ready)
        {
            // The target must stop being the active one before it is destroyed, and all of this
            // needs the device to be alive.
            RenderTexture::SetActive(nullptr);
            Object::DestroyAndFree(m_Target);
            BuiltinTextures::Destroy();
            m_Others.clear();
        }
        // The base teardown still destroys the loaded built-in resources and the text module, so
        // the device is reset only after it.
        GUIResourcesTest::TearDown();
        SetMainGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // 16 x 16, a 4-texel red border round a green centre.
    InstanceID FramedBackground()
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(16, 16, kTexFormatRGBA32, 0, 1, 1));
        PixelImageView image;
        EXPECT_TRUE(texture.GetImageView(image, 0, 0));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // Texels 4 to 11 in both directions are green, which leaves an 8 x 8 centre inside
                // the red frame.
                const bool border = x < 4 || x >= 12 || y < 4 || y >= 12;
                uint8_t* texel = image.Row(y) + x * 4;
                texel[0] = border ? 255 : 0;
                texel[1] = border ? 0 : 255;
                texel[2] = 0;
                texel[3] = 255;
            }
        // Point filtering keeps red and green from blending at the seams when the centre is
        // stretched. The tight colour limits in the test rely on that.
        texture.SetFilterMode(0);
        texture.UploadTexture(false);
        return texture.GetInstanceID();
    }

    InstanceID SolidImage(int width, int height, ColorRGBA32 colour)
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1));
        PixelImageView image;
        EXPECT_TRUE(texture.GetImageView(image, 0, 0));
        // The colour is copied as four bytes per texel, so the order of its channels in memory has
        // to match RGBA32.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(image.Row(y) + x * 4, &colour, 4);
        texture.SetFilterMode(0);
        texture.UploadTexture(false);
        return texture.GetInstanceID();
    }

    void ReadPixels()
    {
        // Must run after the last draw, since later drawing does not reach m_Pixels. A failed
        // ASSERT in here ends only this helper and not the test that called it.
        m_Pixels.assign(size_t(kWidth) * kHeight * 4, 0);
        PixelImageView image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, m_Pixels.data());
        ASSERT_TRUE((*m_Device)->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
    }
    // The pixel at GUI coordinates (y down).
    const uint8_t* At(int x, int y) const { return &m_Pixels[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4]; }
    // The target starts black, so any channel above 64 means something was drawn. Fainter edge
    // pixels of a glyph do not count, and neither does alpha, which the clear sets to full.
    bool Lit(int x, int y) const { return At(x, y)[0] > 64 || At(x, y)[1] > 64 || At(x, y)[2] > 64; }

    // Lit pixels in the columns [x0, x1) of the rows [y0, y1).
    int CountLit(int x0, int x1, int y0, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Lit(x, y);
        return count;
    }

    void PushClip(const Rectf& rect)
    {
        Vector2f scroll;
        // There is no matching pop, because the GUI states are made anew for each test.
        GUIClipPush(State(), rect, scroll, Vector2f(), false);
    }

    std::optional<MesaGfxDevice> m_Device;
    DeviceCapabilities m_SavedCaps;
    RenderTexture* m_Target = nullptr;
    std::vector<uint8_t> m_Pixels;
};

GUIStyle WhiteTextStyle()
{
    GUIStyle style;
    style.normal.textColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // Five units on each side: a label at {10, 60, 80, 30} has its text area from x = 15 to 85 and
    // from y = 65 to 85.
    style.padding = RectOffsetRecord{5, 5, 5, 5};
    return style;
}
}

TEST_F(GUIStyleOnMesa, ANineSlicedBackgroundKeepsItsCornersAndIsCutAtTheClip)
{
    PushClip(Rectf{0.0f, 0.0f, 100.0f, 100.0f});
    GUIStyle style;
    style.normal.background = FramedBackground();
    style.border = RectOffsetRecord{4, 4, 4, 4};
    // The rectangle spans x = 10 to 130 and y = 10 to 50, so its right end with the right border
    // lies beyond the clip at 100.
    style.Draw(State(), Rectf{10.0f, 10.0f, 120.0f, 40.0f}, GUIContent(), false, false, false, false);
    ReadPixels();
    for (const auto& [x, y] : {std::pair{11, 11}, {13, 13}, {11, 48}, {60, 11}, {12, 30}})
        EXPECT_TRUE(At(x, y)[0] > 200 && At(x, y)[1] < 50) << "border at " << x << ", " << y;
    // (14, 14) is the first pixel past the 4 unit corner. Plain stretching would scale by 120 / 16
    // = 7.5 across and 40 / 16 = 2.5 down, and this pixel would still be red.
    for (const auto& [x, y] : {std::pair{14, 14}, {50, 30}, {98, 45}})
        EXPECT_TRUE(At(x, y)[1] > 200 && At(x, y)[0] < 50) << "stretched centre at " << x << ", " << y;
    EXPECT_EQ(CountLit(100, kWidth, 0, kHeight), 0) << "nothing right of the clip";
    // One pixel left of the rectangle, and in the next check one pixel below it.
    EXPECT_FALSE(Lit(9, 30));
    EXPECT_FALSE(Lit(50, 50));
}

TEST_F(GUIStyleOnMesa, ALabelsGlyphsLieInsideItsPaddingRectangle)
{
    const GUIStyle style = WhiteTextStyle();
    GUILabel(State(), Rectf{10.0f, 60.0f, 80.0f, 30.0f}, GUIContent{u"Hi", u"", kInstanceIDNone}, style);
    ReadPixels();
    EXPECT_GT(CountLit(15, 85, 65, 85), 10);
    // Equal counts for the whole target and for the text area mean that no lit pixel lies
    // elsewhere.
    EXPECT_EQ(CountLit(0, kWidth, 0, kHeight), CountLit(15, 85, 65, 85)) << "no glyph pixel outside the padding";
}

TEST_F(GUIStyleOnMesa, AClippingLabelIsCutAtItsRectangleAndAnOverflowingOneIsNot)
{
    GUIStyle style = WhiteTextStyle();
    const GUIContent wide{u"WWWWWWWWWWWWWWWW", u"", kInstanceIDNone};
    style.clipping = kGUITextClip;
    GUILabel(State(), Rectf{10.0f, 10.0f, 60.0f, 30.0f}, wide, style);
    style.clipping = kGUITextOverflow;
    GUILabel(State(), Rectf{10.0f, 60.0f, 60.0f, 30.0f}, wide, style);
    ReadPixels();
    EXPECT_GT(CountLit(15, 65, 10, 40), 10);
    // The right edge is 10 + 60 - 5 = 65. The rows stop at 50 to leave out the second label, which
    // is meant to run past it.
    EXPECT_EQ(CountLit(65, kWidth, 0, 50), 0) << "cut at the padding's right edge";
    EXPECT_GT(CountLit(70, kWidth, 50, kHeight), 10) << "overflows";
}

TEST_F(GUIStyleOnMesa, TheCursorIsOneUnitWideAndASelectionCoversItsLineUnderTheText)
{
    GUIStyle style = WhiteTextStyle();
    const GUIContent text{u"Hello world", u"", kInstanceIDNone};
    const Rectf field{10.0f, 10.0f, 180.0f, 30.0f};
    const ColorRGBAf red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    // Equal indices, here 3 and 3, draw a cursor. Different ones, such as 0 and 5 below, draw a
    // selection.
    style.DrawWithTextSelection(State(), field, text, false, false, false, true, false, 3, 3, red, blue);
    const Vector2f cursor = style.GetCursorPixelPosition(State(), field, text, 3);
    style.DrawWithTextSelection(State(), Rectf{10.0f, 50.0f, 180.0f, 30.0f}, text, false, false, false, true, false, 0, 5, red,
                                blue);
    // Measured in the upper field although the selection is drawn in the lower one. Only x is
    // used, and both fields share their left edge and width.
    const Vector2f selectionEnd = style.GetCursorPixelPosition(State(), field, text, 5);
    ReadPixels();
    // The colour check is a plain function pointer, so the lambdas passed in must not capture
    // anything.
    const auto rowsOf = [this](int x, int y0, int y1, bool (*colour)(const uint8_t*)) {
        int rows = 0;
        for (int y = y0; y < y1; ++y)
            rows += colour(At(x, y));
        return rows;
    };
    const auto isRed = [](const uint8_t* p) { return p[0] > 200 && p[1] < 100 && p[2] < 100; };
    const auto isBlue = [](const uint8_t* p) { return p[2] > 200 && p[0] < 100; };
    const int cx = int(cursor.x);
    EXPECT_GT(rowsOf(cx, 10, 40, isRed), 8) << "the cursor at " << cx;
    EXPECT_EQ(rowsOf(cx + 2, 10, 40, isRed), 0) << "one unit wide";
    // The text starts at x = 15, so column 16 is within the first letter. The glyph lies over the
    // selection and hides part of the blue, hence the low limit.
    EXPECT_GT(rowsOf(16, 50, 80, isBlue), 4) << "the selection starts at the text (the H covers the rest)";
    EXPECT_EQ(rowsOf(int(selectionEnd.x) + 3, 50, 80, isBlue), 0) << "and ends after the fifth character";
    int blueColumns = 0;
    for (int x = 0; x < kWidth; ++x)
        blueColumns += rowsOf(x, 50, 80, isBlue) > 0;
    EXPECT_GT(blueColumns, 10);
}

TEST_F(GUIStyleOnMesa, AnImageLeftOfTextIsScaledDownToTheContentHeightOneUnitBeforeTheText)
{
    // The style has no padding, so the content height is the full 32 units of the label.
    const GUIStyle style = [] {
        GUIStyle made;
        made.normal.textColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
        return made;
    }();
    const GUIContent content{u"Hi", u"", SolidImage(64, 64, ColorRGBA32(0, 0, 255, 255))};
    GUILabel(State(), Rectf{10.0f, 10.0f, 150.0f, 32.0f}, content, style);
    ReadPixels();
    const auto isBlue = [this](int x, int y) { return At(x, y)[2] > 200 && At(x, y)[0] < 100; };
    EXPECT_TRUE(isBlue(10, 10));
    // The 64 x 64 image is halved to 32 x 32 and covers 10 to 41 in both directions. Column 42 is
    // the gap, and the text starts at 43 at the earliest.
    EXPECT_TRUE(isBlue(41, 41));
    EXPECT_FALSE(isBlue(42, 26)) << "32 wide";
    EXPECT_FALSE(isBlue(26, 42)) << "32 high";
    EXPECT_FALSE(isBlue(9, 26));
    EXPECT_EQ(CountLit(42, 43, 0, kHeight), 0) << "one unit apart";
    EXPECT_GT(CountLit(43, 150, 10, 42), 10) << "the text after it";
}

TEST_F(GUIStyleOnMesa, ASelectionOverTwoLinesRunsToTheRightEdgeAndOnFromTheLeftEdge)
{
    GUIStyle style = WhiteTextStyle();
    const GUIContent text{u"Hello\nworld", u"", kInstanceIDNone};
    const Rectf field{10.0f, 10.0f, 180.0f, 60.0f};
    // The line break is character 5 and "world" starts at 6, so 2 to 8 selects "llo", the break
    // and "wo".
    style.DrawWithTextSelection(State(), field, text, false, false, false, true, false, 2, 8, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f),
                                ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    const Vector2f start = style.GetCursorPixelPosition(State(), field, text, 2);
    const Vector2f end = style.GetCursorPixelPosition(State(), field, text, 8);
    // The checks below mean something only if the two indices really fall on different lines.
    ASSERT_GT(end.y, start.y);
    ReadPixels();
    const float h = style.GetLineHeight();
    const auto blueRows = [this, h](int x, float lineTop) {
        int rows = 0;
        for (int y = int(lineTop); y < int(lineTop + h); ++y)
            rows += At(x, y)[2] > 200 && At(x, y)[0] < 100;
        return rows;
    };
    EXPECT_EQ(blueRows(int(start.x) - 3, start.y), 0) << "before the selection's start";
    // The content ends at 10 + 180 - 5 = 185, so 183 is just inside it and 186 just outside.
    EXPECT_GT(blueRows(183, start.y), 4) << "to the content's right edge";
    EXPECT_EQ(blueRows(186, start.y), 0);
    EXPECT_GT(blueRows(15, end.y), 2) << "from the content's left edge";
    EXPECT_EQ(blueRows(int(end.x) + 4, end.y), 0) << "to the end index";
}

TEST_F(GUIStyleOnMesa, ACompositionIsUnderlinedInTheTextColourAndTheCursorGoesToItsEnd)
{
    GUIStyle style = WhiteTextStyle();
    const GUIContent text{u"Hello world", u"", kInstanceIDNone};
    const Rectf field{10.0f, 10.0f, 180.0f, 30.0f};
    // The last of the five flags is set here, unlike in the selection tests. The range 0 to 5 is
    // then underlined as a composition and not filled as a selection.
    style.DrawWithTextSelection(State(), field, text, false, false, false, true, true, 0, 5, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f),
                                ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    const Vector2f start = style.GetCursorPixelPosition(State(), field, text, 0);
    const Vector2f end = style.GetCursorPixelPosition(State(), field, text, 5);
    ReadPixels();
    const float h = style.GetLineHeight();
    // GUI textures snap to whole pixels.
    const int row = int(std::floor(start.y + h * 0.95f - std::max(h * 0.03f, 1.0f) + 0.5f));
    // One column may be missing, since both ends are fractions cut to whole pixels.
    EXPECT_GE(CountLit(int(start.x), int(end.x), row, row + 1), int(end.x - start.x) - 1) << "underlined";
    EXPECT_EQ(CountLit(int(end.x) + 3, kWidth, row, row + 1), 0) << "only the composition";
    int red = 0;
    for (int y = 10; y < 40; ++y)
        red += At(int(end.x), y)[0] > 200 && At(int(end.x), y)[1] < 100;
    EXPECT_GT(red, 8) << "the cursor at the composition's end";
}
