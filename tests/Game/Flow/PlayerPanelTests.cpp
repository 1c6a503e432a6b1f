/*
 * Checks how a panel is built, how its pages slide and turn into place, and how signals and
 * channel 11 events change its button sector. The layout tests mostly let tweens play with Run and
 * then read offsets and angles, which are relative to a panel sitting in a screen corner. The
 * signal tests work on slot 2 and step the bus's clock instead, reading the journal and the
 * highlighted look. Tweens and delayed messages need different calls to advance, so a test that
 * waits with the wrong one sees no change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "PanelWorld.h"
#include "TestSupport/StandInPlayer.h"
#include "WidgetWorld.h"

namespace paneltests
{
namespace
{
using Game::PlayerPanel;
using QuorlEngine::Vector3;

// Relative to the panel's corner. Slot 0 sits at (-480, 320), so at scale 1 this is (-680, 520),
// beyond the left and top edges; the other slots' angles turn the same offset outwards from their
// own corners.
constexpr Vector3 kBehindCorner = {-200.0f, 200.0f, 0.0f};

class PlayerPanelLayoutTest : public PanelTest
{
};

struct BuiltQuad
{
    const char* name;
    // A pointer to member, so that one table row can name a field and be read from whichever panel
    // the test makes, as panel->*row.quad.
    int32_t PlayerPanel::*quad;
    int32_t frame;
    bool shown;
    Vector3 offset;
    float drawOrder;
};

TEST_F(PlayerPanelLayoutTest, ItIsBuiltCollapsedWithEveryPieceOnItsFrameAndPlace)
{
    PlayerPanel* panel = NewPanel(0);
    const BuiltQuad quads[] = {
        {"sectorA", &PlayerPanel::sectorA, 0, true, kBehindCorner, 1},
        {"sectorAAlt", &PlayerPanel::sectorAAlt, 1, false, kBehindCorner, 1},
        {"sectorB", &PlayerPanel::sectorB, 2, true, {110, 110, 0}, 1},
        {"sectorBAlt", &PlayerPanel::sectorBAlt, 3, false, {110, 110, 0}, 1},
        {"sectorC", &PlayerPanel::sectorC, 2, true, kBehindCorner, 1},
        {"tab", &PlayerPanel::tab, 4, true, {-80, 80, 0}, 2},
        {"tabDown", &PlayerPanel::tabDown, 5, false, {0, 0, 0}, 2},
        {"tabIcon", &PlayerPanel::tabIcon, 11, true, {-3, 3, 0}, 3},
        {"markA", &PlayerPanel::markA, 13, false, {50, 50, 0}, 2},
        {"markB", &PlayerPanel::markB, 14, false, {50, 50, 0}, 2},
        {"sectorAButton", &PlayerPanel::sectorAButton, 4, true, {-30, 30, 0}, 2},
        // A child sits where it was made, relative to where its parent was made.
        {"sectorAIcon", &PlayerPanel::sectorAIcon, 11, true, {3, -3, 0}, 3},
        {"sectorBButton", &PlayerPanel::sectorBButton, 6, true, {-38, -38, 0}, 2},
        {"sectorBHighlight", &PlayerPanel::sectorBHighlight, 15, false, {0, 0, 0}, 2},
        {"sectorBIconAlt", &PlayerPanel::sectorBIconAlt, 12, false, {0, 0, 0}, 3},
        {"sectorCButton", &PlayerPanel::sectorCButton, 6, true, {-38, 38, 0}, 2},
        {"sectorCIcon", &PlayerPanel::sectorCIcon, 10, true, {0, 0, 0}, 3},
    };
    for (const BuiltQuad& row : quads)
    {
        const int32_t quad = panel->*row.quad;
        EXPECT_EQ(FrameOf(quad), row.frame) << row.name;
        EXPECT_EQ(Shown(quad), row.shown) << row.name;
        ExpectNear(OffsetOf(quad), row.offset, row.name);
        EXPECT_EQ(m_Batch->Record(quad).drawOrder, row.drawOrder) << row.name;
    }
    EXPECT_EQ(m_Batch->Record(panel->sectorB).angle, 90.0f);
    EXPECT_EQ(m_Batch->Record(panel->sectorAIcon).angle, 180.0f);
    EXPECT_EQ(panel->page, 0);
    // Collapsed means a sprite scale of 0, not hidden quads: many rows above expect their quad to
    // be shown at this point.
    EXPECT_EQ(Sprite(panel).scale, 0.0f) << "collapsed";
    VArrayOf<int32_t>* ids = panel->GetQuadIds();
    // Just the ends of the list are checked: sectorA first and the two captions last, at 23 and
    // 24. A quad added to or removed from the list changes these numbers.
    ASSERT_EQ(ids->length, 25);
    EXPECT_EQ(VArrayElements<int32_t>(ids)[0], panel->sectorA);
    EXPECT_EQ(VArrayElements<int32_t>(ids)[23], panel->caption);
    EXPECT_EQ(VArrayElements<int32_t>(ids)[24], panel->subCaption);
}

TEST_F(PlayerPanelLayoutTest, EachSlotSitsInItsCornerTurnedToReadUprightThere)
{
    // The offsets inside a panel are the same for every slot; position and angle alone fit it to
    // its corner. Slot 7 is the case of a number without a corner, which goes to the middle
    // unturned.
    const struct
    {
        int32_t slot;
        Vector3 position;
        int32_t angle;
    } corners[] = {
        {0, {-kWidth / 2, kHeight / 2, 0}, 0},  {1, {kWidth / 2, kHeight / 2, 0}, -90}, {2, {-kWidth / 2, -kHeight / 2, 0}, 90},
        {3, {kWidth / 2, -kHeight / 2, 0}, 180}, {7, {0, 0, 0}, 0},
    };
    for (const auto& corner : corners)
    {
        const std::string what = "slot " + std::to_string(corner.slot);
        PlayerPanel* panel = NewPanel(corner.slot);
        ExpectNear(Sprite(panel).position, corner.position, what.c_str());
        EXPECT_EQ(panel->angle, corner.angle) << what;
        EXPECT_EQ(Sprite(panel).eulerAngles.z, static_cast<float>(corner.angle)) << what;
    }
}

struct BlockingQuad
{
    const char* name;
    int32_t PlayerPanel::*quad;
    bool blocks;
};

TEST_F(PlayerPanelLayoutTest, APageChangeIsRefusedOnlyWhileTheSectorsOrTheTabMove)
{
    const BlockingQuad quads[] = {
        {"sectorA", &PlayerPanel::sectorA, true},   {"tab", &PlayerPanel::tab, true},        {"sectorB", &PlayerPanel::sectorB, true},
        {"sectorC", &PlayerPanel::sectorC, false},  {"markA", &PlayerPanel::markA, false},   {"sectorBButton", &PlayerPanel::sectorBButton, false},
    };
    for (const BlockingQuad& row : quads)
    {
        PlayerPanel* panel = NewPanel(0);
        // The tween is not advanced during the test: merely being active on the quad is what must
        // block the change.
        m_Batch->AddTweenTo(panel->*row.quad, 0, 2, Vector3 {}, Vector3 {1, 1, 0}, 1.0f, 0.0f);

        // Asked first, while the panel is still on page 0, because asking for the current page
        // must succeed even with a blocking tween active.
        EXPECT_TRUE(panel->SetPage(0, true)) << row.name << ": the current page is always accepted";
        const bool accepted = panel->SetPage(4, false);

        EXPECT_EQ(accepted, !row.blocks) << row.name;
        EXPECT_EQ(panel->page, row.blocks ? 0 : 4) << row.name;
        // This holds for the accepted rows too: SetPage(4, false) leaves a collapsed panel's scale
        // at 0, whereas ShowPage sets it to 1 in the next test.
        EXPECT_EQ(Sprite(panel).scale, 0.0f) << row.name << ": a refused change touches nothing";
        m_Batch->StopTweens(panel->*row.quad);
    }
}

TEST_F(PlayerPanelLayoutTest, FromTheCollapsedPageThePanelShowsAtOnceAndItsPieceSlidesInAfterAQuarterSecond)
{
    for (int32_t page : {1, 2})
    {
        PlayerPanel* panel = NewPanel(0);
        const int32_t piece = page == 1 ? panel->tab : panel->sectorA;
        const Vector3 slidIn = page == 1 ? Vector3 {80, -80, 0} : Vector3 {110, -110, 0};

        ASSERT_TRUE(panel->ShowPage(page));
        EXPECT_EQ(Sprite(panel).scale, 1.0f) << page;
        EXPECT_TRUE(panel->IsBusy()) << page;
        // 0.2 s is still inside the quarter-second delay, so the piece must not have moved. The
        // further 0.7 s makes 0.9 s in all, enough for the delay and the whole slide.
        Run(0.2f);
        ExpectNear(OffsetOf(piece), kBehindCorner, "still behind the corner");
        Run(0.7f);
        ExpectNear(OffsetOf(piece), slidIn, "slid in");
        EXPECT_FALSE(panel->IsBusy());
    }
}

struct ReshowCase
{
    int32_t page;
    int32_t PlayerPanel::*piece;
    Vector3 shownAt;
    float wheelAngle;
};

// A reset of the layout leaves the pieces where the panel was built; reshowing brings the open
// page's piece back in from behind the corner and keeps the page.
TEST_F(PlayerPanelLayoutTest, ReshowingAfterAResetBringsTheOpenPageBackAndKeepsThePage)
{
    const ReshowCase cases[] = {
        {1, &PlayerPanel::tab, {80, -80, 0}, 0},
        {2, &PlayerPanel::sectorA, {110, -110, 0}, 0},
        {3, &PlayerPanel::sectorB, {110, 110, 0}, -90},
    };
    for (const ReshowCase& row : cases)
    {
        PlayerPanel* panel = NewPanel(0);
        ASSERT_TRUE(panel->ShowPage(row.page));
        Run(1.5f);
        // Tweens are stopped before the reset so that none still running can move a piece away
        // from its built place afterwards.
        panel->StopAllTweens();
        panel->ResetLayout();
        // Guards against a reset that did nothing, which would let the rest pass without proof.
        // Either sign is enough because page 3 shows sectorB at (110, 110), where it was also
        // built, so there just the wheel's return from -90 to 0 gives the reset away.
        const bool pieceMoved = OffsetOf(panel->*row.piece).x != row.shownAt.x;
        const bool wheelTurnedBack = Sprite(panel).eulerAngles.z != row.wheelAngle;
        ASSERT_TRUE(pieceMoved || wheelTurnedBack) << row.page << ": the reset undid the page";

        panel->ReshowPage();
        EXPECT_TRUE(panel->IsBusy()) << row.page;
        Run(1.0f);
        ExpectNear(OffsetOf(panel->*row.piece), row.shownAt, "shown again");
        EXPECT_NEAR(Sprite(panel).eulerAngles.z, row.wheelAngle, 1e-3f) << row.page;
        EXPECT_EQ(panel->page, row.page);
        EXPECT_FALSE(panel->IsBusy()) << row.page;
    }
}

TEST_F(PlayerPanelLayoutTest, ACollapsedPanelStaysCollapsedWhenReshown)
{
    PlayerPanel* panel = NewPanel(0);
    panel->ReshowPage();
    EXPECT_EQ(Sprite(panel).scale, 0.0f);
    EXPECT_FALSE(panel->IsBusy());
    EXPECT_EQ(panel->page, 0);
}

TEST_F(PlayerPanelLayoutTest, LeavingPageTwoForFourKeepsSectorAAndForZeroSlidesSectorCOutAndTellsTheCharacter)
{
    PlayerPanel* toFour = NewPanel(0);
    PlayerPanel* toZero = NewPanel(1);
    for (PlayerPanel* panel : {toFour, toZero})
        ASSERT_TRUE(panel->ShowPage(2));
    // Lets the slides onto page 2 finish. While sectorA is still moving, the page changes below
    // would be refused.
    Run(1.0f);

    ASSERT_TRUE(toFour->ShowPage(4));
    ASSERT_TRUE(toZero->ShowPage(0));

    EXPECT_EQ(m_Batch->CountActiveTweens(toFour->sectorA), 0);
    EXPECT_EQ(m_Batch->CountActiveTweens(toZero->sectorA), 0);
    EXPECT_EQ(m_Batch->CountActiveTweens(toZero->sectorC), 1);
    EXPECT_EQ(m_Batch->CountActiveTweens(toZero->sectorCAlt), 1);
    // The closing message hangs on the bus's clock, not on the slide, which is not advanced here.
    // It must be absent at 0.25 s and present at 0.35 s.
    StepSeconds(0.25f);
    EXPECT_EQ(widgettests::CountInJournal("PanelClosedText"), 0);
    StepSeconds(0.1f);
    // Comparing the whole journal also proves that the panel going to page 4 sent nothing: int=1
    // is the slot of the one going to page 0.
    EXPECT_EQ(flowtests::Journal(), (std::vector<std::string> {"8: ch=8 PanelClosedText int=1 float=-1 v=(0,0,0)"}));
}

struct TurnCase
{
    int32_t slot;
    float from, to;
};

TEST_F(PlayerPanelLayoutTest, PageThreeTurnsTheWheelAQuarterFromTheSlotsAngle)
{
    // Slot 3 is built at 180 but must end at -270, not 90. Both are the same direction, yet the
    // check compares plain numbers, so the two are not interchangeable.
    const TurnCase turns[] = {{0, 0, -90}, {1, -90, -180}, {2, 90, 0}, {3, -180, -270}};
    for (const TurnCase& turn : turns)
    {
        PlayerPanel* panel = NewPanel(turn.slot);
        ASSERT_TRUE(panel->ShowPage(3));
        EXPECT_EQ(Sprite(panel).tweenCount, 1) << turn.slot;
        Run(0.1f);
        EXPECT_NEAR(Sprite(panel).eulerAngles.z, turn.to, 1e-3f) << turn.slot << ": turned almost at once";
        // Offsets turn with the wheel. For slot 0, a turn of -90 takes (-200, -200) to (-200,
        // 200), behind the corner, and the final (110, 110) to (110, -110), the place where
        // sectorA is shown on page 2.
        ExpectNear(OffsetOf(panel->sectorB), {-200, -200, 0}, "the sector waits before it slides");
        Run(0.7f);
        ExpectNear(OffsetOf(panel->sectorB), {110, 110, 0}, "slid in");
    }
}

TEST_F(PlayerPanelLayoutTest, PageThreeFromPageOneSlidesSectorCFirstAndTurnsHalfASecondLater)
{
    PlayerPanel* panel = NewPanel(1);
    ASSERT_TRUE(panel->ShowPage(1));
    // The tab must have come to rest first, since a moving tab makes the panel refuse the next
    // page.
    Run(1.0f);

    ASSERT_TRUE(panel->ShowPage(3));
    EXPECT_EQ(m_Batch->CountActiveTweens(panel->sectorC), 1);
    // Just short of the half second, so slot 1 still has its own angle of -90. By 1.15 s the
    // quarter turn to -180 and the slide must both be over.
    Run(0.45f);
    EXPECT_NEAR(Sprite(panel).eulerAngles.z, -90.0f, 1e-3f) << "not turned yet";
    Run(0.7f);
    EXPECT_NEAR(Sprite(panel).eulerAngles.z, -180.0f, 1e-3f);
    ExpectNear(OffsetOf(panel->sectorC), {110, -110, 0}, "sector C slid in");
}

TEST_F(PlayerPanelLayoutTest, PagesFourAndFiveShowTheButtonSectorAtOnceFiveDimmedWithTheComputersIcon)
{
    for (int32_t page : {4, 5})
    {
        PlayerPanel* panel = NewPanel(0);
        ASSERT_TRUE(panel->SetPage(page, false));
        EXPECT_FALSE(panel->IsBusy()) << page;
        // Sector B is built at (110, 110) with an angle of 90, a place that needs page 3's turn to
        // be seen. Here it is put straight at (110, -110) with angle 0 instead.
        ExpectNear(OffsetOf(panel->sectorB), {110, -110, 0}, "sector B down the corner");
        EXPECT_EQ(m_Batch->Record(panel->sectorB).angle, 0.0f) << page;
        EXPECT_EQ(Shown(panel->sectorBIcon), page == 4) << page;
        EXPECT_EQ(Shown(panel->sectorBIconAlt), page == 5) << page;
        EXPECT_FLOAT_EQ(m_Batch->Record(panel->sectorB).color.a, page == 5 ? 0.25f : 1.0f) << page;
    }
}

class PlayerPanelSignalTest : public PanelTest
{
protected:
    PlayerPanel* PanelOnPage(int32_t page)
    {
        PlayerPanel* panel = NewPanel(2);
        EXPECT_TRUE(panel->SetPage(page, false));
        flowtests::Journal().clear();
        return panel;
    }
    // Counts every message on channel 11, including those a test broadcasts itself.
    static int Events() { return widgettests::CountInJournal("ch=11"); }
};

TEST_F(PlayerPanelSignalTest, ASignalOffPageFourDoesNothingAtAll)
{
    std::vector<PlayerPanel*> panels;
    for (int32_t page : {0, 1, 2, 3, 5})
        panels.push_back(PanelOnPage(page));
    for (PlayerPanel* panel : panels)
        for (int32_t kind = 0; kind < 4; ++kind)
            panel->Signal(kind);
    // Long enough for four half-second blink steps, so a blink wrongly started on one of these
    // pages would show up in the journal.
    StepSeconds(2.1f);
    EXPECT_EQ(Events(), 0);
    for (PlayerPanel* panel : panels)
        EXPECT_FALSE(SectorHighlighted(panel)) << panel->page;
}

TEST_F(PlayerPanelSignalTest, TheBlinkSwitchesTheSectorEveryHalfSecondUntilTheNextSignal)
{
    PlayerPanel* panel = PanelOnPage(4);
    panel->SignalBlink();
    EXPECT_TRUE(SectorHighlighted(panel)) << "the blink starts highlighted";
    // The blink starts highlighted, so the first wait is for the normal look. Each wait begins at
    // the switch before it and so measures one interval, to within a frame.
    for (bool highlighted : {false, true, false})
    {
        const float seconds = SecondsUntil([&] { return SectorHighlighted(panel) == highlighted; }, 1.0f);
        EXPECT_NEAR(seconds, 0.5f, kFrame) << highlighted;
    }
    panel->SignalFlash();
    EXPECT_TRUE(SectorHighlighted(panel));
    StepSeconds(0.35f);
    EXPECT_FALSE(SectorHighlighted(panel)) << "the flash ends the blink";
    // Taken once the flash is over. The next 1.5 s would hold three more blink steps if the flash
    // had not ended the blink.
    const int events = Events();
    StepSeconds(1.5f);
    EXPECT_EQ(Events(), events) << "nothing follows the flash's end";
}

TEST_F(PlayerPanelSignalTest, TheSettleStepLeadsToTheButtonBlinkOnlyOnPageFour)
{
    for (int32_t page : {4, 2})
    {
        PlayerPanel* panel = PanelOnPage(page);
        panel->HandleEvent(Game::GameText<Game::SectorSettleText>(), panel->slot);
        StepSeconds(0.55f);
        EXPECT_EQ(widgettests::CountInJournal("ButtonBlinkBText"), page == 4 ? 1 : 0) << page;
        EXPECT_EQ(Shown(panel->sectorBHighlight), page == 4) << page;
        // Drops whatever page 4's panel still has waiting on the bus, so that it cannot arrive
        // during page 2's turn and be counted there.
        Game::MessageDispatcher::CancelAllPending();
    }
}

TEST_F(PlayerPanelSignalTest, AfterTheFinishNoEventChangesThePanelUntilItsLayoutIsReset)
{
    PlayerPanel* panel = PanelOnPage(4);
    panel->Arm();
    panel->Finish(panel->slot);
    EXPECT_FALSE(panel->armed);
    for (const char* text : {Game::SectorBlinkBText, Game::SectorFlashText, Game::ButtonBlinkBText})
        Game::MessageDispatcher::Broadcast(11, flowtests::Text(text), panel->slot, -1.0f, Vector3 {});
    EXPECT_FALSE(SectorHighlighted(panel));
    EXPECT_FALSE(Shown(panel->sectorBHighlight));

    // The reset ends the finished state. The same broadcast that was ignored above now takes
    // effect, which shows that the finish blocked it and not a wrong slot or text.
    panel->ResetLayout();
    Game::MessageDispatcher::Broadcast(11, flowtests::Text(Game::SectorBlinkBText), panel->slot, -1.0f, Vector3 {});
    EXPECT_TRUE(SectorHighlighted(panel));
}

TEST_F(PlayerPanelSignalTest, EventsForAnotherSlotAndUnknownTextsAreIgnored)
{
    PlayerPanel* panel = PanelOnPage(4);
    Game::MessageDispatcher::Broadcast(11, flowtests::Text(Game::SectorBlinkBText), panel->slot + 1, -1.0f, Vector3 {});
    Game::MessageDispatcher::Broadcast(11, flowtests::Text("NotAPanelEvent"), panel->slot, -1.0f, Vector3 {});
    StepSeconds(1.0f);
    EXPECT_FALSE(SectorHighlighted(panel));
    // The two are the test's own broadcasts; any reaction that sent a message on the channel would
    // make it three.
    EXPECT_EQ(Events(), 2) << "no follow-up";
}
}

// The game state's panel actions reach the player's own panel: the mark comes and goes, and the
// return to the join page clears the score and shows page 1 from a page of play.
TEST_F(PlayerPanelLayoutTest, TheGameStatesPanelActionsMarkThePanelAndReturnItToTheJoinPage)
{
    PlayerPanel* panel = NewPanel(0);
    auto* player = standin::StandInPlayer::New(0);
    flowtests::Keep(player);
    player->ownPanel = panel;
    Game::ICharacter* character = Vaxo::AsInterface<Game::ICharacter>(player);
    Game::GameState::MarkPanelAction(character);
    EXPECT_TRUE(Shown(panel->markA));
    Game::GameState::UnmarkPanelAction(character);
    EXPECT_FALSE(Shown(panel->markA));
    ASSERT_TRUE(panel->SetPage(3, false));
    player->score = 4000;
    Game::GameState::ReturnToJoinPageAction(character);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(panel->page, 1);
}
}
