#include <gtest/gtest.h>

#include "GUIPassFixture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

// The GUI matrix as scripts set it: a scaled matrix moves a button's press area and its drawing
// on the screen, and each OnGUI call starts again from the identity.
namespace
{
using namespace guitests;
using QuorlEngine::GUI;

QuorlEngine::Matrix4x4 Scale(float factor)
{
    QuorlEngine::Matrix4x4 matrix {};
    matrix.m00 = matrix.m11 = factor;
    matrix.m22 = matrix.m33 = 1.0f;
    return matrix;
}

constexpr QuorlEngine::Rect kButton { 10.0f, 10.0f, 40.0f, 20.0f };

class GUIMatrixTest : public GUIPassTest
{
protected:
    // Whether a press at the screen point lands on the button drawn under the matrix.
    bool PressHits(float factor, Vector2f screenPoint)
    {
        QuorlEngine::GUIStyle* style = QuorlEngine::GUIStyle::New("button");
        const int32_t seen = Pass(GUIEvent(kNativeEventMouseDown, screenPoint), [&] {
            GUI::set_matrix(Scale(factor));
            GUI::Button(kButton, QuorlEngine::GUIContent::get_none(), style);
        });
        State().SetHotControl(0);
        return seen == kNativeEventUsed;
    }
};
}

TEST_F(GUIMatrixTest, AScaledMatrixMovesTheButtonsPressArea)
{
    struct Case
    {
        float factor;
        Vector2f press;
        bool hits;
    };
    // Scaled by 2 the button covers (20, 20) to (100, 60) on the screen.
    for (const Case& c : { Case { 1.0f, Vector2f(15.0f, 15.0f), true }, Case { 2.0f, Vector2f(15.0f, 15.0f), false },
                           Case { 2.0f, Vector2f(90.0f, 50.0f), true }, Case { 0.5f, Vector2f(20.0f, 12.0f), true },
                           Case { 0.5f, Vector2f(30.0f, 12.0f), false } })
        EXPECT_EQ(PressHits(c.factor, c.press), c.hits) << c.factor << " at " << c.press.x << ", " << c.press.y;
}

TEST_F(GUIMatrixTest, EachOnGUICallStartsWithTheIdentityAndReadsBackWhatWasSet)
{
    QuorlEngine::Matrix4x4 during {}, next {};
    Pass(GUIEvent(kNativeEventLayout), [&] {
        GUI::set_matrix(Scale(3.0f));
        during = GUI::get_matrix();
    });
    Pass(GUIEvent(kNativeEventLayout), [&] { next = GUI::get_matrix(); });
    EXPECT_EQ(during.m00, 3.0f);
    EXPECT_EQ(during.m11, 3.0f);
    EXPECT_EQ(next.m00, 1.0f);
    EXPECT_EQ(next.m11, 1.0f);
}

// A repaint under a matrix scaled by 2 draws the button's corners where the identity draws the
// points twice as far out.
TEST_F(GUIMatrixTest, ARepaintUnderAScaledMatrixDrawsTheButtonAtTheScaledRectangle)
{
    // Normalised device coordinates of a point of the GUI's coordinates in this repaint.
    const auto onScreen = [](float x, float y) {
        const Matrix4x4f& p = GetMainGfxDevice().GetProjectionMatrix();
        const float w = p[3] * x + p[7] * y + p[15];
        return Vector2f((p[0] * x + p[4] * y + p[12]) / w, (p[1] * x + p[5] * y + p[13]) / w);
    };
    Vector2f scaledTopLeft, scaledBottomRight, plainTopLeft, plainBottomRight;
    QuorlEngine::GUIStyle* style = QuorlEngine::GUIStyle::New("button");
    Pass(GUIEvent(kNativeEventRepaint), [&] {
        GUI::set_matrix(Scale(2.0f));
        GUI::Button(kButton, QuorlEngine::GUIContent::get_none(), style);
        scaledTopLeft = onScreen(kButton.x, kButton.y);
        scaledBottomRight = onScreen(kButton.x + kButton.width, kButton.y + kButton.height);
    });
    Pass(GUIEvent(kNativeEventRepaint), [&] {
        plainTopLeft = onScreen(2.0f * kButton.x, 2.0f * kButton.y);
        plainBottomRight = onScreen(2.0f * (kButton.x + kButton.width), 2.0f * (kButton.y + kButton.height));
    });
    EXPECT_NEAR(scaledTopLeft.x, plainTopLeft.x, 1e-5f);
    EXPECT_NEAR(scaledTopLeft.y, plainTopLeft.y, 1e-5f);
    EXPECT_NEAR(scaledBottomRight.x, plainBottomRight.x, 1e-5f);
    EXPECT_NEAR(scaledBottomRight.y, plainBottomRight.y, 1e-5f);
}
