/*
 * Drives the lobby as players would, with panel touches, widget commands and the back key, and
 * checks who has joined, which page each panel shows, which messages are due and how the arena is
 * sized. The tests share one lobby object and one running game, so they start by entering the
 * lobby afresh through Reenter. Commands sent on the bus act before Send returns, while panel
 * movements, delayed messages and changed options need stepped frames. Settings are shared too,
 * and a test that stores one has it put back to -1 afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BootWorld.h"
#include "Game/Characters/Character.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Services/GameSettings.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/Common/InfoPopup.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Renderer.h"

namespace boottests
{
namespace
{
using Game::GameSettings;
using Game::GameState;
using Game::LobbyState;
using Game::MessageDispatcher;

// Two frames of slack on a time measured in whole frames.
constexpr float kFrameSlack = 2.0f / 60.0f;
// More frames than any wait of the lobby takes.
constexpr int kWaitFrames = 1200;

LobbyState* Lobby() { return GameState::lobbyState; }
bool LobbyIsCurrent() { return GameState::flowMachine->get_CurrentState() == reinterpret_cast<VObject*>(Lobby()); }

// The lobby entered afresh in the mode, with nothing pending on the bus.
class GameLobbyTest : public ::testing::Test
{
protected:
    // The order matters. Leaving comes first so that cancelling also removes messages sent on the
    // way out, and the mode and visit flag are stored before the lobby is entered because the
    // entry chooses its markers and first command from them.
    static void Reenter(int32_t mode, bool visitedBefore)
    {
        GameState::flowMachine->ChangeState(nullptr);
        MessageDispatcher::CancelAllPending();
        // A match reset comes before every entry of the lobby: nobody has joined yet.
        GameState::ResetMatch(true);
        GameState::mode = mode;
        GameSettings::SetInt(Text(Game::LobbyFirstVisitKey), visitedBefore ? 1 : 0);
        GameState::flowMachine->ChangeState(Lobby());
    }
    // What a tapped widget sends: its command on channel 4, then on 5.
    static void Tap(const char* command)
    {
        MessageDispatcher::Send(4, Text(command));
        MessageDispatcher::Send(5, Text(command));
    }
    // The markers come in from the open-panels command; a popping marker takes no tap.
    static void OpenPanelsAndSettle()
    {
        MessageDispatcher::Send(4, Text(Game::LobbyOpenPanelsText));
        // The back marker is null in mode 15, so it is waited for just where it exists. A failed
        // ASSERT in a helper like this one returns from the helper and marks the test failed, but
        // the calling test goes on.
        ASSERT_TRUE(StepUntil([] { return !Lobby()->infoMarker->busy && (Lobby()->backMarker == nullptr || !Lobby()->backMarker->busy); }, kWaitFrames));
    }
    // Stores -1, which reads as not stored, so the seat-filling choice of one test does not decide
    // how the next one starts.
    void TearDown() override { GameSettings::SetInt(Text(Game::ModifierBKey), -1); }

    static Game::PlayerPanel* PanelOf(int32_t slot) { return Game::PlayerPanel::CastFrom(GameState::PlayerAt(slot)->GetPanel()); }
    // Takes no arguments and captures nothing so that it can be passed to StepUntil by address.
    static bool NoPanelMoves()
    {
        for (int32_t slot = 0; slot < 4; ++slot)
            if (PanelOf(slot)->IsBusy())
                return false;
        return true;
    }
    // The panels, folded as on a first launch, open on their join page; then a person taps the
    // panel in front of them.
    static void OpenPanelsAndWait()
    {
        // Movements left from entering the lobby must end first, or they could still be running
        // when the pages are set to 0.
        ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));
        for (int32_t slot = 0; slot < 4; ++slot)
            PanelOf(slot)->SetPage(0, false);
        OpenPanelsAndSettle();
        ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));
    }
    // One tap is this pair of calls, with 0 and then 1 as the first argument. On an open tab it
    // joins the player; on a joined panel it makes the player leave.
    static void TapPanel(int32_t slot)
    {
        PanelOf(slot)->OnTouch(0, true, 0);
        PanelOf(slot)->OnTouch(1, true, 0);
    }
    // Keeps the order of the list, so comparisons with it also check the order of joining.
    static std::vector<int32_t> Joined()
    {
        std::vector<int32_t> slots;
        for (int32_t i = 0; i < GameState::joinedPlayers->get_Count(); ++i)
            slots.push_back(GameState::joinedPlayers->get_Item(i));
        return slots;
    }
    // In these tests page 0 is the folded panel, 1 the tab that invites a tap, 2 a player who
    // tapped in and 3 a seat filled by the game.
    static std::vector<int32_t> Pages()
    {
        std::vector<int32_t> pages;
        for (int32_t slot = 0; slot < 4; ++slot)
            pages.push_back(PanelOf(slot)->page);
        return pages;
    }
};

struct FirstCommandCase
{
    int32_t mode;
    bool visitedBefore;
    const char* command;
    // Seconds from entering the lobby until the command is due.
    float delay;
};

TEST_F(GameLobbyTest, TheFirstLobbyOpensTheModeInformationAndLaterOnesThePanels)
{
    // The delay follows the mode, not the kind of visit: mode 11 waits a second longer than modes
    // 1 and 15. The visit flag alone chooses between the information and the panels.
    const FirstCommandCase cases[] = {
        {1, false, Game::LobbyInfoText, 3.7f},
        {1, true, Game::LobbyOpenPanelsText, 3.7f},
        {11, true, Game::LobbyOpenPanelsText, 4.7f},
        {15, true, Game::LobbyOpenPanelsText, 3.7f},
    };
    for (const FirstCommandCase& entry : cases)
    {
        Reenter(entry.mode, entry.visitedBefore);

        EXPECT_EQ(PendingCount(entry.command), 1) << entry.mode;
        // No frame has passed since the entry, so the tolerance can be far below one frame.
        EXPECT_NEAR(SecondsUntilDue(entry.command), entry.delay, 1e-3f) << entry.mode;
        // The two commands exclude each other; both at once would open the panels underneath the
        // information card.
        EXPECT_EQ(PendingCount(entry.visitedBefore ? Game::LobbyInfoText : Game::LobbyOpenPanelsText), 0) << entry.mode;
        EXPECT_TRUE(GameSettings::GetBool(Text(Game::LobbyFirstVisitKey))) << entry.mode;
        EXPECT_EQ(Lobby()->backMarker == nullptr, entry.mode == 15) << entry.mode;
    }
}

TEST_F(GameLobbyTest, ThePanelsOpenWithTheMarkersWhenTheirCommandArrives)
{
    Reenter(1, true);
    const float entered = GameState::elapsedTime;
    EXPECT_FALSE(Lobby()->infoMarker->IsEnabled());

    ASSERT_TRUE(StepUntil([] { return Lobby()->infoMarker->IsEnabled(); }, kWaitFrames));

    // 3.7 s is 222 frames. The marker is enabled by the pending command and not by the entry
    // itself, which left it disabled above.
    EXPECT_NEAR(GameState::elapsedTime - entered, 3.7f, kFrameSlack);
    EXPECT_NE(Lobby()->backKeyAction, nullptr);
}

TEST_F(GameLobbyTest, TheHintPulsesOneSecondInEightFromNineSecondsAfterEntering)
{
    Reenter(1, true);
    float switched = GameState::elapsedTime;
    const struct
    {
        bool visible;
        float after;
    } steps[] = {{true, 9.0f}, {false, 1.0f}, {true, 7.0f}, {false, 1.0f}};
    for (const auto& step : steps)
    {
        // Static because the condition lambda may not capture; a static local can be used inside
        // it without capturing.
        static bool s_Wanted;
        s_Wanted = step.visible;
        ASSERT_TRUE(StepUntil([] { return Lobby()->hintVisible == s_Wanted; }, kWaitFrames));
        EXPECT_NEAR(GameState::elapsedTime - switched, step.after, kFrameSlack) << step.visible;
        // Restarting from the moment observed keeps a frame of lateness from adding up over the
        // four steps.
        switched = GameState::elapsedTime;
    }
}

struct StartCase
{
    int32_t fillSeatsStored;
    float delay;
};

TEST_F(GameLobbyTest, StartWithNobodyJoinedIsAcceptedAndStartsTheModeAfterItsDelay)
{
    // The extra second goes with filling seats: a stored 1 gives 1.3 s and a stored 0 gives 0.3 s.
    // With nobody joined the start is accepted in both cases, unlike with a single joined player
    // and filling off.
    for (const StartCase& start : {StartCase {1, 1.3f}, StartCase {0, 0.3f}})
    {
        GameSettings::SetInt(Text(Game::ModifierBKey), start.fillSeatsStored);
        Reenter(1, true);

        Tap(Game::ButtonClickText);

        EXPECT_TRUE(Lobby()->leaving) << start.delay;
        // The tap came in on two channels, yet one start message is pending; a second would start
        // the mode again.
        EXPECT_EQ(PendingCount(Game::StartModeText), 1) << start.delay;
        EXPECT_NEAR(SecondsUntilDue(Game::StartModeText), start.delay, 1e-3f);
        const float started = GameState::elapsedTime;
        ASSERT_TRUE(StepUntil([] { return !LobbyIsCurrent(); }, kWaitFrames));
        EXPECT_NEAR(GameState::elapsedTime - started, start.delay, kFrameSlack);
        // The lobby object lives on after it is left, but it must have let go of its widgets, so
        // they are null until the next entry.
        EXPECT_EQ(Lobby()->startButton, nullptr);
        EXPECT_EQ(Lobby()->infoMarker, nullptr);
    }
}

TEST_F(GameLobbyTest, TheBackKeyTapsTheBackMarkerWhichActsOnceAndOpensTheMenuAfterAWhile)
{
    Reenter(1, true);
    OpenPanelsAndSettle();
    ASSERT_NE(Lobby()->backKeyAction, nullptr);

    // Calls whatever is registered for the back key, as pressing it would. The lobby's answer may
    // come some frames later, so the test waits for leaving.
    Vaxo::InvokeDelegate<void>(Game::BackButtonHandler::onBack);
    ASSERT_TRUE(StepUntil([] { return Lobby()->leaving; }, kWaitFrames));

    EXPECT_EQ(PendingCount(Game::GameQuitText), 1);
    EXPECT_NEAR(SecondsUntilDue(Game::GameQuitText), 0.6f, kFrameSlack);
    // With the action gone, pressing the key again cannot ask for the menu a second time.
    EXPECT_EQ(Lobby()->backKeyAction, nullptr);
}

TEST_F(GameLobbyTest, InModeFifteenThereIsNoBackMarkerAndTheBackKeyDoesNothing)
{
    Reenter(15, true);
    OpenPanelsAndSettle();

    EXPECT_EQ(Lobby()->backMarker, nullptr);
    EXPECT_EQ(Lobby()->backKeyAction, nullptr);
    // With no handler registered the delegate is null. Another part of the game may still have one
    // there, so it is called when present and the lobby must stay untouched.
    if (Game::BackButtonHandler::onBack != nullptr)
        Vaxo::InvokeDelegate<void>(Game::BackButtonHandler::onBack);
    // Half a second gives a delayed reaction the time to show itself before the checks.
    StepFrames(30);

    EXPECT_FALSE(Lobby()->leaving);
    EXPECT_EQ(PendingCount(Game::GameQuitText), 0);
}

TEST_F(GameLobbyTest, TheInfoCommandArrivesTwiceAndActsOnceUntilTheInformationIsClosed)
{
    Reenter(1, true);
    OpenPanelsAndSettle();

    Tap(Game::LobbyInfoText);
    // The command's second arrival must not turn the card off again. While the card is open the
    // marker is disabled and the lobby's own back key action is withdrawn.
    EXPECT_TRUE(Lobby()->infoCard->shown);
    EXPECT_FALSE(Lobby()->infoMarker->IsEnabled());
    EXPECT_EQ(Lobby()->backKeyAction, nullptr);

    MessageDispatcher::Send(4, Text(Game::PopupCloseText));
    EXPECT_TRUE(Lobby()->infoMarker->IsEnabled());
    EXPECT_NE(Lobby()->backKeyAction, nullptr);
}

// A first visit opens the mode's card over the folded panels; closing it (the back key here, as
// a tap on it does) opens the panels and brings the markers in, and the lobby stays.
TEST_F(GameLobbyTest, TheFirstVisitsInformationCardOpensOverFoldedPanelsWhichOpenOnceItCloses)
{
    Reenter(1, false);
    ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));
    // Folds the panels before the information command falls due at 3.7 s, so that the card opens
    // over page 0 in all four.
    for (int32_t slot = 0; slot < 4; ++slot)
        PanelOf(slot)->SetPage(0, false);
    ASSERT_TRUE(StepUntil([] { return Lobby()->infoCard->shown && !Lobby()->infoCard->busy; }, kWaitFrames));
    EXPECT_EQ(Pages(), (std::vector<int32_t> {0, 0, 0, 0}));

    // The card has the back key now. Had the lobby's marker taken it, the lobby would be leaving,
    // which the last two checks rule out.
    Vaxo::InvokeDelegate<void>(Game::BackButtonHandler::onBack);
    EXPECT_FALSE(Lobby()->infoCard->shown);
    ASSERT_TRUE(StepUntil([] { return Lobby()->infoMarker->IsEnabled() && NoPanelMoves(); }, kWaitFrames));
    EXPECT_EQ(Pages(), (std::vector<int32_t> {1, 1, 1, 1}));
    EXPECT_FALSE(Lobby()->leaving);
    EXPECT_TRUE(LobbyIsCurrent());
}

// Closing the card resets every panel's layout; the panels then show their pages again: the one
// who joined its sector, the others their tab.
TEST_F(GameLobbyTest, ClosingTheCardShowsEveryPanelsPageAgain)
{
    Reenter(1, true);
    OpenPanelsAndWait();
    // Slot 0 joins so that the test has one panel on page 2 beside three on page 1, two pages
    // whose pieces rest at different places.
    TapPanel(0);
    ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));
    ASSERT_EQ(Pages(), (std::vector<int32_t> {2, 1, 1, 1}));

    Tap(Game::LobbyInfoText);
    ASSERT_TRUE(StepUntil([] { return !Lobby()->infoCard->busy; }, kWaitFrames));
    MessageDispatcher::Send(4, Text(Game::PopupCloseText));
    ASSERT_TRUE(StepUntil([] { return Lobby()->infoMarker->IsEnabled() && NoPanelMoves(); }, kWaitFrames));

    EXPECT_EQ(Pages(), (std::vector<int32_t> {2, 1, 1, 1}));
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        Game::PlayerPanel* panel = PanelOf(slot);
        const int32_t piece = slot == 0 ? panel->sectorA : panel->tab;
        const QuorlEngine::Vector3 shownAt = slot == 0 ? QuorlEngine::Vector3 {110, -110, 0} : QuorlEngine::Vector3 {80, -80, 0};
        // The page number alone could be right while the pieces are still in their reset places,
        // so the drawn record is read: the joined panel's sector rests at (110, -110), a tab at
        // (80, -80).
        const QuorlEngine::Vector3 offset = panel->batch->Record(piece).offset;
        EXPECT_NEAR(offset.x, shownAt.x, 0.5f) << slot;
        EXPECT_NEAR(offset.y, shownAt.y, 0.5f) << slot;
    }
}

// In mode 5 a panel the focus drives lets its button go while its player has the focus and holds
// it otherwise; a panel without the flag keeps what its player does.
TEST_F(GameLobbyTest, InModeFiveTheFocusDrivesOnlyThePanelsThatAskForIt)
{
    Reenter(5, true);
    OpenPanelsAndWait();
    // Only a player on the arena follows the focus: the two stand on their corners as seated
    // players do.
    GameState::PlaceAtCorner(0);
    GameState::PlaceAtCorner(1);
    Game::PlayerPanel* driven = PanelOf(0);
    Game::PlayerPanel* free = PanelOf(1);
    driven->focusActivates = true;
    // Starts from 0, so the 1 expected after the frame can come just from the focus.
    driven->set_Active(0);

    Vaxo::ArrayAt<bool>(GameState::focused, 0) = true;
    // Both players get the focus, so the panels differ in nothing but the flag. The focus lasts
    // for one frame: it is set here by hand, used in the next step and gone in the one after.
    Vaxo::ArrayAt<bool>(GameState::focused, 1) = true;
    StepFrames(1);
    EXPECT_EQ(driven->get_Active(), 1) << "focused";
    EXPECT_EQ(free->get_Active(), 1);

    StepFrames(1);
    EXPECT_EQ(driven->get_Active(), 0) << "the focus was cleared after the frame";
    EXPECT_EQ(free->get_Active(), 1);

    // The panel may serve later tests, so the flag and the active value are put back.
    driven->focusActivates = false;
    driven->set_Active(1);
}

// Going back closes an open card; a lobby that ends under an open card gives its back key back.
TEST_F(GameLobbyTest, GoingBackClosesTheCardAndLeavingTheLobbyDisposesOfIt)
{
    Reenter(1, true);
    OpenPanelsAndSettle();
    Tap(Game::LobbyInfoText);
    ASSERT_TRUE(Lobby()->infoCard->shown);
    Tap(Game::LobbyBackText);
    EXPECT_FALSE(Lobby()->infoCard->shown);
    EXPECT_TRUE(Lobby()->leaving);

    GameState::flowMachine->ChangeState(nullptr);
    // Taken while no lobby is active, this count is the baseline that the final check must meet
    // again. One entry more would mean that a closed lobby's card still answers the back key.
    const int32_t backKeyEntries = Vaxo::GetDelegateEntryCount(Game::BackButtonHandler::onBack);
    Reenter(1, true);
    OpenPanelsAndSettle();
    Tap(Game::LobbyInfoText);
    // Lets the card finish opening, so that leaving disposes of one that is fully open.
    ASSERT_TRUE(StepUntil([] { return !Lobby()->infoCard->busy; }, kWaitFrames));
    GameState::flowMachine->ChangeState(nullptr);
    EXPECT_EQ(Lobby()->infoCard, nullptr);
    EXPECT_EQ(Vaxo::GetDelegateEntryCount(Game::BackButtonHandler::onBack), backKeyEntries);
}

struct SwitchCase
{
    const char* command;
    const char* key;
    int32_t stored;
};

TEST_F(GameLobbyTest, EachSwitchStoresItsChoiceAndTheNextFrameAppliesTheOptions)
{
    // Options one and three share a key, so each is seen to store 1 for on and 0 for off there,
    // while option two has its own.
    const SwitchCase cases[] = {
        {Game::ToggleOptionTwoOffText, Game::ModifierBKey, 0}, {Game::ToggleOptionTwoOnText, Game::ModifierBKey, 1},
        {Game::ToggleOptionOneOnText, Game::ModifierAKey, 1},  {Game::ToggleOptionOneOffText, Game::ModifierAKey, 0},
        {Game::ToggleOptionThreeOnText, Game::ModifierAKey, 1}, {Game::ToggleOptionThreeOffText, Game::ModifierAKey, 0},
    };
    Reenter(1, true);
    for (const SwitchCase& change : cases)
    {
        // Clears the key first, because the command before may have stored the very value expected
        // now.
        GameSettings::SetInt(Text(change.key), -1);

        MessageDispatcher::Send(5, Text(change.command));

        EXPECT_EQ(GameSettings::GetInt(Text(change.key)), change.stored) << change.command;
        EXPECT_TRUE(Lobby()->optionsDirty) << change.command;
        // Sending stores the choice and marks the options as changed; the work of applying them
        // waits for this frame, which clears the mark.
        StepFrames(1);
        EXPECT_FALSE(Lobby()->optionsDirty) << change.command;
    }
    GameSettings::SetInt(Text(Game::ModifierAKey), -1);
}

TEST_F(GameLobbyTest, ACommandTheLobbyDoesNotKnowChangesNothing)
{
    Reenter(1, true);
    // The values are remembered instead of assumed, since the markers have not come in yet at this
    // point.
    const bool leaving = Lobby()->leaving;
    const float nextHint = Lobby()->nextHintTime;
    const bool infoEnabled = Lobby()->infoMarker->IsEnabled();
    const bool startShown = Lobby()->startButton->isShown;

    Tap("NotALobbyCommand");
    // A message may carry no text at all, and the lobby must get through that as well.
    MessageDispatcher::Send(4, nullptr);

    EXPECT_EQ(Lobby()->leaving, leaving);
    EXPECT_FALSE(Lobby()->optionsDirty);
    // Exact equality is right here: no frame has run, so the time has to be the same number.
    EXPECT_EQ(Lobby()->nextHintTime, nextHint);
    EXPECT_EQ(Lobby()->infoMarker->IsEnabled(), infoEnabled);
    EXPECT_EQ(Lobby()->startButton->isShown, startShown);
    EXPECT_EQ(PendingCount(Game::StartModeText) + PendingCount(Game::GameQuitText), 0);
}
TEST_F(GameLobbyTest, TappingTwoPanelsJoinsTheirPlayersAtTheirCornersAndAStartFillsTheEmptySeats)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 1);
    Reenter(1, true);
    OpenPanelsAndWait();
    EXPECT_EQ(Pages(), (std::vector<int32_t> {1, 1, 1, 1}));
    EXPECT_TRUE(PanelOf(0)->armed) << "an opened panel takes taps";

    TapPanel(0);
    TapPanel(1);

    EXPECT_EQ(Joined(), (std::vector<int32_t> {0, 1}));
    EXPECT_EQ(Pages(), (std::vector<int32_t> {2, 2, 1, 1}));
    const QuorlEngine::Vector3 first = GameState::PlayerAt(0)->GetPosition(), second = GameState::PlayerAt(1)->GetPosition();
    // Slots 0 and 1 stand on corners that differ in the sign of x alone, so swapping the two would
    // show.
    EXPECT_NEAR(first.x, -2.2f, 1e-4f);
    EXPECT_NEAR(first.z, 2.2f, 1e-4f);
    EXPECT_NEAR(second.x, 2.2f, 1e-4f);
    EXPECT_NEAR(second.z, 2.2f, 1e-4f);
    EXPECT_TRUE(Lobby()->startButton->isShown);
    EXPECT_TRUE(GameState::PlayerAt(0)->IsPanelPageTwoOrFour());

    Tap(Game::ButtonClickText);

    // The start fills seats 2 and 3 behind the two who tapped in. Their panels go to page 3 rather
    // than 2, which keeps the two kinds of player apart.
    EXPECT_EQ(Joined(), (std::vector<int32_t> {0, 1, 2, 3}));
    EXPECT_EQ(Pages(), (std::vector<int32_t> {2, 2, 3, 3}));
    EXPECT_EQ(PendingCount(Game::StartModeText), 1);
    EXPECT_NEAR(SecondsUntilDue(Game::StartModeText), 1.3f, 1e-3f);
}

TEST_F(GameLobbyTest, WithoutFilledSeatsOnePlayerAloneCannotStartAndATapOnAJoinedPanelLeaves)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 0);
    Reenter(1, true);
    OpenPanelsAndWait();
    TapPanel(2);
    ASSERT_EQ(Joined(), (std::vector<int32_t> {2}));

    Tap(Game::ButtonClickText);
    // One player with filling off is refused, so nothing may be under way: no leaving, no pending
    // start and no seat filled.
    EXPECT_FALSE(Lobby()->leaving);
    EXPECT_EQ(PendingCount(Game::StartModeText), 0);
    EXPECT_EQ(Pages()[0], 1) << "nobody was filled in";

    ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));
    StepFrames(20);
    TapPanel(2);
    EXPECT_TRUE(Joined().empty());
    EXPECT_EQ(Pages()[2], 1);
}

TEST_F(GameLobbyTest, SwitchingSeatFillingOffRemovesEveryFilledSeat)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 1);
    Reenter(1, true);
    OpenPanelsAndWait();
    // The player takes the last slot, so the filled seats are 0 to 2 and their removal must pass
    // over a person who does not stand first.
    TapPanel(3);
    MessageDispatcher::Send(4, Text(Game::LobbyAutoFillText));
    ASSERT_EQ(Pages(), (std::vector<int32_t> {3, 3, 3, 2}));
    ASSERT_TRUE(StepUntil(&NoPanelMoves, kWaitFrames));

    MessageDispatcher::Send(5, Text(Game::ToggleOptionTwoOffText));

    // Checked without stepping a frame: the seats are emptied while the command is handled, not
    // later when the options are applied.
    EXPECT_EQ(Joined(), (std::vector<int32_t> {3}));
    EXPECT_EQ(Pages(), (std::vector<int32_t> {1, 1, 1, 2}));
    EXPECT_FALSE(Lobby()->startButton->isShown) << "one player alone";
}
}
}

namespace boottests
{
namespace
{
// Judges the prop by one renderer on its model or below it. The model and a renderer must exist,
// as neither is checked here.
bool IsShown(Game::TweenedFloat* prop)
{
    auto* renderer = prop->model->GetComponentInChildren<QuorlEngine::Renderer>();
    return renderer->get_enabled();
}

// Three players tapped in (no seats filled): leaving the lobby sizes the arena and its corners
// for three, puts the scenery away and stops the players' music layers.
TEST_F(GameLobbyTest, LeavingTheLobbySizesTheArenaForThePlayersHidesThePropsAndStopsTheLayers)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 0);
    Reenter(1, true);
    OpenPanelsAndWait();
    TapPanel(0);
    TapPanel(1);
    TapPanel(3);
    StepFrames(1);
    // Makes sure the frame has applied the options, so the sizes checked further down come from
    // leaving and not from a change still waiting.
    ASSERT_FALSE(Lobby()->optionsDirty);
    // Shows the props and starts the layers first; otherwise they might already be hidden and
    // silent, and the checks would prove nothing.
    GameState::ShowProps();
    GameState::StartMusicLayers();
    ASSERT_TRUE(Game::GameAudio::PlayerSource(Game::GameAudio::playerChannelsA, 0)->get_isPlaying());

    GameState::flowMachine->ChangeState(nullptr);

    // The size is 4.5 for two players, 5.0 for three and 5.5 for four. The scale is measured
    // against the four-player size, here 5 / 5.5 * 1.35, about 1.227.
    EXPECT_FLOAT_EQ(Game::GameTuning::arenaSize, 5.0f);
    EXPECT_NEAR(Game::GameTuning::arenaScale, 5.0f / 5.5f * 1.35f, 1e-5f);
    const QuorlEngine::Vector3 base = Vaxo::ArrayAt<QuorlEngine::Vector3>(Game::WorldObject::baseCorners, 0);
    const QuorlEngine::Vector3 scaled = Vaxo::ArrayAt<QuorlEngine::Vector3>(Game::WorldObject::scaledCorners, 0);
    // The base corners belong to the size 4.5, so three players push them out by 5 / 4.5, about
    // 1.11.
    EXPECT_NEAR(scaled.x, base.x * 5.0f / 4.5f, 1e-5f);
    EXPECT_NEAR(scaled.z, base.z * 5.0f / 4.5f, 1e-5f);
    EXPECT_FALSE(IsShown(GameState::extraProp));
    for (int32_t i = 0; i < Vaxo::ArrayLength(GameState::props); ++i)
        EXPECT_FALSE(IsShown(Vaxo::ArrayAt<Game::TweenedFloat*>(GameState::props, i))) << i;
    EXPECT_FALSE(Game::GameAudio::PlayerSource(Game::GameAudio::playerChannelsA, 0)->get_isPlaying());
}

// The seats filled by a start count at once: the next frame applies the modifiers for four.
TEST_F(GameLobbyTest, FilledSeatsGrowTheArenaToTheFourPlayerSizeOnTheNextFrame)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 1);
    Reenter(1, true);
    OpenPanelsAndWait();
    TapPanel(0);
    TapPanel(1);
    StepFrames(1);
    // Confirms the two-player size first, so that the 5.5 below is a real change caused by the
    // filled seats.
    ASSERT_FLOAT_EQ(Game::GameTuning::arenaSize, 4.5f);

    Tap(Game::ButtonClickText);
    StepFrames(1);

    EXPECT_FLOAT_EQ(Game::GameTuning::arenaSize, 5.5f);
    EXPECT_FLOAT_EQ(Game::GameTuning::arenaScale, 1.35f);
}

// A player who tapped in has the player's own look and sounds; a filled seat the computer's.
TEST_F(GameLobbyTest, TappedPlayersTakeThePlayersSoundsAndFilledSeatsTheComputers)
{
    GameSettings::SetInt(Text(Game::ModifierBKey), 1);
    Reenter(1, true);
    OpenPanelsAndWait();
    TapPanel(1);
    Tap(Game::ButtonClickText);
    ASSERT_EQ(Pages(), (std::vector<int32_t> {3, 2, 3, 3}));

    // Compares clip pointers, so it must be the very clip at the player's own slot in the array,
    // not one that merely sounds alike.
    EXPECT_EQ(GameState::PlayerAt(1)->GetVoiceSound(), Vaxo::ArrayAt<QuorlEngine::AudioClip*>(GameState::playerClipsX2, 1));
    for (int32_t slot : {0, 2, 3})
        EXPECT_EQ(GameState::PlayerAt(slot)->GetVoiceSound(), Vaxo::ArrayAt<QuorlEngine::AudioClip*>(GameState::playerClipsY2, slot)) << slot;
}

struct EnlargeSwitchCase
{
    const char* command;
    bool enabled;
};

TEST_F(GameLobbyTest, TheThirdSwitchLetsTheCharactersGrowOrNot)
{
    // Off comes before on, so the test ends with growing allowed. The flag is static and would
    // otherwise stay off for the characters of later tests.
    const EnlargeSwitchCase cases[] = {{Game::ToggleOptionThreeOffText, false}, {Game::ToggleOptionThreeOnText, true}};
    Reenter(1, true);
    for (const EnlargeSwitchCase& change : cases)
    {
        MessageDispatcher::Send(5, Text(change.command));
        EXPECT_EQ(Game::Character::enlargeEnabled, change.enabled) << change.command;
    }
    // TearDown puts back just the seat-filling key, so the key written by this switch is reset
    // here.
    GameSettings::SetInt(Text(Game::ModifierAKey), -1);
}
}
}
