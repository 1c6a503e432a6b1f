/*
 * Checks the button that carries two captions and asks for a pause: how its sprite is put
 * together, how it answers touch events, how it pulses and which caption the round gets. Most
 * tests build a fresh scene, call the button's methods directly and step frames before reading the
 * scale or counting the clicks on the bus. The caption test needs no scene, because the caption
 * depends only on the global mode and round.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Screens/CaptionButton.h"
#include "Platform/Vaxo/VaxoString.h"
#include "WidgetTestScene.h"
#include "tests/Game/Sprites/FixtureFont.h"

namespace
{
using Game::CaptionButton;

// Differs from both the swollen size 1.2 and the resting size 1.0, so an event that leaves the
// scale alone can be told from one that tweens it.
constexpr float kStartScale = 1.5f;

struct CaptionButtonScene : widgettests::WidgetScene
{
    // Has to stay above the button: members are initialised in the order of their declaration, and
    // the button is built with this font.
    Game::BitmapFont* font = fixturefont::FontOf(fixturefont::kGlyphFile);
    CaptionButton* button = CaptionButton::New(nullptr, layer, batch, font, Frame());

    Game::SpriteId Id() const { return button->spriteId; }
    // Counts only pause requests on the button's command channel; other recorded commands do not
    // add to the number.
    int ClicksHeard() const
    {
        int clicks = 0;
        for (const widgettests::BusRecord& record : widgettests::Commands())
            clicks += record.channel == CaptionButton::kCommandChannel && record.text == Game::PauseRequestText ? 1 : 0;
        return clicks;
    }
};

TEST(GameWidgetsCaptionButton, ConstructionAttachesTheQuadAndBothCaptionsToAConsumingKindNineSprite)
{
    CaptionButtonScene scene;
    const Game::SpriteRecord& sprite = scene.layer->Record(scene.Id());
    EXPECT_EQ(sprite.kind, 9);
    EXPECT_TRUE(sprite.consumesTouches);
    EXPECT_EQ(sprite.quadCount, 2) << "one root in the button's batch, one in the font's";
    EXPECT_GE(scene.button->quad, 0);
    EXPECT_GE(scene.button->captionText, 0);
    EXPECT_GE(scene.button->circleText, 0);
    EXPECT_EQ(scene.font->quadBatch->Record(scene.button->captionText).parent, scene.font->quadBatch->Record(scene.button->circleText).parent)
        << "both captions hang under the sprite's root in the font's batch";
}

TEST(GameWidgetsCaptionButton, EachTouchEventSwellsShrinksOrClicksOnlyAsItsTrackedPressAllows)
{
    struct Case
    {
        Game::SpriteTouchEvent event;
        bool pressed;
        float scaleAfter;
        int clicks;
    };
    using E = Game::SpriteTouchEvent;
    // A press swells the button whatever the flag says, while the other events listed with a false
    // flag do nothing. A tracked release inside clicks but starts no shrink, so the scale stays at
    // 1.5; a tracked exit or release outside shrinks it to 1.0.
    const Case cases[] = {
        {E::Press, true, 1.2f, 0},          {E::Press, false, 1.2f, 0},          {E::ReleaseInside, true, kStartScale, 1},
        {E::ReleaseInside, false, kStartScale, 0}, {E::ReleaseOutside, true, 1.0f, 0}, {E::ReleaseOutside, false, kStartScale, 0},
        {E::Enter, true, 1.2f, 0},          {E::Enter, false, kStartScale, 0},   {E::Exit, true, 1.0f, 0},
        {E::Exit, false, kStartScale, 0},   {E::Drag, true, kStartScale, 0},
    };
    for (const Case& c : cases)
    {
        // A new scene for each row keeps the scale and the clicks of one row out of the next.
        CaptionButtonScene scene;
        scene.layer->SetScale(scene.Id(), kStartScale);
        // Called directly rather than through a simulated touch, so the flag can be paired freely
        // with an event, even a press that is not tracked.
        scene.button->OnTouch(static_cast<int32_t>(c.event), c.pressed, 0);
        scene.StepFor(0.35);
        EXPECT_NEAR(scene.ScaleOf(scene.Id()), c.scaleAfter, 1e-3f) << "event " << static_cast<int>(c.event) << " pressed " << c.pressed;
        EXPECT_EQ(scene.ClicksHeard(), c.clicks) << "event " << static_cast<int>(c.event) << " pressed " << c.pressed;
    }
}

TEST(GameWidgetsCaptionButton, ADragStopsTheRunningPulseWhereItStandsAndChangesNothingElse)
{
    CaptionButtonScene scene;
    scene.button->Pulse();
    // Short enough to catch the pulse on its way, strictly between the sizes 1 and 2.
    scene.StepFor(0.05);
    const float standing = scene.ScaleOf(scene.Id());
    EXPECT_GT(standing, 1.0f);
    EXPECT_LT(standing, 2.0f);
    scene.button->OnTouch(static_cast<int32_t>(Game::SpriteTouchEvent::Drag), true, 0);
    scene.StepFor(0.5);
    // An exact match: the stopped tween must neither jump to its end nor go on during the half
    // second.
    EXPECT_EQ(scene.ScaleOf(scene.Id()), standing);
    EXPECT_EQ(scene.layer->Record(scene.Id()).tweenCount, 0);
    EXPECT_TRUE(widgettests::Commands().empty());
}

TEST(GameWidgetsCaptionButton, APulseSwellsToTwiceTheSizeAndComesBack)
{
    CaptionButtonScene scene;
    scene.button->Pulse();
    float largest = 0.0f;
    // Twelve frames are 0.2 s. The largest scale is collected on the way because the peak may fall
    // between two frames, hence the tolerance of 0.05.
    for (int frame = 0; frame < 12; ++frame)
    {
        scene.Step();
        largest = std::max(largest, scene.ScaleOf(scene.Id()));
    }
    EXPECT_NEAR(largest, 2.0f, 0.05f);
    EXPECT_LT(scene.ScaleOf(scene.Id()), 1.5f) << "on its way back 0.2 s later";
}

TEST(GameWidgetsCaptionButton, ClickAsksForAPauseAtOnceAndAFreedButtonIgnoresIt)
{
    CaptionButtonScene scene;
    scene.button->Click();
    EXPECT_EQ(scene.ClicksHeard(), 1) << "sent at once, not delayed";
    // Marks the button as freed by hand; the second click must then send nothing, so the count
    // stays at 1.
    scene.button->spriteId = -1;
    scene.button->Click();
    scene.StepFor(0.1);
    EXPECT_EQ(scene.ClicksHeard(), 1);
}

TEST(GameWidgetsCaptionButton, TheCircleNamesTheRoundAndEveryRoundOfModeThirteenIsTheLast)
{
    struct Case
    {
        int32_t mode;
        int32_t round;
        const char* caption;
    };
    // Mode 13 gives the final caption for rounds 1 and 2 alike. In mode 1 the rounds 1 to 3 have a
    // caption each, and 0 and 4, just outside that range, give an empty one.
    const Case cases[] = {
        {13, 1, Game::FinalRoundCaptionText}, {13, 2, Game::FinalRoundCaptionText}, {1, 1, Game::FirstRoundCaptionText},
        {1, 2, Game::SecondRoundCaptionText}, {1, 3, Game::FinalRoundCaptionText},  {1, 4, ""},
        {1, 0, ""},
    };
    // Mode and round are global, so they are put back at the end. The loop uses only checks that
    // do not abort, so the restoring lines are reached after a mismatch too.
    const int32_t mode = Game::GameState::mode;
    const int32_t round = Game::GameState::round;
    for (const Case& c : cases)
    {
        Game::GameState::mode = c.mode;
        Game::GameState::round = c.round;
        EXPECT_EQ(Vaxo::StringToUtf8(CaptionButton::RoundCaption()), c.caption) << "mode " << c.mode << " round " << c.round;
    }
    Game::GameState::mode = mode;
    Game::GameState::round = round;
}
}
