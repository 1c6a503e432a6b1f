/*
 * Checks the stack of GUI clip rectangles: how pushing one moves the mouse, cuts the child and
 * changes the scroll, and how unbalanced pushes and pops are reported. Tests set an event first,
 * then push and pop through State(), and GUIClipEnd closes the pass. The second fixture adds a
 * recording device, because a repaint also sets a projection and a clip texture matrix there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "IMGUITestSupport.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
using imguitest::MakeEvent;

class GUIClipTest : public imguitest::GUITest
{
protected:
    // The scroll is passed by reference because a push can write back to it.
    void Push(const Rectf& rect, Vector2f& scroll, bool resetOffset = false)
    {
        GUIClipPush(State(), rect, scroll, Vector2f(), resetOffset);
    }
    void Push(const Rectf& rect)
    {
        // A throwaway scroll, for tests that don't look at what the push writes back.
        Vector2f scroll;
        Push(rect, scroll);
    }
    const GUIClipEntry& Top() { return State().clipState.entries.back(); }
};

// The device projection of a repaint, on a 200 x 100 screen.
class GUIClipOnDeviceTest : public GUIClipTest
{
protected:
    void SetUp() override
    {
        GUIClipTest::SetUp();
        m_Device.SetScreenSize(200, 100);
        SetMainGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // The device is a member of the fixture, so it is only unhooked here and not destroyed as
        // the main device.
        SetMainGfxDevice(nullptr);
        GUIClipTest::TearDown();
    }
    // Normalised device coordinates of a point in the current clip's coordinates.
    Vector2f ToScreen(float x, float y)
    {
        const Matrix4x4f& p = m_Device.GetProjectionMatrix();
        // Matrix elements run column by column, so x uses 0, 4 and 12, and the results are divided
        // by w.
        const float w = p[3] * x + p[7] * y + p[15];
        return Vector2f((p[0] * x + p[4] * y + p[12]) / w, (p[1] * x + p[5] * y + p[13]) / w);
    }
    RecordingTestDevice m_Device;
};
}

TEST_F(GUIClipTest, APushedRectangleMovesTheMouseIntoItAndTellsWhetherItIsInside)
{
    SetEvent(MakeEvent(kNativeEventMouseDown, Vector2f(15.0f, 20.0f)));
    Push(Rectf{10.0f, 10.0f, 100.0f, 50.0f});
    // The rectangle's origin is subtracted: (15, 20) less (10, 10).
    EXPECT_EQ(State().GetEvent().mousePosition, Vector2f(5.0f, 10.0f));
    EXPECT_TRUE(State().IsMouseInsideClip());
    // The stored state is -1 here with the mouse inside, and 0 below, where 200 lies past the
    // right edge at 110.
    EXPECT_EQ(State().clipState.mouseInside, -1);

    SetEvent(MakeEvent(kNativeEventMouseDown, Vector2f(200.0f, 20.0f)));
    Push(Rectf{10.0f, 10.0f, 100.0f, 50.0f});
    EXPECT_EQ(State().clipState.mouseInside, 0);
}

TEST_F(GUIClipTest, AChildIsCutAtItsParentAndTheCutReducesTheCallersScroll)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    Push(Rectf{100.0f, 100.0f, 100.0f, 100.0f});
    Vector2f scroll(5.0f, 0.0f);
    Push(Rectf{-20.0f, 10.0f, 50.0f, 20.0f}, scroll);
    // In screen terms the child spans 80 to 130 but its parent begins at 100. The 20 cut off the
    // left leave a width of 30 and come off the scroll: 5 - 20 = -15.
    EXPECT_EQ(scroll.x, -15.0f);
    EXPECT_EQ(Top().absoluteRect, (Rectf{100.0f, 110.0f, 30.0f, 20.0f}));

    Push(Rectf{500.0f, 500.0f, 10.0f, 10.0f});
    EXPECT_EQ(Top().absoluteRect.width, 0.0f) << "outside its parent: empty, never negative";
    EXPECT_EQ(Top().absoluteRect.height, 0.0f);
}

TEST_F(GUIClipTest, PopAndEndReportUnbalancedStacksWithTheirTexts)
{
    SetEvent(MakeEvent(kNativeEventRepaint));
    // Nothing has been pushed, so this would take the root away; it is reported and ignored, and
    // End then reports the imbalance separately.
    GUIClipPop(State());
    EXPECT_EQ(Count("Invalid GUIClip stack popping"), 1);
    EXPECT_EQ(State().clipState.entries.size(), 1u) << "the root stays";
    GUIClipEnd(State());
    EXPECT_EQ(Count("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)"), 1);

    SetEvent(MakeEvent(kNativeEventRepaint));
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    GUIClipPop(State());
    GUIClipEnd(State());
    EXPECT_EQ(Count("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"), 1);

    SetEvent(MakeEvent(kNativeEventRepaint));
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    GUIClipPop(State());
    GUIClipEnd(State());
    // The three messages are those from the two unbalanced passes above, so this pass added none.
    EXPECT_EQ(scenetest::LoggedMessages().size(), 3u) << "a balanced OnGUI logs nothing";

    // Removes the root as well, leaving the next push no parent to be cut against.
    GUIClipEmpty(State());
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    EXPECT_EQ(Count("GUIClip pushing empty stack not allowed."), 1);
}

TEST_F(GUIClipTest, EndRestoresTheAbsoluteMouseAndAScrollWheelKeepsItsDelta)
{
    NativeEvent wheel = MakeEvent(kNativeEventScrollWheel, Vector2f(50.0f, 50.0f));
    wheel.delta = Vector2f(0.0f, 3.0f);
    SetEvent(wheel);
    Push(Rectf{10.0f, 10.0f, 100.0f, 100.0f});
    // A wheel's delta is an amount and not a distance between mouse positions, so entering and
    // leaving a clip must not alter it.
    EXPECT_EQ(State().GetEvent().delta, Vector2f(0.0f, 3.0f));
    GUIClipPop(State());
    EXPECT_EQ(State().GetEvent().delta, Vector2f(0.0f, 3.0f));
    GUIClipEnd(State());
    EXPECT_EQ(State().GetEvent().mousePosition, Vector2f(50.0f, 50.0f));
    EXPECT_EQ(State().GetEvent().delta, Vector2f(0.0f, 3.0f));
}

TEST_F(GUIClipTest, AMatrixWithoutInverseIsRefusedAndTheOldOneKept)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    Matrix4x4f scaled = Matrix4x4f::Identity();
    scaled.Scale(Vector3f(2.0f, 2.0f, 1.0f));
    ASSERT_TRUE(GUIClipSetMatrix(State(), scaled));
    Matrix4x4f flat = Matrix4x4f::Identity();
    // A zero scale on one axis makes the determinant zero, so there is no inverse.
    flat.Scale(Vector3f(1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(GUIClipSetMatrix(State(), flat));
    EXPECT_EQ(Count("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?"), 1);
    // The refused matrix has 1 here, so a 2 shows that the earlier matrix is still in place.
    EXPECT_EQ(State().clipState.matrix[0], 2.0f);
}

TEST_F(GUIClipTest, UnclipUndoesARotatedGUIMatrix)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    // A quarter turn about z, then 100 to the right.
    Matrix4x4f rotated = Matrix4x4f::Identity();
    // Elements 0 and 1 are where the x axis goes, 4 and 5 the y axis, 12 the shift along x.
    // Together x' = 100 - y and y' = x.
    rotated[0] = 0.0f;
    rotated[1] = 1.0f;
    rotated[4] = -1.0f;
    rotated[5] = 0.0f;
    rotated[12] = 100.0f;
    ASSERT_TRUE(GUIClipSetMatrix(State(), rotated));
    // The matrix takes local (10, 0) to (100, 10).
    const Vector2f local = GUIClipUnclip(State().clipState, Vector2f(100.0f, 10.0f));
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
}

TEST_F(GUIClipTest, AResetOffsetPushTakesTheScaleOfTheGUIMatrixOutOfTheRectangle)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    Matrix4x4f scaled = Matrix4x4f::Identity();
    scaled.Scale(Vector3f(2.0f, 2.0f, 1.0f));
    // Written directly after scaling, so the shift is exactly 8 and is not doubled.
    scaled[12] = 8.0f;
    ASSERT_TRUE(GUIClipSetMatrix(State(), scaled));
    Vector2f scroll;
    Push(Rectf{0.0f, 0.0f, 100.0f, 40.0f}, scroll, true);
    // The width of 100 is divided by the scale of 2, and the smaller rectangle stays centred: x =
    // (100 - 50) / 2 = 25.
    EXPECT_NEAR(Top().absoluteRect.width, 50.0f, 1e-3f);
    EXPECT_NEAR(Top().absoluteRect.x, 25.0f, 1e-3f);
    EXPECT_NEAR(scroll.x, 4.0f, 1e-3f) << "the translation, unscaled, written back";
    // The rectangle's 25 plus the unscaled shift of 8 / 2 = 4.
    EXPECT_NEAR(Top().accumulatedRenderOffset.x, 29.0f, 1e-3f);
}

TEST_F(GUIClipOnDeviceTest, ARepaintPutsTheClipsCoordinatesOnItsScreenRectangle)
{
    SetEvent(MakeEvent(kNativeEventRepaint));
    Push(Rectf{10.0f, 10.0f, 100.0f, 50.0f});
    const Vector2f topLeft = ToScreen(0.0f, 0.0f), bottomRight = ToScreen(100.0f, 50.0f);
    // The corner is at pixel (10, 10): x = 2 * 10 / 200 - 1 = -0.9 and y = 1 - 2 * 10 / 100 = 0.8.
    // The far corner is at (110, 60).
    EXPECT_NEAR(topLeft.x, -0.9f, 1e-5f);
    EXPECT_NEAR(topLeft.y, 0.8f, 1e-5f) << "y runs down the screen";
    EXPECT_NEAR(bottomRight.x, 0.1f, 1e-5f);
    EXPECT_NEAR(bottomRight.y, -0.2f, 1e-5f);
    const GfxRectInt viewport = m_Device.GetViewport();
    // The viewport keeps covering the whole screen; the clip's position comes from the projection
    // alone.
    EXPECT_EQ(viewport.width, 200);
    EXPECT_EQ(viewport.height, 100);

    const Matrix4x4f& clip = m_Device.GetBuiltinState().matrices[kShaderMatGUIClipTexture];
    // The rectangle maps to 0.0625 through 0.9375 of the texture, a span of 0.875, which leaves a
    // border of one sixteenth on both sides.
    EXPECT_FLOAT_EQ(clip[0], 0.875f / 100.0f);
    EXPECT_FLOAT_EQ(clip[5], 0.875f / 50.0f);
    EXPECT_FLOAT_EQ(clip[12], 0.0625f);
    // Given in the clip's own coordinates, so it begins at zero and not at (10, 10).
    EXPECT_EQ(State().clipState.visibleRect, (Rectf{0.0f, 0.0f, 100.0f, 50.0f}));
}

TEST_F(GUIClipOnDeviceTest, TheClipTextureMatrixMapsTheRectangleOntoTheInnerTexels)
{
    const Matrix4x4f m = MakeGUIClipTextureMatrix(Rectf{20.0f, 10.0f, 40.0f, 80.0f});
    EXPECT_FLOAT_EQ(m[0], 0.875f / 40.0f);
    // The offset cancels the rectangle's origin: 0.875 / 40 = 0.021875, so m[12] = 0.0625 - 0.4375
    // = -0.375, and the right edge at 60 gives 1.3125 - 0.375 = 0.9375.
    EXPECT_FLOAT_EQ(m[12], 0.0625f - 20.0f * m[0]);
    EXPECT_FLOAT_EQ(m[13], 0.0625f - 10.0f * m[5]);
    EXPECT_FLOAT_EQ(m[0] * 60.0f + m[12], 0.9375f);
    EXPECT_EQ(m[10], 0.0f);
    EXPECT_EQ(m[14], 1.0f);
    // An empty size gives infinity, and a height of -1 gives positive infinity too, not a negative
    // scale.
    EXPECT_EQ(MakeGUIClipTextureMatrix(Rectf{0.0f, 0.0f, 0.0f, -1.0f})[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(MakeGUIClipTextureMatrix(Rectf{0.0f, 0.0f, 0.0f, -1.0f})[5], std::numeric_limits<float>::infinity());
}
