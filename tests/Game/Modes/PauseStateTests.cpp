/*
 * Drives a director into its pause state and checks both ways out, continue and exit, for every
 * mode family. PausedGame brings a fresh scene and director to the pause screen, the tests then
 * send choices as bus texts or through the widgets, and the scene's recorder tells what was sent
 * and when. Delays are checked by running frames to just before and just after they fall due.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Modes/Common/PauseState.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Services/BackButtonHandler.h"
#include "ModeFamilies.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Time.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
using namespace Game;
using modestests::DrivenDirector;
using modestests::FamilyName;
using modestests::ModeFamilies;
using modestests::ModeScene;

// On the same scale as HeardMessage::time, so the two can be subtracted.
float Now(const ModeScene& scene) { return QuorlEngine::Time::get_time() - scene.startTime; }

template<class Family>
class PauseStateTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(PauseStateTest, ModeFamilies, FamilyName);

// A director paused during play, its pause screen shown.
template<class Family>
struct PausedGame
{
    // The scene is declared before the director because run is built from it; members are built in
    // this order and destroyed in reverse.
    ModeScene scene;
    DrivenDirector<Family> run {scene};
    PauseStateOf<Family>* pause;

    PausedGame()
    {
        run.template Send<PlayText>();
        run.template Send<PauseText>();
        pause = static_cast<PauseStateOf<Family>*>(run.director->pauseState);
    }
    // Delivery happens inside the call: the exit test counts the resulting messages before it runs
    // a frame.
    void Choose(const char* text) { MessageDispatcher::Send(PauseStateOf<Family>::kModeStateChannel, Vaxo::NewStringUtf8(text)); }
    size_t Count(const char* text) const { return scene.HeardText(text).size(); }
    // Throws when the text was never heard, so assert its Count first.
    float TimeOf(const char* text) const { return scene.HeardText(text).at(0).time; }
};

TYPED_TEST(PauseStateTest, TheScreenShowsTwoTurnedExitMarkersAndTheContinueButton)
{
    PausedGame<TypeParam> game;
    ASSERT_EQ(game.run.Current(), game.pause);
    SpriteRecord& left = GameState::screenSprites->Record(game.pause->leftMarker->spriteId);
    SpriteRecord& right = GameState::screenSprites->Record(game.pause->rightMarker->spriteId);
    EXPECT_FLOAT_EQ(left.position.x, -40.0f);
    EXPECT_FLOAT_EQ(right.position.x, 40.0f);
    EXPECT_FLOAT_EQ(left.eulerAngles.z, -90.0f);
    EXPECT_FLOAT_EQ(right.eulerAngles.z, 90.0f);
    EXPECT_TRUE(game.pause->continueButton->isShown);
    EXPECT_EQ(game.pause->continueButton->kind, 0);
}

TYPED_TEST(PauseStateTest, ContinueResumesTheGameOneAndAHalfSecondsLater)
{
    PausedGame<TypeParam> game;
    const float clickedAt = Now(game.scene);
    game.Choose(ButtonClickText);
    // 1.4 s falls short of the 1.5 s delay and the further 0.2 s passes it, so the resume must
    // come between the two checks.
    game.run.Run(1.4);
    EXPECT_EQ(game.Count(ResumeText), 0u);
    game.run.Run(0.2);
    ASSERT_EQ(game.Count(ResumeText), 1u);
    // The tolerance is one 0.05 s frame plus a little for rounding.
    EXPECT_NEAR(game.TimeOf(ResumeText) - clickedAt, 1.5f, 0.06f);
    EXPECT_EQ(game.run.Current(), game.run.director->playState);
    EXPECT_EQ(game.pause->leftMarker->spriteId, -1) << "leaving frees the screen";
}

TYPED_TEST(PauseStateTest, ExitCuesTheActorsAndLeavesTheModeHalfASecondLater)
{
    PausedGame<TypeParam> game;
    game.Choose(ExitMarkerText);
    EXPECT_EQ(game.Count(ResultsCueText1), 1u);
    EXPECT_EQ(game.Count(ResultsCueText2), 1u);
    EXPECT_EQ(game.Count(ResultsOpenText), 1u);
    EXPECT_FALSE(game.pause->continueButton->isShown) << "the button shrinks away";
    // The 0.5 s delay and two frames to spare.
    game.run.Run(0.6);
    EXPECT_EQ(game.Count(ModeQuitText), 1u);
    EXPECT_EQ(game.Count(GameQuitText), 1u);
    EXPECT_EQ(game.run.Current(), nullptr);
}

// The first choice decides; whatever comes after it is ignored, and so is any other text.
TYPED_TEST(PauseStateTest, OnlyTheFirstChoiceCounts)
{
    const struct
    {
        std::vector<const char*> texts;
        size_t quits;
        size_t resumes;
    } cases[] = {
        {{ExitMarkerText, ExitMarkerText}, 1, 0},
        {{ButtonClickText, ExitMarkerText}, 0, 1},
        {{"SomeOtherText", ExitMarkerText}, 1, 0},
        {{"SomeOtherText", ButtonClickText}, 0, 1},
    };
    for (const auto& c : cases)
    {
        PausedGame<TypeParam> game;
        for (const char* text : c.texts)
            game.Choose(text);
        // Longer than both delays, 0.5 s to quit and 1.5 s to resume, so a second choice wrongly
        // accepted would show up too.
        game.run.Run(1.6);
        EXPECT_EQ(game.Count(ModeQuitText), c.quits) << c.texts[0] << " then " << c.texts[1];
        EXPECT_EQ(game.Count(ResumeText), c.resumes) << c.texts[0] << " then " << c.texts[1];
    }
}

// The marker's message comes 0.2 s after its tap: a click in between is the first choice.
TYPED_TEST(PauseStateTest, AClickRightAfterAMarkerTapResumes)
{
    PausedGame<TypeParam> game;
    game.pause->leftMarker->Activate();
    game.run.Run(0.1);
    game.Choose(ButtonClickText);
    // The marker's own message falls due 0.1 s into this run, while the resume is still pending,
    // and must not turn it into a quit.
    game.run.Run(1.6);
    EXPECT_EQ(game.Count(ResumeText), 1u);
    EXPECT_EQ(game.Count(ModeQuitText), 0u);
}

TYPED_TEST(PauseStateTest, TheBackKeyTapsTheLeftMarkerOnce)
{
    PausedGame<TypeParam> game;
    const float pressedAt = Now(game.scene);
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    game.run.Run(0.3);
    // At 0.3 s the marker's message (0.2 s) has gone out but the quit (0.7 s) has not, so the
    // pause state is still the current one when the second press comes.
    QuorlEngine::RaiseEvent(BackButtonHandler::onBack);
    game.run.Run(0.6);
    ASSERT_EQ(game.Count(ModeQuitText), 1u);
    // 0.2 s for the marker's message and 0.5 s for the command, each delivered in the first frame
    // past its due time.
    const float leftAfter = game.TimeOf(ModeQuitText) - pressedAt;
    EXPECT_GE(leftAfter, 0.7f - 1e-3f);
    EXPECT_LE(leftAfter, 0.7f + 2.0f * static_cast<float>(modestests::kSceneFrameSeconds) + 1e-3f);
    EXPECT_EQ(game.scene.Heard(5).size(), 1u) << "one marker message: the second press finds no marker bound";
}
}
