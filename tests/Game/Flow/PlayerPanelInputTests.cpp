/*
 * Sends touches, computer presses and game clock times to a panel and checks the results: the tap
 * message in the journal, get_Active, the pressed look and the pulse. PanelOnPage makes a panel on
 * slot 1 and clears the shared journal, Send feeds it touches in order, and Taps, JoinPressed and
 * SectorBPressed read the outcome. The table tests make a new panel for each row, so no pressed
 * state or tap time carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/IPanelButton.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameState.h"
#include "PanelWorld.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"
#include "WidgetWorld.h"

namespace paneltests
{
namespace
{
using Game::GameState;
using Game::PlayerPanel;
using namespace widgettests::touch;

// One call of OnTouch. The two fields vary independently: {kReleaseInside, false} is a valid row
// and must not count as a tap.
struct Touch
{
    int kind;
    bool inside;
};

class PlayerPanelInputTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // A new panel counts its last tap at time 0: the clock moves past that quarter second.
        if (QuorlEngine::Time::get_time() <= PlayerPanel::kTapDebounce)
            StepSeconds(0.3f);
    }
    PlayerPanel* PanelOnPage(int32_t page, bool armed)
    {
        PlayerPanel* panel = NewPanel(1);
        EXPECT_TRUE(panel->SetPage(page, false));
        if (armed)
            panel->Arm();
        // Cleared last, so that messages sent while the panel was being set up are not counted by
        // Taps.
        flowtests::Journal().clear();
        return panel;
    }
    static void Send(PlayerPanel* panel, const std::vector<Touch>& touches)
    {
        for (const Touch& touch : touches)
            panel->OnTouch(touch.kind, touch.inside, 0);
    }
    static int Taps() { return widgettests::CountInJournal("PanelTapText"); }
    bool JoinPressed(PlayerPanel* panel)
    {
        // All three quads must agree for the look to count as pressed, and the icon must shrink to
        // 0.9 with them. A look that changes without its icon fails here.
        const bool pressed = !Shown(panel->tab) && Shown(panel->tabDown) && Shown(panel->sectorAButtonDown);
        EXPECT_EQ(m_Batch->Record(panel->tabIcon).scale, pressed ? 0.9f : 1.0f);
        return pressed;
    }
    // sectorBAlt is also part of the highlighted look that SectorHighlighted reads;
    // sectorBButtonDown is what tells a press from a highlight.
    bool SectorBPressed(PlayerPanel* panel) { return Shown(panel->sectorBButtonDown) && Shown(panel->sectorBAlt) && !Shown(panel->sectorB); }
};

struct JoinCase
{
    const char* what;
    bool armed;
    std::vector<Touch> touches;
    int taps;
    bool pressedAfter;
};

TEST_F(PlayerPanelInputTest, TheJoinPagesAreOneButtonWhoseReleaseInsideIsATapOnChannelFour)
{
    // The rows show that the look follows leaving and entering, not just the release: an exit
    // lifts it and an enter with inside true brings it back, while a release with inside false
    // neither taps nor lifts it.
    const JoinCase cases[] = {
        {"press and release inside", true, {{kPress, true}, {kReleaseInside, true}}, 1, false},
        {"a press alone", true, {{kPress, true}}, 0, true},
        {"a release outside keeps the pressed look", true, {{kPress, true}, {kReleaseInside, false}}, 0, true},
        {"leaving and lifting off it", true, {{kPress, true}, {kExit, true}, {kReleaseOutside, true}}, 0, false},
        {"coming back onto it", true, {{kPress, true}, {kExit, true}, {kEnter, true}}, 0, true},
        {"an enter of a touch begun elsewhere", true, {{kEnter, false}}, 0, false},
        {"unarmed", false, {{kPress, true}, {kReleaseInside, true}}, 0, false},
    };
    for (int32_t page : {1, 2, 3})
        for (const JoinCase& entry : cases)
        {
            SCOPED_TRACE(std::string(entry.what) + " on page " + std::to_string(page));
            // The clock does not move between rows, so a reused panel would still be inside the
            // quarter second after its last tap and would ignore the next row.
            PlayerPanel* panel = PanelOnPage(page, entry.armed);
            Send(panel, entry.touches);
            EXPECT_EQ(Taps(), entry.taps);
            EXPECT_EQ(JoinPressed(panel), entry.pressedAfter);
        }
}

TEST_F(PlayerPanelInputTest, TheTapNamesItsSlotAndTouchesInTheNextQuarterSecondAreIgnored)
{
    PlayerPanel* panel = PanelOnPage(1, true);
    Send(panel, {{kPress, true}, {kReleaseInside, true}});
    // The whole journal is compared, so the tap must be the sole message. int=1 is the slot
    // PanelOnPage uses.
    ASSERT_EQ(flowtests::Journal(), (std::vector<std::string> {"4: ch=4 PanelTapText int=1 float=-1 v=(0,0,0)"}));
    StepSeconds(0.2f);
    Send(panel, {{kPress, true}});
    EXPECT_FALSE(JoinPressed(panel)) << "not even the press look";
    Send(panel, {{kReleaseInside, true}});
    EXPECT_EQ(Taps(), 1);
    // Now 0.3 s after the first tap, past the 0.25 s limit. The touches ignored at 0.2 s must not
    // restart the wait, or this tap would come just 0.1 s into a new one and be lost.
    StepSeconds(0.1f);
    Send(panel, {{kPress, true}, {kReleaseInside, true}});
    EXPECT_EQ(Taps(), 2);
}

struct HoldCase
{
    const char* what;
    bool armed;
    bool locked;
    // get_Active reads the other way round from what one might expect: 0 while the button is held,
    // 1 while it is up.
    int heldActive;
    bool heldLook;
};

TEST_F(PlayerPanelInputTest, OnPageFourTheButtonIsHeldWhilePressedUnlessLockedAndShowsThePressOnlyWhenArmed)
{
    // Three states are kept apart here. An unarmed press holds the button without showing it, a
    // locked one shows it while get_Active stays at 1, and both still set pressedByTouch.
    const HoldCase cases[] = {
        {"armed", true, false, 0, true},
        {"unarmed", false, false, 0, false},
        {"locked", true, true, 1, true},
    };
    for (const HoldCase& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        PlayerPanel* panel = PanelOnPage(4, entry.armed);
        panel->activeLocked = entry.locked;
        Send(panel, {{kPress, true}});
        EXPECT_EQ(panel->get_Active(), entry.heldActive);
        EXPECT_EQ(SectorBPressed(panel), entry.heldLook);
        EXPECT_TRUE(panel->pressedByTouch);
        Send(panel, {{kExit, true}});
        EXPECT_EQ(panel->get_Active(), 1);
        EXPECT_FALSE(SectorBPressed(panel));
        Send(panel, {{kEnter, true}, {kReleaseInside, true}});
        EXPECT_EQ(panel->get_Active(), 1);
        EXPECT_FALSE(panel->pressedByTouch);
        EXPECT_EQ(Taps(), 0) << "page four sends no tap";
    }
}

TEST_F(PlayerPanelInputTest, ArmingWhileTheButtonIsHeldShowsThePressAtOnce)
{
    PlayerPanel* panel = PanelOnPage(4, false);
    Send(panel, {{kPress, true}});
    ASSERT_FALSE(SectorBPressed(panel));
    // The unarmed press was remembered, so arming needs no new touch to show it. Disarming takes
    // the look away although no release has been sent.
    panel->Arm();
    EXPECT_TRUE(SectorBPressed(panel));
    EXPECT_EQ(m_Batch->Record(panel->sectorBIcon).scale, 0.9f);
    panel->Disarm();
    EXPECT_FALSE(SectorBPressed(panel));
    EXPECT_FALSE(panel->armed);
}

TEST_F(PlayerPanelInputTest, WithTouchDisabledNoPageReactsNotEvenTheDebugShortcut)
{
    // One page for each kind of reaction: page 1 would tap, page 4 would hold the button and page
    // 5 could change page. The checks below cover all three for every page.
    for (int32_t page : {1, 4, 5})
    {
        PlayerPanel* panel = PanelOnPage(page, true);
        panel->DisableTouch();
        Send(panel, {{kPress, true}, {kReleaseInside, true}});
        EXPECT_EQ(Taps(), 0) << page;
        EXPECT_EQ(panel->get_Active(), 1) << page;
        EXPECT_FALSE(panel->pressedByTouch) << page;
        EXPECT_EQ(panel->page, page);
        panel->EnableTouch();
    }
}

TEST_F(PlayerPanelInputTest, PageFiveTakesOnlyTheDebugBuildsShortcutToPageFourWithoutASlide)
{
    // Mode 5 ends the shortcut before the slot's sound channel.
    GameState::mode = 5;
    GameState::worldSprites = m_Layer;
    const bool debugBuild = QuorlEngine::Debug::get_isDebugBuild();
    PlayerPanel* panel = PanelOnPage(5, true);
    Send(panel, {{kPress, true}, {kEnter, true}, {kExit, true}});
    EXPECT_EQ(panel->page, 5) << "only a release inside counts";
    Send(panel, {{kReleaseInside, true}});
    EXPECT_EQ(panel->page, debugBuild ? 4 : 5);
    EXPECT_EQ(m_Batch->CountActiveTweens(panel->sectorB), 0) << "no slide";
    EXPECT_EQ(panel->get_Active(), 1);
    // These are static and PanelTest's own SetUp and TearDown do not name them. The checks above
    // are all EXPECTs, so a failed one still reaches this restore.
    GameState::worldSprites = nullptr;
    GameState::mode = 0;
}

TEST_F(PlayerPanelInputTest, ThePulseSwellsAtOnceAndThenEveryEightTenthsOfTheGameClockUntilStopped)
{
    PlayerPanel* panel = PanelOnPage(1, true);
    panel->StartPulsing();
    Run(widgettests::kTweenStep);
    EXPECT_GT(Sprite(panel).scale, 1.0f) << "swollen at once";
    EXPECT_LE(Sprite(panel).scale, 1.04f);
    EXPECT_FLOAT_EQ(panel->nextPulseTime, 0.8f);
    const struct
    {
        float clock;
        // The next pulse is counted from the clock at the tick, not from the time it was due: at
        // 0.8 it becomes 0.8 + 0.8 = 1.6, but the late tick at 1.7 gives 2.5, not 2.4.
        float nextPulse;
    } ticks[] = {{0.5f, 0.8f}, {0.79f, 0.8f}, {0.8f, 1.6f}, {1.2f, 1.6f}, {1.7f, 2.5f}};
    for (const auto& tick : ticks)
    {
        GameState::elapsedTime = tick.clock;
        panel->Tick();
        EXPECT_FLOAT_EQ(panel->nextPulseTime, tick.nextPulse) << tick.clock;
    }
    // Stopping prevents new pulses but leaves the running tween alone, so the scale returns to 1
    // by itself. At clock 5.0 the due time of 2.5 is long past, yet it must stay unchanged.
    panel->StopPulsing();
    Run(widgettests::kTweenStep);
    EXPECT_GT(Sprite(panel).scale, 1.0f) << "the running pulse goes on";
    GameState::elapsedTime = 5.0f;
    panel->Tick();
    EXPECT_FLOAT_EQ(panel->nextPulseTime, 2.5f) << "no new pulse";
    Run(0.7f);
    EXPECT_FLOAT_EQ(Sprite(panel).scale, 1.0f) << "it settled back";
}

TEST_F(PlayerPanelInputTest, TheComputerPlayerTakesOverTheButtonUntilThePanelIsArmedAgain)
{
    PlayerPanel* panel = PanelOnPage(4, true);
    Game::IPanelButton* button = Vaxo::AsInterface<Game::IPanelButton>(panel);

    button->SwitchAutoPlayerOn();
    EXPECT_FALSE(panel->armed);
    ASSERT_TRUE(panel->autoPlayer->active);
    // The panel is disarmed here, yet a computer press shows the look, which an unarmed touch does
    // not. The shrunken icon is sectorBIconAlt, not the sectorBIcon of a touch press.
    button->AutoPress();
    EXPECT_EQ(panel->get_Active(), 0);
    EXPECT_TRUE(SectorBPressed(panel));
    EXPECT_EQ(m_Batch->Record(panel->sectorBIconAlt).scale, 0.9f);
    button->AutoRelease();
    EXPECT_EQ(panel->get_Active(), 1);
    EXPECT_FALSE(SectorBPressed(panel));
    // Left held on purpose, so that Arm has a press to release when it switches the computer
    // player off.
    button->AutoPress();

    button->Arm();
    EXPECT_FALSE(panel->autoPlayer->active);
    EXPECT_EQ(panel->get_Active(), 1) << "letting the computer go lets the button up";
    EXPECT_TRUE(panel->armed);
}
}
}
