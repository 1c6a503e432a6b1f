/*
 * Checks the full-screen fade object that TweenRunner keeps in the shared fadeScreen pointer, and
 * which component supplies the colour a tween writes. The screen has to be added before a camera
 * fade can start, and a removed one still blocks a new one until a frame has been stepped. Results
 * are read back from the components after enough frames for the tween to finish.
 */
#include "TweenTestWorld.h"

#include "Game/Tween/TweenMessages.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Texture.h"

// The camera fade screen and the GUI elements as colour sources.
namespace tweentests
{
namespace
{
// Follows the shared pointer without a check, so call it only after AddFadeScreen has succeeded.
QuorlEngine::GUITexture* FadeElement() { return TweenRunner::fadeScreen->GetComponent<QuorlEngine::GUITexture>(); }

TEST(TweenFadeScreen, OneScreenAtATimeAtTheDefaultDepthTransparentGrey)
{
    GameObject* screen = TweenRunner::AddFadeScreen();
    ASSERT_TRUE(QuorlEngine::Object::op_Implicit(screen));
    const Vector3 position = screen->get_transform()->get_position();
    EXPECT_EQ(position.x, 0.5f);
    EXPECT_EQ(position.y, 0.5f);
    EXPECT_EQ(position.z, 999999.0f);
    const Color colour = FadeElement()->get_color();
    EXPECT_EQ(colour.r, 0.5f);
    EXPECT_EQ(colour.a, 0.0f) << "transparent until a fade tweens it";

    QuorlEngine::Texture2D* other = TweenRunner::MakeSolidTexture(Color {1, 1, 1, 1});
    EXPECT_EQ(other->get_width(), QuorlEngine::Screen::get_width()) << "a texture of the screen's size";
    EXPECT_EQ(other->get_height(), QuorlEngine::Screen::get_height());
    // Asks for depth 5, so a refused call that still touched the existing screen would show up as
    // a z other than 999999.
    EXPECT_EQ(TweenRunner::AddFadeScreen(other, 5), nullptr) << "a second screen is refused";
    EXPECT_EQ(TweenRunner::fadeScreen->get_transform()->get_position().z, 999999.0f) << "the first keeps its depth";

    TweenRunner::SetFadeScreenDepth(7);
    const Vector3 moved = TweenRunner::fadeScreen->get_transform()->get_position();
    EXPECT_EQ(moved.x, 0.5f);
    EXPECT_EQ(moved.y, 0.5f);
    EXPECT_EQ(moved.z, 7.0f);
}

TEST(TweenFadeScreen, ARemovedScreenGoesAtTheEndOfTheFrameAndCanThenBeAddedAgain)
{
    ASSERT_NE(TweenRunner::AddFadeScreen(), nullptr);
    TweenRunner::RemoveFadeScreen();
    EXPECT_EQ(TweenRunner::AddFadeScreen(), nullptr) << "the same frame still has the screen";
    StepFrame();
    EXPECT_NE(TweenRunner::AddFadeScreen(), nullptr);
}

TEST(TweenFadeScreen, CameraFadesNeedTheScreenAndTweenItsOpacity)
{
    {
        // The capture sits in its own block so that it covers only the calls made without a
        // screen.
        TweenLogCapture log;
        TweenRunner::TweenCameraFadeTo(1.0f, 0.5f);
        TweenRunner::TweenCameraFadeTo(Game::MakeArgsFrom({Text("amount"), Boxed(1.0f)}));
        EXPECT_EQ(log.CountContaining(Game::TweenMessages::kNoFadeScreen), 2) << "one error per call, shorthand included";
        EXPECT_EQ(TweenRunner::Count(), 0);
    }
    TweenRunner::AddFadeScreen();
    TweenRunner::TweenCameraFadeTo(Game::MakeArgsFrom({Text("amount"), Boxed(1.0f), Text("duration"), Boxed(0.25f), Text("easing"),
                                                       Game::BoxArg(Game::EasingCurve::Linear)}));
    // At 1/60 s a frame the 0.25 s fade needs 15 frames; 20 leave a few over for the start and the
    // release.
    StepFrames(20);
    EXPECT_EQ(FadeElement()->get_color().a, 1.0f) << "the screen is opaque at the fade's end";
    EXPECT_EQ(FadeElement()->get_color().r, 0.5f) << "only the opacity changes";
    EXPECT_EQ(TweenRunner::Count(), 0) << "the finished fade released its table";
}

TEST(TweenFadeScreen, AGUITextureComesBeforeALightAsTheColourSource)
{
    GameObject* panel = NewRecordedObject("Panel");
    QuorlEngine::GUITexture* element = panel->AddComponent<QuorlEngine::GUITexture>();
    QuorlEngine::Light* light = panel->AddComponent<QuorlEngine::Light>();
    // Red starts at 0 on both components and only the light is blue, so a write to the wrong one
    // would change the values checked below.
    element->set_color(Color {0, 0, 0, 1});
    light->set_color(Color {0, 0, 1, 1});
    TweenRunner::TweenColourTo(panel, Game::MakeArgsFrom({Text("colour"), Boxed(Color {1, 0, 0, 1}), Text("duration"), Boxed(0.1f)}));
    StepFrames(10);
    EXPECT_EQ(element->get_color().r, 1.0f);
    EXPECT_EQ(light->get_color().r, 0.0f) << "the light is not written";
    EXPECT_EQ(light->get_color().b, 1.0f);
}
}
}
