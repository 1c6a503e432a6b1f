/*
 * Tests the option toggles and the sliding panel that holds three of them, on a sprite layer and
 * quad batch made for each test. A tap flips a toggle, writes its flag to GameState and sends its
 * text on a channel that other toggles, and the toggle itself, also hear. The fixture records that
 * channel in the journal and sets the shared GameState that the panel reads when it is created.
 * Animations move only through Run, the flip guard only through the frame clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/OptionPanel.h"
#include "Game/Flow/Widgets/OptionToggle.h"
#include "Game/Flow/Widgets/SimpleToggle.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Time.h"
#include "WidgetWorld.h"

namespace
{
using Game::GameState;
using Game::OptionPanel;
using Game::OptionToggle;
using QuorlEngine::Vector3;
using namespace widgettests::touch;

// Half of it, 480, is the right edge from which the panel's positions are measured.
constexpr float kWidth = 960.0f;

class OptionToggleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be set before a toggle or panel is made, since the expected positions follow from
        // this width.
        Game::ScreenMetrics::virtualWidth = kWidth;
        Game::ScreenMetrics::buttonBaseScale = 1.0f;
        // Frame n starts at x = n; frame 63 (the plate) is 200 wide, frame 64 (a toggle) 100.
        for (int32_t entry : {63, 64, 65, 66, 67, 86})
            Game::ColorTable::Set(entry, Game::QuadFrame::Of(entry, 0, entry == 63 ? 200 : 100, 100));
        m_Batch = Game::QuadBatch::New(nullptr, nullptr, 8, 64, 2048, 2048, false, true);
        m_Batch->SetFlat(true);
        flowtests::Keep(m_Batch);
        m_Layer = widgettests::NewLayer(24);
        GameState::screenSprites = m_Layer;
        GameState::screenBatch = m_Batch;
        // A fresh array for each test, all false. Options 1 to 3 index it directly, so it needs
        // four entries.
        GameState::modifierEnabled = Vaxo::NewArrayOf<bool>(4);
        // Announcements are then found in the journal.
        widgettests::RecordChannel(5);
        // Flips are a fifth of a second apart at least: the clock moves past the first one.
        if (QuorlEngine::Time::get_time() <= 0.25f)
            flowtests::StepFrames(20);
    }
    void TearDown() override
    {
        // Toggles and panel are released while the layer, the batch and the bus still exist; the
        // world is reset last.
        for (OptionToggle* toggle : m_Toggles)
            toggle->Release();
        if (m_Panel != nullptr)
            m_Panel->Release();
        GameState::screenSprites = nullptr;
        GameState::screenBatch = nullptr;
        flowtests::ResetWorld();
    }

    OptionToggle* NewToggle(bool on)
    {
        OptionToggle* toggle = OptionToggle::New(nullptr, m_Layer, m_Batch, 2, 65, 66, Text(Game::ToggleOptionTwoOnText),
                                                 Text(Game::ToggleOptionTwoOffText), on);
        return Kept(toggle);
    }
    OptionToggle* NewSimpleToggle(bool on)
    {
        // A simple toggle is handled through the same base type; it differs in how it answers
        // announcements.
        OptionToggle* toggle = Game::SimpleToggle::New(nullptr, m_Layer, m_Batch, 2, 64, 65, Text(Game::ToggleOptionTwoOnText),
                                                       Text(Game::ToggleOptionTwoOffText), on);
        return Kept(toggle);
    }
    OptionToggle* Kept(OptionToggle* toggle)
    {
        flowtests::Keep(toggle);
        // Touches are ignored until a toggle is enabled, so the helpers enable it here.
        toggle->Enable();
        m_Toggles.push_back(toggle);
        return toggle;
    }
    OptionPanel* NewPanel()
    {
        m_Panel = OptionPanel::New(nullptr, m_Layer, m_Batch);
        flowtests::Keep(m_Panel);
        return m_Panel;
    }
    static VString* Text(const char* text) { return flowtests::Text(text); }
    static void Tap(OptionToggle* toggle)
    {
        // A flip takes a press and a release inside, both marked as belonging to this toggle.
        toggle->OnTouch(kPress, true, 0);
        toggle->OnTouch(kReleaseInside, true, 0);
    }
    // The space after the text keeps it from matching a longer text that starts the same way.
    static int Announced(const char* text) { return widgettests::CountInJournal(std::string(text) + " "); }
    void Run(float seconds) { widgettests::UpdateLayerFor(m_Layer, seconds); }
    float PlateX() { return m_Layer->Record(m_Panel->backSprite).position.x; }
    OptionToggle* ToggleOf(int32_t index) { return Vaxo::ArrayAt<OptionToggle*>(m_Panel->toggles, index); }
    // A sprite has two scales: the base scale changes at once, while the other one is animated.
    // The tests for vanishing rely on the difference.
    float BaseScale(OptionToggle* toggle) { return m_Layer->Record(toggle->spriteId).baseScale; }
    float Scale(OptionToggle* toggle) { return m_Layer->Record(toggle->spriteId).scale; }

    Game::QuadBatch* m_Batch = nullptr;
    Game::SpriteLayer* m_Layer = nullptr;
    std::vector<OptionToggle*> m_Toggles;
    OptionPanel* m_Panel = nullptr;
};

TEST_F(OptionToggleTest, TwoTapsWithinAFifthOfASecondFlipItOnceAndTheFlipIsAnnounced)
{
    OptionToggle* toggle = NewToggle(false);
    // One quad shows for each state: the back quad while off, the ring quad while on.
    EXPECT_FALSE(m_Batch->IsHidden(toggle->backQuad));
    EXPECT_TRUE(m_Batch->IsHidden(toggle->ringQuad));

    Tap(toggle);
    // No time passes between the two taps, so the second falls within the guard and is dropped.
    Tap(toggle);

    EXPECT_TRUE(toggle->on);
    EXPECT_TRUE(Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 2));
    EXPECT_EQ(Announced(Game::ToggleOptionTwoOnText), 1) << "its own announcement did not flip it back";
    EXPECT_FALSE(m_Batch->IsHidden(toggle->ringQuad));
    EXPECT_TRUE(m_Batch->IsHidden(toggle->backQuad));
    // Enough frames to pass the fifth of a second, so the next tap counts.
    flowtests::StepFrames(13);
    Tap(toggle);
    EXPECT_FALSE(toggle->on);
    EXPECT_EQ(Announced(Game::ToggleOptionTwoOffText), 1);
}

TEST_F(OptionToggleTest, TouchesOnADisabledToggleAreIgnored)
{
    OptionToggle* toggle = NewToggle(false);
    toggle->Disable();
    Tap(toggle);
    EXPECT_FALSE(toggle->on);
    EXPECT_TRUE(flowtests::Journal().empty());
}

struct PairingCase
{
    const char* what;
    bool simple;
    bool listenerOn;
    bool tappedOn;
    // The listener's state after the other toggle has been tapped.
    bool listenerAfter;
};

TEST_F(OptionToggleTest, ATogglesAnnouncementFlipsAnotherWithTheSameTextsOnItsPairing)
{
    // A tap on a toggle that is on sends the off text, and the reverse. A normal toggle flips when
    // it hears the text of the state it is in: on and hearing "on", it goes off. A simple toggle
    // flips when it hears the text of the opposite state: on and hearing "off", it goes off.
    const PairingCase cases[] = {
        {"on, hearing the on text", false, true, false, false},
        {"off, hearing the off text", false, false, true, true},
        {"on, hearing the off text", false, true, true, true},
        {"a simple toggle on, hearing the off text", true, true, true, false},
        {"a simple toggle off, hearing the on text", true, false, false, true},
        {"a simple toggle on, hearing the on text", true, true, false, true},
    };
    for (const PairingCase& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        OptionToggle* listener = entry.simple ? NewSimpleToggle(entry.listenerOn) : NewToggle(entry.listenerOn);
        OptionToggle* tapped = NewToggle(entry.tappedOn);
        Tap(tapped);
        EXPECT_EQ(tapped->on, !entry.tappedOn);
        EXPECT_EQ(listener->on, entry.listenerAfter);
        // Both must be gone before the next pair is made, or they would hear its announcement too.
        // Clearing the list keeps TearDown from releasing them a second time.
        for (OptionToggle* toggle : {listener, tapped})
            toggle->Release();
        m_Toggles.clear();
        flowtests::StepFrames(70);
    }
}

TEST_F(OptionToggleTest, AfterDisappearingTheToggleIsInvisibleAtOnceWhileItsShrinkRuns)
{
    OptionToggle* toggle = NewToggle(true);
    toggle->Appear();
    // Lets the growth finish, so that the scale seen later can only come from the shrink.
    Run(0.6f);
    ASSERT_FLOAT_EQ(Scale(toggle), 1.0f);
    toggle->Disappear();
    // A base scale of 0 hides the sprite immediately, whatever the running animation does to the
    // other scale.
    EXPECT_EQ(BaseScale(toggle), 0.0f);
    Run(0.1f);
    EXPECT_NE(Scale(toggle), 0.0f) << "the shrink still runs";
}

TEST_F(OptionToggleTest, ThePanelLaysItsTogglesAlongTheRightEdgeAndShowsThemAfterAPauseWithThePlate)
{
    // Set before the panel is made, because its toggles take their state from the flags at
    // creation.
    Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 1) = true;
    OptionPanel* panel = NewPanel();
    const struct
    {
        int32_t option;
        float x;
        // The places are 90 apart, starting 60 inside the right edge: 480 - 60 = 420, then 330 and
        // 240. The options stand in the order 2, 1, 3.
        bool on;
    } rows[] = {{2, 420, false}, {1, 330, true}, {3, 240, false}};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ToggleOf(i)->optionIndex, rows[i].option) << i;
        EXPECT_FLOAT_EQ(m_Layer->Record(ToggleOf(i)->spriteId).position.x, rows[i].x) << i;
        EXPECT_EQ(ToggleOf(i)->on, rows[i].on) << i;
    }
    // 960 + 300 = 1260, far beyond the right edge at 480.
    EXPECT_EQ(PlateX(), kWidth + 300.0f) << "waiting out of sight";

    panel->Show();
    Run(0.25f);
    EXPECT_EQ(Scale(ToggleOf(0)), 0.0f) << "toggles wait three tenths of a second";
    // 0.25 + 0.2 = 0.45 s in all: the pause of 0.3 s is over and the toggles have begun to grow.
    // The plate did not wait and rests at 480 - 100 = 380.
    Run(0.2f);
    EXPECT_EQ(PlateX(), kWidth / 2 - 100.0f) << "the plate is in";
    EXPECT_GT(Scale(ToggleOf(0)), 0.0f);
    EXPECT_TRUE(ToggleOf(2)->get_Enabled());
}

TEST_F(OptionToggleTest, ShowingTwiceSlidesThePlateOnceAndHidingWhileHiddenMovesNothing)
{
    OptionPanel* panel = NewPanel();
    // The panel starts hidden, so this must not start a slide.
    panel->Hide();
    Run(1.0f);
    EXPECT_EQ(PlateX(), kWidth + 300.0f);
    EXPECT_EQ(BaseScale(ToggleOf(0)), 0.0f);

    panel->Show();
    Run(0.15f);
    panel->Show();
    // 0.35 s since the first Show but only 0.2 s since the second. The exact resting place shows
    // that the second call did not send the plate back to its start.
    Run(0.2f);
    EXPECT_EQ(PlateX(), kWidth / 2 - 100.0f) << "the first slide was not restarted";
}

TEST_F(OptionToggleTest, ThePlateLeavesHalfASecondAfterTheTogglesBeginToShrink)
{
    OptionPanel* panel = NewPanel();
    panel->Show();
    Run(1.0f);

    panel->Hide();
    EXPECT_EQ(BaseScale(ToggleOf(1)), 0.0f) << "the toggles vanish at once";
    EXPECT_FALSE(ToggleOf(1)->get_Enabled());
    // 0.45 s is just short of the half second for which the plate waits; the next 0.4 s cover the
    // rest of the wait and the slide out.
    Run(0.45f);
    EXPECT_EQ(PlateX(), kWidth / 2 - 100.0f) << "the plate waits";
    Run(0.4f);
    EXPECT_EQ(PlateX(), kWidth + 300.0f);
}

TEST_F(OptionToggleTest, AGameStateWithFewerThanFourOptionFlagsGetsNoPanelAndOneError)
{
    // Option 3 would need index 3, so an array of three is too short for the panel. It has to be
    // swapped in before the panel is made.
    GameState::modifierEnabled = Vaxo::NewArrayOf<bool>(3);
    // Counts taken beforehand show that the refused panel leaves no sprite or quad behind.
    const int32_t sprites = m_Layer->activeCount;
    const int32_t quads = m_Batch->activeCount;
    flowtests::FlowLogCapture log;

    OptionPanel* panel = NewPanel();
    // A panel without toggles must still accept each of these calls quietly; the single error
    // comes from the whole sequence, not one from each call.
    panel->Show();
    panel->ToggleFirst();
    panel->Hide();

    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(panel->toggles, nullptr);
    EXPECT_EQ(panel->backSprite, -1);
    EXPECT_EQ(m_Layer->activeCount, sprites);
    EXPECT_EQ(m_Batch->activeCount, quads);
    EXPECT_TRUE(flowtests::Journal().empty());
}
}
