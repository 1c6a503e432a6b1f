/*
 * Tests how a mode's director answers the commands on its channel, over the list of mode families.
 * Each command is delivered inside Send, so the inner machine's current state, the saved state and
 * the family's mode flag can be read on the next line without stepping frames. Only the pause
 * relay needs frames, because its pause follows after a delay. The machine's previous state serves
 * to tell whether a state was entered again.
 */
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "ModeFamilies.h"

namespace modestests
{
namespace
{
using namespace Game;

template<class Family>
class ModeDirectorTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(ModeDirectorTest, ModeFamilies, FamilyName);

TYPED_TEST(ModeDirectorTest, TheCommandsMoveTheInnerMachineAndTheModeFlag)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    auto* d = run.director;
    // A reference to the family's static flag, so each check below reads its value at that moment.
    bool& flag = TypeParam::Flags::modeFlag;
    EXPECT_EQ(run.Current(), d->controllerState) << "a visit starts with the lead-in";
    run.template Send<PlayText>();
    EXPECT_EQ(run.Current(), d->playState);
    EXPECT_TRUE(flag);
    run.template Send<PauseText>();
    EXPECT_EQ(run.Current(), d->pauseState);
    EXPECT_EQ(d->savedState, d->playState);
    // Set by hand so that the resume has something to clear.
    GameState::paused = true;
    run.template Send<ResumeText>();
    EXPECT_EQ(run.Current(), d->playState);
    EXPECT_FALSE(GameState::paused) << "the playing state's resume runs";
    // The two ends of a game differ only in the results they lead to, standings here and the
    // ranking further down. Both take the mode flag down.
    run.template Send<EndLowText>();
    EXPECT_EQ(run.Current(), d->standingsState);
    EXPECT_FALSE(flag);
    run.template Send<RestartText>();
    EXPECT_EQ(run.Current(), d->controllerState);
    run.template Send<PlayText>();
    run.template Send<EndHighText>();
    EXPECT_EQ(run.Current(), d->rankingState);
    EXPECT_FALSE(flag);
    run.template Send<PanelTapText>();
    EXPECT_EQ(run.Current(), d->rankingState) << "another text of the channel changes nothing";
}

// Mode 13 ends its game again when a player falls out after the last one standing was crowned:
// the results on show stay as they are, neither entered again nor replaced.
TYPED_TEST(ModeDirectorTest, ALateEndOfTheGameLeavesTheResultsOnShow)
{
    struct Case
    {
        // Send is a template on the command's text, so a case keeps pointers to its instances:
        // `end` finishes the game, `late` arrives while the results are up.
        void (DrivenDirector<TypeParam>::*end)();
        void (DrivenDirector<TypeParam>::*late)();
        const char* name;
    };
    // Each kind of end followed by each kind, so both the same state again and a switch to the
    // other results are tried.
    const Case cases[] = {
        {&DrivenDirector<TypeParam>::template Send<EndHighText>, &DrivenDirector<TypeParam>::template Send<EndHighText>, "ranking, ranking"},
        {&DrivenDirector<TypeParam>::template Send<EndHighText>, &DrivenDirector<TypeParam>::template Send<EndLowText>, "ranking, standings"},
        {&DrivenDirector<TypeParam>::template Send<EndLowText>, &DrivenDirector<TypeParam>::template Send<EndLowText>, "standings, standings"},
        {&DrivenDirector<TypeParam>::template Send<EndLowText>, &DrivenDirector<TypeParam>::template Send<EndHighText>, "standings, ranking"},
    };
    for (const Case& c : cases)
    {
        ModeScene scene;
        DrivenDirector<TypeParam> run(scene);
        run.template Send<PlayText>();
        (run.*c.end)();
        VObject* shown = run.Current();
        (run.*c.late)();
        EXPECT_EQ(run.Current(), shown) << c.name;
        // The current state alone could not show a repeated entry. With the play state still the
        // previous one, the machine has not changed since the first end.
        EXPECT_EQ(run.director->stateMachine->get_PreviousState(), run.director->playState) << c.name << ": not entered again";
    }
}

TYPED_TEST(ModeDirectorTest, LeavingTheModeEmptiesTheMachineAndTellsTheGameStateInTheSameDelivery)
{
    struct Case
    {
        void (DrivenDirector<TypeParam>::*leave)();
        const char* gameStateText;
    };
    // Going back and quitting empty the machine in the same way and differ in the text passed on
    // to the game state.
    const Case cases[] = {
        {&DrivenDirector<TypeParam>::template Send<ModeBackText>, GameBackText},
        {&DrivenDirector<TypeParam>::template Send<ModeQuitText>, GameQuitText},
    };
    for (const Case& c : cases)
    {
        ModeScene scene;
        DrivenDirector<TypeParam> run(scene);
        run.template Send<PlayText>();
        // The families that show the world object at the start of play announce it on channel 3.
        const size_t heardBefore = scene.Heard(3).size();
        (run.*c.leave)();
        EXPECT_FALSE(TypeParam::Flags::modeFlag);
        EXPECT_EQ(run.Current(), nullptr);
        EXPECT_EQ(run.director->stateMachine->get_PreviousState(), run.director->playState);
        // Exactly one message more, and no frame has run since the command, so it was sent while
        // the command was being handled.
        ASSERT_EQ(scene.Heard(3).size(), heardBefore + 1) << c.gameStateText;
        EXPECT_EQ(scene.Heard(3).back().text, c.gameStateText);
    }
}

TYPED_TEST(ModeDirectorTest, ASecondPauseAndAResumeWithNothingSavedAreIgnored)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    auto* d = run.director;
    run.template Send<ResumeText>();
    EXPECT_EQ(run.Current(), d->controllerState) << "no saved state: the lead-in stays";
    run.template Send<PlayText>();
    run.template Send<PauseText>();
    // If this pause were saved, the saved state would be the pause itself, and the resume below
    // would lead back into it.
    run.template Send<PauseText>();
    EXPECT_EQ(d->savedState, d->playState) << "the pause state never saves itself";
    run.template Send<ResumeText>();
    EXPECT_EQ(run.Current(), d->playState) << "so the game can be resumed";
}

