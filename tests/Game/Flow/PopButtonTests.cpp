/*
 * Drives a button made of one sprite on a layer and one quad in a batch, and checks its scale
 * tweens, its touch handling and the messages it broadcasts. The tests call OnTouch directly,
 * passing the event and whether the touch began on the button, then advance the layer with
 * UpdateLayerFor. Results are read from the sprite's record and from the journal, which records
 * channels 4 and 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/PopButton.h"
#include "WidgetWorld.h"

namespace
{
using Game::PopButton;
using Game::QuadBatch;
using Game::SpriteLayer;

using namespace widgettests::touch;

class PopButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Layer = widgettests::NewLayer(4);
        m_Batch = QuadBatch::New(nullptr, nullptr, 0, 4, 128, 128, false, true);
        flowtests::Keep(m_Batch);
        m_Button = PopButton::New(nullptr, m_Layer, m_Batch, Game::QuadFrame::Of(8, 16, 32, 24), flowtests::Text("ThemePicked"), 3);
        flowtests::Keep(m_Button);
        // Recording starts before any touch, so an empty journal means that neither channel was
        // sent anything.
        widgettests::RecordChannel(4);
        widgettests::RecordChannel(5);
    }
    void TearDown() override { flowtests::ResetWorld(); }

    // Both helpers find the record through the button's spriteId, which Free sets to -1, so they
    // only suit a button that has not been freed.
    float Scale() { return m_Layer->Record(m_Button->spriteId).scale; }
    int Tweens() { return m_Layer->Record(m_Button->spriteId).tweenCount; }

    SpriteLayer* m_Layer;
    QuadBatch* m_Batch;
    PopButton* m_Button;
};

TEST_F(PopButtonTest, TheButtonIsAHiddenSpriteWithOneQuadOfItsFrame)
{
    const Game::SpriteRecord& sprite = m_Layer->Record(m_Button->spriteId);
    EXPECT_EQ(sprite.kind, PopButton::kSpriteKind);
    EXPECT_EQ(sprite.behaviour, m_Button);
    EXPECT_EQ(sprite.scale, 0.0f);
    EXPECT_EQ(sprite.baseScale, Game::ScreenMetrics::buttonBaseScale);
    EXPECT_TRUE(sprite.consumesTouches);
    int framed = 0;
    // The whole capacity is searched, so a second active quad with the same frame would be counted
    // too and fail the test.
    for (Game::QuadId quad = 0; quad < m_Batch->capacity; ++quad)
    {
        const Game::QuadFrame frame = m_Batch->Record(quad).frame;
        framed += m_Batch->Record(quad).active && frame.x == 8 && frame.y == 16 && frame.width == 32 && frame.height == 24 ? 1 : 0;
    }
    EXPECT_EQ(framed, 1) << "one quad of the button's frame";
    EXPECT_EQ(m_Button->showDuration, 0.7f);
    EXPECT_EQ(m_Button->hideDuration, 0.3f);
}

TEST_F(PopButtonTest, ATouchThatBeganOnItAndEndsOnItBroadcastsItsActionOnFourThenFive)
{
    m_Button->Show();
    // One second outlasts the 0.7 s show tween, so the touch meets a button at rest.
    widgettests::UpdateLayerFor(m_Layer, 1.0f);
    m_Button->OnTouch(kPress, true, 0);
    m_Button->OnTouch(kReleaseInside, true, 0);
    // The whole journal is compared, which fixes the order of the channels and that each hears the
    // action once, with the 3 given to New as its int.
    EXPECT_EQ(flowtests::Journal(), (std::vector<std::string> {"4: ch=4 ThemePicked int=3 float=-1 v=(0,0,0)", "5: ch=5 ThemePicked int=3 float=-1 v=(0,0,0)"}));
}

TEST_F(PopButtonTest, AnEndOfATouchThatBeganElsewhereSendsNothingButStopsTheTween)
{
    m_Button->Show();
    widgettests::UpdateLayerFor(m_Layer, 1.0f);
    m_Button->OnTouch(kPress, false, 0);
    // After 0.05 s the press tween is still running. Had it finished, the end of the touch would
    // have no tween to stop.
    widgettests::UpdateLayerFor(m_Layer, 0.05f);
    ASSERT_EQ(Tweens(), 1);
    const float pressed = Scale();
    m_Button->OnTouch(kReleaseInside, false, 0);
    EXPECT_EQ(Tweens(), 0);
    widgettests::UpdateLayerFor(m_Layer, 0.5f);
    EXPECT_EQ(Scale(), pressed) << "a click does not shrink the button back";
    EXPECT_TRUE(flowtests::Journal().empty());
}

TEST_F(PopButtonTest, PressedItSwellsAndItSettlesWhenTheFingerLeaves)
{
    m_Button->Show();
    widgettests::UpdateLayerFor(m_Layer, 1.0f);
    struct Step
    {
        int event;
        bool beganInside;
        float scale;
    };
    // The steps share one button, so their order matters. An exit settles to 1.0 when the touch
    // began inside, but with false it leaves the 1.1 of the press before it, and the drag then
    // starts from that 1.1 and keeps it.
    const Step steps[] = {{kPress, true, 1.1f}, {kExit, true, 1.0f}, {kEnter, true, 1.1f}, {kReleaseOutside, true, 1.0f},
                          {kPress, false, 1.1f}, {kExit, false, 1.1f}, {kDrag, true, 1.1f}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.event);
        m_Button->OnTouch(step.event, step.beganInside, 0);
        // Each step's tween gets 0.2 s to end before the scale is read.
        widgettests::UpdateLayerFor(m_Layer, 0.2f);
        EXPECT_NEAR(Scale(), step.scale, 1e-5);
    }
    EXPECT_TRUE(flowtests::Journal().empty());
}

TEST_F(PopButtonTest, HideRightAfterShowShrinksFromFullSize)
{
    m_Button->Show();
    m_Button->Hide();
    EXPECT_EQ(Tweens(), 1) << "Hide's tween replaces Show's";
    // At 0.05 s into the 0.3 s hide the scale is still above 0.8, which a shrink from Show's
    // barely started scale could not give. The next 0.3 s makes 0.35 s in total, past the end of
    // the tween.
    widgettests::UpdateLayerFor(m_Layer, 0.05f);
    EXPECT_GT(Scale(), 0.8f);
    widgettests::UpdateLayerFor(m_Layer, 0.3f);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(PopButtonTest, FreeingTwiceFreesTheSpriteOnce)
{
    // The id is copied first, because Free sets spriteId to -1 and the record must still be looked
    // up afterwards.
    const Game::SpriteId id = m_Button->spriteId;
    const int32_t freeBefore = m_Layer->freeCount;
    m_Button->Free();
    EXPECT_EQ(m_Layer->freeCount, freeBefore + 1);
    EXPECT_FALSE(m_Layer->Record(id).active);
    EXPECT_EQ(m_Button->spriteId, -1);
    EXPECT_EQ(m_Button->layer, nullptr);
    EXPECT_EQ(m_Button->batch, nullptr);
    // The second call finds no layer and no sprite id; the unchanged count shows that the sprite
    // is not given back twice.
    m_Button->Free();
    EXPECT_EQ(m_Layer->freeCount, freeBefore + 1);
}
}
