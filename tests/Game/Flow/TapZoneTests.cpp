#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/TapZone.h"
#include "Game/Util/YawMath.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"
#include "WidgetWorld.h"

namespace
{
using Game::TapZone;
using QuorlEngine::Vector3;

// Frames of a tenth of a second: the quiet spells are seconds long.
constexpr double kStepSeconds = 0.1;
using namespace widgettests::touch;

class TapZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Past the first quiet spell of the run, which starts at time 0.
        while (QuorlEngine::Time::get_time() <= TapZone::kQuietSeconds + 0.5f)
            flowtests::StepFrames(5, kStepSeconds);
        widgettests::RecordChannel(TapZone::kTapMessage);
    }
    void TearDown() override { flowtests::ResetWorld(); }
};

// A touch event on the zone, after the pause; whether a tap is posted by it.
struct TouchStep
{
    double after;
    int event;
    bool beganInside;
    bool posted;
};

TEST_F(TapZoneTest, ATapIsPostedOnlyAfterTwoQuietSeconds)
{
    const std::vector<std::vector<TouchStep>> cases = {
        // Taps 1.5 s apart: the second is not posted; a third 2.5 s after it is.
        {{0.0, kPress, true, true}, {0.1, kReleaseInside, true, false}, {1.4, kPress, true, false}, {0.1, kReleaseInside, true, false},
         {2.4, kPress, true, true}},
        // A held finger posts once, however long it moves on and off the zone.
        {{0.0, kPress, true, true}, {1.0, kDrag, true, false}, {1.0, kExit, true, false}, {1.0, kEnter, true, false},
         {1.0, kDrag, true, false}, {1.0, kReleaseOutside, true, false}, {1.9, kPress, true, false}},
        // A touch that began elsewhere posts nothing, yet restarts the quiet spell.
        {{0.0, kPress, false, false}, {1.0, kPress, true, false}, {2.5, kPress, true, true}},
        // Any event kind restarts it, kinds past the table too.
        {{0.0, 9, true, false}, {1.5, kPress, true, false}},
    };
    for (size_t c = 0; c < cases.size(); ++c)
    {
        SCOPED_TRACE(c);
        TapZone* zone = TapZone::New(nullptr, widgettests::NewLayer(4), flowtests::Text("ZoneTapped"));
        flowtests::Keep(zone);
        EXPECT_EQ(zone->lastTouchTime, 0.0f);
        for (size_t s = 0; s < cases[c].size(); ++s)
        {
            const TouchStep& step = cases[c][s];
            flowtests::StepFrames(static_cast<int>(std::lround(step.after / kStepSeconds)), kStepSeconds);
            const int before = widgettests::CountInJournal("ZoneTapped");
            zone->OnTouch(step.event, step.beganInside, 0);
            EXPECT_EQ(widgettests::CountInJournal("ZoneTapped") - before, step.posted ? 1 : 0) << "step " << s;
            EXPECT_EQ(zone->lastTouchTime, QuorlEngine::Time::get_time()) << "step " << s;
        }
    }
    EXPECT_EQ(widgettests::CountInJournal("ch=5 ZoneTapped"), 4);
}

TEST_F(TapZoneTest, TheZoneIsATouchCircleOfThreeHundredOnItsLayer)
{
    Game::SpriteLayer* layer = widgettests::NewLayer(4);
    TapZone* zone = TapZone::New(nullptr, layer, flowtests::Text("ZoneTapped"));
    flowtests::Keep(zone);
    ASSERT_GE(zone->spriteId, 0);
    const Game::SpriteRecord& sprite = layer->Record(zone->spriteId);
    EXPECT_EQ(sprite.kind, TapZone::kSpriteKind);
    EXPECT_EQ(sprite.behaviour, zone);
    EXPECT_TRUE(sprite.touchable);
    EXPECT_TRUE(sprite.consumesTouches);
    const float factor = QuorlEngine::Screen::get_width() > 1024 ? Game::ScreenMetrics::scale : 1.0f;
    EXPECT_FLOAT_EQ(sprite.touchRadius, TapZone::kTouchSize * factor);
    EXPECT_EQ(sprite.baseScale, Game::ScreenMetrics::buttonBaseScale);
}

TEST(YawMathTest, AVectorTurnsAboutTheVerticalAxisAndKeepsItsHeight)
{
    struct Case
    {
        float angle;
        Vector3 v;
        Vector3 turned;
    };
    const Case cases[] = {
        {90.0f, {1, 0, 0}, {0, 0, -1}}, {-90.0f, {1, 0, 0}, {0, 0, 1}}, {90.0f, {0, 0, 1}, {1, 0, 0}},
        {180.0f, {1, 2, 3}, {-1, 2, -3}}, {45.0f, {0, 5, 0}, {0, 5, 0}}, {360.0f, {2, -1, 4}, {2, -1, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        const Vector3 turned = Game::YawMath::RotateAboutUp(c.angle, c.v);
        EXPECT_NEAR(turned.x, c.turned.x, 1e-6);
        EXPECT_EQ(turned.y, c.v.y);
        EXPECT_NEAR(turned.z, c.turned.z, 1e-6);
    }
}
}