TYPED_TEST(ModeDirectorTest, PlayWhilePlayingEntersThePlayingStateAgain)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    run.template Send<PlayText>();
    auto* playing = static_cast<PlayingStateOf<TypeParam>*>(run.director->playState);
    // Remembered to compare with the display that the second entry makes.
    CaptionButton* firstDisplay = playing->leftDisplay;
    run.template Send<PlayText>();
    EXPECT_EQ(run.Current(), run.director->playState);
    EXPECT_NE(playing->leftDisplay, firstDisplay) << "the displays are made anew on entry";
    EXPECT_EQ(scene.HeardText(GameStartedText).size(), 2u) << "each entry tells the achievements";
}

TYPED_TEST(ModeDirectorTest, ThePauseRelayAsksTheCurrentStateForAPause)
{
    ModeScene scene;
    DrivenDirector<TypeParam> run(scene);
    run.template Send<PlayText>();
    // The relay becomes a request to the current state, which sets `paused` at once and leaves the
    // change of state for later.
    run.template Send<PauseRelayText>();
    EXPECT_EQ(scene.HeardText(PauseRequestText).size(), 1u);
    EXPECT_TRUE(GameState::paused) << "the playing state took the request";
    // The two runs lie on either side of the delay: 0.2 s is short of 0.25 s, and 0.4 s in total
    // is past it.
    run.Run(0.2);
    EXPECT_EQ(run.Current(), run.director->playState) << "not before 0.25 s";
    run.Run(0.2);
    EXPECT_EQ(run.Current(), run.director->pauseState) << "and the pause followed 0.25 s later";
}
}
}
